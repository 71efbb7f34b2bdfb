#pragma once

#include "data/connection.h"

#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

// A statement composed from fixed text fragments, with every value bound as a named
// parameter (":pcust_no") so that nothing a user types can change the SQL. Failures
// throw DbError with the engine condition.
class Statement
{
public:
    explicit Statement(Connection &connection);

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

private:
    void run(bool forward);

    Connection &connection;
    QStringList sql;
    QList<QPair<QString, QVariant>> parameters;
    QString checkedTable;
    QSqlQuery query;
};

// The text as a LIKE pattern that matches exactly that text: backslash, "%" and "_"
// escaped with a backslash, for conditions written "like :p escape '\'".
QString likeLiteral(const QString &text);

// Inserts one row given as column/value pairs; the values are checked against the table.
void insertRow(Connection &connection, const QString &table, const QList<QPair<QString, QVariant>> &values);
