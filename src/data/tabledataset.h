#pragma once

#include "data/connection.h"
#include "data/dberror.h"
#include "data/schema.h"

#include <QList>
#include <QSqlRecord>
#include <QVariant>

// A whole table opened for editing row by row: browse, locate, edit, insert, post,
// cancel, delete. Rows are read into memory; a save or delete first re-reads its row
// under a write lock, so that a row another user changed or deleted since it was read is
// reported instead of overwritten.
class TableDataset
{
public:
    enum class State { Browse, Edit, Insert };

    TableDataset(Connection &connection, const QString &table, const QString &orderBy = {});

    void open();
    void refresh();   // re-reads the rows, staying on the same row where it still exists
    void close();

    int count() const { return rows.size(); }
    int position() const { return current; }
    bool isEmpty() const { return rows.isEmpty(); }
    void first() { current = rows.isEmpty() ? -1 : 0; }
    void last() { current = rows.size() - 1; }
    bool next();
    bool previous();
    // Moves to the first row whose field equals the value; false (and no move) if none.
    bool locate(const QString &field, const QVariant &value, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    State state() const { return mode; }
    // The field of the current row, or of the row being edited or added.
    QVariant value(const QString &field) const;
    void setValue(const QString &field, const QVariant &value);

    // Each throws DbError with the condition that stopped it: a row another user changed
    // or deleted since it was read is reported, never overwritten.
    void edit();
    void insert();
    void post();
    void cancel();
    void remove();

private:
    // Reads the current row again inside the running transaction; false if it is gone.
    bool reread(QSqlRecord &fresh, bool lock);
    bool sameValues(const QSqlRecord &a, const QSqlRecord &b) const;
    QString identityCondition(const QSqlRecord &row, QList<QVariant> &values) const;

    Connection &connection;
    const schema::Table *table;
    QString orderBy;
    QList<QSqlRecord> rows;
    int current = -1;
    State mode = State::Browse;
    QSqlRecord buffer;
};
