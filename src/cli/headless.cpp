/*
 * Runs the program's command-line commands without opening the main window. run dispatches on the
 * first argument to one handler per command. Each handler parses its own options, resolves the
 * database location, and does its work inside a try that turns a DbError into a message on err.
 * Handlers return 2 when arguments can't be parsed or a location can't be resolved, and 1 when the
 * work is refused or fails. isHeadless and needsGuiApplication let the caller decide beforehand
 * whether to open the window and which commands need more.
 */
#include "cli/headless.h"

#include "common/version.h"
#include "bills/billeditstore.h"
#include "common/clock.h"
#include "data/connection.h"
#include "data/databaseprobe.h"
#include "data/installer.h"
#include "data/location.h"
#include "data/maintenance.h"
#include "data/outputfile.h"
#include "printouts/billprint.h"
#include "printouts/billprintpdf.h"
#include "printouts/billprintstore.h"
#include "printouts/report/printfonts.h"
#include "reports/reportcommand.h"
#include "sample/sampleshop.h"

#include <QCommandLineParser>
#include <QFile>

namespace headless {

namespace {

// Printed by help, --help and -h, and appended after the message for an unknown command.
const QString Usage = QStringLiteral(
    "Usage: orbitdesk [--database URL]\n"
    "       orbitdesk --version\n"
    "       orbitdesk COMMAND [options]\n"
    "\n"
    "Without a command the program opens its main window, on the database file\n"
    "dat_care.ABS in the working folder unless --database or the environment variable\n"
    "ORBITDESK_DATABASE names another (a file path or postgresql://user@host:port/db).\n"
    "\n"
    "Commands:\n"
    "  init --admin NAME --password-file FILE [--demo] [--database URL]\n"
    "        Create a new database with its first administrator (level 1). The password\n"
    "        is the first line of FILE. --demo adds a sample shop to try the program\n"
    "        with: registers, three months of bills up to today, held bills and queue\n"
    "        tickets.\n"
    "  print-bill BILL_NO --pdf FILE [--database URL]\n"
    "        Write the printout of a saved bill, credit or debit note or receipt to a\n"
    "        PDF file, in the layout and with the printing choices of the working-system\n"
    "        settings, as the preview shows it.\n"
    "        The logo is read from my_logo.jpg in the working folder.\n"
    "  backup FILE [--database URL]\n"
    "        Write a backup copy of the database to FILE (replacing FILE once the copy is\n"
    "        complete) while others go on working, readable by its owner only. For\n"
    "        PostgreSQL this runs pg_dump.\n"
    "  restore FILE [--database URL]\n"
    "        Replace the whole database with the backup in FILE, after checking that it is\n"
    "        a sound backup of this program and that the database is one of this program\n"
    "        (or not there yet); all of it, or nothing. Refused while another program copy\n"
    "        or connection uses the database. For PostgreSQL this runs pg_dump, pg_restore\n"
    "        and psql.\n"
    "  bill-log BILL_NO [--database URL]\n"
    "        Print the record of changes made to a closed bill in the bill editing\n"
    "        window, oldest first: time, user, change, before and after.\n"
    "  report NAME [--from YYYY-MM-DD] [--to YYYY-MM-DD] [options] (--csv FILE | --xlsx FILE | --pdf FILE)\n"
    "         [--database URL]\n"
    "        Write a report or service-history list to a file; orbitdesk report --help lists them.\n"
    "  help, --help\n"
    "        Show this text.\n");

// Creates a database in this order: check the arguments, read the password, check the
// administrator, resolve and check the target, then install it either plain or with the sample
// shop.
int init(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("admin"), QString(), QStringLiteral("name")},
                       {QStringLiteral("password-file"), QString(), QStringLiteral("file")},
                       {QStringLiteral("demo"), QString()},
                       {QStringLiteral("database"), QString(), QStringLiteral("url")}});
    // QCommandLineParser treats the first element as the program name, so one is put in front of
    // the command's own arguments.
    if (!parser.parse(QStringList{QStringLiteral("orbitdesk")} + arguments)) {
        err << parser.errorText() << "\n";
        return 2;
    }
    // A stray positional argument is refused rather than ignored, since it usually means a
    // mistyped option.
    if (!parser.positionalArguments().isEmpty()) {
        err << "init: unexpected argument " << parser.positionalArguments().first() << "\n";
        return 2;
    }
    if (!parser.isSet(QStringLiteral("admin")) || !parser.isSet(QStringLiteral("password-file"))) {
        err << "init needs --admin NAME and --password-file FILE\n";
        return 2;
    }

    QFile file(parser.value(QStringLiteral("password-file")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "cannot read the password file " << file.fileName() << ": " << file.errorString() << "\n";
        return 1;
    }
    // Only the first line of the file counts. Trailing newlines and carriage returns are chopped,
    // so "secret\r\n" becomes "secret", while spaces are kept as typed.
    QString password = QString::fromUtf8(file.readLine());
    while (password.endsWith(QLatin1Char('\n')) || password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    const QString admin = parser.value(QStringLiteral("admin"));
    // An empty text means the name and password are acceptable; anything else is the reason they
    // are not.
    const QString problem = Installer::checkAdministrator(admin, password);
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return 1;
    }

    DatabaseLocation location;
    QString error;
    if (!DatabaseLocation::resolve(parser.value(QStringLiteral("database")), location, &error)) {
        err << error << "\n";
        return 2;
    }
    const QString refusal = Installer::checkTarget(location);
    if (!refusal.isEmpty()) {
        err << refusal << "\n";
        return 1;
    }
    // Recorded before anything is written, so the cleanup below removes the file only when this
    // command created it.
    const bool existed = location.exists();
    try {
        if (existed) {
            Connection connection(location, QStringLiteral("init"));
            // An installed database is refused and left unchanged unless
            // sampleshop::clearUnfinished returns true for it. A database not yet installed goes
            // straight on.
            if (Installer(connection).isInstalled() && !sampleshop::clearUnfinished(connection)) {
                err << "a database already exists at " << location.describe() << "; nothing was changed\n";
                return 1;
            }
        }
        // With --demo the sample shop creates the whole database itself, and SystemClock supplies
        // the today its bills run up to.
        if (parser.isSet(QStringLiteral("demo"))) {
            sampleshop::createDatabase(location, admin, password, SystemClock());
        } else {
            Connection connection(location, QStringLiteral("init"));
            Installer(connection).install(admin, password);
        }
    } catch (const DbError &failure) {
        // A file this command created and could not fill is not left behind.
        if (!existed && location.engine == DatabaseLocation::Engine::Sqlite)
            QFile::remove(location.filePath);
        err << failure.text() << "\n";
        return 1;
    }
    // The administrator's name is echoed trimmed of surrounding whitespace.
    out << "created the database at " << location.describe() << " with the administrator " << admin.trimmed()
        << "\n";
    return 0;
}

// Writes one saved document to a PDF. The number is tried as a bill first, then as a note, then as
// a receipt, so the first match decides the layout.
int printBill(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("pdf"), QString(), QStringLiteral("file")},
                       {QStringLiteral("database"), QString(), QStringLiteral("url")}});
    if (!parser.parse(QStringList{QStringLiteral("orbitdesk")} + arguments)) {
        err << parser.errorText() << "\n";
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || !parser.isSet(QStringLiteral("pdf"))) {
        err << "print-bill needs BILL_NO and --pdf FILE\n";
        return 2;
    }
    const QString billNo = positional.first();
    const QString pdfFile = parser.value(QStringLiteral("pdf"));

    DatabaseLocation location;
    // A nonzero code means the reason is already written to err; it becomes the exit code. The
    // database must be at the current version.
    if (const int code = readonlyaccess::resolve(parser.value(QStringLiteral("database")), location, err,
                                                 readonlyaccess::Need::CurrentVersion))
        return code;

    try {
        // Never the database itself; the PDF takes the file's place only when complete.
        OutputFile output(location, pdfFile);
        const BillPrintStore store(location);
        const BillKind kind = store.billKindOf(billNo);
        // A number that is no bill's may be a credit or debit note's, or a receipt's.
        const std::optional<NoteKind> noteKind = kind.known() ? std::nullopt : store.noteKindOf(billNo);
        // Receipts are looked up only when the number is neither a bill nor a note.
        const bool receipt = !kind.known() && !noteKind && store.hasReceipt(billNo);
        if (!kind.known() && !noteKind && !receipt) {
            err << "no bill " << billNo << " in the database\n";
            return 1;
        }
        // The font substitutions are installed before the printer builds any layout.
        installPrintFontSubstitutions();
        BillPrinter printer(location);
        // The pages go to the output's temporary path, and commit comes only after finish
        // succeeds.
        PdfFilePreview pdf(output.temporaryPath());
        // As the bill, note or receipt was issued: a tax invoice's original, and its copy
        // when the settings print one, one after the other in the file.
        const BillPrintLayout *layout = noteKind  ? printer.printNote(billNo, pdf, BillPrinting::Issue)
                                        : receipt ? printer.printReceipt(billNo, pdf, BillPrinting::Issue)
                                                  : printer.printBill(kind, billNo, pdf, BillPrinting::Issue);
        // A null layout means the layout setting holds a value the printer doesn't handle. The
        // message names VIEW1 for sale bills, notes and receipts, and VIEW5 for other bill kinds.
        // The value shown comes from the last job for bills and from the settings' view1
        // otherwise.
        if (!layout) {
            err << "nothing printed: the layout setting " << (kind.isSale() || !kind.known() ? "VIEW1" : "VIEW5")
                << " is \"" << (kind.known() ? printer.lastJob().view() : store.settings().view1)
                << "\" (\"0\" half-letter, \"1\" or \"2\" letter)\n";
            return 1;
        }
        if (!pdf.finish()) {
            err << "cannot write " << pdfFile << ": " << pdf.error() << "\n";
            return 1;
        }
        output.commit();
        // The summary names the kind, the report layout and the page count, with "page" in the
        // singular only for 1.
        out << "wrote " << (noteKind ? "note " : receipt ? "receipt " : "bill ") << billNo << " (" << layout->report().name << ", "
            << pdf.pageCount() << (pdf.pageCount() == 1 ? " page" : " pages") << ") to " << pdfFile << "\n";
        return 0;
    } catch (const DbError &failure) {
        err << failure.text() << "\n";
        return 1;
    }
}

// backup FILE and restore FILE: the same work as the maintenance window's backup.
int backupOrRestore(const QString &command, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("database"), QString(), QStringLiteral("url")}});
    if (!parser.parse(QStringList{QStringLiteral("orbitdesk")} + arguments)) {
        err << parser.errorText() << "\n";
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    // An empty FILE argument is refused just like a missing one.
    if (positional.size() != 1 || positional.first().isEmpty()) {
        err << command << " needs FILE: orbitdesk " << command << " FILE [--database URL]\n";
        return 2;
    }
    const QString file = positional.first();

    const bool backup = command == QLatin1String("backup");
    DatabaseLocation location;
    if (backup) {
        // The database is only read: a copy is taken of any database of ours, of this
        // version or an earlier one.
        if (const int code = readonlyaccess::resolve(parser.value(QStringLiteral("database")), location, err,
                                                     readonlyaccess::Need::AnyVersion))
            return code;
    } else {
        // Restore resolves the location without the read-only check because it writes, and the
        // database may not exist yet.
        QString error;
        if (!DatabaseLocation::resolve(parser.value(QStringLiteral("database")), location, &error)) {
            err << error << "\n";
            return 2;
        }
    }
    try {
        DatabaseMaintenance maintenance(location);
        if (backup) {
            maintenance.backup(file);
            out << "wrote a backup of " << location.describe() << " to " << file << "\n";
        } else {
            maintenance.restore(file);
            out << "restored " << location.describe() << " from " << file << "\n";
        }
        return 0;
    } catch (const RestoreLeftUnfinished &failure) {
        err << command << " failed part way: " << failure.text() << "\n";
        return 1;
    } catch (const DbError &failure) {
        err << command << " failed, nothing was changed: " << failure.text() << "\n";
        return 1;
    }
}

// Prints the change log of one bill as tab-separated lines: time, user, kind, action, before,
// after.
int billLog(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("database"), QString(), QStringLiteral("url")}});
    if (!parser.parse(QStringList{QStringLiteral("orbitdesk")} + arguments)) {
        err << parser.errorText() << "\n";
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1 || positional.first().isEmpty()) {
        err << "bill-log needs BILL_NO: orbitdesk bill-log BILL_NO [--database URL]\n";
        return 2;
    }
    const QString billNo = positional.first();
    DatabaseLocation location;
    if (const int code = readonlyaccess::resolve(parser.value(QStringLiteral("database")), location, err,
                                                 readonlyaccess::Need::CurrentVersion))
        return code;
    try {
        // The store is opened with a default BillKind and an empty string, and used here only to
        // read the log.
        BillEditStore store(location, BillKind(), QString());
        const QList<BillLogRow> rows = store.log(billNo);
        // An empty log is ambiguous, so the bill is looked up: no bill at all exits 1, a bill
        // never changed exits 0.
        if (rows.isEmpty()) {
            if (!store.billExists(billNo)) {
                err << "no bill " << billNo << " and no recorded change of it\n";
                return 1;
            }
            out << "bill " << billNo << " has not been changed\n";
            return 0;
        }
        for (const BillLogRow &row : rows)
            out << row.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "\t" << row.user << "\t" << row.kind
                << "\t" << row.action << "\t" << row.before << "\t" << row.after << "\n";
        return 0;
    } catch (const DbError &failure) {
        err << failure.text() << "\n";
        return 1;
    }
}

} // namespace

// value(0) gives an empty string for an empty list, so no arguments yields false.
bool needsGuiApplication(const QStringList &arguments)
{
    return arguments.value(0) == QLatin1String("print-bill") || arguments.value(0) == QLatin1String("report");
}

bool isHeadless(const QStringList &arguments)
{
    // No arguments opens the main window.
    if (arguments.isEmpty())
        return false;
    const QString &first = arguments.first();
    // Any first argument without a leading dash counts as a command, even an unknown one, so that
    // run can report it. Of the dashed ones, only help and version are headless. For example,
    // ["--database","x.db"] gives false and opens the window, while ["backup","f"] and ["foo"]
    // give true.
    return !first.startsWith(QLatin1Char('-')) || first == QLatin1String("--help") || first == QLatin1String("-h")
           || first == QLatin1String("--version");
}

QString usage()
{
    return Usage;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // With no arguments this is empty and falls through to the unknown-command message.
    const QString command = arguments.value(0);
    // Each handler gets only the arguments after the command name.
    if (command == QLatin1String("init"))
        return init(arguments.mid(1), out, err);
    if (command == QLatin1String("print-bill"))
        return printBill(arguments.mid(1), out, err);
    if (command == QLatin1String("bill-log"))
        return billLog(arguments.mid(1), out, err);
    if (command == QLatin1String("report"))
        return reports::runReportCommand(arguments.mid(1), out, err);
    if (command == QLatin1String("backup") || command == QLatin1String("restore"))
        return backupOrRestore(command, arguments.mid(1), out, err);
    if (command == QLatin1String("--version")) {
        out << "OrbitDESK " << programVersion() << "\n";
        return 0;
    }
    if (command == QLatin1String("help") || command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << Usage;
        return 0;
    }
    // An unknown command exits 2 and shows the full usage after naming it.
    err << "unknown command " << command << "\n" << Usage;
    return 2;
}

} // namespace headless
