/*
 * Drives the Tdata_tools window through its buttons over real test databases: Compact (Button3),
 * Repair (Button2), backup (Button4) and close (Button1). Services builds an AppContext from
 * fakes, so dialogs are recorded instead of shown. The tests then check the recorded texts and
 * kinds, which buttons are enabled, the name field DBEdit1, the table rows and the file checksum.
 * A window that should free itself on close is held by a QPointer, which becomes null when it is
 * deleted. Otherwise it is held by a unique_ptr with WA_DeleteOnClose turned off, so the test
 * alone deletes it.
 */
#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "app/tdata_tools.h"
#include "common/appstate.h"
#include "data/enginefault.h"
#include "data/maintenance.h"
#include "data/statement.h"
#include "printouts/billprint.h"
#include "support/capturingpreview.h"
#include "support/fakeclock.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"

#include "data/maintenancefixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace maintenancefixture;

namespace {

// The window gets a menu that does nothing: permissions and skins are ignored, and no other window
// is ever opened.
class StubMenu final : public MenuControl
{
public:
    void applyPermissions(int, bool) override {}
    Skin::Result applySkin(int) override { return Skin::Result::Unchanged; }
    QWidget *openWindow(const QString &) override { return nullptr; }
};

// The services the menu would hand the window, over one test database.
struct Services
{
    // context holds references to the members above it. It is declared last, so all of them,
    // printer included, are built before it.
    explicit Services(const DatabaseLocation &location)
        : printer(location), context{location, state, dialogs, clock, random, preview, printer, menu}
    {
    }
    AppState state;
    FakeDialogs dialogs;
    FakeClock clock;
    FakeRandom random;
    CapturingPreview preview;
    StubMenu menu;
    BillPrinter printer;
    AppContext context;
};

// Done is expected after each successful Compact or Repair. Name is written into crestsys so the
// window can be seen reading it back.
const QString Done = QStringLiteral("เสร็จแล้ว ...");
const QString Name = QStringLiteral("ศูนย์บริการ ช่างเก่ง");

} // namespace

class TdataToolsTest : public QObject
{
    Q_OBJECT

private:
    // Uses a bound parameter, so the Thai name reaches of_name unchanged. The connection belongs
    // to this function and is gone before any window opens.
    static void nameEstablishment(TestDatabase &database)
    {
        auto connection = database.connect();
        Statement name(*connection);
        name << QStringLiteral(" update crestsys set of_name = :pof_name ");
        name.bind(QStringLiteral(":pof_name"), Name);
        name.execute();
    }

    // Buttons are found by object name, so renaming one in the window breaks these lookups with a
    // null pointer.
    static QPushButton *button(QWidget *window, const char *name)
    {
        return window->findChild<QPushButton *>(QLatin1String(name));
    }
    static QString shownName(QWidget *window)
    {
        return window->findChild<QLineEdit *>(QStringLiteral("DBEdit1"))->text();
    }
    // The tests treat Compact and Repair as one switch. If the two ever differ, qFatal stops the
    // whole run instead of letting a check pass on one of them.
    static bool maintenanceEnabled(QWidget *window)
    {
        const bool compact = button(window, "Button3")->isEnabled();
        const bool repair = button(window, "Button2")->isEnabled();
        if (compact != repair)
            qFatal("Compact and Repair are not enabled together");
        return compact;
    }

private slots:
    void showsItsControls()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        nameEstablishment(database);
        Services services(database.location());
        // The QPointer lets the test see the window delete itself after Button1.
        QPointer<Tdata_tools> window = new Tdata_tools(services.context);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Velta Data Tools"));
        QCOMPARE(button(window, "Button3")->text(), QStringLiteral("Compact"));
        QCOMPARE(button(window, "Button2")->text(), QStringLiteral("Repair"));
        QCOMPARE(button(window, "Button4")->text(), QStringLiteral("สำรองข้อมูล"));
        QCOMPARE(button(window, "Button1")->text(), QStringLiteral("เลิก"));
        QStringList texts;
        for (const QLabel *label : window->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีขนาดโตผิดปกติ")));
        QVERIFY(texts.contains(QStringLiteral("สำหรับแก้ไขฐานข้อมูลที่มีปัญหา Index ไม่สามารถค้นหาข้อมูลได้")));
        QVERIFY(texts.contains(QStringLiteral("สถานประกอบการ")));
        window->show();
        // Focus starts on Compact once the window is shown.
        QCOMPARE(window->focusWidget(), button(window, "Button3"));
        // Empty until a maintenance run has finished, and never typed into.
        QCOMPARE(shownName(window), QString());
        QVERIFY(window->findChild<QLineEdit *>(QStringLiteral("DBEdit1"))->isReadOnly());
        QVERIFY(maintenanceEnabled(window));

        // "เลิก" closes and frees the window.
        QTest::mouseClick(button(window, "Button1"), Qt::LeftButton);
        // A deferred delete runs only when DeferredDelete events are handled. No event loop runs
        // in this test, so they are sent here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(services.dialogs.shown.isEmpty());
    }

    // Compact twice and repair: each says "เสร็จแล้ว ...", shows the name, enables the
    // buttons again and keeps every row; after closing, the file is free again.
    void compactTwiceThenRepair_data() { TestDatabase::addEngineRows(); }
    void compactTwiceThenRepair()
    {
        ORBIT_TEST_DATABASE(database);
        nameEstablishment(database);
        QStringList before;
        {
            auto connection = database.connect();
            // 100 rows per table are written and dumped inside this block, so that connection has
            // ended before the window opens.
            fillEveryTable(*connection, 100);
            before = dumpEveryTable(*connection);
        }
        Services services(database.location());
        QPointer<Tdata_tools> window = new Tdata_tools(services.context);
        window->show();

        QTest::mouseClick(button(window, "Button3"), Qt::LeftButton);
        // The first run has recorded exactly one message, of kind Message, with the Done text.
        QCOMPARE(services.dialogs.texts(), QStringList{Done});
        QCOMPARE(services.dialogs.shown.first().kind, FakeDialogs::Kind::Message);
        QCOMPARE(shownName(window), Name);
        QVERIFY(maintenanceEnabled(window));

        QTest::mouseClick(button(window, "Button3"), Qt::LeftButton);
        QTest::mouseClick(button(window, "Button2"), Qt::LeftButton);
        // The recorded texts add up over runs: one Done from the first Compact, then one each from
        // the second Compact and from Repair.
        QCOMPARE(services.dialogs.texts(), (QStringList{Done, Done, Done}));
        QCOMPARE(services.dialogs.shown.last().kind, FakeDialogs::Kind::Message);
        QCOMPARE(shownName(window), Name);
        QVERIFY(maintenanceEnabled(window));

        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        // Opening the file exclusively would fail if anything still held it, which proves the
        // closed window let it go.
        DatabaseMaintenance afterwards(database.location());
        afterwards.openExclusive(); // the window let go of its connection
        afterwards.close();
        auto connection = database.connect();
        // Two compacts and a repair must leave every row as it was before.
        QCOMPARE(dumpEveryTable(*connection), before);
    }

    // Another program has the file open: the engine's refusal is reported once, the
    // maintenance buttons stay off until the window is opened again, nothing changes.
    void refusedWhileAnotherProgramHasTheFile_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("compact") << QStringLiteral("Button3");
        QTest::newRow("repair") << QStringLiteral("Button2");
    }
    void refusedWhileAnotherProgramHasTheFile()
    {
        QFETCH(QString, buttonName);
        TestDatabase database(QStringLiteral("sqlite"));
        nameEstablishment(database);
        // This second connection stays open for the whole test and stands in for another program
        // using the file.
        auto other = database.connect(QStringLiteral("other program"));
        // The checksum taken before any button is pressed proves the refused run wrote nothing.
        const QByteArray before = checksum(database.location().filePath);
        Services services(database.location());
        std::unique_ptr<Tdata_tools> window(new Tdata_tools(services.context));
        // With WA_DeleteOnClose on, closing would delete the window while the unique_ptr still
        // owns it; turning it off leaves the unique_ptr as the only owner.
        window->setAttribute(Qt::WA_DeleteOnClose, false);

        QTest::mouseClick(button(window.get(), qPrintable(buttonName)), Qt::LeftButton);
        QCOMPARE(services.dialogs.texts(),
                 QStringList{enginefault::message(database.location(), EngineFault::Busy, QStringLiteral("database is locked"))});
        QCOMPARE(services.dialogs.shown.first().kind, FakeDialogs::Kind::Error);
        QVERIFY(!maintenanceEnabled(window.get()));
        // After a refusal the name field stays empty; it is filled only after a run reaches the
        // end.
        QCOMPARE(shownName(window.get()), QString());
        QCOMPARE(checksum(database.location().filePath), before);
        // A refused run leaves no temporary copy next to the database.
        QVERIFY(!QFileInfo::exists(database.location().filePath + QStringLiteral(".tmp")));
        // A backup does not need the file to itself.
        QVERIFY(button(window.get(), "Button4")->isEnabled());
    }

    // The copy can't be written: the database stays as it was and the error text is shown
    // twice, for Repair as an error box and then a plain message, for Compact the other
    // way round (and Compact stays off).
    void failedRunIsShownTwice_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QList<FakeDialogs::Kind>>("kinds");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("repair") << QStringLiteral("Button2")
                                << QList<FakeDialogs::Kind>{FakeDialogs::Kind::Error, FakeDialogs::Kind::Message} << true;
        QTest::newRow("compact") << QStringLiteral("Button3")
                                 << QList<FakeDialogs::Kind>{FakeDialogs::Kind::Message, FakeDialogs::Kind::Error} << false;
    }
    void failedRunIsShownTwice()
    {
        QFETCH(QString, buttonName);
        QFETCH(QList<FakeDialogs::Kind>, kinds);
        QFETCH(bool, enabledAfter);
        TestDatabase database(QStringLiteral("sqlite"));
        nameEstablishment(database);
        QStringList rows;
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 20);
            rows = dumpEveryTable(*connection);
        }
        const QByteArray before = checksum(database.location().filePath);
        // A folder at the path of the temporary copy takes up that name, so the run can't write
        // its copy there.
        QVERIFY(QDir().mkdir(database.location().filePath + QStringLiteral(".tmp")));
        Services services(database.location());
        std::unique_ptr<Tdata_tools> window(new Tdata_tools(services.context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);

        QTest::mouseClick(button(window.get(), qPrintable(buttonName)), Qt::LeftButton);
        // Both dialogs carry the same error text. Only their order of kinds differs between Repair
        // and Compact.
        QCOMPARE(services.dialogs.shown.size(), 2);
        QCOMPARE(services.dialogs.shown[0].kind, kinds[0]);
        QCOMPARE(services.dialogs.shown[1].kind, kinds[1]);
        const QString error = services.dialogs.shown[0].text;
        QVERIFY(!error.isEmpty() && error != Done);
        QCOMPARE(services.dialogs.shown[1].text, error);
        QCOMPARE(maintenanceEnabled(window.get()), enabledAfter);
        // Unlike the busy case, the name is shown even though the run failed.
        QCOMPARE(shownName(window.get()), Name);
        // The window is freed first, so the checksum and the dump read a file the window no longer
        // holds.
        window.reset();
        QCOMPARE(checksum(database.location().filePath), before);
        auto connection = database.connect();
        QCOMPARE(dumpEveryTable(*connection), rows);
    }

    // "สำรองข้อมูล" writes a backup to the chosen file; the backup restores to the same
    // rows. Cancelling the choice does nothing; a file that can't be written is reported.
    void backupToTheChosenFile_data() { TestDatabase::addEngineRows(); }
    void backupToTheChosenFile()
    {
        ORBIT_TEST_DATABASE(database);
        // A PostgreSQL backup needs pg_dump and pg_restore. Without them the test is skipped, not
        // failed.
        if (engine == QLatin1String("postgresql") && !DatabaseMaintenance::postgresToolsAvailable())
            QSKIP("pg_dump or pg_restore not found");
        QStringList rows;
        {
            auto connection = database.connect();
            fillEveryTable(*connection, 50);
            rows = dumpEveryTable(*connection);
        }
        QTemporaryDir folder;
        Services services(database.location());
        // Backup is allowed only at level 1; see backupNeedsAnAdministrator.
        services.state.CurrentLevel = 1;
        std::unique_ptr<Tdata_tools> window(new Tdata_tools(services.context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        QStringList suggestions;
        QString answer;
        // Replacing the file chooser keeps a real dialog from opening. It records each suggested
        // name and returns answer, which starts empty and is treated as a cancelled choice.
        window->chooseBackupFile = [&](const QString &suggested) {
            suggestions << suggested;
            return answer;
        };

        QTest::mouseClick(button(window.get(), "Button4"), Qt::LeftButton);
        QVERIFY(services.dialogs.shown.isEmpty());
        // The cancelled choice shows no dialog and writes no file.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        // Named after the database and today's date in the Buddhist Era.
        QVERIFY2(suggestions.value(0).endsWith(engine == QLatin1String("sqlite")
                                                   ? QStringLiteral("/dat_care_12-12-2569.ABS")
                                                   : database.location().databaseName + QStringLiteral("_12-12-2569.backup")),
                 qPrintable(suggestions.value(0)));

        // The parent folder does not exist, so the write fails and one error is reported.
        answer = folder.filePath(QStringLiteral("no such folder/backup.ABS"));
        QTest::mouseClick(button(window.get(), "Button4"), Qt::LeftButton);
        QCOMPARE(services.dialogs.shown.size(), 1);
        QCOMPARE(services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);

        // A Thai name with a space checks that such paths are written as given. The success
        // message shows the path with native separators.
        answer = folder.filePath(QStringLiteral("ร้าน backup.ABS"));
        QTest::mouseClick(button(window.get(), "Button4"), Qt::LeftButton);
        QCOMPARE(services.dialogs.shown.size(), 2);
        QCOMPARE(services.dialogs.shown[1].kind, FakeDialogs::Kind::Message);
        QCOMPARE(services.dialogs.shown[1].text,
                 QStringLiteral("สำรองข้อมูลไว้ที่ %1 เสร็จแล้ว ...").arg(QDir::toNativeSeparators(answer)));

        TestDatabase restored(engine, false);
        // The backup is restored into a separate database and must give exactly the rows dumped
        // before the backup.
        DatabaseMaintenance(restored.location()).restore(answer);
        auto connection = restored.connect();
        QCOMPARE(dumpEveryTable(*connection), rows);
    }

    // A backup holds every record, password hashes included: only a signed-in
    // administrator (level 1) may take one. Anyone else is told why and no file is
    // asked for or written; Compact and Repair are not affected.
    void backupNeedsAnAdministrator_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("signed out") << 0;
        QTest::newRow("supervisor") << 2;
        QTest::newRow("counter staff") << 5;
    }
    void backupNeedsAnAdministrator()
    {
        QFETCH(int, level);
        TestDatabase database(QStringLiteral("sqlite"));
        QTemporaryDir folder;
        Services services(database.location());
        services.state.CurrentLevel = level;
        std::unique_ptr<Tdata_tools> window(new Tdata_tools(services.context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        int asked = 0;
        // The counter proves the file chooser is never reached when the level check fails.
        window->chooseBackupFile = [&](const QString &) {
            ++asked;
            return folder.filePath(QStringLiteral("backup.ABS"));
        };

        QTest::mouseClick(button(window.get(), "Button4"), Qt::LeftButton);
        QCOMPARE(asked, 0);
        QCOMPARE(services.dialogs.texts(), QStringList{QStringLiteral("สำรองข้อมูลได้เฉพาะผู้ใช้ระดับ 1 (Admin) ที่เข้าระบบแล้ว")});
        QCOMPARE(services.dialogs.shown.first().kind, FakeDialogs::Kind::Warning);
        // The refused backup left the folder empty.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

        // Compact still runs at a non-administrator level; the level rule applies to backup alone.
        QTest::mouseClick(button(window.get(), "Button3"), Qt::LeftButton);
        QCOMPARE(services.dialogs.texts().last(), Done);

        // Signing in as an administrator while the window is open is enough.
        services.state.CurrentLevel = 1;
        QTest::mouseClick(button(window.get(), "Button4"), Qt::LeftButton);
        QCOMPARE(asked, 1);
        // The level is read at click time, so raising it while the window is open lets the same
        // window back up.
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("backup.ABS"))).isFile());
    }

    // With the window still open after Compact or Repair, the database is back in WAL
    // mode and other program copies can write to it.
    void othersWriteWhileTheWindowStaysOpen_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("compact") << QStringLiteral("Button3");
        QTest::newRow("repair") << QStringLiteral("Button2");
    }
    void othersWriteWhileTheWindowStaysOpen()
    {
        QFETCH(QString, buttonName);
        TestDatabase database(QStringLiteral("sqlite"));
        nameEstablishment(database);
        Services services(database.location());
        std::unique_ptr<Tdata_tools> window(new Tdata_tools(services.context));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        QTest::mouseClick(button(window.get(), qPrintable(buttonName)), Qt::LeftButton);
        QCOMPARE(services.dialogs.texts(), QStringList{Done});
        QCOMPARE(shownName(window.get()), Name);

        // A plain reader sees the journal mode stored in the file.
        {
            // A separately named connection keeps the probe apart from the test database's own
            // connections.
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            probe.setDatabaseName(database.location().filePath);
            QVERIFY(probe.open());
            QSqlQuery mode(probe);
            QVERIFY(mode.exec(QStringLiteral("pragma journal_mode")) && mode.next());
            QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
            // finish() releases the query's statement before the connection closes.
            mode.finish();
            probe.close();
        }
        // removeDatabase is called outside the block, after the probe handle has been destroyed,
        // so no handle still uses the connection.
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));

        // The insert and the count from a second connection show that the file takes writes from
        // others while the window still holds its own connection.
        auto other = database.connect(QStringLiteral("other program"));
        Statement insert(*other);
        insert << QStringLiteral(" insert into type (type_no, type_name) values ('9', 'later') ");
        insert.execute();
        Statement count(*other);
        count << QStringLiteral(" select count(*) from type where type_no = '9' ");
        count.open();
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 1);
        // The other program's write leaves the window's name field as it was.
        QCOMPARE(shownName(window.get()), Name);
    }
};

QTEST_MAIN(TdataToolsTest)
#include "tdata_tools_test.moc"
