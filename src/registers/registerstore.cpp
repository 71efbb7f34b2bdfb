/*
 * Builds and runs the SQL for one register table described by a RegisterTable. Reads are
 * KeysetList queries ordered by the key column, or by name and then key, and writes are Statements
 * whose parameters are named after the columns. Rows travel as lists of values in the order of
 * description.columns, so column 0 must be the key and column 1 the name. Inserts and updates both
 * pass through bindRow, which asks the table's problem check before binding anything. The store
 * owns its Connection, opened from the location under the table's connection name.
 */
#include "registers/registerstore.h"

#include "data/dberror.h"
#include "data/statement.h"

namespace {

// A column's parameter is the column name with a p in front: sale_no gives psale_no, written as
// :psale_no in the statement text.
QString parameter(const QString &column) { return QStringLiteral("p") + column; }

} // namespace

// description is declared before connectionToTable, so the table has already been moved in when
// its connectionName is used to open the connection; swapping the member order would read a
// moved-from table.
RegisterStore::RegisterStore(const DatabaseLocation &location, RegisterTable table)
    : description(std::move(table)), connectionToTable(location, description.connectionName)
{
}

// With By::Name the name column comes first and the key second, so rows with equal names keep a
// fixed order; with By::Code the key alone orders.
KeysetList RegisterStore::ordered(By by) const
{
    KeysetList list;
    list.select = QStringLiteral(" select ") + description.columns.join(QStringLiteral(", "))
                  + QStringLiteral(" from ") + description.table + QLatin1Char(' ');
    if (by == By::Name)
        list.order.append({description.columns[1], 1});
    list.order.append({description.columns[0], 0});
    return list;
}

KeysetList RegisterStore::list() const { return ordered(By::Code); }

std::optional<RegisterStore::Row> RegisterStore::step(Step step, const QString &key)
{
    const KeysetList list = ordered(By::Code);
    Row from(description.columns.size());
    from[0] = key;
    Row found;
    switch (step) {
    // Next pages past a row that holds only the key. QList::value(0) on an empty page gives an
    // empty Row, so an empty table, or a step past the last row, ends as an empty found.
    case Step::First: found = list.page(connectionToTable, nullptr, 1).value(0); break;
    case Step::Next: found = list.page(connectionToTable, &from, 1).value(0); break;
    case Step::Previous: found = list.previous(connectionToTable, from); break;
    case Step::Last: found = list.last(connectionToTable); break;
    }
    if (found.isEmpty())
        return std::nullopt;
    return found;
}

std::optional<RegisterStore::Row> RegisterStore::row(const QString &key)
{
    KeysetList list = ordered(By::Code);
    list.condition = description.columns[0] + QStringLiteral(" = :pkey");
    list.bindings = {{QStringLiteral("pkey"), key}};
    const QList<Row> rows = list.page(connectionToTable, nullptr, 1);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Example: text AB with codes AA, ABC and B gives ABC; with only AA and B, the first row not below
// AB is B, which does not begin with AB, so nothing is returned.
std::optional<RegisterStore::Row> RegisterStore::firstStartingWith(By by, const QString &text)
{
    // The first value not below the text, walked from the index: when any value begins
    // with the text, the smallest of them is that one.
    const int column = by == By::Code ? 0 : 1;
    KeysetList list = ordered(by);
    list.condition = description.columns[column] + QStringLiteral(" >= :pfrom");
    list.bindings = {{QStringLiteral("pfrom"), text}};
    const QList<Row> rows = list.page(connectionToTable, nullptr, 1);
    if (rows.isEmpty() || !rows.first().value(column).toString().startsWith(text, Qt::CaseSensitive))
        return std::nullopt;
    return rows.first();
}

bool RegisterStore::keyTaken(const QString &key) { return row(key).has_value(); }

QList<RegisterStore::Row> RegisterStore::all(bool inKeyOrder)
{
    Statement select(connectionToTable);
    select << QStringLiteral(" select ") + description.columns.join(QStringLiteral(", "))
           << QStringLiteral(" from ") + description.table + QLatin1Char(' ');
    if (inKeyOrder)
        select << QStringLiteral(" order by ") + description.columns[0] + QLatin1Char(' ');
    select.open();
    QList<Row> rows;
    const int width = int(description.columns.size());
    while (select.next()) {
        Row row;
        row.reserve(width);
        for (int i = 0; i < width; ++i)
            row.append(select.value(i));
        rows.append(row);
    }
    return rows;
}

// The table's problem check runs before anything is bound, so a refused row throws DbError Invalid
// with the check's text; a table without a check skips it. Values go by position, and a row
// shorter than the columns binds invalid values for the missing ones.
void RegisterStore::bindRow(Statement &statement, const Row &row) const
{
    if (description.problem) {
        if (const QString problem = description.problem(row); !problem.isEmpty())
            throw DbError(EngineCondition::Invalid, problem);
    }
    statement.checkAgainst(description.table);
    for (int i = 0; i < description.columns.size(); ++i)
        statement.bind(parameter(description.columns[i]), row.value(i));
}

void RegisterStore::insert(const Row &row)
{
    // The default columns follow the shown ones in both lists: columns a and b with a default for
    // c give (a,b,c) values (:pa,:pb,:pc).
    QStringList columns = description.columns;
    for (const auto &[column, value] : description.insertDefaults)
        columns.append(column);
    QStringList parameters;
    for (const QString &column : columns)
        parameters.append(QLatin1Char(':') + parameter(column));
    Statement add_edit(connectionToTable);
    add_edit << QStringLiteral(" insert into ") + description.table + QLatin1Char(' ')
             << QStringLiteral(" (") + columns.join(QLatin1Char(',')) + QStringLiteral(") ")
             << QStringLiteral(" values ")
             << QStringLiteral(" (") + parameters.join(QLatin1Char(',')) + QStringLiteral(") ");
    bindRow(add_edit, row);
    for (const auto &[column, value] : description.insertDefaults)
        add_edit.bind(parameter(column), value);
    add_edit.execute();
}

void RegisterStore::update(const Row &row)
{
    QStringList assignments;
    for (const QString &column : description.columns)
        assignments.append(column + QStringLiteral("=:") + parameter(column));
    const QString &key = description.columns[0];
    Statement add_edit(connectionToTable);
    add_edit << QStringLiteral(" update ") + description.table + QLatin1Char(' ') << QStringLiteral(" set ")
             << QLatin1Char(' ') + assignments.join(QLatin1Char(',')) + QLatin1Char(' ')
             << QStringLiteral(" where ") + key + QStringLiteral(" =:") + parameter(key) + QLatin1Char(' ');
    bindRow(add_edit, row);
    add_edit.execute();
    // Another program deleted the row since it was read: nothing was saved.
    if (add_edit.rowsAffected() == 0)
        throw DbError(EngineCondition::RecordDeleted, QStringLiteral("Record ถูกลบ โดยผู้ใช้คนอื่น"));
}

int RegisterStore::remove(const QString &key)
{
    Statement add_edit(connectionToTable);
    // Here the key is bound as pkey, not under its column's parameter as insert and update bind
    // it.
    add_edit << QStringLiteral(" delete from ") + description.table + QLatin1Char(' ')
             << QStringLiteral(" where ") + description.columns[0] + QStringLiteral(" =:pkey ");
    add_edit.bind(QStringLiteral("pkey"), key);
    add_edit.execute();
    return add_edit.rowsAffected();
}
