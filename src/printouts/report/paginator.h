#pragma once

#include "printouts/report/report.h"

#include <functional>
#include <memory>

namespace report {

class Paginator;

// Runs the report's before-print once, then walks its rows band by band and returns the
// pages:
// - the title at the top of the first page only, the page header below it (at the top of
//   the printable area on the other pages), then the column header, on every page;
// - a group header at the first row and whenever its field's value changes (an outer
//   change also restarts the inner groups), its footer after the group's last row;
// - one detail band per row, across the columns and then down;
// - the summary after the last row (and its group footers);
// - the page footer at the foot of the printable area of every page.
// A band that does not fit above the page footer starts a new page; a band taller than
// an empty page is placed anyway. Each band's before-print runs just before it is
// placed (row: the row for detail and group bands, -1 otherwise); a detail row it
// suppresses takes no room and counts in no sum. Running sums and record counts cover
// the detail rows placed so far, group sums those since the group's header. A report
// without rows still gives one page with its headers and footers.
QList<Page> paginate(Report &report);

// The same pages laid out a few at a time, so that the first can be shown long before the
// last of a long report is made. Each row is walked once, in order, as paginate() walks
// it: the pages, and the before-print calls that make them, are the same however the
// layout is split up. The report must outlive the pagination and keep its bands.
class Pagination
{
public:
    // Runs the report's before-print.
    explicit Pagination(Report &report);
    ~Pagination();
    Pagination(const Pagination &) = delete;
    Pagination &operator=(const Pagination &) = delete;

    // The pages laid out so far, in order. Laying out more may move them in memory.
    const QList<Page> &pages() const;
    // True once the last page is laid out.
    bool atEnd() const;
    // The rows walked so far, of report.data.count().
    int rowsLaidOut() const;
    // Lays out pages until there are `count` of them or the report ends; returns how many
    // pages there are.
    qsizetype layOutTo(qsizetype count);
    // Lays out the rest. `progress` hears the number of pages after each new page and may
    // return false to stop there (a later call goes on from that point). True when the
    // last page is laid out.
    bool layOutAll(const std::function<bool(qsizetype pages)> &progress = {});
    // The pages, taken out of the pagination (which then holds none).
    QList<Page> takePages();

private:
    std::unique_ptr<Paginator> paginator;
};

} // namespace report
