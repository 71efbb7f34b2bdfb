// reportcommand_bench: times `orbitdesk report` writing a CSV file against the engine's
// own command-line client (sqlite3 or psql) writing the same statement's rows as CSV,
// each as a whole process. Not a test; run it by hand on a generated database
// (build/datagen):
//
//   reportcommand_bench --database URL_or_file [--from 2025-01-01] [--to 2025-12-31]
//                       [--runs 5] [--program path/to/orbitdesk]
//
// A SQLite file is copied once into a temporary folder and both programs read that copy
// (the file given is never opened); a PostgreSQL database is only read. The statement
// the client runs is the report's own, with its parameters written in. Runs alternate
// between the two after one warm-up run of each; prints, for each report, the median
// wall time of the program and of the client (the floor), their ratio, and the peak
// resident memory of each (the largest of the runs, from wait4).

#include "data/dialect.h"
#include "data/location.h"
#include "reports/reportcatalog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run
{
    double ms = 0;
    long peakKb = 0;
};

// Runs the program with its output to `outputFile`; the wall time and peak RSS.
Run runProcess(const QStringList &arguments, const QString &outputFile)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.append(argument.toLocal8Bit());
    QList<char *> argv;
    for (QByteArray &argument : bytes)
        argv.append(argument.data());
    argv.append(nullptr);
    const QByteArray output = QFile::encodeName(outputFile);
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(arguments.join(QLatin1Char(' '))));
        std::exit(1);
    }
    return {ms, usage.ru_maxrss};
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// The statement with its parameters written in as literals of the engine.
QString statementText(const reports::Query &query, const DatabaseLocation &location)
{
    const auto dialect = SqlDialect::forEngine(location.engine);
    QString sql = query.sql.join(QLatin1Char('\n'));
    sql.replace(reports::Bytewise, dialect->bytewiseCollation());
    QList<QPair<QString, QVariant>> parameters = query.parameters;
    // ":pend1" before ":pend": no name is replaced inside a longer one.
    std::sort(parameters.begin(), parameters.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[name, value] : parameters) {
        QString literal;
        if (value.typeId() == QMetaType::QDate)
            literal = (location.engine == DatabaseLocation::Engine::Postgres ? QStringLiteral("date '%1'")
                                                                             : QStringLiteral("'%1'"))
                          .arg(value.toDate().toString(Qt::ISODate));
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double)
            literal = value.toString();
        else
            literal = QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
        sql.replace(name, literal);
    }
    return sql;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("database"), QStringLiteral("file or URL"), QStringLiteral("url")},
                       {QStringLiteral("from"), QStringLiteral("first day"), QStringLiteral("date"), QStringLiteral("2025-01-01")},
                       {QStringLiteral("to"), QStringLiteral("last day"), QStringLiteral("date"), QStringLiteral("2025-12-31")},
                       {QStringLiteral("runs"), QStringLiteral("timed runs"), QStringLiteral("n"), QStringLiteral("5")},
                       {QStringLiteral("program"), QStringLiteral("orbitdesk"), QStringLiteral("path"),
                        QStringLiteral(ORBITDESK_DEFAULT_EXECUTABLE)}});
    parser.process(app);
    DatabaseLocation location;
    QString error;
    if (!DatabaseLocation::parse(parser.value(QStringLiteral("database")), location, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    QTemporaryDir work;
    QString databaseArgument = parser.value(QStringLiteral("database"));
    if (location.engine == DatabaseLocation::Engine::Sqlite) {
        const QString copy = work.filePath(QStringLiteral("db.ABS"));
        if (!QFile::copy(location.filePath, copy)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(location.filePath));
            return 1;
        }
        location.filePath = databaseArgument = copy;
    }
    const QDate first = QDate::fromString(parser.value(QStringLiteral("from")), Qt::ISODate);
    const QDate last = QDate::fromString(parser.value(QStringLiteral("to")), Qt::ISODate);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    const QString program = parser.value(QStringLiteral("program"));
    const QString output = work.filePath(QStringLiteral("out.csv"));

    struct Case
    {
        const char *title;
        QStringList arguments;
        reports::ReportChoices choices;
    };
    const reports::Period period{first, last};
    const QList<Case> cases{
        {"sales, every line", {QStringLiteral("sales"), QStringLiteral("--type"), QStringLiteral("all")},
         {.period = period, .productType = reports::ProductType::All}},
        {"sales, one row per bill",
         {QStringLiteral("sales"), QStringLiteral("--type"), QStringLiteral("all"), QStringLiteral("--summary")},
         {.period = period, .productType = reports::ProductType::All, .summary = true}},
    };
    std::printf("%s, %s to %s, median of %d runs\n", qPrintable(location.describe()), qPrintable(first.toString(Qt::ISODate)),
                qPrintable(last.toString(Qt::ISODate)), runs);
    std::printf("%-26s %10s %10s %7s %12s %12s\n", "report", "program ms", "floor ms", "ratio", "program KB", "floor KB");
    for (const Case &c : cases) {
        const QString sql = statementText(reports::reportNamed(QLatin1String(c.arguments.first().toLatin1())).statement(c.choices),
                                          location);
        const QStringList command = QStringList{program, QStringLiteral("report")} + c.arguments
                                    + QStringList{QStringLiteral("--from"), first.toString(Qt::ISODate), QStringLiteral("--to"),
                                                  last.toString(Qt::ISODate), QStringLiteral("--csv"), output,
                                                  QStringLiteral("--database"), databaseArgument};
        QStringList client;
        if (location.engine == DatabaseLocation::Engine::Sqlite) {
            client = {QStringLiteral("sqlite3"), QStringLiteral("-readonly"), QStringLiteral("-csv"), QStringLiteral("-header"),
                      location.filePath, sql};
        } else {
            client = {QStringLiteral("psql"), QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("--csv"),
                      QStringLiteral("-d"), databaseArgument, QStringLiteral("-c"), sql};
        }
        const QString clientOutput = work.filePath(QStringLiteral("client.csv"));
        const QString programLog = work.filePath(QStringLiteral("program.log"));
        runProcess(command, programLog); // warm-up: the file in the page cache
        runProcess(client, clientOutput);
        QList<double> programMs, floorMs;
        long programKb = 0, floorKb = 0;
        for (int run = 0; run < runs; ++run) {
            const Run p = runProcess(command, programLog);
            const Run f = runProcess(client, clientOutput);
            programMs.append(p.ms);
            floorMs.append(f.ms);
            programKb = std::max(programKb, p.peakKb);
            floorKb = std::max(floorKb, f.peakKb);
        }
        const double programMedian = median(programMs), floorMedian = median(floorMs);
        std::printf("%-26s %10.0f %10.0f %7.2f %12ld %12ld\n", c.title, programMedian, floorMedian,
                    floorMedian > 0 ? programMedian / floorMedian : 0.0, programKb, floorKb);
        std::fflush(stdout);
    }
    return 0;
}
