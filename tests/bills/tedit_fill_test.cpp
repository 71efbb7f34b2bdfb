#include "bills/tedit_fill.h"

#include "bills/billeditstore.h"
#include "fillwindow.h"
#include "billcore/stock.h"
#include "data/storeddate.h"
#include "widgets/enterkeynavigator.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>

using namespace fillwindow;

namespace {

// The editing window of one kind over a test database, shown and active.
struct EditWindow
{
    EditWindow(TestDatabase &database, const QString &billMode, int level = 1) : services(database)
    {
        services.state.CurrentLevel = level;
        services.state.LoginName = QStringLiteral("admin");
        window = new Tedit_fill(services.context, BillKind::fromMode(billMode));
        window->show();
        // A window refused for the user's level is disabled and closes on its own: waiting
        // for it to become active would outlive it.
        if (window->isEnabled()) {
            QApplication::setActiveWindow(window);
            activated = QTest::qWaitForWindowActive(window);
        }
    }
    ~EditWindow() { delete window.data(); }

    template <typename T = QWidget>
    T *find(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }
    QString text(const char *name) const
    {
        if (auto *e = find<QLineEdit>(name))
            return e->text();
        return find<QLabel>(name)->text();
    }
    bool click(const char *name) const
    {
        auto *b = find<QAbstractButton>(name);
        if (!b || !b->isVisibleTo(window) || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    void type(const char *name, const QString &value) const
    {
        QLineEdit *box = find<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        box->insert(value);
    }
    void enter(const char *name) const { QTest::keyClick(find(name), Qt::Key_Return); }
    int lines() const { return find<QTableWidget>("DBGrid2")->rowCount(); }
    void selectLine(int row) const { find<QTableWidget>("DBGrid2")->selectRow(row); }
    void clickRow(const char *gridName, int row) const
    {
        auto *grid = find<QTableWidget>(gridName);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Typed into whatever box has the focus, as the user's keyboard does.
    static void keys(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void enterKey() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    WindowContext services;
    QPointer<Tedit_fill> window;
    bool activated = false;
};

double onHand(BillFixture &tables, const QString &product) { return stock::onHand(tables.db(), product); }

const QString BillNo = QStringLiteral("SRVN1000001");

// A closed kind-1 bill of the car: one line of oil, 1 at 890.
void closedOilBill(BillFixture &tables, double discount = 0)
{
    tables.heldHeader({BillNo, Car, QStringLiteral("E01"), discount, {}, {}, {}, {}});
    tables.heldLine(BillNo, Car, {Oil, QStringLiteral("น้ำมันเครื่อง"), 1, 890, 7});
    tables.db().run(QStringLiteral("update outstock set fg_clear = '0'"));
}

// "qty|price|disc_rate|total" of a stored line.
QString amounts(BillFixture &tables, int line)
{
    return tables.lines().value(line).section(QLatin1Char('|'), 2, 5);
}

const QString VatBillNo = QStringLiteral("SRVV2000001");

// A closed kind-2 bill of the car: one line of oil, 1 at 890.
void closedVatBill(BillFixture &tables)
{
    tables.heldHeader({VatBillNo, Car, QStringLiteral("E01"), 0, {}, {}, {}, {}});
    tables.heldLine(VatBillNo, Car, {Oil, QStringLiteral("น้ำมันเครื่อง"), 1, 890, 7});
    tables.db().run(QStringLiteral("update outstock set fg_clear = '0'"));
}

int logCount(BillFixture &tables)
{
    Statement q(tables.db());
    q << QStringLiteral(" select count(*) from bill_log ");
    q.open();
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TeditFillTest : public QObject
{
    Q_OBJECT

private slots:
    // A VAT bill is a tax invoice: closing it in the entry window prints the original
    // and then the copy; printing it again from the editing window prints the copy only.
    void vatBillIssuedThenReprinted_data() { TestDatabase::addEngineRows(); }
    void vatBillIssuedThenReprinted()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        const auto marks = [](const CapturingPreview &preview) {
            QStringList printed;
            for (const QList<report::Page> &showing : preview.shown)
                printed << showing.value(0).text(QStringLiteral("QRLabel57")) + QLatin1Char(' ')
                               + showing.value(0).text(QStringLiteral("QRLabel1")) + QLatin1Char(' ')
                               + showing.value(0).text(QStringLiteral("CopyMark"));
            return printed;
        };
        const QString billNo = QStringLiteral("SRVV2000001");
        const QString title = QStringLiteral(" ใบเสร็จรับเงิน / ใบกำกับภาษี ");
        {
            FillWindow entry(database, QStringLiteral("2"));
            QVERIFY(entry.activated);
            entry.chooseParty(Car);
            entry.addLine(Oil, QStringLiteral("1"));
            entry.services.dialogs.answers = {true};
            entry.services.dialogs.inputs = {QStringLiteral("000001")};
            QVERIFY(entry.click("Button14"));
            QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 0, 0), billNo);
            QCOMPARE(marks(entry.services.preview),
                     (QStringList{billNo + title + QStringLiteral("ต้นฉบับ"), billNo + title + QStringLiteral("สำเนา")}));
        }

        EditWindow w(database, QStringLiteral("2"));
        QVERIFY(w.activated);
        QCOMPARE(w.text("Edit16"), billNo);
        QVERIFY(w.click("Button4"));
        QCOMPARE(marks(w.services.preview), QStringList{billNo + title + QStringLiteral("สำเนา")});
    }

    // A bill paid at closing can't be deleted by its last line: the window says why and
    // keeps showing it as stored.
    void paidBillIsNotDeleted_data() { TestDatabase::addEngineRows(); }
    void paidBillIsNotDeleted()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        {
            FillWindow entry(database, QStringLiteral("1"));
            QVERIFY(entry.activated);
            entry.chooseParty(Car);
            entry.addLine(Oil, QStringLiteral("2"));
            entry.services.dialogs.answers = {true};
            entry.services.dialogs.inputs = {QStringLiteral("000001")};
            QVERIFY(entry.click("Button14")); // Enter in the payment dialog: paid in cash
            QCOMPARE(entry.paymentDialogs, 1);
        }
        EditWindow w(database, QStringLiteral("1"));
        QVERIFY(w.activated);
        QCOMPARE(w.lines(), 1);
        w.services.dialogs.answers = {true};
        w.selectLine(0);
        QVERIFY(w.click("Button7"));
        QVERIFY2(w.services.dialogs.lastText().contains(QStringLiteral("รับชำระแล้ว")), qPrintable(w.services.dialogs.lastText()));
        QCOMPARE(w.lines(), 1);
        QCOMPARE(tables.headers().size(), 1);
        QCOMPARE(onHand(tables, Oil), 8.0);
    }

    // A kind-1 bill from the entry window corrected line by line, header, reprint and
    // deletion by the last line, with stock and the record following every step.
    void roadOfACorrectedBill_data() { TestDatabase::addEngineRows(); }
    void roadOfACorrectedBill()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        QString billNo;
        {
            FillWindow entry(database, QStringLiteral("1"));
            QVERIFY(entry.activated);
            // Closed on credit: nothing was paid on it, so it may be corrected down to nothing.
            entry.pay = [](ClosingPaymentDialog &dialog) {
                dialog.CheckCredit->click();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Return);
            };
            entry.chooseParty(Car);
            entry.addLine(Oil, QStringLiteral("2"));
            entry.addLine(Labour, QStringLiteral("1"));
            entry.type("Edit9", QStringLiteral("50"));
            entry.enter("Edit9");
            entry.services.dialogs.answers = {true};
            entry.services.dialogs.inputs = {QStringLiteral("000001")};
            QVERIFY(entry.click("Button14"));
            billNo = tables.headers().value(0).section(QLatin1Char('|'), 0, 0);
        }
        QCOMPARE(billNo, QStringLiteral("SRVN1000001"));
        QCOMPARE(onHand(tables, Oil), 8.0);

        EditWindow w(database, QStringLiteral("1"));
        QVERIFY(w.activated);
        QCOMPARE(w.text("Edit16"), billNo);
        QCOMPARE(w.text("Edit17"), Car);
        QCOMPARE(w.text("Edit20"), QStringLiteral("50"));
        QCOMPARE(w.lines(), 2);
        QCOMPARE(w.text("Label16"), QStringLiteral("1,980.00"));
        QCOMPARE(w.text("Label22"), QStringLiteral("1,930.00"));
        QCOMPARE(w.text("Label26"), QStringLiteral("1,930.00"));

        // Raising the oil within old 2 + 8 on hand is saved; beyond it is refused.
        w.selectLine(0);
        QVERIFY(w.click("Button6"));
        w.type("MaskEdit12", QStringLiteral("11"));
        QVERIFY(w.click("Button9"));
        QCOMPARE(w.services.dialogs.lastText(), QStringLiteral("จำนวนไม่พอ... 10"));
        QCOMPARE(onHand(tables, Oil), 8.0);
        QCOMPARE(logCount(tables), 0);
        w.type("MaskEdit12", QStringLiteral("abc"));
        QVERIFY(w.click("Button9"));
        QVERIFY(w.services.dialogs.lastText().contains(QStringLiteral("จำนวน")));
        QCOMPARE(logCount(tables), 0);
        w.type("MaskEdit12", QStringLiteral("4"));
        QVERIFY(w.click("Button9"));
        QCOMPARE(onHand(tables, Oil), 6.0);
        QCOMPARE(w.text("Label16"), QStringLiteral("3,760.00"));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 2, 5), QStringLiteral("3760|50|0|3710"));

        // The discount to 0 in the header editor.
        QVERIFY(w.click("Button11"));
        QVERIFY(w.find("Panel4")->isVisibleTo(w.window));
        w.type("Edit15", QStringLiteral("0"));
        QVERIFY(w.click("Button12"));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 2, 5), QStringLiteral("3760|0|0|3760"));
        QCOMPARE(w.text("Edit20"), QStringLiteral("0"));
        QCOMPARE(w.text("Label26"), QStringLiteral("3,760.00"));

        // A line added by code, then the service line deleted.
        QVERIFY(w.click("Button5"));
        w.type("Edit7", Oil);
        w.enter("Edit7");
        w.type("MaskEdit12", QStringLiteral("1"));
        w.type("MaskEdit13", QStringLiteral("900"));
        w.type("MaskEdit14", QStringLiteral("0"));
        QVERIFY(w.click("Button9"));
        QCOMPARE(w.lines(), 3);
        QCOMPARE(onHand(tables, Oil), 5.0);
        w.selectLine(1);
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button7"));
        QCOMPARE(w.lines(), 2);
        QCOMPARE(w.text("Label26"), QStringLiteral("4,460.00"));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 5, 5), QStringLiteral("4460"));

        // Reprinted in the window's kind with the new totals.
        QVERIFY(w.click("Button4"));
        QCOMPARE(w.services.preview.shown.size(), 1);
        const QString printed = [&] {
            QStringList texts;
            for (const report::Page &page : w.services.preview.shown[0])
                texts << page.text("QRLabel57");
            return texts.join(QLatin1Char(','));
        }();
        QVERIFY(printed.contains(billNo));
        QCOMPARE(w.services.preview.shown[0].value(0).text("QRLabel56"), QStringLiteral("4,460.00"));
        QCOMPARE(w.services.preview.shown[0].value(0).text("QRLabel54"), QString()); // lump sum: no tax

        // The remaining lines deleted one by one: the header goes with the last, the bill
        // stays shown without lines until Refresh.
        w.services.dialogs.answers = {true, true};
        w.selectLine(0);
        QVERIFY(w.click("Button7"));
        w.selectLine(0);
        QVERIFY(w.click("Button7"));
        QCOMPARE(w.lines(), 0);
        QVERIFY(tables.headers().isEmpty());
        QCOMPARE(onHand(tables, Oil), 10.0);
        QCOMPARE(w.text("Edit16"), billNo);
        QVERIFY(!w.find("Button6")->isVisibleTo(w.window));
        w.find<QToolButton>("NavFirst")->click();
        QCOMPARE(w.text("Edit16"), billNo);
        QVERIFY(w.click("Button10"));
        QCOMPARE(w.text("Edit16"), QString());

        // One record per change: line changed, header, line added, three lines deleted,
        // the bill deleted.
        QCOMPARE(logCount(tables), 7);
        Statement log(tables.db());
        log << QStringLiteral(" select action, before_text, after_text, usrname from bill_log order by log_id ");
        log.open();
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("แก้ไขรายการ"));
        QVERIFY(log.value(1).toString().contains(QStringLiteral("จำนวน 2 ")));
        QVERIFY(log.value(2).toString().contains(QStringLiteral("จำนวน 4 ")));
        QCOMPARE(log.value(3).toString(), QStringLiteral("admin"));
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("แก้ไขหัวบิล"));
        QVERIFY(log.value(1).toString().contains(QStringLiteral("ส่วนลด 50.00")));
        QVERIFY(log.value(2).toString().contains(QStringLiteral("ส่วนลด 0.00")));
    }

    // The header editor of a stock-in kind shows the party, employee and discount only,
    // and refuses a supplier code that does not exist, naming the box.
    void stockInHeaderEditor_data() { TestDatabase::addEngineRows(); }
    void stockInHeaderEditor()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        {
            FillWindow entry(database, QStringLiteral("3"));
            entry.chooseParty(Supplier);
            entry.addLine(Oil, QStringLiteral("3"));
            entry.services.dialogs.answers = {true};
            entry.services.dialogs.inputs = {QStringLiteral("000001")};
            QVERIFY(entry.click("Button14"));
        }
        EditWindow w(database, QStringLiteral("3"));
        QCOMPARE(w.text("Edit16"), QStringLiteral("BUYN3000001"));
        QCOMPARE(w.text("Label1"), QStringLiteral("รหัสผู้ขาย"));
        QVERIFY(w.click("Button11"));
        QVERIFY(!w.find("Panel4Lower")->isVisibleTo(w.window));
        w.type("Edit13", QStringLiteral("NOSUCH"));
        QVERIFY(w.click("Button12"));
        QVERIFY(w.services.dialogs.lastText().contains(QStringLiteral("\"รหัสผู้ขาย\"")));
        QVERIFY(w.find("Panel4")->isVisibleTo(w.window));
        QCOMPARE(tables.headers(QStringLiteral("g_buy")).value(0).section(QLatin1Char('|'), 1, 1), Supplier);
        QCOMPARE(logCount(tables), 0);
    }

    // The header editor of a stock-in VAT bill shows the supplier's tax invoice as stored
    // and changes it; the change is recorded with what it was before. A stock-in bill
    // without VAT has no such boxes.
    void supplierInvoiceChangedInTheHeaderEditor_data() { TestDatabase::addEngineRows(); }
    void supplierInvoiceChangedInTheHeaderEditor()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        {
            FillWindow entry(database, QStringLiteral("4"));
            entry.chooseParty(Supplier);
            entry.addLine(Oil, QStringLiteral("3"));
            entry.type("Edit22", QStringLiteral("IV-0042"));
            entry.type("Edit23", QStringLiteral("01/12/2569"));
            entry.services.dialogs.answers = {true};
            entry.services.dialogs.inputs = {QStringLiteral("000001")};
            QVERIFY(entry.click("Button14"));
        }
        const auto stored = [&] {
            Statement q(tables.db());
            q << QStringLiteral(" select sup_inv_no, sup_inv_date from g_buy ");
            q.open();
            return q.next() ? q.value(0).toString() + QLatin1Char('|') + dateValue(q.value(1)).toString(Qt::ISODate)
                            : QString();
        };
        QCOMPARE(stored(), QStringLiteral("IV-0042|2026-12-01"));

        EditWindow w(database, QStringLiteral("4"));
        QCOMPARE(w.text("Edit16"), QStringLiteral("BUYV4000001"));
        QVERIFY(w.click("Button11"));
        QVERIFY(w.find("Edit24")->isVisibleTo(w.window));
        QCOMPARE(w.text("Edit24"), QStringLiteral("IV-0042"));
        QCOMPARE(w.text("Edit25"), QStringLiteral("01/12/2569"));

        // A date that can't be read writes nothing.
        w.type("Edit25", QStringLiteral("1/12/69"));
        QVERIFY(w.click("Button12"));
        QCOMPARE(w.services.dialogs.lastText(), QStringLiteral("ข้อมูล วัน เดือน ปี  ไม่ครบ"));
        QCOMPARE(w.focused(), QStringLiteral("Edit25"));
        QCOMPARE(stored(), QStringLiteral("IV-0042|2026-12-01"));
        QCOMPARE(logCount(tables), 0);

        w.type("Edit24", QStringLiteral("IV-0043"));
        w.type("Edit25", QStringLiteral("02/12/2569"));
        QVERIFY(w.click("Button12"));
        QVERIFY(!w.find("Panel4")->isVisibleTo(w.window));
        QCOMPARE(stored(), QStringLiteral("IV-0043|2026-12-02"));
        Statement log(tables.db());
        log << QStringLiteral(" select action, before_text, after_text from bill_log order by log_id ");
        log.open();
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("แก้ไขหัวบิล"));
        QVERIFY2(log.value(1).toString().contains(QStringLiteral("ใบกำกับภาษีผู้ขาย IV-0042 | ลงวันที่ 01/12/2569")),
                 qPrintable(log.value(1).toString()));
        QVERIFY2(log.value(2).toString().contains(QStringLiteral("ใบกำกับภาษีผู้ขาย IV-0043 | ลงวันที่ 02/12/2569")),
                 qPrintable(log.value(2).toString()));
        QVERIFY(!log.next());

        EditWindow lumpSum(database, QStringLiteral("3"));
        QVERIFY(!lumpSum.find("Edit24")->isVisibleTo(lumpSum.window));
    }

    // By keyboard only, typing over what the editor proposes replaces it: a quantity of
    // 1 and a price, whether the line is changed or added from the product list.
    void keyboardTypesOverProposedValues_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("adding");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s change a line", qPrintable(engine)) << engine << false;
            QTest::addRow("%s add from the list", qPrintable(engine)) << engine << true;
        }
    }
    void keyboardTypesOverProposedValues()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        QFETCH(bool, adding);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        closedOilBill(tables);
        ButtonEnterKey::install();
        EditWindow w(database, QStringLiteral("1"));
        QVERIFY(w.activated);

        if (adding) {
            QVERIFY(w.click("Button5"));
            w.clickRow("DBGrid3", 0); // P001: quantity 1, its price 890
        } else {
            w.selectLine(0);
            QVERIFY(w.click("Button6"));
        }
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit12"));
        QCOMPARE(w.text("MaskEdit12"), QStringLiteral("1"));
        QCOMPARE(w.text("MaskEdit13"), QStringLiteral("890"));
        w.keys(QStringLiteral("2"));
        w.enterKey();
        w.keys(QStringLiteral("500"));
        w.enterKey(); // to the discount
        w.enterKey(); // to "บันทึก"
        QCOMPARE(w.focused(), QStringLiteral("Button9"));
        w.enterKey();

        QCOMPARE(w.lines(), adding ? 2 : 1);
        QCOMPARE(amounts(tables, adding ? 1 : 0), QStringLiteral("2|500|0|1000"));
        QCOMPARE(w.services.dialogs.shown.size(), 0);
    }

    // A line added by its code is keyed as in bill entry: quantity 1 and the list price
    // proposed, no stock figure for a service, and stored with the kind's tax marks (a
    // lump-sum bill's line untaxed). A code that finds nothing drops the product picked
    // before, and a save without one is refused with a reason.
    void lineAddedByItsCode_data() { TestDatabase::addEngineRows(); }
    void lineAddedByItsCode()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        closedOilBill(tables);
        EditWindow w(database, QStringLiteral("1"));
        QVERIFY(w.click("Button5"));
        w.type("Edit7", Labour);
        w.enter("Edit7");
        QCOMPARE(w.text("Edit9"), Labour);
        QCOMPARE(w.text("MaskEdit12"), QStringLiteral("1"));
        QCOMPARE(w.text("MaskEdit13"), QStringLiteral("200"));
        QCOMPARE(w.text("MaskEdit15"), QStringLiteral("200"));
        QVERIFY(!w.find("MaskEdit11")->isVisibleTo(w.window));
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit12"));

        w.type("Edit7", QStringLiteral("ZZZ"));
        w.enter("Edit7");
        QVERIFY(w.click("Button9"));
        QCOMPARE(w.services.dialogs.texts(),
                 (QStringList{QStringLiteral("ไม่พบสินค้า \"ZZZ\""),
                              QStringLiteral("ยังไม่ได้เลือกสินค้า ค้นหาสินค้าในช่อง \"รายการที่ค้นหา\" ก่อน")}));
        QCOMPARE(w.lines(), 1);

        w.services.dialogs.shown.clear();
        w.type("Edit7", Labour);
        w.enter("Edit7");
        QVERIFY(w.click("Button9"));
        QVERIFY2(w.services.dialogs.shown.isEmpty(), qPrintable(w.services.dialogs.lastText()));
        QCOMPARE(w.lines(), 2);
        QCOMPARE(tables.lines().value(1), BillNo + QStringLiteral("|S001|1|200|0|200|0|0|5|0|1"));
    }

    // A line save the database refuses leaves the editor open with what was typed and
    // the refusal shown; nothing is written. A bill or line another user deleted meanwhile
    // is said in an error box; any other refusal is another user holding the data.
    void failedLineSaveKeepsTheEditorOpen_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        const QString locked = QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ มี USER อื่น กำลัง Lock ข้อมูลอยู่ สักครู่ .. ลองใหม่...");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            // Every change is recorded in bill_log: without it no change can be written.
            QTest::addRow("%s record of changes missing", qPrintable(engine))
                << engine << QStringLiteral("drop table bill_log") << locked << int(FakeDialogs::Kind::Message);
            QTest::addRow("%s bill deleted by another user", qPrintable(engine))
                << engine << QStringLiteral("delete from g_sale where bill_no = '%1'").arg(BillNo)
                << QStringLiteral("ไม่พบบิล %1 แล้ว ผู้ใช้อื่นอาจลบไปแล้ว กด Refresh").arg(BillNo)
                << int(FakeDialogs::Kind::Error);
            QTest::addRow("%s line deleted by another user", qPrintable(engine))
                << engine << QStringLiteral("delete from outstock where bill_no = '%1'").arg(BillNo)
                << QStringLiteral("รายการนี้ถูกลบไปแล้ว กด Refresh") << int(FakeDialogs::Kind::Error);
        }
    }
    void failedLineSaveKeepsTheEditorOpen()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        QFETCH(int, kind);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        closedOilBill(tables);
        EditWindow w(database, QStringLiteral("1"));
        w.selectLine(0);
        QVERIFY(w.click("Button6"));
        w.type("MaskEdit12", QStringLiteral("3"));
        tables.db().run(meanwhile);
        const QStringList linesBefore = tables.lines();
        const QStringList headersBefore = tables.headers();
        const double onHandBefore = onHand(tables, Oil);
        QVERIFY(w.click("Button9"));

        QCOMPARE(w.services.dialogs.texts(), QStringList{message});
        QCOMPARE(int(w.services.dialogs.shown[0].kind), kind);
        QVERIFY(w.find("Panel1")->isVisibleTo(w.window));
        QVERIFY(!w.find("Panel2")->isVisibleTo(w.window));
        QCOMPARE(w.window->lineState(), QStringLiteral("edit"));
        QCOMPARE(w.text("MaskEdit12"), QStringLiteral("3"));
        QCOMPARE(tables.lines(), linesBefore);
        QCOMPARE(tables.headers(), headersBefore);
        QCOMPARE(onHand(tables, Oil), onHandBefore);
        QVERIFY(w.click("Button8")); // the user gives up: the editor closes
        QVERIFY(!w.find("Panel1")->isVisibleTo(w.window));
    }

    // Another user changes the header while the window shows the bill: a line saved in
    // the window keeps that change and the window shows it, with the totals under the
    // stored discount; a header save from what the window had read is refused with a
    // message, and the window shows the stored header.
    void anotherUsersHeaderChange_data() { TestDatabase::addEngineRows(); }
    void anotherUsersHeaderChange()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        closedOilBill(tables);
        EditWindow w(database, QStringLiteral("1"));
        BillEditStore other(database.location(), BillKind(1), QStringLiteral("somchai"));
        const auto changeHeader = [&](double discount, const QString &remarks) {
            const ClosedBill read = *other.bill(BillNo);
            ClosedBill changed = read;
            changed.discount = discount;
            changed.remarks = remarks;
            QVERIFY(other.saveHeader(read, changed, QDateTime(QDate(2026, 12, 12), QTime(11, 0)))
                    == BillEditStore::HeaderSaved::Saved);
        };
        QCOMPARE(w.text("Edit20"), QStringLiteral("0"));

        changeHeader(50, QStringLiteral("ของผู้อื่น"));
        w.selectLine(0);
        QVERIFY(w.click("Button6"));
        w.type("MaskEdit12", QStringLiteral("2"));
        QVERIFY(w.click("Button9"));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 2, 5), QStringLiteral("1780|50|0|1730"));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 11, 11), QStringLiteral("ของผู้อื่น"));
        QCOMPARE(w.text("Edit20"), QStringLiteral("50"));
        QCOMPARE(w.find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("ของผู้อื่น"));
        QCOMPARE(w.text("Label26"), QStringLiteral("1,730.00"));

        changeHeader(20, QStringLiteral("ครั้งที่สอง"));
        QVERIFY(w.click("Button11"));
        w.type("Edit15", QStringLiteral("0"));
        QVERIFY(w.click("Button12"));
        QVERIFY(w.services.dialogs.lastText().startsWith(QStringLiteral("หัวบิล SRVN1000001 ถูกผู้ใช้อื่นแก้ไขไปแล้ว")));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 2, 5), QStringLiteral("1780|20|0|1760"));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 11, 11), QStringLiteral("ครั้งที่สอง"));
        QVERIFY(!w.find("Panel4")->isVisibleTo(w.window));
        QCOMPARE(w.text("Edit20"), QStringLiteral("20"));
        QCOMPARE(w.find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("ครั้งที่สอง"));
        QCOMPARE(w.text("Label26"), QStringLiteral("1,760.00"));
    }

    // The bill-number search lists the kind's bills in number order around the bill
    // shown, which is selected; scrolling reads further pages at either end until every
    // bill is listed, and a row clicked shows its bill. The tool bar keeps its buttons in
    // place while the search hides some of them.
    void searchListsEveryBillAroundTheOneShown_data() { TestDatabase::addEngineRows(); }
    void searchListsEveryBillAroundTheOneShown()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        QStringList numbers;
        for (int i = 1; i <= 250; ++i)
            numbers.append(QStringLiteral("SRVN1%1").arg(i, 6, 10, QLatin1Char('0')));
        tables.db().run(QStringLiteral("begin"));
        for (const QString &number : numbers)
            tables.heldHeader({number, Car, QStringLiteral("E01")});
        tables.db().run(QStringLiteral("commit"));
        const QString shown = numbers[149];

        EditWindow w(database, QStringLiteral("1"));
        QVERIFY(w.activated);
        auto *list = w.find<QTableWidget>("DBGrid1");
        const QPoint printAt = w.find("Button4")->pos();
        QVERIFY(w.click("Button2"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(w.find("Button4")->pos(), printAt);
        w.type("Edit6", shown);
        w.enter("Edit6");
        QCOMPARE(w.text("Edit16"), shown);
        QVERIFY(w.click("Button1"));
        QVERIFY(w.click("Button2"));

        const auto rows = [list] {
            QStringList texts;
            for (int i = 0; i < list->rowCount(); ++i)
                texts.append(list->item(i, 0)->text());
            return texts;
        };
        const auto selected = [list] { return list->currentItem() ? list->currentItem()->text() : QString(); };
        QCOMPARE(selected(), shown);
        QVERIFY(list->rowCount() < numbers.size()); // read a page at a time
        QVERIFY(rows().first() < shown);
        QVERIFY(numbers.join(QLatin1Char(',')).contains(rows().join(QLatin1Char(','))));

        QScrollBar *bar = list->verticalScrollBar();
        for (int turn = 0; turn < 10 && rows().first() != numbers.first(); ++turn)
            bar->setValue(bar->minimum());
        QCOMPARE(rows().first(), numbers.first());
        QCOMPARE(selected(), shown);
        for (int turn = 0; turn < 10 && rows().last() != numbers.last(); ++turn)
            bar->setValue(bar->maximum());
        QCOMPARE(rows(), numbers);
        QCOMPARE(selected(), shown);

        list->scrollToTop();
        w.clickRow("DBGrid1", 0);
        QCOMPARE(w.text("Edit16"), numbers.first());
    }

    // Opened directly for a level the menu does not allow: refused and closed.
    // A closed VAT bill cancelled from the window: the reason is asked for (none cancels
    // nothing), then whether to issue a new invoice. The bill shows as cancelled, takes no
    // correction (each attempt says so) and still reprints, with "ยกเลิก"; its held copy
    // opens in the bill entry window on the same customer.
    void cancelTaxInvoiceAndIssueANewOne_data() { TestDatabase::addEngineRows(); }
    void cancelTaxInvoiceAndIssueANewOne()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        closedVatBill(tables);
        QCOMPARE(onHand(tables, Oil), 9.0);

        EditWindow w(database, QStringLiteral("2"));
        QVERIFY(w.activated);
        FakeDialogs &dialogs = w.services.dialogs;
        QCOMPARE(w.text("Edit16"), VatBillNo);
        QVERIFY(!w.find("LabelCancelled")->isVisibleTo(w.window));

        dialogs.inputs = {QStringLiteral("  ")};
        QVERIFY(w.click("Button16"));
        QCOMPARE(dialogs.lastText(), QStringLiteral("กรุณาระบุเหตุผลที่ยกเลิกใบกำกับภาษี ยังไม่ได้ยกเลิก"));
        QCOMPARE(logCount(tables), 0);

        QPointer<Tfill> entry;
        w.services.menu.makeBillWindow = [&](const QString &, const BillKind &kind) -> QWidget * {
            entry = new Tfill(w.services.context, kind);
            entry->show();
            return entry;
        };
        dialogs.inputs = {QStringLiteral("ชื่อลูกค้าในใบกำกับภาษีผิด")};
        dialogs.answers = {true};
        QVERIFY(w.click("Button16"));
        QVERIFY(w.find("LabelCancelled")->isVisibleTo(w.window));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 0, 0), VatBillNo);
        QCOMPARE(logCount(tables), 1);
        QCOMPARE(w.services.menu.opened, QStringList{QStringLiteral("Tfill 2")});
        QVERIFY(entry);
        QCOMPARE(entry->partyNo(), Car);
        QVERIFY(entry->heldBillNo().startsWith(QStringLiteral("TEMP")));
        QCOMPARE(entry->findChild<QTableWidget *>(QStringLiteral("DBGrid4"))->rowCount(), 1);
        QVERIFY(dialogs.texts().contains(
            QStringLiteral("ยกเลิกใบกำกับภาษี %1 แล้ว\nบิลใหม่ %2 พักไว้ที่ลูกค้า %3").arg(VatBillNo, entry->heldBillNo(), Car)));
        // Given back by the cancelled bill, taken again by its held copy.
        QCOMPARE(onHand(tables, Oil), 9.0);
        delete entry.data();

        for (const char *correction : {"Button5", "Button6", "Button7", "Button11", "Button16"}) {
            const qsizetype before = dialogs.shown.size();
            QVERIFY2(w.click(correction), correction);
            QCOMPARE(dialogs.shown.size(), before + 1);
            QVERIFY2(dialogs.lastText().contains(VatBillNo + QStringLiteral(" ถูกยกเลิก")), qPrintable(dialogs.lastText()));
        }
        QVERIFY(!w.find("Panel1")->isVisibleTo(w.window));
        QVERIFY(!w.find("Panel4")->isVisibleTo(w.window));
        QCOMPARE(w.lines(), 1);

        QVERIFY(w.click("Button4"));
        QCOMPARE(w.services.preview.shown.last().value(0).text(QStringLiteral("CancelMark")), QStringLiteral("ยกเลิก"));
    }

    // With "แก้ไขใบกำกับภาษีที่ออกแล้ว" off the window refuses, before any editor opens or
    // anything is written, what would change a closed VAT bill as printed, and says to
    // use a note or a cancellation; the remarks stay editable.
    void issuedInvoiceKeepsWhatItPrinted_data() { TestDatabase::addEngineRows(); }
    void issuedInvoiceKeepsWhatItPrinted()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        closedVatBill(tables);
        tables.db().run(QStringLiteral("update sys_sys set edit_vat = '0'"));
        const QStringList stored = tables.headers() + tables.lines();

        EditWindow w(database, QStringLiteral("2"));
        QVERIFY(w.activated);
        FakeDialogs &dialogs = w.services.dialogs;
        const QString instead = QStringLiteral("ให้ออกใบลดหนี้ / ใบเพิ่มหนี้ หรือยกเลิกใบกำกับภาษีแล้วออกฉบับใหม่แทน");
        for (const char *lineChange : {"Button5", "Button6", "Button7"}) {
            QVERIFY2(w.click(lineChange), lineChange);
            QVERIFY2(dialogs.lastText().contains(instead), qPrintable(dialogs.lastText()));
            QCOMPARE(dialogs.shown.last().kind, FakeDialogs::Kind::Warning);
        }
        QVERIFY(!w.find("Panel1")->isVisibleTo(w.window));

        QVERIFY(w.click("Button11"));
        w.type("Edit13", QStringLiteral("3กท 5521"));
        QVERIFY(w.click("Button12"));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("เปลี่ยนลูกค้าของใบกำกับภาษี %1 ไม่ได้").arg(VatBillNo)));
        QCOMPARE(tables.headers() + tables.lines(), stored);
        QCOMPARE(logCount(tables), 0);

        w.type("Edit13", Car);
        w.find<QPlainTextEdit>("Memo2")->setPlainText(QStringLiteral("ลูกค้ารับรถพรุ่งนี้"));
        QVERIFY(w.click("Button12"));
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 11, 11), QStringLiteral("ลูกค้ารับรถพรุ่งนี้"));
        QCOMPARE(tables.lines(), stored.mid(1));
    }

    void refusedForALevelTheMenuDoesNotAllow_data() { TestDatabase::addEngineRows(); }
    void refusedForALevelTheMenuDoesNotAllow()
    {
        ORBIT_TEST_DATABASE(database);
        EditWindow w(database, QStringLiteral("1"), 0);
        QCOMPARE(w.services.dialogs.lastText(), QStringLiteral("ผู้ใช้ระดับนี้ไม่มีสิทธิ์เปิดหน้าต่างนี้"));
        QTRY_VERIFY(w.window.isNull());
        QVERIFY(!w.services.state.BillEditOpen);
    }
};

QTEST_MAIN(TeditFillTest)
#include "tedit_fill_test.moc"
