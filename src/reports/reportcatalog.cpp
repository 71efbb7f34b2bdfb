/*
 * Builds the catalogue of report definitions that the report windows and the command share. Each
 * factory fills one ReportDefinition: its name and help lines, how it takes a period, the options
 * it accepts and requires, and lambdas that turn the user's choices into a query and the fetched
 * rows into a printed layout. The lambdas capture the factory's parameters by value, so one
 * factory such as history or billReport serves several reports. reportCatalog builds the list
 * once, on its first call, and returns it by reference. findReport and reportNamed search that
 * list by name.
 */
#include "reports/reportcatalog.h"

#include "reports/reportlayouts.h"

#include <algorithm>

namespace reports {

namespace {

using layouts::History;

// The values --sort accepts for the product reports; choicesOf maps "name" to ProductOrder::ByName
// and anything else to ByCode.
const QStringList ProductSorts{QStringLiteral("code"), QStringLiteral("name")};
// The values --sort accepts for the service-state reports; choicesOf maps "date" to
// ServiceOrder::ByDate and anything else to ByCustomer.
const QStringList ServiceSorts{QStringLiteral("customer"), QStringLiteral("date")};

// One history report per kind; keyOption names the option that carries the searched text, for
// example "item" for history-item and "name" for the other two.
ReportDefinition history(const char *name, const char *help, const char *keyOption, History kind)
{
    ReportDefinition d;
    d.name = QString::fromLatin1(name);
    d.help = QString::fromUtf8(help);
    // With PeriodUse::Open, the command leaves the period empty unless --from or --to is given, so
    // the history covers every date by default.
    d.period = PeriodUse::Open;
    // Chained assignment gives both lists the same one-element list, so the key option is both the
    // only one accepted and one that must be given.
    d.options = d.required = {QString::fromLatin1(keyOption)};
    // The switch picks the query by the captured kind; ByItem breaks out to the final return, so
    // the lambda returns on every path, including any kind not listed.
    d.statement = [kind](const ReportChoices &c) {
        switch (kind) {
        case History::ByProduct: return queries::historyByProduct(c.text, c.period);
        case History::ByCustomerName: return queries::historyByCustomerName(c.text, c.period);
        case History::ByItem: break;
        }
        return queries::historyByItem(c.text, c.period);
    };
    // The layout ignores the choices; kind alone tells layouts::history which columns and headings
    // to use.
    d.layout = [kind](const ReportChoices &, const ReportTable &rows, const QDateTime &at) {
        return layouts::history(kind, rows, at);
    };
    return d;
}

// The products report takes no period, filters by --type and orders by --sort.
ReportDefinition products()
{
    ReportDefinition d;
    d.name = QStringLiteral("products");
    d.help = QStringLiteral("  products [--type 0|1|all] [--sort code|name]\n"
                            "                                      products with stock on hand (0 parts, 1 services)\n");
    // PeriodUse::None makes the command reject --from and --to for this report and leave the
    // period empty.
    d.period = PeriodUse::None;
    d.options = {QStringLiteral("type"), QStringLiteral("sort")};
    d.sortValues = ProductSorts;
    // choicesOf starts from these defaults, so products without --type lists parts rather than the
    // All that ReportChoices would otherwise hold.
    d.defaults.productType = ProductType::Parts;
    // c.text is passed as well; this report accepts no option that sets it, so from the command it
    // stays empty.
    d.statement = [](const ReportChoices &c) { return queries::products(c.productType, c.productOrder, c.text); };
    d.layout = [](const ReportChoices &, const ReportTable &rows, const QDateTime &at) {
        return layouts::products(rows, at);
    };
    return d;
}

// The reorder report uses only the product order; it accepts no --type and no text.
ReportDefinition reorder()
{
    ReportDefinition d;
    d.name = QStringLiteral("reorder");
    d.help = QStringLiteral("  reorder [--sort code|name]          products below their reorder quantity\n");
    d.period = PeriodUse::None;
    d.options = {QStringLiteral("sort")};
    d.sortValues = ProductSorts;
    d.statement = [](const ReportChoices &c) { return queries::reorder(c.productOrder); };
    d.layout = [](const ReportChoices &, const ReportTable &rows, const QDateTime &at) {
        return layouts::reorder(rows, at);
    };
    return d;
}

// Held or finished service bills by their bill date (one report for each state), or
// by their next appointment (the state a choice).
ReportDefinition serviceState(const char *name, const char *help, ServiceDate date, std::optional<ServiceState> state)
{
    ReportDefinition d;
    d.name = QString::fromLatin1(name);
    d.help = QString::fromUtf8(help);
    // Every service-state report accepts --sort, with the values in ServiceSorts.
    d.options = {QStringLiteral("sort")};
    // Only the appointments report, which has no fixed state, accepts --state; prepend puts it
    // before "sort" in the options list.
    if (!state)
        d.options.prepend(QStringLiteral("state"));
    d.sortValues = ServiceSorts;
    // A fixed state wins over the user's choice. For example, the finished report always queries
    // ServiceState::Finished, whatever c.serviceState holds.
    const auto stateOf = [state](const ReportChoices &c) { return state.value_or(c.serviceState); };
    // No period use is set, so the default PeriodUse::Today applies; the command then always fills
    // the period (today..today when no dates are given), which this dereference relies on.
    d.statement = [date, stateOf](const ReportChoices &c) {
        return queries::serviceState(date, stateOf(c), *c.period, c.serviceOrder);
    };
    // The layout gets the same resolved state as the query, so its headings match the rows.
    d.layout = [date, stateOf](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return layouts::serviceState(date, stateOf(c), rows, at);
    };
    return d;
}

// A register or tax report: the lines, or one row per bill in a summary.
ReportDefinition billReport(const char *name, const char *help, BillSide side, bool tax)
{
    ReportDefinition d;
    d.name = QString::fromLatin1(name);
    d.help = QString::fromUtf8(help);
    // Every register and tax report accepts --summary.
    d.options = {QStringLiteral("summary")};
    // Only the sales register takes --type. The other three pass c.productType (or nothing) as the
    // defaults leave it.
    if (side == BillSide::Sales && !tax)
        d.options.append(QStringLiteral("type"));
    d.statement = [side, tax](const ReportChoices &c) {
        // Tax reports query the tax lines with no product type; registers query the bill lines
        // filtered by type.
        return tax ? queries::taxLines(side, *c.period) : queries::billLines(side, c.productType, *c.period);
    };
    d.layout = [side, tax](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return tax ? layouts::taxReport(side, c.summary, rows, at) : layouts::billRegister(side, c.summary, rows, at);
    };
    // Without --summary, no adapter is returned, so writeFileRows sends the statement's rows
    // straight to the file. With it, the layout module's summary sink is placed in front of the
    // file, so the file holds one row per bill, as the printout does.
    d.fileRows = [tax](const ReportChoices &c, RowSink &file) -> std::unique_ptr<RowSink> {
        if (!c.summary)
            return nullptr;
        return tax ? layouts::taxSummary(file) : layouts::billRegisterSummary(file);
    };
    return d;
}

// The output or input tax report of a tax month, as the Revenue Code asks it kept.
ReportDefinition vatReport(const char *name, const char *help, BillSide side)
{
    ReportDefinition d;
    d.name = QString::fromLatin1(name);
    d.help = QString::fromUtf8(help);
    // PeriodUse::Month makes --month the only way to give the period; the command turns it into
    // the month's first and last day.
    d.period = PeriodUse::Month;
    d.options = d.required = {QStringLiteral("month")};
    // This flag makes the command read the establishment into the choices before the layout runs,
    // because the layout heads the page with it.
    d.headedByEstablishment = true;
    d.statement = [side](const ReportChoices &c) { return queries::vatInvoices(side, *c.period); };
    d.layout = [side](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return layouts::vatReport(side, c.establishment, *c.period, rows, at);
    };
    return d;
}

ReportDefinition stockCard()
{
    ReportDefinition d;
    d.name = QStringLiteral("stock-card");
    d.help = QStringLiteral("  stock-card [--product CODE]         goods report: each stock-kept product brought\n"
                            "                                      forward, every line in or out, and left\n");
    // --product is optional; when it is not given, c.product stays empty and the query covers
    // every stock-kept product.
    d.options = {QStringLiteral("product")};
    d.headedByEstablishment = true;
    // The default PeriodUse::Today applies, so the command always sets the period before this
    // dereference.
    d.statement = [](const ReportChoices &c) { return queries::stockCard(*c.period, c.product); };
    d.layout = [](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return layouts::stockCard(c.establishment, *c.period, rows, at);
    };
    return d;
}

ReportDefinition notes()
{
    ReportDefinition d;
    d.name = QStringLiteral("notes");
    d.help = QStringLiteral("  notes                               credit and debit notes dated in the period, with\n"
                            "                                      the invoice each corrects (credit notes negative)\n");
    // Only the period, which defaults to today, and the establishment heading shape this report;
    // it takes no other options.
    d.headedByEstablishment = true;
    d.statement = [](const ReportChoices &c) { return queries::notes(*c.period); };
    d.layout = [](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return layouts::notes(c.establishment, *c.period, rows, at);
    };
    return d;
}

// Receivables as of a day: of every customer, or of one on their statement.
ReportDefinition receivables(bool statement)
{
    ReportDefinition d;
    d.name = statement ? QStringLiteral("statement") : QStringLiteral("receivables");
    d.help = statement ? QStringLiteral("  statement --customer CUST_NO [--as-of YYYY-MM-DD]\n"
                                        "                                      one customer's statement of what they owe\n")
                       : QStringLiteral("  receivables [--as-of YYYY-MM-DD] [--customer CUST_NO]\n"
                                        "                                      bills owed at the end of the day (today when\n"
                                        "                                      not given) by customer, aged by days overdue\n");
    // PeriodUse::AsOf has the command fill c.asOf (today unless --as-of is given) and leaves the
    // period empty; neither lambda reads the period.
    d.period = PeriodUse::AsOf;
    d.options = {QStringLiteral("as-of"), QStringLiteral("customer")};
    // Only the statement variant requires --customer; receivables accepts it as an optional
    // filter.
    if (statement)
        d.required = {QStringLiteral("customer")};
    d.headedByEstablishment = true;
    // Both variants run the same query; only the layout differs.
    d.statement = [](const ReportChoices &c) { return queries::receivables(c.asOf, c.customer); };
    d.layout = [statement](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        // value_or gives an empty string when no customer was chosen, which happens only outside
        // the command, since it requires --customer for this report.
        return statement ? layouts::statement(c.establishment, c.asOf, c.customer.value_or(QString()), rows, at)
                         : layouts::receivables(c.establishment, c.asOf, rows, at);
    };
    return d;
}

// Payments of a period, or the tax withheld on them, by the payments' own dates.
ReportDefinition paymentList(bool withheld)
{
    ReportDefinition d;
    d.name = withheld ? QStringLiteral("withholding") : QStringLiteral("payments");
    d.help = withheld ? QStringLiteral("  withholding                         tax withheld on the payments of the period, with\n"
                                       "                                      the certificates (50 ทวิ)\n")
                      : QStringLiteral("  payments                            payments received in the period, a row per bill\n"
                                       "                                      each paid\n");
    d.headedByEstablishment = true;
    // Both variants read the period, which the command always sets under the default
    // PeriodUse::Today.
    d.statement = [withheld](const ReportChoices &c) {
        return withheld ? queries::withholding(*c.period) : queries::payments(*c.period);
    };
    d.layout = [withheld](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return withheld ? layouts::withholding(c.establishment, *c.period, rows, at)
                        : layouts::payments(c.establishment, *c.period, rows, at);
    };
    return d;
}

ReportDefinition commission()
{
    ReportDefinition d;
    d.name = QStringLiteral("commission");
    d.help = QStringLiteral("  commission [--employee SALE_NO] [--grouped]\n"
                            "                                      finished bills with the employee's commission;\n"
                            "                                      --grouped prints by employee\n");
    // --employee narrows the query to one employee; --grouped only changes the layout and the rows
    // written to a file.
    d.options = {QStringLiteral("employee"), QStringLiteral("grouped")};
    d.statement = [](const ReportChoices &c) { return queries::commission(*c.period, c.employee); };
    d.layout = [](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return layouts::commission(c.grouped, rows, at);
    };
    // Ungrouped, the file gets the query's bill rows as they are. Grouped, the file sink is
    // wrapped in a ChangedTableSink that is given a function turning the bills table into the
    // by-employee table that commissionByEmployee builds.
    d.fileRows = [](const ReportChoices &c, RowSink &file) -> std::unique_ptr<RowSink> {
        if (!c.grouped)
            return nullptr;
        return std::make_unique<ChangedTableSink>(file, [](ReportTable bills) { return layouts::commissionByEmployee(bills); });
    };
    return d;
}

ReportDefinition profit()
{
    ReportDefinition d;
    d.name = QStringLiteral("profit");
    d.help = QStringLiteral("  profit                              purchases, sales and profit or loss; the PDF\n"
                            "                                      holds the pie chart\n");
    // The profit report takes no options besides the period, which defaults to today.
    d.statement = [](const ReportChoices &c) { return queries::profit(*c.period); };
    d.layout = [](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        return layouts::profit(rows, *c.period, at);
    };
    return d;
}

// Customers and suppliers share this factory; party selects which register is queried and how the
// list is laid out.
ReportDefinition parties(const char *name, const char *help, Party party)
{
    ReportDefinition d;
    d.name = QString::fromLatin1(name);
    d.help = QString::fromUtf8(help);
    // Under PeriodUse::TextRange, choicesOf reads --from and --to as text into c.first and c.last
    // rather than as dates.
    d.period = PeriodUse::TextRange;
    d.options = {QStringLiteral("by"), QStringLiteral("labels")};
    d.required = {QStringLiteral("by")};
    d.statement = [party](const ReportChoices &c) { return queries::parties(party, c.criterion, c.first, c.last); };
    d.layout = [party](const ReportChoices &c, const ReportTable &rows, const QDateTime &at) {
        // --labels changes only the layout: address labels from the same rows instead of the
        // register list.
        return c.labels ? layouts::partyLabels(rows, at) : layouts::partyList(party, rows, at);
    };
    return d;
}

} // namespace

const QList<ReportDefinition> &reportCatalog()
{
    // A function-local static is built once, on the first call, and that first call is safe across
    // threads. The list order is the order in which usage prints the help lines.
    static const QList<ReportDefinition> all{
        history("history-item",
                "  history-item --item CUST_NO         service bills of one item (registration or serial\n"
                "                                      number); --from/--to restrict the bill dates\n",
                "item", History::ByItem),
        history("history-product", "  history-product --name PRO_NAME     sold lines of the products of that name\n",
                "name", History::ByProduct),
        history("history-customer",
                "  history-customer --name CUST_NAME   service bills of every customer of that name\n", "name",
                History::ByCustomerName),
        products(),
        reorder(),
        serviceState("in-service", "  in-service [--sort customer|date]   held service bills dated in the period\n",
                     ServiceDate::BillDate, ServiceState::InService),
        serviceState("finished", "  finished [--sort customer|date]     finished service bills dated in the period\n",
                     ServiceDate::BillDate, ServiceState::Finished),
        serviceState("appointments",
                     "  appointments [--state in-service|finished] [--sort customer|date]\n"
                     "                                      bills whose next appointment is in the period\n",
                     ServiceDate::Appointment, std::nullopt),
        billReport("purchases",
                   "  purchases [--summary]               lines of the stock-in bills (one row per bill\n"
                   "                                      with --summary); held bills are left out\n",
                   BillSide::Purchases, false),
        billReport("sales",
                   "  sales [--type 0|1|all] [--summary]  lines of the service/sale bills (0 parts, 1 services)\n",
                   BillSide::Sales, false),
        billReport("purchase-tax", "  purchase-tax [--summary]            lines of the stock-in VAT bills with their tax\n",
                   BillSide::Purchases, true),
        billReport("sales-tax", "  sales-tax [--summary]               lines of the service/sale VAT bills with their tax\n",
                   BillSide::Sales, true),
        vatReport("output-vat",
                  "  output-vat --month YYYY-MM          output tax report: one row per VAT invoice of\n"
                  "                                      the tax month\n",
                  BillSide::Sales),
        vatReport("input-vat",
                  "  input-vat --month YYYY-MM           input tax report: one row per stock-in VAT bill\n"
                  "                                      with the supplier's invoice\n",
                  BillSide::Purchases),
        notes(),
        stockCard(),
        receivables(false),
        receivables(true),
        paymentList(false),
        paymentList(true),
        commission(),
        profit(),
        parties("customers", "  customers --by code|name|province|add5|grade [--from X] [--to Y] [--labels]\n",
                Party::Customers),
        parties("suppliers",
                "  suppliers --by code|name|province|add5|grade [--from X] [--to Y] [--labels]\n"
                "                                      the register selected by a range (code, add5,\n"
                "                                      grade: --from to --to) or a prefix (name,\n"
                "                                      province: --to); --labels prints address labels\n",
                Party::Suppliers),
    };
    return all;
}

// Returns a pointer into the static list, which nothing changes afterwards, so the pointer stays
// valid for the rest of the run.
const ReportDefinition *findReport(const QString &name)
{
    const QList<ReportDefinition> &all = reportCatalog();
    // Compares names exactly, so case matters; the first match wins.
    const auto found = std::find_if(all.begin(), all.end(), [&](const ReportDefinition &d) { return d.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// Used where the caller names a report in code; the QLatin1String converts to QString for
// findReport.
const ReportDefinition &reportNamed(QLatin1String name)
{
    const ReportDefinition *found = findReport(name);
    // The assertion checks that the name is in the catalogue only in builds where Q_ASSERT_X is
    // active.
    Q_ASSERT_X(found, "reportNamed", "a report the catalogue does not define");
    return *found;
}

} // namespace reports
