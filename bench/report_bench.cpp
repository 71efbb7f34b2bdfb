// bench_report: times the report engine on a long list, paginating it and writing it
// as PDF, separately and together, and Qt's own PDF writer on the same pages for
// comparison (time and file size). Not a test; run it by hand:
//   build/report_bench [pages]      (default 1000 letter pages)

#include "printouts/report/painter.h"
#include "printouts/report/paginator.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace report;

namespace {

// Every text item starts 0.8 down its band and 5.5 tall, the same units as the band heights and
// the 5.6 rows below; callers change what differs.
Item textItem(const QString &name, ItemKind kind, double left, double width, Align align = Align::Left)
{
    Item item;
    item.name = name;
    item.kind = kind;
    item.left = left;
    item.top = 0.8;
    item.width = width;
    item.height = 5.5;
    item.align = align;
    return item;
}

Item label(const QString &name, const QString &text, double left, double top, bool bold = false)
{
    // A label gets width 0 from here, and its top is moved from the default 0.8 to the given
    // position in its band.
    Item item = textItem(name, ItemKind::Label, left, 0);
    item.top = top;
    item.text = text;
    item.font.bold = bold;
    return item;
}

Item field(const QString &name, double left, double width, Align align = Align::Left, const QString &format = {})
{
    // The item's name is also the data field it reads, so each name here must appear in
    // report.data.fields.
    Item item = textItem(name, ItemKind::DataText, left, width, align);
    item.field = name;
    item.format = format;
    return item;
}

// A customer list: title and column headings on every page, five fields per row, the
// page number at the foot. 40 rows of 5.6 mm fill a letter page.
Report listReport(int rows)
{
    // The header is 25 tall: the title sits at 5 and the column headings at 17, with the rest left
    // as space above the first row.
    Band header{BandKind::PageHeader, QStringLiteral("header"), 25, {}, {}, {}};
    header.items = {
        label("title", QStringLiteral("รายชื่อลูกค้าและยอดค้างชำระ"), 70, 5, true),
        label("h1", QStringLiteral("เลขทะเบียน"), 2, 17, true),
        label("h2", QStringLiteral("ชื่อลูกค้า"), 35, 17, true),
        label("h3", QStringLiteral("วันที่บริการ"), 105, 17, true),
        label("h4", QStringLiteral("ที่อยู่"), 130, 17, true),
        label("h5", QStringLiteral("ยอดเงิน"), 175, 17, true),
    };
    // Index 0 is the title, the first item in the list above, so only the title is enlarged.
    header.items[0].font.pointSize = 18;
    Band detail{BandKind::Detail, QStringLiteral("detail"), 5.6, {}, {}, {}};
    detail.items = {
        field("cust_no", 2, 30),
        field("cust_name", 35, 68),
        field("bill_date", 105, 24, Align::Center),
        field("cust_add4", 130, 42),
        field("amount", 175, 20, Align::Right, QStringLiteral("##,###,##0.00")),
    };
    Band footer{BandKind::PageFooter, QStringLiteral("footer"), 8, {}, {}, {}};
    Item page = textItem("page", ItemKind::SystemData, 180, 15, Align::Right);
    page.system = SystemValue::PageNumber;
    footer.items = {page};

    Report report;
    report.name = QStringLiteral("bench");
    report.title = QStringLiteral("รายชื่อลูกค้า");
    // All four margins are the same, so the 40 rows of 5.6 fit between the header and the footer.
    report.page.topMm = report.page.bottomMm = report.page.leftMm = report.page.rightMm = 9.906;
    report.bands = {header, detail, footer};
    // The order of these names must match the order of the values in each row appended below.
    report.data.fields = {"cust_no", "cust_name", "bill_date", "cust_add4", "amount"};
    report.data.rows.reserve(rows);
    const QStringList names = {QStringLiteral("นายสมชาย ใจดี"), QStringLiteral("บริษัท ช่างยนต์ไทย จำกัด"),
                               QStringLiteral("นางสาวพิมพ์ใจ รุ่งเรืองศรี"), QStringLiteral("ห้างหุ้นส่วน ก้าวหน้าการช่าง")};
    const QStringList places = {QStringLiteral("เชียงใหม่"), QStringLiteral("กรุงเทพมหานคร"), QStringLiteral("นครราชสีมา")};
    for (int row = 0; row < rows; ++row) {
        // For example, row 7 gives the number padded to 00007, names[3], 2026-01-01 plus 7 days,
        // places[1] and 7 × 37.25 = 260.75; dates repeat every 365 rows.
        report.data.rows.append({QStringLiteral("กข-%1").arg(row, 5, 10, QChar(u'0')), names[row % names.size()],
                                 QDate(2026, 1, 1).addDays(row % 365), places[row % places.size()], row * 37.25});
    }
    return report;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform lets this run without a display, unless the caller has already chosen
    // a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int wantedPages = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;

    // At 40 rows a page, the default of 1000 pages asks for 40,000 rows; the rows are built before
    // the timer starts, so they are not timed.
    Report report = listReport(wantedPages * 40);
    QElapsedTimer timer;
    timer.start();
    const QList<Page> pages = paginate(report);
    const qint64 paginateMs = timer.elapsed();

    // The temporary folder, with both PDF files, is removed when main returns.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.pdf"));
    timer.restart();
    QString error;
    if (!writePdf(pages, fileName, report.title, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const qint64 pdfMs = timer.elapsed();

    // The same pages through Qt's PDF writer and the Qt painter (whose Thai text can't be
    // searched): what the program's PDF files are measured against.
    const QString qtFileName = dir.filePath(QStringLiteral("bench-qt.pdf"));
    timer.restart();
    {
        QPdfWriter writer(qtFileName);
        writer.setResolution(300);
        // The sheet size comes from the first page, with zero margins and portrait orientation.
        writer.setPageLayout(QPageLayout(QPageSize(pages.first().sizeMm, QPageSize::Millimeter), QPageLayout::Portrait,
                                         QMarginsF(), QPageLayout::Millimeter));
        paintPages(pages, writer);
    }
    const qint64 qtMs = timer.elapsed();

    // This gives pages per second: 1000 pages in 2500 ms is 400 pages/s, and 0 ms gives 0 rather
    // than a division by zero.
    const auto rate = [&](qint64 ms) { return ms > 0 ? pages.size() * 1000.0 / ms : 0.0; };
    const double size = QFileInfo(fileName).size(), qtSize = QFileInfo(qtFileName).size();
    // The ratio is this engine's file size over Qt's, so a value below 1 means its file is
    // smaller.
    std::printf("rows %lld, pages %lld, PDF %.1f MB (Qt's %.1f MB, ratio %.2f)\n", qlonglong(report.data.count()),
                qlonglong(pages.size()), size / 1e6, qtSize / 1e6, qtSize > 0 ? size / qtSize : 0.0);
    std::printf("paginate %6lld ms  %8.0f pages/s\n", qlonglong(paginateMs), rate(paginateMs));
    std::printf("PDF      %6lld ms  %8.0f pages/s\n", qlonglong(pdfMs), rate(pdfMs));
    std::printf("total    %6lld ms  %8.0f pages/s\n", qlonglong(paginateMs + pdfMs), rate(paginateMs + pdfMs));
    std::printf("Qt PDF   %6lld ms  %8.0f pages/s (for comparison)\n", qlonglong(qtMs), rate(qtMs));
    return 0;
}
