#pragma once

#include "data/location.h"
#include "printouts/report/report.h"
#include "reports/reporttable.h"

#include <QString>

// Saves a report's result for other programs: CSV (UTF-8 with a byte-order mark, the
// grid's columns and titles, amounts with two decimals and no thousands separator,
// dates as on screen), XLSX (amounts as numbers rounded to the satang with two decimals,
// dates as dates shown with the Buddhist year) or
// PDF (the pages of the preview). Every file goes through OutputFile: never the
// database, written beside the target and put in its place only when complete.
namespace reports {

enum class ExportFormat { Csv, Xlsx, Pdf };

// The format named by the file's suffix (.csv, .xlsx, .pdf, any letter case); false
// for any other.
bool formatOfFile(const QString &fileName, ExportFormat &format);

// Writes the file; on failure false and `error` names the file and the reason, and no
// part of the file is left. `layout` is paginated only for PDF.
bool exportReport(const DatabaseLocation &database, const ReportTable &table, report::Report &layout,
                  ExportFormat format, const QString &fileName, QString *error);

// The CSV text (without the byte-order mark).
QString csvText(const ReportTable &table);

} // namespace reports
