#include "reports/reportcommand.h"

#include "data/databaseprobe.h"
#include "data/dberror.h"
#include "data/location.h"
#include "printouts/report/printfonts.h"
#include "reports/reportexport.h"
#include "reports/reportlayouts.h"
#include "reports/reportstore.h"

#include <QCommandLineParser>
#include <QDateTime>

#include <functional>

namespace reports {

namespace {

const QString Usage = QStringLiteral(
    "Usage: orbitdesk report NAME [--from YYYY-MM-DD] [--to YYYY-MM-DD] [options]\n"
    "                        (--csv FILE | --xlsx FILE | --pdf FILE) [--database URL]\n"
    "\n"
    "Writes a report as its window shows it: CSV (UTF-8), XLSX or PDF (the printed pages).\n"
    "A period is of whole days, both included; it defaults to today. Dates are\n"
    "Christian Era (2026-01-31, not 2569-01-31); --to 9999-12-31 sets no end.\n"
    "\n"
    "Reports:\n"
    "  history-item --item CUST_NO         service bills of one item (registration or serial\n"
    "                                      number); --from/--to restrict the bill dates\n"
    "  history-product --name PRO_NAME     sold lines of the products of that name\n"
    "  history-customer --name CUST_NAME   service bills of every customer of that name\n"
    "  products [--type 0|1|all] [--sort code|name]\n"
    "                                      products with stock on hand (0 parts, 1 services)\n"
    "  reorder [--sort code|name]          products below their reorder quantity\n"
    "  in-service [--sort customer|date]   held service bills dated in the period\n"
    "  finished [--sort customer|date]     finished service bills dated in the period\n"
    "  appointments [--state in-service|finished] [--sort customer|date]\n"
    "                                      bills whose next appointment is in the period\n"
    "  purchases [--summary]               lines of the stock-in bills (one row per bill\n"
    "                                      with --summary); held bills are left out\n"
    "  sales [--type 0|1|all] [--summary]  lines of the service/sale bills (0 parts, 1 services)\n"
    "  purchase-tax [--summary]            lines of the stock-in VAT bills with their tax\n"
    "  sales-tax [--summary]               lines of the service/sale VAT bills with their tax\n"
    "  commission [--employee SALE_NO] [--grouped]\n"
    "                                      finished bills with the employee's commission;\n"
    "                                      --grouped prints by employee\n"
    "  profit                              purchases, sales and profit or loss; the PDF\n"
    "                                      holds the pie chart\n"
    "  customers --by code|name|province|add5|grade [--from X] [--to Y] [--labels]\n"
    "  suppliers --by code|name|province|add5|grade [--from X] [--to Y] [--labels]\n"
    "                                      the register selected by a range (code, add5,\n"
    "                                      grade: --from to --to) or a prefix (name,\n"
    "                                      province: --to); --labels prints address labels\n");

// What a report name takes and how its rows and pages are made.
struct Definition
{
    QString name;
    QStringList options; // besides --from, --to, the file and --database
    bool period;         // takes --from/--to as dates
    QStringList required;
    std::function<Query(const QCommandLineParser &, const std::optional<Period> &)> query;
    std::function<report::Report(const QCommandLineParser &, const ReportTable &, const std::optional<Period> &)> layout;
    // The rows written, when they are not the statement's (one row per bill).
    std::function<ReportTable(const QCommandLineParser &, const ReportTable &)> rows = {};
    bool textRange = false; // takes --from/--to as the ends of a text range
};

QString option(const QCommandLineParser &parser, const char *name, const char *fallback)
{
    const QString key = QString::fromLatin1(name);
    return parser.isSet(key) ? parser.value(key) : QString::fromLatin1(fallback);
}

ProductOrder productOrder(const QCommandLineParser &parser)
{
    return option(parser, "sort", "code") == QLatin1String("name") ? ProductOrder::ByName : ProductOrder::ByCode;
}

ServiceOrder serviceOrder(const QCommandLineParser &parser)
{
    return option(parser, "sort", "customer") == QLatin1String("date") ? ServiceOrder::ByDate
                                                                       : ServiceOrder::ByCustomer;
}

ServiceState appointmentState(const QCommandLineParser &parser)
{
    return option(parser, "state", "in-service") == QLatin1String("finished") ? ServiceState::Finished
                                                                              : ServiceState::InService;
}

QDateTime now() { return QDateTime::currentDateTime(); }

bool isSet(const QCommandLineParser &parser, const char *name) { return parser.isSet(QString::fromLatin1(name)); }

// A register or tax report: lines, or one row per bill with --summary.
Definition billReport(const char *name, BillSide side, bool tax)
{
    Definition d{QString::fromLatin1(name), {QStringLiteral("summary")}, true, {},
                 [side, tax](const QCommandLineParser &p, const std::optional<Period> &period) {
                     if (tax)
                         return queries::taxLines(side, *period);
                     const QString type = option(p, "type", "all");
                     return queries::billLines(side, type == QLatin1String("0")   ? ProductType::Parts
                                                     : type == QLatin1String("1") ? ProductType::Services
                                                                                  : ProductType::All,
                                               *period);
                 },
                 [side, tax](const QCommandLineParser &p, const ReportTable &t, const std::optional<Period> &) {
                     return tax ? layouts::taxReport(side, isSet(p, "summary"), t, now())
                                : layouts::billRegister(side, isSet(p, "summary"), t, now());
                 },
                 [tax](const QCommandLineParser &p, const ReportTable &t) {
                     if (!isSet(p, "summary"))
                         return t;
                     return tax ? layouts::taxSummary(t) : layouts::billRegisterSummary(t);
                 }};
    if (side == BillSide::Sales && !tax)
        d.options.append(QStringLiteral("type"));
    return d;
}

PartyCriterion criterionOf(const QString &by)
{
    static const QStringList names{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("province"),
                                   QStringLiteral("add5"), QStringLiteral("grade")};
    return PartyCriterion(std::max(0, int(names.indexOf(by))));
}

Definition partyReport(const char *name, Party party)
{
    Definition d{QString::fromLatin1(name), {QStringLiteral("by"), QStringLiteral("labels")}, false, {QStringLiteral("by")},
                 [party](const QCommandLineParser &p, const std::optional<Period> &) {
                     const auto end = [&p](const QString &name) {
                         return p.isSet(name) ? std::optional(p.value(name)) : std::nullopt;
                     };
                     return queries::parties(party, criterionOf(p.value(QStringLiteral("by"))),
                                             end(QStringLiteral("from")), end(QStringLiteral("to")));
                 },
                 [party](const QCommandLineParser &p, const ReportTable &t, const std::optional<Period> &) {
                     return isSet(p, "labels") ? layouts::partyLabels(t, now()) : layouts::partyList(party, t, now());
                 }};
    d.textRange = true;
    return d;
}

const QList<Definition> &definitions()
{
    using layouts::History;
    static const QList<Definition> all{
        {QStringLiteral("history-item"), {QStringLiteral("item")}, true, {QStringLiteral("item")},
         [](const QCommandLineParser &p, const std::optional<Period> &period) {
             return queries::historyByItem(p.value(QStringLiteral("item")), period);
         },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &) { return layouts::history(History::ByItem, t, now()); }},
        {QStringLiteral("history-product"), {QStringLiteral("name")}, true, {QStringLiteral("name")},
         [](const QCommandLineParser &p, const std::optional<Period> &period) {
             return queries::historyByProduct(p.value(QStringLiteral("name")), period);
         },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &) {
             return layouts::history(History::ByProduct, t, now());
         }},
        {QStringLiteral("history-customer"), {QStringLiteral("name")}, true, {QStringLiteral("name")},
         [](const QCommandLineParser &p, const std::optional<Period> &period) {
             return queries::historyByCustomerName(p.value(QStringLiteral("name")), period);
         },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &) {
             return layouts::history(History::ByCustomerName, t, now());
         }},
        {QStringLiteral("products"), {QStringLiteral("type"), QStringLiteral("sort")}, false, {},
         [](const QCommandLineParser &p, const std::optional<Period> &) {
             const QString type = option(p, "type", "0");
             return queries::products(type == QLatin1String("all") ? ProductType::All
                                      : type == QLatin1String("1") ? ProductType::Services
                                                                   : ProductType::Parts,
                                      productOrder(p));
         },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &) { return layouts::products(t, now()); }},
        {QStringLiteral("reorder"), {QStringLiteral("sort")}, false, {},
         [](const QCommandLineParser &p, const std::optional<Period> &) { return queries::reorder(productOrder(p)); },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &) { return layouts::reorder(t, now()); }},
        {QStringLiteral("in-service"), {QStringLiteral("sort")}, true, {},
         [](const QCommandLineParser &p, const std::optional<Period> &period) {
             return queries::serviceState(ServiceDate::BillDate, ServiceState::InService, *period, serviceOrder(p));
         },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &) {
             return layouts::serviceState(ServiceDate::BillDate, ServiceState::InService, t, now());
         }},
        {QStringLiteral("finished"), {QStringLiteral("sort")}, true, {},
         [](const QCommandLineParser &p, const std::optional<Period> &period) {
             return queries::serviceState(ServiceDate::BillDate, ServiceState::Finished, *period, serviceOrder(p));
         },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &) {
             return layouts::serviceState(ServiceDate::BillDate, ServiceState::Finished, t, now());
         }},
        {QStringLiteral("appointments"), {QStringLiteral("state"), QStringLiteral("sort")}, true, {},
         [](const QCommandLineParser &p, const std::optional<Period> &period) {
             return queries::serviceState(ServiceDate::Appointment, appointmentState(p), *period, serviceOrder(p));
         },
         [](const QCommandLineParser &p, const ReportTable &t, const std::optional<Period> &) {
             return layouts::serviceState(ServiceDate::Appointment, appointmentState(p), t, now());
         }},
        billReport("purchases", BillSide::Purchases, false),
        billReport("sales", BillSide::Sales, false),
        billReport("purchase-tax", BillSide::Purchases, true),
        billReport("sales-tax", BillSide::Sales, true),
        {QStringLiteral("commission"), {QStringLiteral("employee"), QStringLiteral("grouped")}, true, {},
         [](const QCommandLineParser &p, const std::optional<Period> &period) {
             return queries::commission(*period, isSet(p, "employee") ? std::optional(p.value(QStringLiteral("employee")))
                                                                      : std::nullopt);
         },
         [](const QCommandLineParser &p, const ReportTable &t, const std::optional<Period> &) {
             return layouts::commission(isSet(p, "grouped"), t, now());
         },
         [](const QCommandLineParser &p, const ReportTable &t) {
             return isSet(p, "grouped") ? layouts::commissionByEmployee(t) : t;
         }},
        {QStringLiteral("profit"), {}, true, {},
         [](const QCommandLineParser &, const std::optional<Period> &period) { return queries::profit(*period); },
         [](const QCommandLineParser &, const ReportTable &t, const std::optional<Period> &period) {
             return layouts::profit(t, *period, now());
         }},
        partyReport("customers", Party::Customers),
        partyReport("suppliers", Party::Suppliers),
    };
    return all;
}

// The values each choice option accepts.
const QHash<QString, QStringList> &choices()
{
    static const QHash<QString, QStringList> values{
        {QStringLiteral("type"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("all")}},
        {QStringLiteral("state"), {QStringLiteral("in-service"), QStringLiteral("finished")}},
        {QStringLiteral("by"),
         {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("province"), QStringLiteral("add5"),
          QStringLiteral("grade")}},
    };
    return values;
}

// A later year on the command line (up to 9999) is taken for a Buddhist-Era one.
constexpr int LastChristianEraYear = 2400;

bool readDate(const QCommandLineParser &parser, const QString &name, QDate &date, QTextStream &err)
{
    if (!parser.isSet(name))
        return true;
    date = QDate::fromString(parser.value(name), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        err << "report: --" << name << " " << parser.value(name) << " is not a date (YYYY-MM-DD)\n";
        return false;
    }
    // The shop writes Buddhist-Era years (2569 for 2026): taken as they are, they would
    // select nothing without a word. The year 9999 stays what scripts mean by it: no end.
    if (date.year() > LastChristianEraYear && date.year() < 9999) {
        err << "report: --" << name << " " << parser.value(name)
            << " looks like a Buddhist-Era year (พ.ศ.); the command takes Christian-Era dates (ค.ศ.), e.g. "
            << date.addYears(-543).toString(Qt::ISODate) << "\n";
        return false;
    }
    return true;
}

} // namespace

QString reportCommandUsage() { return Usage; }

int runReportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    if (arguments.value(0) == QLatin1String("--help") || arguments.value(0) == QLatin1String("-h")
        || arguments.value(0) == QLatin1String("help")) {
        out << Usage;
        return 0;
    }
    QCommandLineParser parser;
    const QString value = QStringLiteral("value");
    for (const char *name : {"from", "to", "csv", "xlsx", "pdf", "database", "item", "name", "type", "sort", "state",
                             "employee", "by"})
        parser.addOption({QString::fromLatin1(name), QString(), value});
    for (const char *flag : {"summary", "grouped", "labels"})
        parser.addOption({QString::fromLatin1(flag), QString()});
    if (!parser.parse(QStringList{QStringLiteral("orbitdesk")} + arguments)) {
        err << "report: " << parser.errorText() << "\n" << Usage;
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        err << "report needs one report NAME\n" << Usage;
        return 2;
    }
    const auto found = std::find_if(definitions().begin(), definitions().end(),
                                    [&](const Definition &d) { return d.name == positional.first(); });
    if (found == definitions().end()) {
        err << "report: unknown report " << positional.first() << "\n" << Usage;
        return 2;
    }
    const Definition &definition = *found;
    for (const QString &name : parser.optionNames()) {
        const bool general = name == QLatin1String("csv") || name == QLatin1String("xlsx")
                             || name == QLatin1String("pdf") || name == QLatin1String("database");
        const bool dated = name == QLatin1String("from") || name == QLatin1String("to");
        if (!general && !(dated && (definition.period || definition.textRange)) && !definition.options.contains(name)) {
            err << "report " << definition.name << " takes no option --" << name << "\n";
            return 2;
        }
        if (choices().contains(name) && !choices()[name].contains(parser.value(name))) {
            err << "report: --" << name << " must be one of " << choices()[name].join(QStringLiteral(", ")) << "\n";
            return 2;
        }
    }
    if (parser.isSet(QStringLiteral("sort"))) {
        const bool products = definition.name == QLatin1String("products") || definition.name == QLatin1String("reorder");
        const QStringList sorts = products ? QStringList{QStringLiteral("code"), QStringLiteral("name")}
                                           : QStringList{QStringLiteral("customer"), QStringLiteral("date")};
        if (!sorts.contains(parser.value(QStringLiteral("sort")))) {
            err << "report: --sort must be one of " << sorts.join(QStringLiteral(", ")) << "\n";
            return 2;
        }
    }
    for (const QString &required : definition.required) {
        if (!parser.isSet(required)) {
            err << "report " << definition.name << " needs --" << required << "\n";
            return 2;
        }
    }

    QString file;
    ExportFormat format = ExportFormat::Csv;
    int files = 0;
    for (const auto &[name, kind] : {std::pair{"csv", ExportFormat::Csv}, std::pair{"xlsx", ExportFormat::Xlsx},
                                     std::pair{"pdf", ExportFormat::Pdf}}) {
        if (parser.isSet(QString::fromLatin1(name))) {
            file = parser.value(QString::fromLatin1(name));
            format = kind;
            ++files;
        }
    }
    if (files != 1 || file.isEmpty()) {
        err << "report needs one of --csv FILE, --xlsx FILE or --pdf FILE\n";
        return 2;
    }

    std::optional<Period> period;
    if (definition.period) {
        // History lists cover every date unless a period is given; the others default to today.
        const bool history = definition.name.startsWith(QLatin1String("history"));
        const QDate today = QDate::currentDate();
        QDate first = history ? QDate() : today, last = history ? QDate() : today;
        if (!readDate(parser, QStringLiteral("from"), first, err) || !readDate(parser, QStringLiteral("to"), last, err))
            return 2;
        if (first.isValid() || last.isValid()) {
            if (!first.isValid())
                first = QDate(1, 1, 1);
            if (!last.isValid())
                last = QDate(9999, 12, 31);
            if (first > last) {
                err << "report: the period starts (" << first.toString(Qt::ISODate) << ") after it ends ("
                    << last.toString(Qt::ISODate) << ")\n";
                return 2;
            }
            period = Period{first, last};
        }
    }

    DatabaseLocation location;
    if (const int code = readonlyaccess::resolve(parser.value(QStringLiteral("database")), location, err,
                                                 readonlyaccess::Need::CurrentVersion))
        return code;
    try {
        ReportTable table;
        {
            ReportStore store(location);
            table = store.run(definition.query(parser, period));
        }
        // The printout is laid out over the statement's rows; the files of the other
        // formats hold the rows the printout shows (one per bill in a summary).
        report::Report layout = definition.layout(parser, table, period);
        if (definition.rows)
            table = definition.rows(parser, table);
        if (format == ExportFormat::Pdf)
            installPrintFontSubstitutions();
        QString error;
        if (!exportReport(location, table, layout, format, file, &error)) {
            err << error << "\n";
            return 1;
        }
        out << "wrote " << definition.name << " (" << table.rowCount() << (table.rowCount() == 1 ? " row" : " rows")
            << ") to " << file << "\n";
        return 0;
    } catch (const DbError &failure) {
        err << failure.text() << "\n";
        return 1;
    }
}

} // namespace reports
