/*
 * Drives the product register window through Qt Test. Each slot builds a test database, opens the
 * window over a working picture folder, and then clicks buttons and types into boxes. It checks
 * both what the window shows and what reaches the database. Most slots first seed three products
 * with bill lines. The Register helper owns the picture folder, the services context and the
 * window, set up in that order, so the folder and the seeded rows exist before the window first
 * reads them. Dialogs go to a fake whose recorded texts and queued answers stand for the user. The
 * record slots run once per database engine; the picture and layout slots run on sqlite only.
 */
#include "registers/productpicture.h"
#include "registers/tref_part_pict.h"

#include "productfixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Expected window title in the default register mode; otherModeKeepsCaption checks the title that
// another mode gives.
const QString Caption = QStringLiteral("ทะเบียนสินค้า อะไหล่ บริการ");
// Text of the Confirm dialog that Delete must raise before any row is removed.
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
// Caption Label20 shows for a stored picture name whose file is not in the folder; pictureNames
// also uses it to tell the kept-name case from the refused ones.
const QString NotFound = QStringLiteral("ไม่พบรูป ...");

// The record boxes in Enter order.
const char *const Boxes[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit10",
                             "Edit11", "Edit12", "Edit13", "Edit14"};

// Three products with bill lines: P1 counted in stock (5 + 10 + 2 - 4 = 13, the line
// with stk_post 0 does not count) with a picture of its own; P2 a part whose picture
// is missing; S1 a service, not counted in stock.
void seed(Connection &c)
{
    // P1 fills every column the window shows, plus several it does not, such as pro_sp2 to pro_sp5
    // and warn_term, so the edit test can prove the hidden ones survive a save.
    productrows::insert(c, {{QStringLiteral("pro_no"), QStringLiteral("P1")},
                         {QStringLiteral("pro_name"), QStringLiteral("น้ำมันเครื่อง")},
                         {QStringLiteral("pro_type"), QStringLiteral("0")},
                         {QStringLiteral("pro_unit"), QStringLiteral("แกลลอน")},
                         {QStringLiteral("pro_group"), QStringLiteral("OIL")},
                         {QStringLiteral("attrib"), QStringLiteral("SN")},
                         {QStringLiteral("pro_bprice"), 650.5},
                         {QStringLiteral("pro_sprice"), 890.0},
                         {QStringLiteral("tax_rate"), 7.0},
                         {QStringLiteral("pro_rorder"), 2.0},
                         {QStringLiteral("pro_memo"), QStringLiteral("หมายเหตุ")},
                         {QStringLiteral("pro_pict"), QStringLiteral("oil.jpg")},
                         {QStringLiteral("pro_total"), 5.0},
                         {QStringLiteral("pro_sp2"), 11.0},
                         {QStringLiteral("pro_sp3"), 12.0},
                         {QStringLiteral("pro_sp4"), 13.0},
                         {QStringLiteral("pro_sp5"), 14.0},
                         {QStringLiteral("tax_status"), QStringLiteral("1")},
                         {QStringLiteral("warn_term"), QStringLiteral("6 เดือน")}});
    // The arguments after the product are a quantity and then stk_post; instock lines add their
    // quantity and the outstock line subtracts it.
    productrows::line(c, QStringLiteral("instock"), QStringLiteral("P1"), 10, 2);
    productrows::line(c, QStringLiteral("instock"), QStringLiteral("P1"), 2, 2);
    // Thirty units with stk_post 0: if this line counted, P1 would show 5 + 10 + 2 + 30 - 4 = 43
    // instead of 13.
    productrows::line(c, QStringLiteral("instock"), QStringLiteral("P1"), 30, 0);
    productrows::line(c, QStringLiteral("outstock"), QStringLiteral("P1"), 4, 1);
    // P2 has no bill lines, so its shown stock is its pro_total alone, which the window must show
    // as -1.5; its picture name points at a file the folder never holds.
    productrows::insert(c, {{QStringLiteral("pro_no"), QStringLiteral("P2")},
                            {QStringLiteral("pro_name"), QStringLiteral("ไส้กรอง")},
                            {QStringLiteral("pro_type"), QStringLiteral("0")},
                            {QStringLiteral("pro_pict"), QStringLiteral("missing.jpg")},
                            {QStringLiteral("pro_total"), -1.5}});
    // S1 is a service with cut_stock 0, so neither its pro_total nor its bill line below reaches
    // the shown stock.
    productrows::insert(c, {{QStringLiteral("pro_no"), QStringLiteral("S1")},
                            {QStringLiteral("pro_name"), QStringLiteral("ค่าแรง")},
                            {QStringLiteral("pro_type"), QStringLiteral("1")},
                            {QStringLiteral("cut_stock"), QStringLiteral("0")},
                            {QStringLiteral("pro_total"), 5.0}});
    productrows::line(c, QStringLiteral("instock"), QStringLiteral("S1"), 9, 2);
}

// Looks only at the centre pixel and asks for strong red (red above 200, green and blue below 60)
// rather than an exact colour, which allows for the lossy JPEG file painted red.
bool isRed(const QPixmap &pixmap)
{
    const QColor centre = pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
    return !pixmap.isNull() && centre.red() > 200 && centre.green() < 60 && centre.blue() < 60;
}

// Compares whole images with the placeholder as the picture module loads it; a placeholder that
// fails to load makes this false, so two null pixmaps can never match.
bool isPlaceholder(const QPixmap &pixmap)
{
    const QPixmap placeholder = productpicture::load(productpicture::Placeholder);
    return !placeholder.isNull() && pixmap.toImage() == placeholder.toImage();
}

// The register over a seeded test database, shown and with its first activation done,
// in a working folder whose "picture" holds the placeholder and P1's red oil.jpg.
struct Register
{
    // With seeded false the rows are left to the caller, for slots that insert their own product.
    explicit Register(TestDatabase &database, bool seeded = true) : services(database)
    {
        // Painted on every construction, seeded or not, so oil.jpg exists even when P1 does not.
        PictureFolder::paint(QStringLiteral("picture/oil.jpg"), Qt::red);
        if (seeded) {
            auto c = database.connect();
            seed(*c);
        }
        // The window reads rows and pictures as it opens, so files added afterwards are seen only
        // after a reload, as pictureNames does with Refresh.
        window = new TRef_Part_Pict(services.context);
        window->show();
        // Focus moves only within the active window.
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the register did not become active");
    }
    // Deletes through the QPointer, which is null when the window already freed itself; deleting
    // null does nothing.
    ~Register() { delete window.data(); }

    // Finds a child by object name, or null when no child of that name has type T.
    template <typename T = QLineEdit>
    T *get(const char *name) const { return window->findChild<T *>(QString::fromLatin1(name)); }
    // text and label dereference without a check, so they must name a box that exists.
    QString text(const char *name) const { return get(name)->text(); }
    QString label(const char *name) const { return get<QLabel>(name)->text(); }
    // Fails the test when the button is missing, disabled or hidden, instead of clicking nothing;
    // QVERIFY2 in a helper returns only from the helper, so the calling slot keeps running after
    // such a failure.
    void click(const char *name) const
    {
        QAbstractButton *button = get<QAbstractButton>(name);
        QVERIFY2(button && button->isEnabled() && button->isVisibleTo(window), name);
        button->click();
    }
    // Selecting everything and inserting replaces the whole text through insert, as typing does,
    // so textLimits can see what the window refuses.
    void retype(const char *name, const QString &value) const
    {
        QLineEdit *box = get(name);
        box->selectAll();
        box->insert(value);
    }
    // Tabsheet1 is the record page; the type picker, the search and the picture chooser each have
    // their own page.
    QWidget *page() const { return get<QStackedWidget>("PageControl1")->currentWidget(); }
    // Which of add, edit, delete, picture, refresh, navigator, cancel, save, quit, search
    // "?" and type "?" the user can press.
    QString buttons() const
    {
        // One character per button, '1' for enabled, in the order named above.
        QString states;
        for (const char *name : {"SpeedButton1", "SpeedButton3", "SpeedButton4", "SpeedButton7", "SpeedButton11",
                                 "DBNavigator1", "SpeedButton6", "SpeedButton8", "SpeedButton2", "SpeedButton5",
                                 "SpeedButton10"})
            states += get<QWidget>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    // Declared before services and window, so it is set up first and torn down last.
    PictureFolder folder;
    RegisterContext services;
    // A QPointer, so a window that deleted itself on Quit reads as null instead of dangling.
    QPointer<TRef_Part_Pict> window;
};

// Reading 11101100110 in button order: add, edit and delete on, picture off, refresh and navigator
// on, cancel and save off, quit and search on, type off.
const QString Browse = QStringLiteral("11101100110");
// The bit-for-bit opposite of Browse: only picture, cancel, save and type can be pressed while
// adding or editing.
const QString AddEdit = QStringLiteral("00010011001");

} // namespace

// Each private slot is one test; a slot with a matching _data slot runs once per row that slot
// adds.
class TRefPartPictTest : public QObject
{
    Q_OBJECT

private slots:
    // The first product with its type by name, its stock on hand and its picture; the
    // navigator walks to a service (type by name, not counted in stock).
    void showsProducts_data() { TestDatabase::addEngineRows(); }
    void showsProducts()
    {
        ORBIT_TEST_DATABASE(database);
        Register r(database);
        QCOMPARE(r.window->windowTitle(), Caption);
        QCOMPARE(r.window->mode(), QStringLiteral("normal"));
        QCOMPARE(r.page(), r.get<QWidget>("Tabsheet1"));
        QCOMPARE(r.buttons(), Browse);
        // Values as shown: 650.5, 890.0 and 7.0 come back as 650.5, 890 and 7, without trailing
        // zeros. The type box shows a name rather than the stored code 0, and the stock-flag box
        // shows 1 although P1 was inserted without cut_stock.
        const QStringList p1{"P1", "น้ำมันเครื่อง", "อะไหล่", "แกลลอน", "OIL", "SN", "650.5", "890", "7", "1", "2"};
        for (int i = 0; i < p1.size(); ++i) {
            QCOMPARE(r.text(Boxes[i]), p1[i]);
            QCOMPARE(r.get(Boxes[i])->isReadOnly(), i != 10); // the reorder box is always open
        }
        QCOMPARE(r.get<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("หมายเหตุ"));
        QVERIFY(r.get<QPlainTextEdit>("Memo1")->isReadOnly());
        QCOMPARE(r.label("Label19"), QStringLiteral("13"));
        QCOMPARE(r.label("Label20"), QStringLiteral("oil.jpg"));
        // A red centre proves the window loaded P1's own oil.jpg rather than the placeholder.
        QVERIFY(isRed(r.get<QLabel>("Image1")->pixmap()));

        r.click("nbNext");
        QCOMPARE(r.text("Edit1"), QStringLiteral("P2"));
        // P2 has no bill lines, so its pro_total of -1.5 is shown as is, with sign and fraction
        // kept.
        QCOMPARE(r.label("Label19"), QStringLiteral("-1.5"));
        r.click("nbLast");
        QCOMPARE(r.text("Edit1"), QStringLiteral("S1"));
        QCOMPARE(r.text("Edit3"), QStringLiteral("บริการ"));
        // S1 shows 0 although its pro_total is 5 and it has a 9-unit instock line, because it does
        // not cut stock.
        QCOMPARE(r.label("Label19"), QStringLiteral("0"));
        QCOMPARE(r.label("Label20"), QString()); // no picture of its own: the placeholder, unnamed
        QVERIFY(isPlaceholder(r.get<QLabel>("Image1")->pixmap()));
        r.click("nbFirst");
        QCOMPARE(r.text("Edit1"), QStringLiteral("P1"));
        // Moving between records raises no dialog, not even on P2 with its missing picture.
        QCOMPARE(r.services.dialogs.shown.size(), 0);
    }

    // Editing only the name changes only the name: the stock on hand and the columns
    // the window does not show stay as they were.
    void editKeepsWhatIsNotShown_data() { TestDatabase::addEngineRows(); }
    void editKeepsWhatIsNotShown()
    {
        ORBIT_TEST_DATABASE(database);
        Register r(database);
        auto c = database.connect();
        // Every stored column of P1 before the edit, pro_total and the hidden ones included, is
        // the yardstick for what saving may change.
        auto expected = productrows::stored(*c, QStringLiteral("P1"));

        r.click("SpeedButton3");
        QCOMPARE(r.window->mode(), QStringLiteral("edit"));
        QCOMPARE(r.buttons(), AddEdit);
        // In edit mode the code box stays read-only, so the key of the row being updated cannot
        // change, and focus starts on the name.
        QVERIFY(r.get("Edit1")->isReadOnly());
        QVERIFY(!r.get("Edit2")->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), r.get("Edit2"));
        r.retype("Edit2", QStringLiteral("น้ำมันเครื่อง 5W-30"));
        r.click("SpeedButton8");

        QCOMPARE(r.services.dialogs.shown.size(), 0);
        expected[QStringLiteral("pro_name")] = QStringLiteral("น้ำมันเครื่อง 5W-30");
        const auto after = productrows::stored(*c, QStringLiteral("P1"));
        // Each column is compared by its string form, so after the save only pro_name may differ
        // from before.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(after.value(it.key()).toString() == it.value().toString(), qPrintable(it.key()));
        QCOMPARE(r.window->mode(), QStringLiteral("normal"));
        QCOMPARE(r.buttons(), Browse);
        QCOMPARE(r.text("Edit1"), QStringLiteral("P1"));
        QCOMPARE(r.text("Edit2"), QStringLiteral("น้ำมันเครื่อง 5W-30"));
        // Label19 still reads 13, and the loop above has already shown that pro_total kept its 5.
        QCOMPARE(r.label("Label19"), QStringLiteral("13"));
        QVERIFY(r.get("Edit2")->isReadOnly());
    }

    // Add starts from the defaults, the type comes from the picker by name and is stored
    // by code; the new product gets the defaults of the columns not shown.
    void addsProduct_data() { TestDatabase::addEngineRows(); }
    void addsProduct()
    {
        ORBIT_TEST_DATABASE(database);
        Register r(database);
        r.click("SpeedButton1");
        QCOMPARE(r.window->mode(), QStringLiteral("add"));
        QCOMPARE(r.buttons(), AddEdit);
        // Add mode leaves the first six boxes empty and puts 0 in the prices and tax rate, 1 in
        // the stock flag and 2 in the reorder box, all open for typing.
        const QStringList start{"", "", "", "", "", "", "0", "0", "0", "1", "2"};
        for (int i = 0; i < start.size(); ++i) {
            QCOMPARE(r.text(Boxes[i]), start[i]);
            QVERIFY(!r.get(Boxes[i])->isReadOnly());
        }
        // No stock figure for a row not yet saved; the picture name starts as temp.jpg, which is
        // what gets stored when no other picture is chosen.
        QCOMPARE(r.label("Label19"), QString());
        QCOMPARE(r.label("Label20"), QStringLiteral("temp.jpg"));
        QCOMPARE(QApplication::focusWidget(), r.get("Edit1"));

        r.retype("Edit1", QStringLiteral("A0"));
        r.retype("Edit2", QStringLiteral("ล้างแอร์"));
        // Type ? opens the picker page and disables Panel1, so the record boxes cannot be changed
        // while a type is being chosen.
        r.click("SpeedButton10");
        QCOMPARE(r.page(), r.get<QWidget>("Tab_Type"));
        QVERIFY(!r.get<QWidget>("Panel1")->isEnabled());
        auto *types = r.get<QTableWidget>("DBGrid1");
        QCOMPARE(types->rowCount(), 2);
        // Row 1 column 1 holds the second type's name; picking it stores code 1, as checked below.
        QCOMPARE(types->item(1, 1)->text(), QStringLiteral("บริการ"));
        types->setCurrentCell(1, 0);
        r.click("Button5");
        QCOMPARE(r.page(), r.get<QWidget>("Tabsheet1"));
        QVERIFY(r.get<QWidget>("Panel1")->isEnabled());
        QCOMPARE(r.text("Edit3"), QStringLiteral("บริการ"));
        // After the pick, focus moves past the type box to the unit box, Edit4.
        QCOMPARE(QApplication::focusWidget(), r.get("Edit4"));
        r.retype("Edit11", QStringLiteral("500"));
        // Setting the stock flag to 0 here is why cut_stock reads 0 below.
        r.retype("Edit13", QStringLiteral("0"));
        r.click("SpeedButton8");

        QCOMPARE(r.services.dialogs.shown.size(), 0);
        auto c = database.connect();
        const auto stored = productrows::stored(*c, QStringLiteral("A0"));
        QCOMPARE(stored.value(QStringLiteral("pro_name")).toString(), QStringLiteral("ล้างแอร์"));
        QCOMPARE(stored.value(QStringLiteral("pro_type")).toString(), QStringLiteral("1"));
        QCOMPARE(stored.value(QStringLiteral("pro_pict")).toString(), QStringLiteral("temp.jpg"));
        QCOMPARE(stored.value(QStringLiteral("pro_sprice")).toDouble(), 500.0);
        // pro_rorder keeps the 2 shown in Edit14; the columns the window does not show get their
        // defaults: 0 for pro_total and pro_sp5, 0 for tax_status and a dash for warn_term.
        QCOMPARE(stored.value(QStringLiteral("pro_rorder")).toDouble(), 2.0);
        QCOMPARE(stored.value(QStringLiteral("cut_stock")).toString(), QStringLiteral("0"));
        QCOMPARE(stored.value(QStringLiteral("pro_total")).toDouble(), 0.0);
        QCOMPARE(stored.value(QStringLiteral("pro_sp5")).toDouble(), 0.0);
        QCOMPARE(stored.value(QStringLiteral("tax_status")).toString(), QStringLiteral("0"));
        QCOMPARE(stored.value(QStringLiteral("warn_term")).toString(), QStringLiteral("-"));
        // The window shows the product just saved.
        QCOMPARE(r.text("Edit1"), QStringLiteral("A0"));
        QCOMPARE(r.buttons(), Browse);
    }

    // Save refuses what can't be stored with a message; the window stays in its mode
    // with what was typed, and nothing is written.
    void saveRefusals_data()
    {
        // The engine column is added by hand because these rows also need box, value and message;
        // each case appears once per engine.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // One message serves every bad stock-flag value: a letter, 2 and an empty box.
        const QString cutStock = QStringLiteral("ช่อง \"ตัด Stock\" ต้องเป็น 0 (ไม่ตัด) หรือ 1 (ตัด)");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray e = engine.toLatin1();
            QTest::addRow("%s empty code", e.data()) << engine << "Edit1" << "" << "ไม่มีข้อมูลรหัส ... ";
            QTest::addRow("%s duplicate code", e.data())
                << engine << "Edit1" << "P2" << "รหัสข้อมูลซ้ำ : รหัส \"P2\" มีอยู่แล้ว ...";
            // A comma decimal separator, nan, inf and exponent form are all refused as not a
            // number, while -5 and 107 parse but fall outside the allowed range.
            QTest::addRow("%s buy price", e.data())
                << engine << "Edit10" << "12,50" << "'12,50' ในช่อง \"ราคาซื้อ\" ไม่ใช่ตัวเลข";
            QTest::addRow("%s buy price nan", e.data())
                << engine << "Edit10" << "nan" << "'nan' ในช่อง \"ราคาซื้อ\" ไม่ใช่ตัวเลข";
            // An empty sell price gets a message asking for a number rather than the not-a-number
            // one.
            QTest::addRow("%s sell price", e.data()) << engine << "Edit11" << "" << "กรุณาใส่ตัวเลขในช่อง \"ราคาขาย\"";
            QTest::addRow("%s sell price inf", e.data())
                << engine << "Edit11" << "inf" << "'inf' ในช่อง \"ราคาขาย\" ไม่ใช่ตัวเลข";
            QTest::addRow("%s sell price exponent", e.data())
                << engine << "Edit11" << "1e9" << "'1e9' ในช่อง \"ราคาขาย\" ไม่ใช่ตัวเลข";
            QTest::addRow("%s sell price below zero", e.data())
                << engine << "Edit11" << "-5" << "ช่อง \"ราคาขาย\" ต้องอยู่ระหว่าง 0 ถึง 999,999,999,999.99";
            QTest::addRow("%s tax rate", e.data())
                << engine << "Edit12" << "7%" << "'7%' ในช่อง \"อัตราภาษี %\" ไม่ใช่ตัวเลข";
            QTest::addRow("%s tax rate over 100", e.data())
                << engine << "Edit12" << "107" << "ช่อง \"อัตราภาษี %\" ต้องอยู่ระหว่าง 0 ถึง 100";
            QTest::addRow("%s reorder", e.data())
                << engine << "Edit14" << "two" << "'two' ในช่อง \"จำนวนต่ำสุดที่ต้องสั่งซื้อ\" ไม่ใช่ตัวเลข";
            QTest::addRow("%s stock flag letter", e.data()) << engine << "Edit13" << "x" << cutStock;
            QTest::addRow("%s stock flag 2", e.data()) << engine << "Edit13" << "2" << cutStock;
            QTest::addRow("%s stock flag empty", e.data()) << engine << "Edit13" << "" << cutStock;
        }
    }
    void saveRefusals()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Register r(database);
        r.click("SpeedButton1");
        // A fresh code and a name are typed first so that only the box under test makes the save
        // fail; in the duplicate case that box is the code itself, overwritten with P2.
        r.retype("Edit1", QStringLiteral("N1"));
        r.retype("Edit2", QStringLiteral("ใหม่"));
        r.retype(qPrintable(box), value);
        r.click("SpeedButton8");

        QCOMPARE(r.services.dialogs.texts(), QStringList{message});
        // Focus must be back in the offending box in every case except the duplicate code, whose
        // focus is left unchecked.
        if (!message.startsWith(QStringLiteral("รหัสข้อมูลซ้ำ")))
            QCOMPARE(QApplication::focusWidget(), r.get(qPrintable(box)));
        QCOMPARE(r.window->mode(), QStringLiteral("add"));
        QCOMPARE(r.buttons(), AddEdit);
        // What was typed stays in the box, so the user can correct it without typing everything
        // again.
        QCOMPARE(r.text(qPrintable(box)), value);
        QCOMPARE(r.text("Edit2"), QStringLiteral("ใหม่"));
        auto c = database.connect();
        // Still the three seeded rows: neither N1 nor a second P2 was written, and P2 kept its
        // name.
        QCOMPARE(productrows::count(*c), 3);
        QVERIFY(productrows::stored(*c, QStringLiteral("N1")).isEmpty());
        QCOMPARE(productrows::stored(*c, QStringLiteral("P2")).value(QStringLiteral("pro_name")).toString(),
                 QStringLiteral("ไส้กรอง"));
    }

    void deletes_data() { TestDatabase::addEngineRows(); }
    void deletes()
    {
        ORBIT_TEST_DATABASE(database);
        Register r(database);
        auto c = database.connect();
        r.click("nbNext");
        r.click("SpeedButton4"); // answered No
        // The question must be a Confirm dialog; with no answer queued, nothing is deleted.
        QCOMPARE(r.services.dialogs.texts(), QStringList{DeleteQuestion});
        QCOMPARE(r.services.dialogs.shown[0].kind, FakeDialogs::Kind::Confirm);
        QCOMPARE(productrows::count(*c), 3);

        // Queues one Yes for the next question.
        r.services.dialogs.answers = {true};
        r.click("SpeedButton4");
        QVERIFY(productrows::stored(*c, QStringLiteral("P2")).isEmpty());
        QCOMPARE(productrows::count(*c), 2);
        // After deleting P2 the window moves on to the next row, S1, and shows the Browse buttons
        // again.
        QCOMPARE(r.text("Edit1"), QStringLiteral("S1"));
        QCOMPARE(r.buttons(), Browse);
    }

    // Cancel writes nothing and shows the record that was current before.
    void cancels_data() { TestDatabase::addEngineRows(); }
    void cancels()
    {
        ORBIT_TEST_DATABASE(database);
        Register r(database);
        auto c = database.connect();
        const auto before = productrows::stored(*c, QStringLiteral("P1"));
        r.click("SpeedButton1");
        r.retype("Edit1", QStringLiteral("N9"));
        // Cancel from add drops the typed N9 and shows P1 again, with its computed stock and
        // picture name.
        r.click("SpeedButton6");
        QCOMPARE(r.text("Edit1"), QStringLiteral("P1"));
        QCOMPARE(r.label("Label19"), QStringLiteral("13"));
        QCOMPARE(r.label("Label20"), QStringLiteral("oil.jpg"));

        r.click("SpeedButton3");
        r.retype("Edit2", QStringLiteral("ไม่บันทึก"));
        r.retype("Edit11", QStringLiteral("1"));
        // Cancel from edit restores the shown values from the stored row: the name and a sell
        // price of 890.
        r.click("SpeedButton6");
        QCOMPARE(r.text("Edit2"), QStringLiteral("น้ำมันเครื่อง"));
        QCOMPARE(r.text("Edit11"), QStringLiteral("890"));
        QCOMPARE(r.window->mode(), QStringLiteral("normal"));
        QCOMPARE(r.buttons(), Browse);
        QVERIFY(r.get("Edit2")->isReadOnly());
        QCOMPARE(productrows::count(*c), 3);
        // The whole stored row is unchanged after both cancels.
        QCOMPARE(productrows::stored(*c, QStringLiteral("P1")), before);
    }

    // Enter moves the list to the first product whose code or name begins with the
    // text (letter case counts); no match says so and leaves it where it is.
    void searches_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("missed");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray e = engine.toLatin1();
            // Every row starts on P2: a hit moves to the found row, while a miss, lower-case s
            // included, leaves P2 current.
            QTest::addRow("%s code prefix", e.data()) << engine << false << "S" << "S1" << false;
            QTest::addRow("%s code exact", e.data()) << engine << false << "P2" << "P2" << false;
            QTest::addRow("%s code other case", e.data()) << engine << false << "s" << "P2" << true;
            QTest::addRow("%s name prefix", e.data()) << engine << true << "ค่า" << "S1" << false;
            QTest::addRow("%s name no match", e.data()) << engine << true << "ยาง" << "P2" << true;
        }
    }
    void searches()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(bool, byName);
        QFETCH(QString, text);
        QFETCH(QString, found);
        Register r(database);
        r.click("nbNext"); // on P2
        r.click("SpeedButton5");
        QCOMPARE(r.page(), r.get<QWidget>("TabSheet4"));
        // Search by code is the default; the name radio is clicked only for name rows.
        QVERIFY(r.get<QRadioButton>("RadioGroup1Code")->isChecked());
        if (byName)
            r.click("RadioGroup1Name");
        r.retype("Edit115", text);
        // Return in the search box runs the search.
        QTest::keyClick(r.get("Edit115"), Qt::Key_Return);
        QFETCH(bool, missed);
        // A miss shows one message built from the search kind and the typed text; a hit shows
        // none.
        QCOMPARE(r.services.dialogs.texts(),
                 missed ? QStringList{QStringLiteral("ไม่พบ%1ที่ขึ้นต้นด้วย \"%2\"")
                                          .arg(byName ? QStringLiteral("ชื่อ") : QStringLiteral("รหัส"), text)}
                        : QStringList());
        // A hit moves focus to Button12, which returns to the record page; a miss keeps focus in
        // the box for retyping.
        QCOMPARE(QApplication::focusWidget(), r.get<QWidget>(missed ? "Edit115" : "Button12"));
        r.click("Button12");
        QCOMPARE(r.page(), r.get<QWidget>("Tabsheet1"));
        QCOMPARE(r.text("Edit1"), found);
        QCOMPARE(r.text("Edit115"), text); // kept for the next search
    }

    // A click in the grid makes that product current and copies its code or name.
    void searchGridClick()
    {
        // Sqlite only, with no data rows.
        TestDatabase database(QStringLiteral("sqlite"));
        Register r(database);
        r.click("SpeedButton5");
        auto *grid = r.get<QTableView>("DBGrid4");
        // The grid lists all three seeded products, with the code column first.
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("รหัส"));
        r.click("RadioGroup1Name");
        // Row 2 column 1 is S1's name; with the name radio on, that cell's text is copied into the
        // search box.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
        QCOMPARE(r.text("Edit115"), QStringLiteral("ค่าแรง"));
        QCOMPARE(r.text("Edit1"), QStringLiteral("S1"));
        r.click("Button12");
        // Back on the record page S1's stock reads 0, so the grid click loaded the whole record.
        QCOMPARE(r.label("Label19"), QStringLiteral("0"));
    }

    // Pictures are bare names inside "picture": a missing file shows the notice and the
    // placeholder, a name that points elsewhere is refused and never opened.
    void pictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Only the bare-name case is a plain miss; the two names with a folder part get the
        // refusal caption.
        QTest::newRow("missing") << "missing.jpg" << NotFound;
        QTest::newRow("up a folder") << "../x.jpg"
            << "ใช้รูป \"../x.jpg\" ไม่ได้ รูปต้องเป็นชื่อแฟ้มในโฟลเดอร์ picture เท่านั้น";
        QTest::newRow("in a folder") << "a/b.jpg"
            << "ใช้รูป \"a/b.jpg\" ไม่ได้ รูปต้องเป็นชื่อแฟ้มในโฟลเดอร์ picture เท่านั้น";
    }
    void pictureNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        TestDatabase database(QStringLiteral("sqlite"));
        {
            auto c = database.connect();
            // X1 holds only a code and a picture name.
            productrows::insert(*c, {{QStringLiteral("pro_no"), QStringLiteral("X1")},
                                     {QStringLiteral("pro_pict"), name}});
        }
        // Not seeded, so X1 is the only product and the one shown.
        Register r(database, false);
        // The files the refused names point at exist: they must not be shown.
        PictureFolder::paint(QStringLiteral("x.jpg"), Qt::red);
        QDir().mkpath(QStringLiteral("picture/a"));
        PictureFolder::paint(QStringLiteral("picture/a/b.jpg"), Qt::red);
        // Refresh reloads X1 now that the target files exist, so the caption comes from the name
        // check and not from the files being absent.
        r.click("SpeedButton11");

        QCOMPARE(r.label("Label20"), caption);
        QVERIFY(isPlaceholder(r.get<QLabel>("Image1")->pixmap()));
        // The stored name is kept as it is, even when refused.
        QCOMPARE(r.window->pictureName(), name);
        // The picture list holds only bare names in the folder, never a file in a subfolder.
        QVERIFY(!productpicture::list().contains(QStringLiteral("b.jpg")));

        // Saving after Edit keeps a stored missing name; a refused one must be replaced.
        r.click("SpeedButton3");
        // Edit then Save, without touching the picture.
        r.click("SpeedButton8");
        auto c = database.connect();
        // A missing file is kept on save without a message; a refused name blocks the save with
        // the same text as its caption, and the window stays in edit mode.
        if (caption == NotFound) {
            QCOMPARE(r.services.dialogs.shown.size(), 0);
            QCOMPARE(r.label("Label20"), NotFound);
        } else {
            QCOMPARE(r.services.dialogs.texts(), QStringList{caption});
            QCOMPARE(r.window->mode(), QStringLiteral("edit"));
        }
        // In both cases the stored name is still the original.
        QCOMPARE(productrows::stored(*c, QStringLiteral("X1")).value(QStringLiteral("pro_pict")).toString(), name);
    }

    // The chooser lists the pictures of the folder; the one used is saved, a
    // cancelled choice keeps the previous name.
    void choosesPicture()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Register r(database);
        // A blue filter.jpg is added after the window opened and is still listed, so the chooser
        // reads the folder when it opens.
        PictureFolder::paint(QStringLiteral("picture/filter.jpg"), Qt::blue);
        r.click("SpeedButton3");
        r.click("SpeedButton7");
        QCOMPARE(r.page(), r.get<QWidget>("TabSheet2"));
        // Label20 is emptied while the chooser is open.
        QCOMPARE(r.label("Label20"), QString());
        auto *files = r.get<QListWidget>("FileListBox1");
        QStringList listed;
        for (int i = 0; i < files->count(); ++i)
            listed.append(files->item(i)->text());
        // Sorted by name; temp.jpg, the placeholder, is listed like any other file.
        QCOMPARE(listed, (QStringList{"filter.jpg", "oil.jpg", "temp.jpg"}));

        // Previewed, then cancelled: the name stays.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        // Clicking item 0, filter.jpg, previews it in Image2 only.
        QVERIFY(!r.get<QLabel>("Image2")->pixmap().isNull());
        // Button4 leaves the chooser without using the selection.
        r.click("Button4");
        QCOMPARE(r.label("Label20"), QStringLiteral("oil.jpg"));
        QCOMPARE(r.window->pictureName(), QStringLiteral("oil.jpg"));

        // Used: shown and saved.
        r.click("SpeedButton7");
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        // Button2 uses the selected picture and returns to the record page.
        r.click("Button2");
        QCOMPARE(r.page(), r.get<QWidget>("Tabsheet1"));
        QCOMPARE(r.label("Label20"), QStringLiteral("filter.jpg"));
        // Not red: Image1 now shows the blue filter.jpg instead of oil.jpg.
        QVERIFY(!isRed(r.get<QLabel>("Image1")->pixmap()));
        r.click("SpeedButton8");
        auto c = database.connect();
        QCOMPARE(productrows::stored(*c, QStringLiteral("P1")).value(QStringLiteral("pro_pict")).toString(),
                 QStringLiteral("filter.jpg"));
        QCOMPARE(r.services.dialogs.shown.size(), 0);
    }

    // A picture from elsewhere is copied into the folder under the product's code, with
    // the suffix of what it holds; it is listed, chosen and saved. Replacing the
    // product's earlier picture is asked first; no temporary file is left behind.
    void browsesPicture()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Register r(database);
        // The sources sit outside picture; photo.PNG has an upper-case suffix and taken.jpeg a
        // long one, so the copies' suffixes cannot simply come from the source names.
        QTemporaryDir elsewhere;
        const QString green = elsewhere.filePath(QStringLiteral("photo.PNG"));
        const QString blue = elsewhere.filePath(QStringLiteral("taken.jpeg"));
        const QString bluePng = elsewhere.filePath(QStringLiteral("second.png"));
        // Writes a solid 64 by 48 image; on failure, QVERIFY returns only from the lambda.
        const auto save = [](const QString &path, QColor colour, const char *format) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(colour);
            QVERIFY(image.save(path, format));
        };
        save(green, Qt::green, "PNG");
        save(blue, Qt::blue, "JPG");
        save(bluePng, Qt::blue, "PNG");
        // Reads the centre pixel, or an invalid colour when the file is missing or unreadable, so
        // a comparison fails instead of crashing.
        const auto centre = [](const QString &path) {
            const QImage image(path);
            return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
        };
        QString source;
        // Replaces the window's file dialog: each Browse gets whatever source holds at that
        // moment.
        r.window->chooseImageFile = [&] { return source; };
        auto *files = r.get<QListWidget>("FileListBox1");

        r.click("SpeedButton3");
        r.click("SpeedButton7");
        source = green;
        // The PNG is copied as P1.png, after the product code, then selected and previewed; no
        // question is asked because no P1 picture existed yet.
        r.click("BrowseButton");
        QCOMPARE(r.services.dialogs.shown.size(), 0);
        QCOMPARE(centre(QStringLiteral("picture/P1.png")), QColor(Qt::green));
        QCOMPARE(files->currentItem() ? files->currentItem()->text() : QString(), QStringLiteral("P1.png"));
        QVERIFY(!r.get<QLabel>("Image2")->pixmap().isNull());
        QCOMPARE(QFileInfo(green).size() > 0, true); // the original stays where it was
        r.click("Button2");
        QCOMPARE(r.label("Label20"), QStringLiteral("P1.png"));
        r.click("SpeedButton8");
        {
            auto c = database.connect();
            QCOMPARE(productrows::stored(*c, QStringLiteral("P1")).value(QStringLiteral("pro_pict")).toString(),
                     QStringLiteral("P1.png"));
        }

        // A JPEG from elsewhere becomes P1.jpg beside it; the PNG is untouched.
        r.click("SpeedButton3");
        r.click("SpeedButton7");
        source = blue;
        // A different suffix means a different file: P1.jpg is added and the green P1.png stays.
        r.click("BrowseButton");
        QVERIFY(QFile::exists(QStringLiteral("picture/P1.jpg")));
        QCOMPARE(centre(QStringLiteral("picture/P1.png")), QColor(Qt::green));

        // Another PNG would replace P1.png: refused, then accepted.
        source = bluePng;
        // One No queued: the replace question is refused, P1.png stays green and the selection
        // stays on the P1.jpg just added.
        r.services.dialogs.answers = {false};
        r.click("BrowseButton");
        QCOMPARE(r.services.dialogs.lastText(), QStringLiteral("มีรูป P1.png อยู่แล้ว ต้องการแทนที่ด้วยรูปที่เลือก ?"));
        QCOMPARE(centre(QStringLiteral("picture/P1.png")), QColor(Qt::green));
        QCOMPARE(files->currentItem() ? files->currentItem()->text() : QString(), QStringLiteral("P1.jpg"));
        r.services.dialogs.answers = {true};
        // With Yes, P1.png now holds the blue content.
        r.click("BrowseButton");
        QCOMPARE(centre(QStringLiteral("picture/P1.png")), QColor(Qt::blue));
        // Listing hidden files too shows that no temporary copy remains: four files, sorted by
        // name with upper case before lower.
        QCOMPARE(QDir(QStringLiteral("picture")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"P1.jpg", "P1.png", "oil.jpg", "temp.jpg"}));
    }

    // A file that is no JPEG or PNG picture, or a product without a code yet, is told
    // and nothing is copied; the picture held stays.
    void browseRefusals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("message");
        // The first two rows write raw bytes under a picture suffix; the last, with empty content,
        // gets a real PNG and is refused only because adding leaves the code empty.
        QTest::newRow("text named .jpg") << "notes.jpg" << QByteArray("not a picture") << false
                                         << "ไม่ใช่รูป JPEG หรือ PNG";
        QTest::newRow("a GIF") << "anim.gif" << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14) << false
                               << "ไม่ใช่รูป JPEG หรือ PNG";
        QTest::newRow("no code yet") << "photo.png" << QByteArray() << true
                                     << "ใส่รหัสสินค้าก่อนเลือกรูป เพราะรูปจะเก็บในชื่อรหัสสินค้า";
    }
    void browseRefusals()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, adding);
        QFETCH(QString, message);
        TestDatabase database(QStringLiteral("sqlite"));
        Register r(database);
        QTemporaryDir elsewhere;
        const QString source = elsewhere.filePath(file);
        // Empty content means a valid 8 by 8 green PNG.
        if (content.isEmpty()) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::green);
            QVERIFY(image.save(source, "PNG"));
        } else {
            QFile out(source);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        // The files in picture before browsing, hidden ones included, to prove that nothing was
        // copied.
        const QStringList before = QDir(QStringLiteral("picture")).entryList(QDir::Files | QDir::Hidden);
        r.window->chooseImageFile = [&] { return source; };
        // Add mode has an empty code; edit mode keeps P1's.
        r.click(adding ? "SpeedButton1" : "SpeedButton3");
        const QString held = r.window->pictureName();
        r.click("SpeedButton7");
        r.click("BrowseButton");
        // Exactly one message, which must contain the expected text.
        QCOMPARE(r.services.dialogs.shown.size(), 1);
        QVERIFY2(r.services.dialogs.lastText().contains(message), qPrintable(r.services.dialogs.lastText()));
        QCOMPARE(QDir(QStringLiteral("picture")).entryList(QDir::Files | QDir::Hidden), before);
        r.click("Button2");
        // Button2 after the refusal keeps the name held before browsing.
        QCOMPARE(r.window->pictureName(), held);
    }

    // Text boxes hold at most their column (the code 13); going past it is told.
    void textLimits()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        Register r(database);
        r.click("SpeedButton1");
        // Each box gets one character past its limit: 51, 6 and 2 x's.
        for (const auto &[box, limit] : {std::pair{"Edit2", 50}, std::pair{"Edit5", 5}, std::pair{"Edit13", 1}}) {
            r.retype(box, QString(limit + 1, QLatin1Char('x')));
            QVERIFY2(r.text(box).size() <= 1, box); // refused whole: the start value stays
        }
        // Processing events lets any messages from those attempts appear before the list is
        // cleared, so the code check below starts from none.
        QCoreApplication::processEvents();
        r.services.dialogs.shown.clear();
        // Thirteen characters fill the code exactly and raise nothing.
        r.retype("Edit1", QStringLiteral("1234567890123"));
        QCOMPARE(r.services.dialogs.shown.size(), 0);
        // A fourteenth character is refused, and the text stays at thirteen.
        r.get("Edit1")->insert(QStringLiteral("4"));
        QCOMPARE(r.text("Edit1"), QStringLiteral("1234567890123"));
        // The warning arrives later through the event loop, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(r.services.dialogs.texts(), QStringList{"ช่อง \"รหัส\" รับได้ไม่เกิน 13 ตัวอักษร"});
        QCOMPARE(r.services.dialogs.shown[0].kind, FakeDialogs::Kind::Warning);
    }

    void enterOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("code to name") << "Edit1" << "Edit2";
        // Enter follows the Boxes order, so from Edit5 it jumps straight to Edit9.
        QTest::newRow("group to serial number") << "Edit5" << "Edit9";
        QTest::newRow("serial number to buy price") << "Edit9" << "Edit10";
        QTest::newRow("reorder to remarks") << "Edit14" << "Memo1";
        // Enter in the memo moves on to Save instead of adding a line.
        QTest::newRow("remarks to save") << "Memo1" << "SpeedButton8";
    }
    void enterOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestDatabase database(QStringLiteral("sqlite"));
        Register r(database);
        // Focus only moves within the active window, so the slot waits for activation again before
        // pressing keys.
        QVERIFY(QTest::qWaitForWindowActive(r.window));
        // Edit mode opens the boxes before Enter is pressed in one of them.
        r.click("SpeedButton3");
        QWidget *field = r.get<QWidget>(qPrintable(from));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), r.get<QWidget>(qPrintable(to)));
        // The memo still holds only P1's text, so Enter there added no new line.
        QCOMPARE(r.get<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("หมายเหตุ"));
    }

    // Any other register mode keeps the window's own caption.
    void otherModeKeepsCaption()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, false);
        PictureFolder folder;
        RegisterContext services(database);
        // Set before the window is built, since the window reads the mode from the context it is
        // given.
        services.state.ProductRegisterMode = QStringLiteral("7");
        auto *window = new TRef_Part_Pict(services.context);
        window->show();
        QCOMPARE(window->windowTitle(), QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ"));
        // No Register here, so the window is deleted by hand.
        delete window;
    }

    // A child of the main window's frame, placed at its top-left corner; Quit frees it.
    void placedInFrameAndFreedOnQuit()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        PictureFolder folder;
        RegisterContext services(database);
        QMdiArea area;
        area.resize(1100, 800);
        area.show();
        QPointer<TRef_Part_Pict> window = new TRef_Part_Pict(services.context);
        // addSubWindow wraps the register in an MDI frame.
        QMdiSubWindow *sub = area.addSubWindow(window);
        sub->show();
        // The frame sits two pixels in from each edge of the area's top-left corner.
        QCOMPARE(sub->pos(), QPoint(2, 2));
        // Quit, reached through the window's SpeedButton2 member.
        window->SpeedButton2->click();
        // Quit only schedules the deletion; delivering deferred deletes now lets the QPointer turn
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

// QTEST_MAIN creates the application object and runs every private slot in declaration order; the
// moc include supplies the meta-object that Q_OBJECT needs in a .cpp file.
QTEST_MAIN(TRefPartPictTest)
#include "tref_part_pict_test.moc"
