/*
 * Drives the supplier register window through RegisterWindow<TRef_Supply> against a test database,
 * then checks the boxes, the button set, the dialogs the fake service recorded and the rows in the
 * supply table. Unlike the employee register, this window writes the supplier it shows into the
 * shared state's LastCustNo and LastCustName, and several cases check that hand-over. Cases with a
 * _data function run once per engine, and the rest run on SQLite alone. The cases cover adding,
 * editing, deleting, cancelling, searching, the key check on Enter, the Enter order through the
 * boxes, width limits, and the tax ID and branch. The last two cases drive SupplyStore directly,
 * without a window.
 */
#include "registers/supplystore.h"
#include "registers/tref_supply.h"

#include "data/dberror.h"
#include "supsalefixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

using SupplyWindow = RegisterWindow<TRef_Supply>;

// Compared word for word with the recorded dialog texts, including EmptyKey's trailing space, so
// the window's wording and these strings must change together.
const QString EmptyKey = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString DuplicateKey = QStringLiteral("รหัสข้อมูลซ้ำ ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NothingToDelete = QStringLiteral("ไม่มีข้อมูลที่จะลบ ...");
// FirstName and SecondName are the seeded names of S0001 and S0002.
const QString FirstName = QStringLiteral("บริษัท อะไหล่ยนต์ไทย จำกัด");
const QString SecondName = QStringLiteral("ห้างหุ้นส่วนจำกัด เย็นฉ่ำแอร์");

// Column order sets the row indices used below: [0] key, [1] name, [6] phone, [8] credit term
// (cust_cre) and [9] group.
const QStringList Columns{QStringLiteral("cust_no"),  QStringLiteral("cust_name"), QStringLiteral("cust_add1"),
                          QStringLiteral("cust_add2"), QStringLiteral("cust_add4"), QStringLiteral("cust_zip"),
                          QStringLiteral("cust_tel"),  QStringLiteral("cust_fax"),  QStringLiteral("cust_cre"),
                          QStringLiteral("cust_group")};

QList<QStringList> suppliers(const TestDatabase &database)
{
    // connect() is reached through a const_cast so helpers can take the database by const
    // reference; each call reads the table afresh.
    auto connection = const_cast<TestDatabase &>(database).connect();
    return tableRows(*connection, QStringLiteral("supply"), Columns, QStringLiteral("cust_no"));
}

// Just the keys, in the order suppliers() returns them, so a whole key list can be compared in one
// check.
QStringList codes(const TestDatabase &database)
{
    QStringList result;
    for (const QStringList &row : suppliers(database))
        result.append(row.first());
    return result;
}

} // namespace

class TRefSupplyTest : public QObject
{
    Q_OBJECT

private slots:
    // Opening shows the last supplier read-only and hands it to the bill window.
    void opensAtLastSupplier_data() { TestDatabase::addEngineRows(); }
    void opensAtLastSupplier()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SupplyWindow supply(database);
        QCOMPARE(supply.window->windowTitle(), QStringLiteral(" ทะเบียนผู้ขาย"));
        // This window is top-level and kept on top, with minimize and close buttons.
        QVERIFY(supply.window->isWindow());
        QVERIFY(supply.window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(supply.window->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(supply.window->windowFlags() & Qt::WindowCloseButtonHint);
        // Opens at the last supplier, S0002, and hands it to the shared state.
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0002"));
        QCOMPARE(supply.text("Edit3"), SecondName);
        QCOMPARE(supply.text("Edit7"), QStringLiteral("11000"));
        QCOMPARE(supply.services.state.LastCustNo, QStringLiteral("S0002"));
        QCOMPARE(supply.services.state.LastCustName, SecondName);
        QCOMPARE(supply.buttons(), BrowseButtons);
        // Every text box, the key included, is read-only while browsing.
        for (const char *name : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
            QVERIFY2(supply.edit(name)->isReadOnly(), name);
        // The search panel starts hidden.
        QVERIFY(!supply.window->findChild<QWidget *>(QStringLiteral("Panel3"))->isVisible());

        // Stepping back shows (and hands over) the first supplier.
        supply.click("nbFirst");
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));
        QCOMPARE(supply.services.state.LastCustName, FirstName);
        // At the first record nbPrior is disabled, and moving there raised no dialog.
        QVERIFY(!supply.button("nbPrior")->isEnabled());
        QCOMPARE(supply.services.dialogs.shown.size(), 0);
    }

    void emptyTable_data() { TestDatabase::addEngineRows(); }
    void emptyTable()
    {
        ORBIT_TEST_DATABASE(database, true, false);
        SupplyWindow supply(database);
        // An empty table shows no record and leaves the shared state empty.
        QCOMPARE(supply.text("Edit2"), QString());
        QCOMPARE(supply.services.state.LastCustNo, QString());
        // No record shown: nothing to delete, and the window says so instead of asking.
        supply.click("SpeedButton4");
        QCOMPARE(supply.services.dialogs.texts(), QStringList{NothingToDelete});
        // The message is of the Information kind, not a confirmation, since there is nothing to
        // ask about.
        QCOMPARE(supply.services.dialogs.shown[0].kind, FakeDialogs::Kind::Information);
        // Edit and then Save with no record and an empty key is refused with the empty-key
        // message; the window stays editing and nothing is written.
        supply.click("SpeedButton3");
        supply.click("SpeedButton8");
        QCOMPARE(supply.services.dialogs.lastText(), EmptyKey);
        QCOMPARE(supply.buttons(), EditingButtons);
        QVERIFY(codes(database).isEmpty());
    }

    // A new supplier is written with the cash credit term and becomes the one the bill
    // window's search finds.
    void addSupplier_data() { TestDatabase::addEngineRows(); }
    void addSupplier()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SupplyWindow supply(database);
        supply.click("nbFirst");
        supply.click("SpeedButton1");
        QCOMPARE(supply.buttons(), EditingButtons);
        // The navigator is disabled while adding, so the record cannot change under the typing.
        QVERIFY(!supply.window->findChild<QWidget *>(QStringLiteral("DBNavigator1"))->isEnabled());
        // The key box is writable during Add, unlike during Edit (see editSupplier).
        QVERIFY(!supply.edit("Edit2")->isReadOnly());
        QCOMPARE(supply.text("Edit3"), QString());
        supply.retype("Edit2", QStringLiteral("S0100"));
        supply.retype("Edit3", QStringLiteral("ร้านเครื่องมือช่าง"));
        supply.retype("Edit4", QStringLiteral("9 ถนนพระราม 2"));
        supply.retype("Edit5", QStringLiteral("แขวงบางมด"));
        supply.retype("Edit6", QStringLiteral("กรุงเทพมหานคร"));
        supply.retype("Edit7", QStringLiteral("10150"));
        supply.retype("Edit8", QStringLiteral("02-111-2222"));
        supply.retype("Edit9", QStringLiteral("02-111-2223"));
        supply.retype("Edit10", QStringLiteral("B"));
        supply.click("SpeedButton8");

        QCOMPARE(supply.services.dialogs.shown.size(), 0);
        QCOMPARE(supply.buttons(), BrowseButtons);
        QVERIFY(supply.edit("Edit2")->isReadOnly());
        // The new supplier becomes the one handed over.
        QCOMPARE(supply.services.state.LastCustNo, QStringLiteral("S0100"));
        QCOMPARE(supply.services.state.LastCustName, QStringLiteral("ร้านเครื่องมือช่าง"));
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0100"));
        // The credit-term column, never typed into, is written with a fixed value; the other
        // columns hold what Edit2 to Edit10 held, in column order.
        QCOMPARE(suppliers(database).last(),
                 (QStringList{QStringLiteral("S0100"), QStringLiteral("ร้านเครื่องมือช่าง"),
                              QStringLiteral("9 ถนนพระราม 2"), QStringLiteral("แขวงบางมด"),
                              QStringLiteral("กรุงเทพมหานคร"), QStringLiteral("10150"), QStringLiteral("02-111-2222"),
                              QStringLiteral("02-111-2223"), QStringLiteral("สด"), QStringLiteral("B")}));
    }

    // The supplier's tax ID and branch are written with it; a tax ID that fails its check
    // is refused naming the box, and nothing is written.
    void taxIdAndBranch_data() { TestDatabase::addEngineRows(); }
    void taxIdAndBranch()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SupplyWindow supply(database);
        QApplication::setActiveWindow(supply.window);
        QVERIFY(QTest::qWaitForWindowActive(supply.window));
        // One connection serves every read; stored() fetches the key, tax ID and branch of each
        // row in key order.
        auto connection = database.connect();
        const QStringList taxColumns{QStringLiteral("cust_no"), QStringLiteral("cust_card"), QStringLiteral("cust_branch")};
        const auto stored = [&] { return tableRows(*connection, QStringLiteral("supply"), taxColumns, QStringLiteral("cust_no")); };
        // Snapshot to compare against after the refused save.
        const QList<QStringList> before = stored();

        // Edits the supplier shown on opening, S0002.
        supply.click("SpeedButton3");
        // This tax ID and the accepted one below differ only in the last digit: ending in 2 it
        // fails the check, and ending in 3 it passes.
        supply.retype("Edit32", QStringLiteral("0105536000312"));
        supply.click("SpeedButton8");
        QCOMPARE(supply.services.dialogs.texts(),
                 QStringList{QStringLiteral(
                     "เลขประจำตัวผู้เสียภาษี ไม่ถูกต้อง (เลขหลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจเลขอีกครั้ง")});
        // Refused: still editing, the focus is sent to the tax ID box and the table is unchanged.
        QCOMPARE(supply.buttons(), EditingButtons);
        QCOMPARE(QApplication::focusWidget(), supply.edit("Edit32"));
        QCOMPARE(stored(), before);

        supply.retype("Edit32", QStringLiteral("0105536000313"));
        // Index 1 of ComboBox2 is chosen before a branch number is typed in Edit33.
        supply.window->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentIndex(1);
        // The branch 12 is stored padded to five digits, as 00012.
        supply.retype("Edit33", QStringLiteral("12"));
        supply.click("SpeedButton8");
        // Still one dialog, the refusal above, so this save went through without another.
        QCOMPARE(supply.services.dialogs.shown.size(), 1);
        QCOMPARE(supply.buttons(), BrowseButtons);
        QCOMPARE(stored().last(),
                 (QStringList{QStringLiteral("S0002"), QStringLiteral("0105536000313"), QStringLiteral("00012")}));
        // S0001's tax columns are left as they were.
        QCOMPARE(stored().first(), before.first());
    }

    // Save without a key, or with a key the table already holds, keeps the typing; the
    // taken key is named in Thai.
    void refusedSave_data() { TestDatabase::addEngineRows(); }
    void refusedSave()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SupplyWindow supply(database);
        supply.click("SpeedButton1");
        supply.retype("Edit3", QStringLiteral("ไม่มีรหัส"));
        // Add with a name but no key: Save is refused with an information message and the typed
        // name stays.
        supply.click("SpeedButton8");
        QCOMPARE(supply.services.dialogs.texts(), QStringList{EmptyKey});
        QCOMPARE(supply.services.dialogs.shown[0].kind, FakeDialogs::Kind::Information);
        QCOMPARE(supply.buttons(), EditingButtons);
        QCOMPARE(supply.text("Edit3"), QStringLiteral("ไม่มีรหัส"));

        // S0001 is already stored, so Save now fails with an error naming that key.
        supply.retype("Edit2", QStringLiteral("S0001"));
        supply.click("SpeedButton8");
        QCOMPARE(supply.services.dialogs.shown.size(), 2);
        QCOMPARE(supply.services.dialogs.shown[1].kind, FakeDialogs::Kind::Error);
        QCOMPARE(supply.services.dialogs.lastText(), QStringLiteral("รหัสข้อมูลซ้ำ : รหัสผู้ขาย \"S0001\" มีอยู่แล้ว ..."));
        QCOMPARE(supply.buttons(), EditingButtons);
        QCOMPARE(supply.text("Edit3"), QStringLiteral("ไม่มีรหัส"));
        // The seeded S0001 keeps its name and the table still holds two rows.
        QCOMPARE(suppliers(database)[0][1], FirstName);
        QCOMPARE(codes(database).size(), 2);
    }

    // Editing keeps the key, rewrites the row and stays on it.
    void editSupplier_data() { TestDatabase::addEngineRows(); }
    void editSupplier()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SupplyWindow supply(database);
        supply.click("nbFirst");
        supply.click("SpeedButton3");
        // Editing keeps the key box read-only while the other boxes open.
        QVERIFY(supply.edit("Edit2")->isReadOnly());
        QVERIFY(!supply.edit("Edit3")->isReadOnly());
        QCOMPARE(supply.text("Edit3"), FirstName);
        supply.retype("Edit8", QStringLiteral("02-999-0000"));
        supply.click("SpeedButton8");
        QCOMPARE(supply.services.dialogs.shown.size(), 0);
        QCOMPARE(supply.buttons(), BrowseButtons);
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));
        const QList<QStringList> rows = suppliers(database);
        QCOMPARE(rows.size(), 2);
        // S0001's phone holds the new number while its name and credit term are kept, and S0002's
        // phone is as seeded.
        QCOMPARE(rows[0][6], QStringLiteral("02-999-0000"));
        QCOMPARE(rows[0][1], FirstName);
        QCOMPARE(rows[0][8], QStringLiteral("สด"));
        QCOMPARE(rows[1][6], QStringLiteral("02-525-6677"));
    }

    void deleteSupplier_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("yes");
        for (const char *engine : {"sqlite", "postgresql"}) {
            // Each engine runs once answering yes and once answering no to the delete question.
            QTest::addRow("%s yes", engine) << QString::fromLatin1(engine) << true;
            QTest::addRow("%s no", engine) << QString::fromLatin1(engine) << false;
        }
    }
    void deleteSupplier()
    {
        QFETCH(bool, yes);
        ORBIT_TEST_DATABASE(database, true, true);
        SupplyWindow supply(database);
        supply.click("nbFirst");
        // The queued answer is the reply to the confirmation SpeedButton4 shows.
        supply.services.dialogs.answers = {yes};
        supply.click("SpeedButton4");
        QCOMPARE(supply.services.dialogs.texts(), QStringList{DeleteQuestion});
        QCOMPARE(supply.services.dialogs.shown[0].kind, FakeDialogs::Kind::Confirm);
        // Yes removes S0001 and moves on to S0002; no leaves both rows and stays on S0001.
        if (yes) {
            QCOMPARE(codes(database), QStringList{QStringLiteral("S0002")});
            QCOMPARE(supply.text("Edit2"), QStringLiteral("S0002"));
        } else {
            QCOMPARE(codes(database).size(), 2);
            QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));
        }
    }

    // Add and Edit pressed while the search panel covers the record bring the record
    // back, so that what is typed can be seen and saved; Delete removes the record shown,
    // whatever text was left in the key box.
    void searchPanelThenAddEditDelete_data() { TestDatabase::addEngineRows(); }
    void searchPanelThenAddEditDelete()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        SupplyWindow supply(database);
        TRef_Supply &w = *supply.window;
        // BitBtn1 shows the search panel over the record.
        w.BitBtn1->click();
        QVERIFY(w.Panel3->isVisible());
        // Add brings back the record page (Tabsheet1) and hides the panel.
        supply.click("SpeedButton1");
        QVERIFY(w.Tabsheet1->isVisible());
        QVERIFY(!w.Panel3->isVisible());
        QCOMPARE(supply.buttons(), EditingButtons);
        supply.retype("Edit2", QStringLiteral("S0003"));
        supply.retype("Edit3", QStringLiteral("ร้านใหม่"));
        supply.click("SpeedButton8");
        QCOMPARE(supply.services.dialogs.texts(), QStringList());
        QCOMPARE(codes(database), (QStringList{QStringLiteral("S0001"), QStringLiteral("S0002"), QStringLiteral("S0003")}));

        w.BitBtn1->click();
        // Picks row 0 of the grid, S0001, before Edit.
        w.DBGrid1CellClick(0, 0);
        supply.click("SpeedButton3");
        QVERIFY(w.Tabsheet1->isVisible());
        QCOMPARE(supply.buttons(), EditingButtons);
        QCOMPARE(supply.text("Edit3"), FirstName);
        supply.retype("Edit8", QStringLiteral("02-000-1111"));
        supply.click("SpeedButton8");
        QCOMPARE(suppliers(database)[0][6], QStringLiteral("02-000-1111"));
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));

        // While browsing, the key box is set to S0002 directly; Delete still removes the shown
        // S0001.
        supply.edit("Edit2")->setText(QStringLiteral("S0002")); // a code left in the box
        supply.services.dialogs.answers = {true};
        supply.click("SpeedButton4");
        QCOMPARE(codes(database), (QStringList{QStringLiteral("S0002"), QStringLiteral("S0003")}));
    }

    // Cancel and closing both drop what was typed.
    void cancelAndCloseWriteNothing()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        {
            // The window lives in this scope, so it is gone before the table is read.
            SupplyWindow supply(database);
            supply.click("nbFirst");
            supply.click("SpeedButton1");
            supply.retype("Edit2", QStringLiteral("S0200"));
            supply.retype("Edit3", QStringLiteral("ยกเลิก"));
            // SpeedButton6 cancels the Add and goes back to S0001, read-only again.
            supply.click("SpeedButton6");
            QCOMPARE(supply.buttons(), BrowseButtons);
            QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));
            QCOMPARE(supply.text("Edit3"), FirstName);
            QVERIFY(supply.edit("Edit3")->isReadOnly());

            supply.click("SpeedButton3");
            supply.retype("Edit3", QStringLiteral("ปิดหน้าต่าง"));
            // Closing with an edit pending discards it; the guard turns null once the window is
            // deleted, which QTRY_VERIFY waits for while it processes events.
            supply.window->close();
            QTRY_VERIFY(supply.window.isNull());
        }
        QCOMPARE(codes(database), (QStringList{QStringLiteral("S0001"), QStringLiteral("S0002")}));
        QCOMPARE(suppliers(database)[0][1], FirstName);
    }

    // Enter in the key box: an exactly matching code is a duplicate; a code that only
    // begins like an existing one is free.
    void keyCheck_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<QString>("focus");
        // Keys are compared whole and with letter case, so S000 and s0001 are free although they
        // look like S0001.
        QTest::newRow("add, used") << true << "S0001" << true << "Edit2";
        QTest::newRow("add, beginning of a used code") << true << "S000" << false << "Edit3";
        QTest::newRow("add, other letter case") << true << "s0001" << false << "Edit3";
        QTest::newRow("add, new") << true << "X1" << false << "Edit3";
        // In browse the key box keeps its shown code, no check is made and the focus stays in the
        // box.
        QTest::newRow("browse, shown code") << false << "" << false << "Edit2";
    }
    void keyCheck()
    {
        QFETCH(bool, adding);
        QFETCH(QString, key);
        QFETCH(bool, duplicate);
        QFETCH(QString, focus);
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SupplyWindow supply(database);
        QApplication::setActiveWindow(supply.window);
        QVERIFY(QTest::qWaitForWindowActive(supply.window));
        if (adding) {
            supply.click("SpeedButton1");
            supply.retype("Edit2", key);
        }
        // Focus goes into the key box so that Enter is handled there.
        supply.edit("Edit2")->setFocus();
        supply.enter("Edit2");
        QCOMPARE(supply.services.dialogs.texts(), duplicate ? QStringList{DuplicateKey} : QStringList());
        // A duplicate keeps the focus in the key box, and a free key moves it on to the name box.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void enterWalksTheBoxes()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SupplyWindow supply(database);
        QApplication::setActiveWindow(supply.window);
        QVERIFY(QTest::qWaitForWindowActive(supply.window));
        supply.click("SpeedButton1");
        // From the name box, nine Return presses walk the focus one box at a time.
        supply.edit("Edit3")->setFocus();
        QStringList visited;
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited.append(QApplication::focusWidget()->objectName());
        }
        // Without a tax ID the branch beside it is passed over.
        QCOMPARE(visited, (QStringList{QStringLiteral("Edit4"), QStringLiteral("Edit5"), QStringLiteral("Edit6"),
                                       QStringLiteral("Edit7"), QStringLiteral("Edit8"), QStringLiteral("Edit9"),
                                       QStringLiteral("Edit10"), QStringLiteral("Edit32"), QStringLiteral("SpeedButton8")}));
        // With one, Enter goes on to the branch choice.
        supply.retype("Edit32", QStringLiteral("0105536000313"));
        // With the tax ID filled in, Return moves on to the branch choice instead of the save
        // button.
        supply.edit("Edit32")->setFocus();
        QTest::keyClick(supply.edit("Edit32"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBox2"));
    }

    void search()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SupplyWindow supply(database);
        auto *panel = supply.window->findChild<QWidget *>(QStringLiteral("Panel3"));
        auto *prompt = supply.window->findChild<QLabel *>(QStringLiteral("Label45"));
        auto *grid = supply.window->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        auto *back = supply.window->findChild<QPushButton *>(QStringLiteral("Button1"));
        supply.window->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(panel->isVisible());
        QCOMPARE(prompt->text(), QStringLiteral("ชื่อที่ต้องการค้นหา"));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("รหัสผู้ขาย"));
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ชื่อผู้ขาย"));

        // By name, by its beginning.
        supply.retype("Edit1", QStringLiteral("บริษัท"));
        // Enter with the beginning of S0001's name moves to S0001.
        supply.enter("Edit1");
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));
        // No match: said so, and the list stays where it was.
        supply.retype("Edit1", QStringLiteral("ไม่มี"));
        supply.enter("Edit1");
        // A name that no supplier begins with leaves S0001 shown and reports the typed text.
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));
        QCOMPARE(supply.services.dialogs.texts(), QStringList{QStringLiteral("ไม่พบชื่อผู้ขายที่ขึ้นต้นด้วย \"ไม่มี\"")});
        supply.services.dialogs.shown.clear();

        // By code; a click on the grid copies the code.
        supply.window->findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item0"))->click();
        // Choosing the code option changes the prompt.
        QCOMPARE(prompt->text(), QStringLiteral("รหัสที่ต้องการค้นหา"));
        supply.retype("Edit1", QStringLiteral("S0002"));
        supply.enter("Edit1");
        // A code search hands the supplier it finds to the shared state.
        QCOMPARE(supply.services.state.LastCustNo, QStringLiteral("S0002"));
        // Clicking the name cell of row 0 copies that row's code, S0001, into the search box.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        QCOMPARE(supply.text("Edit1"), QStringLiteral("S0001"));

        // Leaving the panel shows S0001 in the browse state, with no dialog since the list was
        // cleared above.
        back->click();
        QVERIFY(!panel->isVisible());
        QCOMPARE(supply.text("Edit2"), QStringLiteral("S0001"));
        QCOMPARE(supply.text("Edit3"), FirstName);
        QCOMPARE(supply.buttons(), BrowseButtons);
        QCOMPARE(supply.services.dialogs.shown.size(), 0);
    }

    // Typing or pasting past a box's width is refused whole, with a message; the
    // store refuses a value longer than its column before writing anything.
    void overLongValues_data() { TestDatabase::addEngineRows(); }
    void overLongValues()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        {
            SupplyWindow supply(database);
            supply.click("SpeedButton1");
            supply.retype("Edit2", QStringLiteral("S0003"));
            // S000345 has 7 characters, past the 5-character key box, so the text typed before it,
            // S0003, stays.
            supply.retype("Edit2", QStringLiteral("S000345"));
            QCOMPARE(supply.text("Edit2"), QStringLiteral("S0003"));
            // 51 copies of U+0E01 exceed the 50-character name box and are refused whole.
            supply.retype("Edit3", QString(51, QChar(0x0E01)));
            QCOMPARE(supply.text("Edit3"), QString());
            // The one-character grade box refuses AB.
            supply.retype("Edit10", QStringLiteral("AB"));
            QCOMPARE(supply.text("Edit10"), QString());
            QCOMPARE(supply.shownAfterEvents(),
                     (QStringList{QStringLiteral("ช่อง \"รหัสผู้ขาย\" รับได้ไม่เกิน 5 ตัวอักษร"),
                                  QStringLiteral("ช่อง \"ชื่อผู้ขาย\" รับได้ไม่เกิน 50 ตัวอักษร"),
                                  QStringLiteral("ช่อง \"เกรด\" รับได้ไม่เกิน 1 ตัวอักษร")}));
            // Exactly 50 characters are accepted and saved unchanged.
            supply.retype("Edit3", QString(50, QChar(0x0E01)));
            supply.click("SpeedButton8");
            QCOMPARE(suppliers(database).last()[1], QString(50, QChar(0x0E01)));
        }

        // The store's limit is the column's 100 characters, not the box's 50: a 101-character name
        // throws DbError with the Invalid condition and a message naming the column.
        SupplyStore store(database.location());
        Supplier tooLong;
        tooLong.no = QStringLiteral("S0009");
        tooLong.name = QString(101, QLatin1Char('n'));
        try {
            store.insert(tooLong);
            QFAIL("an over-long name was written");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::Invalid);
            QCOMPARE(error.text(), QStringLiteral("ข้อความในช่อง SUPPLY.CUST_NAME ยาวเกิน 100 ตัวอักษร"));
        }
        // The refused insert leaves no S0009 row.
        QVERIFY(!store.keyUsed(QStringLiteral("S0009")));
    }

    // The store on its own: exact key look-up, and update and delete by the key.
    void store_data() { TestDatabase::addEngineRows(); }
    void store()
    {
        ORBIT_TEST_DATABASE(database, true, false);
        // The table starts empty, so readAll shows only the two suppliers inserted here.
        SupplyStore store(database.location());
        // Twelve fields in order: key, name, three address lines, zip, phone, fax, credit term,
        // grade, tax ID and branch.
        const Supplier a{QStringLiteral("A10"), QStringLiteral("เอ"), QStringLiteral("1"), QStringLiteral("2"),
                         QStringLiteral("3"), QStringLiteral("10000"), QStringLiteral("t"), QStringLiteral("f"),
                         QStringLiteral("สด"), QStringLiteral("A"), QStringLiteral("0105536000313"),
                         QStringLiteral("00000")};
        // b copies a and then takes its own key and name.
        Supplier b = a;
        b.no = QStringLiteral("B1");
        b.name = QStringLiteral("บี");
        store.insert(a);
        store.insert(b);
        QCOMPARE(store.readAll(), (QList<Supplier>{a, b}));
        QVERIFY(store.keyUsed(QStringLiteral("A10")));
        QVERIFY(!store.keyUsed(QStringLiteral("A1")));
        // keyUsed matches whole keys and letter case, so neither A1 nor a10 counts as used.
        QVERIFY(!store.keyUsed(QStringLiteral("a10")));

        b.name = QStringLiteral("บีใหม่");
        // Grade, tax ID and branch cleared here must come back empty after the update.
        b.grade.clear();
        b.taxId.clear();
        b.branch.clear();
        store.update(b);
        store.remove(QStringLiteral("A10"));
        // Removing a key that is not stored changes nothing and throws nothing, so only the
        // updated b remains.
        store.remove(QStringLiteral("nothing"));
        QCOMPARE(store.readAll(), QList<Supplier>{b});
    }
};

QTEST_MAIN(TRefSupplyTest)
#include "tref_supply_test.moc"
