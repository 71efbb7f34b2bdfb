/*
 * Opens the VAT and stock card windows on a filled VAT fixture, once per engine, and drives them
 * through their process and print handlers. The fixture is built inside a block so it is destroyed
 * before the WindowContext is made. Results are read from the grid, the total labels, the fake
 * dialogs' last text and the pages last handed to the preview.
 */
#include "reports/tstock_card.h"
#include "reports/tvat_report.h"
#include "support/columns.h"
#include "support/vatfixture.h"
#include "support/windowcontext.h"
#include "widgets/thaidateedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace vatfixture;

// The tax report and goods report windows driven through their controls over the VAT
// fixture, on both engines: what the grid and totals show, and that printing follows
// what was processed, not what the boxes were changed to since.
class VatWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void outputVatWindow_data() { TestDatabase::addEngineRows(); }
    void outputVatWindow()
    {
        ORBIT_TEST_DATABASE(database);
        {
            BillFixture bills(database);
            fill(bills);
        }
        WindowContext services(database);
        // BillSide::Sales makes this the output tax window, as its title shows.
        Tvat_report window(services.context, reports::BillSide::Sales);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("รายงานภาษีขาย"));
        QCOMPARE(window.ComboMonth->currentText(), QStringLiteral("ธันวาคม"));
        QCOMPARE(window.ComboYear->currentText(), QStringLiteral("2569"));

        // Nothing processed yet: printing says why it prints nothing.
        window.ButtonPrintClick();
        QVERIFY(services.preview.shown.isEmpty());
        QCOMPARE(services.dialogs.lastText(), QStringLiteral("ยังไม่ได้ประมวลผล กรุณากดประมวลผลก่อน"));

        window.ButtonProcessClick();
        // Grid column 2 holds the invoice numbers, and the labels carry the same 1,230.21 and
        // 86.11 totals as the report query.
        QCOMPARE(gridColumn(window.Grid, 2),
                 (QStringList{QStringLiteral("SRVV2000001"), QStringLiteral("SRVV2000002"), QStringLiteral("SRVV2000003")}));
        QCOMPARE(window.LabelValue->text(), QStringLiteral("1,230.21"));
        QCOMPARE(window.LabelVat->text(), QStringLiteral("86.11"));

        window.ComboMonth->setCurrentIndex(10); // November, not processed
        // Printing after the month box changes still prints the processed December figures.
        window.ButtonPrintClick();
        QCOMPARE(services.preview.shown.size(), 1);
        const report::Page &page = services.preview.shown.last().first();
        QCOMPARE(page.text(QStringLiteral("TaxMonth")), QStringLiteral("เดือนภาษี ธันวาคม  ปี 2569"));
        QCOMPARE(page.text(QStringLiteral("Branch")), QStringLiteral("สาขาที่ 00001"));
        QCOMPARE(page.text(QStringLiteral("TotalVat")), QStringLiteral("86.11"));
    }

    void stockCardWindow_data() { TestDatabase::addEngineRows(); }
    void stockCardWindow()
    {
        ORBIT_TEST_DATABASE(database);
        {
            BillFixture bills(database);
            fill(bills);
        }
        WindowContext services(database);
        Tstock_card window(services.context);
        window.show();
        window.PickerFrom->edit->setText(QStringLiteral("01/12/2569"));
        window.PickerTo->edit->setText(QStringLiteral("31/12/2569"));

        // A code of no product kept in stock is named back, not shown as an empty report.
        window.EditProduct->setText(QStringLiteral("SV"));
        window.ButtonProcessClick();
        QCOMPARE(window.Grid->result->rowCount(), 0);
        QCOMPARE(services.dialogs.lastText(), QStringLiteral("ไม่พบสินค้ารหัส SV ที่ตัดสต็อก"));

        window.EditProduct->clear();
        window.ButtonProcessClick();
        // Column 8 is the running balance, the same sequence the stockCard query gives for P1 and
        // then P2.
        QCOMPARE(gridColumn(window.Grid, 8), (QStringList{QStringLiteral("13"), QStringLiteral("11"), QStringLiteral("16"),
                                                          QStringLiteral("15"), QStringLiteral("14"), QStringLiteral("14"),
                                                          QStringLiteral("4"), QStringLiteral("4")}));
        window.ButtonPrintClick();
        const QList<report::Page> pages = services.preview.shown.last();
        // The printout carries one ProductNo per product and the processed period.
        QCOMPARE(printedTexts(pages, QStringLiteral("ProductNo")), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
        QCOMPARE(pages.first().text(QStringLiteral("Period")), QStringLiteral("ตั้งแต่วันที่ 01/12/2569 ถึงวันที่ 31/12/2569"));
    }
};

QTEST_MAIN(VatWindowsTest)
#include "vatwindows_test.moc"
