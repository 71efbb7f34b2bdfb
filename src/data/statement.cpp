/*
 * Collects SQL text fragments and named values, checks the values against the schema when a table
 * is given, and runs the text through a query borrowed from the connection's per-session cache.
 * The cache key is the sorted parameter names plus the text. A borrowed query is handed back on
 * the next run, on clear, on destruction, or right after a failed run, flagged as failed. After a
 * run, rows and counts are read from the query the statement holds.
 */
#include "data/statement.h"

#include "data/schema.h"

Statement::Statement(Connection &connection) : connection(connection) {}

Statement::~Statement() { release(); }

// Does nothing unless a kept query is in use. The query is emptied first so the statement holds no
// reference to it when it is handed back. If the session has already gone, the key is only
// forgotten.
void Statement::release(bool failed)
{
    if (keptText.isEmpty())
        return;
    query = QSqlQuery();
    if (const auto session = keptIn.lock())
        Connection::releasePrepared(*session, keptText, keptForward, failed);
    keptText.clear();
    keptIn.reset();
}

Statement &Statement::operator<<(const QString &fragment)
{
    sql.append(fragment);
    return *this;
}

void Statement::clear()
{
    release();
    query = QSqlQuery();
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
    // "pcust_no" and ":pcust_no" name the same parameter. Binding a name again replaces its value
    // and keeps its place.
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (auto &parameter : parameters)
        if (parameter.first == key) {
            parameter.second = value;
            return *this;
        }
    parameters.append({key, value});
    return *this;
}

std::function<void(const Statement &)> &Statement::observer()
{
    // One function for the whole process, shared by every statement.
    static std::function<void(const Statement &)> observe;
    return observe;
}

void Statement::open() { run(true); }
void Statement::execute() { run(false); }

void Statement::run(bool forward)
{
    // Without a known table nothing is checked. Only parameters that start with ":p" and name a
    // column are checked: ":pcust_tel" is checked as column "cust_tel", while ":from" is skipped.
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
    // Called only after the checks pass, so values that were refused are never observed.
    if (const auto &observe = observer())
        observe(*this);
    // Any query kept from an earlier run is handed back before another is taken.
    release();
    query = QSqlQuery();
    // A reused query still holds the values of its last run. It is kept under the names
    // bound to it as well as its text, so that every value it held is bound anew and a
    // parameter left unbound stays null, as in a query prepared afresh.
    QStringList names;
    for (const auto &parameter : std::as_const(parameters))
        names << parameter.first;
    // Sorting keeps the key independent of bind order: binding ":pb" and then ":pa" gives ":pa
    // :pb", a newline, then the text.
    names.sort();
    const QString key = names.join(QLatin1Char(' ')) + QLatin1Char('\n') + text();
    bool kept = false;
    // When kept stays false the query is the statement's own and nothing is handed back.
    query = connection.takePrepared(key, text(), forward, kept);
    if (kept) {
        keptText = key;
        keptIn = connection.sessionOfPrepared();
        keptForward = forward;
    }
    for (const auto &[name, value] : std::as_const(parameters))
        query.bindValue(name, value);
    if (!query.exec()) {
        // The error is read before release, which empties the query and with it its last error.
        const DbError error = connection.failure(query.lastError());
        release(true);
        throw error;
    }
}

bool Statement::next() { return query.next(); }
QVariant Statement::value(int position) const { return query.value(position); }
QVariant Statement::value(const QString &column) const { return query.value(column); }
QSqlRecord Statement::record() const { return query.record(); }
int Statement::rowsAffected() const { return query.numRowsAffected(); }

// For example, 50%_a\b becomes 50\%\_a\\b.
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

// Column names go into the text as given; only the values are bound, as ":p" + column, so
// checkAgainst can check each of them. For example, {cust_no, 7} gives "insert into customer
// (cust_no) values (:pcust_no)".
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
