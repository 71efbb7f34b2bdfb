#pragma once

#include "printouts/report/report.h"

#include <functional>
#include <memory>

namespace report {

class PageWalk;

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
// The same pages handed to `take` one at a time as they are laid out, none kept, for a
// printout or a PDF file of any length; `take` returns false to stop. False when stopped.
bool forEachPage(Report &report, const std::function<bool(const Page &)> &take);

// The same pages, found a few at a time and laid out again on demand, so that the first
// can be shown long before the last of a long report is found, and a report of thousands
// of pages needs no more memory than a few of them. Walking ahead finds where each page
// starts (the row, the open groups, the running and group sums, the page number) and
// keeps that instead of the page; a page asked for is laid out again from its start and
// kept among the few asked for last. Each row is walked ahead once, in order, as
// paginate() walks it, and every page comes out as paginate() makes it. Laying a page
// out again runs the before-print callbacks of its bands again: they must depend on the
// report and the row alone. The report must outlive the pagination and keep its bands.
class Pagination
{
public:
    // Runs the report's before-print.
    explicit Pagination(Report &report);
    ~Pagination();
    Pagination(const Pagination &) = delete;
    Pagination &operator=(const Pagination &) = delete;

    // The pages found so far.
    qsizetype pageCount() const;
    // True once the last page is found.
    bool atEnd() const;
    // The rows walked so far, of report.data.count().
    int rowsLaidOut() const;
    // Walks on until `count` pages are found or the report ends; returns how many pages
    // there are.
    qsizetype layOutTo(qsizetype count);
    // Walks to the end. `progress` hears the number of pages after each new page and may
    // return false to stop there (a later call goes on from that point). True when the
    // last page is found.
    bool layOutAll(const std::function<bool(qsizetype pages)> &progress = {});
    // Page `index` (from 0, below pageCount()).
    Page page(qsizetype index);
    // Lays out the pages from `first` to `last` (from 0, below pageCount()) in order and
    // hands each to `take`, keeping none; `take` returns false to stop. False when stopped.
    bool forEachPage(qsizetype first, qsizetype last, const std::function<bool(const Page &)> &take);

private:
    std::unique_ptr<PageWalk> walk;
};

} // namespace report
