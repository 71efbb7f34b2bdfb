#pragma once

#include <QString>

#include <optional>

class Dialogs;

// The first bill of a head asks for its running number: six digits, 000001 proposed.
// An answer that is not six digits is said and asked again; std::nullopt when the
// question is cancelled.
std::optional<QString> askFirstRunningNumber(Dialogs &dialogs);
