#pragma once

#include <QString>

#include <optional>

class Connection;

// The running numbers of bills and notes. A series is a head (a prefix, and for bills
// the kind digit) followed by a running number of a fixed width; bill_number keeps the
// highest number ever given per head, so that the number of a document deleted since
// is never given again.
namespace numberseries {

// Takes the lock every numbering takes first, in the caller's transaction: the number
// record (que), made when missing. SQLite's immediate transaction already holds the
// database's write lock; on PostgreSQL the row lock keeps two numberings apart until
// the first commits.
void lock(Connection &db);

// The highest number given of the head: the one kept in bill_number or
// `highestStored` (the highest still stored), whichever is higher.
std::optional<QString> lastGiven(Connection &db, const QString &head, int width,
                                 const std::optional<QString> &highestStored);

// The highest stored number of the head in `column` of `table`, read in index order
// from the top of the head's range.
std::optional<QString> highestStored(Connection &db, const QString &table, const QString &column,
                                     const QString &head, int width);

// The number after `last` in its series, or none when the series is full.
std::optional<QString> following(const QString &head, int width, const QString &last);

// Records `number` as the head's highest given, in the caller's transaction.
void keep(Connection &db, const QString &head, const QString &number);

// The next number of a series headed by a 4-character prefix kept in a sys_sys column
// (notes, receipts) and stored in `column` of `table`, recorded as given, in the
// caller's transaction under lock(). Throws Refused, naming the document (`caption`),
// when the prefix is missing or not usable, or the series is full.
QString nextPrefixed(Connection &db, const QString &prefixColumn, const QString &caption,
                     const QString &table, const QString &column, int width);

} // namespace numberseries
