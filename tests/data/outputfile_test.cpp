#include "data/dberror.h"
#include "data/outputfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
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

int modeOf(const QString &path)
{
    struct stat status{};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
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
        // The engine keeps its files beside the file a link points to, not beside the link.
        QTest::newRow("WAL of the file the database's link points to") << "ROOT/sub/link.ABS" << "ROOT/dat_care.ABS-wal";
        QTest::newRow("shared memory of the file the link points to") << "ROOT/sub/link.ABS" << "dat_care.ABS-shm";
        QTest::newRow("journal of the file the link points to, not there") << "ROOT/sub/link.ABS" << "ROOT/dat_care.ABS-journal";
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
        QVERIFY(QFile::link(QStringLiteral("../dat_care.ABS"), root + QStringLiteral("/sub/link.ABS")));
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

    // Only a regular file is replaced: whatever else is at the name stays as it is, and
    // nothing is made beside it.
    void refusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "folder" << "เป็นโฟลเดอร์";
        QTest::newRow("named pipe") << "pipe" << "ไม่ใช่แฟ้มธรรมดา";
        QTest::newRow("link to a device") << "device link" << "ไม่ใช่แฟ้มธรรมดา";
        QTest::newRow("link to a folder") << "folder link" << "เป็นโฟลเดอร์";
        QTest::newRow("link that points nowhere") << "dangling link" << "ชี้ไปยังแฟ้มที่ไม่มีอยู่";
    }
    void refusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir folder;
        DatabaseLocation location;
        location.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
        const QString target = folder.filePath(QStringLiteral("export.csv"));
        const QByteArray name = QFile::encodeName(target);
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(target));
        else if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        else if (kind == QLatin1String("device link"))
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), target));
        else if (kind == QLatin1String("folder link"))
            QVERIFY(QFile::link(folder.path(), target));
        else
            QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone.csv")), target));
        struct stat before{};
        QCOMPARE(::lstat(name.constData(), &before), 0);
        const QStringList entriesBefore = entries(folder.path());

        try {
            OutputFile output(location, target);
            QFAIL("an output file was made over something that is not a regular file");
        } catch (const DbError &error) {
            QVERIFY2(error.text().contains(message), qPrintable(error.text()));
        }
        struct stat after{};
        QCOMPARE(::lstat(name.constData(), &after), 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(entries(folder.path()), entriesBefore);
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("gone.csv"))));
    }

    // A write that was killed leaves its temporary file; the next write to the same
    // target removes it, and nothing else: not a file of another target, not one of
    // another pattern, and not the temporary file of a write still going on.
    void removesLeftoversOfTheSameTarget()
    {
        QTemporaryDir folder;
        DatabaseLocation location;
        location.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
        const QString target = folder.filePath(QStringLiteral("sales.csv"));
        write(target, "previous");
        // With the engine's files of a database that was being built in one, and one
        // such file whose temporary file is gone already.
        for (const char *name : {"sales.csv.part-abc123", "sales.csv.part-XyZ789", "sales.csv.part-XyZ789-wal",
                                 "sales.csv.part-XyZ789-shm", "sales.csv.part-qqq111-journal"})
            write(folder.filePath(QString::fromLatin1(name)), "killed half way");
        QStringList kept{QStringLiteral("other.csv.part-abc123"), QStringLiteral("sales.csv.part-abc1234"),
                         QStringLiteral("sales.csv.part-ab_123"), QStringLiteral("sales.csv.part-abc123.keep"),
                         QStringLiteral("xsales.csv.part-abc123"), QStringLiteral("sales.csv.part-abc123-walrus")};
        for (const QString &name : kept)
            write(folder.filePath(name), "not ours");
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sales.csv.part-dir123")));

        OutputFile running(location, target);
        write(running.temporaryPath(), "still being written");
        write(running.temporaryPath() + QStringLiteral("-wal"), "the engine's file of a write going on");
        kept << QFileInfo(running.temporaryPath()).fileName() + QStringLiteral("-wal");
        {
            OutputFile next(location, target);
            write(next.temporaryPath(), "new");
            next.commit();
        }
        QCOMPARE(contents(target), QByteArray("new"));
        QStringList expected = kept;
        expected << QStringLiteral("sales.csv") << QStringLiteral("sales.csv.part-dir123")
                 << QFileInfo(running.temporaryPath()).fileName();
        expected.sort();
        QCOMPARE(entries(folder.path()), expected);
        QCOMPARE(contents(running.temporaryPath()), QByteArray("still being written"));
        running.commit();
        QCOMPARE(contents(target), QByteArray("still being written"));
    }

    // An export is the user's file: a new one gets what the umask allows, one that is
    // replaced keeps its mode. A backup is its owner's alone, whatever it replaces, from
    // the moment it is made.
    void modes_data()
    {
        QTest::addColumn<bool>("ownerOnly");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("previous"); // -1: no file before
        QTest::addColumn<int>("expected");
        QTest::newRow("new export, umask 022") << false << 022 << -1 << 0644;
        QTest::newRow("new export, umask 077") << false << 077 << -1 << 0600;
        QTest::newRow("new export, umask 002") << false << 002 << -1 << 0664;
        QTest::newRow("export over a 0640 file") << false << 022 << 0640 << 0640;
        QTest::newRow("new backup, umask 022") << true << 022 << -1 << 0600;
        QTest::newRow("backup over a 0644 file") << true << 000 << 0644 << 0600;
    }
    void modes()
    {
        QFETCH(bool, ownerOnly);
        QFETCH(int, umask);
        QFETCH(int, previous);
        QFETCH(int, expected);
        QTemporaryDir folder;
        DatabaseLocation location;
        location.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
        const QString target = folder.filePath(QStringLiteral("out"));
        if (previous >= 0) {
            write(target, "previous");
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(previous)), 0);
        }
        const mode_t saved = ::umask(mode_t(umask));
        {
            OutputFile output(location, target, ownerOnly ? OutputFile::Access::OwnerOnly : OutputFile::Access::Ordinary);
            if (ownerOnly)
                QCOMPARE(modeOf(output.temporaryPath()), 0600);
            write(output.temporaryPath(), "new");
            output.commit();
        }
        ::umask(saved);
        QCOMPARE(contents(target), QByteArray("new"));
        QCOMPARE(modeOf(target), expected);
    }
};

QTEST_GUILESS_MAIN(OutputFileTest)
#include "outputfile_test.moc"
