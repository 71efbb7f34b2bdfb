#pragma once

#include "data/dberror.h"

#include <functional>

class Dialogs;

// The shared answers to a failed save, edit or delete of a row: the message the user
// sees and what happens next. Every window that edits rows uses these same three.
enum class ErrorOutcome { Abort, Retry, RefreshAndRetry, RefreshAndAbort };

ErrorOutcome PostError(const DbError &error, Dialogs &dialogs);
ErrorOutcome EditError(const DbError &error, Dialogs &dialogs);
ErrorOutcome DeleteError(const DbError &error, Dialogs &dialogs);

using ErrorHandler = ErrorOutcome (*)(const DbError &, Dialogs &);

// Runs the operation until it succeeds, the handler aborts it, or the user declines to
// retry. `refresh` re-reads the window's data when the handler asks for it. True when
// the operation succeeded.
bool attempt(const std::function<void()> &operation, ErrorHandler handler, Dialogs &dialogs,
             const std::function<void()> &refresh = {});
