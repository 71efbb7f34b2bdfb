/*
 * Finds out what a location holds and turns that into a go or a refusal for the commands that only
 * read. DatabaseProbe reads the Catalog over a connection marked read-only and picks a Kind from
 * it, and missing() compares that catalog with the schema. resolve() first resolves the location,
 * then writes each refusal to err and returns 1. It marks the location read-only only when every
 * check passes.
 */
#include "data/databaseprobe.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "data/schema.h"

#include <QTextStream>

DatabaseProbe::DatabaseProbe(const DatabaseLocation &location)
{
    // Nothing is opened for a location that doesn't exist, so found keeps its default, Missing.
    if (!location.exists())
        return;
    DatabaseLocation readOnly = location;
    readOnly.readOnly = true;
    Connection connection(readOnly, QStringLiteral("probe"));
    catalog = Catalog::read(connection);
    // A database with no tables at all is Empty; sys_sys among its tables makes it Ours, and any
    // other tables make it Foreign.
    if (catalog.columns.isEmpty())
        found = Kind::Empty;
    else if (catalog.hasTable(QStringLiteral("sys_sys")))
        found = Kind::Ours;
    else
        found = Kind::Foreign;
}

QString DatabaseProbe::someTables() const
{
    const QStringList tables = catalog.columns.keys();
    // The QMap gives its keys sorted, so the first five names in order are shown. For example,
    // seven tables give five names followed by ", ...".
    return tables.mid(0, 5).join(QStringLiteral(", ")) + (tables.size() > 5 ? QStringLiteral(", ...") : QString());
}

QString DatabaseProbe::missing() const
{
    QStringList absent;
    for (const schema::Table &table : schema::tables())
        if (table.derived && !catalog.hasTable(table.name))
            absent << table.name;
    const QString columns = schema::missingFrom(catalog.columns);
    if (!columns.isEmpty())
        absent << columns;
    return absent.join(QStringLiteral("; "));
}

namespace readonlyaccess {

int resolve(const QString &urlFromCommandLine, DatabaseLocation &location, QTextStream &err, Need need)
{
    if (const int code = DatabaseLocation::resolveExisting(urlFromCommandLine, location, err))
        return code;
    try {
        const DatabaseProbe probe(location);
        switch (probe.kind()) {
        case DatabaseProbe::Kind::Missing:
        case DatabaseProbe::Kind::Empty:
            err << QStringLiteral("%1 ยังว่างอยู่ ไม่ใช่ฐานข้อมูลของโปรแกรม จึงไม่มีข้อมูลให้อ่าน "
                                  "กรุณาระบุฐานข้อมูลของโปรแกรมด้วย --database หรือสร้างด้วย orbitdesk init")
                       .arg(location.describe())
                << "\n";
            return 1;
        case DatabaseProbe::Kind::Foreign:
            err << QStringLiteral("%1 ไม่ใช่ฐานข้อมูลของโปรแกรม (มีตารางของโปรแกรมอื่น: %2) จึงไม่อ่าน "
                                  "กรุณาระบุฐานข้อมูลของโปรแกรมด้วย --database")
                       .arg(location.describe(), probe.someTables())
                << "\n";
            return 1;
        case DatabaseProbe::Kind::Ours:
            break;
        }
        // AnyVersion skips the comparison, so a database of ours that an earlier version made is
        // still read.
        const QString missing = need == Need::CurrentVersion ? probe.missing() : QString();
        if (!missing.isEmpty()) {
            err << QStringLiteral("ฐานข้อมูล %1 สร้างโดยโปรแกรมรุ่นก่อน (ยังไม่มี %2) "
                                  "กรุณาเปิดโปรแกรม orbitdesk กับฐานข้อมูลนี้หนึ่งครั้งเพื่อปรับให้เป็นปัจจุบัน แล้วสั่งใหม่")
                       .arg(location.describe(), missing)
                << "\n";
            return 1;
        }
    } catch (const DbError &error) {
        err << error.text() << "\n";
        return 1;
    }
    // Set only after every check has passed, so that each connection the command opens afterwards
    // only reads.
    location.readOnly = true;
    return 0;
}

} // namespace readonlyaccess
