/*
 * Drives the employee register window through RegisterWindow<TRef_Sale> against a test database.
 * Each case clicks the window's buttons and types into its boxes, then checks the button set, the
 * boxes, the dialogs recorded by the fake dialog service and the rows left in the sale table.
 * Cases with a _data function run once per engine listed there. Cases that build TestDatabase with
 * "sqlite" directly run on that engine alone. The last case drives SaleStore by itself, without a
 * window.
 */
#include "registers/salestore.h"
#include "registers/tref_sale.h"

#include "data/dberror.h"
#include "supsalefixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

using SaleWindow = RegisterWindow<TRef_Sale>;

// Compared word for word with the recorded dialog texts, so the window's wording and these strings
// must change together.
const QString NumberMissing = QStringLiteral("ใส่ข้อมูลตัวเลข ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString DuplicateKey = QStringLiteral("รหัสข้อมูลซ้ำ ...");

// Column order sets the index of each value in the rows employees() returns: [0] is the key, [1]
// the name, [7] the commission and [8] the salary, as the checks below read them.
const QStringList Columns{QStringLiteral("sale_no"),   QStringLiteral("sale_name"), QStringLiteral("sale_add1"),
                          QStringLiteral("sale_add2"), QStringLiteral("sale_add4"), QStringLiteral("sale_zip"),
                          QStringLiteral("sale_tel"),  QStringLiteral("sale_com"),  QStringLiteral("salary")};

QList<QStringList> employees(const TestDatabase &database)
{
    // connect() is reached through a const_cast so helpers can take the database by const
    // reference; each call reads the table afresh, so a check sees what the last Save wrote.
    auto connection = const_cast<TestDatabase &>(database).connect();
    // The checks read rows by position, E01 before E02 and a new E10 last, so they depend on the
    // rows coming back in sale_no order.
    return tableRows(*connection, QStringLiteral("sale"), Columns, QStringLiteral("sale_no"));
}

void makeActive(QWidget *window)
{
    // Focus checks below read QApplication::focusWidget, which follows the active window, so the
    // window is activated and waited for first.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Gives an empty string when no widget has focus, so a focus comparison fails cleanly rather than
// dereferencing null.
QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

} // namespace

class TRefSaleTest : public QObject
{
    Q_OBJECT

private slots:
    // The data rows come from addEngineRows, one per engine.
    void opensAtLastEmployee_data() { TestDatabase::addEngineRows(); }
    void opensAtLastEmployee()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SaleWindow sale(database);
        // Unlike the supplier register, this window is not kept on top.
        QCOMPARE(sale.window->windowTitle(), QStringLiteral(" ทะเบียนพนักงาน"));
        QVERIFY(!(sale.window->windowFlags() & Qt::WindowStaysOnTopHint));
        // The last employee by key is E02, so opening shows it with commission 3 and salary 15000.
        QCOMPARE(sale.text("Edit2"), QStringLiteral("E02"));
        QCOMPARE(sale.text("Edit3"), QStringLiteral("สุดา ขยันงาน"));
        QCOMPARE(sale.text("Edit9"), QStringLiteral("3"));
        QCOMPARE(sale.text("Edit10"), QStringLiteral("15000"));
        QCOMPARE(sale.buttons(), BrowseButtons);
        // The commission box is read-only while browsing.
        QVERIFY(sale.edit("Edit9")->isReadOnly());
        // The employee register hands nothing to the bill window.
        QCOMPARE(sale.services.state.LastCustNo, QString());
        QCOMPARE(sale.services.state.LastCustName, QString());
    }

    // Add starts the numbers at 0; a commission with decimals is stored as typed.
    void addEmployee_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("stored");
        for (const char *engine : {"sqlite", "postgresql"}) {
            // Each engine gets two rows: the commission left at the 0 that Add fills in, stored as
            // "0", and 7.5 typed, stored as "7.5".
            QTest::addRow("%s untouched", engine) << QString::fromLatin1(engine) << QString() << "0";
            QTest::addRow("%s 7.5", engine) << QString::fromLatin1(engine) << "7.5" << "7.5";
        }
    }
    void addEmployee()
    {
        QFETCH(QString, commission);
        QFETCH(QString, stored);
        ORBIT_TEST_DATABASE(database, true, true);
        SaleWindow sale(database);
        // SpeedButton1 is Add: it switches to the editing buttons, puts 0 in both number boxes and
        // empties the name.
        sale.click("SpeedButton1");
        QCOMPARE(sale.buttons(), EditingButtons);
        QCOMPARE(sale.text("Edit9"), QStringLiteral("0"));
        QCOMPARE(sale.text("Edit10"), QStringLiteral("0"));
        QCOMPARE(sale.text("Edit3"), QString());
        sale.retype("Edit2", QStringLiteral("E10"));
        sale.retype("Edit3", QStringLiteral("ประยุทธ ทำดี"));
        sale.retype("Edit7", QStringLiteral("10200"));
        sale.retype("Edit8", QStringLiteral("081-555-0000"));
        // In the untouched row the commission keeps Add's 0.
        if (!commission.isEmpty())
            sale.retype("Edit9", commission);
        // SpeedButton8 saves; no dialog may appear and the window goes back to browsing, on the
        // new record.
        sale.click("SpeedButton8");
        QCOMPARE(sale.shownAfterEvents(), QStringList());
        QCOMPARE(sale.buttons(), BrowseButtons);
        QCOMPARE(sale.text("Edit2"), QStringLiteral("E10"));
        // Saving an employee leaves the shared last-customer state empty.
        QCOMPARE(sale.services.state.LastCustNo, QString());
        // The boxes not typed into (three address lines) are stored empty, the salary keeps Add's
        // 0, and the commission column holds the row's expected value, such as "7.5".
        QCOMPARE(employees(database).last(),
                 (QStringList{QStringLiteral("E10"), QStringLiteral("ประยุทธ ทำดี"), QString(), QString(), QString(),
                              QStringLiteral("10200"), QStringLiteral("081-555-0000"), stored, QStringLiteral("0")}));
    }

    void editAndDelete_data() { TestDatabase::addEngineRows(); }
    void editAndDelete()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SaleWindow sale(database);
        // nbFirst moves to E01 before SpeedButton3 starts editing it; the key box stays read-only,
        // so the key cannot change during an edit.
        sale.click("nbFirst");
        sale.click("SpeedButton3");
        QVERIFY(sale.edit("Edit2")->isReadOnly());
        // The typed 18500.50 comes back from the table as 18500.5 in column [8], while the name in
        // [1] is left as it was.
        sale.retype("Edit10", QStringLiteral("18500.50"));
        sale.click("SpeedButton8");
        QCOMPARE(sale.text("Edit2"), QStringLiteral("E01"));
        QCOMPARE(employees(database)[0][8], QStringLiteral("18500.5"));
        QCOMPARE(employees(database)[0][1], QStringLiteral("มานพ ช่างดี"));

        // answers queues the reply to the next confirmation; true accepts the deletion that
        // SpeedButton4 asks about.
        sale.services.dialogs.answers = {true};
        sale.click("SpeedButton4");
        QCOMPARE(sale.services.dialogs.texts(), QStringList{DeleteQuestion});
        // After E01 is deleted only E02 is left, and the window moves on to show it.
        QCOMPARE(employees(database).size(), 1);
        QCOMPARE(employees(database)[0][0], QStringLiteral("E02"));
        QCOMPARE(sale.text("Edit2"), QStringLiteral("E02"));
    }

    // A text in a number box that is no number stops Save with a message naming the box.
    void numberBoxes()
    {
        // Runs on SQLite only, since it builds the database directly instead of through data rows.
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SaleWindow sale(database);
        sale.click("SpeedButton1");
        sale.retype("Edit2", QStringLiteral("E20"));
        // The salary box takes any text; the check comes at Save, whose message quotes the text
        // and the box's label.
        sale.retype("Edit10", QStringLiteral("หนึ่งหมื่น"));
        sale.click("SpeedButton8");
        QCOMPARE(sale.services.dialogs.texts(),
                 QStringList{QStringLiteral("'หนึ่งหมื่น' ในช่อง \"เงินเดือน\" ไม่ใช่ตัวเลข")});
        // The salary is made valid and the recorded dialogs are cleared, so the next check sees
        // only the commission message.
        sale.retype("Edit10", QStringLiteral("0"));
        sale.services.dialogs.shown.clear();

        // A lone minus sign is not a number either; it is reported as an error and nothing is
        // written, leaving the two seeded rows.
        sale.retype("Edit9", QStringLiteral("-"));
        sale.click("SpeedButton8");
        QCOMPARE(sale.services.dialogs.shown.size(), 1);
        QCOMPARE(sale.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QCOMPARE(sale.services.dialogs.lastText(), QStringLiteral("'-' ในช่อง \"คอมมิสชั่น\" ไม่ใช่ตัวเลข"));
        QCOMPARE(sale.buttons(), EditingButtons);
        QCOMPARE(employees(database).size(), 2);
    }

    // A number outside what its box stands for stops Save with a message naming the box;
    // nothing is written and the window stays adding.
    void numbersOutOfRange_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray e = engine.toLatin1();
            // Four rows per engine: commission 150 and -1 against the 0 to 100 range, salary
            // -15000 below zero, and 9999999999999, whose 13 integer digits pass the 12 that the
            // salary's upper bound allows.
            QTest::addRow("%s commission over 100", e.data())
                << engine << "Edit9" << "150" << "ช่อง \"คอมมิสชั่น\" ต้องอยู่ระหว่าง 0 ถึง 100";
            QTest::addRow("%s commission below zero", e.data())
                << engine << "Edit9" << "-1" << "ช่อง \"คอมมิสชั่น\" ต้องอยู่ระหว่าง 0 ถึง 100";
            QTest::addRow("%s salary below zero", e.data())
                << engine << "Edit10" << "-15000" << "ช่อง \"เงินเดือน\" ต้องอยู่ระหว่าง 0 ถึง 999,999,999,999.99";
            QTest::addRow("%s salary beyond the column", e.data())
                << engine << "Edit10" << "9999999999999" << "ช่อง \"เงินเดือน\" ต้องอยู่ระหว่าง 0 ถึง 999,999,999,999.99";
        }
    }
    void numbersOutOfRange()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ORBIT_TEST_DATABASE(database, true, true);
        SaleWindow sale(database);
        sale.click("SpeedButton1");
        sale.retype("Edit2", QStringLiteral("E30"));
        // qPrintable turns the row's box name into the const char* the helpers take; the pointer
        // lasts until the end of the full expression, which covers each call.
        sale.retype(qPrintable(box), typed);
        // The box keeps the out-of-range text as typed; the refusal comes only at Save.
        QCOMPARE(sale.text(qPrintable(box)), typed);
        sale.click("SpeedButton8");
        // The dialog list, read through shownAfterEvents, must hold just the message for this box.
        QCOMPARE(sale.shownAfterEvents(), QStringList{message});
        QCOMPARE(sale.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QCOMPARE(sale.buttons(), EditingButtons);
        // Still the two seeded rows, so nothing was written.
        QCOMPARE(employees(database).size(), 2);
    }

    // Leaving an empty number box while adding or editing sends the focus back with a
    // message; in the browse state the read-only boxes let the focus go.
    void emptyNumberBox_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("trapped");
        // Each row names the box left empty and the box the focus moves to, which is chosen so
        // that the focus really leaves the box under test.
        QTest::newRow("add, commission") << "add" << "Edit9" << "Edit10" << true;
        QTest::newRow("edit, salary") << "edit" << "Edit10" << "Edit3" << true;
        QTest::newRow("browse, commission") << "browse" << "Edit9" << "Edit10" << false;
        QTest::newRow("browse, salary") << "browse" << "Edit10" << "Edit3" << false;
    }
    void emptyNumberBox()
    {
        QFETCH(QString, mode);
        QFETCH(QString, box);
        QFETCH(QString, next);
        QFETCH(bool, trapped);
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        {
            // An employee stored without commission or salary shows empty boxes.
            auto connection = database.connect();
            // Nulls both number columns on every row, so the shown employee has empty commission
            // and salary boxes without any typing.
            connection->run(QStringLiteral("update sale set sale_com = null, salary = null"));
        }
        SaleWindow sale(database);
        makeActive(sale.window);
        QCOMPARE(sale.text("Edit9"), QString());
        // Add puts 0 in both boxes, so the box under test is emptied again; Edit keeps the nulls
        // read from the table; browse changes nothing.
        if (mode == QLatin1String("add")) {
            sale.click("SpeedButton1");
            sale.retype(qPrintable(box), QString());
        } else if (mode == QLatin1String("edit")) {
            sale.click("SpeedButton3");
        }
        // Focus goes to the box first so that moving it to next counts as leaving the box.
        sale.edit(qPrintable(box))->setFocus();
        QCOMPARE(focused(), box);
        sale.edit(qPrintable(next))->setFocus();
        // Lets queued focus handling run before the checks.
        QCoreApplication::processEvents();
        // A trapped box shows one message and takes the focus back; a read-only box in browse
        // shows none and lets the focus go.
        QCOMPARE(sale.services.dialogs.texts(), trapped ? QStringList{NumberMissing} : QStringList());
        QCOMPARE(focused(), trapped ? box : next);
        // Filled in, the box lets the focus go.
        if (trapped) {
            // Once the box holds 1, leaving it works and the dialog count stays at the one shown
            // before.
            sale.retype(qPrintable(box), QStringLiteral("1"));
            sale.edit(qPrintable(next))->setFocus();
            QCoreApplication::processEvents();
            QCOMPARE(focused(), next);
            QCOMPARE(sale.services.dialogs.shown.size(), 1);
        }
    }

    // Both number boxes empty: the user is told once per try, the focus does not bounce
    // between them, and Cancel still leaves.
    void bothNumberBoxesEmpty()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SaleWindow sale(database);
        makeActive(sale.window);
        sale.click("SpeedButton1");
        // Both boxes are emptied after Add filled them with 0.
        sale.retype("Edit9", QString());
        sale.retype("Edit10", QString());
        sale.edit("Edit9")->setFocus();
        // Return in the commission box tries to move on to the salary box, which is empty too.
        QTest::keyClick(sale.edit("Edit9"), Qt::Key_Return);
        // Several event passes give any focus-out handling the chance to repeat; the message must
        // still appear once, with the focus left in Edit9.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(sale.services.dialogs.texts(), QStringList{NumberMissing});
        QCOMPARE(focused(), QStringLiteral("Edit9"));
        // SpeedButton6 cancels even with empty boxes and brings back E02's stored commission of 3.
        sale.click("SpeedButton6");
        QCOMPARE(sale.buttons(), BrowseButtons);
        QCOMPARE(sale.text("Edit9"), QStringLiteral("3"));
    }

    void keyCheckAndLimits()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SaleWindow sale(database);
        makeActive(sale.window);
        sale.click("SpeedButton1");
        // E0 is not a stored key, so Enter passes the focus on to the name box.
        sale.retype("Edit2", QStringLiteral("E0"));
        sale.enter("Edit2");
        QCOMPARE(focused(), QStringLiteral("Edit3"));
        // E01 is stored, so Enter shows the duplicate-key message and keeps the focus in the key
        // box.
        sale.retype("Edit2", QStringLiteral("E01"));
        sale.edit("Edit2")->setFocus();
        sale.enter("Edit2");
        QCOMPARE(sale.services.dialogs.texts(), QStringList{DuplicateKey});
        QCOMPARE(focused(), QStringLiteral("Edit2"));
        sale.services.dialogs.shown.clear();

        // The key column holds 5 characters, the name box takes 50.
        sale.retype("Edit2", QStringLiteral("E00001"));
        QCOMPARE(sale.text("Edit2"), QStringLiteral("E01"));
        sale.retype("Edit3", QString(51, QLatin1Char('x')));
        QCOMPARE(sale.text("Edit3"), QString());
        // Both refusals are reported, in the order they happened.
        QCOMPARE(sale.shownAfterEvents(), (QStringList{QStringLiteral("ช่อง \"รหัสพนักงาน\" รับได้ไม่เกิน 5 ตัวอักษร"),
                                                       QStringLiteral("ช่อง \"ชื่อพนักงาน\" รับได้ไม่เกิน 50 ตัวอักษร")}));
    }

    void search()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SaleWindow sale(database);
        auto *panel = sale.window->findChild<QWidget *>(QStringLiteral("Panel3"));
        auto *grid = sale.window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        // BitBtn1 opens the search panel, whose grid lists the key and then the name.
        sale.window->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(panel->isVisible());
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("รหัสพนักงาน"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ชื่อพนักงาน"));
        QCOMPARE(sale.window->findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item0"))->text(),
                 QStringLiteral("รหัสพนักงาน"));
        // The typed text is how E01's name begins; after Enter, Button1 closes the panel and the
        // record found stays shown, with commission 5.
        sale.retype("Edit1", QStringLiteral("มา"));
        sale.enter("Edit1");
        sale.window->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(sale.text("Edit2"), QStringLiteral("E01"));
        QCOMPARE(sale.text("Edit9"), QStringLiteral("5"));
    }

    // Inside the main window's frame the register sits centred.
    void framed()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        RegisterContext services(database);
        QMdiArea area;
        // A 1200 by 800 area gives the register room to be centred in.
        area.resize(1200, 800);
        area.show();
        // addSubWindow hands the window to the area, so this new is freed along with the area.
        auto *window = new TRef_Sale(services.context);
        QMdiSubWindow *frame = area.addSubWindow(window);
        frame->show();
        // The frame's centre must lie within 2 pixels of the viewport's centre on both axes, which
        // allows for rounding on odd sizes.
        const QPoint centre = frame->geometry().center();
        QVERIFY(qAbs(centre.x() - area.viewport()->width() / 2) <= 2);
        QVERIFY(qAbs(centre.y() - area.viewport()->height() / 2) <= 2);
        // The window is set to be deleted when it is closed.
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    }

    void store_data() { TestDatabase::addEngineRows(); }
    void store()
    {
        // With the last argument false the table starts empty, so readAll shows only what this
        // case inserts.
        ORBIT_TEST_DATABASE(database, true, false);
        SaleStore store(database.location());
        // Fields in order: key, name, three address lines, zip, phone, commission and salary; b
        // leaves the text fields empty and both numbers unset.
        Employee a{QStringLiteral("A10"), QStringLiteral("เอ"), QStringLiteral("1"), QStringLiteral("2"),
                   QStringLiteral("3"), QStringLiteral("10000"), QStringLiteral("t"), 7.5, 12000.0};
        Employee b{QStringLiteral("B1"), QStringLiteral("บี"), {}, {}, {}, {}, {}, std::nullopt, std::nullopt};
        store.insert(a);
        store.insert(b);
        // Reading back must give both employees field for field, unset numbers included, in key
        // order A10 then B1.
        QCOMPARE(store.readAll(), (QList<Employee>{a, b}));
        QVERIFY(store.keyUsed(QStringLiteral("A10")));
        // keyUsed matches whole keys: A1 begins A10 but is not itself used.
        QVERIFY(!store.keyUsed(QStringLiteral("A1")));

        // The update replaces the stored commission of 7.5 with 0, and removing B1 leaves A10
        // alone.
        a.commission = 0.0;
        store.update(a);
        store.remove(QStringLiteral("B1"));
        QCOMPARE(store.readAll(), QList<Employee>{a});

        try {
            Employee tooLong;
            // C100000 has 7 characters, more than the 5 the key column holds, so insert throws
            // DbError with the Invalid condition instead of writing.
            tooLong.no = QStringLiteral("C100000");
            store.insert(tooLong);
            QFAIL("an over-long key was written");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::Invalid);
        }
        // Only A10 remains after the refused insert.
        QCOMPARE(store.readAll().size(), 1);
    }
};

QTEST_MAIN(TRefSaleTest)
#include "tref_sale_test.moc"
