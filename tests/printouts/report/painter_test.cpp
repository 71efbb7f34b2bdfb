#include "printouts/report/painter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

PlacedItem text(const QString &value, QRectF rectMm, const QString &family = QStringLiteral("EucrosiaUPC"))
{
    PlacedItem item;
    item.kind = ItemKind::Label;
    item.text = value;
    item.rectMm = rectMm;
    item.font.family = family;
    item.font.pointSize = 16;
    return item;
}

PlacedItem shape(ItemKind kind, QRectF rectMm)
{
    PlacedItem item;
    item.kind = kind;
    item.rectMm = rectMm;
    return item;
}

Page page(QList<PlacedItem> items, QSizeF sizeMm = {215.9, 139.7})
{
    Page page;
    page.sizeMm = sizeMm;
    page.items = std::move(items);
    return page;
}

// The text of a PDF as pdftotext reads it, with its layout kept.
QString pdfText(const QString &pdftotext, const QString &fileName)
{
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pixels of `image` inside `rect` that carry ink (thin lines are drawn grey).
int darkPixels(const QImage &image, const QRect &rect)
{
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 200;
    }
    return dark;
}

} // namespace

class PainterTest : public QObject
{
    Q_OBJECT
private slots:
    void pdfKeepsThaiText();
    void pdfPagesTakeTheirSizes();
    void unwritablePdfFails();
    void shapesAndPictures();
    void qrCodeOnThePainter();
    void textIsAlignedInItsBox_data();
    void textIsAlignedInItsBox();
};

void PainterTest::pdfKeepsThaiText()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("thai.pdf"));
    const QList<Page> pages = {
        page({text(QStringLiteral("ที่ นั้น บุหรี่"), {20, 20, 100, 8}),
              text(QStringLiteral("A วันที่"), {20, 40, 100, 8}, QStringLiteral("CordiaUPC")),
              text(QStringLiteral("1,234,567.50"), {20, 60, 60, 8}, QStringLiteral("Microsoft Sans Serif"))}),
        page({text(QStringLiteral("ใบเสร็จรับเงิน"), {20, 20, 100, 8})}),
    };
    QString error;
    QVERIFY2(writePdf(pages, fileName, QStringLiteral("ทดสอบ"), &error), qPrintable(error));

    const QString extracted = pdfText(pdftotext, fileName);
    for (const QString &expected : {QStringLiteral("ที่ นั้น บุหรี่"), QStringLiteral("A วันที่"), QStringLiteral("1,234,567.50"), QStringLiteral("ใบเสร็จรับเงิน")})
        QVERIFY2(extracted.contains(expected), qPrintable(extracted));
    // Two pages: pdftotext separates them with a form feed.
    QCOMPARE(extracted.count(QChar(u'\f')), 2);
    QVERIFY(extracted.indexOf(QStringLiteral("บุหรี่")) < extracted.indexOf(QStringLiteral("ใบเสร็จรับเงิน")));
}

void PainterTest::pdfPagesTakeTheirSizes()
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo is not installed");
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("sizes.pdf"));
    QVERIFY(writePdf({page({}, {215.9, 139.7}), page({}, {279.4, 215.9})}, fileName));
    QProcess process;
    process.start(pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), fileName});
    QVERIFY(process.waitForFinished(30000));
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // 8.5 x 5.5 inches, then 11 x 8.5 inches, in points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +612 x 396 "))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +792 x 612 "))), qPrintable(info));
}

void PainterTest::unwritablePdfFails()
{
    QString error;
    QVERIFY(!writePdf({page({})}, QStringLiteral("/nonexistent-folder/out.pdf"), &error));
    QVERIFY(error.contains(QStringLiteral("out.pdf")));
}

// Shapes and pictures: a horizontal line, a vertical line, a frame, a picture and a
// missing picture that draws nothing.
void PainterTest::shapesAndPictures()
{
    QTemporaryDir dir;
    const QString pictureFile = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(pictureFile));

    PlacedItem logo = shape(ItemKind::Image, {100, 100, 40, 40});
    logo.imageFile = pictureFile;
    PlacedItem missing = shape(ItemKind::Image, {150, 100, 40, 40});
    missing.imageFile = dir.filePath(QStringLiteral("absent.png"));
    const Page drawing = page({shape(ItemKind::Line, {10, 20, 100, 0}), shape(ItemKind::Line, {150, 10, 0, 50}),
                               shape(ItemKind::Frame, {10, 50, 40, 30}), logo, missing},
                              {200, 200});

    // 4 pixels per millimetre.
    QImage image(800, 800, QImage::Format_RGB32);
    image.setDotsPerMeterX(4000);
    image.setDotsPerMeterY(4000);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, drawing);
    painter.end();
    const auto inkIn = [&](QRect mm) { return darkPixels(image, QRect(mm.topLeft() * 4, mm.size() * 4)); };

    QVERIFY(inkIn({10, 19, 100, 2}) >= 100 * 4);  // the horizontal line
    QCOMPARE(inkIn({10, 22, 100, 20}), 0);        // nothing under it
    QVERIFY(inkIn({149, 10, 2, 50}) >= 50 * 4);   // the vertical line
    QVERIFY(inkIn({10, 49, 40, 2}) >= 40 * 4);    // the frame's top
    QVERIFY(inkIn({49, 50, 2, 30}) >= 30 * 4);    // and right side
    QCOMPARE(inkIn({12, 52, 36, 26}), 0);         // but not its inside
    // The 2:1 picture fills the box's width and half its height, from the top.
    QCOMPARE(inkIn({101, 101, 38, 18}), 38 * 18 * 16);
    QCOMPARE(inkIn({100, 121, 40, 19}), 0);
    QCOMPARE(inkIn({150, 100, 40, 40}), 0);
}

// What the preview and the printer draw of a QR code: a reader reads the text back; the
// code fills the square at the left of a wider box and nothing beyond it; an empty text
// draws nothing.
void PainterTest::qrCodeOnThePainter()
{
    const QString payload = QStringLiteral("00020101021229370016A000000677010111011300668123456785802TH530376454"
                                           "0710.006304ABCD");
    PlacedItem code = shape(ItemKind::QrCode, {20, 20, 60, 30});
    code.text = payload;
    PlacedItem empty = shape(ItemKind::QrCode, {20, 100, 30, 30});
    const Page drawing = page({code, empty}, {200, 200});

    // 8 pixels per millimetre.
    QImage image(1600, 1600, QImage::Format_RGB32);
    image.setDotsPerMeterX(8000);
    image.setDotsPerMeterY(8000);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, drawing);
    painter.end();
    const auto inkIn = [&](QRect mm) { return darkPixels(image, QRect(mm.topLeft() * 8, mm.size() * 8)); };
    QVERIFY(inkIn({22, 22, 26, 26}) > 26 * 26 * 8 * 8 / 4);
    QCOMPARE(inkIn({51, 20, 29, 30}), 0);
    QCOMPARE(inkIn({20, 100, 30, 30}), 0);

    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed: the code is not read back");
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("code.png"));
    QVERIFY(image.save(png));
    QProcess reader;
    reader.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), payload);
}

void PainterTest::textIsAlignedInItsBox_data()
{
    QTest::addColumn<Align>("align");
    QTest::addColumn<int>("inkLeft");
    QTest::addColumn<int>("inkRight");
    // Pixel columns where a short text lies in a 40 mm box from x = 5 mm, at 4 pixels
    // per millimetre (the box spans pixels 20 to 180).
    QTest::newRow("left") << Align::Left << 20 << 90;
    QTest::newRow("centre") << Align::Center << 65 << 135;
    QTest::newRow("right") << Align::Right << 110 << 180;
}

void PainterTest::textIsAlignedInItsBox()
{
    QFETCH(Align, align);
    QFETCH(int, inkLeft);
    QFETCH(int, inkRight);
    PlacedItem item = text(QStringLiteral("ทดสอบ"), {5, 5, 40, 5});
    item.align = align;

    QImage image(200, 60, QImage::Format_RGB32);
    image.setDotsPerMeterX(4000);
    image.setDotsPerMeterY(4000);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page({item}, {50, 15}));
    painter.end();

    QVERIFY(darkPixels(image, {inkLeft, 20, inkRight - inkLeft, 40}) > 50);
    QCOMPARE(darkPixels(image, {0, 0, inkLeft, 60}) + darkPixels(image, {inkRight, 0, 200 - inkRight, 60}), 0);
    // Top-aligned: nothing above the box, and the letters sit in its upper part.
    QCOMPARE(darkPixels(image, {0, 0, 200, 20}), 0);
    QCOMPARE(darkPixels(image, {0, 45, 200, 15}), 0);
}

QTEST_MAIN(PainterTest)
#include "painter_test.moc"
