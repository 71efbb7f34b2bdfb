#include "printouts/report/paginator.h"

#include "common/displayformat.h"
#include "common/thaitext.h"
#include "printouts/report/fontcache.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace report {

namespace {

// Room left for rounding when a band just fits above the page footer.
constexpr double FitToleranceMm = 0.001;

// The sums of numeric fields over the printed rows from a starting point on. A sum is
// only worked out when an item asks for it, and then caught up from where it stood.
class Accumulator
{
public:
    void restart(qsizetype from)
    {
        start = from;
        sums.clear();
    }
    double sum(const QString &field, const QList<int> &printedRows, const Dataset &data)
    {
        Partial &partial = sums[field.toLower()];
        if (partial.upTo < start)
            partial.upTo = start;
        for (; partial.upTo < printedRows.size(); ++partial.upTo)
            partial.sum += data.value(printedRows.at(partial.upTo), field).toDouble();
        return partial.sum;
    }
    qsizetype count(const QList<int> &printedRows) const { return printedRows.size() - start; }

private:
    struct Partial
    {
        double sum = 0;
        qsizetype upTo = 0;
    };
    qsizetype start = 0;
    QHash<QString, Partial> sums;
};

// One level of grouping: a header and/or footer on the same field.
struct GroupLevel
{
    QString field;
    Band *header = nullptr;
    Band *footer = nullptr;
    QVariant key;
    int firstRow = -1;
    Accumulator totals;
};

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString numberText(double value, const QString &format)
{
    return format.isEmpty() ? QString::number(value, 'g', 15) : FormatNumber(value, format);
}

// A field's value as a data text shows it: dates in the Buddhist Era, numbers through
// the item's picture (text that reads as a number too, as the databases may hand
// numbers over as text), anything else as it is.
QString fieldText(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("");
    if (value.typeId() == QMetaType::QDate)
        return thai::DateToThai(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return thai::DateToThai(value.toDateTime().date());
    if (!format.isEmpty()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return FormatNumber(number, format);
    } else if (isNumber(value)) {
        return numberText(value.toDouble(), format);
    }
    return value.toString();
}

bool sameKey(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

} // namespace

// Walks the rows once and lays the bands out on pages; see paginate() for the rules.
class Paginator
{
public:
    explicit Paginator(Report &report);
    // Walks the next row, or ends the report after the last; false once it has ended.
    bool step();
    bool atEnd() const { return ended; }
    int nextRow() const { return row; }

    QList<Page> pages;

private:
    void startPage();
    void finishPage();
    // Runs the band's before-print; false when it suppressed the band.
    bool prepare(Band &band, int row);
    // Places a full-width band at the running position, on a new page if it does not fit.
    void placeFullWidth(Band &band, int row);
    void placeDetail(int row);
    void endColumnLine();
    bool fits(double height) const;
    void emitBand(const Band &band, double leftMm, double topMm, const Band *groupBand);
    QString itemText(const Item &item, const Band *groupBand);
    Accumulator &groupTotals(const Band *groupBand);
    void openGroups(int fromLevel, int row);
    void closeGroups(int downToLevel, int lastRow);

    Report &report;
    FontCache fonts;
    Band *title = nullptr;
    Band *pageHeader = nullptr;
    Band *columnHeader = nullptr;
    Band *detail = nullptr;
    Band *summary = nullptr;
    Band *pageFooter = nullptr;
    QList<GroupLevel> groups;

    QSizeF pageSize;
    double top = 0, bottom = 0, left = 0, printableWidth = 0;
    int columns = 1;
    double columnWidth = 0, columnSpace = 0;

    Page page;
    bool started = false;
    bool ended = false;
    int row = 0;            // the next row to walk
    qsizetype lastPageItems = 0;
    double y = 0;
    double bodyTop = 0;     // where the rows start on the current page
    int column = 0;         // next column of the current line of detail bands
    double lineHeight = 0;  // tallest detail band on the current line
    int currentRow = -1;    // the row data texts outside the detail read
    QList<int> printedRows; // rows whose detail band was placed, in order
    Accumulator allRows;
};

Paginator::Paginator(Report &report) : report(report)
{
    for (Band &band : report.bands) {
        Band **slot = nullptr;
        switch (band.kind) {
        case BandKind::Title: slot = &title; break;
        case BandKind::PageHeader: slot = &pageHeader; break;
        case BandKind::ColumnHeader: slot = &columnHeader; break;
        case BandKind::Detail: slot = &detail; break;
        case BandKind::Summary: slot = &summary; break;
        case BandKind::PageFooter: slot = &pageFooter; break;
        case BandKind::GroupHeader: groups.append(GroupLevel{band.groupField, &band, nullptr, {}, -1, {}}); break;
        case BandKind::GroupFooter: break;
        }
        if (slot && !*slot)
            *slot = &band;
    }
    // Footers close the level of the header on the same field; a footer without a
    // header is a level of its own, inside the others.
    for (Band &band : report.bands) {
        if (band.kind != BandKind::GroupFooter)
            continue;
        auto level = std::find_if(groups.begin(), groups.end(), [&](const GroupLevel &level) {
            return !level.footer && level.field.compare(band.groupField, Qt::CaseInsensitive) == 0;
        });
        if (level != groups.end())
            level->footer = &band;
        else
            groups.append(GroupLevel{band.groupField, nullptr, &band, {}, -1, {}});
    }

    const PageSetup &setup = report.page;
    pageSize = setup.orientation == QPageLayout::Landscape ? setup.paperMm.transposed() : setup.paperMm;
    top = std::max(0.0, setup.topMm);
    bottom = std::max(0.0, setup.bottomMm);
    left = std::max(0.0, setup.leftMm);
    printableWidth = pageSize.width() - left - std::max(0.0, setup.rightMm);
    columns = std::max(1, setup.columns);
    columnSpace = std::max(0.0, setup.columnSpaceMm);
    columnWidth = (printableWidth - (columns - 1) * columnSpace) / columns;
}

bool Paginator::step()
{
    if (ended)
        return false;
    const Dataset &data = report.data;
    if (!started) {
        started = true;
        currentRow = data.count() > 0 ? 0 : -1;
        startPage();
    }
    if (row == data.count()) {
        if (data.count() > 0)
            closeGroups(0, data.count() - 1);
        if (summary)
            placeFullWidth(*summary, -1);
        finishPage();
        ended = true;
        return false;
    }
    currentRow = row;
    // The outermost level whose field changed; every level inside it changes too.
    int changed = row == 0 ? 0 : int(groups.size());
    for (int level = 0; row > 0 && level < groups.size(); ++level) {
        if (!sameKey(groups[level].key, data.value(row, groups[level].field))) {
            changed = level;
            break;
        }
    }
    if (row > 0 && changed < groups.size()) {
        currentRow = row - 1;
        closeGroups(changed, row - 1);
        currentRow = row;
    }
    openGroups(changed, row);
    placeDetail(row);
    ++row;
    return true;
}

void Paginator::startPage()
{
    page = Page{};
    // Pages of one report hold about as many items each: room for as many as the last.
    page.items.reserve(lastPageItems);
    page.number = int(pages.size()) + 1;
    page.sizeMm = pageSize;
    y = top;
    if (page.number == 1 && title && prepare(*title, -1)) {
        emitBand(*title, left, y, nullptr);
        y += title->height;
    }
    for (Band *band : {pageHeader, columnHeader}) {
        if (band && prepare(*band, -1)) {
            emitBand(*band, left, y, nullptr);
            y += band->height;
        }
    }
    bodyTop = y;
}

void Paginator::finishPage()
{
    endColumnLine();
    if (pageFooter && prepare(*pageFooter, -1))
        emitBand(*pageFooter, left, pageSize.height() - bottom - pageFooter->height, nullptr);
    lastPageItems = page.items.size();
    pages.append(std::move(page));
}

bool Paginator::prepare(Band &band, int row)
{
    return !band.beforePrint || band.beforePrint(band, report, row);
}

bool Paginator::fits(double height) const
{
    const double footer = pageFooter ? pageFooter->height : 0;
    // A band taller than an empty page goes on it anyway rather than on no page at all.
    return y + height <= pageSize.height() - bottom - footer + FitToleranceMm || y <= bodyTop;
}

void Paginator::placeFullWidth(Band &band, int row)
{
    if (!prepare(band, row))
        return;
    endColumnLine();
    if (!fits(band.height)) {
        finishPage();
        startPage();
    }
    emitBand(band, left, y, band.kind == BandKind::GroupHeader || band.kind == BandKind::GroupFooter ? &band : nullptr);
    y += band.height;
}

void Paginator::placeDetail(int row)
{
    if (!detail) {
        printedRows.append(row);
        return;
    }
    if (!prepare(*detail, row))
        return;
    // The page ends before the row counts, so that its footer sums only its own rows.
    if (column == 0 && !fits(detail->height)) {
        finishPage();
        startPage();
    }
    printedRows.append(row);
    emitBand(*detail, left + column * (columnWidth + columnSpace), y, nullptr);
    lineHeight = std::max(lineHeight, detail->height);
    if (++column == columns)
        endColumnLine();
}

// Moves below a line of detail bands that is only partly filled.
void Paginator::endColumnLine()
{
    if (column == 0)
        return;
    y += lineHeight;
    column = 0;
    lineHeight = 0;
}

void Paginator::openGroups(int fromLevel, int row)
{
    for (int level = fromLevel; level < groups.size(); ++level) {
        GroupLevel &group = groups[level];
        group.key = report.data.value(row, group.field);
        group.firstRow = row;
        group.totals.restart(printedRows.size());
        if (group.header)
            placeFullWidth(*group.header, row);
    }
}

void Paginator::closeGroups(int downToLevel, int lastRow)
{
    for (qsizetype level = groups.size() - 1; level >= downToLevel; --level) {
        if (groups[level].footer)
            placeFullWidth(*groups[level].footer, lastRow);
    }
}

Accumulator &Paginator::groupTotals(const Band *groupBand)
{
    for (GroupLevel &group : groups) {
        if (groupBand && (group.header == groupBand || group.footer == groupBand))
            return group.totals;
    }
    // Elsewhere a group sum is the sum of the innermost group.
    return groups.isEmpty() ? allRows : groups.last().totals;
}

QString Paginator::itemText(const Item &item, const Band *groupBand)
{
    switch (item.kind) {
    case ItemKind::Label:
        return item.text.isNull() ? QStringLiteral("") : item.text;
    case ItemKind::DataText:
        return fieldText(report.data.value(currentRow, item.field), item.format);
    case ItemKind::Expression:
        switch (item.expression) {
        case Expression::RunningSum:
            return numberText(allRows.sum(item.field, printedRows, report.data), item.format);
        case Expression::GroupSum:
            return numberText(groupTotals(groupBand).sum(item.field, printedRows, report.data), item.format);
        case Expression::RecordCount:
            return numberText(double(printedRows.size()), item.format);
        }
        break;
    case ItemKind::SystemData:
        switch (item.system) {
        case SystemValue::PageNumber: return QString::number(page.number);
        case SystemValue::Date: return thai::DateToThai(report.printedAt.date());
        case SystemValue::Time: return report.printedAt.time().toString(QStringLiteral("hh:mm"));
        }
        break;
    case ItemKind::Image:
    case ItemKind::Line:
    case ItemKind::Frame:
        break;
    }
    return {};
}

void Paginator::emitBand(const Band &band, double leftMm, double topMm, const Band *groupBand)
{
    for (const Item &item : band.items) {
        if (!item.enabled)
            continue;
        PlacedItem &placed = page.items.emplace_back();
        placed.name = item.name;
        placed.kind = item.kind;
        placed.text = itemText(item, groupBand);
        placed.align = item.align;
        placed.font = item.font;
        placed.imageFile = item.imageFile;
        double width = item.width;
        double height = item.height;
        if (!placed.text.isNull()) {
            if (width <= 0)
                width = fonts.textWidthMm(item.font, placed.text);
            if (height <= 0)
                height = fonts.lineHeightMm(item.font);
        }
        placed.rectMm = QRectF(leftMm + item.left, topMm + item.top, width, height);
    }
}

QList<Page> paginate(Report &report)
{
    Pagination pagination(report);
    pagination.layOutAll();
    return pagination.takePages();
}

Pagination::Pagination(Report &report)
{
    if (report.beforePrint)
        report.beforePrint(report);
    paginator = std::make_unique<Paginator>(report);
}

Pagination::~Pagination() = default;

const QList<Page> &Pagination::pages() const { return paginator->pages; }

bool Pagination::atEnd() const { return paginator->atEnd(); }

int Pagination::rowsLaidOut() const { return paginator->nextRow(); }

qsizetype Pagination::layOutTo(qsizetype count)
{
    while (paginator->pages.size() < count && paginator->step()) {
    }
    return paginator->pages.size();
}

bool Pagination::layOutAll(const std::function<bool(qsizetype pages)> &progress)
{
    qsizetype made = paginator->pages.size();
    while (paginator->step()) {
        if (paginator->pages.size() != made) {
            made = paginator->pages.size();
            if (progress && !progress(made))
                return false;
        }
    }
    return true;
}

QList<Page> Pagination::takePages() { return std::exchange(paginator->pages, {}); }

} // namespace report
