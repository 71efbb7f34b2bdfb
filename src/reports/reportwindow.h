#pragma once

#include "reports/reportcatalog.h"
#include "reports/resultgrid.h"

#include <QPoint>
#include <QWidget>

#include <optional>

struct AppContext;
class ThaiDateEdit;

// What every report window shares: its own read-only connection (opened once, closed
// with the window), the export, the period pickers, the result grid and the way a
// report of the catalogue is shown, previewed and saved. A window adds its own
// controls and what they do.
class ReportWindow : public QWidget
{
    Q_OBJECT

public:
    ReportExporter exporter;

protected:
    enum class OpenConnection { AtFirstShow, AtCreation };

    ReportWindow(AppContext &context, const QString &objectName, QWidget *parent,
                 OpenConnection opening = OpenConnection::AtFirstShow);

    // A Buddhist-Era date picker showing today.
    ThaiDateEdit *datePicker(QWidget *parent, const char *name);
    // The period of two pickers; a text that is no date, or a first day after the
    // last, is reported and gives false.
    bool readPeriod(ThaiDateEdit *first, ThaiDateEdit *last, reports::Period &period);
    // A result grid that shows the report's column titles before its first result.
    ResultGrid *resultGrid(const char *name, const QList<int> &columnWidths, const reports::ReportDefinition &definition,
                           const reports::ReportChoices &choices);
    // The report's rows in the grid (none after a failure, which the user is told of);
    // false when they could not be read.
    bool showRows(ResultGrid *grid, const reports::ReportDefinition &definition, const reports::ReportChoices &choices);
    // The report's rows in the grid, as showRows, and the choices they were read with
    // (with the establishment, for a report headed by it) kept in `shown` for their
    // printout and export; false when they could not be read.
    bool showReport(ResultGrid *grid, const reports::ReportDefinition &definition, reports::ReportChoices choices,
                    std::optional<reports::ReportChoices> &shown);
    // The printout in the preview, or saved to a file, of the rows `grid` shows, read
    // with `shown` (showReport); before anything was read the user is told to process
    // first.
    void previewShown(const reports::ReportDefinition &definition, const std::optional<reports::ReportChoices> &shown,
                      const ResultGrid *grid);
    void exportShown(const reports::ReportDefinition &definition, const std::optional<reports::ReportChoices> &shown,
                     const ResultGrid *grid);
    // The printout of `rows` in the preview.
    void previewReport(const reports::ReportDefinition &definition, const reports::ReportChoices &choices,
                       const reports::ReportTable &rows);
    // `rows` saved to a file the user names: the rows, or the printout for a PDF.
    void exportReport(const reports::ReportDefinition &definition, const reports::ReportChoices &choices,
                      const reports::ReportTable &rows);
    // Where the window's frame in the main area goes when it is first shown.
    void placeFrameAt(QPoint position) { framePosition = position; }
    // Runs once, when the window is first shown (its connection is open by then).
    virtual void firstShown() {}

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    AppContext &context;
    ReportConnection connection;

private:
    OpenConnection opening;
    std::optional<QPoint> framePosition;
    bool firstActivation = true;
};
