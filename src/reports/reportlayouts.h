#pragma once

#include "printouts/report/report.h"
#include "reports/reportstore.h"
#include "reports/reporttable.h"

#include <QDateTime>

// The printed layouts of the look-ups and reports, over a ReportTable's rows. Letter
// paper, portrait; each prints its headings even when the list is empty.
namespace reports::layouts {

enum class History { ByItem, ByProduct, ByCustomerName };

report::Report history(History kind, const ReportTable &table, const QDateTime &printedAt);
// The product register list with stock on hand; numbers in their plain form.
report::Report products(const ReportTable &table, const QDateTime &printedAt);
report::Report reorder(const ReportTable &table, const QDateTime &printedAt);
// The title follows the state: "รายงานสถานะอยู่ระหว่างบริการ" or "รายงานสถานะให้บริการเสร็จแล้ว".
report::Report serviceState(ServiceDate date, ServiceState state, const ReportTable &table,
                            const QDateTime &printedAt);

} // namespace reports::layouts
