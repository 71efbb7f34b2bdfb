#pragma once

#include "reports/reportstore.h"
#include "reports/reporttable.h"
#include "widgets/formwidgets.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>

struct AppContext;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// The result of a report in a grid: the table's columns with their titles, rows handed
// to the view in batches as it scrolls to them (a long list opens at once).
class ResultModel final : public QAbstractTableModel
{
public:
    static constexpr int Batch = 200;

    using QAbstractTableModel::QAbstractTableModel;

    void setTable(reports::ReportTable table);
    const reports::ReportTable &table() const { return result; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    reports::ReportTable result;
    int shown = 0;
};

// The read-only result grid of a report window: whole rows selected, one at a time.
class ResultGrid final : public QTableView
{
public:
    ResultGrid(QWidget *parent, const char *name, const QList<int> &columnWidths);
    ResultModel *result;
};

// The export of a report window ("ส่งออก"): asks for a file, and writes the result as
// CSV, XLSX or PDF by its suffix; the saved file is named to the user, and a file that
// can't be written is reported with its name and the reason.
class ReportExporter
{
public:
    ReportExporter(AppContext &context, QWidget *parent);

    // Asks for the file name (a save dialog opened in `folder`); an empty name cancels.
    // Tests replace it.
    std::function<QString(const QString &folder)> chooseFile;

    // Where the save dialog opens: the folder of the last file saved in this session if
    // it still exists, otherwise the user's documents folder (never the database's).
    static QString startFolder();

    // `rows` hands the rows of a CSV or XLSX file to its sink; `layout` makes the
    // printout, only for a PDF.
    void save(const std::function<void(reports::RowSink &file)> &rows, const std::function<report::Report()> &layout);

private:
    AppContext &context;
};

// The database side of a report window: its own read-only connection, opened when the
// window is first shown and closed with it; failures are reported to the user.
class ReportConnection
{
public:
    explicit ReportConnection(AppContext &context) : context(context) {}

    void open();
    void close() { store.reset(); }
    // The rows of the query, or none (the user was told why).
    std::optional<reports::ReportTable> run(const reports::Query &query);
    // Shows the query's rows in the grid (none after a failure); false when it failed.
    bool show(ResultGrid *grid, const reports::Query &query);
    reports::ReportStore *get() { return store.get(); }

private:
    AppContext &context;
    std::unique_ptr<reports::ReportStore> store;
};

namespace reportwidgets {

using formwidgets::namedLabel;
using formwidgets::pushButton;
using formwidgets::toolButton;
// A titled box of radio buttons side by side, each button's id its position, the first
// one chosen.
QButtonGroup *choice(QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                     const QStringList &items);

} // namespace reportwidgets
