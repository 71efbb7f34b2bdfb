#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

// The one description of every table: columns with their types and widths, the unique
// keys and the indices. The dialects turn it into DDL; writes are checked against it.
namespace schema {

enum class Type { Text, Integer, SmallInt, AutoInc, Float, Date, DateTime, Memo, Picture };

struct Column
{
    QString name;   // lower case; names are compared without regard to case
    Type type;
    int length = 0; // characters, for Text only
    // Added by a later version: a database of an earlier version without it is still
    // complete for reading (the column reads as empty, see Connection::columnOr), and the
    // column is added when the database is next brought up to date.
    bool addedLater = false;
};

struct Index
{
    QString name;
    QStringList columns;
    bool unique = false;
    bool ignoreCase = false; // unique without regard to letter case (single column)
};

struct Table
{
    QString name;
    QList<Column> columns;
    QString key;            // the column that identifies a row, or empty
    QList<Index> indices;
    // Kept by the program from other tables (or for its own upkeep): a database or a
    // backup of an earlier version without it is still complete; it is added when the
    // database is next brought up to date and filled then or when first needed.
    bool derived = false;
    // Added by a later version: a database of an earlier version without it is still
    // complete for reading (as if the table were empty); it is added when the database
    // is next brought up to date.
    bool addedLater = false;

    const Column *column(const QString &name) const;
    const Column *autoIncrement() const;
};

// Every table of the database, in creation order.
const QList<Table> &tables();
// The table of that name in any letter case, or nullptr.
const Table *find(const QString &name);

// Indices of earlier versions that a newer index has replaced; dropped when a database
// is brought up to date.
QStringList retiredIndices();

// The tables and columns of this schema that `found` (table → its columns, names in
// any letter case) lacks, derived tables and tables and columns added later aside, as a text for a
// message ("que; customer.cust_tel"), or an empty text when it has every one.
QString missingFrom(const QMap<QString, QStringList> &found);

// Why a value can't be stored in the column (too long, not a number, not a date), or an
// empty string when it can. SQLite would take any of these silently.
QString checkValue(const QString &table, const Column &column, const QVariant &value);

} // namespace schema
