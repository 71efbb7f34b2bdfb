/*
 * Looks up values in the report model: a dataset cell by row and field name, bands by kind or
 * name, items by name, and placed items on a laid-out page. It also converts the page setup's
 * seven positional values between tenths of a millimetre and millimetres. The single-result
 * lookups scan in list order and return the first match, or a null value or null pointer when
 * nothing matches.
 */
#include "printouts/report/report.h"

#include <algorithm>

namespace report {

QVariant Dataset::value(int row, const QString &field) const
{
    // A row outside 0..count()-1, negative included, gives a null QVariant.
    if (row < 0 || row >= rows.size())
        return {};
    const QVariantList &values = rows.at(row);
    // The loop stops at the shorter of fields and values, so a short row gives null for its
    // missing trailing fields. With duplicate field names, the first column wins.
    for (qsizetype column = 0; column < fields.size() && column < values.size(); ++column) {
        if (fields.at(column).compare(field, Qt::CaseInsensitive) == 0)
            return values.at(column);
    }
    return {};
}

Item *Band::item(const QString &name)
{
    auto found = std::find_if(items.begin(), items.end(), [&](const Item &item) { return item.name == name; });
    // Points into items, so QList can invalidate it when the list is changed.
    return found == items.end() ? nullptr : &*found;
}

void PageSetup::setValue(int position, double tenthsMm)
{
    // Example: setValue(2, 127) sets topMm to 12.7. Positions outside 0..6 are ignored.
    const double mm = tenthsMm / 10.0;
    switch (position) {
    case 0: bottomMm = mm; break;
    case 1: paperMm.setHeight(mm); break;
    case 2: topMm = mm; break;
    case 3: paperMm.setWidth(mm); break;
    case 4: leftMm = mm; break;
    case 5: rightMm = mm; break;
    case 6: columnSpaceMm = mm; break;
    default: break;
    }
}

double PageSetup::value(int position) const
{
    double mm = 0;
    switch (position) {
    case 0: mm = bottomMm; break;
    case 1: mm = paperMm.height(); break;
    case 2: mm = topMm; break;
    case 3: mm = paperMm.width(); break;
    case 4: mm = leftMm; break;
    case 5: mm = rightMm; break;
    case 6: mm = columnSpaceMm; break;
    default: break;
    }
    // An unknown position gives 0. Example: value(3) on letter paper gives 215.9 × 10 = 2159.
    return mm * 10.0;
}

Band *Report::band(BandKind kind)
{
    auto found = std::find_if(bands.begin(), bands.end(), [&](const Band &band) { return band.kind == kind; });
    return found == bands.end() ? nullptr : &*found;
}

Band *Report::band(const QString &name)
{
    auto found = std::find_if(bands.begin(), bands.end(), [&](const Band &band) { return band.name == name; });
    return found == bands.end() ? nullptr : &*found;
}

Item *Report::item(const QString &name)
{
    // Bands are searched in list order, not in BandKind printing order.
    for (Band &band : bands) {
        if (Item *found = band.item(name))
            return found;
    }
    return nullptr;
}

QList<const PlacedItem *> Page::find(const QString &name) const
{
    QList<const PlacedItem *> found;
    for (const PlacedItem &item : items) {
        if (item.name == name)
            found.append(&item);
    }
    return found;
}

QString Page::text(const QString &name) const
{
    for (const PlacedItem &item : items) {
        if (item.name == name)
            return item.text.isNull() ? QStringLiteral("") : item.text; // placed, even without text
    }
    return {};
}

QStringList Page::texts() const
{
    QStringList texts;
    texts.reserve(items.size());
    for (const PlacedItem &item : items) {
        // Null and empty texts are skipped, so lines, frames, images and blank labels add nothing
        // to the list.
        if (!item.text.isEmpty())
            texts.append(item.text);
    }
    return texts;
}

} // namespace report
