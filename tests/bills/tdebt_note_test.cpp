#include "bills/tdebt_note.h"

#include "billcore/stock.h"
#include "support/notefixture.h"
#include "support/vatfixture.h"
#include "support/windowcontext.h"
#include "data/storeddate.h"
#include "widgets/menupermissions.h"
#include "widgets/thaidateedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

const QString ReturnedPartBill = QStringLiteral("SRVV2000001"); // 2 x P1 at 100.00 to the company
const QString ServiceBill = QStringLiteral("SRVV2000003");      // 1 x SV at 1,000.00 to the company

// The note window over the shop's December, shown and active, signed in at `level`.
struct NoteWindow
{
    explicit NoteWindow(TestDatabase &database, int level = 1) : services(database)
    {
        services.state.CurrentLevel = level;
        services.state.LoginName = QStringLiteral("admin");
        window = new Tdebt_note(services.context);
        window->show();
        if (window->isEnabled()) {
            QApplication::setActiveWindow(window);
            activated = QTest::qWaitForWindowActive(window);
        }
    }
    ~NoteWindow() { delete window.data(); }

    template <typename T = QWidget>
    T *find(const QString &name) const { return window->findChild<T *>(name); }
    QString text(const QString &name) const
    {
        if (auto *box = find<QLineEdit>(name))
            return box->text();
        return find<QLabel>(name)->text();
    }
    // Typed as the user types: the box focused, what it held replaced.
    void type(const QString &name, const QString &value) const
    {
        QLineEdit *box = find<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        // Key events carry Latin text only; Thai is put in as an input method does.
        bool latin = true;
        for (const QChar c : value)
            latin = latin && c.unicode() < 128;
        if (latin)
            QTest::keyClicks(box, value);
        else
            box->insert(value);
    }
    void load(const QString &billNo) const
    {
        type(QStringLiteral("EditInvoice"), billNo);
        QTest::keyClick(find(QStringLiteral("EditInvoice")), Qt::Key_Return);
    }
    // The note's date typed into its date box (dd/mm/yyyy, Buddhist Era).
    void typeDate(const QString &date) const
    {
        QLineEdit *box = find<ThaiDateEdit>(QStringLiteral("PickerDate"))->edit;
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, date);
    }
    void chooseReason(const QString &reason) const
    {
        auto *combo = find<QComboBox>(QStringLiteral("ComboReason"));
        combo->setCurrentIndex(combo->findText(reason));
    }
    void save(bool confirmed = true)
    {
        services.dialogs.answers = {confirmed};
        find<QAbstractButton>(QStringLiteral("ButtonSave"))->click();
    }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // "before|correct|difference|VAT|total" as the summary shows it.
    QString figures() const
    {
        QStringList shown;
        for (const char *name : {"LabelOldValue", "LabelNewValue", "LabelDifference", "LabelVat", "LabelTotal"})
            shown << text(QString::fromLatin1(name));
        return shown.join(QLatin1Char('|'));
    }

    WindowContext services;
    QPointer<Tdebt_note> window;
    bool activated = false;
};

struct Shop
{
    explicit Shop(TestDatabase &database) : tables(database)
    {
        tables.settings({});
        vatfixture::fill(tables);
    }
    // "note_no|kind|bill_no|cust_no|old|new|diff|vat|reason|usrname|note_date" of every note.
    QStringList notes()
    {
        Statement q(tables.db());
        q << QStringLiteral(" select note_no, note_kind, bill_no, cust_no, old_value, new_value, diff, vat, reason, ")
          << QStringLiteral(" reason_note, usrname, note_date from debt_note order by note_no ");
        q.open();
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 12; ++i) {
                const QVariant v = q.value(i);
                values << (i >= 4 && i <= 7 ? QString::number(v.toDouble())
                           : i == 11        ? storedDate(v).toString(Qt::ISODate)
                                            : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    // "line_kind|accessory_no|qty|price|total|stk_post" of every note line.
    QStringList noteLines()
    {
        Statement q(tables.db());
        q << QStringLiteral(" select line_kind, accessory_no, qty, price, total, stk_post from debt_line order by line_id ");
        q.open();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), QString::number(q.value(2).toDouble()),
                                QString::number(q.value(3).toDouble()), QString::number(q.value(4).toDouble()),
                                QString::number(q.value(5).toInt())}
                        .join(QLatin1Char('|'));
        return rows;
    }
    double onHand(const QString &product) { return stock::onHand(tables.db(), product); }

    BillFixture tables;
};

// "number title mark" of each page shown in the preview.
QStringList printed(const CapturingPreview &preview)
{
    QStringList pages;
    for (const QList<report::Page> &showing : preview.shown)
        pages << showing.value(0).text(QStringLiteral("QRLabel57")) + QLatin1Char(' ')
                     + showing.value(0).text(QStringLiteral("QRLabel1")) + QLatin1Char(' ')
                     + showing.value(0).text(QStringLiteral("CopyMark"));
    return pages;
}

} // namespace

class TdebtNoteTest : public QObject
{
    Q_OBJECT

private slots:
    // A part returned: the invoice's lines and figures shown, the summary following the
    // units typed, the note saved with its number, the part back in stock, the note
    // printed as the tax invoice's original and copy, the window cleared for the next.
    void creditNoteForAReturnedPart_data() { TestDatabase::addEngineRows(); }
    void creditNoteForAReturnedPart()
    {
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        const double stockBefore = shop.onHand(QStringLiteral("P1"));
        NoteWindow w(database);
        QVERIFY(w.activated);
        QCOMPARE(w.window->windowTitle(), QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้"));
        QCOMPARE(w.find<ThaiDateEdit>(QStringLiteral("PickerDate"))->date(), QDate(2026, 12, 12));

        w.load(ReturnedPartBill);
        QCOMPARE(w.text(QStringLiteral("LabelInvoiceDate")), QStringLiteral("01/12/2569"));
        QVERIFY(w.text(QStringLiteral("LabelParty")).contains(vatfixture::CompanyName));
        QCOMPARE(w.text(QStringLiteral("LabelValue")), QStringLiteral("200.00"));
        auto *grid = w.find<QTableWidget>(QStringLiteral("GridLines"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("P1"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("2"));
        QCOMPARE(w.focused(), QStringLiteral("EditReturned0"));

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QCOMPARE(w.figures(), QStringLiteral("200.00|100.00|100.00|7.00|107.00"));
        QCOMPARE(w.text(QStringLiteral("LabelVatCaption")), QStringLiteral("ภาษีมูลค่าเพิ่ม 7%"));
        // Nothing saves yet: the reason is still to be chosen, and the summary says so.
        QVERIFY2(w.text(QStringLiteral("LabelRefusal")).contains(QStringLiteral("เหตุผล")),
                 qPrintable(w.text(QStringLiteral("LabelRefusal"))));
        w.chooseReason(QStringLiteral("รับคืนสินค้า"));
        QCOMPARE(w.text(QStringLiteral("LabelRefusal")), QString());

        w.save();
        QVERIFY2(w.services.dialogs.texts().value(0).contains(QStringLiteral("107.00")),
                 qPrintable(w.services.dialogs.texts().join(QLatin1Char('\n'))));
        QCOMPARE(shop.notes(), QStringList{QStringLiteral("CNVT0000001|C|SRVV2000001|C-VAT|200|100|100|7|รับคืนสินค้า||admin|2026-12-12")});
        QCOMPARE(shop.noteLines(), QStringList{QStringLiteral("R|P1|1|100|100|2")});
        QCOMPARE(shop.onHand(QStringLiteral("P1")), stockBefore + 1);
        QCOMPARE(printed(w.services.preview),
                 (QStringList{QStringLiteral("CNVT0000001 ใบลดหนี้ ต้นฉบับ"), QStringLiteral("CNVT0000001 ใบลดหนี้ สำเนา")}));

        QCOMPARE(w.text(QStringLiteral("EditInvoice")), QString());
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(w.figures(), QStringLiteral("||||"));
        QVERIFY(w.text(QStringLiteral("LabelSaved")).contains(QStringLiteral("CNVT0000001")));
        QCOMPARE(w.focused(), QStringLiteral("EditInvoice"));
    }

    // A service charged too much: the correct unit price typed. The note is for the
    // invoice loaded, whatever is left typed in the number's box.
    void priceReductionOnAService_data() { TestDatabase::addEngineRows(); }
    void priceReductionOnAService()
    {
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        NoteWindow w(database);
        QVERIFY(w.activated);
        w.load(ServiceBill);
        // Enter moves on from the units returned to the correct price.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.focused(), QStringLiteral("EditPrice0"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("900"));
        QCOMPARE(w.figures(), QStringLiteral("1,000.00|900.00|100.00|7.00|107.00"));
        w.chooseReason(QStringLiteral("ลดราคาสินค้า/ค่าบริการ"));
        // The invoice is of the month's last day: a note of the 12th would be before it.
        QVERIFY(w.text(QStringLiteral("LabelRefusal")).contains(QStringLiteral("ต้องไม่ก่อนวันที่ใบกำกับภาษี (31/12/2569)")));
        w.typeDate(QStringLiteral("05/01/2570"));
        QCOMPARE(w.text(QStringLiteral("LabelRefusal")), QString());
        w.find<QLineEdit>(QStringLiteral("EditInvoice"))->setText(ReturnedPartBill);

        w.save();
        QVERIFY2(w.services.dialogs.texts().size() == 1, qPrintable(w.services.dialogs.texts().join(QLatin1Char('\n'))));
        QCOMPARE(shop.notes(), QStringList{QStringLiteral(
                                   "CNVT0000001|C|SRVV2000003|C-VAT|1000|900|100|7|ลดราคาสินค้า/ค่าบริการ||admin|2027-01-05")});
        QCOMPARE(shop.noteLines(), QStringList{QStringLiteral("P|SV|1|100|100|5")});
    }

    // A debit note on the whole bill, its invoice picked from the list of closed VAT
    // bills: held, lump-sum and cancelled bills are not in it.
    void debitNoteOnTheWholeBill_data() { TestDatabase::addEngineRows(); }
    void debitNoteOnTheWholeBill()
    {
        ORBIT_TEST_DATABASE(database);
        Shop shop(database);
        shop.tables.db().run(QStringLiteral("update g_sale set fg_cancel = '1' where bill_no = 'SRVV2000004'"));
        const double stockBefore = shop.onHand(QStringLiteral("P1"));
        NoteWindow w(database);
        QVERIFY(w.activated);
        w.find<QRadioButton>(QStringLiteral("RadioDebit"))->click();
        w.find<QAbstractButton>(QStringLiteral("ButtonPick"))->click();
        auto *list = w.find<QTableWidget>(QStringLiteral("DBGrid1"));
        QVERIFY(list->isVisible());
        QStringList listed;
        for (int row = 0; row < list->rowCount(); ++row)
            listed << list->item(row, 0)->text();
        QCOMPARE(listed, (QStringList{"SRVV2000001", "SRVV2000002", "SRVV2000003"}));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
        QCOMPARE(w.window->invoice()->billNo, ServiceBill);
        QVERIFY(w.find<QTableWidget>(QStringLiteral("GridLines"))->isVisible());
        // Goods are not returned on a debit note.
        QVERIFY(!w.find<QLineEdit>(QStringLiteral("EditReturned0"))->isEnabled());

        w.type(QStringLiteral("EditWholeBill"), QStringLiteral("50"));
        QCOMPARE(w.figures(), QStringLiteral("1,000.00|1,050.00|50.00|3.50|53.50"));
        w.chooseReason(QStringLiteral("อื่น ๆ"));
        QVERIFY(w.text(QStringLiteral("LabelRefusal")).contains(QStringLiteral("กรุณาพิมพ์เหตุผล")));
        w.type(QStringLiteral("EditReasonNote"), QStringLiteral("ค่าขนส่งตามที่ตกลง"));
        w.typeDate(QStringLiteral("31/12/2569"));
        QCOMPARE(w.text(QStringLiteral("LabelRefusal")), QString());

        w.save();
        QCOMPARE(shop.notes(), QStringList{QStringLiteral(
                                   "DNVT0000001|D|SRVV2000003|C-VAT|1000|1050|50|3.5|อื่น ๆ|ค่าขนส่งตามที่ตกลง|admin|2026-12-31")});
        QCOMPARE(shop.onHand(QStringLiteral("P1")), stockBefore);
        QCOMPARE(printed(w.services.preview),
                 (QStringList{QStringLiteral("DNVT0000001 ใบเพิ่มหนี้ ต้นฉบับ"), QStringLiteral("DNVT0000001 ใบเพิ่มหนี้ สำเนา")}));
    }

    // What the note can't do is said beside the summary while typing, and in a box on
    // saving; nothing is saved or printed, and a box that holds no number gets the focus.
    void refusalShownAndNothingSaved_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // part of the text
        QTest::addColumn<QString>("focus");   // after saving is refused
        for (const char *engine : {"sqlite", "postgresql"})
            QTest::newRow(qPrintable(QString::fromLatin1(engine) + ", more than remains"))
                << engine << "2" << "รับคืนแล้ว 1  รับคืนได้อีกไม่เกิน 1" << "ButtonSave";
        QTest::newRow("not a number") << "sqlite" << "1x" << "จำนวนที่รับคืนของ สินค้า P1" << "EditReturned0";
    }
    void refusalShownAndNothingSaved()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, focus);
        Shop shop(database);
        notefixture::returnGoods(database, ReturnedPartBill, 1);
        const double stockBefore = shop.onHand(QStringLiteral("P1"));
        NoteWindow w(database);
        QVERIFY(w.activated);
        w.load(ReturnedPartBill);
        QCOMPARE(w.find<QTableWidget>(QStringLiteral("GridLines"))->item(0, 3)->text(), QStringLiteral("1"));
        QCOMPARE(w.text(QStringLiteral("LabelValue")), QStringLiteral("100.00"));
        w.chooseReason(QStringLiteral("รับคืนสินค้า"));
        w.type(QStringLiteral("EditReturned0"), typed);
        const QString shown = w.text(QStringLiteral("LabelRefusal"));
        QVERIFY2(shown.simplified().contains(refusal.simplified()), qPrintable(shown));
        QCOMPARE(w.figures(), QStringLiteral("||||"));

        w.find<QAbstractButton>(QStringLiteral("ButtonSave"))->setFocus();
        w.save();
        QCOMPARE(w.services.dialogs.texts(), QStringList{shown});
        QCOMPARE(shop.notes().size(), 1);
        QCOMPARE(shop.onHand(QStringLiteral("P1")), stockBefore);
        QVERIFY(w.services.preview.shown.isEmpty());
        QCOMPARE(w.window->invoice()->billNo, ReturnedPartBill);
        QCOMPARE(w.focused(), focus);
    }

    // Only a closed VAT service/sale bill takes a note: any other number is refused with
    // the reason and nothing is loaded.
    void invoiceRefused_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("lump-sum bill") << "SRVN1000001" << "ไม่ใช่ใบกำกับภาษีขาย/บริการแบบ VAT";
        QTest::newRow("held bill") << vatfixture::HeldVatBill << "ยังพักไว้";
        QTest::newRow("stock-in bill") << "BUYV4000001" << "ไม่พบใบกำกับภาษีเลขที่ BUYV4000001";
        QTest::newRow("no such number") << "SRVV2999999" << "ไม่พบใบกำกับภาษีเลขที่ SRVV2999999";
    }
    void invoiceRefused()
    {
        QFETCH(QString, number);
        QFETCH(QString, message);
        TestDatabase database(QStringLiteral("sqlite"));
        Shop shop(database);
        NoteWindow w(database);
        QVERIFY(w.activated);
        w.load(number);
        QVERIFY2(w.services.dialogs.lastText().contains(message), qPrintable(w.services.dialogs.lastText()));
        QVERIFY(!w.window->invoice());
        QCOMPARE(w.find<QTableWidget>(QStringLiteral("GridLines"))->rowCount(), 0);
        QCOMPARE(w.focused(), QStringLiteral("EditInvoice"));
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("EditInvoice"))->selectedText(), number);
    }

    // The window needs the right to edit bills however it is opened.
    void openedOnlyAtTheLevelThatEditsBills_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("level 1") << 1 << true;
        QTest::newRow("level 4") << 4 << true;
        QTest::newRow("level 5") << 5 << false;
    }
    void openedOnlyAtTheLevelThatEditsBills()
    {
        QFETCH(int, level);
        QFETCH(bool, allowed);
        TestDatabase database(QStringLiteral("sqlite"));
        NoteWindow w(database, level);
        QCOMPARE(w.window->isEnabled(), allowed);
        QCOMPARE(w.services.dialogs.texts(), allowed ? QStringList() : QStringList{MenuPermissions::notAllowedText()});
        QCOMPARE(MenuPermissions::enabled(QStringLiteral("mn_debt_note"), level, false), allowed);
    }

    // With ORBITDESK_SHOTS set to a folder, the window is saved there as pictures: a
    // credit note typed, and the same note returning more than remains.
    void pictures()
    {
        const QString folder = qEnvironmentVariable("ORBITDESK_SHOTS");
        if (folder.isEmpty())
            QSKIP("no folder for pictures");
        TestDatabase database(QStringLiteral("sqlite"));
        Shop shop(database);
        NoteWindow w(database);
        // Under a bare X server no window becomes active; shown is enough for a picture.
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.window->resize(w.window->sizeHint());
        w.load(QStringLiteral("SRVV2000002"));
        w.type(QStringLiteral("EditPrice0"), QStringLiteral("9.50"));
        w.type(QStringLiteral("EditPrice2"), QStringLiteral("9"));
        w.chooseReason(QStringLiteral("ลดราคาสินค้า/ค่าบริการ"));
        w.type(QStringLiteral("EditReasonNote"), QStringLiteral("ส่วนลดลูกค้าประจำ"));
        w.typeDate(QStringLiteral("20/12/2569"));
        QVERIFY2(w.text(QStringLiteral("LabelRefusal")).isEmpty(), qPrintable(w.text(QStringLiteral("LabelRefusal"))));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w.window->grab().save(folder + QStringLiteral("/25-notewin-typed.png")));
        w.type(QStringLiteral("EditPrice2"), QStringLiteral("11"));
        QVERIFY(!w.text(QStringLiteral("LabelRefusal")).isEmpty());
        QVERIFY(w.window->grab().save(folder + QStringLiteral("/25-notewin-refused.png")));
        w.find<QAbstractButton>(QStringLiteral("ButtonPick"))->click();
        QVERIFY(w.window->grab().save(folder + QStringLiteral("/25-notewin-pick.png")));
    }
};

QTEST_MAIN(TdebtNoteTest)
#include "tdebt_note_test.moc"
