/*
 * Hands out running numbers per head. nextPrefixed reads the prefix from sys_sys, then takes the
 * higher of the number kept in bill_number and the highest still stored in the document table. It
 * steps that number by one with following and records the result with keep. Every statement runs
 * on the caller's connection, and lock is meant to run first so that two numberings do not start
 * from the same last number. Numbers are compared as text, which matches their running order only
 * because all numbers of one head have one length.
 */
#include "billcore/numberseries.h"

#include "data/connection.h"
#include "common/refused.h"
#include "data/statement.h"
#include "settings/systemsettingsstore.h"

namespace numberseries {

void lock(Connection &db)
{
    Statement record(db);
    record << QStringLiteral(" select que_inv_n from que ") + db.dialect().lockRowSuffix();
    record.open();
    // When a que row exists, selecting it with the lock suffix is all that is needed. Otherwise an
    // empty row is inserted so that the record exists from then on.
    if (record.next())
        return;
    record.clear();
    record << QStringLiteral(" insert into que (que_inv_n) values ('') ");
    record.execute();
}

std::optional<QString> lastGiven(Connection &db, const QString &head, int width,
                                 const std::optional<QString> &highestStored)
{
    // Starts from the highest stored number. The kept number replaces it only when it carries the
    // head, has the full length and sorts higher.
    std::optional<QString> last = highestStored;
    Statement query(db);
    query << QStringLiteral(" select last_no from bill_number where head = :phead ");
    query.bind(QStringLiteral(":phead"), head);
    query.open();
    if (query.next()) {
        const QString kept = query.value(0).toString();
        // Numbers of one head have one length, so their text orders as their running number.
        if (kept.startsWith(head) && kept.size() == head.size() + width && (!last || kept > *last))
            last = kept;
    }
    return last;
}

std::optional<QString> highestStored(Connection &db, const QString &table, const QString &column,
                                     const QString &head, int width)
{
    Statement query(db);
    // The bounds are the head followed by all zeros and by all nines; for example, head "AB01"
    // with width 3 gives "AB01000".."AB01999". The length test drops longer numbers that sort
    // inside that range.
    query << QStringLiteral(" select %1 from %2 ").arg(column, table)
          << QStringLiteral(" where %1 between :plow and :phigh and length(%1) = :plength ").arg(column)
          << QStringLiteral(" order by %1 desc limit 1 ").arg(column);
    query.bind(QStringLiteral(":plow"), QString(head + QString(width, QLatin1Char('0'))))
        .bind(QStringLiteral(":phigh"), QString(head + QString(width, QLatin1Char('9'))))
        .bind(QStringLiteral(":plength"), static_cast<int>(head.size() + width));
    query.open();
    if (query.next())
        return query.value(0).toString();
    return std::nullopt;
}

std::optional<QString> following(const QString &head, int width, const QString &last)
{
    bool whole = false;
    // toLongLong leaves whole false on text that is not a whole number. Example: head "AB01",
    // width 3 and last "AB01042" give running 42 and the next number "AB01043". A last of
    // "AB01999" reaches highest (999) and gives none.
    const qint64 running = last.mid(head.size()).toLongLong(&whole);
    const qint64 highest = QString(width, QLatin1Char('9')).toLongLong();
    if (!whole || running < 0 || running >= highest)
        return std::nullopt;
    // The running number is padded with zeros to the series width.
    return head + QStringLiteral("%1").arg(running + 1, width, 10, QLatin1Char('0'));
}

void keep(Connection &db, const QString &head, const QString &number)
{
    Statement record(db);
    record << QStringLiteral(" update bill_number set last_no = :plast_no where head = :phead ");
    record.checkAgainst(QStringLiteral("bill_number"))
        .bind(QStringLiteral(":plast_no"), number)
        .bind(QStringLiteral(":phead"), head);
    record.execute();
    // An update that touches no row means the head has no record yet, so one is inserted instead.
    if (record.rowsAffected() > 0)
        return;
    record.clear();
    record << QStringLiteral(" insert into bill_number (head, last_no) values (:phead, :plast_no) ");
    record.checkAgainst(QStringLiteral("bill_number"))
        .bind(QStringLiteral(":phead"), head)
        .bind(QStringLiteral(":plast_no"), number);
    record.execute();
}

QString nextPrefixed(Connection &db, const QString &prefixColumn, const QString &caption,
                     const QString &table, const QString &column, int width)
{
    Statement query(db);
    query << QStringLiteral(" select ") + prefixColumn + QStringLiteral(" from sys_sys ");
    query.open();
    // When sys_sys has no row, the head is empty, and prefixProblem's verdict on it decides the
    // refusal.
    const QString head = query.next() ? query.value(0).toString().trimmed() : QString();
    if (!SystemSettingsStore::prefixProblem(head, caption).isEmpty())
        throw Refused(QStringLiteral("รหัสนำหน้า%1ยังไม่ได้กำหนด หรือไม่ถูกต้อง (ตัวอักษรหรือตัวเลข 4 หลัก) "
                                     "กรุณากำหนดที่ตั้งค่าระบบงาน").arg(caption));
    const std::optional<QString> last = lastGiven(db, head, width, highestStored(db, table, column, head, width));
    // With no number given yet, the series starts at running number 1; for example, "AB01" with
    // width 3 gives "AB01001".
    QString number = head + QString(width - 1, QLatin1Char('0')) + QLatin1Char('1');
    if (last) {
        const std::optional<QString> next = following(head, width, *last);
        if (!next)
            throw Refused(QStringLiteral("เลขที่%1ของรหัส %2 หมดแล้ว กรุณาเปลี่ยนรหัสนำหน้า").arg(caption, head));
        number = *next;
    }
    // The number is recorded as given before it is returned, so it is not handed out again even if
    // its document is deleted later.
    keep(db, head, number);
    return number;
}

} // namespace numberseries
