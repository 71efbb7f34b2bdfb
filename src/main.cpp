// The program's entry point: a headless command, or the main window.

#include "common/version.h"
#include "common/appstate.h"
#include "widgets/appcontext.h"
#include "app/firststart.h"
#include "app/messageboxdialogs.h"
#include "printouts/billprint.h"
#include "printouts/report/printfonts.h"
#include "app/tmain.h"
#include "app/windowcatalog.h"
#include "common/clock.h"
#include "common/random.h"
#include "printouts/report/printpreview.h"
#include "registers/trepsale.h"
#include "cli/headless.h"
#include "data/connection.h"
#include "data/location.h"
#include "data/statistics.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/thaiqttexts.h"
#include "widgets/uifont.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <memory>

namespace {

int runHeadless(int argc, char *argv[], const QStringList &arguments)
{
    // Commands that draw need fonts and a paint device, but never a display.
    std::unique_ptr<QCoreApplication> app;
    if (headless::needsGuiApplication(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return headless::run(QCoreApplication::arguments().mid(1), out, err);
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (headless::isHeadless(arguments))
        return runHeadless(argc, argv, arguments);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("OrbitDESK ") + programVersion());
    ButtonEnterKey::install();
    UiFont::apply();
    ThaiQtTexts thaiQtTexts;
    QCoreApplication::installTranslator(&thaiQtTexts);

    QCommandLineParser parser;
    const QCommandLineOption database(QStringLiteral("database"), QString(), QStringLiteral("url"));
    // Used by the start-up benchmark: quit as soon as the main window has been shown.
    const QCommandLineOption benchStartup(QStringLiteral("bench-startup"));
    parser.addOptions({database, benchStartup});
    MessageBoxDialogs dialogs;
    if (!parser.parse(app.arguments())) {
        dialogs.error(parser.errorText() + QStringLiteral("\n\norbitdesk --help"));
        return 2;
    }

    if (!parser.positionalArguments().isEmpty()) {
        // "orbitdesk --database x bakup": a command after the options is not one.
        QTextStream(stderr) << "unexpected argument " << parser.positionalArguments().first() << "\n"
                            << headless::usage();
        return 2;
    }

    DatabaseLocation location;
    QString error;
    if (!DatabaseLocation::resolve(parser.value(database), location, &error)) {
        dialogs.error(error);
        return 2;
    }

    installPrintFontSubstitutions();
    if (!prepareDatabase(location, dialogs))
        return 0;

    AppState state;
    TMAIN mainWindow(location, state, dialogs);
    // The printouts live for the whole run: the bill layouts' items keep the state
    // the last printing left them in.
    BillPrinter billPrinter(location);
    TrepSale employeeList(location);
    MessageBoxDialogs windowDialogs(&mainWindow);
    SystemClock clock;
    SystemRandom random;
    PrintPreview preview(&mainWindow);
    AppContext context{location, state, windowDialogs, clock, random, preview, billPrinter, mainWindow};
    registerWindows(mainWindow, context, employeeList);
    mainWindow.showMaximized();
    if (parser.isSet(benchStartup)) {
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); }); // quit() would ask the window to close
        return app.exec();
    }
    const int exitCode = app.exec();
    try {
        // Once a day, at the close: the planner's figures follow the growing tables.
        Connection upkeep(location, QStringLiteral("upkeep"));
        statistics::updateIfDue(upkeep, clock);
    } catch (const DbError &) {
        // Only the speed of later statements depends on it; the next close tries again.
    }
    return exitCode;
}
