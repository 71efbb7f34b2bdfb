#pragma once

#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A banded report described as data: a page in millimetres, bands in printing order and
// items placed on them in millimetres from the band's top-left corner. The paginator
// (paginator.h) walks the rows, runs the before-print callbacks and emits pages of
// positioned items; the painter (painter.h) draws those pages on any paged device.
namespace report {

enum class Align { Left, Center, Right };

struct FontSpec
{
    QString family = QStringLiteral("EucrosiaUPC");
    double pointSize = 14;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontSpec &) const = default;
};

enum class ItemKind {
    Label,      // fixed text, whose caption may be set before printing
    DataText,   // a field of the current row, with an optional number format
    Expression, // a running sum, a group sum or a record counter
    SystemData, // page number, date or time
    Image,      // a picture loaded from a file
    Line,       // a horizontal or vertical line (the longer side of its box)
    Frame,      // a rectangle
    QrCode,     // a QR code of the item's text, its quiet zone included, filling its square
};

enum class Expression { RunningSum, GroupSum, RecordCount };
enum class SystemValue { PageNumber, Date, Time };

struct Item
{
    QString name;         // "QRLabel57": how callbacks and tests find the item
    ItemKind kind = ItemKind::Label;
    double left = 0;      // mm from the band's left edge
    double top = 0;       // mm from the band's top edge
    double width = 0;     // mm; 0 for a text item means as wide as its text
    double height = 0;    // mm; 0 for a text item means one line of its font
    QString text;         // Label: the caption
    QString field;        // DataText and Expression: the field of the row
    QString format;       // DataText and Expression: a number picture ("##,###,##0.00")
    Align align = Align::Left;
    FontSpec font;
    bool enabled = true;  // a disabled item is not printed
    Expression expression = Expression::RunningSum;
    SystemValue system = SystemValue::PageNumber;
    QString imageFile;    // Image: the picture file; a missing file prints nothing
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// The rows a report walks. Fields are found without regard to letter case.
struct Dataset
{
    QStringList fields;
    QList<QVariantList> rows;

    int count() const { return int(rows.size()); }
    QVariant value(int row, const QString &field) const;
};

struct Band;
struct Report;

// Called just before a band is placed, with the row it prints (-1 outside the detail
// rows). It may set captions, enable, disable or move items and change the band's
// height; returning false leaves the band out this time. What it does must follow from
// the report and the row alone, not from the calls before it: the preview lays a page
// out again, calling it again, each time the page is gone to.
using BandCallback = std::function<bool(Band &band, const Report &report, int row)>;

struct Band
{
    BandKind kind = BandKind::Detail;
    QString name;         // "QRBand2"
    double height = 0;    // mm
    QList<Item> items;
    QString groupField;   // GroupHeader and GroupFooter: a new group starts when it changes
    BandCallback beforePrint;

    Item *item(const QString &name);
};

struct PageSetup
{
    QSizeF paperMm{215.9, 279.4}; // portrait width x length
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double topMm = 10, bottomMm = 10, leftMm = 10, rightMm = 10;
    int columns = 1;              // detail bands across the page (labels)
    double columnSpaceMm = 0;

    // The page values by position, in tenths of a millimetre: 0 bottom margin,
    // 1 length, 2 top margin, 3 width, 4 left margin, 5 right margin, 6 column space.
    void setValue(int position, double tenthsMm);
    double value(int position) const;

    static QSizeF letter() { return {215.9, 279.4}; }
    static QSizeF halfLetter() { return {215.9, 139.7}; }
};

struct Report
{
    QString name;
    QString title;        // shown in the preview's title bar and used for the PDF
    PageSetup page;
    QList<Band> bands;    // any order; printed in the order of BandKind
    Dataset data;
    QDateTime printedAt = QDateTime::currentDateTime(); // what SystemValue::Date/Time show
    // Runs once before the pages are made (fills captions, loads the rows).
    std::function<void(Report &)> beforePrint;

    Band *band(BandKind kind);
    Band *band(const QString &name);
    // The first item of that name on any band.
    Item *item(const QString &name);
};

// One item where it lands on a page: position in millimetres from the page's top-left
// corner, and the text it shows after formatting.
struct PlacedItem
{
    QString name;
    ItemKind kind = ItemKind::Label;
    QRectF rectMm;
    QString text;
    Align align = Align::Left;
    FontSpec font;
    QString imageFile;

    bool operator==(const PlacedItem &) const = default;
};

struct Page
{
    int number = 1;       // from 1
    QSizeF sizeMm;        // as oriented
    QList<PlacedItem> items;

    bool operator==(const Page &) const = default;

    // The items of that name, in placing order.
    QList<const PlacedItem *> find(const QString &name) const;
    // The text of the first item of that name, or a null string if none was placed.
    QString text(const QString &name) const;
    // Every text on the page, in placing order.
    QStringList texts() const;
};

} // namespace report
