/*
 * Drives the money report windows through their own slots and controls over the moneyfixture data,
 * once per database engine. Each test builds a fresh database, fills it and wraps it in a
 * WindowContext whose state picks the report kind before a window is built. It then opens the
 * window, sets a December period, presses the process button and checks grid columns, total labels
 * and which print buttons show. Each print hands its pages to services.preview.shown, and
 * shown.last() reads back the latest printout by field name.
 */
#include "reports/moneyfixture.h"
#include "reports/tb_s_tax.h"
#include "reports/tcust_supp_label.h"
#include "widgets/thaidateedit.h"
#include "reports/tpay_train.h"
#include "reports/tprofit.h"
#include "reports/trbuy_sale.h"
#include "support/columns.h"
#include "support/windowcontext.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace moneyfixture;

// The money report windows driven through their controls over the fixture, on both
// engines: rows, totals lines, and the pages of each printout.
class MoneyWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Sets the period by typing into each picker's line edit in day/month/Buddhist-era year form,
    // so 01/12/2569 to 31/12/2569 spans the fixture's whole December of 2026.
    static void setPeriod(ThaiDateEdit *first, ThaiDateEdit *last)
    {
        first->edit->setText(QStringLiteral("01/12/2569"));
        last->edit->setText(QStringLiteral("31/12/2569"));
    }

private slots:
    // Every test has a _data slot that adds one row per engine, so each body runs once on each
    // engine.
    void registers_data() { TestDatabase::addEngineRows(); }
    void registers()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        // The context has to be built before any window, since each window takes services.context
        // and its printouts land in services.preview.
        WindowContext services(database);
        Trsale_care window(services.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("รายงานบริการ - ขาย"));
        QVERIFY(window.SpeedButton4->isHidden());
        setPeriod(window.Picker1, window.Picker2);
        window.SpeedButton3Click(); // parts
        // With the default type choice only these two bills are listed in column 0.
        QCOMPARE(gridColumn(window.DBGrid1, 0), (QStringList{QStringLiteral("SERV1000001"), QStringLiteral("SERV2000001")}));
        window.RadioGroup1->button(2)->click(); // every type, the line without one too
        QCOMPARE(window.DBGrid1->result->rowCount(), 5);
        QCOMPARE(gridColumn(window.DBGrid1, 6).at(1), QStringLiteral("28.00"));
        // The sum splits across three labels: 12,000.00 in Label12 plus 700.00 in Label6 gives the
        // 12,700.00 in Label8.
        QCOMPARE(window.Label12->text(), QStringLiteral("12,000.00"));
        QCOMPARE(window.Label6->text(), QStringLiteral("700.00"));
        QCOMPARE(window.Label8->text(), QStringLiteral("12,700.00"));
        QVERIFY(window.SpeedButton4->isVisible());

        // SpeedButton5 prints one summary line per bill. Its SumNet values 2,000.00 + 1,070.00 +
        // 9,630.00 add up to the same 12,700.00 as Label8.
        window.SpeedButton5Click();
        const QList<report::Page> summary = services.preview.shown.last();
        QCOMPARE(printedTexts(summary, QStringLiteral("SumBillNo")),
                 (QStringList{QStringLiteral("SERV1000001"), QStringLiteral("SERV2000001"), QStringLiteral("SERV2000002")}));
        QCOMPARE(printedTexts(summary, QStringLiteral("SumNet")),
                 (QStringList{QStringLiteral("2,000.00"), QStringLiteral("1,070.00"), QStringLiteral("9,630.00")}));
        // SpeedButton4 prints the detail, with one Name field for each of the 5 grid rows.
        window.SpeedButton4Click();
        QCOMPARE(printedTexts(services.preview.shown.last(), QStringLiteral("Name")).size(), 5);

        // An empty period: zero totals, no print buttons.
        window.Picker1->edit->setText(QStringLiteral("01/01/2570"));
        window.Picker2->edit->setText(QStringLiteral("02/01/2570"));
        window.SpeedButton3Click();
        QCOMPARE(window.Label8->text(), QStringLiteral("0.00"));
        // Both print buttons hide again once a run finds nothing.
        QVERIFY(window.SpeedButton4->isHidden());
        QVERIFY(window.SpeedButton5->isHidden());

        // The kind is read from shared state when the window is constructed, so it is set first;
        // "0" gives the purchase register, as its title shows.
        services.state.BuySaleReportKind = QStringLiteral("0");
        Trbuy_sale purchases(services.context);
        purchases.show();
        QCOMPARE(purchases.windowTitle(), QStringLiteral("รายงานซื้อ"));
        setPeriod(purchases.Picker1, purchases.Picker2);
        purchases.SpeedButton3Click();
        // The same December on the purchase side totals 9,321.42.
        QCOMPARE(purchases.Label8->text(), QStringLiteral("9,321.42"));
    }

    void taxReport_data() { TestDatabase::addEngineRows(); }
    void taxReport()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        WindowContext services(database);
        // As above, the state is set before construction; "0" yields the purchase-tax report title
        // checked next.
        services.state.TaxReportKind = QStringLiteral("0");
        Tb_s_Tax window(services.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("รายงานภาษีซื้อ"));
        // Printing is disabled until a run has produced rows.
        QVERIFY(!window.BitBtn4->isEnabled());
        setPeriod(window.DateTimePicker1, window.DateTimePicker2);
        window.SpeedButton2Click();
        // December holds a single purchase-tax row, whose supplier name is in column 2.
        QCOMPARE(gridColumn(window.DBGrid1, 2), QStringList{QStringLiteral("ร้านอะไหล่ดี")});
        // Amount 1,234.57 plus tax 86.42 gives the 1,320.99 in Label6.
        QCOMPARE(window.Label4->text(), QStringLiteral("1,234.57"));
        QCOMPARE(window.Label1->text(), QStringLiteral("86.42"));
        QCOMPARE(window.Label6->text(), QStringLiteral("1,320.99"));
        QVERIFY(window.BitBtn1->isEnabled());
        window.BitBtn4Click();
        const QList<report::Page> pages = services.preview.shown.last();
        // With one row, the page's Tax and its AllTax total carry the same 86.42.
        QCOMPARE(pages.first().text(QStringLiteral("QRLabel15")), QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีซื้อ"));
        QCOMPARE(pages.first().text(QStringLiteral("Tax")), QStringLiteral("86.42"));
        QCOMPARE(pages.first().text(QStringLiteral("AllTax")), QStringLiteral("86.42"));
        QCOMPARE(pages.first().text(QStringLiteral("HeadParty")), QStringLiteral("ผู้ขาย"));

        // A small amount shows with two integer digits.
        window.DateTimePicker1->edit->setText(QStringLiteral("01/01/2570"));
        window.DateTimePicker2->edit->setText(QStringLiteral("01/01/2570"));
        window.SpeedButton2Click();
        QCOMPARE(window.Label6->text(), QStringLiteral("00.00"));
        // An empty period disables printing again.
        QVERIFY(!window.BitBtn4->isEnabled());
    }

    void commission_data() { TestDatabase::addEngineRows(); }
    void commission()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        WindowContext services(database);
        TPay_Train window(services.context);
        window.show();
        // "ทั้งหมด" and both namesakes, each a choice of its own.
        QCOMPARE(window.ComboBox1->count(), 3);
        QCOMPARE(window.ComboBox1->itemText(1), EmployeeName);
        QCOMPARE(window.ComboBox1->itemText(2), EmployeeName);
        setPeriod(window.DateTimePicker1, window.DateTimePicker2);
        window.Button2Click();
        // All employees together give four commission rows.
        QCOMPARE(window.DBGrid1->result->rowCount(), 4);
        QCOMPARE(gridColumn(window.DBGrid1, 3).first(), QStringLiteral("950.00"));
        // Column 5 is the commission on column 3: 5% of 950.00 is 47.50.
        QCOMPARE(gridColumn(window.DBGrid1, 5).first(), QStringLiteral("47.50"));
        // Label13 holds the commission total over the rows shown, and Label3 names the current
        // choice.
        QCOMPARE(window.Label13->text(), QStringLiteral("252.50"));
        QCOMPARE(window.Label3->text(), QStringLiteral("ทั้งหมด"));

        // The handler is called directly after the index changes. Label3 then shows the code E2,
        // not the shared name, so the two namesakes stay apart, and only one bill of 200.00 is
        // left.
        window.ComboBox1->setCurrentIndex(2);
        window.ComboBox1Change();
        QCOMPARE(window.Label3->text(), QStringLiteral("E2"));
        QCOMPARE(gridColumn(window.DBGrid1, 0), QStringList{QStringLiteral("SERV1000001")});
        QCOMPARE(window.Label13->text(), QStringLiteral("200.00"));

        // Back to every employee before printing. The printout carries three GroupSum lines and
        // one AllCommission equal to Label13.
        window.ComboBox1->setCurrentIndex(0);
        window.ComboBox1Change();
        window.Button4Click();
        const QList<report::Page> pages = services.preview.shown.last();
        QCOMPARE(printedTexts(pages, QStringLiteral("GroupSum")).size(), 3);
        QCOMPARE(printedTexts(pages, QStringLiteral("AllCommission")), QStringList{window.Label13->text()});
    }

    void profit_data() { TestDatabase::addEngineRows(); }
    void profit()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        WindowContext services(database);
        Tprofit window(services.context);
        window.show();
        // The first date's month end, then the day chosen.
        window.Picker1->setDate(First);
        // Picker1Click moves Picker2 to the month end of Picker1's date, and CloseUp then sets it
        // to Picker1's date itself.
        window.Picker1Click();
        QCOMPARE(window.Picker2->date(), Last);
        window.Picker1CloseUp();
        QCOMPARE(window.Picker2->date(), First);
        window.Picker2->setDate(Last);
        window.SpeedButton3Click();
        // Sales 12,500.50 less purchases 10,000.00 leaves 2,500.50 in Label8.
        QCOMPARE(window.Label7->text(), QStringLiteral("10,000.00"));
        QCOMPARE(window.Label6->text(), QStringLiteral("12,500.50"));
        QCOMPARE(window.Label8->text(), QStringLiteral("2,500.50"));
        const QList<QPieSlice *> slices = window.Series1->slices();
        QCOMPARE(slices.size(), 2);
        // Slice labels print the amount without trailing zeros, so 12,500.50 becomes "Sale
        // 12,500.5".
        QCOMPARE(slices[0]->label(), QStringLiteral("Buy 10,000"));
        QCOMPARE(slices[0]->color(), QColor(Qt::blue));
        QCOMPARE(slices[1]->label(), QStringLiteral("Sale 12,500.5"));
        QCOMPARE(slices[1]->color(), QColor(Qt::yellow));
        // Changing the dates alone does not recompute.
        window.Picker1->setDate(DayBefore);
        QCOMPARE(window.Label8->text(), QStringLiteral("2,500.50"));
        window.Picker2->setDate(DayBefore);
        window.SpeedButton3Click();
        // Only the button recomputes; over DayBefore alone the result is -400.00.
        QCOMPARE(window.Label8->text(), QStringLiteral("-400.00"));
    }

    void labels_data() { TestDatabase::addEngineRows(); }
    void labels()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        WindowContext services(database);
        // "0" picks the customer register, as the title then shows.
        services.state.ReportKind = QStringLiteral("0");
        TCust_Supp_Label window(services.context);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("ทะเบียนลูกค้า"));
        // Codes sort with upper case before lower case: A01, B02, a03.
        QCOMPARE(gridColumn(window.DBGrid1, 0), (QStringList{QStringLiteral("A01"), QStringLiteral("B02"), QStringLiteral("a03")}));
        // Range ends picked from the list, in either order.
        window.DBGrid1->setCurrentIndex(window.DBGrid1->result->index(1, 0));
        window.Button1Click();
        window.DBGrid1->setCurrentIndex(window.DBGrid1->result->index(0, 0));
        window.Button2Click();
        // B02 was picked first and A01 second, yet the grid still narrows to A01 through B02.
        QCOMPARE(window.Edit1->text(), QStringLiteral("B02"));
        QCOMPARE(gridColumn(window.DBGrid1, 0), (QStringList{QStringLiteral("A01"), QStringLiteral("B02")}));

        // "ชื่อ": the ends empty, an empty box selects every record.
        window.RadioGroup1->button(1)->click();
        QVERIFY(window.Edit1->text().isEmpty() && window.Edit2->text().isEmpty());
        QVERIFY(!window.Edit1->isEnabled());
        // Under the name choice Button2 becomes the search button.
        QCOMPARE(window.Button2->text(), QStringLiteral("ค้นหา"));
        window.Button3Click();
        // Button3 selects the listed records; with both ends empty that means all 3.
        QCOMPARE(window.selection().rowCount(), 3);
        window.Button6Click();
        const QList<report::Page> labels = services.preview.shown.last();
        // Labels print in name order: Somchai, somsak, then the Thai name.
        QCOMPARE(printedTexts(labels, QStringLiteral("Name")), (QStringList{QStringLiteral("Somchai"), QStringLiteral("somsak"),
                                                                        QStringLiteral("สมชาย")}));
        window.Edit2->setText(QStringLiteral("Som"));
        // Return in Edit2 runs the search. Only Somchai matches "Som", and the lower-case somsak
        // does not.
        QTest::keyClick(window.Edit2, Qt::Key_Return);
        QCOMPARE(gridColumn(window.DBGrid1, 1), QStringList{QStringLiteral("Somchai")});
        window.Button8Click();
        // Button8 prints the register, whose heading is QRLabel1.
        QCOMPARE(services.preview.shown.last().first().text(QStringLiteral("QRLabel1")), QStringLiteral("รายงานข้อมูลลูกค้า"));
    }
};

// QTEST_MAIN supplies main(), and the moc include below is needed because this .cpp declares a
// Q_OBJECT class.
QTEST_MAIN(MoneyWindowsTest)
#include "moneywindows_test.moc"
