#pragma once

#include "printouts/report/report.h"

namespace report {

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

} // namespace report
