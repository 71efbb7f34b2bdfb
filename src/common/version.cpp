#include "common/version.h"

// The build defines ORBITDESK_VERSION as the bare version (1.0) for this file alone.
#ifndef ORBITDESK_VERSION
#error "the build names no version"
#endif
#define ORBITDESK_TEXT(value) #value
#define ORBITDESK_TEXT_OF(macro) ORBITDESK_TEXT(macro)

QString programVersion() { return QStringLiteral(ORBITDESK_TEXT_OF(ORBITDESK_VERSION)); }
