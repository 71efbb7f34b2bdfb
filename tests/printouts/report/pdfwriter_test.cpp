#include "printouts/report/painter.h"
#include "printouts/report/paginator.h"
#include "support/pdftext.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace report;

namespace {

PlacedItem text(const QString &value, QRectF rectMm, const FontSpec &font = {}, Align align = Align::Left)
{
    PlacedItem item;
    item.kind = ItemKind::Label;
    item.text = value;
    item.rectMm = rectMm;
    item.font = font;
    item.align = align;
    return item;
}

PlacedItem shape(ItemKind kind, QRectF rectMm, const QString &imageFile = {})
{
    PlacedItem item;
    item.kind = kind;
    item.rectMm = rectMm;
    item.imageFile = imageFile;
    return item;
}

Item reportItem(ItemKind kind, const QString &name, double left, double top, double width, Align align = Align::Left)
{
    Item item;
    item.kind = kind;
    item.name = name;
    item.field = name;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = 5.5;
    item.align = align;
    return item;
}

// A list of customers such as the reports print: a bold title and headings, rows with
// Thai names under left, centred and right-aligned columns, ruled lines and the page
// number at the foot.
Report customerList()
{
    Band header{BandKind::PageHeader, QStringLiteral("header"), 26, {}, {}, {}};
    Item title = reportItem(ItemKind::Label, QStringLiteral("title"), 60, 4, 0);
    title.text = QStringLiteral("รายชื่อลูกค้าที่ค้างชำระ");
    title.font.pointSize = 18;
    title.font.bold = true;
    header.items = {title};
    const QStringList headings = {QStringLiteral("เลขทะเบียน"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("วันที่"),
                                  QStringLiteral("ยอดเงิน")};
    const QList<double> lefts = {2, 35, 105, 150};
    for (int i = 0; i < headings.size(); ++i) {
        Item heading = reportItem(ItemKind::Label, QStringLiteral("h%1").arg(i), lefts[i], 16, 0);
        heading.text = headings[i];
        heading.font.bold = true;
        header.items.append(heading);
    }
    header.items.append(reportItem(ItemKind::Line, QStringLiteral("rule"), 0, 24, 190));
    Band detail{BandKind::Detail, QStringLiteral("detail"), 6, {}, {}, {}};
    detail.items = {reportItem(ItemKind::DataText, QStringLiteral("cust_no"), 2, 0.3, 30),
                    reportItem(ItemKind::DataText, QStringLiteral("cust_name"), 35, 0.3, 68),
                    reportItem(ItemKind::DataText, QStringLiteral("bill_date"), 105, 0.3, 30, Align::Center),
                    reportItem(ItemKind::DataText, QStringLiteral("amount"), 150, 0.3, 40, Align::Right)};
    detail.items.last().format = QStringLiteral("##,###,##0.00");
    detail.items.last().font.family = QStringLiteral("CordiaUPC");
    Band footer{BandKind::PageFooter, QStringLiteral("footer"), 8, {}, {}, {}};
    Item page = reportItem(ItemKind::SystemData, QStringLiteral("page"), 150, 1, 40, Align::Right);
    page.system = SystemValue::PageNumber;
    footer.items = {page};

    Report report;
    report.name = QStringLiteral("customers");
    report.bands = {header, detail, footer};
    report.data.fields = {"cust_no", "cust_name", "bill_date", "amount"};
    const QStringList names = {QStringLiteral("นายสมชาย ใจดี"), QStringLiteral("บริษัท น้ำมันเครื่องไทย จำกัด"),
                               QStringLiteral("นางสาวพิมพ์ใจ ที่นั่งสุข"), QStringLiteral("ร้านบุหรี่ ปู่ญาติ")};
    for (int row = 0; row < 50; ++row)
        report.data.rows.append({QStringLiteral("กข-%1").arg(row, 4, 10, QChar(u'0')), names[row % names.size()],
                                 QDate(2024, 3, 1).addDays(row), row * 1234.5});
    return report;
}

// The page as the Qt painter draws it on screen, at `pixelsPerMm`.
QImage qtPicture(const Page &page, int pixelsPerMm)
{
    QImage image((page.sizeMm * pixelsPerMm).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(pixelsPerMm * 1000);
    image.setDotsPerMeterY(pixelsPerMm * 1000);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page);
    return image;
}

// The first page of a PDF file as pdftoppm renders it, at `pixelsPerMm`.
QImage pdfPicture(const QString &fileName, int pixelsPerMm)
{
    const QString stem = fileName + QStringLiteral("-picture");
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(pixelsPerMm * 25.4),
                                                  QStringLiteral("-png"), QStringLiteral("-singlefile"), fileName, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// Inked pixels of `image` with no inked pixel of `other` within `reach` pixels.
int strayInk(const QImage &image, const QImage &other, int reach)
{
    const auto inked = [](const QImage &picture, int x, int y) { return qGray(picture.pixel(x, y)) < 128; };
    int stray = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inked(image, x, y))
                continue;
            bool near = false;
            for (int v = qMax(0, y - reach); !near && v <= qMin(other.height() - 1, y + reach); ++v) {
                for (int u = qMax(0, x - reach); !near && u <= qMin(other.width() - 1, x + reach); ++u)
                    near = inked(other, u, v);
            }
            stray += !near;
        }
    }
    return stray;
}

} // namespace

class PdfWriterTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void labelTextIsKept_data();
    void labelTextIsKept();
    void reportPageLiesWhereQtPutsIt();
    void drawingMatchesTheQtPainter();
    void replacesAFileWhole();

private:
    QTemporaryDir folder;
};

void PdfWriterTest::init()
{
    if (!pdftext::available() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed");
}

void PdfWriterTest::labelTextIsKept_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<FontSpec>("font");
    // Tone marks over upper vowels, marks that the fonts shift left or down, SARA AM,
    // words only a text layer that keeps every character gives back.
    const QStringList labels = {QStringLiteral("ลูกค้า"),
                                QStringLiteral("ร้อย"),
                                QStringLiteral("ที่ นั้น บุหรี่"),
                                QStringLiteral("น้ำมันเครื่อง"),
                                QStringLiteral("หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์"),
                                QStringLiteral("A วันที่"),
                                QStringLiteral("ภาษีมูลค่าเพิ่ม 7%"),
                                QStringLiteral("Job No. B-1047 ญาติผู้ใหญ่ ฐานะ 2,350.75 บาท")};
    for (const char *family : {"EucrosiaUPC", "CordiaUPC", "Microsoft Sans Serif"}) {
        for (const bool bold : {false, true}) {
            const FontSpec font{QString::fromLatin1(family), 14, bold, false};
            for (const QString &label : labels)
                QTest::addRow("%s%s: %s", family, bold ? " bold" : "", qPrintable(label)) << label << font;
        }
    }
}

void PdfWriterTest::labelTextIsKept()
{
    QFETCH(QString, label);
    QFETCH(FontSpec, font);
    const QString fileName = folder.filePath(QStringLiteral("label.pdf"));
    QString error;
    QVERIFY2(writePdf({Page{1, {200, 30}, {text(label, {5, 5, 190, 7}, font)}}}, fileName, &error), qPrintable(error));
    QCOMPARE(pdftext::text(fileName).trimmed(), label);
}

// Every word of a report page lies where the Qt painter puts it (Qt's own PDF file
// tells where, though not what, for its Thai words are broken), within 0.5 mm, on the
// page and clear of the other words.
void PdfWriterTest::reportPageLiesWhereQtPutsIt()
{
    Report report = customerList();
    const QList<Page> pages = paginate(report);
    QVERIFY(pages.size() >= 2);
    const QList<Page> first = {pages.first()};
    const QString ours = folder.filePath(QStringLiteral("ours.pdf"));
    const QString qt = folder.filePath(QStringLiteral("qt.pdf"));
    QVERIFY(writePdf(first, ours));
    QVERIFY(pdftext::writeQtPdf(first, qt));

    const QList<pdftext::Word> words = pdftext::words(ours);
    QVERIFY(words.size() > 100);
    const QString differences = pdftext::placementDifferences(words, pdftext::words(qt), 0.5);
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
    const QString collisions = pdftext::collisions(words, first.first().sizeMm);
    QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
    // And the text is the page's texts in placing order, character for character
    // (pdftotext takes some Thai marks for words of their own, so the words can't say).
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QCOMPARE(pdftext::text(ours).remove(blanks), first.first().texts().join(QString()).remove(blanks));
}

// Texts of each alignment and of two lines, lines, a frame and pictures in PNG and
// JPEG: every inked pixel of the PDF has ink of the Qt painter's picture within 0.5 mm,
// and the other way round.
void PdfWriterTest::drawingMatchesTheQtPainter()
{
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(0, 0, 20, 20, Qt::black);
    const QString png = folder.filePath(QStringLiteral("half.png"));
    QVERIFY(picture.save(png));
    const QString jpeg = folder.filePath(QStringLiteral("logo.jpg"));
    QImage logo(30, 30, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter(&logo).fillRect(5, 5, 20, 10, Qt::black);
    QVERIFY(logo.save(jpeg, "JPEG", 95));

    const FontSpec bold{QStringLiteral("EucrosiaUPC"), 16, true, false};
    const Page page{1, {120, 90},
                    {text(QStringLiteral("ใบเสร็จรับเงิน/ใบกำกับภาษี"), {5, 3, 110, 7}, bold, Align::Center),
                     text(QStringLiteral("ลูกค้า น้ำมันเครื่อง"), {5, 12, 50, 6}),
                     text(QStringLiteral("1,250.50"), {60, 12, 55, 6}, FontSpec{}, Align::Right),
                     text(QStringLiteral("ที่อยู่ 99/9\nถนนพหลโยธิน"), {5, 20, 60, 6}),
                     shape(ItemKind::Line, {5, 35, 110, 1}), shape(ItemKind::Line, {60, 38, 0, 20}),
                     shape(ItemKind::Frame, {5, 38, 50, 20}),
                     shape(ItemKind::Image, {65, 40, 40, 40}, png), shape(ItemKind::Image, {5, 62, 25, 25}, jpeg),
                     shape(ItemKind::Image, {40, 62, 20, 20}, folder.filePath(QStringLiteral("absent.png")))}};
    const QString fileName = folder.filePath(QStringLiteral("drawing.pdf"));
    QVERIFY(writePdf({page}, fileName));

    constexpr int PixelsPerMm = 8;
    const QImage ours = pdfPicture(fileName, PixelsPerMm);
    const QImage qt = qtPicture(page, PixelsPerMm);
    QCOMPARE(ours.size(), qt.size());
    QCOMPARE(strayInk(ours, qt, PixelsPerMm / 2), 0);
    QCOMPARE(strayInk(qt, ours, PixelsPerMm / 2), 0);
    // The JPEG went in as it was, not as decoded pixels.
    QFile pdf(fileName);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().contains("/DCTDecode"));
}

// The file takes its name's place when complete: a file already there is not written
// into (another name for it keeps the old contents), and no other file is left behind.
void PdfWriterTest::replacesAFileWhole()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("report.pdf"));
    const QString otherName = dir.filePath(QStringLiteral("yesterday.pdf"));
    {
        QFile previous(fileName);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
    }
    QVERIFY(::link(QFile::encodeName(fileName).constData(), QFile::encodeName(otherName).constData()) == 0);

    QVERIFY(writePdf({Page{1, {100, 30}, {text(QStringLiteral("ลูกค้า"), {5, 5, 90, 7})}}}, fileName));
    QCOMPARE(pdftext::text(fileName).trimmed(), QStringLiteral("ลูกค้า"));
    QFile other(otherName);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("previous"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("report.pdf"), QStringLiteral("yesterday.pdf")}));
}

QTEST_MAIN(PdfWriterTest)
#include "pdfwriter_test.moc"
