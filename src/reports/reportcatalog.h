#pragma once

#include "printouts/report/report.h"
#include "reports/reportstore.h"
#include "reports/reporttable.h"
#include "reports/rowsink.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Every report of the report windows and of `orbitdesk report`, each defined once: the
// statement that gives its rows, the printed layout over those rows, the rows a file
// holds and the choices it takes. The windows, the preview, the exports and the command
// all take a report from here.
namespace reports {

// What the user chose for a report, in a window's controls or on the command line.
// Each report reads the choices it takes and leaves the others alone.
struct ReportChoices
{
    std::optional<Period> period = {};
    QString text = {}; // the item or name a history looks for; a part of the product names
    ProductType productType = ProductType::All;
    ProductOrder productOrder = ProductOrder::ByCode;
    ServiceState serviceState = ServiceState::InService;
    ServiceOrder serviceOrder = ServiceOrder::ByCustomer;
    std::optional<QString> employee = {}; // one employee's bills, or every bill
    PartyCriterion criterion = PartyCriterion::Code;
    std::optional<QString> first = {}, last = {}; // the ends of a customer or supplier range (last: a prefix)
    bool summary = false; // registers and tax reports: one row per bill
    bool grouped = false; // commission: by employee
    bool labels = false;  // customers and suppliers: address labels instead of the list
    std::optional<QString> product = {}; // the goods report of one product's code, or of all
    QDate asOf = {};                      // receivables: the day they are owed at the end of
    std::optional<QString> customer = {}; // receivables of one customer's number, or of all
    // Not a choice: read from the database for the reports headed by the establishment.
    Establishment establishment = {};
};

// How a report takes --from and --to on the command line.
enum class PeriodUse {
    None,      // takes no period
    Today,     // dates, today when not given
    Open,      // dates, every date when not given
    TextRange, // the ends of a range of codes or the prefix of names
    Month,     // a tax month, --month YYYY-MM, which must be given
    AsOf,      // one day, --as-of YYYY-MM-DD, today when not given
};

struct ReportDefinition
{
    QString name;           // as `orbitdesk report NAME` names it
    QString help;           // its lines in `orbitdesk report --help`
    PeriodUse period = PeriodUse::Today;
    QStringList options;    // the command's options besides --from, --to, the file and --database
    QStringList required;   // options that must be given
    QStringList sortValues; // what --sort accepts
    ReportChoices defaults; // what an option not given means
    // The printout heads with the establishment: whoever lays it out reads it into the
    // choices first (ReportStore::establishment()).
    bool headedByEstablishment = false;
    std::function<Query(const ReportChoices &)> statement;
    std::function<report::Report(const ReportChoices &, const ReportTable &rows, const QDateTime &printedAt)> layout;
    // What passes the statement's rows on to a file as it holds them, when they are not
    // the statement's rows (one row per bill); none when they are.
    std::function<std::unique_ptr<RowSink>(const ReportChoices &, RowSink &file)> fileRows;

    // The grid columns the statement fills.
    QList<Column> columns(const ReportChoices &choices) const { return statement(choices).columns; }
    // Hands the rows `statementRows` produces (from the store or a window's table) to
    // `file` as the file holds them.
    void writeFileRows(const ReportChoices &choices, RowSink &file,
                       const std::function<void(RowSink &)> &statementRows) const
    {
        const std::unique_ptr<RowSink> adapter = fileRows ? fileRows(choices, file) : nullptr;
        statementRows(adapter ? *adapter : file);
    }
};

// Every report, in the order `orbitdesk report --help` lists them.
const QList<ReportDefinition> &reportCatalog();
// The report of that name, or nullptr.
const ReportDefinition *findReport(const QString &name);
// The report of that name, which must be in the catalogue.
const ReportDefinition &reportNamed(QLatin1String name);

} // namespace reports
