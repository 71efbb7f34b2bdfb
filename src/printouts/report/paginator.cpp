#include "printouts/report/paginator.h"

#include "common/displayformat.h"
#include "common/thaitext.h"
#include "printouts/report/fontcache.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace report {

namespace {

// Room left for rounding when a band just fits above the page footer.
constexpr double FitToleranceMm = 0.001;

// The detail rows placed so far, in order: the log the sums are worked out from. A walk
// that lays pages out again finds its rows already there.
class PrintedRows
{
public:
    // Notes that the row at `position` is placed.
    void place(qsizetype position, int row)
    {
        if (position == rows.size())
            rows.append(row);
    }
    int at(qsizetype position) const { return rows.at(position); }

private:
    QList<int> rows;
};

// The sums of numeric fields over the printed rows from a starting point on. A sum is
// only worked out when an item asks for it, and then caught up from where it stood, so
// that it adds the same values in the same order however often it is asked.
class Accumulator
{
public:
    void restart(qsizetype from)
    {
        start = from;
        sums.clear();
    }
    // The sum over the printed rows from the start up to `printed`.
    double sum(const QString &field, const PrintedRows &log, qsizetype printed, const Dataset &data)
    {
        auto partial = std::find_if(sums.begin(), sums.end(), [&](const Partial &known) {
            return known.field.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (partial == sums.end())
            partial = sums.insert(sums.end(), Partial{field, 0, start});
        for (; partial->upTo < printed; ++partial->upTo)
            partial->sum += data.value(log.at(partial->upTo), field).toDouble();
        return partial->sum;
    }

private:
    struct Partial
    {
        QString field;
        double sum = 0;
        qsizetype upTo = 0;
    };
    qsizetype start = 0;
    QList<Partial> sums; // a field or two: a linear search beats hashing
};

// One level of grouping: a header and/or footer on the same field.
struct GroupLevel
{
    QString field;
    Band *header = nullptr;
    Band *footer = nullptr;
};

// Where a walk stands in the group level it is working on.
struct OpenGroup
{
    QVariant key;
    Accumulator totals;
};

// Where a walk is inside the work of one row: closing the groups that end before it,
// opening those that start at it, placing its detail band; after the last row, closing
// every group and placing the summary.
enum class Stage { NextRow, CloseGroups, OpenGroups, Detail, Summary };

} // namespace

// Everything a walk carries from one band to the next, taken as a page starts: a walk
// set back to it lays that page out again exactly as it was first laid out.
struct PageStart
{
    bool started = false;
    int row = 0;             // the row being walked; data.count() once the rows are done
    Stage stage = Stage::NextRow;
    int level = 0;           // the group level being closed or opened
    int changed = 0;         // the outermost group level the row closes and opens
    int currentRow = -1;     // the row data texts outside the detail read
    int pageNumber = 0;      // of the page in progress
    qsizetype printed = 0;   // detail rows placed so far
    double footerHeight = 0; // the page footer's height as last prepared
    QList<OpenGroup> groups;
    Accumulator allRows;
};

namespace {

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

// Walks the rows and lays the bands out on pages; see paginate() for the rules. A walk
// either draws its pages (each item placed with its text) or only finds where they break,
// which needs the bands' before-print callbacks and heights but no item.
class Paginator
{
public:
    Paginator(Report &report, FontCache &fonts, PrintedRows &log, bool drawing);
    // Goes on from where a page started, as taken by pageStarted.
    void resume(const PageStart &start);
    // Walks the next row, or ends the report after the last; false once it has ended.
    bool step();
    bool atEnd() const { return ended; }
    int nextRow() const { return state.row; }
    // The pages finished since last taken, in order.
    QList<Page> takeFinished() { return std::exchange(finished, {}); }
    qsizetype finishedCount() const { return finished.size(); }

    // Hears where each page starts, before its first band.
    std::function<void(const PageStart &)> pageStarted;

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
    double sum(Accumulator &accumulator, const QString &field);
    Accumulator &groupTotals(const Band *groupBand);
    // Works the sums the layout shows up to the rows placed, so that a page laid out again
    // from here needs to add only its own rows.
    void settleSums();
    // The stage the row starts with: closing the groups its values end, if any.
    void beginRow();

    Report &report;
    FontCache &fonts;
    PrintedRows &log;
    const bool drawing;
    Band *title = nullptr;
    Band *pageHeader = nullptr;
    Band *columnHeader = nullptr;
    Band *detail = nullptr;
    Band *summary = nullptr;
    Band *pageFooter = nullptr;
    QList<GroupLevel> groups;
    QStringList summedFields;

    QSizeF pageSize;
    double top = 0, bottom = 0, left = 0, printableWidth = 0;
    int columns = 1;
    double columnWidth = 0, columnSpace = 0;

    PageStart state;
    bool ended = false;
    Page page;
    QList<Page> finished;
    qsizetype lastPageItems = 0;
    double y = 0;
    double bodyTop = 0;     // where the rows start on the current page
    int column = 0;         // next column of the current line of detail bands
    double lineHeight = 0;  // tallest detail band on the current line
};

Paginator::Paginator(Report &report, FontCache &fonts, PrintedRows &log, bool drawing)
    : report(report), fonts(fonts), log(log), drawing(drawing)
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
        case BandKind::GroupHeader: groups.append(GroupLevel{band.groupField, &band, nullptr}); break;
        case BandKind::GroupFooter: break;
        }
        if (slot && !*slot)
            *slot = &band;
        for (const Item &item : band.items) {
            if (item.kind == ItemKind::Expression && item.expression != Expression::RecordCount &&
                !summedFields.contains(item.field, Qt::CaseInsensitive))
                summedFields.append(item.field);
        }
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
            groups.append(GroupLevel{band.groupField, nullptr, &band});
    }
    state.groups.resize(groups.size());
    state.footerHeight = pageFooter ? pageFooter->height : 0;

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

void Paginator::resume(const PageStart &start)
{
    state = start;
    ended = false;
    if (state.started)
        startPage();
}

// One row's work, from the stage it stands at: a page that breaks in the middle of it is
// laid out again from that stage.
bool Paginator::step()
{
    if (ended)
        return false;
    const int count = report.data.count();
    if (!state.started) {
        state.started = true;
        state.currentRow = count > 0 ? 0 : -1;
        startPage();
    }
    const bool rowsDone = state.row == count;
    for (;;) {
        switch (state.stage) {
        case Stage::NextRow:
            beginRow();
            break;
        case Stage::CloseGroups:
            if (state.level < state.changed) {
                state.stage = rowsDone ? Stage::Summary : Stage::OpenGroups;
                state.level = state.changed;
                break;
            }
            state.currentRow = state.row - 1;
            if (Band *footer = groups[state.level].footer)
                placeFullWidth(*footer, state.row - 1);
            --state.level;
            break;
        case Stage::OpenGroups: {
            if (state.level >= groups.size()) {
                state.stage = Stage::Detail;
                break;
            }
            state.currentRow = state.row;
            OpenGroup &open = state.groups[state.level];
            open.key = report.data.value(state.row, groups[state.level].field);
            open.totals.restart(state.printed);
            if (Band *header = groups[state.level].header)
                placeFullWidth(*header, state.row);
            ++state.level;
            break;
        }
        case Stage::Detail:
            state.currentRow = state.row;
            placeDetail(state.row);
            ++state.row;
            state.stage = Stage::NextRow;
            return true;
        case Stage::Summary:
            if (summary)
                placeFullWidth(*summary, -1);
            finishPage();
            ended = true;
            return false;
        }
    }
}

void Paginator::beginRow()
{
    const int row = state.row;
    const int count = report.data.count();
    state.level = int(groups.size()) - 1;
    if (row == count) {
        // After the last row every group closes; a report without rows has none open.
        state.changed = 0;
        state.stage = count > 0 ? Stage::CloseGroups : Stage::Summary;
        return;
    }
    // The outermost level whose field changed; every level inside it changes too.
    state.changed = row == 0 ? 0 : int(groups.size());
    for (int level = 0; row > 0 && level < groups.size(); ++level) {
        if (!sameKey(state.groups[level].key, report.data.value(row, groups[level].field))) {
            state.changed = level;
            break;
        }
    }
    if (row > 0 && state.changed < groups.size()) {
        state.stage = Stage::CloseGroups;
    } else {
        state.stage = Stage::OpenGroups;
        state.level = state.changed;
    }
}

void Paginator::startPage()
{
    if (pageStarted) {
        if (!drawing)
            settleSums();
        pageStarted(state);
    }
    page = Page{};
    // Pages of one report hold about as many items each: room for as many as the last.
    page.items.reserve(lastPageItems);
    page.number = ++state.pageNumber;
    page.sizeMm = pageSize;
    y = top;
    column = 0;
    lineHeight = 0;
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
    const bool footed = pageFooter && prepare(*pageFooter, -1);
    // The footer's height as its before-print left it is the room kept on the next page.
    if (pageFooter)
        state.footerHeight = pageFooter->height;
    if (footed)
        emitBand(*pageFooter, left, pageSize.height() - bottom - pageFooter->height, nullptr);
    lastPageItems = page.items.size();
    finished.append(std::move(page));
}

bool Paginator::prepare(Band &band, int row)
{
    return !band.beforePrint || band.beforePrint(band, report, row);
}

bool Paginator::fits(double height) const
{
    // A band taller than an empty page goes on it anyway rather than on no page at all.
    return y + height <= pageSize.height() - bottom - state.footerHeight + FitToleranceMm || y <= bodyTop;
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
        log.place(state.printed++, row);
        return;
    }
    if (!prepare(*detail, row))
        return;
    // The page ends before the row counts, so that its footer sums only its own rows.
    if (column == 0 && !fits(detail->height)) {
        finishPage();
        startPage();
    }
    log.place(state.printed++, row);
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

double Paginator::sum(Accumulator &accumulator, const QString &field)
{
    return accumulator.sum(field, log, state.printed, report.data);
}

Accumulator &Paginator::groupTotals(const Band *groupBand)
{
    for (qsizetype level = 0; level < groups.size(); ++level) {
        if (groupBand && (groups[level].header == groupBand || groups[level].footer == groupBand))
            return state.groups[level].totals;
    }
    // Elsewhere a group sum is the sum of the innermost group.
    return groups.isEmpty() ? state.allRows : state.groups.last().totals;
}

void Paginator::settleSums()
{
    for (const QString &field : summedFields) {
        sum(state.allRows, field);
        for (OpenGroup &open : state.groups)
            sum(open.totals, field);
    }
}

QString Paginator::itemText(const Item &item, const Band *groupBand)
{
    switch (item.kind) {
    case ItemKind::Label:
        return item.text.isNull() ? QStringLiteral("") : item.text;
    case ItemKind::DataText:
        return fieldText(report.data.value(state.currentRow, item.field), item.format);
    case ItemKind::Expression:
        switch (item.expression) {
        case Expression::RunningSum:
            return numberText(sum(state.allRows, item.field), item.format);
        case Expression::GroupSum:
            return numberText(sum(groupTotals(groupBand), item.field), item.format);
        case Expression::RecordCount:
            return numberText(double(state.printed), item.format);
        }
        break;
    case ItemKind::SystemData:
        switch (item.system) {
        case SystemValue::PageNumber: return QString::number(page.number);
        case SystemValue::Date: return thai::DateToThai(report.printedAt.date());
        case SystemValue::Time: return report.printedAt.time().toString(QStringLiteral("hh:mm"));
        }
        break;
    case ItemKind::QrCode:
        return item.text;
    case ItemKind::Image:
    case ItemKind::Line:
    case ItemKind::Frame:
        break;
    }
    return {};
}

void Paginator::emitBand(const Band &band, double leftMm, double topMm, const Band *groupBand)
{
    if (!drawing)
        return;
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
    QList<Page> pages;
    forEachPage(report, [&](const Page &page) {
        pages.append(page);
        return true;
    });
    return pages;
}

bool forEachPage(Report &report, const std::function<bool(const Page &)> &take)
{
    if (report.beforePrint)
        report.beforePrint(report);
    FontCache fonts;
    PrintedRows log;
    Paginator walker(report, fonts, log, true);
    for (bool more = true; more;) {
        more = walker.step();
        for (const Page &page : walker.takeFinished()) {
            if (!take(page))
                return false;
        }
    }
    return true;
}

// What a pagination keeps: the report, the walk ahead that finds the pages, where each
// found page starts, and the few pages laid out last.
class PageWalk
{
public:
    explicit PageWalk(Report &report) : report(report), ahead(report, fonts, log, false)
    {
        ahead.pageStarted = [this](const PageStart &start) { starts.push_back(start); };
    }

    // Walks ahead one row; true when it found a page.
    bool stepAhead()
    {
        ahead.step();
        if (ahead.finishedCount() == 0)
            return false;
        pagesFound += ahead.takeFinished().size();
        return true;
    }

    Report &report;
    FontCache fonts;
    PrintedRows log;
    Paginator ahead;
    std::vector<PageStart> starts;
    qsizetype pagesFound = 0;
    QList<std::pair<qsizetype, Page>> recent; // the page asked for last first
};

namespace {
// Pages kept laid out: the one shown and those the user last went back and forth between.
constexpr qsizetype RecentPages = 4;
} // namespace

Pagination::Pagination(Report &report)
{
    if (report.beforePrint)
        report.beforePrint(report);
    walk = std::make_unique<PageWalk>(report);
}

Pagination::~Pagination() = default;

qsizetype Pagination::pageCount() const { return walk->pagesFound; }

bool Pagination::atEnd() const { return walk->ahead.atEnd(); }

int Pagination::rowsLaidOut() const { return walk->ahead.nextRow(); }

qsizetype Pagination::layOutTo(qsizetype count)
{
    while (walk->pagesFound < count && !walk->ahead.atEnd())
        walk->stepAhead();
    return walk->pagesFound;
}

bool Pagination::layOutAll(const std::function<bool(qsizetype pages)> &progress)
{
    while (!walk->ahead.atEnd()) {
        if (walk->stepAhead() && progress && !progress(walk->pagesFound))
            return walk->ahead.atEnd();
    }
    return true;
}

Page Pagination::page(qsizetype index)
{
    auto &recent = walk->recent;
    auto known = std::find_if(recent.begin(), recent.end(), [&](const auto &kept) { return kept.first == index; });
    if (known != recent.end()) {
        std::rotate(recent.begin(), known, known + 1);
        return recent.first().second;
    }
    Page made;
    if (index < 0 || index >= walk->pagesFound)
        return made;
    forEachPage(index, index, [&](const Page &page) {
        made = page;
        return false;
    });
    recent.prepend({index, made});
    if (recent.size() > RecentPages)
        recent.removeLast();
    return made;
}

bool Pagination::forEachPage(qsizetype first, qsizetype last, const std::function<bool(const Page &)> &take)
{
    if (first < 0 || first > last || last >= walk->pagesFound)
        return false;
    Paginator again(walk->report, walk->fonts, walk->log, true);
    again.resume(walk->starts.at(size_t(first)));
    for (qsizetype next = first; next <= last;) {
        const bool more = again.step();
        for (const Page &page : again.takeFinished()) {
            if (next > last)
                break;
            if (!take(page))
                return false;
            ++next;
        }
        if (!more && next <= last)
            return false; // not reached: the walk ahead found those pages the same way
    }
    return true;
}

} // namespace report
