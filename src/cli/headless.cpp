#include "cli/headless.h"

#include "data/connection.h"
#include "data/installer.h"
#include "data/location.h"

#include <QCommandLineParser>
#include <QFile>

namespace headless {

namespace {

const QString Usage = QStringLiteral(
    "Usage: orbitdesk [--database URL]\n"
    "       orbitdesk COMMAND [options]\n"
    "\n"
    "Without a command the program opens its main window, on the database file\n"
    "dat_care.ABS in the working folder unless --database or the environment variable\n"
    "ORBITDESK_DATABASE names another (a file path or postgresql://user@host:port/db).\n"
    "\n"
    "Commands:\n"
    "  init --admin NAME --password-file FILE [--demo] [--database URL]\n"
    "        Create a new database with its first administrator (level 1). The password\n"
    "        is the first line of FILE. --demo adds a few customers, suppliers,\n"
    "        employees and products to try the program with.\n"
    "  help, --help\n"
    "        Show this text.\n");

int init(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    parser.addOptions({{QStringLiteral("admin"), QString(), QStringLiteral("name")},
                       {QStringLiteral("password-file"), QString(), QStringLiteral("file")},
                       {QStringLiteral("demo"), QString()},
                       {QStringLiteral("database"), QString(), QStringLiteral("url")}});
    if (!parser.parse(QStringList{QStringLiteral("orbitdesk")} + arguments)) {
        err << parser.errorText() << "\n";
        return 2;
    }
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
    QString password = QString::fromUtf8(file.readLine());
    while (password.endsWith(QLatin1Char('\n')) || password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    const QString admin = parser.value(QStringLiteral("admin"));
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
    const bool existed = location.exists();
    try {
        Connection connection(location, QStringLiteral("init"));
        Installer installer(connection);
        if (installer.isInstalled()) {
            err << "a database already exists at " << location.describe() << "; nothing was changed\n";
            return 1;
        }
        installer.install(admin, password, parser.isSet(QStringLiteral("demo")));
    } catch (const DbError &failure) {
        // A file this command created and could not fill is not left behind.
        if (!existed && location.engine == DatabaseLocation::Engine::Sqlite)
            QFile::remove(location.filePath);
        err << failure.text() << "\n";
        return 1;
    }
    out << "created the database at " << location.describe() << " with the administrator " << admin.trimmed()
        << "\n";
    return 0;
}

} // namespace

bool isHeadless(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    const QString &first = arguments.first();
    return first == QLatin1String("init") || first == QLatin1String("help") || first == QLatin1String("--help")
           || first == QLatin1String("-h");
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QString command = arguments.value(0);
    if (command == QLatin1String("init"))
        return init(arguments.mid(1), out, err);
    if (command == QLatin1String("help") || command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << Usage;
        return 0;
    }
    err << "unknown command " << command << "\n" << Usage;
    return 2;
}

} // namespace headless
