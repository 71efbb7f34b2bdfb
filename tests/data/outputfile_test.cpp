#include "data/dberror.h"
#include "data/outputfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

// The one way files for the user are written: never over the database, and beside the
// target until complete.
class OutputFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // However the database is named, it is refused and nothing is written anywhere.
    void refusesTheDatabase_data()
    {
        QTest::addColumn<QString>("databaseName"); // as the location gives it
        QTest::addColumn<QString>("target");       // ROOT is the folder of the database
        QTest::newRow("absolute") << "ROOT/dat_care.ABS" << "ROOT/dat_care.ABS";
        QTest::newRow("relative") << "ROOT/dat_care.ABS" << "dat_care.ABS";
        QTest::newRow("dot slash") << "ROOT/dat_care.ABS" << "./dat_care.ABS";
        QTest::newRow("through another folder") << "ROOT/dat_care.ABS" << "ROOT/sub/../dat_care.ABS";
        QTest::newRow("database named relatively") << "dat_care.ABS" << "ROOT/dat_care.ABS";
        QTest::newRow("symbolic link") << "ROOT/dat_care.ABS" << "ROOT/sub/link.pdf";
        QTest::newRow("hard link") << "ROOT/dat_care.ABS" << "ROOT/sub/hard.pdf";
        QTest::newRow("its WAL file") << "ROOT/dat_care.ABS" << "ROOT/dat_care.ABS-wal";
        QTest::newRow("its shared-memory file") << "ROOT/dat_care.ABS" << "./dat_care.ABS-shm";
        QTest::newRow("the maintenance copy, not there") << "ROOT/dat_care.ABS" << "ROOT/sub/../dat_care.ABS.tmp";
    }
    void refusesTheDatabase()
    {
        QFETCH(QString, databaseName);
        QFETCH(QString, target);
        QTemporaryDir folder;
        const QString root = folder.path();
        QVERIFY(QDir(root).mkdir(QStringLiteral("sub")));
        const QString database = root + QStringLiteral("/dat_care.ABS");
        write(database, "database");
        write(database + QStringLiteral("-wal"), "wal");
        write(database + QStringLiteral("-shm"), "shm");
        QVERIFY(QFile::link(database, root + QStringLiteral("/sub/link.pdf")));
        QVERIFY(::link(QFile::encodeName(database).constData(),
                       QFile::encodeName(root + QStringLiteral("/sub/hard.pdf")).constData())
                == 0);
        QDir::setCurrent(root);
        const QStringList before = entries(root) + entries(root + QStringLiteral("/sub"));

        DatabaseLocation location;
        location.filePath = QString(databaseName).replace(QStringLiteral("ROOT"), root);
        QVERIFY(OutputFile::isDatabaseFile(location, QString(target).replace(QStringLiteral("ROOT"), root)));
        try {
            OutputFile output(location, QString(target).replace(QStringLiteral("ROOT"), root));
            QFAIL("the database was taken for an output file");
        } catch (const DbError &error) {
            QVERIFY2(error.text().contains(QStringLiteral("ไม่ใช่แฟ้มฐานข้อมูล")), qPrintable(error.text()));
        }
        QCOMPARE(entries(root) + entries(root + QStringLiteral("/sub")), before);
        QCOMPARE(contents(database), QByteArray("database"));

        // A file of another name beside it is fine, and so is any file for a server.
        QVERIFY(!OutputFile::isDatabaseFile(location, root + QStringLiteral("/dat_care.pdf")));
        DatabaseLocation server;
        server.engine = DatabaseLocation::Engine::Postgres;
        QVERIFY(!OutputFile::isDatabaseFile(server, database));
    }

    // The previous file stays whole until commit: an abandoned write leaves it and no
    // temporary file; a committed one replaces the name only (a second hard link to the
    // old file keeps the old contents, as a write in place would not).
    void replacesOnlyWhenComplete()
    {
        QTemporaryDir folder;
        DatabaseLocation location;
        location.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
        write(location.filePath, "database");
        const QString target = folder.filePath(QStringLiteral("bill.pdf"));
        const QString otherLink = folder.filePath(QStringLiteral("yesterday.pdf"));
        write(target, "previous");
        QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(otherLink).constData()) == 0);
        const QStringList before = entries(folder.path());

        {
            OutputFile abandoned(location, target);
            QCOMPARE(QFileInfo(abandoned.temporaryPath()).absolutePath(), folder.path());
            write(abandoned.temporaryPath(), "half");
            QCOMPARE(contents(target), QByteArray("previous"));
        }
        QCOMPARE(entries(folder.path()), before);
        QCOMPARE(contents(target), QByteArray("previous"));

        {
            OutputFile output(location, target);
            write(output.temporaryPath(), "new");
            QCOMPARE(contents(target), QByteArray("previous"));
            output.commit();
        }
        QCOMPARE(contents(target), QByteArray("new"));
        QCOMPARE(contents(otherLink), QByteArray("previous"));
        QCOMPARE(entries(folder.path()), before);

        // A new file in a folder that is not there: refused before anything is written.
        QVERIFY_THROWS_EXCEPTION(DbError, OutputFile(location, folder.filePath(QStringLiteral("missing/x.pdf"))));
    }
};

QTEST_GUILESS_MAIN(OutputFileTest)
#include "outputfile_test.moc"
