#include "printouts/report/painter.h"

#include "printouts/report/fontcache.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

constexpr double MmPerInch = 25.4;
constexpr double LineWidthMm = 0.2;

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
    double scale = 1; // device units per millimetre
    FontCache fonts;
    QHash<QString, QImage> images;
};

void PagePainter::paint(const Page &page)
{
    const QPaintDevice *device = painter.device();
    scale = device ? device->logicalDpiX() / MmPerInch : 1;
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

// A line runs along the longer side of its box, through its middle.
void PagePainter::drawLine(const PlacedItem &item)
{
    const QRectF box = toDevice(item.rectMm);
    painter.setPen(QPen(Qt::black, LineWidthMm * scale));
    if (box.width() >= box.height())
        painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    else
        painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
}

// The picture keeps its proportions and fits the box from its top-left corner; a box
// without a size shows the picture at its own physical size.
void PagePainter::drawImage(const PlacedItem &item)
{
    const QImage &picture = image(item.imageFile);
    if (picture.isNull())
        return;
    QRectF box = toDevice(item.rectMm);
    if (box.width() <= 0 || box.height() <= 0) {
        const double pixelsPerMm = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() / 1000.0 : 96 / MmPerInch;
        box.setSize(QSizeF(picture.width(), picture.height()) / pixelsPerMm * scale);
    }
    const QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(box.topLeft(), fitted), picture);
}

const QImage &PagePainter::image(const QString &fileName)
{
    auto known = images.constFind(fileName);
    if (known == images.cend())
        known = images.insert(fileName, fileName.isEmpty() ? QImage() : QImage(fileName));
    return *known;
}

QPageLayout pageLayoutFor(const Page &page)
{
    // QPageSize describes paper upright; a wide page is upright paper turned.
    const bool wide = page.sizeMm.width() > page.sizeMm.height();
    return QPageLayout(QPageSize(wide ? page.sizeMm.transposed() : page.sizeMm, QPageSize::Millimeter),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    PagePainter(painter).paint(page);
}

bool paintPages(const QList<Page> &pages, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PagePainter pagePainter(painter);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        pagePainter.paint(pages.at(i));
    }
    return painter.end();
}

bool writePdf(const QList<Page> &pages, const QString &fileName, const QString &title, QString *error)
{
    QPdfWriter writer(fileName);
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("OrbitDESK"));
    if (!pages.isEmpty())
        writer.setPageLayout(pageLayoutFor(pages.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้").arg(QFileInfo(fileName).absoluteFilePath());
        return false;
    }
    PagePainter pagePainter(painter);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // Pages of one report normally share a size; set it only when it changes.
            if (pages.at(i).sizeMm != pages.at(i - 1).sizeMm)
                writer.setPageLayout(pageLayoutFor(pages.at(i)));
            writer.newPage();
        }
        pagePainter.paint(pages.at(i));
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("เขียนแฟ้ม %1 ไม่สำเร็จ").arg(QFileInfo(fileName).absoluteFilePath());
        return false;
    }
    return true;
}

bool writePdf(const QList<Page> &pages, const QString &fileName, QString *error)
{
    return writePdf(pages, fileName, QFileInfo(fileName).completeBaseName(), error);
}

} // namespace report
