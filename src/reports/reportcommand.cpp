/*
 * Runs `orbitdesk report`: it parses the command line, checks each option against the chosen
 * report's definition, works out the period, builds the ReportChoices and writes one file. The
 * order matters: the name must be resolved first, because the accepted options, the sort values,
 * the required options and the period use all come from the definition. After validation, the
 * database is resolved and a ReportStore runs the definition's statement. The rows go to a PDF
 * through the layout, or are streamed to CSV/XLSX through writeFileRows. The exit code is 0 on
 * success, 2 for bad arguments, 1 when writing or the database fails, or the code resolve returns.
 */
#include "reports/reportcommand.h"

#include "data/databaseprobe.h"
#include "data/dberror.h"
#include "data/location.h"
#include "printouts/report/printfonts.h"
#include "reports/reportcatalog.h"
#include "reports/reportexport.h"
#include "reports/reportstore.h"

#include <QCommandLineParser>
#include <QDateTime>

namespace reports {

namespace {

// The fixed head of the help; usage appends each catalogue report's own help lines after it.
const QString UsageHead = QStringLiteral(
    "Usage: orbitdesk report NAME [--from YYYY-MM-DD] [--to YYYY-MM-DD] [options]\n"
    "                        (--csv FILE | --xlsx FILE | --pdf FILE) [--database URL]\n"
    "\n"
    "Writes a report as its window shows it: CSV (UTF-8), XLSX or PDF (the printed pages).\n"
    "A period is of whole days, both included; it defaults to today. Dates are\n"
    "Christian Era (2026-01-31, not 2569-01-31); --to 9999-12-31 sets no end.\n"
    "\n"
    "Reports:\n");

QString usage()
{
    QString text = UsageHead;
    for (const ReportDefinition &definition : reportCatalog())
        text += definition.help;
    return text;
}

bool isSet(const QCommandLineParser &parser, const char *name) { return parser.isSet(QString::fromLatin1(name)); }

// The index in this list is cast straight to PartyCriterion, so the list must keep the enum's
// order. A name not listed gives -1, which is clamped to 0; runReportCommand rejects such a value
// through choices() before this runs.
PartyCriterion criterionOf(const QString &by)
{
    static const QStringList names{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("province"),
                                   QStringLiteral("add5"), QStringLiteral("grade")};
    return PartyCriterion(std::max(0, int(names.indexOf(by))));
}

// The choices the command line makes, over the report's defaults.
ReportChoices choicesOf(const QCommandLineParser &parser, const ReportDefinition &definition,
                        const std::optional<Period> &period)
{
    // Starting from the definition's defaults keeps report-specific defaults, such as products'
    // Parts, when an option is not given.
    ReportChoices choices = definition.defaults;
    choices.period = period;
    const auto value = [&parser](const char *name) { return parser.value(QString::fromLatin1(name)); };
    // Both keys write the same text field; each history report accepts only one of them.
    for (const char *key : {"item", "name"})
        if (isSet(parser, key))
            choices.text = value(key);
    if (isSet(parser, "type")) {
        const QString type = value("type");
        // "0" gives Parts and "1" gives Services; anything else, which validation limits to "all",
        // gives All.
        choices.productType = type == QLatin1String("0")   ? ProductType::Parts
                              : type == QLatin1String("1") ? ProductType::Services
                                                           : ProductType::All;
    }
    if (isSet(parser, "sort")) {
        const QString sort = value("sort");
        // One --sort sets both orders; each report reads only its own. For example, "date" leaves
        // productOrder at ByCode and sets serviceOrder to ByDate.
        choices.productOrder = sort == QLatin1String("name") ? ProductOrder::ByName : ProductOrder::ByCode;
        choices.serviceOrder = sort == QLatin1String("date") ? ServiceOrder::ByDate : ServiceOrder::ByCustomer;
    }
    if (isSet(parser, "state"))
        choices.serviceState = value("state") == QLatin1String("finished") ? ServiceState::Finished
                                                                          : ServiceState::InService;
    if (isSet(parser, "employee"))
        choices.employee = value("employee");
    if (isSet(parser, "by"))
        choices.criterion = criterionOf(value("by"));
    if (isSet(parser, "product"))
        choices.product = value("product");
    if (isSet(parser, "customer"))
        choices.customer = value("customer");
    // Only text-range reports read --from and --to here; for the others they are dates, which
    // readDate parses into the period.
    if (definition.period == PeriodUse::TextRange) {
        for (const auto &[name, end] : {std::pair{"from", &choices.first}, std::pair{"to", &choices.last}})
            if (isSet(parser, name))
                *end = value(name);
    }
    // The flags are read for every report; a report that doesn't accept one has already been
    // rejected if the flag was given.
    choices.summary = isSet(parser, "summary");
    choices.grouped = isSet(parser, "grouped");
    choices.labels = isSet(parser, "labels");
    return choices;
}

// The values each choice option accepts.
const QHash<QString, QStringList> &choices()
{
    // Only these three options are checked against fixed lists; --sort is checked against the
    // report's own sortValues.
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

// Leaves date untouched when the option is absent, so the caller's default (today or an invalid
// date) survives. Returns false after printing the reason.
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

// --month YYYY-MM as the period of that month's days.
bool readMonth(const QCommandLineParser &parser, std::optional<Period> &period, QTextStream &err)
{
    const QString text = parser.value(QStringLiteral("month"));
    // Appending "-01" lets QDate validate the year and month. The length check holds the text to
    // exactly seven characters.
    const QDate first = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!first.isValid() || text.size() != 7) {
        err << "report: --month " << text << " is not a month (YYYY-MM)\n";
        return false;
    }
    // Unlike readDate, no 9999 exception applies here. For example, 2569-02 is rejected with the
    // hint 2026-02.
    if (first.year() > LastChristianEraYear) {
        err << "report: --month " << text
            << " looks like a Buddhist-Era year (พ.ศ.); the command takes Christian-Era dates (ค.ศ.), e.g. "
            << first.addYears(-543).toString(QStringLiteral("yyyy-MM")) << "\n";
        return false;
    }
    // The last day is the next month's first day minus one; for example, 2024-02 gives
    // 2024-02-01..2024-02-29.
    period = Period{first, first.addMonths(1).addDays(-1)};
    return true;
}

} // namespace

QString reportCommandUsage() { return usage(); }

int runReportCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // value(0) gives an empty string when there are no arguments, so an empty command falls
    // through to the parser.
    if (arguments.value(0) == QLatin1String("--help") || arguments.value(0) == QLatin1String("-h")
        || arguments.value(0) == QLatin1String("help")) {
        out << usage();
        return 0;
    }
    QCommandLineParser parser;
    const QString value = QStringLiteral("value");
    // Every option is registered for every report, so the parser accepts them all; the loop at 630
    // then rejects those the chosen report doesn't take.
    for (const char *name : {"from", "to", "csv", "xlsx", "pdf", "database", "item", "name", "type", "sort", "state",
                             "employee", "by", "month", "product", "as-of", "customer"})
        parser.addOption({QString::fromLatin1(name), QString(), value});
    for (const char *flag : {"summary", "grouped", "labels"})
        parser.addOption({QString::fromLatin1(flag), QString()});
    // QCommandLineParser treats the first entry as the program name, so one is prepended before
    // the user's arguments.
    if (!parser.parse(QStringList{QStringLiteral("orbitdesk")} + arguments)) {
        err << "report: " << parser.errorText() << "\n" << usage();
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        err << "report needs one report NAME\n" << usage();
        return 2;
    }
    const ReportDefinition *found = findReport(positional.first());
    if (!found) {
        err << "report: unknown report " << positional.first() << "\n" << usage();
        return 2;
    }
    const ReportDefinition &definition = *found;
    // optionNames lists only the options actually given. --from and --to are allowed for Today,
    // Open and TextRange reports; Month and AsOf reports take their own --month and --as-of
    // instead.
    for (const QString &name : parser.optionNames()) {
        const bool general = name == QLatin1String("csv") || name == QLatin1String("xlsx")
                             || name == QLatin1String("pdf") || name == QLatin1String("database");
        const bool dated = name == QLatin1String("from") || name == QLatin1String("to");
        const bool takesDates = definition.period != PeriodUse::None && definition.period != PeriodUse::Month
                                && definition.period != PeriodUse::AsOf;
        if (!general && !(dated && takesDates) && !definition.options.contains(name)) {
            err << "report " << definition.name << " takes no option --" << name << "\n";
            return 2;
        }
        // For example, --type 2 is rejected here with "must be one of 0, 1, all".
        if (choices().contains(name) && !choices()[name].contains(parser.value(name))) {
            err << "report: --" << name << " must be one of " << choices()[name].join(QStringLiteral(", ")) << "\n";
            return 2;
        }
    }
    // A report without --sort among its options has already been rejected above, so sortValues
    // here is the list the report declares.
    if (parser.isSet(QStringLiteral("sort"))) {
        const QStringList &sorts = definition.sortValues;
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
    // Counting the format options rejects both none and more than one; an empty file name is
    // rejected too.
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
    if (definition.period == PeriodUse::Today || definition.period == PeriodUse::Open) {
        // Some reports cover every date unless a period is given; the others default to today.
        const bool open = definition.period == PeriodUse::Open;
        const QDate today = QDate::currentDate();
        // Today reports start from today..today. Open reports start from two invalid dates, so no
        // period results unless one is given.
        QDate first = open ? QDate() : today, last = open ? QDate() : today;
        if (!readDate(parser, QStringLiteral("from"), first, err) || !readDate(parser, QStringLiteral("to"), last, err))
            return 2;
        // A missing end is opened up. For example, an Open report with only --to 2026-01-31 covers
        // 0001-01-01..2026-01-31, and a Today report with --from 2026-01-01 ends today.
        if (first.isValid() || last.isValid()) {
            if (!first.isValid())
                first = QDate(1, 1, 1);
            if (!last.isValid())
                last = QDate(9999, 12, 31);
            // For example, a Today report given only --from tomorrow starts after today's default
            // end and is refused.
            if (first > last) {
                err << "report: the period starts (" << first.toString(Qt::ISODate) << ") after it ends ("
                    << last.toString(Qt::ISODate) << ")\n";
                return 2;
            }
            period = Period{first, last};
        }
    } else if (definition.period == PeriodUse::Month && !readMonth(parser, period, err)) {
        return 2;
    }

    ReportChoices choices = choicesOf(parser, definition, period);
    // The as-of day defaults to today and is replaced by --as-of when given; 9999-12-31 is
    // accepted there as well.
    if (definition.period == PeriodUse::AsOf) {
        choices.asOf = QDate::currentDate();
        if (!readDate(parser, QStringLiteral("as-of"), choices.asOf, err))
            return 2;
    }
    DatabaseLocation location;
    // A nonzero result from resolve is returned as the exit code after it has written its own
    // message.
    if (const int code = readonlyaccess::resolve(parser.value(QStringLiteral("database")), location, err,
                                                 readonlyaccess::Need::CurrentVersion))
        return code;
    try {
        ReportStore store(location);
        // The establishment must be in the choices before the layout is built, because the layout
        // heads the page with it.
        if (definition.headedByEstablishment)
            choices.establishment = store.establishment();
        const Query statement = definition.statement(choices);
        QString error;
        int rows = 0;
        bool written = false;
        // The PDF needs every row before the layout can be built, so the rows are read into a
        // table once. They are then replayed through writeFileRows into a TableSink only to count
        // the rows a file would hold, such as one per bill with --summary.
        if (format == ExportFormat::Pdf) {
            // The printout is laid out over the statement's rows.
            const ReportTable table = store.run(statement);
            report::Report layout = definition.layout(choices, table, QDateTime::currentDateTime());
            installPrintFontSubstitutions();
            written = exportPdf(location, layout, file, &error);
            TableSink fileRows;
            definition.writeFileRows(choices, fileRows, [&table](RowSink &sink) { replay(table, sink); });
            rows = fileRows.table.rowCount();
        } else {
            // The other formats hold the rows the printout shows (one per bill in a
            // summary), written as the statement's rows are read.
            written = exportRows(
                location, format, file,
                [&](RowSink &sink) {
                    // CSV and XLSX stream rows from the store as they are read, through the
                    // definition's adapter when it has one; exportRows reports the count in rows.
                    definition.writeFileRows(choices, sink, [&](RowSink &rowsTo) { store.walk(statement, rowsTo); });
                },
                &error, &rows);
        }
        if (!written) {
            err << error << "\n";
            return 1;
        }
        out << "wrote " << definition.name << " (" << rows << (rows == 1 ? " row" : " rows") << ") to " << file
            << "\n";
        return 0;
    } catch (const DbError &failure) {
        err << failure.text() << "\n";
        return 1;
    }
}

} // namespace reports
