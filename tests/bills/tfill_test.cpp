#include "bills/tfill.h"

#include "fillwindow.h"
#include "data/storeddate.h"
#include "widgets/enterkeynavigator.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace fillwindow;

namespace {

const QString NamePrompt = QStringLiteral("ชื่อที่ต้องการค้นหา");
const QString NotEnoughStock = QStringLiteral("จำนวนไม่เพียงพอ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NoLines = QStringLiteral("ไม่มีรายการให้ปิดบัญชี... ");
const QString ConfirmBill = QStringLiteral("ยืนยันทำรายการนี้ หรือไม่ ?");
const QString FirstNumberPrompt = QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");
const QString NotDigits = QStringLiteral("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
const QString NotSix = QStringLiteral("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
const QString Locked = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
const QString Establishment = QStringLiteral("ศูนย์บริการออร์บิท (ตัวอย่าง)");
const QString Today = QStringLiteral("12/12/2569"); // the fake clock's date

// Adds one data row per engine for each of the rows `add` makes; the row names get the
// engine's name in front.
// "<engine> <what>", the name of a data row.
const char *rowName(const QString &engine, const char *what)
{
    static QByteArray name;
    name = engine.toLatin1() + ' ' + what;
    return name.constData(); // newRow copies it
}

template <typename AddRows>
void perEngine(AddRows add)
{
    for (const char *engine : {"sqlite", "postgresql"})
        add(QString::fromLatin1(engine));
}

} // namespace

class TfillTest : public QObject
{
    Q_OBJECT

private slots:
    // Captions, what is shown and which register "new party" opens follow the kind; an
    // unknown kind has a title of two blanks. Opening sets the one-window flag and
    // closing clears it.
    void kindTable_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("partyCode");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("newParty");
        QTest::addColumn<QString>("closeCaption");
        QTest::addColumn<QString>("registerWindow");
        perEngine([](const QString &engine) {
            QTest::newRow(rowName(engine, "kind 1")) << engine << "1" << " การบริการ No VAT ... สำหรับ " << "เลขทะเบียน"
                                        << "จำนวน" << "ลูกค้าใหม่" << "ปิดบัญชี / ส่งคืน (F9)" << "TRef_Cust_Part";
            QTest::newRow(rowName(engine, "kind 2")) << engine << "2" << " การบริการ VAT ... สำหรับ " << "เลขทะเบียน"
                                        << "จำนวน" << "ลูกค้าใหม่" << "ปิดบัญชี / ส่งคืน (F9)" << "TRef_Cust_Part";
            QTest::newRow(rowName(engine, "kind 3")) << engine << "3" << " การนำเข้า No VAT ... สำหรับ " << "รหัสผู้ขาย"
                                        << "จำนวนนำเข้า" << "ผู้ขายใหม่" << "ปิดบัญชี (F9)" << "TRef_Supply";
            QTest::newRow(rowName(engine, "kind 4")) << engine << "4" << " การนำเข้า VAT ... สำหรับ " << "รหัสผู้ขาย"
                                        << "จำนวนนำเข้า" << "ผู้ขายใหม่" << "ปิดบัญชี (F9)" << "TRef_Supply";
        });
    }
    void kindTable()
    {
        QFETCH(QString, mode);
        QFETCH(QString, title);
        QFETCH(QString, partyCode);
        QFETCH(QString, quantity);
        QFETCH(QString, newParty);
        QFETCH(QString, closeCaption);
        QFETCH(QString, registerWindow);
        ORBIT_TEST_DATABASE(database, true, true);
        FillWindow w(database, mode);
        QVERIFY(w.activated);
        QVERIFY(w.services.state.BillEntryOpen);
        const bool sale = mode == QLatin1String("1") || mode == QLatin1String("2");
        const bool vat = mode == QLatin1String("2") || mode == QLatin1String("4");

        QCOMPARE(w.window->windowTitle(), title + Establishment);
        QCOMPARE(w.text("Label1"), partyCode);
        QCOMPARE(w.text("Label2"), sale ? QStringLiteral("ชื่อเจ้าของ") : QStringLiteral("ชื่อผู้ขาย"));
        QCOMPARE(w.text("Label9"), quantity);
        QCOMPARE(w.text("Button15"), newParty);
        QCOMPARE(w.text("Button14"), closeCaption);
        for (const char *discount : {"Label17", "Edit9", "Label22", "Label23"})
            QVERIFY2(w.shown(discount) == !vat, discount);
        for (const char *tax : {"Label21", "Label24"})
            QVERIFY2(w.shown(tax) == vat, tax);
        QCOMPARE(w.shown("Button16"), sale);
        QCOMPARE(w.shown("Label32"), sale);
        // The supplier's tax invoice belongs to stock-in VAT bills.
        for (const char *invoice : {"Edit22", "Edit23"})
            QVERIFY2(w.find(invoice)->isVisibleTo(w.window) == (mode == QLatin1String("4")), invoice);
        QCOMPARE(w.find<QStackedWidget>("PageControl2")->currentWidget()->objectName(),
                 sale ? QStringLiteral("tab_out") : QStringLiteral("tab_in"));
        QCOMPARE(w.page(), QStringLiteral("all"));
        QCOMPARE(w.text("ComboBox1"), FirstEmployee);
        for (const char *lineButton : {"Button9", "Button10", "Button12"})
            QVERIFY2(!w.shown(lineButton), lineButton);
        QCOMPARE(w.focused(), QStringLiteral("Edit1"));

        // A new party is added in its register, opened as the main window would.
        w.services.state.LastCustNo = QStringLiteral("earlier");
        QVERIFY(w.click("Button15"));
        QCOMPARE(w.services.menu.opened, QStringList{registerWindow});
        QVERIFY(w.services.state.LastCustNo.isEmpty());

        QVERIFY(w.click("Button3"));
        QTRY_VERIFY(w.window.isNull());
        QVERIFY(!w.services.state.BillEntryOpen);
    }

    void unknownKind_data() { TestDatabase::addEngineRows(); }
    void unknownKind()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        FillWindow w(database, QStringLiteral("9"));
        QCOMPARE(w.window->windowTitle(), QStringLiteral("  "));
        QCOMPARE(w.text("Label1"), QStringLiteral("เลขทะเบียน"));
        QCOMPARE(w.text("Button14"), QStringLiteral("ปิดบัญชี / ส่งคืน (F9)"));
    }

    // The party is found from Edit1 by code, from the search box by name, or from the
    // last party a register showed; taking it shows it and starts a held bill (nothing
    // written yet).
    void choosingAPartyStartsAHeldBill_data() { TestDatabase::addEngineRows(); }
    void choosingAPartyStartsAHeldBill()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};

        w.type("Edit1", QStringLiteral("กข"));
        w.enter("Edit1");
        QCOMPARE(w.page(), QStringLiteral("find_member"));
        QVERIFY(!w.find("Button15")->isEnabled());
        QCOMPARE(w.window->radioGroup2Index(), 1);
        QCOMPARE(w.text("Label5"), NamePrompt);
        QCOMPARE(w.text("Edit6"), QStringLiteral("กข"));
        QCOMPARE(w.services.state.LastCustNo, Car);
        QCOMPARE(w.focused(), QStringLiteral("Button1"));

        QVERIFY(w.click("Button1"));
        QCOMPARE(w.page(), QStringLiteral("all"));
        QVERIFY(w.find("Button15")->isEnabled());
        QCOMPARE(w.text("Edit1"), Car);
        QCOMPARE(w.text("Edit2"), CarOwner);
        QCOMPARE(w.text("Edit3"), QStringLiteral("12 ซอยลาดพร้าว 5"));
        QCOMPARE(w.text("Edit4"), QStringLiteral(" กรุงเทพมหานคร"));
        QCOMPARE(w.text("Edit5"), QStringLiteral("081-234-5678"));
        QCOMPARE(w.text("Edit17"), QStringLiteral("ฮอนด้า / ซีวิค"));
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP4711"));
        QCOMPARE(w.text("Edit11"), Today);
        QCOMPARE(w.text("Edit9"), QStringLiteral("0"));
        QCOMPARE(w.text("ComboBox1"), FirstEmployee);
        for (const char *lineButton : {"Button9", "Button10", "Button12"})
            QVERIFY2(w.shown(lineButton), lineButton);
        QVERIFY(tables.headers().isEmpty());

        // A code that begins no row leaves the search box to type in; by name it is found.
        w.type("Edit1", QStringLiteral("ZZ"));
        w.enter("Edit1");
        QCOMPARE(w.focused(), QStringLiteral("Edit6"));
        w.type("Edit6", QStringLiteral("วิภา"));
        w.enter("Edit6");
        QCOMPARE(w.focused(), QStringLiteral("Button1"));
        QVERIFY(w.click("Button1"));
        QCOMPARE(w.text("Edit1"), QStringLiteral("3กท 5521"));
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP0"));

        // "ค้น" starts from the party a register showed last, by its name.
        w.services.state.LastCustNo = Aircon;
        w.services.state.LastCustName = QStringLiteral("ประเสริฐ มั่นคง");
        QVERIFY(w.click("Button4"));
        QCOMPARE(w.text("Edit6"), QStringLiteral("ประเสริฐ มั่นคง"));
        w.enter("Edit6");
        QVERIFY(w.click("Button1"));
        QCOMPARE(w.text("Edit1"), Aircon);
    }

    // A party with a held bill gets it back: its number, details, lines and totals; an
    // appointment stored as the empty date shows an empty box.
    void aHeldBillIsResumed_data() { TestDatabase::addEngineRows(); }
    void aHeldBillIsResumed()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.heldHeader({QStringLiteral("TEMP555"), Car, QStringLiteral("E02"), 50, QStringLiteral("รอยขีดข่วน"),
                           QStringLiteral("กุญแจ"), QStringLiteral("เบรกดัง"), QStringLiteral("ลูกค้ารอรับ")});
        tables.heldLine(QStringLiteral("TEMP555"), Car, {Oil, QStringLiteral("น้ำมันเครื่อง 4 ลิตร"), 2, 890, 7});
        tables.heldLine(QStringLiteral("TEMP555"), Car,
                        {Labour, QStringLiteral("ค่าแรง"), 1, 200, 7, QStringLiteral("1"), 5});
        BillFixture::Held withAppointment;
        withAppointment.billNo = QStringLiteral("TEMP777");
        withAppointment.partyNo = Aircon;
        withAppointment.appDate = QDate(2027, 1, 15);
        tables.heldHeader(withAppointment);

        FillWindow w(database, QStringLiteral("1"));
        w.chooseParty(Car);
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP555"));
        QCOMPARE(w.text("Edit9"), QStringLiteral("50"));
        QCOMPARE(w.text("Edit10"), QStringLiteral("รอยขีดข่วน"));
        QCOMPARE(w.text("Edit13"), QStringLiteral("กุญแจ"));
        QCOMPARE(w.text("Edit15"), QStringLiteral("เบรกดัง"));
        QCOMPARE(w.text("Edit16"), QString());
        QCOMPARE(w.find<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("ลูกค้ารอรับ"));
        QCOMPARE(w.text("ComboBox1"), SecondEmployee);
        QCOMPARE(w.rows("DBGrid4"), (QStringList{QStringLiteral("P001|น้ำมันเครื่อง 4 ลิตร|2|890.00|0|1,780.00"),
                                                 QStringLiteral("S001|ค่าแรง|1|200.00|0|200.00")}));
        QCOMPARE(w.text("Label20"), QStringLiteral("1,980.00"));
        QCOMPARE(w.text("Label22"), QStringLiteral("1,930.00"));
        QCOMPARE(w.text("Label26"), QStringLiteral("1,930.00"));

        w.chooseParty(Aircon);
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP777"));
        QCOMPARE(w.text("Edit16"), QStringLiteral("15/01/2570"));
        QCOMPARE(w.text("Edit10"), QString());
        QVERIFY(w.rows("DBGrid4").isEmpty());
        QCOMPARE(w.text("Label26"), QString());
    }

    // Lines keyed through the editor: a part by its code with quantity, price and
    // discount, a service from the list. Lump-sum kinds take the bill discount off and
    // add no tax; VAT kinds add each line's tax and ignore the discount box.
    void linesAndTotals_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("afterDiscount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("grandTotal");
        perEngine([](const QString &engine) {
            // Kind 1: the typed part gets no tax rate, the one from the list the product's.
            QTest::newRow(rowName(engine, "lump-sum")) << engine << "1"
                                          << QStringList{"TEMP4711|P001|2|900|10|1620|0|0|1|1|0",
                                                         "TEMP4711|S001|1|200|0|200|0|7|5|1|1"}
                                          << "1,720.00" << "" << "1,720.00";
            QTest::newRow(rowName(engine, "VAT")) << engine << "2"
                                     << QStringList{"TEMP4711|P001|2|900|10|1620||7|1|1|0",
                                                    "TEMP4711|S001|1|200|0|200||7|5|1|1"}
                                     << "" << "127.40" << "1,947.40";
        });
    }
    void linesAndTotals()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, stored);
        QFETCH(QString, afterDiscount);
        QFETCH(QString, tax);
        QFETCH(QString, grandTotal);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 5);
        FillWindow w(database, mode);
        w.services.random.queued = {4711};
        w.chooseParty(Car);

        QVERIFY(w.click("Button10"));
        QCOMPARE(w.page(), QStringLiteral("free"));
        QCOMPARE(w.window->lineState(), QStringLiteral("add"));
        QCOMPARE(w.window->radioGroup1Index(), 0);
        QCOMPARE(w.window->radioGroup3Index(), 0);
        QCOMPARE(w.rows("DBGrid3").size(), 3); // the parts
        QCOMPARE(w.focused(), QStringLiteral("Edit7"));

        w.type("Edit7", Oil);
        w.enter("Edit7");
        QCOMPARE(w.text("MaskEdit8"), QStringLiteral("1"));
        QCOMPARE(w.text("MaskEdit9"), QStringLiteral("890"));
        QCOMPARE(w.text("MaskEdit13"), QStringLiteral("0"));
        QCOMPARE(w.text("MaskEdit11"), QStringLiteral("890"));
        QCOMPARE(w.text("Edit14"), QStringLiteral("5"));
        QVERIFY(w.shown("Edit14"));
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit8"));
        // A price typed before the quantity gives way to the list price.
        w.edit("MaskEdit9")->setText(QStringLiteral("1"));
        w.type("MaskEdit8", QStringLiteral("2"));
        w.enter("MaskEdit8");
        QCOMPARE(w.text("MaskEdit9"), QStringLiteral("890"));
        QCOMPARE(w.text("MaskEdit11"), QStringLiteral("1780"));
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit9"));
        w.type("MaskEdit9", QStringLiteral("900"));
        w.enter("MaskEdit9");
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit13"));
        w.type("MaskEdit13", QStringLiteral("10"));
        w.enter("MaskEdit13");
        QCOMPARE(w.text("MaskEdit11"), QStringLiteral("1620"));
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit11"));
        w.enter("MaskEdit11");
        QCOMPARE(w.focused(), QStringLiteral("Button8"));
        QVERIFY(w.click("Button8"));
        QCOMPARE(w.page(), QStringLiteral("all"));
        QCOMPARE(w.rows("DBGrid4"), QStringList{QStringLiteral("P001|น้ำมันเครื่อง 4 ลิตร|2|900.00|10|1,620.00")});

        // A service picked from the list: no stock figure to show.
        QVERIFY(w.click("Button10"));
        QVERIFY(w.click("RadioGroup3Service"));
        QCOMPARE(w.rows("DBGrid3").value(0), QStringLiteral("S001|ค่าแรงเปลี่ยนถ่ายน้ำมันเครื่อง"));
        QVERIFY(!w.shown("Edit14"));
        QVERIFY(!w.shown("Label6"));
        w.clickRow("DBGrid3", 0);
        QCOMPARE(w.text("Edit7"), Labour);
        QCOMPARE(w.text("MaskEdit11"), QStringLiteral("200"));
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit8"));
        QVERIFY(w.click("Button8"));

        QCOMPARE(tables.lines(), stored);
        // The header carries the totals of the last save.
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 0, 6),
                 mode == QLatin1String("1") ? QStringLiteral("TEMP4711|%1|1820|0|0|1820|E01").arg(Car)
                                            : QStringLiteral("TEMP4711|%1|1820|0|127.4|1947.4|E01").arg(Car));

        w.edit("Edit9")->setText(QStringLiteral("100"));
        w.enter("Edit9");
        QCOMPARE(w.text("Label20"), QStringLiteral("1,820.00"));
        if (!afterDiscount.isEmpty())
            QCOMPARE(w.text("Label22"), afterDiscount);
        if (!tax.isEmpty())
            QCOMPARE(w.text("Label24"), tax);
        QCOMPARE(w.text("Label26"), grandTotal);
        QVERIFY(w.services.dialogs.shown.isEmpty());
    }

    // By keyboard only, what is typed into a box that Enter moved to replaces what the
    // box proposed (a quantity of 1, the list price), when a line is added and when it
    // is changed; Enter on "บันทึก" saves.
    void keyboardTypesOverProposedValues_data() { TestDatabase::addEngineRows(); }
    void keyboardTypesOverProposedValues()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        ButtonEnterKey::install();
        FillWindow w(database, QStringLiteral("1"));
        w.chooseParty(Car);
        const auto keys = [](const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); };
        const auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
        const auto keyLine = [&](const QString &quantity, const QString &price) {
            enter(); // the product searched; the quantity box holds 1 or the line's quantity
            QCOMPARE(w.focused(), QStringLiteral("MaskEdit8"));
            keys(quantity);
            enter(); // the list price proposed
            QCOMPARE(w.text("MaskEdit9"), QStringLiteral("890"));
            keys(price);
            enter();
            enter();
            enter();
            QCOMPARE(w.focused(), QStringLiteral("Button8"));
            enter();
        };

        QVERIFY(w.click("Button10"));
        QCOMPARE(w.focused(), QStringLiteral("Edit7"));
        keys(Oil);
        keyLine(QStringLiteral("2"), QStringLiteral("500"));
        QCOMPARE(tables.lines().value(0).section(QLatin1Char('|'), 1, 5), QStringLiteral("P001|2|500|0|1000"));

        QVERIFY(w.click("Button9"));
        QCOMPARE(w.focused(), QStringLiteral("Edit7"));
        QCOMPARE(w.text("Edit7"), Oil);
        keyLine(QStringLiteral("3"), QStringLiteral("450"));
        QCOMPARE(tables.lines(), QStringList{QStringLiteral("TEMP0|P001|3|450|0|1350|0|0|1|1|0")});
        QVERIFY(w.services.dialogs.shown.isEmpty());
    }

    // Stock decides for parts sold: exactly what is on hand may go, one more is refused
    // with nothing written. Editing a held line counts its own quantity back in; leaving
    // the product box proposes the list price again. Deleting asks first.
    void stockCheckEditAndDelete_data() { TestDatabase::addEngineRows(); }
    void stockCheckEditAndDelete()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 2);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);

        w.addLine(Oil, QStringLiteral("3"));
        QCOMPARE(w.services.dialogs.lastText(), NotEnoughStock);
        QCOMPARE(w.services.dialogs.shown.last().kind, FakeDialogs::Kind::Information);
        QCOMPARE(w.page(), QStringLiteral("free"));
        QCOMPARE(w.focused(), QStringLiteral("MaskEdit8"));
        QVERIFY(tables.lines().isEmpty());
        QVERIFY(tables.headers().isEmpty());

        w.type("MaskEdit8", QStringLiteral("2"));
        w.type("MaskEdit9", QStringLiteral("800"));
        QVERIFY(w.click("Button8"));
        QCOMPARE(w.page(), QStringLiteral("all"));
        QCOMPARE(tables.lines(), QStringList{QStringLiteral("TEMP4711|P001|2|800|0|1600|0|0|1|1|0")});

        w.find<QTableWidget>("DBGrid4")->setCurrentCell(0, 0);
        QVERIFY(w.click("Button9"));
        QCOMPARE(w.window->lineState(), QStringLiteral("edit"));
        QCOMPARE(w.page(), QStringLiteral("free"));
        QCOMPARE(w.text("Edit7"), Oil);
        QCOMPARE(w.text("MaskEdit8"), QStringLiteral("2"));
        QCOMPARE(w.text("MaskEdit9"), QStringLiteral("800"));
        QCOMPARE(w.text("Edit14"), QStringLiteral("0"));
        QCOMPARE(w.focused(), QStringLiteral("Edit7"));
        w.edit("MaskEdit8")->setFocus(); // leaving the product box
        QCOMPARE(w.text("MaskEdit9"), QStringLiteral("890"));
        QCOMPARE(w.text("MaskEdit8"), QStringLiteral("2"));
        QVERIFY(w.click("Button8"));
        QCOMPARE(tables.lines(), QStringList{QStringLiteral("TEMP4711|P001|2|890|0|1780|0|0|1|1|0")});
        QCOMPARE(w.text("Label20"), QStringLiteral("1,780.00"));

        w.find<QTableWidget>("DBGrid4")->setCurrentCell(0, 0);
        QVERIFY(w.click("Button9"));
        w.type("MaskEdit8", QStringLiteral("3"));
        QVERIFY(w.click("Button8"));
        QCOMPARE(w.services.dialogs.lastText(), NotEnoughStock);
        QCOMPARE(tables.lines(), QStringList{QStringLiteral("TEMP4711|P001|2|890|0|1780|0|0|1|1|0")});
        QVERIFY(w.click("Button7"));
        QCOMPARE(w.page(), QStringLiteral("all"));

        w.find<QTableWidget>("DBGrid4")->setCurrentCell(0, 0);
        QVERIFY(w.click("Button12")); // answered No
        QCOMPARE(w.services.dialogs.lastText(), DeleteQuestion);
        QCOMPARE(tables.lines().size(), 1);
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button12"));
        QVERIFY(tables.lines().isEmpty());
        QVERIFY(w.rows("DBGrid4").isEmpty());
        QCOMPARE(w.text("Label20"), QString());
    }

    // What is typed must read as a number or a date, or the save stops with a message
    // naming the box and writes nothing: a number is plain decimals ("nan", "inf" and
    // exponents are refused) within its column's range (a discount within 0..100 %).
    // The appointment takes the Christian year its hint asks for as well as the
    // Buddhist year the box shows.
    void typedValues_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("appointment");
        perEngine([](const QString &engine) {
            QTest::newRow(rowName(engine, "quantity not a number")) << engine << "MaskEdit8" << "2x"
                                                        << "'2x' ในช่อง \"จำนวน\" ไม่ใช่ตัวเลข" << "";
            QTest::newRow(rowName(engine, "quantity nan")) << engine << "MaskEdit8" << "nan"
                                               << "'nan' ในช่อง \"จำนวน\" ไม่ใช่ตัวเลข" << "";
            QTest::newRow(rowName(engine, "quantity beyond the column")) << engine << "MaskEdit8" << "1000000000000"
                << "ช่อง \"จำนวน\" ต้องอยู่ระหว่าง -999,999,999,999.99 ถึง 999,999,999,999.99" << "";
            QTest::newRow(rowName(engine, "price inf")) << engine << "MaskEdit9" << "inf"
                                            << "'inf' ในช่อง \"ราคา / หน่วย\" ไม่ใช่ตัวเลข" << "";
            QTest::newRow(rowName(engine, "price with an exponent")) << engine << "MaskEdit9" << "1e9"
                                                         << "'1e9' ในช่อง \"ราคา / หน่วย\" ไม่ใช่ตัวเลข" << "";
            QTest::newRow(rowName(engine, "discount not a number")) << engine << "MaskEdit13" << "5%"
                                                        << "'5%' ในช่อง \"ส่วนลด %\" ไม่ใช่ตัวเลข" << "";
            QTest::newRow(rowName(engine, "discount over 100 %")) << engine << "MaskEdit13" << "150"
                                                      << "ช่อง \"ส่วนลด %\" ต้องอยู่ระหว่าง 0 ถึง 100" << "";
            QTest::newRow(rowName(engine, "bill discount empty")) << engine << "Edit9" << ""
                                                      << "กรุณาใส่ตัวเลขในช่อง \"ส่วนลดรวม/บาท\"" << "";
            QTest::newRow(rowName(engine, "bill discount -inf")) << engine << "Edit9" << "-inf"
                                                     << "'-inf' ในช่อง \"ส่วนลดรวม/บาท\" ไม่ใช่ตัวเลข" << "";
            QTest::newRow(rowName(engine, "bill date short")) << engine << "Edit11" << "1/12/2569"
                                                  << "ข้อมูล วัน เดือน ปี  ไม่ครบ" << "";
            QTest::newRow(rowName(engine, "appointment impossible")) << engine << "Edit16" << "31/02/2570"
                                                         << "ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที" << "";
            QTest::newRow(rowName(engine, "appointment Christian")) << engine << "Edit16" << "15/01/2027" << "" << "2027-01-15";
            QTest::newRow(rowName(engine, "appointment Buddhist")) << engine << "Edit16" << "15/01/2570" << "" << "2027-01-15";
            QTest::newRow(rowName(engine, "no appointment")) << engine << "Edit16" << "" << "" << "1899-12-30";
        });
    }
    void typedValues()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, appointment);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        FillWindow w(database, QStringLiteral("1"));
        w.chooseParty(Car);
        QVERIFY(w.click("Button10"));
        w.type("Edit7", Labour);
        w.enter("Edit7");
        w.edit(box.toLatin1().constData())->setText(typed);
        QVERIFY(w.click("Button8"));
        if (message.isEmpty()) {
            QVERIFY2(w.services.dialogs.shown.isEmpty(), qPrintable(w.services.dialogs.lastText()));
            QCOMPARE(tables.lines().size(), 1);
            QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 10, 10), appointment);
        } else {
            QCOMPARE(w.services.dialogs.texts(), QStringList{message});
            QVERIFY(tables.lines().isEmpty());
            QVERIFY(tables.headers().isEmpty());
        }
    }

    // Holding writes the header from the boxes and keeps the bill held; the window
    // starts over, and choosing the party again brings the bill back. With no lines
    // there is nothing to hold.
    void holdAndResume_data() { TestDatabase::addEngineRows(); }
    void holdAndResume()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        QVERIFY(w.click("Button13"));
        QCOMPARE(w.services.dialogs.texts(), QStringList{NoLines});
        QCOMPARE(w.text("Edit1"), QString());
        QCOMPARE(w.text("Edit8"), QString());
        QVERIFY(!w.shown("Button10"));
        QVERIFY(tables.headers().isEmpty());

        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        w.edit("Edit10")->setText(QStringLiteral("ไฟหน้าแตก"));
        w.edit("Edit13")->setText(QStringLiteral("ยางอะไหล่"));
        w.edit("Edit15")->setText(QStringLiteral("สตาร์ทไม่ติด"));
        w.edit("Edit16")->setText(QStringLiteral("01/02/2570"));
        w.find<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("โทรก่อนรับ"));
        w.find<QComboBox>("ComboBox1")->setCurrentIndex(1);
        w.type("Edit9", QStringLiteral("20"));
        w.enter("Edit9");
        QCOMPARE(w.text("Label26"), QStringLiteral("180.00"));

        w.services.dialogs.shown.clear();
        QVERIFY(w.click("Button13")); // answered No: nothing changes
        QCOMPARE(w.services.dialogs.texts(), QStringList{ConfirmBill});
        QCOMPARE(w.text("Edit1"), Car);
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 6, 6), QStringLiteral("E01"));

        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button13"));
        QCOMPARE(tables.headers(),
                 QStringList{QStringLiteral("TEMP4711|%1|200|20|0|180|E02|ไฟหน้าแตก|ยางอะไหล่|สตาร์ทไม่ติด|2027-02-01|โทรก่อนรับ")
                                 .arg(Car)});
        QCOMPARE(tables.lines(), QStringList{QStringLiteral("TEMP4711|S001|1|200|0|200|0|0|5|1|1")});
        QCOMPARE(w.text("Edit1"), QString());
        QCOMPARE(w.text("Edit10"), QString());
        QVERIFY(w.rows("DBGrid4").isEmpty());
        QCOMPARE(w.text("Label26"), QString());
        QVERIFY(!w.shown("Button10"));
        QVERIFY(w.services.state.LastCustNo.isEmpty());

        w.chooseParty(Car);
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP4711"));
        QCOMPARE(w.text("Edit9"), QStringLiteral("20"));
        QCOMPARE(w.text("Edit16"), QStringLiteral("01/02/2570"));
        QCOMPARE(w.text("ComboBox1"), SecondEmployee);
        QCOMPARE(w.rows("DBGrid4").size(), 1);
        QCOMPARE(w.text("Label26"), QStringLiteral("180.00"));
    }

    // A stock-in VAT bill keeps the supplier's tax invoice typed beside its date: a date
    // that can't be read is refused and nothing is closed; held, the bill comes back with
    // it; closed, the header holds it.
    void supplierInvoiceOfAStockInVatBill_data() { TestDatabase::addEngineRows(); }
    void supplierInvoiceOfAStockInVatBill()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        auto check = database.connect(QStringLiteral("check"));
        const auto invoice = [&] {
            Statement q(*check);
            q << QStringLiteral(" select bill_no, sup_inv_no, sup_inv_date from g_buy ");
            q.open();
            return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString(),
                                          dateValue(q.value(2)).toString(Qt::ISODate)}
                            : QStringList();
        };
        FillWindow w(database, QStringLiteral("4"));
        w.services.random.queued = {4711};
        w.chooseParty(Supplier);
        QCOMPARE(w.text("Edit22"), QString());
        w.addLine(Oil, QStringLiteral("2"));
        w.type("Edit22", QStringLiteral("IV-2569/0042"));
        w.type("Edit23", QStringLiteral("31/11/2569"));
        w.services.dialogs.shown.clear();
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button14"));
        QCOMPARE(w.services.dialogs.texts(),
                 (QStringList{ConfirmBill, QStringLiteral("ข้ อ ม ู ล วัน เดือน ปี ผิด ต้องตรวจสอบทันที")}));
        QCOMPARE(w.focused(), QStringLiteral("Edit23"));
        QCOMPARE(invoice().value(0), QStringLiteral("TEMP4711"));
        QVERIFY(w.services.preview.shown.isEmpty());

        w.type("Edit23", QStringLiteral("30/11/2569"));
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button13"));
        QCOMPARE(invoice(), (QStringList{QStringLiteral("TEMP4711"), QStringLiteral("IV-2569/0042"),
                                         QStringLiteral("2026-11-30")}));
        QCOMPARE(w.text("Edit22"), QString());

        w.chooseParty(Supplier);
        QCOMPARE(w.text("Edit22"), QStringLiteral("IV-2569/0042"));
        QCOMPARE(w.text("Edit23"), QStringLiteral("30/11/2569"));
        w.type("Edit22", QStringLiteral("IV-2569/0043"));
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {QStringLiteral("000001")};
        QVERIFY(w.click("Button14"));
        QCOMPARE(w.services.preview.shown.size(), 1);
        const QStringList closed = invoice();
        QVERIFY2(!closed.value(0).startsWith(QStringLiteral("TEMP")), qPrintable(closed.join(u'|')));
        QCOMPARE(closed.mid(1), (QStringList{QStringLiteral("IV-2569/0043"), QStringLiteral("2026-11-30")}));
    }

    // Holding and closing file the bill under the party chosen for it, not under a code
    // typed into Edit1 since to look up the next customer (here one that exists nowhere).
    void holdAndCloseKeepTheChosenParty_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("billNo");
        perEngine([](const QString &engine) {
            QTest::newRow(rowName(engine, "hold")) << engine << "Button13" << "TEMP4711";
            QTest::newRow(rowName(engine, "close")) << engine << "Button14" << "SRVN1000001";
        });
    }
    void holdAndCloseKeepTheChosenParty()
    {
        QFETCH(QString, button);
        QFETCH(QString, billNo);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        w.type("Edit1", QStringLiteral("ไม่มีรหัสนี้"));
        w.enter("Edit1");
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {QStringLiteral("000001")};
        QVERIFY(w.click(button.toLatin1().constData()));

        QCOMPARE(tables.headers().size(), 1);
        QCOMPARE(tables.headers()[0].section(QLatin1Char('|'), 0, 1), billNo + QLatin1Char('|') + Car);
        QCOMPARE(tables.lines().size(), 1);
        QCOMPARE(tables.lines()[0].section(QLatin1Char('|'), 0, 0), billNo);
        // A held bill is found again under its party.
        if (billNo.startsWith(QLatin1String("TEMP"))) {
            w.chooseParty(Car);
            QCOMPARE(w.text("Edit8"), billNo);
            QCOMPARE(w.rows("DBGrid4").size(), 1);
        }
    }

    // By keyboard only: the function key shown on "พักชั่วคราว" or "ปิดบัญชี / ส่งคืน"
    // holds or closes the bill from whichever box has the focus; Tab goes round the
    // whole window, through the line grid, without stopping in the boxes that only show.
    void functionKeysAndTab_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("billNo");
        perEngine([](const QString &engine) {
            QTest::newRow(rowName(engine, "F8 holds")) << engine << int(Qt::Key_F8) << "TEMP4711";
            QTest::newRow(rowName(engine, "F9 closes")) << engine << int(Qt::Key_F9) << "SRVN1000001";
        });
    }
    void functionKeysAndTab()
    {
        QFETCH(int, key);
        QFETCH(QString, billNo);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        FillWindow w(database, QStringLiteral("1"));
        QVERIFY(w.activated);
        QCOMPARE(w.text("Button13"), QStringLiteral("พักชั่วคราว (F8)"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("1"));
        QCOMPARE(w.rows("DBGrid4").size(), 1);

        w.edit("Edit1")->setFocus();
        QStringList visited;
        while (visited.size() < 80 && (visited.isEmpty() || visited.last() != QLatin1String("Edit1"))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(w.focused());
        }
        QCOMPARE(visited.last(), QStringLiteral("Edit1"));
        QVERIFY(visited.contains(QStringLiteral("DBGrid4")));
        for (const char *shownOnly : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit8", "Edit17"})
            QVERIFY2(!visited.contains(QLatin1String(shownOnly)), shownOnly);

        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {QStringLiteral("000001")};
        QVERIFY(!w.text("Edit2").isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // The key presses the button as a click would, which the window shows by starting
        // the next bill.
        QTRY_VERIFY(w.text("Edit2").isEmpty());
        QCOMPARE(tables.headers().size(), 1);
        QCOMPARE(tables.headers()[0].section(QLatin1Char('|'), 0, 1), billNo + QLatin1Char('|') + Car);
        QCOMPARE(tables.lines().value(0).section(QLatin1Char('|'), 0, 0), billNo);
    }

    // The held bill of the party has lost its lines, while the party has a held line
    // under another number (shown in the grid): neither holding nor closing writes a
    // header, and no number is given to a bill without lines.
    void heldNumberWithoutItsOwnLines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("button");
        perEngine([](const QString &engine) {
            QTest::newRow(rowName(engine, "hold")) << engine << "Button13";
            QTest::newRow(rowName(engine, "close")) << engine << "Button14";
        });
    }
    void heldNumberWithoutItsOwnLines()
    {
        QFETCH(QString, button);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        BillFixture::Held held;
        held.billNo = QStringLiteral("TEMP555");
        held.partyNo = Car;
        held.status = QStringLiteral("เดิม");
        tables.heldHeader(held);
        tables.heldLine(QStringLiteral("TEMP900"), Car, {Labour, QStringLiteral("ค่าแรง"), 1, 200, 0, QStringLiteral("1"), 5});
        const QStringList headersBefore = tables.headers();
        const QStringList linesBefore = tables.lines();

        FillWindow w(database, QStringLiteral("1"));
        w.chooseParty(Car);
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP555"));
        QCOMPARE(w.rows("DBGrid4").size(), 1);
        w.edit("Edit10")->setText(QStringLiteral("ใหม่"));
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {QStringLiteral("000001")};
        QVERIFY(w.click(button.toLatin1().constData()));

        QCOMPARE(w.services.dialogs.lastText(), NoLines);
        QCOMPARE(tables.headers(), headersBefore);
        QCOMPARE(tables.lines(), linesBefore);
        QCOMPARE(tables.numberRecord(QStringLiteral("que_inv_n")), QString());
        QVERIFY(w.services.preview.shown.isEmpty());
        QCOMPARE(w.text("Edit1"), QString());
        QVERIFY(!w.shown("Button10"));
    }

    // A new line starts with no product; a search that finds nothing says so and drops
    // the product picked before; saving with no product picked is refused with a reason.
    void noProductPickedSavesNothing_data() { TestDatabase::addEngineRows(); }
    void noProductPickedSavesNothing()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 5);
        FillWindow w(database, QStringLiteral("1"));
        w.chooseParty(Car);
        const QString notFound = QStringLiteral("ไม่พบสินค้า \"ZZZ\"");
        const QString noProduct = QStringLiteral("ยังไม่ได้เลือกสินค้า ค้นหาสินค้าในช่อง \"รายการที่ค้นหา\" ก่อน");

        // A product picked for a line that was cancelled.
        QVERIFY(w.click("Button10"));
        w.type("Edit7", Oil);
        w.enter("Edit7");
        QVERIFY(w.click("Button7"));
        QVERIFY(w.click("Button10"));
        QVERIFY(w.click("Button8"));
        QCOMPARE(w.services.dialogs.texts(), QStringList{noProduct});
        QCOMPARE(w.focused(), QStringLiteral("Edit7"));

        // A product picked, then a code that matches nothing.
        w.services.dialogs.shown.clear();
        w.type("Edit7", Oil);
        w.enter("Edit7");
        w.type("Edit7", QStringLiteral("ZZZ"));
        w.enter("Edit7");
        QCOMPARE(w.text("Edit14"), QStringLiteral("0"));
        QVERIFY(w.click("Button8"));
        QCOMPARE(w.services.dialogs.texts(), (QStringList{notFound, noProduct}));
        QCOMPARE(w.page(), QStringLiteral("free"));
        QVERIFY(tables.lines().isEmpty());
        QVERIFY(tables.headers().isEmpty());

        // A search that finds one puts it on the line.
        w.type("Edit7", Labour);
        w.enter("Edit7");
        QVERIFY(w.click("Button8"));
        QCOMPARE(tables.lines().size(), 1);
        QCOMPARE(tables.lines()[0].section(QLatin1Char('|'), 1, 1), Labour);
    }

    // The first bill of a head asks for its running number until six digits are given
    // (or the question is cancelled, which leaves the bill held). The closed bill is
    // printed in the window's own kind.
    void closeAsksTheFirstNumber_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("closed");
        perEngine([](const QString &engine) {
            QTest::newRow(rowName(engine, "answered")) << engine << QStringList{"12a", "1234", "000001"}
                                          << QStringList{NotDigits, NotSix} << true;
            QTest::newRow(rowName(engine, "cancelled")) << engine << QStringList{QString()} << QStringList{} << false;
        });
    }
    void closeAsksTheFirstNumber()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, closed);
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        FillWindow w(database, QStringLiteral("1"));
        w.services.random.queued = {4711};
        w.chooseParty(Car);
        w.addLine(Labour, QStringLiteral("2"));
        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = answers;
        QVERIFY(w.click("Button14"));

        QStringList asked;
        for (const FakeDialogs::Shown &box : w.services.dialogs.shown)
            if (box.kind != FakeDialogs::Kind::Input && box.kind != FakeDialogs::Kind::Confirm)
                asked.append(box.text);
        QCOMPARE(asked, messages);
        QCOMPARE(w.services.dialogs.texts().count(FirstNumberPrompt), answers.size());
        if (!closed) {
            QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("TEMP4711"));
            QCOMPARE(tables.lines(), QStringList{QStringLiteral("TEMP4711|S001|2|200|0|400|0|0|5|1|1")});
            QVERIFY(w.services.preview.shown.isEmpty());
            QCOMPARE(w.text("Edit1"), Car);
            QCOMPARE(tables.numberRecord(QStringLiteral("que_inv_n")), QString());
            return;
        }
        const QString billNo = QStringLiteral("SRVN1000001");
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 0, 0), billNo);
        QCOMPARE(tables.lines(), QStringList{billNo + QStringLiteral("|S001|2|200|0|400|0|0|5|0|1")});
        QCOMPARE(tables.numberRecord(QStringLiteral("que_inv_n")), billNo);
        QCOMPARE(w.services.preview.shown.size(), 1);
        const report::Page &page = w.services.preview.shown[0].value(0);
        QCOMPARE(page.text("QRLabel57"), billNo);
        QCOMPARE(page.text("QRLabel1"), QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน")); // a service bill
        QCOMPARE(page.text("QRLabel53"), QStringLiteral("400.00"));
        QCOMPARE(w.text("Edit1"), QString());
        QCOMPARE(w.text("Edit8"), QString());
        QVERIFY(w.rows("DBGrid4").isEmpty());
        QVERIFY(!w.shown("Button10"));
    }

    // A write another user's lock keeps out is refused with the lock message and leaves
    // nothing written; the editor keeps the line for another try. A value too long for
    // its column is the user's to correct and says so.
    void refusedWrites_data() { TestDatabase::addEngineRows(); }
    void refusedWrites()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        FillWindow w(database, QStringLiteral("1"));
        w.chooseParty(Car);
        QVERIFY(w.click("Button10"));
        w.type("Edit7", Labour);
        w.enter("Edit7");

        std::unique_ptr<Connection> other = database.connect(QStringLiteral("other-counter"));
        other->run(other->dialect().beginTransaction());
        for (const char *table : {"outstock", "g_sale"})
            if (const QString lock = other->dialect().lockTable(QString::fromLatin1(table)); !lock.isEmpty())
                other->run(lock);
        QVERIFY(w.click("Button8"));
        QCOMPARE(w.services.dialogs.texts().value(0), Locked);
        QCOMPARE(w.page(), QStringLiteral("free"));
        other->run(QStringLiteral("rollback"));
        QVERIFY(tables.lines().isEmpty());
        QVERIFY(tables.headers().isEmpty());

        w.services.dialogs.shown.clear();
        w.edit("Edit10")->setText(QString(101, QChar(u'ก')));
        QVERIFY(w.click("Button8"));
        QCOMPARE(w.services.dialogs.shown.size(), 1);
        QCOMPARE(w.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QCOMPARE(w.services.dialogs.lastText(), QStringLiteral("ข้อความในช่อง \"สภาพ\" ยาวเกิน 100 ตัวอักษร"));
        QVERIFY(tables.lines().isEmpty());

        w.edit("Edit10")->clear();
        QVERIFY(w.click("Button8"));
        QCOMPARE(tables.lines().size(), 1);
    }
};

QTEST_MAIN(TfillTest)
#include "tfill_test.moc"
