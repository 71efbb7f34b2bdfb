/*
 * Checks that a database that can't be opened is reported the same way at start-up and by the
 * command-line tool. Placeholders in the data are turned into real paths inside a temporary
 * folder: a garbage file, a folder that is never created, and a folder with no permissions. The
 * start-up path must fail with exactly one error dialog that holds the Thai reason and the
 * location's own description. The command run on the same location must then exit with code 1, and
 * its error output must begin with that same dialog text.
 */
#include "app/firststart.h"
#include "support/commandrun.h"
#include "support/fakedialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A database that can't be opened is told in Thai, naming the file or server and what
// to do, the same at the program's start and by the commands; the engine's own words
// come only in brackets after it.
class OpeningFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void toldInThai_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // place is either a real location or a placeholder (GARBAGE, MISSING, LOCKED) that
        // toldInThai swaps for a path in its temporary folder.
        QTest::newRow("a file that is no database") << "GARBAGE" << "bill-log" << "ไม่ใช่ฐานข้อมูล หรือเสียหายจนอ่านไม่ได้";
        QTest::newRow("a folder that is not there") << "MISSING/dat_care.ABS" << "init"
                                                    << "ไม่มีโฟลเดอร์นี้ หรือไม่มีสิทธิ์ใช้แฟ้มหรือโฟลเดอร์";
        QTest::newRow("a folder without permission") << "LOCKED/dat_care.ABS" << "init"
                                                     << "ไม่มีโฟลเดอร์นี้ หรือไม่มีสิทธิ์ใช้แฟ้มหรือโฟลเดอร์";
        QTest::newRow("a server that is not running") << "postgresql://postgres@127.0.0.1:1/shop" << "bill-log"
                                                      << "ติดต่อเซิร์ฟเวอร์ฐานข้อมูล PostgreSQL 127.0.0.1:1/shop ไม่ได้";
    }
    void toldInThai()
    {
        QFETCH(QString, place);
        QFETCH(QString, command);
        QFETCH(QString, message);
        QTemporaryDir folder;
        // The file is written but never made into a database: 100 copies of one text line give it
        // content that the engine must reject.
        if (place == QLatin1String("GARBAGE")) {
            place = folder.filePath(QStringLiteral("dat_care.ABS"));
            QFile file(place);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("not a database at all\n").repeated(100));
        }
        // The "missing" subfolder is never created. For rows without the placeholder the replace
        // changes nothing.
        place.replace(QStringLiteral("MISSING"), folder.filePath(QStringLiteral("missing")));
        if (place.startsWith(QLatin1String("LOCKED"))) {
            // The superuser ignores permission bits, so the locked folder would open and the
            // expected failure would not happen.
            if (geteuid() == 0)
                QSKIP("the superuser may open any folder");
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("locked")));
            // An empty permission set removes read, write and search rights from the folder for
            // everyone.
            QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("locked")), QFileDevice::Permissions()));
            place.replace(QStringLiteral("LOCKED"), folder.filePath(QStringLiteral("locked")));
        }
        DatabaseLocation location;
        QVERIFY(DatabaseLocation::parse(place, location));

        // At the start: an existing database is checked and opened, a new one created
        // with its first administrator.
        FakeDialogs dialogs;
        // The garbage file exists, so it goes through prepareDatabase. The missing and locked
        // folders hold no file, so they go through creating the first administrator.
        const bool ready = location.exists() ? prepareDatabase(location, dialogs)
                                             : createFirstAdministrator(location, QStringLiteral("boss"),
                                                                        QStringLiteral("secret-1"), dialogs);
        QVERIFY(!ready);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().kind, FakeDialogs::Kind::Error);
        const QString shown = dialogs.shown.first().text;
        // The location's description must appear as well, so the user learns which file or server
        // is meant.
        QVERIFY2(shown.contains(message) && shown.contains(location.describe()), qPrintable(shown));
        // A general wording for a database that belongs to something else must not take the place
        // of the specific reason.
        QVERIFY2(!shown.contains(QStringLiteral("ไม่ใช่ฐานข้อมูลของโปรแกรม")), qPrintable(shown));

        // The same by the command.
        QStringList arguments{command};
        // init needs an administrator name and a password read from a file. The other command gets
        // a single bill number instead.
        if (command == QLatin1String("init")) {
            const QString passwordFile = folder.filePath(QStringLiteral("password"));
            QFile file(passwordFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("secret-1\n");
            file.close();
            arguments << QStringLiteral("--admin") << QStringLiteral("boss") << QStringLiteral("--password-file") << passwordFile;
        } else {
            arguments << QStringLiteral("SRVV2000001");
        }
        // The same place string, with any placeholders already replaced, goes to the command
        // through --database.
        const CommandOutcome outcome = runCommand(arguments + QStringList{QStringLiteral("--database"), place});
        QCOMPARE(outcome.code, 1);
        // startsWith rather than equality leaves room for anything the command prints after the
        // shared text.
        QVERIFY2(outcome.err.startsWith(shown), qPrintable(outcome.err));
    }
};

QTEST_MAIN(OpeningFaultsTest)
#include "openingfaults_test.moc"
