/*
 * Turns a QSqlError from either engine into an EngineFault and builds the Thai message that names
 * the database's file or server. SQLite faults are read from the numeric result code. PostgreSQL
 * faults are read from the SQLSTATE, and from libpq's wording when there is no SQLSTATE. A caller
 * usually calls of() first, then passes its fault and engineText() to message().
 */
#include "data/enginefault.h"

#include <QDir>

namespace enginefault {

namespace {

EngineFault sqliteFault(const QSqlError &error)
{
    bool ok = false;
    // SQLite's extended result codes keep the primary code in the low byte, so masking folds them
    // together: SQLITE_IOERR_READ (266) & 0xff gives 10, which is DiskError. A code that is not a
    // number leaves ok false and yields None.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff; // the primary result code
    if (!ok)
        return EngineFault::None;
    switch (code) {
    case 26: return EngineFault::NotADatabase; // SQLITE_NOTADB
    case 11: return EngineFault::Damaged;      // SQLITE_CORRUPT
    case 5:                                    // SQLITE_BUSY
    case 6: return EngineFault::Busy;          // SQLITE_LOCKED
    case 10: return EngineFault::DiskError;    // SQLITE_IOERR
    case 13: return EngineFault::DiskFull;     // SQLITE_FULL
    case 14:                                   // SQLITE_CANTOPEN
    case 3: return EngineFault::CannotOpen;    // SQLITE_PERM
    case 8: return EngineFault::ReadOnly;      // SQLITE_READONLY
    default: return EngineFault::None;
    }
}

// Case-insensitive substring test that succeeds on the first phrase found. Two separate calls
// joined with && require both phrases to appear somewhere in the text, in any order.
bool mentions(const QString &text, std::initializer_list<const char *> phrases)
{
    for (const char *phrase : phrases)
        if (text.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    return false;
}

EngineFault postgresFault(const QSqlError &error)
{
    // Exact codes and class prefixes are tried in turn. "08…" is the whole connection-exception
    // class, "28…" is the whole authorization class, and the rest must match exactly.
    const QString state = error.nativeErrorCode();
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
        || state == QLatin1String("57P03"))
        return EngineFault::ServerUnreachable;
    if (state == QLatin1String("3D000"))
        return EngineFault::NoSuchDatabase;
    if (state.startsWith(QLatin1String("28")))
        return EngineFault::LoginRefused;
    if (state == QLatin1String("55P03"))
        return EngineFault::Busy;
    if (state == QLatin1String("53100"))
        return EngineFault::DiskFull;
    if (state == QLatin1String("58030"))
        return EngineFault::DiskError;
    if (state == QLatin1String("XX001") || state == QLatin1String("XX002"))
        return EngineFault::Damaged;
    // Any SQLSTATE that is present but not listed above means a statement or row error. It must
    // return None here, so that the wording tests below only judge errors that carry no SQLSTATE.
    if (!state.isEmpty())
        return EngineFault::None;
    // A connection that fails before the server answers carries no SQLSTATE: only
    // libpq's wording tells the cases apart.
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    // Login is tested before the missing database. A refused role also contains "does not exist",
    // but it needs the "role \"" phrase, so a message about a missing database is not taken for a
    // login failure.
    if (mentions(text, {"password authentication failed", "authentication failed", "no password supplied"})
        || (mentions(text, {"role \""}) && mentions(text, {"does not exist"})))
        return EngineFault::LoginRefused;
    if (mentions(text, {"database \""}) && mentions(text, {"does not exist"}))
        return EngineFault::NoSuchDatabase;
    if (mentions(text, {"could not connect", "connection refused", "no such file or directory",
                        "could not translate host name", "timeout expired", "server closed the connection",
                        "no route to host", "network is unreachable", "connection to server", "is the server running"}))
        return EngineFault::ServerUnreachable;
    return EngineFault::None;
}

} // namespace

EngineFault of(DatabaseLocation::Engine engine, const QSqlError &error)
{
    // Any engine other than Sqlite is treated as PostgreSQL.
    return engine == DatabaseLocation::Engine::Sqlite ? sqliteFault(error) : postgresFault(error);
}

QString engineText(const QSqlError &error)
{
    // The engine's own text is preferred. Qt's combined text() is the fallback when the database
    // gives none, so the brackets are only empty when both are blank.
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

QString message(const DatabaseLocation &location, EngineFault fault, const QString &engineText)
{
    // A SQLite location is a file path, so it is shown with the platform's separators, for example
    // backslashes on Windows. A server location is shown as it is described.
    const QString where = location.engine == DatabaseLocation::Engine::Sqlite
                              ? QDir::toNativeSeparators(location.describe())
                              : location.describe();
    QString text;
    switch (fault) {
    case EngineFault::None:
        // Returns before arg(), so None never produces a message, even when engineText is given.
        return {};
    case EngineFault::NotADatabase:
        text = QStringLiteral("แฟ้ม %1 ไม่ใช่ฐานข้อมูล หรือเสียหายจนอ่านไม่ได้ "
                              "กรุณาตรวจชื่อแฟ้มที่ระบุ หรือกู้คืนจากแฟ้มสำรองข้อมูล");
        break;
    case EngineFault::Damaged:
        text = QStringLiteral("ฐานข้อมูล %1 เสียหาย กรุณาซ่อมฐานข้อมูล หรือกู้คืนจากแฟ้มสำรองข้อมูล");
        break;
    case EngineFault::Busy:
        text = QStringLiteral("ฐานข้อมูล %1 ถูกเครื่องหรือโปรแกรมอื่นใช้งานอยู่ "
                              "กรุณารอสักครู่แล้วลองใหม่ หรือปิดโปรแกรมที่ใช้ฐานข้อมูลนี้อยู่");
        break;
    case EngineFault::DiskError:
        text = QStringLiteral("อ่านหรือเขียนฐานข้อมูล %1 ไม่สำเร็จ (ดิสก์หรือเครือข่ายมีปัญหา) "
                              "กรุณาตรวจดิสก์หรือการเชื่อมต่อ แล้วลองใหม่");
        break;
    case EngineFault::DiskFull:
        text = QStringLiteral("ดิสก์ที่เก็บฐานข้อมูล %1 เต็ม กรุณาทำให้มีที่ว่างในดิสก์ แล้วลองใหม่");
        break;
    case EngineFault::CannotOpen:
        text = QStringLiteral("เปิดแฟ้มฐานข้อมูล %1 ไม่ได้: ไม่มีโฟลเดอร์นี้ หรือไม่มีสิทธิ์ใช้แฟ้มหรือโฟลเดอร์ "
                              "กรุณาตรวจชื่อแฟ้มและสิทธิ์ของโฟลเดอร์");
        break;
    case EngineFault::ReadOnly:
        text = QStringLiteral("ไม่มีสิทธิ์เขียนฐานข้อมูล %1 กรุณาให้สิทธิ์เขียนแฟ้มและโฟลเดอร์แก่ผู้ใช้นี้");
        break;
    case EngineFault::ServerUnreachable:
        text = QStringLiteral("ติดต่อเซิร์ฟเวอร์ฐานข้อมูล %1 ไม่ได้: เซิร์ฟเวอร์ไม่ได้เปิดอยู่ "
                              "หรือที่อยู่/พอร์ตไม่ถูกต้อง กรุณาตรวจว่าเซิร์ฟเวอร์ทำงานอยู่ แล้วลองใหม่");
        break;
    case EngineFault::LoginRefused:
        text = QStringLiteral("เซิร์ฟเวอร์ฐานข้อมูล %1 ไม่ยอมให้เข้าใช้ด้วยชื่อผู้ใช้หรือรหัสผ่านนี้ "
                              "กรุณาตรวจชื่อผู้ใช้และรหัสผ่าน");
        break;
    case EngineFault::NoSuchDatabase:
        text = QStringLiteral("ไม่มีฐานข้อมูล %1 บนเซิร์ฟเวอร์ กรุณาตรวจชื่อฐานข้อมูล");
        break;
    }
    // Every message has one %1, which is filled here with the file or server.
    text = text.arg(where);
    if (!engineText.isEmpty())
        text += QStringLiteral(" (") + engineText + QLatin1Char(')');
    return text;
}

} // namespace enginefault
