#pragma once

#include "printouts/report/report.h"

#include <QList>
#include <QString>
#include <QStringList>

// The builders every layout makes its items and bands with. One argument order for all
// of them: the item's name, then what it shows, then where it goes (millimetres from
// the band's top-left corner: left, top, width, height), then alignment and font.
// A width of 0 makes a text item as wide as its text.
namespace report {

// The font families the layouts are designed in (printfonts.h maps them to installed ones).
inline const QString Eucrosia = QStringLiteral("EucrosiaUPC");
inline const QString Cordia = QStringLiteral("CordiaUPC");
inline const QString MsSansSerif = QStringLiteral("Microsoft Sans Serif");

FontSpec font(const QString &family, double pointSize = 14, bool bold = false, bool italic = false);

// Fixed text, whose caption a before-print may change.
Item label(const QString &name, const QString &text, double left, double top, double width = 0,
           Align align = Align::Left, const FontSpec &font = {});
// A label right-aligned so that it ends at `right`.
Item labelEndingAt(const QString &name, const QString &text, double right, double top, const FontSpec &font);
// A field of the current row, as it is or through a number picture ("##,###,##0.00").
Item field(const QString &name, const QString &column, double left, double top, double width,
           Align align = Align::Left, const FontSpec &font = {});
Item field(const QString &name, const QString &column, const QString &format, double left, double top,
           double width, Align align, const FontSpec &font);
// A running sum, group sum or record count (of `column` for the sums).
Item expression(const QString &name, Expression expression, const QString &column, const QString &format,
                double left, double top, double width, Align align, const FontSpec &font);
// The page number, the printing date or time.
Item system(const QString &name, SystemValue value, double left, double top, double width, Align align,
            const FontSpec &font);
// A line along the longer side of its box: `width` for a horizontal one, `height` for a
// vertical one.
Item line(const QString &name, double left, double top, double width, double height = 0);
Item frame(const QString &name, double left, double top, double width, double height);
// A picture file; the file may be set later (a missing one prints nothing).
Item image(const QString &name, const QString &file, double left, double top, double width, double height);
// A QR code of `text` in a square of `side` mm; an empty text prints nothing.
Item qrCode(const QString &name, const QString &text, double left, double top, double side);

Band band(BandKind kind, const QString &name, double height, const QList<Item> &items = {});
// A group header or footer: a new group starts when `groupField` changes.
Band groupBand(BandKind kind, const QString &name, double height, const QString &groupField,
               const QList<Item> &items);
// Enables or disables the band's items of those names.
void enable(Band &band, const QStringList &names, bool enabled);

// A portrait page of that paper size with the same margin on every side.
PageSetup portrait(QSizeF paperMm, double marginMm);

} // namespace report
