#pragma once

#include "data/location.h"
#include "printouts/report/report.h"
#include "reports/reporttable.h"
#include "reports/rowsink.h"

#include <QString>

#include <functional>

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

// Writes a CSV or XLSX file row by row from the rows `produce` hands to the file's sink;
// `rows`, when given, is set to the number of rows written. On a failure of the file
// false, `error` names the file and the reason, and no part of the file is left; a
// DbError `produce` throws passes on and leaves no file either.
bool exportRows(const DatabaseLocation &database, ExportFormat format, const QString &fileName,
                const std::function<void(RowSink &file)> &produce, QString *error, int *rows = nullptr);
// Writes the pages of the printout as a PDF; failures as for exportRows.
bool exportPdf(const DatabaseLocation &database, report::Report &layout, const QString &fileName, QString *error);
// The table's rows (CSV, XLSX) or the printout (PDF) written to the file.
bool exportReport(const DatabaseLocation &database, const ReportTable &table, report::Report &layout,
                  ExportFormat format, const QString &fileName, QString *error);

// The CSV text (without the byte-order mark).
QString csvText(const ReportTable &table);

} // namespace reports
