#pragma once

#include <QStringList>
#include <QTextStream>

// The commands the program runs without opening a window (for owners' scripts and for
// tests): `orbitdesk --help`, `orbitdesk init ...`. Each accepts --database URL.
namespace headless {

// True when the arguments (without the program name) ask for a headless command.
bool isHeadless(const QStringList &arguments);
// Runs the command; the exit code of the program.
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace headless
