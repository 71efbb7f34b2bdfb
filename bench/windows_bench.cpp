// windows_bench: times opening the windows a clerk opens all day (customer register,
// product register, bill entry, bill editing) from `new` to the first paint, offscreen,
// on a fresh copy of a generated database (see datagen). Not a test; run it by hand:
//
//   windows_bench --database FILE_OR_URL [--runs 20]
//
// Each window is opened and closed once before timing, as the program's first window
// would leave it. The floor of each is the same statements the window ran, with the
// same values, run alone on a connection opened beforehand, each sent in one piece
// (values written into the text) and every value of every row read. "database" is the
// program's own path for the same work: a new Connection (a session handed on from the
// last window, on PostgreSQL) and the statements through Statement. Prints medians in
// ms: the first paint, the database path, its floor, their ratio, and the number of
// statements.

#include "bills/tedit_fill.h"
#include "bills/tfill.h"
#include "data/connection.h"
#include "data/statement.h"
#include "registers/tref_cust_part.h"
#include "registers/tref_part_pict.h"
#include "statementfloor.h"
#include "support/windowcontext.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using benchfloor::median;
using benchfloor::runAlone;
using benchfloor::Traced;

// Notes when a widget is first painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// What the window asks of the database, the way the program asks it: a connection of
// its own and the statements through Statement, every value read; returns ms.
double runAsProgram(const DatabaseLocation &location, const QList<Traced> &statements)
{
    QElapsedTimer timer;
    timer.start();
    Connection connection(location, QStringLiteral("bench-window"));
    for (const Traced &traced : statements) {
        Statement statement(connection);
        statement << traced.sql;
        for (const auto &[name, value] : traced.values)
            statement.bind(name, value);
        statement.open();
        QVariant sink;
        while (statement.next())
            for (int i = 0; i < statement.record().count(); ++i)
                sink = statement.value(i);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Makes a fresh copy of the database and removes it when done.
class FreshCopy
{
public:
    explicit FreshCopy(const QString &given)
    {
        QString error;
        if (!DatabaseLocation::parse(given, where, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(2);
        }
        if (where.engine == DatabaseLocation::Engine::Sqlite) {
            const QString copy = folder.filePath(QStringLiteral("dat_care.ABS"));
            if (!QFile::copy(where.filePath, copy)) {
                std::fprintf(stderr, "cannot copy %s\n", qPrintable(where.filePath));
                std::exit(2);
            }
            where.filePath = copy;
        } else {
            server = where;
            server.databaseName = QStringLiteral("postgres");
            const QString original = where.databaseName;
            where.databaseName = original + QStringLiteral("_windows_bench");
            Connection admin(server, QStringLiteral("bench-copy"));
            admin.run(QStringLiteral("drop database if exists %1").arg(where.databaseName));
            admin.run(QStringLiteral("create database %1 template %2").arg(where.databaseName, original));
        }
    }
    ~FreshCopy()
    {
        if (where.engine == DatabaseLocation::Engine::Sqlite)
            return;
        Connection::closeIdle();
        Connection admin(server, QStringLiteral("bench-copy"));
        admin.run(QStringLiteral("drop database if exists %1 with (force)").arg(where.databaseName));
    }
    DatabaseLocation where, server;

private:
    QTemporaryDir folder;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("The generated database."), QStringLiteral("url")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs."), QStringLiteral("n"), QStringLiteral("20")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("database")))
        parser.showHelp(2);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    FreshCopy copy(parser.value(QStringLiteral("database")));
    WindowContext services(copy.where);
    services.state.CurrentLevel = 1; // the administrator
    services.state.LoginName = QStringLiteral("admin");
    const BillKind kind(2);

    struct Window
    {
        const char *name;
        std::function<QWidget *()> open;
    };
    const QList<Window> windows{
        {"customer register", [&] { return new TRef_Cust_Part(services.context); }},
        {"product register", [&] { return new TRef_Part_Pict(services.context); }},
        {"bill entry", [&] { return new Tfill(services.context, kind); }},
        {"bill editing", [&] { return new Tedit_fill(services.context, kind); }},
    };

    benchfloor::Recorder recorder;
    QList<Traced> &trace = recorder.statements;
    // Opens, paints and closes the window; returns ms to the first paint and what the
    // window ran up to it.
    const auto openOnce = [&](const Window &window, QList<Traced> *ran = nullptr) {
        trace.clear();
        QElapsedTimer timer;
        timer.start();
        QWidget *widget = window.open();
        PaintWatch watch;
        widget->installEventFilter(&watch);
        widget->show();
        while (!watch.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (ran)
            *ran = trace;
        widget->removeEventFilter(&watch);
        delete widget;
        QCoreApplication::processEvents();
        return ms;
    };

    Connection alone(copy.where, QStringLiteral("bench-alone"));
    std::printf("%s, %d runs, medians in ms\n", qPrintable(copy.where.describe()), runs);
    std::printf("%-20s %11s %9s %9s %7s %11s\n", "window", "first paint", "database", "floor", "ratio", "statements");
    for (const Window &window : windows) {
        openOnce(window); // warm-up, as after the program's first window
        QList<double> paint, program, floor;
        qsizetype statements = 0;
        for (int run = 0; run < runs; ++run) {
            QList<Traced> ran;
            paint << openOnce(window, &ran);
            statements = ran.size();
            trace.clear();
            program << runAsProgram(copy.where, ran);
            floor << runAlone(alone, ran);
        }
        const double p = median(program), f = median(floor);
        std::printf("%-20s %11.2f %9.2f %9.2f %7.2f %11lld\n", window.name, median(paint), p, f, f > 0 ? p / f : 0,
                    qlonglong(statements));
    }
    return 0;
}
