/*
 * Draws laid-out report pages with a QPainter, turning millimetres into device units by the
 * device's logical dots per inch and drawing each item by its kind as text, line, frame, picture
 * or QR code. paintPage draws one page at the device's size or scaled into a target rectangle.
 * paintPages begins the painter once and keeps one PagePainter for every page a source hands over,
 * so each picture file is loaded once per run.
 */
#include "printouts/report/painter.h"

#include "payments/promptpay.h"
#include "printouts/report/fontcache.h"
#include "printouts/report/placement.h"

#include <QHash>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <utility>

namespace report {

namespace {

using placement::LineWidthMm;
using placement::MmPerInch;

// Draws pages on one painter; fonts and pictures are loaded once for all of them.
class PagePainter
{
public:
    explicit PagePainter(QPainter &painter) : painter(painter) {}
    void paint(const Page &page);

private:
    QRectF toDevice(const QRectF &mm) const
    {
        return QRectF(mm.x() * scale, mm.y() * scale, mm.width() * scale, mm.height() * scale);
    }
    void drawText(const PlacedItem &item);
    void drawLine(const PlacedItem &item);
    void drawImage(const PlacedItem &item);
    const QImage &image(const QString &fileName);

    QPainter &painter;
    // Set again at each paint() from the device's horizontal logical DPI, which serves both axes;
    // without a device a millimetre is one unit.
    double scale = 1; // device units per millimetre
    FontCache fonts;
    QHash<QString, QImage> images;
};

void PagePainter::paint(const Page &page)
{
    const QPaintDevice *device = painter.device();
    scale = device ? device->logicalDpiX() / MmPerInch : 1;
    // Saving first and restoring at the end keeps the pen, brush, font and render hints set here
    // from reaching the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlacedItem &item : page.items) {
        switch (item.kind) {
        case ItemKind::Label:
        case ItemKind::DataText:
        case ItemKind::Expression:
        case ItemKind::SystemData:
            drawText(item);
            break;
        case ItemKind::Line:
            drawLine(item);
            break;
        case ItemKind::Frame:
            painter.setPen(QPen(Qt::black, LineWidthMm * scale));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(toDevice(item.rectMm));
            break;
        case ItemKind::Image:
            drawImage(item);
            break;
        case ItemKind::QrCode:
            // An item with empty text draws no QR code at all.
            if (!item.text.isEmpty())
                QrCode::encode(item.text).paint(painter, toDevice(item.rectMm));
            break;
        }
    }
    painter.restore();
}

void PagePainter::drawText(const PlacedItem &item)
{
    if (item.text.isEmpty())
        return;
    Qt::Alignment align = Qt::AlignTop;
    switch (item.align) {
    case Align::Left: align |= Qt::AlignLeft; break;
    case Align::Center: align |= Qt::AlignHCenter; break;
    case Align::Right: align |= Qt::AlignRight; break;
    }
    painter.setFont(fonts.font(item.font));
    painter.setPen(Qt::black);
    // Thai marks above and below reach past a box sized to the line: never clip them.
    painter.drawText(toDevice(item.rectMm), int(align) | Qt::TextDontClip, item.text);
}

void PagePainter::drawLine(const PlacedItem &item)
{
    const QLineF line = placement::lineMm(item.rectMm);
    painter.setPen(QPen(Qt::black, LineWidthMm * scale));
    // lineMm gives the end points in millimetres, so each point is scaled on its own rather than
    // the whole box.
    painter.drawLine(line.p1() * scale, line.p2() * scale);
}

void PagePainter::drawImage(const PlacedItem &item)
{
    const QImage &picture = image(item.imageFile);
    if (!picture.isNull())
        painter.drawImage(toDevice(placement::imageRectMm(item.rectMm, picture)), picture);
}

const QImage &PagePainter::image(const QString &fileName)
{
    auto known = images.constFind(fileName);
    if (known == images.cend())
        known = images.insert(fileName, fileName.isEmpty() ? QImage() : QImage(fileName));
    return *known;
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    PagePainter(painter).paint(page);
}

void paintPage(QPainter &painter, const Page &page, const QRectF &target)
{
    // An empty page size would put a zero under the scale factors below, so such a page is
    // skipped.
    if (page.sizeMm.isEmpty())
        return;
    // The page painter draws a millimetre as the device's dots per millimetre.
    const QPaintDevice *device = painter.device();
    const double dotsPerMm = device ? device->logicalDpiX() / MmPerInch : 1;
    painter.save();
    painter.translate(target.topLeft());
    // The page painter maps a page to sizeMm × dotsPerMm units; e.g. 210 mm at 10 dots per mm is
    // 2100 units, so a 525-wide target scales by 0.25. Width and height scale apart, so a target
    // of other proportions stretches the page.
    painter.scale(target.width() / (page.sizeMm.width() * dotsPerMm),
                  target.height() / (page.sizeMm.height() * dotsPerMm));
    PagePainter(painter).paint(page);
    painter.restore();
}

PageSource pagesOf(const QList<Page> &pages)
{
    // The source keeps a reference to the list, which must outlive every call of it.
    return [&pages](const PageSink &take) {
        for (const Page &page : pages) {
            if (!take(page))
                return false;
        }
        return true;
    };
}

bool paintPages(const PageSource &pages, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PagePainter pagePainter(painter);
    bool first = true;
    const bool painted = pages([&](const Page &page) {
        // std::exchange hands back the old flag, so a new device page is started before every page
        // but the first; a failed newPage stops the source.
        if (!std::exchange(first, false) && !device.newPage())
            return false;
        pagePainter.paint(page);
        return true;
    });
    // The painter is ended even after a stop; true only when ending succeeded and every page was
    // taken.
    return painter.end() && painted;
}

bool paintPages(const QList<Page> &pages, QPagedPaintDevice &device) { return paintPages(pagesOf(pages), device); }

} // namespace report
