#pragma once

#include "data/connection.h"
#include "data/keysetlist.h"
#include "data/location.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// What a register window reads and writes of its table: the columns it shows and saves,
// the first the key and the second the name, and what a new row gets in the columns it
// does not show.
struct RegisterTable
{
    using Row = QList<QVariant>; // values in the order of `columns`

    QString table;          // "customer"
    QString connectionName; // "d_cust"
    QStringList columns;
    QList<QPair<QString, QVariant>> insertDefaults;
    // Why a row can't be written (empty when it can), asked before every insert and update.
    std::function<QString(const Row &)> problem;

    int position(const QString &column) const { return int(columns.indexOf(column)); }
};

// The data of one register window: its own connection, the record it shows read one row
// at a time by the key (first, previous, next, last), the search by the beginning of the
// code or the name, the key look-up and the statements that write the table. Rows are
// read by position. Every operation throws DbError when the database refuses it.
class RegisterStore
{
public:
    using Row = RegisterTable::Row;
    enum class Step { First, Previous, Next, Last };
    enum class By { Code, Name };

    RegisterStore(const DatabaseLocation &location, RegisterTable table);

    const RegisterTable &table() const { return description; }
    Connection &connection() { return connectionToTable; }

    // The row a step leads to from the row with `key` (ignored for First and Last), in
    // key order; nothing at either end or on an empty table.
    std::optional<Row> step(Step step, const QString &key = {});
    // The row with exactly this key.
    std::optional<Row> row(const QString &key);
    // The first row, in the order of the code (or the name, then the code), whose code
    // (or name) begins with `text`, letter case counting; nothing when none does. The
    // comparison is the one the column's index is built with, so the index is used.
    std::optional<Row> firstStartingWith(By by, const QString &text);
    // Every row in key order, for a list read a page at a time.
    KeysetList list() const;
    // Whether a row has exactly this key (letter case counts).
    bool keyTaken(const QString &key);
    // Every row in the table's stored order (no sort is asked for) or in key order.
    QList<Row> all(bool inKeyOrder = false);
    // The same, each row made into a T.
    template <typename T, typename Make>
    QList<T> all(Make make, bool inKeyOrder = false)
    {
        QList<T> made;
        for (const Row &row : all(inKeyOrder))
            made.append(make([&row](int column) { return row.value(column); }));
        return made;
    }

    // Values are checked against the columns first, so that nothing too long or not a
    // number is written (DbError Invalid).
    void insert(const Row &row);
    // Writes every column over the row with the row's key; RecordDeleted when no row has
    // it any more (deleted by another program), and nothing is written.
    void update(const Row &row);
    // Deletes the row with this key; the number of rows removed (0 when it is gone).
    int remove(const QString &key);

private:
    KeysetList ordered(By by) const;
    void bindRow(class Statement &statement, const Row &row) const;

    RegisterTable description;
    Connection connectionToTable;
};
