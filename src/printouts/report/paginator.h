#pragma once

#include "printouts/report/report.h"

namespace report {

// Runs the report's before-print, then walks its rows band by band and returns the
// pages: title on the first page, page header and column header on every page, group
// headers and footers where the group field changes, one detail band per row (across
// the columns, then down), the summary after the last row and the page footer at the
// foot of every page. A report without rows still gives one page with its headers
// and footers.
QList<Page> paginate(Report &report);

} // namespace report
