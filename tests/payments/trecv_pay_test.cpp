#include "payments/trecv_pay.h"

#include "creditfixture.h"
#include "payments/qrview.h"
#include "support/windowcontext.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/menupermissions.h"
#include "widgets/thaidateedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace creditfixture;

namespace {

const QString ShopPromptPay = QStringLiteral("0812345678");

// The payment window over the credit customer's bills, shown and active, signed in at
// `level`; the shop's PromptPay ID set first when given.
struct PayWindow
{
    explicit PayWindow(TestDatabase &database, int level = 3, const QString &promptPay = {}) : services(database)
    {
        db = database.connect();
        fill(*db);
        if (!promptPay.isEmpty())
            db->run(QStringLiteral("update crestsys set of_promptpay = '%1'").arg(promptPay));
        services.state.CurrentLevel = level;
        services.state.LoginName = QStringLiteral("cashier");
        window = new Trecv_pay(services.context);
        window->show();
        if (window->isEnabled()) {
            QApplication::setActiveWindow(window);
            activated = QTest::qWaitForWindowActive(window);
        }
    }
    ~PayWindow() { delete window.data(); }

    template <typename T = QWidget>
    T *find(const QString &name) const { return window->findChild<T *>(name); }
    QString text(const QString &name) const
    {
        if (auto *box = find<QLineEdit>(name))
            return box->text();
        return find<QLabel>(name)->text();
    }
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Keys into the box that has the focus; Return and Enter as keys.
    void keys(const QString &typed) const { QTest::keyClicks(QApplication::focusWidget(), typed); }
    void enter() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    void loadCustomer() const
    {
        find<QLineEdit>(QStringLiteral("EditCustomer"))->setFocus();
        keys(Customer);
        enter();
    }
    // "share/withholding" of each row, as the boxes show them.
    QStringList shares() const
    {
        QStringList shown;
        for (int row = 0; row < grid()->rowCount(); ++row)
            shown << text(QStringLiteral("EditShare%1").arg(row)) + QLatin1Char('/')
                         + text(QStringLiteral("EditWht%1").arg(row));
        return shown;
    }
    QTableWidget *grid() const { return find<QTableWidget>(QStringLiteral("GridBills")); }
    bool ticked(int row) const { return grid()->item(row, 0)->checkState() == Qt::Checked; }
    void tick(int row) const { grid()->item(row, 0)->setCheckState(Qt::Checked); }
    void save(bool confirmed = true)
    {
        services.dialogs.answers = {confirmed};
        find<QAbstractButton>(QStringLiteral("ButtonSave"))->click();
    }

    WindowContext services;
    std::unique_ptr<Connection> db;
    QPointer<Trecv_pay> window;
    bool activated = false;
};

} // namespace

class TrecvPayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ButtonEnterKey::install(); }

    // By keyboard alone: the customer's code and Enter show their owed bills oldest
    // first; an amount typed is spread over the oldest; Enter walks method, reference,
    // date and certificate to the save button, and Enter there saves after the question.
    // The receipt is printed (or said why not) and the bills left owing are shown.
    void paymentByKeyboard_data() { TestDatabase::addEngineRows(); }
    void paymentByKeyboard()
    {
        ORBIT_TEST_DATABASE(database);
        PayWindow w(database);
        QVERIFY(w.activated);
        QCOMPARE(w.window->windowTitle(), QStringLiteral("รับชำระหนี้"));
        QCOMPARE(w.focused(), QStringLiteral("EditCustomer"));
        w.loadCustomer();
        QCOMPARE(w.text(QStringLiteral("LabelCustomer")), CustomerName);
        QCOMPARE(w.text(QStringLiteral("LabelOwed")), QStringLiteral("1,819.00"));
        QCOMPARE(w.text(QStringLiteral("LabelLimit")), QStringLiteral("วงเงินเครดิต 50,000.00"));
        QTableWidget *grid = w.grid();
        QCOMPARE(grid->rowCount(), 3);
        QStringList rows;
        for (int row = 0; row < 3; ++row) {
            QStringList cells;
            for (int column = 1; column <= 7; ++column)
                cells << grid->item(row, column)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        QCOMPARE(rows, (QStringList{"SRVV2000001|01/10/2569|31/10/2569|1,070.00|0.00|1,070.00|42",
                                    "SRVV2000002|01/11/2569|01/12/2569|535.00|0.00|535.00|11",
                                    "SRVV2000003|01/12/2569|31/12/2569|214.00|0.00|214.00|"}));
        QCOMPARE(w.focused(), QStringLiteral("EditAmount"));

        w.keys(QStringLiteral("1705"));
        QCOMPARE(w.shares(), (QStringList{"1,070.00/", "535.00/", "100.00/"}));
        QVERIFY(w.ticked(0) && w.ticked(1) && w.ticked(2));
        QCOMPARE(w.text(QStringLiteral("LabelTotal")), QStringLiteral("1,705.00"));
        w.enter();
        QCOMPARE(w.focused(), QStringLiteral("ComboMethod"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // โอน-พร้อมเพย์
        w.enter();
        QCOMPARE(w.focused(), QStringLiteral("EditReference"));
        w.keys(QStringLiteral("KB-001"));
        w.enter();
        QCOMPARE(w.find<ThaiDateEdit>(QStringLiteral("PickerDate"))->date(), QDate(2026, 12, 12));
        w.keys(QStringLiteral("10/12/2569"));
        w.enter();
        QCOMPARE(w.focused(), QStringLiteral("EditCertificate"));
        w.enter();
        QCOMPARE(w.focused(), QStringLiteral("ButtonSave"));
        w.services.dialogs.answers = {true};
        w.enter();

        QVERIFY2(w.services.dialogs.texts().value(0).contains(QStringLiteral("3 บิล ยอด 1,705.00 บาท (โอน-พร้อมเพย์)")),
                 qPrintable(w.services.dialogs.texts().join(QLatin1Char('\n'))));
        QCOMPARE(payments(*w.db), (QStringList{"RCPT0000001|CR-01|1705|2|KB-001|0||cashier",
                                               "RCPT0000001 SRVV2000001 1070 0", "RCPT0000001 SRVV2000002 535 0",
                                               "RCPT0000001 SRVV2000003 100 0"}));
        Statement date(*w.db);
        date << QStringLiteral(" select pay_date from payment ");
        date.open();
        QVERIFY(date.next());
        QCOMPARE(date.value(0).toDateTime().date(), QDate(2026, 12, 10));
        QCOMPARE(paidFlags(*w.db).mid(0, 3), (QStringList{"SRVV2000001|1", "SRVV2000002|1", "SRVV2000003|0"}));
        // The receipt went to the preview, or the user was told why it did not.
        QVERIFY2(!w.services.preview.shown.isEmpty()
                     || w.services.dialogs.lastText().contains(QStringLiteral("RCPT0000001 แล้ว แต่ไม่ได้พิมพ์")),
                 qPrintable(w.services.dialogs.lastText()));
        QCOMPARE(w.text(QStringLiteral("LabelSaved")), QStringLiteral("บันทึกใบเสร็จรับเงินเลขที่ RCPT0000001 แล้ว"));
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 6)->text(), QStringLiteral("114.00"));
        QCOMPARE(w.text(QStringLiteral("LabelOwed")), QStringLiteral("114.00"));
        QCOMPARE(w.text(QStringLiteral("EditAmount")), QString());
    }

    // The customer withholds 3 %: a ticked bill's withholding is offered and the money
    // for it comes down by as much. Saved without the certificate's number the store's
    // refusal is shown and nothing is written; with it the bill is paid.
    void withholdingOnATickedBill_data() { TestDatabase::addEngineRows(); }
    void withholdingOnATickedBill()
    {
        ORBIT_TEST_DATABASE(database);
        PayWindow w(database);
        QVERIFY(w.activated);
        w.loadCustomer();
        QCOMPARE(w.find<QLineEdit>(QStringLiteral("EditWht0"))->placeholderText(), QStringLiteral("30.00"));
        // Space on the oldest bill ticks it.
        w.grid()->setFocus();
        w.grid()->setCurrentCell(0, 0);
        QTest::keyClick(w.grid(), Qt::Key_Space);
        QVERIFY(w.ticked(0));
        QCOMPARE(w.shares(), (QStringList{"1,070.00/", "/", "/"}));
        w.find<QCheckBox>(QStringLiteral("CheckWithholding"))->click();
        QCOMPARE(w.shares(), (QStringList{"1,040.00/30.00", "/", "/"}));
        QCOMPARE(w.text(QStringLiteral("EditAmount")), QStringLiteral("1,040.00"));
        QCOMPARE(w.text(QStringLiteral("LabelWithheld")), QStringLiteral("30.00"));
        // A bill ticked now gets its offer too: 3 % of 500.00 before VAT.
        w.tick(1);
        QCOMPARE(w.shares(), (QStringList{"1,040.00/30.00", "520.00/15.00", "/"}));
        // Withholding nothing after all: the bills are paid in full with money again.
        w.find<QCheckBox>(QStringLiteral("CheckWithholding"))->click();
        QCOMPARE(w.shares(), (QStringList{"1,070.00/", "535.00/", "/"}));
        w.find<QCheckBox>(QStringLiteral("CheckWithholding"))->click();
        w.grid()->item(1, 0)->setCheckState(Qt::Unchecked);

        w.save();
        QCOMPARE(w.services.dialogs.lastText(), QStringLiteral("กรุณาระบุเลขที่หนังสือรับรองการหักภาษี ณ ที่จ่าย (50 ทวิ)"));
        QCOMPARE(payments(*w.db), QStringList());
        QCOMPARE(w.shares(), (QStringList{"1,040.00/30.00", "/", "/"}));

        w.find<QLineEdit>(QStringLiteral("EditCertificate"))->setText(QStringLiteral("50T-0099"));
        // The payment is the loaded customer's, whatever code is left typed in the box.
        w.find<QLineEdit>(QStringLiteral("EditCustomer"))->setText(Other);
        w.save();
        QCOMPARE(payments(*w.db), (QStringList{"RCPT0000001|CR-01|1040|1||30|50T-0099|cashier",
                                               "RCPT0000001 SRVV2000001 1040 30"}));
        QCOMPARE(paidFlags(*w.db).value(0), QStringLiteral("SRVV2000001|1"));
        QCOMPARE(w.grid()->rowCount(), 2);
    }

    // More than the customer owes: the excess lands on the newest bill and the store's
    // refusal names it; nothing is written and what was typed stays.
    void overpaymentRefused_data() { TestDatabase::addEngineRows(); }
    void overpaymentRefused()
    {
        ORBIT_TEST_DATABASE(database);
        PayWindow w(database);
        QVERIFY(w.activated);
        w.loadCustomer();
        w.keys(QStringLiteral("2,000"));
        QCOMPARE(w.shares(), (QStringList{"1,070.00/", "535.00/", "395.00/"}));
        w.save();
        QCOMPARE(w.services.dialogs.lastText(),
                 QStringLiteral("ยอดชำระ 395.00 บาท เกินยอดค้างชำระของบิล SRVV2000003 (ค้างชำระ 214.00 บาท)"));
        QCOMPARE(payments(*w.db), QStringList());
        QCOMPARE(paidFlags(*w.db).mid(0, 3), (QStringList{"SRVV2000001|0", "SRVV2000002|0", "SRVV2000003|0"}));
        QCOMPARE(w.text(QStringLiteral("EditAmount")), QStringLiteral("2,000"));
        QVERIFY(w.services.preview.shown.isEmpty());

        // A share that is no number is named before anything is asked of the store.
        auto *share = w.find<QLineEdit>(QStringLiteral("EditShare1"));
        share->setFocus();
        share->selectAll();
        w.keys(QStringLiteral("5x"));
        QVERIFY2(w.text(QStringLiteral("LabelRefusal")).contains(QStringLiteral("ยอดรับชำระของบิล SRVV2000002")),
                 qPrintable(w.text(QStringLiteral("LabelRefusal"))));
        w.save();
        QCOMPARE(w.focused(), QStringLiteral("EditShare1"));
        QCOMPARE(payments(*w.db), QStringList());
    }

    // A code that is not a customer's opens the search at the customer it begins;
    // "กลับ" loads that customer's bills.
    void customerFoundBySearch()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        PayWindow w(database);
        QVERIFY(w.activated);
        w.find<QLineEdit>(QStringLiteral("EditCustomer"))->setFocus();
        w.keys(QStringLiteral("CR"));
        w.enter();
        QVERIFY(w.find<QStackedWidget>(QStringLiteral("Pages"))->currentWidget() != w.grid());
        QVERIFY(w.services.dialogs.texts().isEmpty());
        QVERIFY(w.window->customer().isEmpty());
        w.find<QAbstractButton>(QStringLiteral("Button1"))->click();
        QCOMPARE(w.window->customer(), Customer);
        QCOMPARE(w.grid()->rowCount(), 3);
        QVERIFY(w.grid()->isVisible());
    }

    // A transfer shows the shop's PromptPay QR for the amount being paid; without an ID
    // for the shop the window says it has none; cash shows none.
    void promptPayQrForATransfer_data()
    {
        QTest::addColumn<QString>("promptPay");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("payload"); // empty: no code
        QTest::addColumn<QString>("caption");
        const QString transferPayload = promptpay::payload(*promptpay::parseId(ShopPromptPay), 160500);
        QTest::newRow("transfer") << ShopPromptPay << 1 << transferPayload << "สแกนจ่ายพร้อมเพย์ 1,605.00 บาท";
        QTest::newRow("cash") << ShopPromptPay << 0 << QString() << QString();
        QTest::newRow("transfer, shop without an ID")
            << QString() << 1 << QString() << "ยังไม่ได้ระบุพร้อมเพย์ที่ข้อมูลสถานประกอบการ";
    }
    void promptPayQrForATransfer()
    {
        QFETCH(QString, promptPay);
        QFETCH(int, method);
        QFETCH(QString, payload);
        QFETCH(QString, caption);
        TestDatabase database(QStringLiteral("sqlite"));
        PayWindow w(database, 3, promptPay);
        QVERIFY(w.activated);
        w.loadCustomer();
        w.find<QComboBox>(QStringLiteral("ComboMethod"))->setCurrentIndex(method);
        w.tick(0);
        w.tick(1);
        auto *qr = w.find<QrView>(QStringLiteral("QrPromptPay"));
        QCOMPARE(qr->payload(), payload);
        QCOMPARE(qr->isVisible(), !payload.isEmpty());
        QCOMPARE(w.text(QStringLiteral("LabelQr")), caption);
    }

    // Counter staff receive payments: every signed-in level, as for the bill entry, and
    // nobody signed out, however the window is opened.
    void openedByCounterStaff_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("signed out") << 0 << false;
        QTest::newRow("level 1") << 1 << true;
        QTest::newRow("level 5") << 5 << true;
    }
    void openedByCounterStaff()
    {
        QFETCH(int, level);
        QFETCH(bool, allowed);
        TestDatabase database(QStringLiteral("sqlite"));
        PayWindow w(database, level);
        QCOMPARE(w.window->isEnabled(), allowed);
        QCOMPARE(w.services.dialogs.texts(), allowed ? QStringList() : QStringList{MenuPermissions::notAllowedText()});
        QCOMPARE(MenuPermissions::enabled(QStringLiteral("mn_recv_pay"), level, false), allowed);
    }

    // With ORBITDESK_SHOTS set to a folder, the window is saved there as a picture: a
    // transfer over two bills with the QR.
    void pictures()
    {
        const QString folder = qEnvironmentVariable("ORBITDESK_SHOTS");
        if (folder.isEmpty())
            QSKIP("no folder for pictures");
        TestDatabase database(QStringLiteral("sqlite"));
        PayWindow w(database, 3, ShopPromptPay);
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.window->resize(1300, 640);
        w.loadCustomer();
        w.find<QComboBox>(QStringLiteral("ComboMethod"))->setCurrentIndex(1);
        w.find<QLineEdit>(QStringLiteral("EditAmount"))->setFocus();
        w.keys(QStringLiteral("1500"));
        w.find<QLineEdit>(QStringLiteral("EditReference"))->setText(QStringLiteral("KB-001"));
        QVERIFY(QDir().mkpath(folder));
        QTest::qWait(200);
        QVERIFY(w.window->grab().save(folder + QStringLiteral("/trecv_pay.png")));
    }
};

QTEST_MAIN(TrecvPayTest)
#include "trecv_pay_test.moc"
