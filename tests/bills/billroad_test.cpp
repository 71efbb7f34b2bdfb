#include "bills/tfill.h"

#include "fillwindow.h"
#include "queue/queuestore.h"
#include "queue/tque_work.h"
#include "billcore/stock.h"
#include "registers/tref_cust_part.h"

#include <QToolButton>

using namespace fillwindow;

namespace {

// The main window as far as the bill window needs it: "new customer" opens the real
// customer register, a free window of its own.
class RegisterMenu final : public MenuControl
{
public:
    void applyPermissions(int, bool) override {}
    Skin::Result applySkin(int) override { return Skin::Result::Applied; }
    QWidget *openBillWindow(const QString &, const BillKind &) override { return nullptr; }
    QWidget *openWindow(const QString &className) override
    {
        if (className != QLatin1String("TRef_Cust_Part") || !context)
            return nullptr;
        opened = new TRef_Cust_Part(*context);
        opened->show();
        return opened;
    }

    AppContext *context = nullptr;
    QPointer<TRef_Cust_Part> opened;
};

using RoadWindow = BasicFillWindow<BasicWindowContext<RegisterMenu>>;

const QString NewCar = QStringLiteral("นข 9999 ชลบุรี");
const QString NewOwner = QStringLiteral("มาลี ทดลองดี");

} // namespace

class BillRoadTest : public QObject
{
    Q_OBJECT

private slots:
    // One service bill with VAT from the first key to the printout: a customer added
    // from the bill window, a queue ticket taken, a part and a service keyed, the bill
    // held and resumed, then closed under the head's first number and printed; stock,
    // ticket and number record follow.
    void serviceBillWithVat_data() { TestDatabase::addEngineRows(); }
    void serviceBillWithVat()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        BillFixture tables(database);
        tables.setBaseStock(Oil, 10);
        tables.setBillForm(QStringLiteral("1"));
        RoadWindow w(database, QStringLiteral("2"));
        QVERIFY(w.activated);
        w.services.menu.context = &w.services.context;
        w.services.random.queued = {123456};

        // The customer does not exist yet: added in the register the bill window opens.
        QVERIFY(w.click("Button15"));
        QPointer<TRef_Cust_Part> customers = w.services.menu.opened;
        QVERIFY(customers);
        QVERIFY(customers->isWindow());
        customers->SpeedButton1->click();
        customers->Edit2->setText(NewCar);
        customers->Edit3->setText(NewOwner);
        customers->Edit31->setText(QStringLiteral("ยามาฮ่า / ฟีโน่"));
        customers->Edit8->setText(QStringLiteral("089-000-1234"));
        customers->SpeedButton8->click();
        QCOMPARE(w.services.state.LastCustNo, NewCar);
        customers->SpeedButton2->click();
        QTRY_VERIFY(customers.isNull());

        // "ค้น" starts from the customer just added, found by name.
        QVERIFY(w.click("Button4"));
        QCOMPARE(w.text("Edit6"), NewOwner);
        w.enter("Edit6");
        QVERIFY(w.click("Button1"));
        QCOMPARE(w.text("Edit1"), NewCar);
        QCOMPARE(w.text("Edit17"), QStringLiteral("ยามาฮ่า / ฟีโน่"));
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP123456"));

        // The waiting ticket is taken into service through the work-queue window.
        {
            QueueStore counter(database.location());
            counter.issue(QDateTime(QDate(2026, 12, 12), QTime(8, 55)));
            counter.issue(QDateTime(QDate(2026, 12, 12), QTime(8, 57)));
        }
        QVERIFY(w.click("Button16"));
        QPointer<Tque_work> queue = w.window->window()->findChild<Tque_work *>();
        QVERIFY(queue);
        QVERIFY(queue->isWindow());
        QCOMPARE(queue->Label1->text(), QStringLiteral("1"));
        queue->Button1->click();
        QTRY_VERIFY(queue.isNull());
        QCOMPARE(w.text("Label32"), QStringLiteral("1"));

        // A part counted in stock and a service, each with the product's tax.
        w.addLine(Oil, QStringLiteral("2"));
        w.addLine(Labour, QStringLiteral("1"));
        QCOMPARE(w.rows("DBGrid4").size(), 2);
        QCOMPARE(w.text("Label20"), QStringLiteral("1,980.00"));
        QCOMPARE(w.text("Label24"), QStringLiteral("138.60"));
        QCOMPARE(w.text("Label26"), QStringLiteral("2,118.60"));
        QCOMPARE(stock::onHand(tables.db(), Oil), 8.0); // held lines count at once

        w.edit("Edit15")->setText(QStringLiteral("เปลี่ยนถ่ายน้ำมัน"));
        w.services.dialogs.answers = {true};
        QVERIFY(w.click("Button13"));
        QCOMPARE(w.text("Edit1"), QString());
        QCOMPARE(w.text("Label32"), QString());

        w.chooseParty(NewCar);
        QCOMPARE(w.text("Edit8"), QStringLiteral("TEMP123456"));
        QCOMPARE(w.text("Edit15"), QStringLiteral("เปลี่ยนถ่ายน้ำมัน"));
        QCOMPARE(w.rows("DBGrid4").size(), 2);
        QCOMPARE(w.text("Label26"), QStringLiteral("2,118.60"));

        w.services.dialogs.answers = {true};
        w.services.dialogs.inputs = {QStringLiteral("000001")};
        QVERIFY(w.click("Button14"));
        const QString billNo = QStringLiteral("SRVV2000001");
        QCOMPARE(tables.headers().value(0).section(QLatin1Char('|'), 0, 5),
                 QStringLiteral("%1|%2|1980|0|138.6|2118.6").arg(billNo, NewCar));
        QCOMPARE(tables.lines(), (QStringList{billNo + QStringLiteral("|P001|2|890|0|1780||7|1|0|0"),
                                              billNo + QStringLiteral("|S001|1|200|0|200||7|5|0|1")}));
        QCOMPARE(tables.numberRecord(QStringLiteral("que_inv_v")), billNo);
        QCOMPARE(stock::onHand(tables.db(), Oil), 8.0); // closing changes no stock
        const QList<QueueTicket> tickets = QueueStore(database.location()).readAll();
        QCOMPARE(tickets.size(), 2);
        QCOMPARE(tickets[0].state, QueueStore::Taken);
        QCOMPARE(tickets[1].state, QueueStore::Waiting);

        // A tax invoice: the original, then the copy.
        QCOMPARE(w.services.preview.shown.size(), 2);
        QCOMPARE(w.services.preview.shown[1].value(0).text("CopyMark"), QStringLiteral("สำเนา"));
        const QList<report::Page> &pages = w.services.preview.shown[0];
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].text("CopyMark"), QStringLiteral("ต้นฉบับ"));
        QCOMPARE(pages[0].text("QRLabel57"), billNo);
        QCOMPARE(pages[0].text("QRLabel1"), QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี"));
        QCOMPARE(pages[0].text("QRLabel42"), NewOwner);
        QCOMPARE(pages[0].text("QRLabel56"), QStringLiteral("1,980.00"));
        QCOMPARE(pages[0].text("QRLabel54"), QStringLiteral("138.60"));
        QCOMPARE(pages[0].text("QRLabel53"), QStringLiteral("2,118.60"));

        QCOMPARE(w.text("Edit1"), QString());
        QVERIFY(w.rows("DBGrid4").isEmpty());
        QStringList messages;
        for (const FakeDialogs::Shown &box : w.services.dialogs.shown)
            if (box.kind != FakeDialogs::Kind::Confirm && box.kind != FakeDialogs::Kind::Input)
                messages.append(box.text);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(BillRoadTest)
#include "billroad_test.moc"
