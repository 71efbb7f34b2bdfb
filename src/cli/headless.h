#pragma once

#include <QStringList>
#include <QTextStream>

// The commands the program runs without opening a window (for owners' scripts and for
// tests): `orbitdesk --help`, `orbitdesk init ...`, `orbitdesk print-bill ...`,
// `orbitdesk backup FILE`, `orbitdesk restore FILE`. Each
// accepts --database URL.
namespace headless {

// True when the arguments (without the program name) ask for a headless command: any
// first argument that is not an option is taken for a command, so a mistyped one is
// reported by run() instead of opening the main window.
bool isHeadless(const QStringList &arguments);
// The usage text of --help.
QString usage();
// True for the commands that draw (fonts, PDF): they need a GUI application object,
// which runs on the offscreen platform.
bool needsGuiApplication(const QStringList &arguments);
// Runs the command; the exit code of the program.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace headless
