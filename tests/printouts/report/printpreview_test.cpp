#include "printouts/report/printpreview.h"

#include "printouts/report/painter.h"

#include "support/pdftext.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace report;

namespace {

Item textItem(const QString &name, ItemKind kind, double left)
{
    Item item;
    item.name = name;
    item.kind = kind;
    item.left = left;
    item.top = 1;
    item.width = 40;
    item.height = 5;
    return item;
}

// A list of `rows` numbered rows, 8 mm each (31 to a letter page), with a page footer
// showing the page number. Each detail band counts its runs in `detailRuns` and takes
// `rowDelayUs` microseconds to prepare, as a report whose callbacks read the database does.
Report numberedList(int rows, int *detailRuns, int rowDelayUs = 0)
{
    Item number = textItem(QStringLiteral("n"), ItemKind::DataText, 10);
    number.field = QStringLiteral("n");
    Item name = textItem(QStringLiteral("name"), ItemKind::Label, 40);
    name.text = QStringLiteral("น้ำมันเครื่อง");
    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 8;
    detail.items = {number, name};
    detail.beforePrint = [detailRuns, rowDelayUs](Band &, const Report &, int) {
        ++*detailRuns;
        if (rowDelayUs > 0)
            QThread::usleep(rowDelayUs);
        return true;
    };
    Item page = textItem(QStringLiteral("page"), ItemKind::SystemData, 150);
    page.system = SystemValue::PageNumber;
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.height = 10;
    footer.items = {page};
    Report report;
    report.title = QStringLiteral("รายการทดสอบ");
    report.bands = {detail, footer};
    report.data.fields = {QStringLiteral("n")};
    for (int row = 0; row < rows; ++row)
        report.data.rows.append(QVariantList{row});
    return report;
}

// The pages of a numbered list as one walk over its rows makes them.
QList<Page> pagesOf(int rows)
{
    int runs = 0;
    Report report = numberedList(rows, &runs);
    return paginate(report);
}

// Runs `answer` on the modal dialog of type T once it is shown; gives up after about
// five seconds, so that a dialog that never comes leaves nothing behind.
template <typename T>
void whenShown(std::function<void(T *)> answer, int attempts = 100)
{
    QTimer::singleShot(50, [answer, attempts] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            answer(dialog);
        else if (attempts > 1)
            whenShown<T>(answer, attempts - 1);
    });
}

QAction *action(PreviewDialog &dialog, const char *name)
{
    QAction *found = dialog.findChild<QAction *>(QLatin1String(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

QString pageCountText(PreviewDialog &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("pageCount"))->text().trimmed();
}

// The page numbers printed in a PDF file, page by page, as its text reads.
QList<int> printedPageNumbers(const QString &fileName)
{
    QList<int> numbers;
    for (const QString &page : pdftext::text(fileName).split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
        const QStringList lines = page.trimmed().split(QLatin1Char('\n'));
        numbers.append(lines.last().trimmed().toInt());
    }
    return numbers;
}

} // namespace

class PrintPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void showsPagesAndSavesPdf();
    void showsFirstPageAtOnceThenLaysOutTheRest();
    void browsesThePages();
    void typedPageNumber_data();
    void typedPageNumber();
    void printsEveryPageOrNothingWhenCancelled();
    void printsTheChosenRange();
    void titledAfterTheDocumentShown();
};

// The production preview shows the report in its paper orientation, and its "save as PDF"
// action writes the pages to the file the user names: the file a walk over all the rows
// gives, page for page and word for word.
void PrintPreviewTest::showsPagesAndSavesPdf()
{
    int detailRuns = 0;
    Report report = numberedList(70, &detailRuns);
    report.page.orientation = QPageLayout::Landscape;
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("saved.pdf"));

    QString title, count;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool answered = false;
    whenShown<PreviewDialog>([&](PreviewDialog *dialog) {
        title = dialog->windowTitle();
        const int runsBefore = detailRuns;
        dialog->findChild<QWidget *>(QStringLiteral("pageView"))->repaint();
        QCOMPARE(detailRuns, runsBefore); // the page in view is kept, not laid out again
        orientation = dialog->printer().pageLayout().orientation();
        QAction *save = dialog->findChild<QAction *>(QStringLiteral("savePdf"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("บันทึกเป็น PDF"));
        whenShown<QFileDialog>([&](QFileDialog *files) {
            files->findChild<QLineEdit *>()->setText(fileName);
            QMetaObject::invokeMethod(files, "accept");
        });
        save->trigger();
        count = pageCountText(*dialog);
        answered = true;
        dialog->reject();
    });
    PrintPreview(nullptr).show(report);

    QVERIFY(answered);
    QCOMPARE(title, QStringLiteral("รายการทดสอบ"));
    // A landscape letter page holds (215.9 - 20 - 10) / 8 = 23 rows: 23, 23, 23, 1.
    QCOMPARE(count, QStringLiteral("จาก 4"));
    QCOMPARE(orientation, QPageLayout::Landscape);
    QVERIFY(QFileInfo(fileName).size() > 0);
    if (pdftext::available()) {
        QCOMPARE(printedPageNumbers(fileName), (QList<int>{1, 2, 3, 4}));
        int runs = 0;
        Report whole = numberedList(70, &runs);
        whole.page.orientation = QPageLayout::Landscape;
        const QString wholeFile = dir.filePath(QStringLiteral("whole.pdf"));
        QVERIFY(writePdf(paginate(whole), wholeFile, whole.title));
        QCOMPARE(pdftext::text(fileName), pdftext::text(wholeFile));
    }
}

// A long report opens on its first page with the rest still to be found; the count
// grows while the window runs its event loop and ends at every page, the rest of the
// rows walked once.
void PrintPreviewTest::showsFirstPageAtOnceThenLaysOutTheRest()
{
    const int rows = 2000;
    const qsizetype total = pagesOf(rows).size();
    int detailRuns = 0;
    Report report = numberedList(rows, &detailRuns, 200); // about half a second to lay out
    PreviewDialog dialog(report);
    QCOMPARE(dialog.pagination().pageCount(), 1);
    QVERIFY(!dialog.pagination().atEnd());
    QVERIFY(detailRuns < 100);
    const int runsAtOpen = detailRuns;
    const int rowsAtOpen = dialog.pagination().rowsLaidOut();
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(pageCountText(dialog), QStringLiteral("จาก 1…"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("pageNumber"))->text(), QStringLiteral("1"));

    dialog.show();
    QSet<QString> counts;
    QElapsedTimer clock;
    clock.start();
    while (!dialog.pagination().atEnd() && clock.elapsed() < 60000) {
        QApplication::processEvents();
        counts.insert(pageCountText(dialog));
    }
    QVERIFY(dialog.pagination().atEnd());
    QCOMPARE(dialog.pagination().pageCount(), total);
    QCOMPARE(pageCountText(dialog), QStringLiteral("จาก %1").arg(total));
    // The count was shown while it grew, the window still on page 1.
    QVERIFY2(counts.size() > 2, qPrintable(QStringList(counts.values()).join(QLatin1Char(','))));
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(detailRuns - runsAtOpen, rows - rowsAtOpen);
}

// Last finds the pages still to come and shows the last; first, previous and next move
// from there and are disabled where they lead nowhere. Each page shown is the one a walk
// over all the rows makes.
void PrintPreviewTest::browsesThePages()
{
    const QList<Page> expected = pagesOf(2000);
    const int total = int(expected.size());
    int detailRuns = 0;
    Report report = numberedList(2000, &detailRuns);
    PreviewDialog dialog(report);
    QLineEdit *pageNumber = dialog.findChild<QLineEdit *>(QStringLiteral("pageNumber"));
    QVERIFY(!action(dialog, "firstPage")->isEnabled());
    QVERIFY(!action(dialog, "previousPage")->isEnabled());
    QVERIFY(action(dialog, "nextPage")->isEnabled());

    QCOMPARE(dialog.shownPage(), expected.first());

    action(dialog, "nextPage")->trigger();
    QCOMPARE(dialog.currentPage(), 2);
    QCOMPARE(pageNumber->text(), QStringLiteral("2"));
    QCOMPARE(dialog.shownPage(), expected.at(1));
    QVERIFY(!dialog.pagination().atEnd());

    action(dialog, "lastPage")->trigger();
    QVERIFY(dialog.pagination().atEnd());
    QCOMPARE(dialog.pagination().pageCount(), total);
    QCOMPARE(dialog.currentPage(), total);
    QCOMPARE(dialog.shownPage(), expected.last());
    QCOMPARE(pageNumber->text(), QString::number(total));
    QCOMPARE(pageCountText(dialog), QStringLiteral("จาก %1").arg(total));
    QVERIFY(!action(dialog, "nextPage")->isEnabled());
    QVERIFY(!action(dialog, "lastPage")->isEnabled());

    action(dialog, "previousPage")->trigger();
    QCOMPARE(dialog.currentPage(), total - 1);
    QCOMPARE(dialog.shownPage(), expected.at(total - 2));
    action(dialog, "firstPage")->trigger();
    QCOMPARE(dialog.currentPage(), 1);
    QCOMPARE(pageNumber->text(), QStringLiteral("1"));
    QCOMPARE(dialog.shownPage(), expected.first());
}

void PrintPreviewTest::typedPageNumber_data()
{
    // 200 rows make 7 pages.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("laidOutFirst");
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<QString>("message");
    QTest::newRow("a page still to be laid out") << "5" << false << 5 << "";
    QTest::newRow("the last page, all laid out") << "7" << true << 7 << "";
    QTest::newRow("past the end, still laying out") << "99" << false << 1 << "ช่อง \"หน้า\" ต้องอยู่ระหว่าง 1 ถึง 7";
    QTest::newRow("past the end, all laid out") << "8" << true << 1 << "ช่อง \"หน้า\" ต้องอยู่ระหว่าง 1 ถึง 7";
    QTest::newRow("zero") << "0" << false << 1 << "ช่อง \"หน้า\" ต้องอยู่ระหว่าง 1 ถึง 2,147,483,647";
    QTest::newRow("not a number") << "สอง" << false << 1 << "'สอง' ในช่อง \"หน้า\" ไม่ใช่ตัวเลข";
    QTest::newRow("a fraction") << "2.5" << false << 1 << "ช่อง \"หน้า\" ต้องเป็นเลขจำนวนเต็ม";
}

// A typed page number is read like every number box; the preview goes there, or says
// why not and shows the page in view again.
void PrintPreviewTest::typedPageNumber()
{
    QFETCH(QString, typed);
    QFETCH(bool, laidOutFirst);
    QFETCH(int, shownPage);
    QFETCH(QString, message);
    QCOMPARE(pagesOf(200).size(), 7);
    int detailRuns = 0;
    Report report = numberedList(200, &detailRuns);
    PreviewDialog dialog(report);
    if (laidOutFirst)
        QVERIFY(dialog.layOutAll());
    QLineEdit *pageNumber = dialog.findChild<QLineEdit *>(QStringLiteral("pageNumber"));
    pageNumber->setText(typed);
    QTest::keyClick(pageNumber, Qt::Key_Return);
    QCOMPARE(dialog.currentPage(), shownPage);
    QCOMPARE(pageNumber->text(), QString::number(shownPage));
    QCOMPARE(dialog.shownPage().text(QStringLiteral("page")), QString::number(shownPage));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("message"))->text(), message);
}

// Printing finds every page first; cancelling that prints nothing and the walk goes on
// later from where it stopped. Printing then lays each page out once, as it goes to the
// printer.
void PrintPreviewTest::printsEveryPageOrNothingWhenCancelled()
{
    if (!pdftext::available())
        QSKIP("pdftotext is not installed");
    const int rows = 600;
    const qsizetype total = pagesOf(rows).size();
    int detailRuns = 0;
    Report report = numberedList(rows, &detailRuns, 2000); // over a second to lay out
    PreviewDialog dialog(report);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("printed.pdf"));
    dialog.printer().setOutputFileName(fileName);

    // The printer dialog is turned down while printing is to be cancelled, accepted after.
    int askedForPrinter = 0;
    bool acceptPrinter = false;
    whenShown<QPrintDialog>(
        [&](QPrintDialog *printDialog) {
            ++askedForPrinter;
            acceptPrinter ? printDialog->accept() : printDialog->reject();
        },
        600);
    whenShown<QProgressDialog>([](QProgressDialog *progress) { progress->cancel(); });
    action(dialog, "print")->trigger();
    QCOMPARE(askedForPrinter, 0);
    QVERIFY(!QFileInfo::exists(fileName));
    QVERIFY(!dialog.pagination().atEnd());
    const int walked = dialog.pagination().rowsLaidOut();
    QVERIFY(walked < rows);

    acceptPrinter = true;
    const int runsBefore = detailRuns;
    action(dialog, "print")->trigger();
    QCOMPARE(askedForPrinter, 1);
    QVERIFY(dialog.pagination().atEnd());
    QCOMPARE(detailRuns - runsBefore, (rows - walked) + rows);
    QList<int> expected;
    for (int page = 1; page <= total; ++page)
        expected.append(page);
    QCOMPARE(printedPageNumbers(fileName), expected);
}

void PrintPreviewTest::printsTheChosenRange()
{
    if (!pdftext::available())
        QSKIP("pdftotext is not installed");
    int detailRuns = 0;
    Report report = numberedList(200, &detailRuns);
    PreviewDialog dialog(report);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("range.pdf"));
    dialog.printer().setOutputFileName(fileName);
    dialog.printer().setPrintRange(QPrinter::PageRange);
    dialog.printer().setFromTo(3, 4);
    QVERIFY(!dialog.printPages()); // the pages are not all laid out yet
    QVERIFY(!QFileInfo::exists(fileName));
    QVERIFY(dialog.layOutAll());
    QVERIFY(dialog.printPages());
    QCOMPARE(printedPageNumbers(fileName), (QList<int>{3, 4}));
}

// A report kept between showings (as the bill layouts are) names its document in its
// before-print: each preview is titled after the document it shows, from the first
// showing on, and so are the file name it proposes and the PDF it saves.
void PrintPreviewTest::titledAfterTheDocumentShown()
{
    int detailRuns = 0;
    Report report = numberedList(3, &detailRuns);
    report.name = QStringLiteral("TPrnDO4");
    report.title = QStringLiteral("TPrnDO4");
    QString document;
    report.beforePrint = [&document](Report &shown) { shown.title = document; };
    QTemporaryDir dir;
    const QString pdfInfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));

    const QList<QPair<QString, QString>> documents{
        {QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี SRVV2000001"), QStringLiteral("ใบเสร็จรับเงิน - ใบกำกับภาษี SRVV2000001.pdf")},
        {QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน SRVN1000002"), QStringLiteral("ใบส่งสินค้า - ใบเสร็จรับเงิน SRVN1000002.pdf")}};
    for (const auto &[title, proposedName] : documents) {
        document = title;
        const QString fileName = dir.filePath(proposedName);
        QString shownTitle, proposed;
        whenShown<PreviewDialog>([&](PreviewDialog *dialog) {
            shownTitle = dialog->windowTitle();
            whenShown<QFileDialog>([&](QFileDialog *files) {
                proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
                files->findChild<QLineEdit *>()->setText(fileName);
                QMetaObject::invokeMethod(files, "accept");
            });
            action(*dialog, "savePdf")->trigger();
            dialog->reject();
        });
        PrintPreview(nullptr).show(report);

        QCOMPARE(shownTitle, title);
        QCOMPARE(proposed, proposedName);
        QVERIFY(QFileInfo::exists(fileName));
        if (pdfInfo.isEmpty())
            continue;
        QProcess info;
        info.start(pdfInfo, {fileName});
        QVERIFY(info.waitForFinished(30000));
        const QString output = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(output.contains(QRegularExpression(QStringLiteral("^Title: +") + QRegularExpression::escape(title) + u'$',
                                                    QRegularExpression::MultilineOption)),
                 qPrintable(output));
    }
}

QTEST_MAIN(PrintPreviewTest)
#include "printpreview_test.moc"
