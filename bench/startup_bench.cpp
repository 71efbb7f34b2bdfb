// Cold start benchmark: how long a fresh orbitdesk process takes from being
// started until its main window has been shown (the program exits with 0 at
// that point when given --bench-startup).
//
//   bench_startup [--runs N] [--assets DIR] [path/to/orbitdesk]
//
// A temporary working folder gets the shipped assets and a database made once
// by "orbitdesk init"; every run then opens that database. The floor is the same
// program started and ended with nothing opened (`orbitdesk report --help`).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Copies the files of `from` into `to`, keeping sub-folders.
bool copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The program's environment: offscreen windows, and no database URL from the
// caller's environment, so that the embedded database in the folder is used.
QProcessEnvironment benchEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("ORBITDESK_DATABASE"));
    return env;
}

// Runs the program to its end; returns false (and says why) unless it exited with 0.
bool runToEnd(QProcess &process, const QString &program, const QStringList &arguments,
              int timeoutMs)
{
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        err() << "cannot start " << program << ": " << process.errorString() << Qt::endl;
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        err() << program << ' ' << arguments.join(u' ') << ": no end after " << timeoutMs
              << " ms" << Qt::endl;
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        err() << program << ' ' << arguments.join(u' ') << " failed (exit code "
              << process.exitCode() << ")\n"
              << QString::fromLocal8Bit(process.readAllStandardError()) << Qt::endl;
        return false;
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_startup"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the cold start of orbitdesk to its main window."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Number of timed starts (default 10)."),
                                        QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption assetsOption(
        QStringLiteral("assets"), QStringLiteral("Folder of the shipped assets to copy in."),
        QStringLiteral("DIR"), QStringLiteral(ORBITDESK_ASSETS_DIR));
    parser.addOption(runsOption);
    parser.addOption(assetsOption);
    parser.addPositionalArgument(QStringLiteral("orbitdesk"),
                                 QStringLiteral("The program to time (default: the one built "
                                                "next to this benchmark)."));
    parser.process(app);

    bool runsOk = false;
    const int runs = parser.value(runsOption).toInt(&runsOk);
    if (!runsOk || runs < 1) {
        err() << "--runs wants a positive number" << Qt::endl;
        return 2;
    }

    const QStringList positional = parser.positionalArguments();
    const QString program = QFileInfo(positional.isEmpty()
                                          ? QStringLiteral(ORBITDESK_DEFAULT_EXECUTABLE)
                                          : positional.first())
                                .absoluteFilePath();
    if (!QFileInfo(program).isExecutable()) {
        err() << "no program at " << program << Qt::endl;
        return 2;
    }

    QTemporaryDir folder;
    if (!folder.isValid()) {
        err() << "cannot make a temporary folder: " << folder.errorString() << Qt::endl;
        return 1;
    }

    const QString assets = parser.value(assetsOption);
    if (QFileInfo(assets).isDir() && !copyTree(assets, folder.path())) {
        err() << "cannot copy the assets from " << assets << Qt::endl;
        return 1;
    }

    const QString passwordFile = folder.filePath(QStringLiteral("bench-password.txt"));
    {
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            err() << "cannot write " << passwordFile << Qt::endl;
            return 1;
        }
        file.write("bench-startup-1\n");
    }

    QProcess init;
    init.setWorkingDirectory(folder.path());
    init.setProcessEnvironment(benchEnvironment());
    if (!runToEnd(init, program,
                  {QStringLiteral("init"), QStringLiteral("--admin"), QStringLiteral("bench"),
                   QStringLiteral("--password-file"), passwordFile},
                  120000))
        return 1;

    out() << "orbitdesk: " << program << '\n'
          << "cold start to the main window, " << runs << " runs:" << Qt::endl;

    // One run of the program to its end, in ms; negative when it failed.
    const auto timedRun = [&](const QStringList &arguments) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setProcessEnvironment(benchEnvironment());
        QElapsedTimer timer;
        timer.start();
        if (!runToEnd(process, program, arguments, 60000))
            return -1.0;
        return static_cast<double>(timer.nsecsElapsed()) / 1e6;
    };

    std::vector<double> times;
    for (int run = 1; run <= runs; ++run) {
        const double ms = timedRun({QStringLiteral("--bench-startup")});
        if (ms < 0)
            return 1;
        times.push_back(ms);
        out() << "  run " << run << ": " << QString::number(ms, 'f', 1) << " ms" << Qt::endl;
    }

    // The floor: the same program loaded, started and ended with nothing opened (the
    // report command's help, printed without a window or a database).
    std::vector<double> floors;
    for (int run = 1; run <= runs; ++run) {
        const double ms = timedRun({QStringLiteral("report"), QStringLiteral("--help")});
        if (ms < 0)
            return 1;
        floors.push_back(ms);
    }

    const double started = median(times), floor = median(floors);
    out() << "median: " << QString::number(started, 'f', 1) << " ms; floor (the program started and ended, "
          << "nothing opened): " << QString::number(floor, 'f', 1) << " ms; ratio "
          << QString::number(floor > 0 ? started / floor : 0, 'f', 2) << Qt::endl;
    return 0;
}
