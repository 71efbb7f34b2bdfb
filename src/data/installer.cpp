/*
 * Creates a new database in one transaction: it validates the first login, creates every schema
 * table with its indices and the stock-sum triggers, and writes the starting rows. It also
 * upgrades an installed database: upgradeOf compares the live catalog with the schema and lists
 * the statements to run and the names involved. addMissingTables computes that list twice, once
 * unlocked and once inside the write transaction. checkTarget only probes a location.
 */
#include "data/installer.h"

#include "common/passwordhash.h"
#include "data/catalog.h"
#include "data/databaseprobe.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/stocksums.h"
#include "data/transaction.h"

namespace {

// Turns the UTF-8 bytes of a Thai literal into a QString for the values of rows.
QString t(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

QString Installer::checkTarget(const DatabaseLocation &location)
{
    try {
        const DatabaseProbe probe(location);
        if (probe.kind() != DatabaseProbe::Kind::Foreign)
            return {};
        return QStringLiteral("%1 มีตารางของโปรแกรมอื่นอยู่ (%2) จึงไม่สร้างฐานข้อมูลของโปรแกรมลงไป "
                              "กรุณาเลือกแฟ้มหรือฐานข้อมูลอื่น")
            .arg(location.describe(), probe.someTables());
    } catch (const DbError &error) {
        // A probe that fails, such as a file that is not a database or a server that can't be
        // reached, is answered with the error's own text rather than thrown.
        return error.text();
    }
}

// Only the settings table is looked for. A database that has sys_sys counts as installed whatever
// else it lacks.
bool Installer::isInstalled() { return connection.hasTable(QStringLiteral("sys_sys")); }

bool Installer::hasUsers()
{
    Statement count(connection);
    count << QStringLiteral(" select count(*) from market ");
    count.open();
    // False when the count returns no row as well as when it is zero.
    return count.next() && count.value(0).toInt() > 0;
}

QString Installer::checkAdministrator(const QString &name, const QString &password)
{
    // The name is judged after trimming, so "  ab  " passes with 2 characters and a name of spaces
    // fails. The password is counted untrimmed.
    if (name.trimmed().isEmpty() || name.trimmed().size() > 16)
        return QStringLiteral("กรุณาใส่ชื่อผู้ใช้ ( Login Name ) ไม่เกิน 16 ตัวอักษร");
    if (password.size() < PasswordHash::MinimumLength)
        return QStringLiteral("รหัสผ่านต้องมีอย่างน้อย %1 ตัวอักษร").arg(PasswordHash::MinimumLength);
    return {};
}

void Installer::install(const QString &adminName, const QString &adminPassword)
{
    // Checked before the transaction starts, so a bad login name writes nothing.
    const QString problem = checkAdministrator(adminName, adminPassword);
    if (!problem.isEmpty())
        throw DbError(EngineCondition::Invalid, problem);

    Transaction transaction(connection);
    // The dialect returns the CREATE TABLE statement first and its CREATE INDEX statements after
    // it, so each index is made on a table that already exists.
    for (const schema::Table &table : schema::tables())
        for (const QString &sql : connection.dialect().createTable(table))
            connection.run(sql);
    // Created only once every table exists, so any table a trigger names is there.
    stocksums::createTriggers(connection);

    insertRow(connection, QStringLiteral("crestsys"),
              {{QStringLiteral("of_name"), QString()},
               {QStringLiteral("of_add1"), QString()},
               {QStringLiteral("of_add4"), QString()},
               {QStringLiteral("of_zip"), QString()},
               {QStringLiteral("of_taxid"), QString()},
               {QStringLiteral("of_tel"), QString()}});
    // The single settings row. prefix1 to prefix7 are the document-number prefixes, and prefix7 is
    // the same 'RCPT' that the upgrade gives a database that gains receipts. tax_rate and the
    // printer offsets are written as numbers, and the other settings as text.
    insertRow(connection, QStringLiteral("sys_sys"),
              {{QStringLiteral("of_name"), QString()},
               {QStringLiteral("prefix1"), QStringLiteral("SRVN")},
               {QStringLiteral("prefix2"), QStringLiteral("SRVV")},
               {QStringLiteral("prefix3"), QStringLiteral("BUYN")},
               {QStringLiteral("prefix4"), QStringLiteral("BUYV")},
               {QStringLiteral("prefix5"), QStringLiteral("CNVT")},
               {QStringLiteral("prefix6"), QStringLiteral("DNVT")},
               {QStringLiteral("prefix7"), QStringLiteral("RCPT")},
               {QStringLiteral("view1"), QStringLiteral("0")},
               {QStringLiteral("view5"), QStringLiteral("0")},
               {QStringLiteral("bill_default"), QStringLiteral("0")},
               {QStringLiteral("prn_top"), 0.0},
               {QStringLiteral("prn_left"), 0.0},
               {QStringLiteral("prn_preview"), QStringLiteral("0")},
               {QStringLiteral("prn_logo"), QStringLiteral("1")},
               {QStringLiteral("tax_status"), QStringLiteral("0")},
               {QStringLiteral("tax_rate"), 7.0},
               {QStringLiteral("com_port"), QStringLiteral("1")},
               {QStringLiteral("skin1"), QStringLiteral("0")}});
    QList<QPair<QString, QVariant>> numbers;
    // Each column of que gets an empty string, so the number row starts with a value in every
    // column. This relies on the schema containing que, because find() is dereferenced without a
    // check.
    for (const schema::Column &column : schema::find(QStringLiteral("que"))->columns)
        numbers.append({column.name, QString()});
    insertRow(connection, QStringLiteral("que"), numbers);
    insertRow(connection, QStringLiteral("type"), {{QStringLiteral("type_no"), QStringLiteral("0")}, {QStringLiteral("type_name"), t("อะไหล่")}});
    insertRow(connection, QStringLiteral("type"), {{QStringLiteral("type_no"), QStringLiteral("1")}, {QStringLiteral("type_name"), t("บริการ")}});
    // Last and in the same transaction, so the database is never committed without its first
    // administrator.
    insertAdministrator(adminName, adminPassword);
    transaction.commit();
}

namespace {

// What an installed database lacks of this version, worked out from its catalog.
struct Upgrade
{
    // Statements to run in order: whole tables with their indices, then each table's added columns
    // and indices. The name lists below only feed describe() and the return value.
    QStringList statements;
    QStringList addedTables;
    QStringList addedColumns; // "table.column"
    QStringList addedIndices;
    QStringList retiredIndices; // still there

    // Only statements and indices to drop mean work, because each added name goes with a
    // statement.
    bool isEmpty() const { return statements.isEmpty() && retiredIndices.isEmpty(); }
    QString describe() const
    {
        // For example, addedTables ["payment"] and addedColumns ["market.ac1"] give "payment,
        // market.ac1".
        return QStringList(addedTables + addedColumns + addedIndices + retiredIndices).join(QStringLiteral(", "));
    }
};

Upgrade upgradeOf(Connection &connection)
{
    const Catalog found = Catalog::read(connection);
    Upgrade upgrade;
    for (const schema::Table &table : schema::tables()) {
        if (!found.hasTable(table.name)) {
            // A missing table comes with all its indices, so the column and index checks are
            // skipped for it.
            upgrade.statements += connection.dialect().createTable(table);
            upgrade.addedTables.append(table.name);
            continue;
        }
        // On a table that is there: the columns and indices added since.
        const QStringList &columns = found.columns.value(table.name.toLower());
        for (const schema::Column &column : table.columns)
            if (!columns.contains(column.name.toLower())) {
                upgrade.statements += connection.dialect().addColumn(table.name, column);
                upgrade.addedColumns.append(table.name + QLatin1Char('.') + column.name);
            }
        // A copy that keeps only the indices the catalog lacks, so createIndices writes nothing
        // for indices already there.
        schema::Table lacking = table;
        lacking.indices.clear();
        for (const schema::Index &index : table.indices)
            if (!found.hasIndex(index.name))
                lacking.indices.append(index);
        upgrade.statements += connection.dialect().createIndices(lacking);
        for (const schema::Index &index : lacking.indices)
            upgrade.addedIndices.append(index.name);
    }
    // Retired indices are only listed if the database still has one of them. They are dropped
    // later by name.
    for (const QString &index : schema::retiredIndices())
        if (found.hasIndex(index))
            upgrade.retiredIndices.append(index);
    return upgrade;
}

} // namespace

QStringList Installer::addMissingTables(const std::function<void(const QString &)> &waiting)
{
    // Read first, without a lock: a database that has everything is left alone, so a
    // start while another PC is writing (closing a bill) needn't wait for its lock.
    const Upgrade needed = upgradeOf(connection);
    if (needed.isEmpty())
        return {};
    // Called before the transaction asks for the lock, so the user is told what is being added
    // while the program waits.
    if (waiting)
        waiting(needed.describe());
    Transaction transaction(connection);
    // Read again in the transaction (SQLite's holds the write lock by now): another PC
    // may have done part of it meanwhile.
    const Upgrade upgrade = upgradeOf(connection);
    // Taken from the second read. It may be empty if another PC has added every table meanwhile,
    // and it is what this function returns.
    const QStringList &added = upgrade.addedTables;
    for (const QString &statement : upgrade.statements)
        connection.run(statement);
    for (const QString &index : upgrade.retiredIndices)
        connection.run(QStringLiteral("drop index if exists ") + index);
    // stock_sum gets all its triggers and is rebuilt from the existing lines. Because of the else,
    // when debt_line is new as well it is covered by those triggers and not set up a second time.
    if (added.contains(QStringLiteral("stock_sum"))) {
        // Kept from here on by the triggers, from the lines already there until now.
        stocksums::createTriggers(connection);
        for (const QString &statement : stocksums::rebuild())
            connection.run(statement);
    } else if (added.contains(QStringLiteral("debt_line"))) {
        // A new, empty line table: its writes count from now on.
        stocksums::createTriggers(connection, {QStringLiteral("debt_line")});
    }
    if (added.contains(QStringLiteral("payment"))) {
        // Receipts are numbered from here on: a database that never had receipts gets
        // their prefix, unless it already uses the setting.
        connection.run(QStringLiteral("update sys_sys set prefix7 = 'RCPT' where prefix7 is null or prefix7 = ''"));
    }
    transaction.commit();
    // Sessions kept from before know the tables as they were.
    connection.forgetTableRecords();
    Connection::closeIdle();
    return added;
}

void Installer::addAdministrator(const QString &adminName, const QString &adminPassword)
{
    // The same check as install(), done before any transaction.
    const QString problem = checkAdministrator(adminName, adminPassword);
    if (!problem.isEmpty())
        throw DbError(EngineCondition::Invalid, problem);
    // A transaction of its own, since install()'s transaction is not open here.
    Transaction transaction(connection);
    insertAdministrator(adminName, adminPassword);
    transaction.commit();
}

void Installer::insertAdministrator(const QString &name, const QString &password)
{
    const QString hash = PasswordHash::make(password);
    // An empty hash stops the insert, so no user is written with an empty password.
    if (hash.isEmpty())
        throw DbError(EngineCondition::Other, QStringLiteral("เข้ารหัสรหัสผ่านไม่สำเร็จ"));
    insertRow(connection, QStringLiteral("market"),
              {{QStringLiteral("usrname"), name.trimmed()},
               {QStringLiteral("passwd"), hash},
               {QStringLiteral("name"), t("ผู้ดูแลระบบ")},
               {QStringLiteral("position"), QStringLiteral("Admin")},
               {QStringLiteral("ac1"), 1}});
}
