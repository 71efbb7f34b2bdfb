/*
 * Holds a whole table in memory as QSqlRecords, with a cursor index into them. value and setValue
 * work on the cursor row while browsing and on the buffer while editing or adding. edit, post and
 * remove read the current row again by its identity and compare it with the cached copy, throwing
 * when it has changed or gone. post and remove make that check inside a transaction with the row
 * locked, then write with bound values. After a post, open reloads every row and the cursor is
 * moved back to the written row where it can be found.
 */
#include "data/tabledataset.h"

#include "data/statement.h"
#include "data/transaction.h"

#include <QSqlField>

namespace {

DbError noRow() { return DbError(EngineCondition::Other, QStringLiteral("ไม่มีข้อมูลในตาราง")); }

} // namespace

// An unknown table name throws here, so every later method can use table without a check.
TableDataset::TableDataset(Connection &connection, const QString &tableName, const QString &orderBy)
    : connection(connection), table(schema::find(tableName)), orderBy(orderBy)
{
    if (!table)
        throw DbError(EngineCondition::Other, QStringLiteral("ไม่มีตาราง %1").arg(tableName));
    if (this->orderBy.isEmpty())
        this->orderBy = table->key.isEmpty() ? table->columns.first().name : table->key;
}

void TableDataset::open()
{
    Statement select(connection);
    select << QStringLiteral(" select * from %1 ").arg(table->name) << QStringLiteral(" order by %1 ").arg(orderBy);
    select.open();
    rows.clear();
    while (select.next())
        rows.append(select.record());
    // current is -1 exactly when there is no row, and every accessor tests for that.
    current = rows.isEmpty() ? -1 : 0;
    mode = State::Browse;
    buffer = QSqlRecord();
}

void TableDataset::refresh()
{
    const QString identity = table->key.isEmpty() ? QString() : table->key;
    const QVariant where = (current >= 0 && !identity.isEmpty()) ? rows[current].value(identity) : QVariant();
    const int oldPosition = current;
    open();
    // Only a keyed table can find its row again by value. Otherwise the old position is kept,
    // clamped to the new count: position 7 with 5 rows left lands on 4.
    if (!where.isNull() && locate(identity, where))
        return;
    current = rows.isEmpty() ? -1 : qBound(0, oldPosition, int(rows.size()) - 1);
}

void TableDataset::close()
{
    rows.clear();
    current = -1;
    mode = State::Browse;
}

bool TableDataset::next()
{
    if (current + 1 >= rows.size())
        return false;
    ++current;
    return true;
}

bool TableDataset::previous()
{
    if (current <= 0)
        return false;
    --current;
    return true;
}

bool TableDataset::locate(const QString &field, const QVariant &value, Qt::CaseSensitivity cs)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant here = rows[i].value(field);
        // A case-insensitive match compares the values as strings, so 5 and "5" match; a
        // case-sensitive match uses QVariant equality.
        const bool same = cs == Qt::CaseSensitive ? here == value
                                                  : here.toString().compare(value.toString(), cs) == 0;
        if (same) {
            current = i;
            return true;
        }
    }
    return false;
}

QVariant TableDataset::value(const QString &field) const
{
    if (mode != State::Browse)
        return buffer.value(field);
    return current >= 0 ? rows[current].value(field) : QVariant();
}

void TableDataset::setValue(const QString &field, const QVariant &value)
{
    if (mode == State::Browse)
        throw DbError(EngineCondition::Other, QStringLiteral("ข้อมูลไม่ได้อยู่ในสถานะแก้ไข"));
    // In Insert mode the buffer holds every table column, so only a name that is not a column
    // fails here.
    if (buffer.indexOf(field) < 0)
        throw DbError(EngineCondition::Other, QStringLiteral("ไม่มีช่อง %1 ในตาราง %2").arg(field, table->name));
    buffer.setValue(field, value);
}

void TableDataset::edit()
{
    if (mode != State::Browse)
        return;
    if (current < 0)
        throw noRow();
    QSqlRecord fresh;
    // This re-read takes no lock and runs outside any transaction; post checks the row again under
    // a lock before it writes.
    if (!reread(fresh, false))
        throw DbError(EngineCondition::RecordDeleted, QString());
    if (!sameValues(fresh, rows[current]))
        throw DbError(EngineCondition::RecordChanged, QString());
    buffer = rows[current];
    mode = State::Edit;
}

void TableDataset::insert()
{
    if (mode != State::Browse)
        return;
    buffer = connection.tableRecord(table->name);
    // Every column starts null, so a column that is never set is left out of the insert.
    for (int i = 0; i < buffer.count(); ++i)
        buffer.setNull(i);
    mode = State::Insert;
}

void TableDataset::cancel()
{
    mode = State::Browse;
    buffer = QSqlRecord();
}

void TableDataset::post()
{
    if (mode == State::Browse)
        return;
    const schema::Column *autoInc = table->autoIncrement();
    QStringList columns;
    for (const schema::Column &column : table->columns) {
        // The auto-increment column is never written; the database assigns it and returns it.
        if (&column == autoInc)
            continue;
        const QString problem = schema::checkValue(table->name, column, buffer.value(column.name));
        if (!problem.isEmpty())
            throw DbError(EngineCondition::Invalid, problem);
        // Edit writes every column, while Insert writes only the non-null ones, so the columns
        // left out get the table's defaults.
        if (mode == State::Edit || !buffer.isNull(column.name))
            columns.append(column.name);
    }

    Transaction transaction(connection);
    Statement write(connection);
    QVariant newId;
    if (mode == State::Edit) {
        QSqlRecord fresh;
        // The locked re-read runs inside the transaction, so the row can't change between this
        // check and the update.
        if (!reread(fresh, true))
            throw DbError(EngineCondition::RecordDeleted, QString());
        if (!sameValues(fresh, rows[current]))
            throw DbError(EngineCondition::RecordChanged, QString());
        QStringList assignments;
        for (int i = 0; i < columns.size(); ++i)
            assignments.append(QStringLiteral("%1 = :v%2").arg(columns[i]).arg(i));
        QList<QVariant> identity;
        // The where clause takes its values from rows[current], the row as it was read, so an edit
        // that changes the key still finds its row.
        write << QStringLiteral(" update %1 ").arg(table->name) << QStringLiteral(" set %1 ").arg(assignments.join(QStringLiteral(", ")))
              << QStringLiteral(" where %1 ").arg(identityCondition(rows[current], identity));
        for (int i = 0; i < identity.size(); ++i)
            write.bind(QStringLiteral(":k%1").arg(i), identity[i]);
    } else {
        QStringList placeholders;
        for (int i = 0; i < columns.size(); ++i)
            placeholders.append(QStringLiteral(":v%1").arg(i));
        write << QStringLiteral(" insert into %1 ").arg(table->name) << QStringLiteral(" (%1) ").arg(columns.join(QStringLiteral(", ")))
              << QStringLiteral(" values (%1) ").arg(placeholders.join(QStringLiteral(", ")));
        if (autoInc)
            write << QStringLiteral(" returning %1 ").arg(autoInc->name);
    }
    for (int i = 0; i < columns.size(); ++i)
        write.bind(QStringLiteral(":v%1").arg(i), buffer.value(columns[i]));
    write.execute();
    // newId is set only for an insert into a table with an auto-increment column, read from the
    // returning clause.
    if (autoInc && mode == State::Insert && write.next())
        newId = write.value(0);
    transaction.commit();

    // Show the row as the database now holds it.
    const QString keyField = autoInc ? autoInc->name : table->key;
    // An edit is found again by the key in the buffer, which is its new value if the user changed
    // it.
    const QVariant key = newId.isValid() ? newId : (keyField.isEmpty() ? QVariant() : buffer.value(keyField));
    const bool added = mode == State::Insert;
    mode = State::Browse;
    buffer = QSqlRecord();
    open();
    if (key.isNull() || !locate(keyField, key))
        current = added ? int(rows.size()) - 1 : current;
}

void TableDataset::remove()
{
    // A pending edit or insert is discarded before the delete.
    if (mode != State::Browse)
        cancel();
    if (current < 0)
        throw noRow();
    Transaction transaction(connection);
    QSqlRecord fresh;
    if (!reread(fresh, true))
        throw DbError(EngineCondition::AlreadyDeleted, QString());
    if (!sameValues(fresh, rows[current]))
        throw DbError(EngineCondition::ChangedBeforeDelete, QString());
    QList<QVariant> identity;
    Statement erase(connection);
    erase << QStringLiteral(" delete from %1 ").arg(table->name)
          << QStringLiteral(" where %1 ").arg(identityCondition(rows[current], identity));
    for (int i = 0; i < identity.size(); ++i)
        erase.bind(QStringLiteral(":k%1").arg(i), identity[i]);
    erase.execute();
    transaction.commit();
    // The cached rows are not re-read, so changes made by other users show only after refresh.
    rows.removeAt(current);
    // For example, deleting index 2 of 3 rows moves to index 1, and deleting the only row leaves
    // -1.
    if (current >= rows.size())
        current = int(rows.size()) - 1;
}

// Needs current >= 0, because the identity comes from rows[current].
bool TableDataset::reread(QSqlRecord &fresh, bool lock)
{
    QList<QVariant> identity;
    Statement select(connection);
    select << QStringLiteral(" select * from %1 ").arg(table->name)
           << QStringLiteral(" where %1 ").arg(identityCondition(rows[current], identity));
    if (lock)
        select << connection.dialect().lockRowSuffix();
    for (int i = 0; i < identity.size(); ++i)
        select.bind(QStringLiteral(":k%1").arg(i), identity[i]);
    select.open();
    if (!select.next())
        return false;
    fresh = select.record();
    return true;
}

bool TableDataset::sameValues(const QSqlRecord &a, const QSqlRecord &b) const
{
    if (a.count() != b.count())
        return false;
    for (int i = 0; i < a.count(); ++i)
        if (a.isNull(i) != b.isNull(i) || (!a.isNull(i) && a.value(i) != b.value(i)))
            return false;
    return true;
}

// The row is found by its key; a table without one (que) by all of its values.
QString TableDataset::identityCondition(const QSqlRecord &row, QList<QVariant> &values) const
{
    QStringList terms;
    // A table with no key is identified by all of its columns.
    const QStringList fields = table->key.isEmpty() ? [&] {
        QStringList all;
        for (const schema::Column &c : table->columns)
            all.append(c.name);
        return all;
    }() : QStringList{table->key};
    for (const QString &field : fields) {
        // A null field gets "is null" and no parameter, since "= null" matches nothing. Parameter
        // numbers follow values.size(), so the values (5, null, 'a') give a = :k0 and b is null
        // and c = :k1.
        if (row.isNull(field)) {
            terms.append(QStringLiteral("%1 is null").arg(field));
        } else {
            terms.append(QStringLiteral("%1 = :k%2").arg(field).arg(values.size()));
            values.append(row.value(field));
        }
    }
    return terms.join(QStringLiteral(" and "));
}
