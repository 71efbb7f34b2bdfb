/*
 * Shows a report of the catalogue in a window and keeps the choices behind the rows on screen. The
 * constructor opens the window's connection at once or leaves it to the first show. showReport
 * reads the definition's statement into the grid through that connection, then fills `shown`,
 * which previewShown and exportShown require before they act. The printout and the export both
 * come from definition.layout over the grid's own table, stamped with the clock's time at that
 * moment. The connection closes when the window closes.
 */
#include "reports/reportwindow.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "printouts/report/preview.h"
#include "widgets/appcontext.h"
#include "widgets/thaidateedit.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

using namespace reports;

// `exporter` is declared before the member `context`, so it is built from the constructor's
// parameter of the same name.
ReportWindow::ReportWindow(AppContext &context, const QString &objectName, QWidget *parent, OpenConnection opening)
    : QWidget(parent), exporter(context, this), context(context), connection(context), opening(opening)
{
    setObjectName(objectName);
    // The window is deleted once closed, so closeEvent is the last point at which the connection
    // can be released.
    setAttribute(Qt::WA_DeleteOnClose);
    if (opening == OpenConnection::AtCreation)
        connection.open();
}

ThaiDateEdit *ReportWindow::datePicker(QWidget *parent, const char *name)
{
    auto *picker = new ThaiDateEdit(context.dialogs, parent);
    picker->setObjectName(QString::fromLatin1(name));
    // Today comes from the application's clock, not the system date.
    picker->setDate(context.clock.today());
    return picker;
}

bool ReportWindow::readPeriod(ThaiDateEdit *first, ThaiDateEdit *last, Period &period)
{
    // A failed readDate gives false with no further message here. Equal first and last days pass
    // as a one-day period.
    if (!first->readDate(period.first) || !last->readDate(period.last))
        return false;
    if (period.first > period.last) {
        context.dialogs.warning(QStringLiteral("วันที่เริ่มต้นอยู่หลังวันที่สิ้นสุด กรุณาแก้ไขช่วงวันที่"));
        return false;
    }
    return true;
}

ResultGrid *ReportWindow::resultGrid(const char *name, const QList<int> &columnWidths,
                                     const ReportDefinition &definition, const ReportChoices &choices)
{
    auto *grid = new ResultGrid(this, name, columnWidths);
    // An empty dataset, so the grid shows only the column titles.
    grid->result->setTable({definition.columns(choices), {}});
    return grid;
}

bool ReportWindow::showRows(ResultGrid *grid, const ReportDefinition &definition, const ReportChoices &choices)
{
    return connection.show(grid, definition.statement(choices));
}

bool ReportWindow::showReport(ResultGrid *grid, const ReportDefinition &definition, ReportChoices choices,
                              std::optional<ReportChoices> &shown)
{
    // Cleared first, so after a failed read no earlier choices remain to pair with the grid's new,
    // empty table.
    shown.reset();
    if (!showRows(grid, definition, choices))
        return false;
    if (definition.headedByEstablishment) {
        try {
            // The store is open here, because showRows fails when it is not. If this read fails,
            // the grid keeps its rows but `shown` stays empty, so preview and export still ask for
            // processing.
            choices.establishment = connection.get()->establishment();
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
            return false;
        }
    }
    shown = std::move(choices);
    return true;
}

namespace {

// Whether a result was read; if not, the user is told to process first.
bool resultShown(Dialogs &dialogs, const std::optional<ReportChoices> &shown)
{
    if (!shown)
        dialogs.warning(QStringLiteral("ยังไม่ได้ประมวลผล กรุณากดประมวลผลก่อน"));
    return shown.has_value();
}

} // namespace

void ReportWindow::previewShown(const ReportDefinition &definition, const std::optional<ReportChoices> &shown,
                                const ResultGrid *grid)
{
    if (resultShown(context.dialogs, shown))
        previewReport(definition, *shown, grid->result->table());
}

void ReportWindow::exportShown(const ReportDefinition &definition, const std::optional<ReportChoices> &shown,
                               const ResultGrid *grid)
{
    if (resultShown(context.dialogs, shown))
        exportReport(definition, *shown, grid->result->table());
}

void ReportWindow::previewReport(const ReportDefinition &definition, const ReportChoices &choices,
                                 const ReportTable &rows)
{
    // The time printed is when the preview is made, not when the rows were read.
    report::Report printout = definition.layout(choices, rows, context.clock.now());
    context.preview.show(printout);
}

void ReportWindow::exportReport(const ReportDefinition &definition, const ReportChoices &choices,
                                const ReportTable &rows)
{
    // The layout function is only called for a PDF, and the rows function only for CSV or XLSX.
    exporter.save(
        [&](RowSink &file) {
            // The definition writes what surrounds the rows, and replay hands it the table's rows.
            definition.writeFileRows(choices, file, [&rows](RowSink &sink) { replay(rows, sink); });
        },
        [&] { return definition.layout(choices, rows, context.clock.now()); });
}

void ReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // showEvent comes again each time the window is shown, but the setup below runs once.
    if (!firstActivation)
        return;
    firstActivation = false;
    // The frame moves only when the window sits in an MDI subwindow and placeFrameAt gave a
    // position.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && framePosition)
        frame->move(*framePosition);
    // The connection is opened before firstShown, so that hook can query.
    if (opening == OpenConnection::AtFirstShow)
        connection.open();
    firstShown();
}

void ReportWindow::closeEvent(QCloseEvent *event)
{
    connection.close();
    event->accept();
}
