#pragma once

#include "data/connection.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// A statement composed from fixed text fragments, with every value bound as a named
// parameter (":pcust_no") so that nothing a user types can change the SQL. Failures
// throw DbError with the engine condition. The engine prepares each text once per
// session: a later statement of the same text reuses it when it is free.
class Statement
{
public:
    explicit Statement(Connection &connection);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Appends one fragment of SQL text (fixed text only, never a value).
    Statement &operator<<(const QString &fragment);
    // Forgets the text, the parameters and any result.
    void clear();

    // Values bound to parameters named after a column of this table (":p" + column)
    // are checked against the column before the statement runs.
    Statement &checkAgainst(const QString &table);
    Statement &bind(const QString &name, const QVariant &value);

    // Runs a select; then next() walks its rows.
    void open();
    // Runs an insert, update or delete.
    void execute();

    bool next();
    QVariant value(int position) const;
    QVariant value(const QString &column) const;
    QSqlRecord record() const;
    int rowsAffected() const;
    QString text() const { return sql.join(QLatin1Char('\n')); }
    const QList<QPair<QString, QVariant>> &boundValues() const { return parameters; }

    // Hears every statement just before it runs (benchmarks list what a window asks of
    // the database); empty by default.
    static std::function<void(const Statement &)> &observer();

private:
    void run(bool forward);
    // Hands a query kept by the connection back to it.
    void release(bool failed = false);

    Connection &connection;
    QStringList sql;
    QList<QPair<QString, QVariant>> parameters;
    QString checkedTable;
    QSqlQuery query;
    QString keptText; // the key of the connection's kept query in use, if any
    std::weak_ptr<Connection::Session> keptIn;
    bool keptForward = false;
};

// The text as a LIKE pattern that matches exactly that text: backslash, "%" and "_"
// escaped with a backslash, for conditions written "like :p escape '\'".
QString likeLiteral(const QString &text);

// Inserts one row given as column/value pairs; the values are checked against the table.
void insertRow(Connection &connection, const QString &table, const QList<QPair<QString, QVariant>> &values);
