#pragma once

#include <QStringList>
#include <QTextStream>

// `orbitdesk report NAME [--from YYYY-MM-DD] [--to YYYY-MM-DD] [options]
//  (--csv FILE | --xlsx FILE | --pdf FILE) [--database URL]`: a report of the windows
// written to a file without them, for scripts and tests. Exit code 0 when written, 1
// when the database or the file fails, 2 for a wrong command line (no file is made).
namespace reports {

int runReportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
// The names and options, as `orbitdesk report --help` lists them.
QString reportCommandUsage();

} // namespace reports
