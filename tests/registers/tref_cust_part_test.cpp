/*
 * Drives the customer register window through its buttons, boxes, navigator and search page over a
 * test database, and checks what it shows, what it writes and which messages it raises. CustWindow
 * seeds customers through CustomerStore before the window is built, then shows and activates it,
 * so each test starts on the last customer in key order while browsing. Tests act through object
 * names. They read back widget states, the dialog fake, and the shared LastCustNo and LastCustName
 * fields, and compare stored rows read on a second connection. The buttons and readOnlyBoxes
 * strings encode the expected mode as one character per control, so one comparison covers a whole
 * screen state.
 */
#include "registers/tref_cust_part.h"

#include "custfixture.h"
#include "widgets/enterkeynavigator.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace custfixture;

namespace {

// Exact message texts for a save with no key, a key already taken, the delete question and a
// delete on an empty table. They are compared verbatim, so any change in spacing or dots fails.
const QString NoKey = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString KeyTaken = QStringLiteral("รหัสข้อมูลซ้ำ ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NothingToDelete = QStringLiteral("ไม่มีข้อมูลที่จะลบ ...");

// Boxes in screen order, with the field each shows.
const char *const Boxes[] = {"Edit2", "Edit30", "Edit31", "Edit3", "Edit4", "Edit5",
                             "Edit6", "Edit7",  "Edit8",  "Edit9", "Edit10"};

// The customer register over a test database, shown and active (its first activation done).
struct CustWindow
{
    // Customers are written before the window exists, so its first load sees them. The store goes
    // out of scope before the window is built.
    CustWindow(const TestDatabase &database, const QList<Customer> &customers = {})
        : services(database)
    {
        if (!customers.isEmpty()) {
            CustomerStore seed(database.location());
            for (const Customer &c : customers)
                seed.insert(c);
        }
        // The window is built with the services' context, which records dialogs and the shared
        // last-customer state.
        window = new TRef_Cust_Part(services.context);
        window->show();
        // Activation is forced and waited for, because key focus, Enter handling and focusWidget
        // checks need an active window. activated records whether it happened, and tests that
        // depend on keys assert it.
        QApplication::setActiveWindow(window);
        activated = QTest::qWaitForWindowActive(window);
    }
    // If the window has already freed itself, the QPointer is null and the delete does nothing.
    ~CustWindow() { delete window.data(); }

    QLineEdit *edit(const char *name) const { return window->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QToolButton *tool(const char *name) const { return window->findChild<QToolButton *>(QString::fromLatin1(name)); }
    QPushButton *push(const char *name) const { return window->findChild<QPushButton *>(QString::fromLatin1(name)); }
    QString text(const char *name) const { return edit(name)->text(); }
    // Returns false when the button is absent or disabled, so the caller's QVERIFY reports the
    // refused click. Looking up QAbstractButton finds tool buttons, push buttons and radio buttons
    // alike.
    bool click(const char *name) const
    {
        QAbstractButton *b = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (!b || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    // As typed or pasted: the box's own limits apply.
    void type(const char *name, const QString &value) const
    {
        // selectAll then insert replaces the text in one edit, so length limits and checks see the
        // final value, as with a paste over the box.
        QLineEdit *box = edit(name);
        box->selectAll();
        box->insert(value);
    }
    // Enter is sent to the named box, not to whatever holds focus.
    void enter(const char *name) const { QTest::keyClick(edit(name), Qt::Key_Return); }
    // Object name of the application's focus widget, or an empty name when nothing has focus.
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // Which of add, edit, delete, refresh, navigator, cancel, save, quit and "?" can be pressed.
    QString buttons() const
    {
        // Nine characters, one per control in the order listed above: 1 for enabled, 0 for
        // disabled.
        QString states;
        for (const char *name : {"SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton11", "DBNavigator1",
                                 "SpeedButton6", "SpeedButton8", "SpeedButton2", "BitBtn1"})
            states += window->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1')
                                                                                            : QLatin1Char('0');
        return states;
    }
    // One character per box in Boxes order: r for read-only, w for writable.
    QString readOnlyBoxes() const
    {
        QString states;
        for (const char *name : Boxes)
            states += edit(name)->isReadOnly() ? QLatin1Char('r') : QLatin1Char('w');
        return states;
    }

    // Holds the dialog fake, its queued answers and the shared state fields the register updates.
    CustContext services;
    // Guarded, so tests can tell when the window has deleted itself.
    QPointer<TRef_Cust_Part> window;
    // False if the window never became active within qWaitForWindowActive's wait.
    bool activated = false;
};

// cust_card and cust_branch of one customer, "card|branch".
QString storedTaxId(Connection &connection, const QString &no)
{
    // The key is bound rather than spliced, so keys with quotes or Thai letters need no escaping.
    // A missing customer gives "no row".
    Statement select(connection);
    select << QStringLiteral(" select cust_card, cust_branch from customer where cust_no = :pno ");
    select.bind(QStringLiteral(":pno"), no);
    select.open();
    return select.next() ? select.value(0).toString() + QLatin1Char('|') + select.value(1).toString()
                         : QStringLiteral("no row");
}

// Browsing: add, edit, delete, refresh and navigator on; cancel and save off; quit and the search
// button on.
const QString Browse = QStringLiteral("111110011");
// Adding or editing: only cancel and save on, so nothing else can leave the unsaved record.
const QString Editing = QStringLiteral("000001100");

// Three customers whose keys sort as A10, SN-778, then the Thai key. The register opens on the
// Thai key, and First goes to A10.
QList<Customer> three()
{
    Customer a = customer(QStringLiteral("กข 1234"), QStringLiteral("สมชาย ใจดี"), QStringLiteral("กรุงเทพมหานคร"));
    a.tel = QStringLiteral("081-111");
    a.brand = QStringLiteral("ฮอนด้า");
    Customer b = customer(QStringLiteral("A10"), QStringLiteral("Somsak"), QStringLiteral("นนทบุรี"));
    Customer c = customer(QStringLiteral("SN-778"), QStringLiteral("ประเสริฐ มั่นคง"), QStringLiteral("เชียงใหม่"));
    // A credit term set on one customer, so not every row stores the default.
    c.cre = QStringLiteral("30 วัน");
    return {a, b, c};
}

} // namespace

// Each slot is a QtTest case. Its _data slot supplies the rows, each starting with an engine name.
class TRefCustPartTest : public QObject
{
    Q_OBJECT

private slots:
    // Opened on a filled table: the last customer, read-only but for type and brand,
    // browse buttons; the navigator steps and each record shown becomes the last one.
    void opensAtLastAndSteps_data() { TestDatabase::addEngineRows(); }
    // Checks the opening screen, window flags, boxes writable while browsing, and that every
    // record stepped to becomes the remembered customer.
    void opensAtLastAndSteps()
    {
        ORBIT_TEST_DATABASE(database);
        CustWindow w(database, three());
        QVERIFY(w.activated);
        QCOMPARE(w.window->windowTitle(), QStringLiteral(" ทะเบียนลูกค้า"));
        // A top-level window kept on top, with minimize but no maximize, at a fixed size.
        QVERIFY(w.window->isWindow());
        QVERIFY(w.window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w.window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.window->minimumSize(), w.window->maximumSize());
        QCOMPARE(w.tool("SpeedButton1")->text(), QStringLiteral("เ&พิ่ม"));
        QCOMPARE(w.tool("SpeedButton1")->toolTip(), QStringLiteral("เพิ่มข้อมูล"));
        QCOMPARE(w.tool("SpeedButton2")->toolTip(), QStringLiteral("เลิกการทำงาน"));

        QCOMPARE(w.window->mode(), QStringLiteral("normal"));
        QCOMPARE(w.buttons(), Browse);
        // While browsing, only the type and brand boxes, second and third in Boxes, can be typed
        // into.
        QCOMPARE(w.readOnlyBoxes(), QStringLiteral("rwwrrrrrrrr"));
        // Customers in key order: A10, SN-778, กข 1234.
        QCOMPARE(w.text("Edit2"), QStringLiteral("กข 1234"));
        QCOMPARE(w.text("Edit31"), QStringLiteral("ฮอนด้า"));
        QCOMPARE(w.text("Edit8"), QStringLiteral("081-111"));
        // Opening on a record already sets the shared last-customer fields.
        QCOMPARE(w.services.state.LastCustNo, QStringLiteral("กข 1234"));
        QCOMPARE(w.services.state.LastCustName, QStringLiteral("สมชาย ใจดี"));
        QVERIFY(!w.tool("DBNavigator1Next")->isEnabled()); // at the end

        // First goes to A10, the lowest key.
        QVERIFY(w.click("DBNavigator1First"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("A10"));
        QCOMPARE(w.services.state.LastCustNo, QStringLiteral("A10"));
        QVERIFY(!w.tool("DBNavigator1Prior")->isEnabled()); // at the start
        QVERIFY(w.click("DBNavigator1Next"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("SN-778"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("ประเสริฐ มั่นคง"));
        QCOMPARE(w.text("Edit6"), QStringLiteral("เชียงใหม่"));
        // Last returns to the Thai key, the record opened on.
        QVERIFY(w.click("DBNavigator1Last"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("กข 1234"));
        // Stepping never raises a message.
        QVERIFY(w.services.dialogs.shown.isEmpty());
    }

    // Nothing to show: the boxes are empty, Delete says there is nothing to delete, and
    // saving an edit without a key is refused with the window left editing.
    void emptyTable_data() { TestDatabase::addEngineRows(); }
    // An empty table opens with nothing shown and still in browse mode.
    void emptyTable()
    {
        ORBIT_TEST_DATABASE(database);
        CustWindow w(database);
        for (const char *name : Boxes)
            QVERIFY2(w.text(name).isEmpty(), name);
        QCOMPARE(w.buttons(), Browse);

        // Delete with no record shows an information box and writes nothing.
        QVERIFY(w.click("SpeedButton4"));
        QCOMPARE(w.services.dialogs.texts(), QStringList{NothingToDelete});
        QCOMPARE(w.services.dialogs.shown.first().kind, FakeDialogs::Kind::Information);
        auto check = database.connect();
        QVERIFY(storedCustomers(*check).isEmpty());

        // Edit is allowed even with no record. Saving with an empty key is refused, the window
        // stays editing, and focus goes to the key box.
        QVERIFY(w.click("SpeedButton3"));
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.services.dialogs.lastText(), NoKey);
        QCOMPARE(w.services.dialogs.shown.last().kind, FakeDialogs::Kind::Information);
        QCOMPARE(w.window->mode(), QStringLiteral("edit"));
        QCOMPARE(w.buttons(), Editing);
        QCOMPARE(w.focused(), QStringLiteral("Edit2"));
        QVERIFY(storedCustomers(*check).isEmpty());
    }

    // Adding writes exactly what was typed, quotes and all, and leaves the new customer
    // as the last one shown, even when another row ends the list.
    void addSaves_data() { TestDatabase::addEngineRows(); }
    // Every box is filled with quotes of both kinds, to check that they reach the table unchanged.
    void addSaves()
    {
        ORBIT_TEST_DATABASE(database);
        CustWindow w(database, three());
        QVERIFY(w.click("SpeedButton1"));
        QCOMPARE(w.window->mode(), QStringLiteral("add"));
        QCOMPARE(w.buttons(), Editing);
        // While adding, every box, the key included, is writable.
        QCOMPARE(w.readOnlyBoxes(), QStringLiteral("wwwwwwwwwww"));
        QCOMPARE(w.focused(), QStringLiteral("Edit2"));
        for (const char *name : Boxes)
            QVERIFY2(w.text(name).isEmpty(), name);

        // One value per entry in Boxes, in the same order.
        const QStringList values{QStringLiteral("B'1\"x"), QStringLiteral("รถ \"เก๋ง\""), QStringLiteral("O'Brand"),
                                 QStringLiteral("นาย 'เอ' \"บี\""), QStringLiteral("1 ซ.'2'"), QStringLiteral("\""),
                                 QStringLiteral("ตาก"), QStringLiteral("63000"), QStringLiteral("05-'1'"),
                                 QStringLiteral("05\"2"), QStringLiteral("'")};
        for (int i = 0; i < 11; ++i)
            w.type(Boxes[i], values[i]);
        // Keys typed after the paste are appended to the address, so the stored address is the
        // pasted text plus this tail.
        QTest::keyClicks(w.edit("Edit4"), QStringLiteral(" Rd. \"9\"'"));
        QVERIFY(w.click("SpeedButton8"));

        QVERIFY(w.services.dialogs.shown.isEmpty());
        QCOMPARE(w.window->mode(), QStringLiteral("normal"));
        QCOMPARE(w.buttons(), Browse);
        QCOMPARE(w.services.state.LastCustNo, values[0]);
        QCOMPARE(w.services.state.LastCustName, values[3]);
        auto check = database.connect();
        // storedCustomers joins columns in its own order: key, name, address, the boxes after it,
        // the default credit term, grade, then type and brand last.
        const QString stored = QStringList{values[0], values[3], values[4] + QStringLiteral(" Rd. \"9\"'"), values[5],
                                           values[6], values[7], values[8], values[9], QStringLiteral("สด"),
                                           values[10], values[1], values[2]}
                                   .join(QLatin1Char('|'));
        QVERIFY2(storedCustomers(*check).contains(stored), qPrintable(storedCustomers(*check).join(u'\n')));
        // Three seeded plus the one added.
        QCOMPARE(storedCustomers(*check).size(), 4);

        // Another program adds a row that ends the list; the next add still names its own.
        insertRaw(*check, QStringLiteral("ZZ9"), QStringLiteral("อื่น"));
        // ZZ9, added behind the window's back, now ends the table. The add must still remember C7,
        // not the table's last row.
        QVERIFY(w.click("SpeedButton1"));
        w.type("Edit2", QStringLiteral("C7"));
        w.type("Edit3", QStringLiteral("ใหม่"));
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.services.state.LastCustNo, QStringLiteral("C7"));
        QCOMPARE(w.services.state.LastCustName, QStringLiteral("ใหม่"));
    }

    // Cancel drops the typing and shows the record that was current; closing in the
    // middle of an add or an edit writes nothing.
    void cancelAndCloseWriteNothing_data()
    {
        // start is the button that begins the change. closeInstead closes the window instead of
        // pressing cancel.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("closeInstead");
        for (const char *engine : {"sqlite", "postgresql"}) {
            // Add and edit each end with cancel, and each with a close.
            QTest::addRow("%s cancel add", engine) << QString::fromLatin1(engine) << "SpeedButton1" << false;
            QTest::addRow("%s cancel edit", engine) << QString::fromLatin1(engine) << "SpeedButton3" << false;
            QTest::addRow("%s close during add", engine) << QString::fromLatin1(engine) << "SpeedButton1" << true;
            QTest::addRow("%s close during edit", engine) << QString::fromLatin1(engine) << "SpeedButton3" << true;
        }
    }
    // Seeds three customers, starts on A10, and checks that the stored table is unchanged
    // afterwards.
    void cancelAndCloseWriteNothing()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, start);
        QFETCH(bool, closeInstead);
        CustWindow w(database, three());
        auto check = database.connect();
        const QStringList before = storedCustomers(*check);
        // First puts A10 on screen, the record cancel must bring back.
        QVERIFY(w.click("DBNavigator1First"));
        QVERIFY(w.click(qPrintable(start)));
        // Only an add needs a new key.
        if (start == QLatin1String("SpeedButton1"))
            w.type("Edit2", QStringLiteral("NEW1"));
        w.type("Edit3", QStringLiteral("พิมพ์ไว้"));
        w.type("Edit4", QStringLiteral("ที่อยู่ใหม่"));
        // close() must accept, then the window deletes itself, which the QPointer sees once events
        // run.
        if (closeInstead) {
            QVERIFY(w.window->close());
            QTRY_VERIFY(w.window.isNull());
        } else {
            // Cancel must drop the typed name and address and show A10's stored values again.
            QVERIFY(w.click("SpeedButton6"));
            QCOMPARE(w.window->mode(), QStringLiteral("normal"));
            QCOMPARE(w.buttons(), Browse);
            QCOMPARE(w.text("Edit2"), QStringLiteral("A10"));
            QCOMPARE(w.text("Edit3"), QStringLiteral("Somsak"));
            QCOMPARE(w.text("Edit4"), QStringLiteral("นนทบุรี add1"));
            // Back to browse read-only rules.
            QCOMPARE(w.readOnlyBoxes(), QStringLiteral("rwwrrrrrrrr"));
        }
        // Neither path writes: the table reads the same as before.
        QCOMPARE(storedCustomers(*check), before);
        QVERIFY(w.services.dialogs.shown.isEmpty());
    }

    // Editing keeps the key, writes the changes and comes back to the same customer.
    void editSaves_data() { TestDatabase::addEngineRows(); }
    // Changes name and fax of A10, then checks the screen, the shared name and the stored row.
    void editSaves()
    {
        ORBIT_TEST_DATABASE(database);
        CustWindow w(database, three());
        QVERIFY(w.click("DBNavigator1First"));
        QVERIFY(w.click("SpeedButton3"));
        QCOMPARE(w.window->mode(), QStringLiteral("edit"));
        // While editing, the key box stays read-only and every other box opens.
        QCOMPARE(w.readOnlyBoxes(), QStringLiteral("rwwwwwwwwww"));
        // Editing starts in the name box, since the key cannot change.
        QCOMPARE(w.focused(), QStringLiteral("Edit3"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("Somsak"));
        w.type("Edit3", QStringLiteral("Somsak \"Sam\" O'Dee"));
        w.type("Edit9", QStringLiteral("02-999"));
        QVERIFY(w.click("SpeedButton8"));

        QVERIFY(w.services.dialogs.shown.isEmpty());
        QCOMPARE(w.window->mode(), QStringLiteral("normal"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("A10"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("Somsak \"Sam\" O'Dee"));
        QCOMPARE(w.services.state.LastCustName, QStringLiteral("Somsak \"Sam\" O'Dee"));
        auto check = database.connect();
        QVERIFY(storedCustomers(*check).contains(
            QStringLiteral("A10|Somsak \"Sam\" O'Dee|นนทบุรี add1||นนทบุรี|10110||02-999|สด|B|รถยนต์|")));
        // No row was added by the edit.
        QCOMPARE(storedCustomers(*check).size(), 3);

        // Stepping away and back shows what the database holds.
        QVERIFY(w.click("DBNavigator1Last"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("กข 1234"));
        // Refresh re-reads and stays on the same customer.
        w.window->SpeedButton11Click();
        QCOMPARE(w.text("Edit2"), QStringLiteral("กข 1234"));
    }

    // The credit term and limit are shown and saved: a term of "สด" or days, a limit
    // through the number parser, an empty limit none at all. A term or limit that can't
    // be one is refused, its box focused, and nothing written.
    void creditTermAndLimit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("limit");
        // A null limit leaves nothing after the bar.
        QTest::addColumn<QString>("stored");  // "cust_cre|cust_limit" after saving
        QTest::addColumn<QString>("refusal"); // part of the message; empty: saved
        for (const char *engine : {"sqlite", "postgresql"})
            QTest::addRow("%s, 30 days and a limit", engine)
                << QString::fromLatin1(engine) << "30" << "50,000.50" << "30|50000.5" << QString();
        // An empty limit stores null.
        QTest::newRow("cash, no limit") << "sqlite" << "สด" << "" << "สด|" << QString();
        // A term of days written with a word is kept as typed.
        QTest::newRow("days in words") << "sqlite" << "45 วัน" << "0" << "45 วัน|0" << QString();
        // A term that is neither the cash word nor days is refused, so the row keeps its stored
        // cash term and null limit.
        QTest::newRow("a term that is no term") << "sqlite" << "1 ด." << "" << "สด|" << "เครดิต (วัน) ต้องเป็น";
        // A letter O among the digits is not a number.
        QTest::newRow("a limit that is no number") << "sqlite" << "30" << "5O,000" << "สด|" << "วงเงินเครดิต";
        // A limit below zero is refused like text.
        QTest::newRow("a negative limit") << "sqlite" << "30" << "-1" << "สด|" << "วงเงินเครดิต";
    }
    // Edits A10's credit term and limit, saves, and reads the two columns back.
    void creditTermAndLimit()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, term);
        QFETCH(QString, limit);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        CustWindow w(database, three());
        QVERIFY(w.click("DBNavigator1First"));
        // A10 was seeded with the cash term and no limit.
        QCOMPARE(w.text("EditCredit"), QStringLiteral("สด"));
        QCOMPARE(w.text("EditLimit"), QString());
        QVERIFY(w.click("SpeedButton3"));
        w.type("EditCredit", term);
        w.type("EditLimit", limit);
        QVERIFY(w.click("SpeedButton8"));

        auto check = database.connect();
        Statement select(*check);
        select << QStringLiteral(" select cust_cre, cust_limit from customer where cust_no = 'A10' ");
        select.open();
        QVERIFY(select.next());
        const QString row = select.value(0).toString() + QLatin1Char('|')
                            + (select.value(1).isNull() ? QString() : QString::number(select.value(1).toDouble()));
        QCOMPARE(row, stored);
        // An empty refusal means the save went through.
        if (refusal.isEmpty()) {
            QVERIFY2(w.services.dialogs.shown.isEmpty(), qPrintable(w.services.dialogs.texts().join(u'\n')));
            QCOMPARE(w.window->mode(), QStringLiteral("normal"));
            QCOMPARE(w.text("EditCredit"), term);
        } else {
            QVERIFY2(w.services.dialogs.lastText().contains(refusal), qPrintable(w.services.dialogs.lastText()));
            QCOMPARE(w.window->mode(), QStringLiteral("edit"));
            // Focus goes to the box the message names: the term box for a term message, otherwise
            // the limit box.
            QCOMPARE(w.focused(), refusal.startsWith(QStringLiteral("เครดิต")) ? QStringLiteral("EditCredit")
                                                                                : QStringLiteral("EditLimit"));
        }
    }

    // Add and Edit pressed on the search page go back to the record page, where the
    // record is typed and saved; Delete removes the customer shown, not a key left typed.
    void searchPageThenAddEditDelete_data() { TestDatabase::addEngineRows(); }
    // Add and edit from the search page switch back to the record page. Delete acts on the record
    // shown.
    void searchPageThenAddEditDelete()
    {
        ORBIT_TEST_DATABASE(database);
        CustWindow w(database, three());
        // BitBtn1 switches PageControl1 to the search page.
        QVERIFY(w.click("BitBtn1"));
        QCOMPARE(w.window->PageControl1->currentWidget(), w.window->find_cust);
        // Add pressed on the search page returns to the record page and starts the add.
        QVERIFY(w.click("SpeedButton1"));
        QCOMPARE(w.window->PageControl1->currentWidget(), w.window->Tabsheet1);
        QCOMPARE(w.buttons(), Editing);
        w.type("Edit2", QStringLiteral("NEW-1"));
        w.type("Edit3", QStringLiteral("ลูกค้าใหม่"));
        QVERIFY(w.click("SpeedButton8"));
        QVERIFY(w.services.dialogs.shown.isEmpty());
        auto check = database.connect();
        QCOMPARE(storedCustomers(*check).size(), 4);

        QVERIFY(w.click("BitBtn1"));
        // Makes row 0, A10 in key order, the current customer, as a click would.
        w.window->DBGrid1CellClick(0, 0);
        QVERIFY(w.click("SpeedButton3"));
        QCOMPARE(w.window->PageControl1->currentWidget(), w.window->Tabsheet1);
        QCOMPARE(w.window->mode(), QStringLiteral("edit"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("A10"));
        QVERIFY(w.click("SpeedButton6"));

        // Text left in the key box while browsing must not decide what is deleted.
        w.edit("Edit2")->setText(QStringLiteral("SN-778")); // a key left in the box
        // Queued answer for the confirmation box: yes.
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("SpeedButton4"));
        const QString stored = storedCustomers(*check).join(u'\n');
        // A10, the record shown, is gone; the key typed in the box is untouched.
        QVERIFY(!stored.contains(QStringLiteral("A10|")));
        QVERIFY(stored.contains(QStringLiteral("SN-778|")));
    }

    // Each engine answers the delete question yes once and no once.
    void deleteAsks_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("answer");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s yes", engine) << QString::fromLatin1(engine) << true;
            QTest::addRow("%s no", engine) << QString::fromLatin1(engine) << false;
        }
    }
    // Starts on A10 and answers the question with the row's value.
    void deleteAsks()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(bool, answer);
        CustWindow w(database, three());
        QVERIFY(w.click("DBNavigator1First"));
        // The dialog fake returns this answer to the next question it is asked.
        w.services.dialogs.answers = {answer};
        QVERIFY(w.click("SpeedButton4"));
        // Exactly one box, the question, with no message afterwards.
        QCOMPARE(w.services.dialogs.texts(), QStringList{DeleteQuestion});
        auto check = database.connect();
        const QStringList stored = storedCustomers(*check);
        // Yes removes one of three, and no keeps all three.
        QCOMPARE(stored.size(), answer ? 2 : 3);
        QCOMPARE(stored.join(u'\n').contains(QStringLiteral("A10|")), !answer);
        // Yes: the customer after the deleted one is shown.
        QCOMPARE(w.text("Edit2"), answer ? QStringLiteral("SN-778") : QStringLiteral("A10"));
    }

    // The search page finds the first customer whose code or name begins with the text;
    // a miss says so, leaves the customer shown as it was and the text ready to retype.
    void search_data()
    {
        // byCode picks the code radio. Otherwise the name search, which is the default, is used.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found"); // key shown afterwards
        QTest::addColumn<QString>("told");  // the message of a miss
        for (const char *e : {"sqlite", "postgresql"}) {
            const QString engine = QString::fromLatin1(e);
            // A1 is a prefix of A10.
            QTest::addRow("%s code prefix", e) << engine << true << QStringLiteral("A1") << QStringLiteral("A10") << QString();
            QTest::addRow("%s name prefix", e) << engine << false << QStringLiteral("ประเสริฐ") << QStringLiteral("SN-778")
                                               << QString();
            // The Thai key is a code, not the start of a name, so the name search misses.
            QTest::addRow("%s name missed", e) << engine << false << QStringLiteral("กข") << QStringLiteral("SN-778")
                                               << QStringLiteral("ไม่พบชื่อที่ขึ้นต้นด้วย \"กข\"");
            if (engine == QLatin1String("postgresql"))
                continue; // the rest reads the list already in memory
            QTest::addRow("%s code whole", e) << engine << true << QStringLiteral("SN-778") << QStringLiteral("SN-778")
                                              << QString();
            // The code search is case-sensitive: "sn" does not find SN-778.
            QTest::addRow("%s code case counts", e) << engine << true << QStringLiteral("sn") << QStringLiteral("SN-778")
                                                    << QStringLiteral("ไม่พบรหัสที่ขึ้นต้นด้วย \"sn\"");
            QTest::addRow("%s code missed", e) << engine << true << QStringLiteral("B") << QStringLiteral("SN-778")
                                               << QStringLiteral("ไม่พบรหัสที่ขึ้นต้นด้วย \"B\"");
            // Text from the middle of a name is not a prefix.
            QTest::addRow("%s name middle", e) << engine << false << QStringLiteral("ใจดี") << QStringLiteral("SN-778")
                                               << QStringLiteral("ไม่พบชื่อที่ขึ้นต้นด้วย \"ใจดี\"");
            // An empty text is a prefix of everything and finds the first customer in the list.
            QTest::addRow("%s empty text", e) << engine << false << QString() << QStringLiteral("A10") << QString();
        }
    }
    // Starts on SN-778, so a miss can be seen to leave the customer shown unchanged.
    void search()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(bool, byCode);
        QFETCH(QString, text);
        QFETCH(QString, found);
        QFETCH(QString, told);
        CustWindow w(database, three());
        QVERIFY(w.click("DBNavigator1First"));
        QVERIFY(w.click("DBNavigator1Next")); // on SN-778: a failed search stays here
        // Pages and prompt are held, since the checks below read them after each step.
        auto *pages = w.window->findChild<QStackedWidget *>(QStringLiteral("PageControl1"));
        auto *prompt = w.window->findChild<QLabel *>(QStringLiteral("Label45"));
        QVERIFY(w.click("BitBtn1"));
        // The search page is up, with the name prompt and focus in its text box.
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("find_cust"));
        QCOMPARE(prompt->text(), QStringLiteral("ชื่อที่ต้องการค้นหา"));
        QCOMPARE(w.focused(), QStringLiteral("Edit1"));
        if (byCode) {
            // Choosing code changes the prompt.
            QVERIFY(w.click("RadioGroup1Code"));
            QCOMPARE(prompt->text(), QStringLiteral("รหัสที่ต้องการค้นหา"));
        }
        w.type("Edit1", text);
        w.enter("Edit1");
        // A hit raises no box. A miss raises one box naming the text.
        QCOMPARE(w.services.dialogs.texts(), told.isEmpty() ? QStringList() : QStringList{told});
        // After a hit focus moves to Button1, ready to take the row. After a miss it stays in the
        // text box.
        QCOMPARE(w.focused(), told.isEmpty() ? QStringLiteral("Button1") : QStringLiteral("Edit1"));
        auto *grid = w.window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        // The grid's current row shows the found key, or SN-778 after a miss.
        QCOMPARE(grid->currentIndex().siblingAtColumn(0).data().toString(), found);
        // The current row is also selected, so it stands out.
        QVERIFY(grid->selectionModel()->isRowSelected(grid->currentIndex().row()));
        // Button1 takes the current row back to the record page as the shown customer.
        QVERIFY(w.click("Button1"));
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("Tabsheet1"));
        QCOMPARE(w.text("Edit2"), found);
        QCOMPARE(w.services.state.LastCustNo, found);
        QCOMPARE(w.buttons(), Browse);
    }

    // In a list longer than the grid shows, the customer found by name is brought into
    // sight and selected, wherever the grid stood before.
    void searchShowsTheFoundRow_data() { TestDatabase::addEngineRows(); }
    // Sixty customers, K01 to K60, so the grid must scroll to show a row far from the one it
    // opened on.
    void searchShowsTheFoundRow()
    {
        ORBIT_TEST_DATABASE(database);
        QList<Customer> many;
        // Only K03 gets the name searched for. The others are numbered.
        for (int i = 1; i <= 60; ++i)
            many.append(customer(QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0')),
                                 i == 3 ? QStringLiteral("วันดี มีสุข") : QStringLiteral("ลูกค้า %1").arg(i)));
        CustWindow w(database, many);
        QVERIFY(w.click("BitBtn1"));
        auto *grid = w.window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        // True when the current cell is valid, fully inside the viewport and its row selected.
        const auto inSight = [grid] {
            const QModelIndex current = grid->currentIndex();
            return current.isValid() && grid->viewport()->rect().contains(grid->visualRect(current))
                   && grid->selectionModel()->isRowSelected(current.row());
        };
        // The register opens on its last customer, and the grid starts there.
        QCOMPARE(grid->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("K60"));
        // Opening on K60 leaves the grid scrolled to the end of the list.
        QVERIFY(inSight());

        // The search page opened on the name kind, so this searches by name.
        w.type("Edit1", QStringLiteral("วันดี"));
        w.enter("Edit1");
        QCOMPARE(w.services.dialogs.texts(), QStringList());
        // K03 is near the top, so the grid must scroll back to it.
        QCOMPARE(grid->currentIndex().siblingAtColumn(0).data().toString(), QStringLiteral("K03"));
        QVERIFY(inSight());
        // The find also loads the customer into the record page's boxes.
        QCOMPARE(w.text("Edit3"), QStringLiteral("วันดี มีสุข"));
    }

    // A click in the grid makes that customer current and copies the chosen field.
    void gridClickCopiesChoice_data() { TestDatabase::addEngineRows(); }
    // Clicks in the grid copy the name or the code, whichever search kind is chosen, and make the
    // row current.
    void gridClickCopiesChoice()
    {
        ORBIT_TEST_DATABASE(database);
        CustWindow w(database, three());
        QVERIFY(w.click("BitBtn1"));
        auto *grid = w.window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QCOMPARE(grid->model()->rowCount(), 3);
        // Clicks column 1 of a row, so what is copied depends on the kind and not on the column.
        const auto clickRow = [&](int row) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        };
        // Row 2 is the Thai key. With the name kind its name is copied.
        clickRow(2);
        QCOMPARE(w.text("Edit1"), QStringLiteral("สมชาย ใจดี"));
        // With the code kind, a click on row 0 copies A10's code even though the column clicked
        // shows something else.
        QVERIFY(w.click("RadioGroup1Code"));
        clickRow(0);
        QCOMPARE(w.text("Edit1"), QStringLiteral("A10"));
        // Button1 makes the clicked row the record shown.
        QVERIFY(w.click("Button1"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("A10"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("Somsak"));
    }

    // Enter in the key box looks the whole key up: only an exact match counts as taken,
    // and only an add is told so.
    void keyCheck_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("start"); // "" stays browsing
        // The key typed when adding. Browsing and edit rows type nothing and keep the key shown.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("taken");
        for (const char *e : {"sqlite", "postgresql"}) {
            const QString engine = QString::fromLatin1(e);
            // A prefix of a taken key is not taken.
            QTest::addRow("%s add, prefix of a key", e) << engine << "SpeedButton1" << "A1" << false;
            QTest::addRow("%s add, used key", e) << engine << "SpeedButton1" << "A10" << true;
            if (engine == QLatin1String("postgresql"))
                continue; // the rest differs only in the window
            // A key longer than a taken one is not taken.
            QTest::addRow("%s add, longer than a key", e) << engine << "SpeedButton1" << "A100" << false;
            // Case counts: a10 is not A10.
            QTest::addRow("%s add, other case", e) << engine << "SpeedButton1" << "a10" << false;
            QTest::addRow("%s add, empty", e) << engine << "SpeedButton1" << "" << false;
            // The shown key exists, but only an add is told so.
            QTest::addRow("%s browsing, shown key", e) << engine << "" << "" << true;
            // Editing keeps its own key, which exists, without a message.
            QTest::addRow("%s edit, own key", e) << engine << "SpeedButton3" << "" << true;
        }
    }
    // Enter in the key box checks the key, then moves on or stays depending on the result.
    void keyCheck()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, start);
        QFETCH(QString, key);
        QFETCH(bool, taken);
        CustWindow w(database, three());
        if (!start.isEmpty())
            QVERIFY(w.click(qPrintable(start)));
        if (start == QLatin1String("SpeedButton1"))
            w.type("Edit2", key);
        // Focus is set explicitly, since browsing gives the key box no focus of its own.
        w.edit("Edit2")->setFocus();
        w.enter("Edit2");
        // Only an add that hits an existing key raises the message.
        const bool told = taken && start == QLatin1String("SpeedButton1");
        QCOMPARE(w.services.dialogs.texts(), told ? QStringList{KeyTaken} : QStringList{});
        if (told)
            QCOMPARE(w.services.dialogs.shown.first().kind, FakeDialogs::Kind::Information);
        // A taken key keeps focus in the key box, even without a message. Otherwise Enter moves to
        // the type box.
        QCOMPARE(w.focused(), taken ? QStringLiteral("Edit2") : QStringLiteral("Edit30"));
    }

    // By keyboard only: Enter walks type, brand, name, address, province, zip, phone, fax,
    // grade, tax ID, credit term and limit, from the last box on to "บันทึก", and Enter
    // there saves the new customer.
    void enterOrder_data() { TestDatabase::addEngineRows(); }
    // Walks all boxes by Enter alone and saves by Enter on the save button.
    void enterOrder()
    {
        ORBIT_TEST_DATABASE(database);
        // Installed before the window is built, so Enter on the focused save button can press it.
        ButtonEnterKey::install();
        CustWindow w(database, three());
        QVERIFY(w.activated);
        QVERIFY(w.click("SpeedButton1"));
        w.edit("Edit2")->setFocus();
        QTest::keyClicks(w.edit("Edit2"), QStringLiteral("NEW"));
        QStringList walked;
        w.enter("Edit2");
        // Fourteen steps: thirteen boxes from type to limit, then the save button.
        for (int i = 0; i < 14; ++i) {
            walked.append(w.focused());
            // The tax ID stays empty: the branch after it is then passed over.
            auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            // Credit term and limit get values that pass their checks. The tax ID box gets
            // nothing, so its branch box is skipped.
            if (box == w.edit("EditCredit") || box == w.edit("EditLimit"))
                QTest::keyClicks(box, box == w.edit("EditCredit") ? QStringLiteral("30") : QStringLiteral("1000"));
            else if (box && box != w.edit("Edit32"))
                QTest::keyClicks(box, QStringLiteral("x"));
            // Enter goes to whatever holds focus, which is how the walk is followed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(walked.join(u' '),
                 QStringLiteral("Edit30 Edit31 Edit3 Edit4 Edit5 Edit6 Edit7 Edit8 Edit9 Edit10 Edit32 EditCredit "
                                "EditLimit SpeedButton8"));
        // No refusal on the way: the values typed pass every check.
        QCOMPARE(w.services.dialogs.texts(), QStringList());
        QCOMPARE(w.buttons(), Browse);
        auto check = database.connect();
        // Each text box got "x", the term 30, and the new row is stored.
        QVERIFY2(storedCustomers(*check).contains(QStringLiteral("NEW|x|x|x|x|x|x|x|30|x|x|x")),
                 qPrintable(storedCustomers(*check).join(u'\n')));
    }

    // The tax ID with its branch beside it: a branch number typed is stored padded to
    // five digits, the head office as "00000", and no tax ID stores no branch; the record
    // shown again shows what was stored.
    void taxIdAndBranchSaved_data() { TestDatabase::addEngineRows(); }
    // Adds with a branch, shows it, switches to head office, then clears the tax ID.
    void taxIdAndBranchSaved()
    {
        ORBIT_TEST_DATABASE(database);
        CustWindow w(database, three());
        auto *choice = w.window->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
        QVERIFY(choice);
        QVERIFY(w.click("SpeedButton1"));
        // The branch choice opens only once a tax ID is typed.
        QVERIFY(!choice->isEnabled()); // no tax ID yet
        w.type("Edit2", QStringLiteral("กท 55"));
        w.type("Edit3", QStringLiteral("บริษัท ขนส่งดี จำกัด"));
        w.type("Edit32", QStringLiteral("0105536000313"));
        QVERIFY(choice->isEnabled());
        // A new tax ID starts as head office.
        QCOMPARE(choice->currentText(), QStringLiteral("สำนักงานใหญ่"));
        // Index 1 is a numbered branch, whose number is typed into Edit33.
        choice->setCurrentIndex(1);
        w.type("Edit33", QStringLiteral("2"));
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.services.dialogs.texts(), QStringList());
        auto check = database.connect();
        // Branch 2 is stored padded to five digits: 00002.
        QCOMPARE(storedTaxId(*check, QStringLiteral("กท 55")), QStringLiteral("0105536000313|00002"));
        QCOMPARE(w.text("Edit32"), QStringLiteral("0105536000313"));
        QCOMPARE(choice->currentText(), QStringLiteral("สาขาที่"));
        QCOMPARE(w.text("Edit33"), QStringLiteral("00002"));
        // Saving returns to browse, where the choice is closed again.
        QVERIFY(!choice->isEnabled()); // browsing

        // Another customer shows its own (none), and back again.
        QVERIFY(w.click("DBNavigator1First"));
        // A10 has no tax ID, so both boxes are empty.
        QCOMPARE(w.text("Edit32"), QString());
        QCOMPARE(w.text("Edit33"), QString());
        QVERIFY(w.click("DBNavigator1Last"));
        QCOMPARE(w.text("Edit2"), QStringLiteral("กท 55"));
        QCOMPARE(w.text("Edit33"), QStringLiteral("00002"));

        QVERIFY(w.click("SpeedButton3"));
        // Index 0, head office, stores 00000.
        choice->setCurrentIndex(0);
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(storedTaxId(*check, QStringLiteral("กท 55")), QStringLiteral("0105536000313|00000"));

        QVERIFY(w.click("SpeedButton3"));
        // Clearing the tax ID stores no branch either: both columns empty.
        w.type("Edit32", QString());
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.services.dialogs.texts(), QStringList());
        QCOMPARE(storedTaxId(*check, QStringLiteral("กท 55")), QStringLiteral("|"));
    }

    // A tax ID that fails its check is refused naming its box, whether adding or editing:
    // nothing is written, and the window stays on the record with the box focused.
    void badTaxIdRefused_data()
    {
        // adding picks add or edit. typed goes into the tax ID box. message is the exact refusal.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The message for anything but thirteen digits.
        const QString digits = QStringLiteral("เลขประจำตัวผู้เสียภาษี ต้องเป็นตัวเลข 13 หลัก");
        // The message for thirteen digits whose last one fails the check.
        const QString check =
            QStringLiteral("เลขประจำตัวผู้เสียภาษี ไม่ถูกต้อง (เลขหลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจเลขอีกครั้ง");
        const QList<std::tuple<const char *, QString, QString>> refused{
            {"wrong check digit", QStringLiteral("0105536000315"), check},
            {"12 digits", QStringLiteral("010553600031"), digits},
            {"letters", QStringLiteral("0105536OOO313"), digits},
            {"spaces", QStringLiteral("0105 36000313"), digits}};
        // 2 engines × 4 inputs × add and edit: 16 rows.
        for (const char *engine : {"sqlite", "postgresql"})
            for (const auto &[name, typed, message] : refused)
                for (const bool adding : {true, false})
                    QTest::addRow("%s %s %s", engine, name, adding ? "add" : "edit")
                        << QString::fromLatin1(engine) << adding << typed << message;
    }
    // A bad tax ID blocks the save, whether adding or editing.
    void badTaxIdRefused()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(bool, adding);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CustWindow w(database, three());
        auto check = database.connect();
        const QStringList before = storedCustomers(*check);
        QVERIFY(w.click(adding ? "SpeedButton1" : "SpeedButton3"));
        // Only an add needs a key, so the refusal comes from the tax ID.
        if (adding)
            w.type("Edit2", QStringLiteral("NEW1"));
        w.type("Edit3", QStringLiteral("ชื่อใหม่"));
        w.type("Edit32", typed);
        QVERIFY(w.click("SpeedButton8"));

        QCOMPARE(w.services.dialogs.texts(), QStringList{message});
        // An error box, not an information box.
        QCOMPARE(w.services.dialogs.shown.first().kind, FakeDialogs::Kind::Error);
        // The window stays in its mode, with the typed text kept for correction.
        QCOMPARE(w.window->mode(), adding ? QStringLiteral("add") : QStringLiteral("edit"));
        QCOMPARE(w.buttons(), Editing);
        QCOMPARE(w.focused(), QStringLiteral("Edit32"));
        QCOMPARE(w.text("Edit32"), typed);
        QCOMPARE(storedCustomers(*check), before);
        // The edit started on the Thai key, the customer opened on. Its stored tax ID and branch
        // stay empty.
        QCOMPARE(storedTaxId(*check, QStringLiteral("กข 1234")), QStringLiteral("|"));
    }

    // A box takes no more than its column (or its own smaller limit) holds: what would not
    // fit is refused whole, with a message, and what was there stays.
    void overLongTypingRefused_data()
    {
        // box is an object name. limit is the most characters it takes. caption is the name the
        // message uses for it.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("caption");
        const QList<std::tuple<const char *, int, const char *>> boxes{
            {"Edit2", 20, "เลขทะเบียน"}, {"Edit30", 40, "ประเภท"},  {"Edit31", 40, "ยี่ห้อ / รุ่น"},
            {"Edit3", 50, "ชื่อเจ้าของ"}, {"Edit4", 80, "ที่อยู่"},      {"Edit6", 80, "จังหวัด"},
            {"Edit7", 5, "รหัสไปรษณีย์"}, {"Edit8", 25, "โทร."},       {"Edit9", 25, "Fax"},
            {"Edit10", 1, "เกรด"}};
        // One engine only: the limits are checked by the boxes, not the table.
        for (const auto &[box, limit, caption] : boxes)
            QTest::newRow(box) << QStringLiteral("sqlite") << QString::fromLatin1(box) << limit
                               << QString::fromUtf8(caption);
    }
    // Checks both paths into a box: a paste that would overflow and typing past the end.
    void overLongTypingRefused()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, box);
        QFETCH(int, limit);
        QFETCH(QString, caption);
        CustWindow w(database);
        QVERIFY(w.click("SpeedButton1"));
        QLineEdit *edit = w.edit(qPrintable(box));
        const QString message = QStringLiteral("ช่อง \"%1\" รับได้ไม่เกิน %2 ตัวอักษร").arg(caption).arg(limit);

        // Pasting one character too many takes nothing.
        edit->setText(QStringLiteral("x"));
        // Cursor to the end, so the paste is appended to the "x".
        edit->end(false);
        // limit characters after "x" make limit + 1: for Edit7, "x" plus 5 is 6, over its 5, so
        // the paste is refused whole.
        edit->insert(QString(limit, QChar(u'ก')));
        QCOMPARE(edit->text(), QStringLiteral("x"));
        // The warning may come after queued events, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(w.services.dialogs.texts(), QStringList{message});
        QCOMPARE(w.services.dialogs.shown.first().kind, FakeDialogs::Kind::Warning);

        // Typing stops at the limit; the key past it is refused and said so.
        edit->clear();
        w.services.dialogs.shown.clear();
        // Exactly limit characters fit without a word.
        QTest::keyClicks(edit, QString(limit, QChar(u'9')));
        QVERIFY(w.services.dialogs.shown.isEmpty());
        // One more key is refused, the text is unchanged, and the same warning follows.
        QTest::keyClicks(edit, QStringLiteral("7"));
        QCOMPARE(edit->text(), QString(limit, QChar(u'9')));
        QTRY_COMPARE(w.services.dialogs.texts(), QStringList{message});
    }

    // A stored name longer than the name box takes is shown whole, not cut; saving it is
    // refused with a message until it is shortened.
    void longStoredNameShownWhole_data() { TestDatabase::addEngineRows(); }
    // A name longer than the box's own limit, written straight to the table, opens and edits but
    // cannot be saved.
    void longStoredNameShownWhole()
    {
        ORBIT_TEST_DATABASE(database);
        // 70 characters, over the name box's 50.
        const QString longName = QString(70, QChar(u'ช'));
        {
            auto seed = database.connect();
            insertRaw(*seed, QStringLiteral("L1"), longName);
        }
        CustWindow w(database);
        // Shown whole, although typing could not reach this length.
        QCOMPARE(w.text("Edit3"), longName);
        QCOMPARE(w.services.state.LastCustName, longName);
        // Starting an edit raises no message.
        QVERIFY(w.click("SpeedButton3"));
        QVERIFY(w.services.dialogs.shown.isEmpty());
        QVERIFY(w.click("SpeedButton8"));
        // Save names the box and its limit.
        QCOMPARE(w.services.dialogs.texts(), QStringList{QStringLiteral("ข้อความในช่อง ชื่อเจ้าของ ยาวเกิน 50 ตัวอักษร")});
        QCOMPARE(w.window->mode(), QStringLiteral("edit"));
        QCOMPARE(w.focused(), QStringLiteral("Edit3"));

        // Shortening is allowed without a word; then it saves.
        w.services.dialogs.shown.clear();
        // Shortening a text already over the limit is not refused: 70 becomes 69.
        QTest::keyClick(w.edit("Edit3"), Qt::Key_Backspace);
        QCOMPARE(w.text("Edit3").size(), 69);
        // Deleting 30 more leaves 39, within 50.
        w.edit("Edit3")->setSelection(0, 30);
        QTest::keyClick(w.edit("Edit3"), Qt::Key_Delete);
        QCoreApplication::processEvents();
        QVERIFY(w.services.dialogs.shown.isEmpty());
        QVERIFY(w.click("SpeedButton8"));
        QVERIFY(w.services.dialogs.shown.isEmpty());
        auto check = database.connect();
        // The stored name is the 39 characters left.
        QVERIFY(storedCustomers(*check).first().startsWith(QStringLiteral("L1|") + QString(39, QChar(u'ช')) + u'|'));
    }

    // A key already used, saved anyway, is refused by the table and named in Thai; the
    // window keeps the add.
    void duplicateSaveShowsError_data() { TestDatabase::addEngineRows(); }
    // Saves an add whose key exists and expects the table's refusal, turned into a message naming
    // the key.
    void duplicateSaveShowsError()
    {
        ORBIT_TEST_DATABASE(database);
        const QString key = QStringLiteral("A10");
        CustWindow w(database, three());
        QVERIFY(w.click("SpeedButton1"));
        // The key is typed and saved without pressing Enter in the key box, so the earlier key
        // check never runs.
        w.type("Edit2", key);
        w.type("Edit3", QStringLiteral("ซ้ำ"));
        QVERIFY(w.click("SpeedButton8"));
        // The message carries the key that collided.
        QCOMPARE(w.services.dialogs.texts(),
                 QStringList{QStringLiteral("รหัสข้อมูลซ้ำ : เลขทะเบียน \"%1\" มีอยู่แล้ว ...").arg(key)});
        QCOMPARE(w.services.dialogs.shown.first().kind, FakeDialogs::Kind::Error);
        // The add stays open with what was typed, ready for a new key.
        QCOMPARE(w.window->mode(), QStringLiteral("add"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("ซ้ำ"));
        auto check = database.connect();
        // No row was added.
        QCOMPARE(storedCustomers(*check).size(), 3);
    }
};

// Builds the QApplication and runs every slot of the class.
QTEST_MAIN(TRefCustPartTest)
#include "tref_cust_part_test.moc"
