#pragma once

#include "reports/reporttable.h"
#include "support/commandrun.h"

#include <QFile>
#include <QStringList>

// What a report shows, read back as the user meets it: the grid's rows and the CSV file
// the report command writes.
namespace reportreading {

// Each row as its shown columns' texts joined by "|".
inline QStringList shownRows(const reports::ReportTable &table)
{
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList texts;
        for (const reports::Column &column : table.columns)
            texts.append(reports::displayText(column, table.value(row, column.field)));
        rows.append(texts.join(QLatin1Char('|')));
    }
    return rows;
}

// A CSV file's text after its byte-order mark.
inline QString csvOf(const QString &file)
{
    QFile csv(file);
    return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll().mid(3)) : QString();
}

// `orbitdesk report ARGUMENTS --csv FILE --database …`: the file's text, or what the
// command said when it wrote none.
inline QString reportCsv(const TestDatabase &database, const QStringList &arguments, const QString &file)
{
    const CommandOutcome outcome = runCommand(QStringList{QStringLiteral("report")} + arguments
                                              + QStringList{QStringLiteral("--csv"), file, QStringLiteral("--database"),
                                                            databaseArgument(database)});
    return outcome.code == 0 ? csvOf(file) : outcome.err;
}

} // namespace reportreading
