/*
 * Runs the built executable, whose path comes from the ORBITDESK_PROGRAM macro, as a child process
 * in an empty temporary working folder. It then checks the exit status and code, standard error
 * and standard output, and that the folder is still empty. Each test starts its own QProcess and
 * waits a bounded time for it, so a program that opened a window fails on the timeout instead of
 * hanging the run.
 */
#include "cli/headless.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program as owners' scripts start it: a command line that names no command it knows
// prints the usage and ends with code 2, without opening a window or making a database.
class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void mistypedCommandIsAnError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("bakup") << QStringList{QStringLiteral("bakup"), QStringLiteral("x")}
                               << QStringLiteral("unknown command bakup");
        QTest::newRow("command word alone") << QStringList{QStringLiteral("print")}
                                            << QStringLiteral("unknown command print");
        // Once --database and its value have been read, the same misspelled word is expected as an
        // unexpected argument rather than an unknown command.
        QTest::newRow("after the database option")
            << QStringList{QStringLiteral("--database"), QStringLiteral("here.ABS"), QStringLiteral("bakup")}
            << QStringLiteral("unexpected argument bakup");
    }
    void mistypedCommandIsAnError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(ORBITDESK_PROGRAM), arguments);
        QVERIFY(program.waitForStarted());
        // A headless run ends well within the 20-second wait. On a timeout the process is killed
        // and reaped before the failure, so it does not outlive the test.
        if (!program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("the program kept running (it opened a window)");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY(err.contains(headless::usage()));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        // The program's working folder is the temporary one, so a database or any other file made
        // relative to it would show up in this listing.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // The version the build names, printed without a window, a database or a file made.
    void versionIsPrinted()
    {
        QTemporaryDir folder;
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(ORBITDESK_PROGRAM), {QStringLiteral("--version")});
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitCode(), 0);
        // PROJECT_VERSION is a string literal from the build, joined to the prefix at compile
        // time. The output must end in exactly one newline.
        QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()),
                 QStringLiteral("OrbitDESK " PROJECT_VERSION "\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"
