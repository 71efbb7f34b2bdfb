/*
 * Holds a report's result for the grid, saves it to a file and reads it through the window's
 * connection. ReportConnection::show runs a query and hands the table to ResultModel::setTable,
 * whose model reset makes ResultGrid size its columns again. The model then hands the view its
 * rows in steps of Batch, through canFetchMore and fetchMore, as the view scrolls. ReportExporter
 * asks for a file name, chooses the PDF or the row export by the file's suffix and keeps the
 * folder last used in a variable shared by every window. Database errors become dialogs in place
 * of exceptions.
 */
#include "reports/resultgrid.h"

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "reports/reportexport.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

using reports::ReportTable;

void ResultModel::setTable(ReportTable table)
{
    beginResetModel();
    result = std::move(table);
    // For example, with 450 rows the view gets 200 at first, then 400, then 450, the last step
    // adding min(200, 50) rows.
    shown = std::min(Batch, result.rowCount());
    endResetModel();
}

// A flat table: no index has child rows.
int ResultModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : shown; }

int ResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(result.columns.size());
}

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    // Rows past `shown` exist in the table but not yet in the view, so they give nothing.
    if (!index.isValid() || index.row() >= shown || index.column() >= result.columns.size())
        return {};
    const reports::Column &column = result.columns.at(index.column());
    if (role == Qt::TextAlignmentRole) {
        // An alignment other than Right or Center shows as Left.
        const Qt::Alignment align = column.align == report::Align::Right    ? Qt::AlignRight
                                    : column.align == report::Align::Center ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft;
        return QVariant::fromValue(Qt::AlignVCenter | align);
    }
    if (role != Qt::DisplayRole)
        return {};
    // The value is looked up by field name, so a column's field need not match its position, and
    // fields without a column are never shown.
    return reports::displayText(column, result.value(index.row(), column.field));
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < result.columns.size())
        return result.columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ResultModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && shown < result.rowCount();
}

void ResultModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    const int more = std::min(Batch, result.rowCount() - shown);
    if (more <= 0)
        return;
    // The range is inclusive: with shown 200 and more 200, rows 200 to 399 are inserted.
    beginInsertRows({}, shown, shown + more - 1);
    shown += more;
    endInsertRows();
}

ResultGrid::ResultGrid(QWidget *parent, const char *name, const QList<int> &columnWidths) : QTableView(parent)
{
    setObjectName(QString::fromLatin1(name));
    result = new ResultModel(this);
    setModel(result);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false); // Tab goes on to the next control
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
    // The widths apply again whenever a new result replaces the columns; a column is
    // widened where its title or the rows first shown would be cut off.
    connect(result, &QAbstractItemModel::modelReset, this, [this, columnWidths] {
        QHeaderView *header = horizontalHeader();
        for (int column = 0; column < result->columnCount(); ++column) {
            // Columns beyond the given widths keep their current size as the base.
            const int given = column < columnWidths.size() ? columnWidths[column] : header->sectionSize(column);
            header->resizeSection(column, std::max({given, header->sectionSizeHint(column), sizeHintForColumn(column)}));
        }
    });
    horizontalHeader()->setStretchLastSection(true);
}

ReportExporter::ReportExporter(AppContext &context, QWidget *parent) : context(context)
{
    // The chosen filter comes back in `filter`, which picks the suffix added below.
    chooseFile = [parent](const QString &folder) {
        QString filter;
        QString file = QFileDialog::getSaveFileName(
            parent, QStringLiteral("ส่งออก"), folder,
            QStringLiteral("CSV (*.csv);;Excel (*.xlsx);;PDF (*.pdf)"), &filter);
        reports::ExportFormat format;
        // A name without a known suffix takes the suffix of the chosen filter: "sales" with the
        // Excel filter becomes "sales.xlsx", and any filter other than Excel or PDF gives ".csv".
        if (!file.isEmpty() && !reports::formatOfFile(file, format))
            file += filter.contains(QLatin1String("xlsx")) ? QStringLiteral(".xlsx")
                    : filter.contains(QLatin1String("pdf")) ? QStringLiteral(".pdf")
                                                            : QStringLiteral(".csv");
        return file;
    };
}

namespace {
// Shared by every report window for as long as the program runs.
QString lastExportFolder;
} // namespace

QString ReportExporter::startFolder()
{
    // The remembered folder is used only while it is still a directory.
    if (!lastExportFolder.isEmpty() && QFileInfo(lastExportFolder).isDir())
        return lastExportFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void ReportExporter::save(const std::function<void(reports::RowSink &file)> &rows,
                          const std::function<report::Report()> &layout)
{
    const QString file = chooseFile(startFolder());
    if (file.isEmpty())
        return;
    // The folder is remembered before the format check, so a rejected name still moves where the
    // next dialog opens.
    lastExportFolder = QFileInfo(file).absolutePath();
    reports::ExportFormat format;
    if (!reports::formatOfFile(file, format)) {
        context.dialogs.warning(QStringLiteral("ส่งออกได้เป็นแฟ้ม .csv .xlsx หรือ .pdf เท่านั้น: %1").arg(file));
        return;
    }
    QString error;
    bool written = false;
    // A PDF never calls `rows`, and CSV or XLSX never call `layout`.
    if (format == reports::ExportFormat::Pdf) {
        report::Report printout = layout();
        written = reports::exportPdf(context.location, printout, file, &error);
    } else {
        written = reports::exportRows(context.location, format, file, rows, &error);
    }
    // The export functions put the reason in `error`.
    if (!written) {
        context.dialogs.error(error);
        return;
    }
    context.dialogs.information(QStringLiteral("บันทึกแฟ้มแล้ว: %1").arg(QDir::toNativeSeparators(file)));
}

void ReportConnection::open()
{
    // A second call keeps the existing store.
    if (store)
        return;
    try {
        // A failure leaves `store` empty, so run warns instead of querying.
        store = std::make_unique<reports::ReportStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

std::optional<ReportTable> ReportConnection::run(const reports::Query &query)
{
    if (!store) {
        context.dialogs.warning(QStringLiteral("ยังเปิดฐานข้อมูลไม่ได้ จึงประมวลผลไม่ได้"));
        return std::nullopt;
    }
    try {
        return store->run(query);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    return std::nullopt;
}

bool ReportConnection::show(ResultGrid *grid, const reports::Query &query)
{
    std::optional<ReportTable> table = run(query);
    // After a failure the grid still gets the query's columns with no rows, so the titles stay and
    // old rows are cleared.
    grid->result->setTable(table ? std::move(*table) : ReportTable{query.columns, {}});
    // The first row becomes current, so keyboard moves start there.
    if (grid->result->rowCount() > 0)
        grid->setCurrentIndex(grid->result->index(0, 0));
    return table.has_value();
}

namespace reportwidgets {

QButtonGroup *choice(QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                     const QStringList &items)
{
    QButtonGroup *group = formwidgets::choice(parent, box, name, title, items);
    // Ids follow positions, so id 0 is the first button.
    group->button(0)->setChecked(true);
    return group;
}

} // namespace reportwidgets
