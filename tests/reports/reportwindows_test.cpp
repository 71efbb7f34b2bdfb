/*
 * Drives the history, product, TPoint and service-status report windows through their slots over
 * the reportfixture data, plus the Buddhist-Era date picker on its own with FakeDialogs. Each
 * database test fills a database and wraps it in a WindowContext whose fake dialogs and fake
 * preview record what the window shows. A window is built on services.context and shown. It is
 * then driven by setting edit texts and calling its click or return-pressed handlers in the order
 * a user would. Results are read back from its grids and from the pages the last print handed to
 * the preview. The status test also redirects HOME and replaces the exporter's file chooser to
 * check CSV export and the folder it offers.
 */
#include "history/thistory.h"
#include "reports/reportfixture.h"
#include "widgets/thaidateedit.h"
#include "reports/tpoint.h"
#include "reports/trep_process.h"
#include "reports/trep_product.h"
#include "support/columns.h"
#include "support/windowcontext.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace reportfixture;

// The look-up and report windows driven through their controls: rows, detail boxes,
// printed pages, export, and the Buddhist-Era date pickers.
class ReportWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void datePicker()
    {
        FakeDialogs dialogs;
        ThaiDateEdit picker(dialogs);
        // The year is Buddhist Era: 2569 less 543 gives 2026, so 01/12/2569 must read back as 1
        // December 2026.
        picker.edit->setText(QStringLiteral("01/12/2569"));
        QDate date;
        QVERIFY(picker.readDate(date));
        QCOMPARE(date, QDate(2026, 12, 1));
        // Opening the calendar shows the month of the date just read, with the header giving the
        // Buddhist year 2569 rather than 2026.
        picker.showCalendar();
        QCOMPARE(picker.calendar->header->text(), QStringLiteral("ธันวาคม 2569"));
        // Stepping past December must roll the header's year over to 2570.
        picker.calendar->next->click();
        QCOMPARE(picker.calendar->header->text(), QStringLiteral("มกราคม 2570"));
        // A date chosen in the calendar is shown in the Buddhist Era.
        emit picker.calendar->month->clicked(QDate(2027, 1, 15));
        QCOMPARE(picker.edit->text(), QStringLiteral("15/01/2570"));
        // February has no 31st, so readDate must fail and raise exactly one dialog rather than
        // adjust the date.
        picker.edit->setText(QStringLiteral("31/02/2569"));
        QVERIFY(!picker.readDate(date));
        QCOMPARE(dialogs.shown.size(), 1); // says what is wrong
    }

    // Only this test runs once per engine row; the other database tests here build an sqlite
    // database directly.
    void historyByName_data() { TestDatabase::addEngineRows(); }
    void historyByName()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        WindowContext services(database);
        Thistory_na window(services.context);
        window.show();
        // Panel2 is the name list: hidden until Button1Click opens it, and Button2Click must take
        // the selected name and close it again.
        QVERIFY(window.Panel2->isHidden());
        window.Button1Click();
        QVERIFY(window.Panel2->isVisible());
        window.DBGrid1->setCurrentRow(1); // the shared name
        QCOMPARE(window.DBGrid1->currentItem()->text(), SameName);
        window.Button2Click();
        QVERIFY(window.Panel2->isHidden());
        // All four bills under the shared name are listed in this order, the first dated
        // 30/11/2569.
        QCOMPARE(gridColumn(window.DBGrid2, 0), (QStringList{QStringLiteral("SERV2000001"), QStringLiteral("TEMP999"),
                                                               QStringLiteral("SERV2000002"), QStringLiteral("TEMP123456")}));
        QCOMPARE(gridColumn(window.DBGrid2, 1).first(), QStringLiteral("30/11/2569"));
        QCOMPARE(window.Edit2->text(), QStringLiteral("กข1234"));
        QCOMPARE(window.Edit3->text(), QStringLiteral("แอร์ไม่เย็น"));

        // SpeedButton8Click prints the grid: one page with a BillNo item for each of the four
        // rows, and the same date and damage text the detail boxes show.
        window.SpeedButton8Click();
        const QList<report::Page> pages = services.preview.shown.last();
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].find(QStringLiteral("BillNo")).size(), 4);
        QCOMPARE(pages[0].text(QStringLiteral("BillDate")), QStringLiteral("30/11/2569"));
        QCOMPARE(pages[0].text(QStringLiteral("Damage")), QStringLiteral("แอร์ไม่เย็น"));
    }

    void historyByProduct()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        fill(*database.connect());
        WindowContext services(database);
        Thistory_pt window(services.context);
        window.show();
        // A name search through Edit1ReturnPressed finds two rows, and the detail boxes fill from
        // the current one.
        window.Edit1->setText(QStringLiteral("ผ้าเบรก"));
        window.Edit1ReturnPressed();
        QCOMPARE(window.DBGrid2->result->rowCount(), 2);
        QCOMPARE(window.Edit2->text(), SameName);
        QCOMPARE(window.memo1->toPlainText(), QStringLiteral("เปลี่ยนผ้าเบรก"));
        // A click puts the product code, not its name, into the search box.
        window.DBGrid2CellClick(window.DBGrid2->result->index(0, 4));
        QCOMPARE(window.Edit1->text(), QStringLiteral("P1"));
        // Searching with the code the click put in finds no rows, which leaves an empty grid for
        // the print below.
        window.Edit1ReturnPressed();
        QCOMPARE(window.DBGrid2->result->rowCount(), 0);
        window.SpeedButton8Click();
        // An empty list still prints its headings.
        const report::Page &page = services.preview.shown.last().first();
        QCOMPARE(page.text(QStringLiteral("HeadName")), QStringLiteral("ชื่อสินค้า - อะไหล่ - บริการ"));
        QVERIFY(page.find(QStringLiteral("BillNo")).isEmpty());
    }

    void productReport()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        fill(*database.connect());
        WindowContext services(database);
        services.state.ReportKind = QStringLiteral("0");
        Trep_product window(services.context);
        window.show();
        window.RadioGroup2->button(2)->click(); // every type
        // Choosing every type lists all five products before any search.
        QCOMPARE(window.DBGrid2->result->rowCount(), 5);
        window.Edit1->setText(QStringLiteral("เบรก"));
        window.Edit1ReturnPressed();
        QCOMPARE(gridColumn(window.DBGrid2, 0).size(), 3); // X1 of no type is found too
        // The printed Quantity reads 3, the same as the rows the search kept, and Sell shows
        // 1250.5 with no thousands separator.
        window.SpeedButton8Click();
        const report::Page &page = services.preview.shown.last().first();
        QCOMPARE(page.text(QStringLiteral("QRLabel1")), QStringLiteral("รายงานทะเบียนสินค้า อะไหล่ บริการ"));
        QCOMPARE(page.text(QStringLiteral("Quantity")), QStringLiteral("3"));
        QCOMPARE(page.text(QStringLiteral("Sell")), QStringLiteral("1250.5"));
    }

    void reorderCountsNewBills()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        // The connection is kept so a sale can be added while the window is open.
        auto c = database.connect();
        fill(*c);
        WindowContext services(database);
        TPoint window(services.context);
        window.show();
        // SpeedButton1Click both refreshes the grid and hands pages to the preview, since the page
        // read below follows it with no separate print call. P1 and p1 stay two codes, so codes
        // that differ only by letter case are not merged.
        window.SpeedButton1Click();
        QCOMPARE(gridColumn(window.DBGrid2, 0), (QStringList{QStringLiteral("P1"), QStringLiteral("p1")}));
        // A sale saved while the window is open is counted in the next report.
        line(*c, QStringLiteral("outstock"), QStringLiteral("SERV2000003"), Last, QStringLiteral("NOREG1"),
             QStringLiteral("P2"), 1, 1);
        window.SpeedButton1Click();
        // The new P2 line sorts between P1 and p1, and the printed page lists the same three
        // codes.
        QCOMPARE(gridColumn(window.DBGrid2, 0), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("p1")}));
        const report::Page &page = services.preview.shown.last().first();
        QCOMPARE(page.find(QStringLiteral("Code")).size(), 3);
        QCOMPARE(page.text(QStringLiteral("Quantity")), QStringLiteral("3"));
    }

    void serviceStatus()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        auto c = database.connect();
        fill(*c);
        // Enough finished bills on the first day for a second page.
        for (int i = 10; i < 50; ++i)
            bill(*c, QStringLiteral("SERV20000%1").arg(i), First, QStringLiteral("กข1234"), QDate(1899, 12, 30));
        WindowContext services(database);
        Trep_process window(services.context);
        window.show();
        window.DateTimePicker1->edit->setText(QStringLiteral("01/12/2569"));
        window.DateTimePicker2->edit->setText(QStringLiteral("31/12/2569"));
        window.Button1Click();
        // Before the status is switched, the December range lists only TEMP123456, under the
        // shared name in column 3.
        QCOMPARE(gridColumn(window.DBGrid2, 0), QStringList{QStringLiteral("TEMP123456")});
        QCOMPARE(gridColumn(window.DBGrid2, 3), QStringList{SameName});
        // Switching the radio group requeries at once without Button1Click; table() gives the full
        // row count.
        window.RadioGroup2->button(1)->click(); // finished
        QCOMPARE(window.DBGrid2->result->table().rowCount(), 43);
        // 43 rows do not fit on one page, so the print runs to two, and page 2 repeats the column
        // headings and carries its page number.
        window.SpeedButton8Click();
        const QList<report::Page> pages = services.preview.shown.last();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].text(QStringLiteral("QRLabel1")), QStringLiteral("รายงานสถานะให้บริการเสร็จแล้ว"));
        QCOMPARE(pages[1].text(QStringLiteral("PageNumber")), QStringLiteral("2"));
        QCOMPARE(pages[1].text(QStringLiteral("HeadBillNo")), QStringLiteral("เลขใบสำคัญ"));

        // The first day after the last is refused with a reason; the list stays.
        window.DateTimePicker1->edit->setText(QStringLiteral("02/01/2570"));
        // 02/01/2570 is after 31/12/2569, so one refusal dialog appears and the previous 43 rows
        // stay.
        window.Button1Click();
        QCOMPARE(services.dialogs.shown.size(), 1);
        QCOMPARE(window.DBGrid2->result->table().rowCount(), 43);

        // Export: the grid's columns as CSV, and a message naming the saved file.
        QTemporaryDir home;
        // HOME points at a temporary folder holding Documents and XDG_CONFIG_HOME is unset, so the
        // documents folder the exporter starts in resolves to that temporary Documents, not the
        // real user's.
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("done.csv"));
        QStringList offeredFolders;
        // The replacement chooser records the folder it is offered and always answers with
        // done.csv in a second temporary folder, so no dialog opens.
        window.exporter.chooseFile = [&](const QString &start) {
            offeredFolders << start;
            return file;
        };
        // Cleared so the date refusal above is not counted with the export's own messages.
        services.dialogs.shown.clear();
        window.ExportButtonClick();
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // The CSV uses CRLF line ends, and the SERV2000003 row ends with a comma for an empty last
        // column.
        QVERIFY(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("SERV2000003,31/12/2569,NOREG1,\r\n")));
        QCOMPARE(services.dialogs.shown.size(), 1);
        QCOMPARE(services.dialogs.shown[0].kind, FakeDialogs::Kind::Information);
        QVERIFY2(services.dialogs.shown[0].text.contains(file), qPrintable(services.dialogs.shown[0].text));

        // The dialog opens in the documents folder first, then where the last file went;
        // once that folder is gone, in the documents folder again.
        window.ExportButtonClick();
        folder.remove();
        window.ExportButtonClick();
        const QString documents = home.filePath(QStringLiteral("Documents"));
        QCOMPARE(offeredFolders, (QStringList{documents, folder.path(), documents}));
        // The last one could not be written: an error naming the file, no "saved" message.
        QCOMPARE(services.dialogs.shown.last().kind, FakeDialogs::Kind::Error);
        QVERIFY(services.dialogs.shown.last().text.contains(file));
    }
};

QTEST_MAIN(ReportWindowsTest)
#include "reportwindows_test.moc"
