/*
 * Drives the three queue windows (the counter that issues tickets, the bill's ticket picker and
 * queue management) the way a user would, over a test database, and checks both the screen and
 * what the queue store holds afterwards. Each test opens a real window through Opened, which
 * builds it on a WindowContext whose fake clock and fake dialogs stand in for time and message
 * boxes. Tickets are seeded straight into QueueStore before a window opens, and stored() reads the
 * store back directly, so each check sees the database and not only the window's own view.
 */
#include "queue/queuestore.h"
#include "queue/tque.h"
#include "queue/tque_manage.h"
#include "queue/tque_work.h"

#include "support/windowcontext.h"
#include "widgets/enterkeynavigator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QString ClearQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString W = QueueStore::Waiting;
const QString T = QueueStore::Taken;

// A queue window of class W over a test database, shown as the menu shows it.
template <typename Window>
struct Opened
{
    // The window is built with no parent and held only through the QPointer, so this object owns
    // it until the window deletes itself on close.
    template <typename... Arguments>
    explicit Opened(const TestDatabase &database, Arguments &&...arguments) : services(database)
    {
        window = new Window(services.context, std::forward<Arguments>(arguments)...);
        window->show();
    }
    // If the window has already closed and been freed, data() is null and deleting it does
    // nothing.
    ~Opened() { delete window.data(); }

    QPushButton *button(const char *name) const
    {
        return window->template findChild<QPushButton *>(QString::fromLatin1(name));
    }
    void click(const char *name) const
    {
        QPushButton *b = button(name);
        // A failed check here records the failure and returns from click only, so the calling test
        // keeps running.
        QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
        b->click();
    }
    QString label() const { return window->template findChild<QLabel *>(QStringLiteral("Label1"))->text(); }
    QTableWidget *grid() const { return window->template findChild<QTableWidget *>(QStringLiteral("DBGrid1")); }
    // The list as the user reads it: one text per row, the columns joined by a blank.
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < grid()->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid()->columnCount(); ++column)
                cells.append(grid()->item(row, column)->text());
            shown.append(cells.join(QLatin1Char(' ')));
        }
        return shown;
    }
    void clickRow(int row) const
    {
        // The click lands on the centre of the row's first cell, sent to the viewport because that
        // is the widget that takes mouse input in a QTableWidget.
        const QRect cell = grid()->visualItemRect(grid()->item(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Whether the window has gone (closed, and freed once the event loop runs).
    bool closed() const
    {
        // A closing window frees itself through a deferred delete; flushing those events here lets
        // the QPointer go null now, without running an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    WindowContext services;
    QPointer<Window> window;
};

// Tickets issued at the counter before the window opens; `taken` are already in service.
void issueTickets(const TestDatabase &database, int count, const QList<int> &taken = {})
{
    QueueStore store(database.location());
    // Ticket i is issued i minutes after the morning time, so ticket 2 carries 8:02, which
    // manageStates checks later.
    const QDateTime morning(QDate(2026, 12, 12), QTime(8, 0));
    for (int i = 1; i <= count; ++i)
        store.issue(morning.addSecs(60 * i));
    // Tickets are marked taken only after all are issued, by matching their numbers; the numbers
    // passed must be among 1..count.
    for (const QueueTicket &ticket : store.readAll())
        if (taken.contains(ticket.number))
            store.setState(ticket, T);
}

QStringList stored(const TestDatabase &database)
{
    QStringList rows;
    // A fresh store is opened on each call, so the result reflects the database even while a
    // window still holds its own copy. In these expectations a taken ticket shows state 0 and a
    // waiting one shows 1.
    for (const QueueTicket &ticket : QueueStore(database.location()).readAll())
        rows.append(QStringLiteral("%1 %2").arg(ticket.number).arg(ticket.state));
    return rows;
}

} // namespace

class QueueWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The counter screen shows the ticket just issued, also when another counter issued
    // tickets meanwhile; nothing before the first ticket.
    void counterShowsIssuedNumber_data() { TestDatabase::addEngineRows(); }
    void counterShowsIssuedNumber()
    {
        ORBIT_TEST_DATABASE(database);
        Opened<Tque> counter(database);
        QCOMPARE(counter.window->windowTitle(), QStringLiteral(" ระบบเข้าคิว"));
        QCOMPARE(counter.window->pos(), QPoint(100, 50));
        QCOMPARE(counter.button("Button1")->text(), QStringLiteral("กดรับคิว"));
        // Before any ticket exists the counter shows nothing, not 0.
        QCOMPARE(counter.label(), QString());

        counter.click("Button1");
        QCOMPARE(counter.label(), QStringLiteral("1"));
        const QList<QueueTicket> first = QueueStore(database.location()).readAll();
        // The new ticket is stamped with the fake clock's time and starts out waiting.
        QCOMPARE(first, (QList<QueueTicket>{{1, counter.services.clock.at, W}}));

        // Ticket 2 is written behind the window's back; the counter must read the store when
        // pressed rather than count on its own, or it would show 2 instead of 3.
        issueTickets(database, 1); // another counter: ticket 2
        // The clock moves on so the third ticket's time differs from the first and the comparison
        // below proves the fresh time was used.
        counter.services.clock.at = counter.services.clock.at.addSecs(90);
        counter.click("Button1");
        QCOMPARE(counter.label(), QStringLiteral("3"));
        QCOMPARE(QueueStore(database.location()).readAll().last(),
                 (QueueTicket{3, counter.services.clock.at, W}));

        counter.click("Button2");
        QVERIFY(counter.closed());
        // A normal run shows no message at any step.
        QCOMPARE(counter.services.dialogs.shown.size(), 0);
    }

    // The bill's queue window lists waiting tickets lowest first; the chosen one goes
    // into the bill's label and shows as taken in queue management.
    void takeTicketIntoService_data() { TestDatabase::addEngineRows(); }
    void takeTicketIntoService()
    {
        ORBIT_TEST_DATABASE(database);
        // Four tickets with 1 already taken: the picker lists 2, 3 and 4, and its label starts on
        // the first row, 2.
        issueTickets(database, 4, {1});
        QLabel billQueueNumber;
        Opened<Tque_work> work(database, &billQueueNumber);
        QCOMPARE(work.window->windowTitle(), QStringLiteral(" ใช้งานตามเลขที่คิว"));
        QVERIFY(work.window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(work.window->pos(), QPoint(100, 125));
        QCOMPARE(work.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("คิวที่"));
        QCOMPARE(work.rows(), (QStringList{"2", "3", "4"}));
        QCOMPARE(work.label(), QStringLiteral("2"));

        // Row 1 is the second listed ticket, number 3.
        work.clickRow(1);
        QCOMPARE(work.label(), QStringLiteral("3"));
        work.click("Button1");
        QCOMPARE(billQueueNumber.text(), QStringLiteral("3"));
        QVERIFY(work.closed());
        // Only ticket 3 changed, from waiting to taken; 2 and 4 still wait.
        QCOMPARE(stored(database), (QStringList{"1 0", "2 1", "3 0", "4 1"}));

        // Reopening rereads the store, so the ticket just taken is no longer offered.
        Opened<Tque_work> again(database, &billQueueNumber);
        QCOMPARE(again.rows(), (QStringList{"2", "4"}));
        Opened<Tque_manage> manage(database);
        QCOMPARE(manage.rows(), (QStringList{"1 0", "2 1", "3 0", "4 1"}));
    }

    // By keyboard only: the ticket chosen with the arrow keys is the one taken, whether
    // Tab leads on to "ใช้คิวนี้" (the list does not keep Tab to walk its rows) or Enter
    // is pressed on the ticket itself.
    void takeTicketByKeyboard_data()
    {
        // Each engine gets two rows, one for each way of confirming.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("tabToButton");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s tab to button", engine) << QString::fromLatin1(engine) << true;
            QTest::addRow("%s enter on ticket", engine) << QString::fromLatin1(engine) << false;
        }
    }
    void takeTicketByKeyboard()
    {
        QFETCH(bool, tabToButton);
        ORBIT_TEST_DATABASE(database);
        issueTickets(database, 4, {1});
        ButtonEnterKey::install();
        QLabel billQueueNumber;
        Opened<Tque_work> work(database, &billQueueNumber);
        // The window must be active for key clicks sent to the focus widget to arrive.
        QApplication::setActiveWindow(work.window);
        QVERIFY(QTest::qWaitForWindowActive(work.window));
        work.grid()->setFocus();
        // Keys go to whatever holds focus at that moment, so after Tab the Return goes to the
        // button, not the list.
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

        // Starting on ticket 2: Down gives 3, Down gives 4, Up returns to 3.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Up);
        QCOMPARE(work.label(), QStringLiteral("3"));
        if (tabToButton) {
            key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), work.button("Button1"));
            QCOMPARE(work.label(), QStringLiteral("3"));
        }
        key(Qt::Key_Return);
        QCOMPARE(billQueueNumber.text(), QStringLiteral("3"));
        QVERIFY(work.closed());
        QCOMPARE(stored(database), (QStringList{"1 0", "2 1", "3 0", "4 1"}));
    }

    // "ใช้คิวนี้" with no ticket waiting changes no row and gives the bill queue number 0.
    void nothingWaiting_data() { TestDatabase::addEngineRows(); }
    void nothingWaiting()
    {
        ORBIT_TEST_DATABASE(database);
        // Both tickets taken, so the picker has nothing to list.
        issueTickets(database, 2, {1, 2});
        // Starting at 7 shows that the window writes 0 rather than leaving the label as it was.
        QLabel billQueueNumber(QStringLiteral("7"));
        Opened<Tque_work> work(database, &billQueueNumber);
        QCOMPARE(work.rows(), QStringList());
        QCOMPARE(work.label(), QString());
        work.click("Button1");
        QCOMPARE(billQueueNumber.text(), QStringLiteral("0"));
        QVERIFY(work.closed());
        QCOMPARE(stored(database), (QStringList{"1 0", "2 0"}));
    }

    // The bill window closed before "ใช้คิวนี้": no bill takes the ticket, so it stays
    // waiting, and the user is told why.
    void billClosedMeanwhile_data() { TestDatabase::addEngineRows(); }
    void billClosedMeanwhile()
    {
        ORBIT_TEST_DATABASE(database);
        issueTickets(database, 1);
        auto *billQueueNumber = new QLabel;
        Opened<Tque_work> work(database, billQueueNumber);
        // Deleting the label before the click stands for the bill window closing while the picker
        // stays open.
        delete billQueueNumber;
        work.click("Button1");
        QCOMPARE(work.services.dialogs.texts(),
                 QStringList{QStringLiteral("หน้าต่างบันทึกบิลปิดไปแล้ว ยังไม่ได้ใช้คิวนี้ คิวยังรออยู่")});
        QVERIFY(work.closed());
        // Ticket 1 is still waiting (state 1), as no bill took it.
        QCOMPARE(stored(database), QStringList{"1 1"});
    }

    // The action buttons are there exactly when there are tickets to act on; a state
    // change comes back to the ticket changed.
    void manageStates_data() { TestDatabase::addEngineRows(); }
    void manageStates()
    {
        ORBIT_TEST_DATABASE(database);
        // These buttons act on tickets and must be hidden while the queue is empty; Button2 stays
        // shown.
        const QList<const char *> actions{"Button1", "Button4", "Button3"};
        {
            // Scoped so the empty window closes before tickets are issued.
            Opened<Tque_manage> empty(database);
            QCOMPARE(empty.window->windowTitle(), QStringLiteral(" บริหารคิว"));
            for (const char *name : actions)
                QVERIFY2(empty.button(name)->isHidden(), name);
            QVERIFY(empty.button("Button2")->isVisible());
            QCOMPARE(empty.label(), QString());
        }
        issueTickets(database, 3);
        Opened<Tque_manage> manage(database);
        for (const char *name : actions)
            QVERIFY2(manage.button(name)->isVisible(), name);
        QCOMPARE(manage.label(), QStringLiteral("1"));

        manage.clickRow(1);
        QCOMPARE(manage.label(), QStringLiteral("2"));
        // Button1 marks the chosen ticket 2 taken; the list reloads but keeps row 1 chosen.
        manage.click("Button1");
        QCOMPARE(manage.rows(), (QStringList{"1 1", "2 0", "3 1"}));
        QCOMPARE(manage.grid()->currentRow(), 1);
        QCOMPARE(manage.label(), QStringLiteral("2"));
        // Button4 puts ticket 2 back to waiting.
        manage.click("Button4");
        QCOMPARE(manage.rows(), (QStringList{"1 1", "2 1", "3 1"}));
        QCOMPARE(manage.grid()->currentRow(), 1);
        QCOMPARE(stored(database), (QStringList{"1 1", "2 1", "3 1"}));

        // The issue time is written back unchanged.
        QCOMPARE(QueueStore(database.location()).readAll()[1].issued, QDateTime(QDate(2026, 12, 12), QTime(8, 2)));
    }

    // Clearing asks first; Yes empties the queue (numbering starts again), No keeps it.
    void clearQueue_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("yes");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s yes", engine) << QString::fromLatin1(engine) << true;
            QTest::addRow("%s no", engine) << QString::fromLatin1(engine) << false;
        }
    }
    void clearQueue()
    {
        QFETCH(bool, yes);
        ORBIT_TEST_DATABASE(database);
        issueTickets(database, 2);
        Opened<Tque_manage> manage(database);
        // The fake dialog's single queued answer is what the confirm question gets.
        manage.services.dialogs.answers = {yes};
        manage.click("Button3");
        QCOMPARE(manage.services.dialogs.shown.size(), 1);
        QCOMPARE(manage.services.dialogs.shown[0].kind, FakeDialogs::Kind::Confirm);
        QCOMPARE(manage.services.dialogs.lastText(), ClearQuestion);
        const QStringList left = yes ? QStringList() : QStringList{"1 1", "2 1"};
        QCOMPARE(manage.rows(), left);
        QCOMPARE(stored(database), left);
        QCOMPARE(manage.button("Button1")->isVisible(), !yes);
        QCOMPARE(manage.button("Button3")->isVisible(), !yes);
        QCOMPARE(manage.label(), yes ? QString() : QStringLiteral("1"));

        // A counter opened after a Yes has no last ticket to show; after a No it shows the last
        // issued, 2.
        Opened<Tque> counter(database);
        QCOMPARE(counter.label(), yes ? QString() : QStringLiteral("2"));
    }

    // A database without the queue table: each window says so and stays usable.
    void databaseError_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Tque") << "Tque";
        QTest::newRow("Tque_work") << "Tque_work";
        QTest::newRow("Tque_manage") << "Tque_manage";
    }
    void databaseError()
    {
        QFETCH(QString, window);
        // Per the comment above, the false leaves the database without the queue table, so each
        // window meets an error as it loads.
        TestDatabase database(QStringLiteral("sqlite"), false);
        QLabel billQueueNumber(QStringLiteral("7"));
        const auto check = [](auto &opened) {
            QCOMPARE(opened.services.dialogs.shown.size(), 1);
            QCOMPARE(opened.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
            // The message must name the missing table.
            QVERIFY(opened.services.dialogs.lastText().contains(QStringLiteral("que_work")));
            QCOMPARE(opened.label(), QString());
        };
        if (window == QLatin1String("Tque")) {
            Opened<Tque> counter(database);
            check(counter);
            // Issuing on the broken database shows a second error and still no number.
            counter.click("Button1");
            QCOMPARE(counter.services.dialogs.shown.size(), 2);
            QCOMPARE(counter.label(), QString());
        } else if (window == QLatin1String("Tque_work")) {
            Opened<Tque_work> work(database, &billQueueNumber);
            check(work);
            QCOMPARE(work.rows(), QStringList());
        } else {
            Opened<Tque_manage> manage(database);
            check(manage);
            QVERIFY(manage.button("Button3")->isHidden());
        }
    }
};

// Needs a full QApplication, since the tests build real widgets.
QTEST_MAIN(QueueWindowsTest)
#include "queuewindows_test.moc"
