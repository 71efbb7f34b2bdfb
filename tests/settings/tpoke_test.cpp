/*
 * Tests the cash-drawer window TPoke against real pseudo-terminal devices. socat joins each of two
 * pty pairs; the SystemSerialPorts environment variables point the window's ports 1 and 2 at the
 * drawer ends, and each test reads what arrives at the matching counter end. Per test, a test
 * database sets COM_PORT in sys_sys, a Context supplies services whose dialogs record what they
 * show, and presses on Button1 are checked against the bytes received and the dialogs recorded.
 * initTestCase starts both pairs once for all tests; init re-points the variables and drains
 * leftover bytes; cleanup removes the variables again.
 */
#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/random.h"
#include "data/statement.h"
#include "printouts/billprint.h"
#include "settings/serialports.h"
#include "settings/tpoke.h"
#include "support/capturingpreview.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <termios.h>

namespace {

// Lets TPoke be built without a main window: permissions are ignored, a skin is reported Unchanged
// and no window is opened.
class NoMenu final : public MenuControl
{
public:
    void applyPermissions(int, bool) override {}
    Skin::Result applySkin(int) override { return Skin::Result::Unchanged; }
    QWidget *openWindow(const QString &) override { return nullptr; }
};

// The services a window is given, with dialogs the test can read.
struct Context
{
    // The printer is built from the database location; every other member is default-constructed
    // before `context` takes references to them.
    explicit Context(const DatabaseLocation &location)
        : printer(location), context{location, state, dialogs, clock, random, preview, printer, menu}
    {
    }

    AppState state;
    FakeDialogs dialogs;
    SystemClock clock;
    SystemRandom random;
    CapturingPreview preview;
    BillPrinter printer;
    NoMenu menu;
    // Declared last on purpose: it refers to every member above, and members are constructed in
    // declaration order, so moving it up would hand it unbuilt objects.
    AppContext context;
};

// Two pseudo-terminals joined by socat: what is written to `drawerEnd` arrives at
// `counterEnd`, where the test reads it as the drawer would.
class PtyPair
{
public:
    // For folder "/tmp/x" and name "first" the links are "/tmp/x/first-drawer" and
    // "/tmp/x/first-counter". Returns false if socat does not start within 5 s, its links do not
    // appear within 5 s, or the counter end cannot be opened.
    bool start(const QString &folder, const QString &name)
    {
        drawerEnd = folder + QLatin1Char('/') + name + QStringLiteral("-drawer");
        counterEnd = folder + QLatin1Char('/') + name + QStringLiteral("-counter");
        // Merged channels let the readAll below print socat's own diagnostics, which the two -d
        // flags make verbose.
        socat.setProcessChannelMode(QProcess::MergedChannels);
        // raw and echo=0 pass bytes through unchanged and send nothing back to the writer, so the
        // window's port never sees an echo.
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("-d"), QStringLiteral("-d"),
                     QStringLiteral("pty,raw,echo=0,link=") + drawerEnd,
                     QStringLiteral("pty,raw,echo=0,link=") + counterEnd});
        if (!socat.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(5000);
        // socat makes the links some time after the process starts, so this polls every 20 ms; a
        // socat that has already exited ends the wait early instead of running the full 5 s.
        while (!QFileInfo::exists(drawerEnd) || !QFileInfo::exists(counterEnd)) {
            if (deadline.hasExpired() || socat.state() != QProcess::Running) {
                qWarning().noquote() << "socat:" << socat.readAll();
                return false;
            }
            QTest::qWait(20);
        }
        // Only the counter end is opened here; the drawer end is left free for the window under
        // test to open.
        reader.setPortName(counterEnd);
        return reader.open(QIODevice::ReadOnly);
    }

    // The reader is closed before socat is stopped; socat gets 3 s to end on terminate before it
    // is killed.
    ~PtyPair()
    {
        reader.close();
        socat.terminate();
        if (!socat.waitForFinished(3000))
            socat.kill();
    }

    // Everything that arrives within a short while, waiting longer while fewer than
    // `expected` bytes have come.
    QByteArray received(int expected = 0)
    {
        // With `expected` 0 the loop is skipped and only the 150 ms grace wait below runs, which
        // is how init drains a line. Otherwise it waits in 50 ms steps, for at most 3 s, until
        // `expected` bytes have come.
        QByteArray bytes = reader.readAll();
        QDeadlineTimer deadline(3000);
        while (bytes.size() < expected && !deadline.hasExpired()) {
            reader.waitForReadyRead(50);
            bytes += reader.readAll();
        }
        // One more wait after the expected count so that extra bytes are caught too: a single
        // press that sent two bytes would fail a comparison with one.
        reader.waitForReadyRead(150);
        return bytes + reader.readAll();
    }

    QString drawerEnd;
    QString counterEnd;

private:
    QProcess socat;
    QSerialPort reader;
};

// Devices named by the test instead of the environment.
class FixedPorts final : public SerialPorts
{
public:
    // Every port number maps to the same device, so the window's port opens whatever path the test
    // names.
    explicit FixedPorts(QString device) : device(std::move(device)) {}
    QString deviceName(int) const override { return device; }

private:
    QString device;
};

// The update has no where clause, so every sys_sys row gets the value; an empty string is stored
// as it is, not as null.
void setComPort(TestDatabase &database, const QString &value)
{
    auto connection = database.connect();
    Statement update(*connection);
    update << QStringLiteral("update sys_sys set com_port = :pcom_port");
    update.bind(QStringLiteral(":pcom_port"), value);
    update.execute();
}

void press(TPoke &window, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(window.Button1, Qt::LeftButton);
}

// Three bytes, one per press, for the three-press check.
const QByteArray ThreeOpenings("\x30\x30\x30", 3);

} // namespace

class TPokeTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    PtyPair first;
    PtyPair second;

private slots:
    // The whole test case is skipped when socat is missing. Both pairs are members, so they live
    // from here until the test object is destroyed.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
            QSKIP("socat is not installed (apt-get install socat)");
        QVERIFY(folder.isValid());
        QVERIFY2(first.start(folder.path(), QStringLiteral("first")), "socat did not make the first pair");
        QVERIFY2(second.start(folder.path(), QStringLiteral("second")), "socat did not make the second pair");
    }

    void init()
    {
        // With these set, port 1 opens the first pair's drawer end and port 2 the second's.
        qputenv(SystemSerialPorts::FirstPortVariable, first.drawerEnd.toLocal8Bit());
        qputenv(SystemSerialPorts::SecondPortVariable, second.drawerEnd.toLocal8Bit());
        // Nothing left over from an earlier test.
        first.received();
        second.received();
    }

    void cleanup()
    {
        qunsetenv(SystemSerialPorts::FirstPortVariable);
        qunsetenv(SystemSerialPorts::SecondPortVariable);
    }

    // COM_PORT chooses the port; every press sends the drawer one "0" on a 9600 8N1
    // XON/XOFF line.
    void pressesOpenTheDrawerOnTheChosenPort_data()
    {
        // `port` is the pair expected to receive: "2" chooses the second, and "1", "3" and an
        // empty value all fall back to the first.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("comPort");
        QTest::addColumn<int>("port");
        for (const char *engine : {"sqlite", "postgresql"}) {
            const QString e = QString::fromLatin1(engine);
            QTest::addRow("%s: COM_PORT 1", engine) << e << "1" << 1;
            QTest::addRow("%s: COM_PORT 2", engine) << e << "2" << 2;
            QTest::addRow("%s: COM_PORT 3", engine) << e << "3" << 1;
            QTest::addRow("%s: COM_PORT empty", engine) << e << "" << 1;
        }
    }
    void pressesOpenTheDrawerOnTheChosenPort()
    {
        QFETCH(QString, comPort);
        QFETCH(int, port);
        ORBIT_TEST_DATABASE(database);
        setComPort(database, comPort);
        // The pair the window should write to and the one that must stay silent.
        PtyPair &chosen = port == 2 ? second : first;
        PtyPair &other = port == 2 ? first : second;

        Context context(database.location());
        TPoke window(context.context);
        window.show();
        // A port that opened gives no dialog.
        QCOMPARE(context.dialogs.texts(), QStringList());
        QCOMPARE(window.windowTitle(), QStringLiteral("Velta_CashDrawer"));
        QCOMPARE(window.Button1->text(), QStringLiteral("เปิดลิ้นชัก"));
        QCOMPARE(window.ComPort->portName(), chosen.drawerEnd);
        QVERIFY(window.ComPort->isOpen());

        QCOMPARE(window.ComPort->baudRate(), 9600);
        QCOMPARE(window.ComPort->dataBits(), QSerialPort::Data8);
        QCOMPARE(window.ComPort->parity(), QSerialPort::NoParity);
        QCOMPARE(window.ComPort->stopBits(), QSerialPort::OneStop);
        QCOMPARE(window.ComPort->flowControl(), QSerialPort::SoftwareControl);
        // ... and the device itself is set so.
        termios line{};
        // Reads the device's own termios settings, so the check covers what reached the line as
        // well as what QSerialPort records: 8 data bits, no parity, one stop bit, no RTS/CTS, and
        // XON/XOFF in both directions.
        QCOMPARE(tcgetattr(window.ComPort->handle(), &line), 0);
        QCOMPARE(cfgetospeed(&line), speed_t(B9600));
        QCOMPARE(line.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(line.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));

        press(window, 3);
        QCOMPARE(chosen.received(3), ThreeOpenings);
        // received() with no count still waits 150 ms, so a stray byte on the wrong port would
        // show up here.
        QCOMPARE(other.received(), QByteArray());
    }

    // The window reads COM_PORT once, when it is created.
    void settingChangeReachesOnlyLaterWindows()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        setComPort(database, QStringLiteral("1"));
        Context context(database.location());
        // `before` reads COM_PORT "1" when it is built; the change to "2" only reaches `after`.
        TPoke before(context.context);
        setComPort(database, QStringLiteral("2"));
        TPoke after(context.context);

        // One press and two presses, so each byte count shows which window wrote to which port.
        press(before, 1);
        press(after, 2);
        QCOMPARE(first.received(1), QByteArray("0"));
        QCOMPARE(second.received(2), QByteArray("00"));
        QCOMPARE(context.dialogs.texts(), QStringList());
    }

    // A port that does not exist: the serial component's message, the window opens all
    // the same, and a press sends nothing.
    void missingPortIsReportedAndPressesSendNothing()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        // A path inside the temporary folder that nothing ever creates.
        const QString missing = folder.filePath(QStringLiteral("no-such-port"));
        Context context(database.location());
        // Heap-allocated because closing the window deletes it; the QPointer becomes null once
        // that has happened.
        auto *window = new TPoke(context.context, FixedPorts(missing));
        QPointer<TPoke> alive(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QCOMPARE(context.dialogs.shown.size(), 1);
        QCOMPARE(context.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        const QString text = context.dialogs.shown[0].text;
        QVERIFY2(text.contains(missing), qPrintable(text));
        // The dialog carries both the path and the system's error text for a missing file.
        QVERIFY2(text.contains(QStringLiteral("No such file or directory")), qPrintable(text));
        QVERIFY(!window->ComPort->isOpen());

        press(*window, 2);
        // Presses on the unopened port add no further dialog.
        QCOMPARE(context.dialogs.shown.size(), 1);
        QVERIFY(!QFileInfo::exists(missing)); // nothing was made in its place
        window->close();
        QTRY_VERIFY(alive.isNull());
    }

    // A second drawer window on a port the first one holds gets the same treatment;
    // the first window goes on working.
    void portHeldByAnotherWindow()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Context context(database.location());
        // The port is opened when the window is built, before any show; with the test database's
        // own COM_PORT the holder takes the first pair.
        TPoke holder(context.context);
        QVERIFY(holder.ComPort->isOpen());
        TPoke latecomer(context.context);
        latecomer.show();

        QCOMPARE(context.dialogs.shown.size(), 1);
        QCOMPARE(context.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        // The latecomer tried the same device, so the error names the first pair's drawer end.
        QVERIFY2(context.dialogs.shown[0].text.contains(first.drawerEnd), qPrintable(context.dialogs.shown[0].text));
        QVERIFY(!latecomer.ComPort->isOpen());
        QVERIFY(latecomer.isVisible());

        press(latecomer, 2);
        // Nothing from the latecomer's two presses reaches the line, while the holder's single
        // press still does.
        QCOMPARE(first.received(), QByteArray());
        press(holder, 1);
        QCOMPARE(first.received(1), QByteArray("0"));
    }

    // Closing the window frees the port for the next drawer window.
    void closingReleasesThePort()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Context context(database.location());
        auto *window = new TPoke(context.context);
        QPointer<TPoke> alive(window);
        window->show();
        window->close();
        // QTRY_VERIFY waits for the deferred deletion that follows the close.
        QTRY_VERIFY(alive.isNull());

        // Built only after the first window is gone; no dialog shows that the port could be opened
        // again.
        TPoke next(context.context);
        QCOMPARE(context.dialogs.texts(), QStringList());
        press(next, 1);
        QCOMPARE(first.received(1), QByteArray("0"));
    }

    // Settings that can't be read are reported; the drawer stays on the first port.
    void unreadableSettingsLeaveTheFirstPort()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        {
            auto connection = database.connect();
            connection->run(QStringLiteral("drop table sys_sys"));
        }
        Context context(database.location());
        TPoke window(context.context);
        // The error comes while the window is being built, with no show, and names the missing
        // table.
        QCOMPARE(context.dialogs.shown.size(), 1);
        QCOMPARE(context.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QVERIFY2(context.dialogs.shown[0].text.contains(QStringLiteral("sys_sys")), qPrintable(context.dialogs.shown[0].text));
        press(window, 1);
        QCOMPARE(first.received(1), QByteArray("0"));
    }

    // The owner points either port at another device without touching the program.
    void systemPortNames_data()
    {
        // A null QString leaves a variable unset, while "" sets it to empty; the last row shows
        // that an empty value keeps the default device.
        QTest::addColumn<QString>("port1");
        QTest::addColumn<QString>("port2");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("device");
        QTest::newRow("first, default") << QString() << QString() << 1 << "/dev/ttyS0";
        QTest::newRow("second, default") << QString() << QString() << 2 << "/dev/ttyS1";
        QTest::newRow("first on a USB adapter") << "/dev/ttyUSB0" << QString() << 1 << "/dev/ttyUSB0";
        QTest::newRow("second stays when only the first moves") << "/dev/ttyUSB0" << QString() << 2 << "/dev/ttyS1";
        QTest::newRow("second on a USB adapter") << QString() << "/dev/ttyUSB1" << 2 << "/dev/ttyUSB1";
        QTest::newRow("empty variable keeps the default") << "" << QString() << 1 << "/dev/ttyS0";
    }
    void systemPortNames()
    {
        QFETCH(QString, port1);
        QFETCH(QString, port2);
        QFETCH(int, number);
        QFETCH(QString, device);
        // Removes what init set, so only this row's columns are in effect; isNull tells an unset
        // column from an empty one.
        qunsetenv(SystemSerialPorts::FirstPortVariable);
        qunsetenv(SystemSerialPorts::SecondPortVariable);
        if (!port1.isNull())
            qputenv(SystemSerialPorts::FirstPortVariable, port1.toLocal8Bit());
        if (!port2.isNull())
            qputenv(SystemSerialPorts::SecondPortVariable, port2.toLocal8Bit());
        QCOMPARE(SystemSerialPorts().deviceName(number), device);
    }
};

QTEST_MAIN(TPokeTest)
#include "tpoke_test.moc"
