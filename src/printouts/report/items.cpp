/*
 * Builds the items, bands and page setups that layouts are made of, as plain values. Each builder
 * fills only the fields its kind reads and leaves the rest at their defaults. placed sets what
 * every item has, textItem adds alignment and font, and each public builder then sets the one
 * thing its item shows.
 */
#include "printouts/report/items.h"

namespace report {

namespace {

Item placed(const QString &name, ItemKind kind, double left, double top, double width, double height)
{
    Item item;
    item.name = name;
    item.kind = kind;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    return item;
}

Item textItem(const QString &name, ItemKind kind, double left, double top, double width, Align align,
          const FontSpec &font)
{
    // A height of 0 lets the paginator give the text one line of its font's height when it is
    // placed.
    Item item = placed(name, kind, left, top, width, 0);
    item.align = align;
    item.font = font;
    return item;
}

} // namespace

FontSpec font(const QString &family, double pointSize, bool bold, bool italic)
{
    return {family, pointSize, bold, italic};
}

Item label(const QString &name, const QString &text, double left, double top, double width, Align align,
           const FontSpec &font)
{
    Item item = textItem(name, ItemKind::Label, left, top, width, align, font);
    item.text = text;
    return item;
}

Item labelEndingAt(const QString &name, const QString &text, double right, double top, const FontSpec &font)
{
    // The box is a fixed 40 mm ending at right. For example, right 190 gives a box from 150 to
    // 190, so longer text runs past its left edge.
    constexpr double Width = 40;
    return label(name, text, right - Width, top, Width, Align::Right, font);
}

Item field(const QString &name, const QString &column, double left, double top, double width, Align align,
           const FontSpec &font)
{
    Item item = textItem(name, ItemKind::DataText, left, top, width, align, font);
    item.field = column;
    return item;
}

Item field(const QString &name, const QString &column, const QString &format, double left, double top,
           double width, Align align, const FontSpec &font)
{
    // The plain field is built first and only the number picture is added, so both overloads place
    // the item alike.
    Item item = field(name, column, left, top, width, align, font);
    item.format = format;
    return item;
}

Item expression(const QString &name, Expression expression, const QString &column, const QString &format,
                double left, double top, double width, Align align, const FontSpec &font)
{
    Item item = textItem(name, ItemKind::Expression, left, top, width, align, font);
    item.expression = expression;
    // For a record count this column is not read: the paginator counts the placed rows instead.
    item.field = column;
    item.format = format;
    return item;
}

Item system(const QString &name, SystemValue value, double left, double top, double width, Align align,
            const FontSpec &font)
{
    Item item = textItem(name, ItemKind::SystemData, left, top, width, align, font);
    item.system = value;
    return item;
}

Item line(const QString &name, double left, double top, double width, double height)
{
    return placed(name, ItemKind::Line, left, top, width, height);
}

Item frame(const QString &name, double left, double top, double width, double height)
{
    return placed(name, ItemKind::Frame, left, top, width, height);
}

Item image(const QString &name, const QString &file, double left, double top, double width, double height)
{
    Item item = placed(name, ItemKind::Image, left, top, width, height);
    item.imageFile = file;
    return item;
}

Item qrCode(const QString &name, const QString &text, double left, double top, double side)
{
    // Both width and height take side, so the box is always square.
    Item item = placed(name, ItemKind::QrCode, left, top, side, side);
    item.text = text;
    return item;
}

Band band(BandKind kind, const QString &name, double height, const QList<Item> &items)
{
    Band band;
    band.kind = kind;
    band.name = name;
    band.height = height;
    band.items = items;
    return band;
}

Band groupBand(BandKind kind, const QString &name, double height, const QString &groupField,
               const QList<Item> &items)
{
    Band group = band(kind, name, height, items);
    // groupField is read only for group headers and footers; the paginator pairs a footer with the
    // header of the same field, ignoring case.
    group.groupField = groupField;
    return group;
}

void enable(Band &band, const QStringList &names, bool enabled)
{
    // Names are matched case-sensitively; every item with a listed name changes, and names with no
    // item are ignored.
    for (Item &item : band.items)
        if (names.contains(item.name))
            item.enabled = enabled;
}

PageSetup portrait(QSizeF paperMm, double marginMm)
{
    PageSetup page;
    page.paperMm = paperMm;
    page.orientation = QPageLayout::Portrait;
    // With a portrait orientation, the paginator uses paperMm as given, without transposing it.
    page.topMm = page.bottomMm = page.leftMm = page.rightMm = marginMm;
    return page;
}

} // namespace report
