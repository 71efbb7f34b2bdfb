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

// The row operations of anything edited row by row (a TableDataset, or a store that keeps
// one), answered through the shared dialogs; each is true when done. A refused edit or
// delete re-reads the rows; a refused save first drops the edit, so that the row shows
// what the database now holds instead of overwriting another user's work.
template <typename Rows>
bool editRow(Rows &rows, Dialogs &dialogs)
{
    return attempt([&rows] { rows.edit(); }, EditError, dialogs, [&rows] { rows.refresh(); });
}

template <typename Rows>
bool postRow(Rows &rows, Dialogs &dialogs)
{
    return attempt([&rows] { rows.post(); }, PostError, dialogs, [&rows] {
        rows.cancel();
        rows.refresh();
    });
}

template <typename Rows>
bool removeRow(Rows &rows, Dialogs &dialogs)
{
    return attempt([&rows] { rows.remove(); }, DeleteError, dialogs, [&rows] { rows.refresh(); });
}
