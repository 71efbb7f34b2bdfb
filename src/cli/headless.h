#pragma once

#include <QStringList>
#include <QTextStream>

// The commands the program runs without opening a window (for owners' scripts and for
// tests): `orbitdesk --help`, `orbitdesk init ...`, `orbitdesk print-bill ...`,
// `orbitdesk backup FILE`, `orbitdesk restore FILE`. Each
// accepts --database URL.
namespace headless {

// True when the arguments (without the program name) ask for a headless command.
bool isHeadless(const QStringList &arguments);
// True for the commands that draw (fonts, PDF): they need a GUI application object,
// which runs on the offscreen platform.
bool needsGuiApplication(const QStringList &arguments);
// Runs the command; the exit code of the program.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace headless
