#pragma once

#include "printouts/report/report.h"

#include <QImage>
#include <QLineF>

#include <algorithm>

// Where the items of a page land, in millimetres from the page's top-left corner: one
// answer for every device the pages are drawn on (screen, printer, PDF file).
namespace report::placement {

constexpr double MmPerInch = 25.4;
// Lines and frames are drawn this thick.
constexpr double LineWidthMm = 0.2;

// The left edge of a line of text `widthMm` wide, aligned in `box`. A text wider than its
// box runs over its edges: nothing is clipped.
inline double textLeftMm(const QRectF &box, Align align, double widthMm)
{
    switch (align) {
    case Align::Left: break;
    case Align::Center: return box.left() + (box.width() - widthMm) / 2;
    case Align::Right: return box.right() - widthMm;
    }
    return box.left();
}

// A line runs along the longer side of its box, through its middle.
inline QLineF lineMm(const QRectF &box)
{
    if (box.width() >= box.height())
        return {box.left(), box.center().y(), box.right(), box.center().y()};
    return {box.center().x(), box.top(), box.center().x(), box.bottom()};
}

// The picture keeps its proportions and fits the box from its top-left corner; a box
// without a size shows the picture at its own physical size.
inline QRectF imageRectMm(const QRectF &box, const QImage &picture)
{
    QSizeF size = box.size();
    if (size.width() <= 0 || size.height() <= 0) {
        const double pixelsPerMm = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() / 1000.0 : 96 / MmPerInch;
        size = QSizeF(picture.size()) / pixelsPerMm;
    }
    return {box.topLeft(), QSizeF(picture.size()).scaled(size, Qt::KeepAspectRatio)};
}

// A QR code fills the largest square of its box from the top-left corner, four modules
// of quiet zone on each side included.
constexpr int QrQuietZone = 4;
inline QRectF qrSquareMm(const QRectF &box)
{
    const double side = std::min(box.width(), box.height());
    return {box.topLeft(), QSizeF(side, side)};
}
inline double qrModuleMm(const QRectF &square, int modules) { return square.width() / (modules + 2 * QrQuietZone); }

} // namespace report::placement
