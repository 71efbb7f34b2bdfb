#pragma once

// The floor of a benchmark: the statements the program ran for a measurement, with the
// same values, run alone on a connection opened beforehand, each sent in one piece (the
// values written into the text as the driver writes literals) and every value of every
// row read. What the program adds on top of that is its own cost.

#include "data/connection.h"
#include "data/statement.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace benchfloor {

struct Traced
{
    QString sql;
    QList<QPair<QString, QVariant>> values;
};

// Lists the statements run through Statement while it lives.
class Recorder
{
public:
    Recorder()
    {
        Statement::observer() = [this](const Statement &statement) {
            statements.append({statement.text(), statement.boundValues()});
        };
    }
    ~Recorder() { Statement::observer() = nullptr; }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    QList<Traced> statements;
};

// The statement with its values written in.
inline QString withValues(const Traced &statement, const QSqlDriver &driver)
{
    static const QRegularExpression placeholder(QStringLiteral(":(\\w+)"));
    QString text;
    qsizetype from = 0;
    auto match = placeholder.globalMatch(statement.sql);
    while (match.hasNext()) {
        const auto found = match.next();
        text += statement.sql.mid(from, found.capturedStart() - from);
        from = found.capturedEnd();
        const auto value = std::find_if(statement.values.begin(), statement.values.end(),
                                        [&](const auto &p) { return p.first == found.captured(); });
        if (value == statement.values.end()) {
            text += found.captured();
            continue;
        }
        QSqlField field(QString(), value->second.metaType());
        field.setValue(value->second);
        text += driver.formatValue(field);
    }
    return text + statement.sql.mid(from);
}

// Runs the statements alone on the open connection, reading every value; returns ms.
inline double runAlone(Connection &connection, const QList<Traced> &statements)
{
    QStringList texts;
    for (const Traced &statement : statements)
        texts << withValues(statement, *connection.database().driver());
    QElapsedTimer timer;
    timer.start();
    for (const QString &text : std::as_const(texts)) {
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        if (!query.exec(text)) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(text), qPrintable(query.lastError().text()));
            std::exit(1);
        }
        QVariant sink;
        const int columns = query.record().count();
        while (query.next())
            for (int i = 0; i < columns; ++i)
                sink = query.value(i);
    }
    return timer.nsecsElapsed() / 1e6;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The floor of one more run of `work`: its statements recorded, then run alone `runs`
// times on the open connection (writes in a transaction of their own, committed as the
// program's are); the median in ms.
inline double floorOf(Connection &alone, int runs, const std::function<void()> &work, bool writes = false)
{
    QList<Traced> ran;
    {
        Recorder recorder;
        work();
        ran = recorder.statements;
    }
    QList<double> floors;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (writes)
            alone.run(alone.dialect().beginTransaction());
        runAlone(alone, ran);
        if (writes)
            alone.run(QStringLiteral("commit"));
        floors << timer.nsecsElapsed() / 1e6;
    }
    return median(floors);
}

inline void printFigure(const char *name, double program, double floor)
{
    std::printf("%-44s %9.2f %9.2f %7.2f\n", name, program, floor, floor > 0 ? program / floor : 0);
}

} // namespace benchfloor
