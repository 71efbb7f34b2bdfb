#include "data/statement.h"

#include "data/schema.h"

Statement::Statement(Connection &connection) : connection(connection), query(connection.database()) {}

Statement &Statement::operator<<(const QString &fragment)
{
    sql.append(fragment);
    return *this;
}

void Statement::clear()
{
    query.finish();
    query = QSqlQuery(connection.database());
    sql.clear();
    parameters.clear();
    checkedTable.clear();
}

Statement &Statement::checkAgainst(const QString &table)
{
    checkedTable = table;
    return *this;
}

Statement &Statement::bind(const QString &name, const QVariant &value)
{
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (auto &parameter : parameters)
        if (parameter.first == key) {
            parameter.second = value;
            return *this;
        }
    parameters.append({key, value});
    return *this;
}

void Statement::open() { run(true); }
void Statement::execute() { run(false); }

void Statement::run(bool forward)
{
    if (!checkedTable.isEmpty()) {
        const schema::Table *table = schema::find(checkedTable);
        for (const auto &[name, value] : std::as_const(parameters)) {
            const schema::Column *column = table && name.startsWith(QLatin1String(":p"))
                                               ? table->column(name.mid(2)) : nullptr;
            if (!column)
                continue;
            const QString problem = schema::checkValue(table->name, *column, value);
            if (!problem.isEmpty())
                throw DbError(EngineCondition::Invalid, problem);
        }
    }
    query.finish();
    query.setForwardOnly(forward);
    if (!query.prepare(text()))
        throw connection.failure(query.lastError());
    for (const auto &[name, value] : std::as_const(parameters))
        query.bindValue(name, value);
    if (!query.exec())
        throw connection.failure(query.lastError());
}

bool Statement::next() { return query.next(); }
QVariant Statement::value(int position) const { return query.value(position); }
QVariant Statement::value(const QString &column) const { return query.value(column); }
QSqlRecord Statement::record() const { return query.record(); }
int Statement::rowsAffected() const { return query.numRowsAffected(); }

QString likeLiteral(const QString &text)
{
    QString literal;
    literal.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            literal += QLatin1Char('\\');
        literal += c;
    }
    return literal;
}

void insertRow(Connection &connection, const QString &table, const QList<QPair<QString, QVariant>> &values)
{
    QStringList columns, parameters;
    for (const auto &[column, value] : values) {
        columns.append(column);
        parameters.append(QStringLiteral(":p") + column);
    }
    Statement insert(connection);
    insert.checkAgainst(table);
    insert << QStringLiteral(" insert into %1 ").arg(table) << QStringLiteral(" (%1) ").arg(columns.join(QStringLiteral(", ")))
           << QStringLiteral(" values (%1) ").arg(parameters.join(QStringLiteral(", ")));
    for (const auto &[column, value] : values)
        insert.bind(QStringLiteral(":p") + column, value);
    insert.execute();
}
