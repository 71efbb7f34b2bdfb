/*
 * Checks the report paginator by building small Report values in memory, through helpers that set
 * bands, fixed-size items and rows, and passing them either to paginate(), which returns every
 * Page at once, or to a Pagination object that lays pages out on demand. Each test compares the
 * resulting pages' numbers, sizes and placed items (texts and rectangles in millimetres) with
 * values worked out from the constants below. Band and report callbacks are lambdas that reshape
 * bands per row and log their calls, so the later tests can require that split or random-access
 * layout yields exactly the pages and call sequence of one paginate() over all rows.
 */
#include "printouts/report/paginator.h"
#include "support/columns.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace report;

namespace {

// Letter paper, 10 mm margins: 259.4 mm printable; with a 20 mm page header and a 10 mm
// page footer 229.4 mm are left for the rows.
constexpr double PageLength = 279.4;
// The tests never set margins on letter paper, yet they place items against this value, so it is
// the expected default margin on every side.
constexpr double Margin = 10;
constexpr double HeaderHeight = 20;
constexpr double FooterHeight = 10;
// Height of each detail band in the list fixtures; every rows-per-page count in the tests divides
// free space by it.
constexpr double RowHeight = 10;

// Gives every item a fixed 30 x 5 mm box, so a placed rectangle depends only on its left and top
// plus where its band lands; autoSizedTextItems zeroes the size to test measuring instead.
Item textItem(ItemKind kind, const QString &name, double left, double top)
{
    Item item;
    item.kind = kind;
    item.name = name;
    item.left = left;
    item.top = top;
    item.width = 30;
    item.height = 5;
    return item;
}

Item label(const QString &name, const QString &text, double left = 0, double top = 0)
{
    Item item = textItem(ItemKind::Label, name, left, top);
    item.text = text;
    return item;
}

Item fieldItem(const QString &name, const QString &field, double left = 0, double top = 0, const QString &format = {})
{
    Item item = textItem(ItemKind::DataText, name, left, top);
    item.field = field;
    item.format = format;
    return item;
}

// Expressions sit 100 mm from the band's left and at its top; the tests read their texts and, for
// totals, their tops.
Item expression(const QString &name, Expression expression, const QString &field = {})
{
    Item item = textItem(ItemKind::Expression, name, 100, 0);
    item.expression = expression;
    item.field = field;
    return item;
}

// System values such as page number, date and time sit at the top of their band; only the left
// edge is chosen.
Item systemData(const QString &name, SystemValue value, double left = 0)
{
    Item item = textItem(ItemKind::SystemData, name, left, 0);
    item.system = value;
    return item;
}

// The name is derived from the kind's number, so two bands of one kind share a name; group bands
// are told apart by groupField.
Band band(BandKind kind, double height, QList<Item> items, const QString &groupField = {})
{
    Band band;
    band.kind = kind;
    band.name = QStringLiteral("band%1").arg(int(kind));
    band.height = height;
    band.items = std::move(items);
    band.groupField = groupField;
    return band;
}

// A list: a page header with a caption, one detail band per row showing "n", and a page
// footer with the page number and the running sum of "n".
Report listReport(int rows)
{
    // The bands are listed out of page order, yet the tests find the header at the top and the
    // footer at the bottom, so placement follows each band's kind, not its place in the list.
    Report report;
    report.bands = {
        band(BandKind::Detail, RowHeight, {fieldItem("n", "n", 5, 1)}),
        band(BandKind::PageFooter, FooterHeight, {systemData("page", SystemValue::PageNumber), expression("sum", Expression::RunningSum, "n")}),
        band(BandKind::PageHeader, HeaderHeight, {label("caption", "รายการ", 50, 2)}),
    };
    // The data field is "N" while the detail item and the sum ask for "n": field lookup is
    // expected to ignore case, as "AMOUNT" and "KIND" in groupsWithSumsAndCounts show too.
    report.data.fields = {"N"};
    // Row r holds r, so it prints "r" and the running sum after k rows is 0 + ... + (k - 1) = k(k
    // - 1) / 2.
    for (int row = 0; row < rows; ++row)
        report.data.rows.append(QVariantList{row});
    return report;
}

// Texts of the numbers from `from` up to but not including `to`, matching listReport's row values.
QStringList numbers(int from, int to)
{
    QStringList texts;
    for (int n = from; n < to; ++n)
        texts.append(QString::number(n));
    return texts;
}

// Top, in page millimetres, of the first placed item with that name.
double topOf(const Page &page, const QString &name) { return page.find(name).value(0)->rectMm.top(); }

// A long list in two levels of groups whose callbacks reshape their bands row by row, as
// the bill layouts' do: a title, page numbers, group headers and footers with group sums
// and counts, running sums and counts in the rows and on every page footer, a detail band
// that grows under some rows and leaves one out, a page footer that takes more room once
// prepared, and a summary; with `tallHeader`, one group header is taller than a page.
// Each callback notes its band and row in `calls`.
Report groupedListReport(QStringList *calls, bool tallHeader = false)
{
    // Starts from an empty listReport to keep its page header, detail and page footer, then adds
    // the title, two group levels and the summary.
    Report report = listReport(0);
    report.bands.append(band(BandKind::Title, 15, {label("title", "หัวเรื่อง")}));
    report.bands.append(band(BandKind::GroupHeader, 10, {fieldItem("section", "section")}, "section"));
    report.bands.append(band(BandKind::GroupHeader, 8, {fieldItem("kind", "kind")}, "kind"));
    report.bands.append(band(BandKind::GroupFooter, 8, {expression("groupSum", Expression::GroupSum, "n"), expression("groupCount", Expression::RecordCount)}, "kind"));
    report.bands.append(band(BandKind::GroupFooter, 9, {expression("sectionSum", Expression::GroupSum, "n"), expression("sectionRunning", Expression::RunningSum, "n")}, "section"));
    report.bands.append(band(BandKind::Summary, 12, {expression("total", Expression::RunningSum, "n"), expression("count", Expression::RecordCount)}));
    Band *detail = report.band(BandKind::Detail);
    detail->items.append(expression("running", Expression::RunningSum, "n"));
    detail->items.append(label("serial", "", 5, 6));
    // Rows where row % 7 == 3 (3, 10, 17, ...) get a serial line and double height; returning
    // false for row 40 leaves that row out, so 300 rows print 299.
    detail->beforePrint = [calls](Band &band, const Report &, int row) {
        calls->append(QStringLiteral("detail %1").arg(row));
        band.height = row % 7 == 3 ? 2 * RowHeight : RowHeight;
        band.item("serial")->enabled = row % 7 == 3;
        band.item("serial")->text = QStringLiteral("SN-%1").arg(row);
        return row != 40;
    };
    // Group footers and the summary only log their calls; the rows they receive are checked by
    // comparing whole logs.
    for (BandKind kind : {BandKind::GroupFooter, BandKind::Summary}) {
        report.band(kind)->beforePrint = [calls, kind](Band &, const Report &, int row) {
            calls->append(QStringLiteral("band %1 row %2").arg(int(kind)).arg(row));
            return true;
        };
    }
    // Two group headers share the GroupHeader kind, so the inner one is picked by its group field.
    Band &kindHeader = *std::find_if(report.bands.begin(), report.bands.end(), [](const Band &band) {
        return band.kind == BandKind::GroupHeader && band.groupField == "kind";
    });
    kindHeader.beforePrint = [calls, tallHeader](Band &band, const Report &, int row) {
        calls->append(QStringLiteral("kind header row %1").arg(row));
        // Row 161 opens a new "kind" group (161 / 23 + 161 / 50 = 7 + 3 = 10, while row 160 gives
        // 6 + 3 = 9), so with tallHeader that header is two page lengths high and fits no page.
        band.height = tallHeader && row == 161 ? 2 * PageLength : 8;
        return true;
    };
    report.band(BandKind::PageFooter)->beforePrint = [calls](Band &band, const Report &, int row) {
        calls->append(QStringLiteral("page footer row %1").arg(row));
        // The footer is declared 10 mm but becomes 20 mm in its callback, so the space left for
        // rows depends on what the callback sets, and a split walk must see the same height as a
        // full one.
        band.height = FooterHeight + RowHeight;
        return true;
    };
    report.data.fields = {"section", "kind", "n"};
    // Sections change every 120 rows (rows 0-119, 120-239, 240-299); kinds change whenever row /
    // 23 or row / 50 steps, for example at 23, 46, 50 and 69, so inner groups have uneven lengths.
    for (int row = 0; row < 300; ++row)
        report.data.rows.append(QVariantList{QStringLiteral("ภาค %1").arg(row / 120), QStringLiteral("กลุ่ม %1").arg(row / 23 + row / 50), row});
    return report;
}

// Mailing labels: rows across three columns, then down, a running sum on each page.
Report labelsReport(int rows)
{
    // Three columns 4 mm apart; each label also shows the running sum of "n".
    Report report = listReport(rows);
    report.page.columns = 3;
    report.page.columnSpaceMm = 4;
    report.band(BandKind::Detail)->items.append(expression("running", Expression::RunningSum, "n"));
    return report;
}

} // namespace

class PaginatorTest : public QObject
{
    Q_OBJECT
private slots:
    void rowsFlowOverPagesBetweenHeaderAndFooter();
    void emptyDatasetGivesOnePage();
    void titleThenPageHeaderThenColumnHeader();
    void detailCallbackShapesEachRow();
    void callbacksRunOnceAndChangesPersist();
    void groupsWithSumsAndCounts();
    void bandThatDoesNotFitStartsNewPage();
    void pageValuesByPosition();
    void negativeMarginsCountAsZero();
    void labelsAcrossColumnsThenDown();
    void landscapeSwapsPaperSides();
    void dataText_data();
    void dataText();
    void systemDateAndTime();
    void autoSizedTextItems();
    void pageByPageGivesTheSamePages_data();
    void pageByPageGivesTheSamePages();
    void goingToAnyPageGivesTheSamePage_data();
    void goingToAnyPageGivesTheSamePage();
};

void PaginatorTest::rowsFlowOverPagesBetweenHeaderAndFooter()
{
    Report report = listReport(60);
    const QList<Page> pages = paginate(report);

    // 229.4 mm hold 22 rows of 10 mm.
    QCOMPARE(pages.size(), 3);
    QCOMPARE(printedTexts(pages, "n"), numbers(0, 60));
    // 60 rows split as 22 + 22 + 16.
    const QList<int> rowsPerPage = {22, 22, 16};
    int row = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const Page &page = pages[i];
        QCOMPARE(page.number, i + 1);
        QCOMPARE(page.sizeMm, QSizeF(215.9, PageLength));
        QCOMPARE(page.text("caption"), QStringLiteral("รายการ"));
        QCOMPARE(topOf(page, "caption"), Margin + 2);
        QCOMPARE(page.text("page"), QString::number(i + 1));
        // The page footer is pinned to the bottom margin, 279.4 - 10 - 10 = 259.4 mm, however much
        // room the rows leave.
        QCOMPARE(topOf(page, "page"), PageLength - Margin - FooterHeight);
        const QList<const PlacedItem *> details = page.find("n");
        QCOMPARE(details.size(), rowsPerPage[i]);
        // The first row starts under the header: 10 + 20 + the item's own top of 1 = 31 mm, and 10
        // + 5 = 15 mm from the left.
        QCOMPARE(details.first()->rectMm.topLeft(), QPointF(Margin + 5, Margin + HeaderHeight + 1));
        QCOMPARE(details.last()->rectMm.top(), Margin + HeaderHeight + 1 + (rowsPerPage[i] - 1) * RowHeight);
        // After pages 1, 2 and 3 the footer sums are 231, 946 and 1770.
        row += rowsPerPage[i];
        // The footer's running sum covers the rows placed so far: 0 + 1 + ... + (row - 1).
        QCOMPARE(page.text("sum"), QString::number(row * (row - 1) / 2));
    }
}

void PaginatorTest::emptyDatasetGivesOnePage()
{
    // Even with no rows the paginator yields one page with title, header, summary and footer, the
    // count and running sum reading 0.
    Report report = listReport(0);
    report.bands.append(band(BandKind::Title, 15, {label("title", "หัวเรื่อง")}));
    report.bands.append(band(BandKind::Summary, 10, {expression("count", Expression::RecordCount)}));
    const QList<Page> pages = paginate(report);

    QCOMPARE(pages.size(), 1);
    const Page &page = pages.first();
    QCOMPARE(page.text("title"), QStringLiteral("หัวเรื่อง"));
    QCOMPARE(page.text("caption"), QStringLiteral("รายการ"));
    QCOMPARE(page.text("count"), QStringLiteral("0"));
    QCOMPARE(page.text("page"), QStringLiteral("1"));
    QCOMPARE(page.text("sum"), QStringLiteral("0"));
    QCOMPARE(topOf(page, "page"), PageLength - Margin - FooterHeight);
    QVERIFY(page.find("n").isEmpty());
}

void PaginatorTest::titleThenPageHeaderThenColumnHeader()
{
    // Page 2 has no title, so it fits (229.4 - 8) / 10 = 22 rows and takes the remaining 10.
    Report report = listReport(30);
    report.bands.append(band(BandKind::Title, 15, {label("title", "หัวเรื่อง")}));
    report.bands.append(band(BandKind::ColumnHeader, 8, {label("heading", "ลำดับ")}));
    const QList<Page> pages = paginate(report);

    QCOMPARE(pages.size(), 2);
    const Page &first = pages[0];
    QCOMPARE(topOf(first, "title"), Margin);
    // The page header follows the title: 10 + 15, plus the caption's own top of 2.
    QCOMPARE(topOf(first, "caption"), Margin + 15 + 2);
    QCOMPARE(topOf(first, "heading"), Margin + 15 + HeaderHeight);
    // Rows start under the column header: 10 + 15 + 20 + 8 + 1 = 54 mm.
    QCOMPARE(topOf(first, "n"), Margin + 15 + HeaderHeight + 8 + 1);

    const Page &second = pages[1];
    // The title prints on the first page only; page and column headers repeat on each page.
    QVERIFY(second.find("title").isEmpty());
    QCOMPARE(topOf(second, "caption"), Margin + 2);
    QCOMPARE(topOf(second, "heading"), Margin + HeaderHeight);
    QCOMPARE(topOf(second, "n"), Margin + HeaderHeight + 8 + 1);
    // Page 1 holds (229.4 - 15 - 8) / 10 = 20 rows, the rest go on page 2.
    QCOMPARE(first.find("n").size(), 20);
    QCOMPARE(printedTexts(pages, "n"), numbers(0, 30));
}

// The detail callback works like a bill line: a serial number line appears under some
// rows, making them taller; one row is left out; labels move and change.
void PaginatorTest::detailCallbackShapesEachRow()
{
    Report report = listReport(6);
    Band *detail = report.band(BandKind::Detail);
    detail->items.append(label("serial", "", 5, 6));
    detail->items.append(label("note", "", 40, 1));
    // Band changes made in a callback stay on the band, so each call sets height, enabled, text
    // and left for its own row; row 4's left of 80 would otherwise carry on to row 5.
    detail->beforePrint = [](Band &band, const Report &report, int row) {
        const bool hasSerial = row % 2 == 1;
        band.height = hasSerial ? 2 * RowHeight : RowHeight;
        band.item("serial")->enabled = hasSerial;
        band.item("serial")->text = QStringLiteral("SN-%1").arg(row);
        band.item("note")->text = report.data.value(row, "n").toString() + QStringLiteral(" ชิ้น");
        band.item("note")->left = row == 4 ? 80 : 40;
        // Row 2 is left out: it takes no room, prints nothing and adds nothing to sums.
        return row != 2;
    };
    const QList<Page> pages = paginate(report);

    QCOMPARE(pages.size(), 1);
    const Page &page = pages.first();
    QCOMPARE(printedTexts(pages, "n"), (QStringList{"0", "1", "3", "4", "5"}));
    QCOMPARE(printedTexts(pages, "serial"), (QStringList{"SN-1", "SN-3", "SN-5"}));
    QCOMPARE(printedTexts(pages, "note"), (QStringList{"0 ชิ้น", "1 ชิ้น", "3 ชิ้น", "4 ชิ้น", "5 ชิ้น"}));
    // Rows 1 and 3 take two row heights, the suppressed row 2 takes none.
    const double body = Margin + HeaderHeight;
    QList<double> tops;
    for (const PlacedItem *item : page.find("n"))
        tops.append(item->rectMm.top() - body - 1);
    // Offsets from the body: row 0 at 0, row 1 at 10 and 20 high, row 3 at 30 and 20 high, then
    // rows 4 and 5 at 50 and 60.
    QCOMPARE(tops, (QList<double>{0, 10, 30, 50, 60}));
    // The second serial belongs to row 3: 30 mm into the body plus its own top of 6.
    QCOMPARE(page.find("serial").at(1)->rectMm.top(), body + 30 + 6);
    QCOMPARE(page.find("note").at(3)->rectMm.left(), Margin + 80);
    QCOMPARE(page.find("note").at(2)->rectMm.left(), Margin + 40);
    // Suppressed rows are not part of the sums.
    QCOMPARE(page.text("sum"), QStringLiteral("13"));
}

void PaginatorTest::callbacksRunOnceAndChangesPersist()
{
    Report report = listReport(3);
    int reportRuns = 0;
    // The report callback runs once per paginate(), before any band is laid out, and numbers the
    // runs in the caption.
    report.beforePrint = [&](Report &report) {
        ++reportRuns;
        report.item("caption")->text = QStringLiteral("ครั้งที่ %1").arg(reportRuns);
    };
    QList<int> headerRows;
    report.band(BandKind::PageHeader)->beforePrint = [&](Band &band, const Report &, int row) {
        headerRows.append(row);
        band.item("caption")->font.bold = true;
        return true;
    };
    QList<Page> pages = paginate(report);
    QCOMPARE(reportRuns, 1);
    // The page header callback is handed row -1 rather than a data row; with one page it runs
    // once.
    QCOMPARE(headerRows, QList<int>{-1});
    QCOMPARE(pages.first().text("caption"), QStringLiteral("ครั้งที่ 1"));
    QVERIFY(pages.first().find("caption").first()->font.bold);
    // A callback's changes stay on the caller's report, not only on the printed page.
    QVERIFY(report.item("caption")->font.bold);

    // A suppressed page header leaves its room to the rows.
    report.band(BandKind::PageHeader)->beforePrint = [](Band &, const Report &, int) { return false; };
    // A second paginate() runs the report callback again.
    pages = paginate(report);
    QCOMPARE(reportRuns, 2);
    QVERIFY(pages.first().find("caption").isEmpty());
    // With the header suppressed, the first row starts at 10 + 1 mm.
    QCOMPARE(topOf(pages.first(), "n"), Margin + 1);
}

void PaginatorTest::groupsWithSumsAndCounts()
{
    Report report;
    // Zero top and bottom margins make every band top a plain multiple of 5 mm.
    report.page.topMm = report.page.bottomMm = 0;
    // Listed footer, detail, header, summary; the header groups on "KIND" while the footer and
    // data say "kind", and the two still pair up on that field.
    report.bands = {
        band(BandKind::GroupFooter, 5, {expression("groupSum", Expression::GroupSum, "amount"), expression("groupRunning", Expression::RunningSum, "amount")}, "kind"),
        band(BandKind::Detail, 5, {fieldItem("amount", "amount"), expression("running", Expression::RunningSum, "AMOUNT"), expression("rowCount", Expression::RecordCount)}),
        band(BandKind::GroupHeader, 5, {fieldItem("kind", "kind")}, "KIND"),
        band(BandKind::Summary, 5, {expression("total", Expression::RunningSum, "amount"), expression("count", Expression::RecordCount)}),
    };
    report.data.fields = {"kind", "amount"};
    report.data.rows = {{"A", 1.5}, {"A", 2}, {"B", 10}, {"B", 20}, {"B", 30}, {"C", 100}};
    QList<int> groupRows;
    // bands[0] is the group footer; its callback gets the last row of each group: A ends at row 1,
    // B at 4, C at 5.
    report.bands[0].beforePrint = [&](Band &, const Report &, int row) {
        groupRows.append(row);
        return true;
    };
    const QList<Page> pages = paginate(report);

    QCOMPARE(pages.size(), 1);
    const Page &page = pages.first();
    QCOMPARE(printedTexts(pages, "kind"), (QStringList{"A", "B", "C"}));
    QCOMPARE(printedTexts(pages, "groupSum"), (QStringList{"3.5", "60", "100"}));
    QCOMPARE(printedTexts(pages, "groupRunning"), (QStringList{"3.5", "63.5", "163.5"}));
    QCOMPARE(printedTexts(pages, "running"), (QStringList{"1.5", "3.5", "13.5", "33.5", "63.5", "163.5"}));
    QCOMPARE(printedTexts(pages, "rowCount"), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(page.text("total"), QStringLiteral("163.5"));
    QCOMPARE(page.text("count"), QStringLiteral("6"));
    QCOMPARE(groupRows, (QList<int>{1, 4, 5}));
    // Header, rows and footer follow each other: A at 0, its rows at 5 and 10, its
    // footer at 15, B's header at 20.
    QCOMPARE(page.find("kind").at(1)->rectMm.top(), 20.0);
    QCOMPARE(page.find("groupSum").at(0)->rectMm.top(), 15.0);
    // Three headers, six rows and three footers take 12 x 5 = 60 mm above the summary.
    QCOMPARE(topOf(page, "total"), 6 * 5.0 + 6 * 5.0);
}

void PaginatorTest::bandThatDoesNotFitStartsNewPage()
{
    // 22 rows fill page 1 to 249.4 mm of 259.4 - 10; a 5 mm summary still fits, a 15 mm
    // one goes to page 2 below that page's header.
    for (double height : {5.0, 15.0}) {
        Report report = listReport(22);
        report.bands.append(band(BandKind::Summary, height, {label("end", "จบ")}));
        const QList<Page> pages = paginate(report);
        // Below the 22 rows, page 1 has 259.4 - 250 = 9.4 mm free, so a 5 mm summary fits and a 15
        // mm one does not.
        const bool fits = height < 10;
        QCOMPARE(pages.size(), fits ? 1 : 2);
        // A summary moved to a new page still gets that page's header and footer, and sits
        // straight under the header.
        QCOMPARE(topOf(pages.last(), "end"), fits ? Margin + HeaderHeight + 22 * RowHeight : Margin + HeaderHeight);
        QCOMPARE(pages.last().text("caption"), QStringLiteral("รายการ"));
        QCOMPARE(pages.last().text("page"), QString::number(pages.size()));
    }
}

void PaginatorTest::pageValuesByPosition()
{
    Report report = listReport(3);
    report.page.columns = 2;
    // Values are given in tenths of a millimetre by position: 2000 becomes a 200 mm length, 80 an
    // 8 mm left margin.
    const QList<double> tenths = {150, 2000, 100, 1500, 80, 120, 60};
    for (int position = 0; position < tenths.size(); ++position)
        report.page.setValue(position, tenths[position]);
    for (int position = 0; position < tenths.size(); ++position)
        QCOMPARE(report.page.value(position), tenths[position]);

    const Page page = paginate(report).first();
    // Width 150, length 200, top 10, bottom 15, left 8, right 12, column space 6.
    QCOMPARE(page.sizeMm, QSizeF(150, 200));
    QCOMPARE(topOf(page, "caption"), 10.0 + 2);
    // The caption's left of 50 counts from the 8 mm left margin.
    QCOMPARE(page.find("caption").first()->rectMm.left(), 8.0 + 50);
    QCOMPARE(topOf(page, "page"), 200.0 - 15 - FooterHeight);
    // Columns of (150 - 8 - 12 - 6) / 2 = 62 mm.
    QCOMPARE(page.find("n").at(1)->rectMm.left(), 8.0 + 62 + 6 + 5);
}

void PaginatorTest::negativeMarginsCountAsZero()
{
    Report report = listReport(1);
    // Negative margins count as zero: the caption lands at its own (50, 2) and the footer at 279.4
    // - 10 = 269.4 mm.
    report.page.topMm = -5;
    report.page.bottomMm = -5;
    report.page.leftMm = -3;
    const Page page = paginate(report).first();
    QCOMPARE(page.find("caption").first()->rectMm.topLeft(), QPointF(50, 2));
    QCOMPARE(topOf(page, "page"), PageLength - FooterHeight);
}

void PaginatorTest::labelsAcrossColumnsThenDown()
{
    Report report = listReport(5);
    report.page.columns = 2;
    // A 5.9 mm gap leaves columns of (215.9 - 20 - 5.9) / 2 = 95 mm, so second-column items start
    // at 10 + 95 + 5.9 + 5 = 115.9 mm.
    report.page.columnSpaceMm = 5.9;
    report.bands.append(band(BandKind::Summary, 5, {label("end", "จบ")}));
    const QList<Page> pages = paginate(report);

    const QList<const PlacedItem *> labels = pages.first().find("n");
    QCOMPARE(labels.size(), 5);
    const double columnWidth = (215.9 - 2 * Margin - 5.9) / 2;
    const double firstLine = Margin + HeaderHeight + 1;
    // Labels fill a line across both columns before going down: rows 0 and 1 share the first line,
    // and row 4 starts the third line alone.
    const QList<QPointF> expected = {
        {Margin + 5, firstLine},
        {Margin + columnWidth + 5.9 + 5, firstLine},
        {Margin + 5, firstLine + RowHeight},
        {Margin + columnWidth + 5.9 + 5, firstLine + RowHeight},
        {Margin + 5, firstLine + 2 * RowHeight},
    };
    for (int row = 0; row < labels.size(); ++row) {
        QCOMPARE(labels[row]->text, QString::number(row));
        QCOMPARE(labels[row]->rectMm.topLeft(), expected[row]);
    }
    // The summary goes below the half-filled last line.
    QCOMPARE(topOf(pages.first(), "end"), Margin + HeaderHeight + 3 * RowHeight);

    // 22 lines of two labels fit a page; the 45th label starts page 2.
    report = listReport(45);
    report.page.columns = 2;
    const QList<Page> full = paginate(report);
    QCOMPARE(full.size(), 2);
    // Page 1 takes 22 lines of 2 labels, 44 in all; the 45th label, row 44, goes to page 2.
    QCOMPARE(full[0].find("n").size(), 44);
    QCOMPARE(printedTexts(full, "n"), numbers(0, 45));
}

void PaginatorTest::landscapeSwapsPaperSides()
{
    Report report = listReport(40);
    report.page.orientation = QPageLayout::Landscape;
    const QList<Page> pages = paginate(report);
    QCOMPARE(pages.first().sizeMm, QSizeF(PageLength, 215.9));
    QCOMPARE(topOf(pages.first(), "page"), 215.9 - Margin - FooterHeight);
    // (215.9 - 20 - 20 - 10) / 10 = 16 rows per page.
    QCOMPARE(pages.size(), 3);
    // 40 rows at 16 per page split as 16 + 16 + 8.
    QCOMPARE(pages.first().find("n").size(), 16);
}

void PaginatorTest::dataText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    // A picture of # and 0 adds thousands separators and fixes two decimals, rounding .456 to .46.
    QTest::newRow("money") << QVariant(1234567.456) << "##,###,##0.00" << "1,234,567.46";
    QTest::newRow("negative money") << QVariant(-50.5) << "##,###,##0.00" << "-50.50";
    QTest::newRow("integer with a picture") << QVariant(7) << "#######0.00" << "7.00";
    QTest::newRow("number as text with a picture") << QVariant("1500.5") << "##,###,##0.00" << "1,500.50";
    QTest::newRow("integer without a picture") << QVariant(42) << "" << "42";
    // Without a picture a decimal prints without binary noise: 0.1 + 0.2 shows as 0.3.
    QTest::newRow("decimal without a picture") << QVariant(0.1 + 0.2) << "" << "0.3";
    // Dates print as day/month/year in the Buddhist Era, the year plus 543: 2024 becomes 2567.
    QTest::newRow("date in the Buddhist Era") << QVariant(QDate(2024, 1, 5)) << "" << "05/01/2567";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59))) << "" << "31/12/2566";
    // Text that is not a number prints unchanged under a numeric picture, while a number held as
    // text, as in "1500.5", is formatted.
    QTest::newRow("text with a picture") << QVariant("ABC-1") << "##,###,##0.00" << "ABC-1";
    QTest::newRow("Thai text") << QVariant("น้ำมันเครื่อง") << "" << "น้ำมันเครื่อง";
    // A null value prints as empty text, not as 0.00.
    QTest::newRow("null") << QVariant() << "##,###,##0.00" << "";
}

void PaginatorTest::dataText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, shown);
    Report report;
    // The item asks for "Value" and the data has "value"; the lookup ignores case here too.
    report.bands = {band(BandKind::Detail, 10, {fieldItem("value", "Value", 0, 0, format)})};
    report.data.fields = {"value"};
    report.data.rows = {{value}};
    const Page page = paginate(report).first();
    QCOMPARE(page.text("value"), shown);
}

void PaginatorTest::systemDateAndTime()
{
    Report report;
    // Fixing printedAt makes the system date and time known.
    report.printedAt = QDateTime(QDate(2026, 12, 12), QTime(9, 5, 30));
    report.bands = {band(BandKind::PageHeader, 10, {systemData("date", SystemValue::Date), systemData("time", SystemValue::Time, 40)})};
    const Page page = paginate(report).first();
    // 2026 shows as 2569, and the time drops the seconds: 09:05:30 prints as 09:05.
    QCOMPARE(page.text("date"), QStringLiteral("12/12/2569"));
    QCOMPARE(page.text("time"), QStringLiteral("09:05"));
}

// Text items without a size are as wide as their text and one line high.
void PaginatorTest::autoSizedTextItems()
{
    Item shortText = label("short", "กข");
    Item longText = label("long", "กขกขกขกข", 0, 10);
    Item bigText = label("big", "กข", 0, 20);
    // Zero width and height make the paginator measure the text.
    for (Item *item : {&shortText, &longText, &bigText})
        item->width = item->height = 0;
    bigText.font.pointSize = 28;
    Report report;
    report.bands = {band(BandKind::PageHeader, 40, {shortText, longText, bigText})};
    const Page page = paginate(report).first();

    const QRectF shortRect = page.find("short").first()->rectMm;
    const QRectF longRect = page.find("long").first()->rectMm;
    const QRectF bigRect = page.find("big").first()->rectMm;
    QVERIFY(shortRect.width() > 1);
    QVERIFY(shortRect.height() > 2 && shortRect.height() < 10);
    // Four times the text gives four times the width, and a longer text keeps the one-line height.
    QCOMPARE(qRound(longRect.width() / shortRect.width()), 4);
    QCOMPARE(longRect.height(), shortRect.height());
    // A 28-point font gives a line about twice as high, checked on the rounded ratio.
    QCOMPARE(qRound(bigRect.height() / shortRect.height()), 2);
}

// The preview shows the first pages of a long report while the rest are still to be
// found: however the walk is split up, it finds the pages of one walk over all the rows,
// running each callback as that walk does.
void PaginatorTest::pageByPageGivesTheSamePages_data()
{
    QTest::addColumn<QString>("split");
    QTest::newRow("first page, then the rest") << "first";
    QTest::newRow("one page at a time") << "each";
    QTest::newRow("stopped after every page") << "stopped";
}

void PaginatorTest::pageByPageGivesTheSamePages()
{
    QFETCH(QString, split);
    QStringList wholeCalls;
    // A reference run with its own call log; the split walk must reproduce both its pages and its
    // callback sequence.
    Report whole = groupedListReport(&wholeCalls);
    const QList<Page> expected = paginate(whole);
    QVERIFY(expected.size() > 10);

    QStringList calls;
    Report report = groupedListReport(&calls);
    Pagination pagination(report);
    // layOutTo(n) lays out until n pages exist or the rows run out, and returns the page count
    // reached.
    QCOMPARE(pagination.layOutTo(1), 1);
    QVERIFY(!pagination.atEnd());
    // Only the rows of the first page have been walked, not the whole report.
    QVERIFY(pagination.rowsLaidOut() < 30);
    if (split == "first") {
        QVERIFY(pagination.layOutAll());
    } else if (split == "each") {
        // Each pass asks for one more page; once the rows run out, the count stays at the true
        // total.
        for (qsizetype count = 2; !pagination.atEnd(); ++count)
            QCOMPARE(pagination.layOutTo(count), std::min(count, expected.size()));
    } else {
        qsizetype before = pagination.pageCount();
        // A stop callback that always refuses makes layOutAll return false after each new page,
        // until the call that reaches the end returns true.
        while (!pagination.layOutAll([](qsizetype) { return false; })) {
            QCOMPARE(pagination.pageCount(), before + 1);
            before = pagination.pageCount();
        }
    }
    QVERIFY(pagination.atEnd());
    // Every row, the suppressed row 40 included, counts as laid out at the end.
    QCOMPARE(pagination.rowsLaidOut(), report.data.count());
    // Asking past the end lays out nothing more and caps at the total.
    QCOMPARE(pagination.layOutTo(expected.size() + 5), expected.size());
    QCOMPARE(pagination.pageCount(), expected.size());
    // Each callback ran as many times, in the same order, as in the single walk.
    QCOMPARE(calls, wholeCalls);
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(pagination.page(i) == expected.at(i), qPrintable(QStringLiteral("page %1").arg(i + 1)));
    // 300 rows less the suppressed row 40 give a record count of 299.
    QCOMPARE(expected.last().text("count"), QStringLiteral("299"));
}

void PaginatorTest::goingToAnyPageGivesTheSamePage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("pages");
    // A page count of 0 leaves the number of pages unchecked.
    QTest::newRow("two levels of groups with sums") << "grouped" << 0;
    QTest::newRow("a group header taller than a page") << "tall header" << 0;
    // 3 * 22 * 4 + 2 = 266 labels at 66 per page (22 lines of 3) fill four pages and put two on a
    // fifth.
    QTest::newRow("labels across columns") << "labels" << 5;
    QTest::newRow("no rows") << "empty" << 1;
    QTest::newRow("one row") << "one row" << 1;
}

// A page gone to is laid out again from where it starts: whatever page was shown before
// it, it is the page a walk from the first row makes, with the same group and running
// sums, record counts and page number, down to each item's place.
void PaginatorTest::goingToAnyPageGivesTheSamePage()
{
    QFETCH(QString, fixture);
    QFETCH(int, pages);
    QStringList calls;
    // Builds a new report on each call, so the reference walk and the tested Pagination start from
    // the same untouched bands.
    const auto make = [&] {
        if (fixture == "grouped" || fixture == "tall header")
            return groupedListReport(&calls, fixture == "tall header");
        Report report = fixture == "labels" ? labelsReport(3 * 22 * 4 + 2) : listReport(fixture == "one row" ? 1 : 0);
        // Fixtures without groups get a summary with total and count, so the last page's sums are
        // checked too.
        report.bands.append(band(BandKind::Summary, 12, {expression("total", Expression::RunningSum, "n"), expression("count", Expression::RecordCount)}));
        return report;
    };
    Report whole = make();
    const QList<Page> expected = paginate(whole);
    if (pages > 0)
        QCOMPARE(expected.size(), pages);

    Report report = make();
    Pagination pagination(report);
    // A page found while the rest are still to be found.
    const qsizetype middle = expected.size() / 2;
    // Only pages up to the middle one are laid out before it is read.
    pagination.layOutTo(middle + 1);
    QCOMPARE(pagination.page(middle), expected.at(middle));
    QVERIFY(pagination.layOutAll());
    QCOMPARE(pagination.pageCount(), expected.size());

    // The last, the first, the middle again, then every page from the end back.
    QList<qsizetype> visits{expected.size() - 1, 0, middle};
    // Going back from the end lays each page out again from its own start, not from the page shown
    // last.
    for (qsizetype i = expected.size() - 1; i >= 0; --i)
        visits.append(i);
    for (qsizetype i : visits)
        QVERIFY2(pagination.page(i) == expected.at(i), qPrintable(QStringLiteral("page %1 of %2").arg(i + 1).arg(expected.size())));

    // A run of pages laid out in one go, as printing takes them.
    const qsizetype from = expected.size() > 2 ? 1 : 0;
    const qsizetype to = std::max<qsizetype>(from, expected.size() - 2);
    QList<Page> run;
    // forEachPage hands over pages in order, and the callback returning true asks for the next.
    QVERIFY(pagination.forEachPage(from, to, [&](const Page &page) {
        run.append(page);
        return true;
    }));
    QCOMPARE(run, expected.mid(from, to - from + 1));
    // Pages that are not there give nothing.
    QVERIFY(!pagination.forEachPage(0, expected.size(), [](const Page &) { return true; }));
    // An index past the end gives a page with no items rather than failing.
    QVERIFY(pagination.page(expected.size()).items.isEmpty());
}

QTEST_MAIN(PaginatorTest)
#include "paginator_test.moc"
