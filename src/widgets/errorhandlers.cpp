/*
 * Maps a failed database operation's DbError condition to a message and an ErrorOutcome, with one
 * mapper each for save, edit and delete. attempt() runs the retry loop with one of them: it runs
 * the operation and hands any DbError to the handler. For either Refresh outcome it then calls
 * refresh. After that it loops again on Retry or RefreshAndRetry, and returns false on Abort or
 * RefreshAndAbort. Any condition a mapper does not name shows the error's own text and aborts.
 */
#include "widgets/errorhandlers.h"

#include "common/dialogs.h"

namespace {

ErrorOutcome retryIfYes(Dialogs &dialogs, const QString &question)
{
    // A yes answer tries the operation again; no ends it.
    return dialogs.warningYesNo(question) ? ErrorOutcome::Retry : ErrorOutcome::Abort;
}

ErrorOutcome showOwnMessage(const DbError &error, Dialogs &dialogs)
{
    dialogs.error(error.text());
    return ErrorOutcome::Abort;
}

// Shared by PostError and EditError; only the outcome that follows the warning differs between
// them.
const QString ModifiedElsewhere =
    QStringLiteral("Record  modified โดยผู้ใช้คนอื่น . ข้อมูลจะถูกปรับปรุง ให้เป็นปัจจุบัน");
const QString DeletedElsewhere =
    QStringLiteral("Record ถูกลบ โดยผู้ใช้คนอื่น . ข้อมูลจะถูกปรับปรุง ให้เป็นปัจจุบัน");

} // namespace

ErrorOutcome PostError(const DbError &error, Dialogs &dialogs)
{
    switch (error.condition()) {
    case EngineCondition::Constraint:
        dialogs.error(error.text() + QStringLiteral(". Please change the record to make the constraint satisfied ")
                      + QStringLiteral("and re-post the record."));
        return ErrorOutcome::Abort;
    case EngineCondition::TableLocked:
    case EngineCondition::RecordLocked:
        // For a save, a table lock and a record lock both get the same table-locked question.
        return retryIfYes(dialogs, QStringLiteral("The table is locked. Do you want to try to post this record again?"));
    // Saving over a row someone else changed or removed would undo their work: the
    // window is brought up to date and the save is not repeated.
    case EngineCondition::RecordChanged:
        dialogs.warning(ModifiedElsewhere);
        return ErrorOutcome::RefreshAndAbort;
    case EngineCondition::RecordDeleted:
        dialogs.warning(DeletedElsewhere);
        return ErrorOutcome::RefreshAndAbort;
    default:
        return showOwnMessage(error, dialogs);
    }
}

ErrorOutcome EditError(const DbError &error, Dialogs &dialogs)
{
    switch (error.condition()) {
    case EngineCondition::TableLocked:
        return retryIfYes(dialogs, QStringLiteral("Table locked. ต้องการลองใหม่อีกครั้งหรือไม่ ?"));
    case EngineCondition::RecordLocked:
        return retryIfYes(dialogs, QStringLiteral("Record locked ต้องการลองใหม่อีกครั้งหรือไม่ ?"));
    case EngineCondition::RecordChanged:
        dialogs.warning(ModifiedElsewhere);
        // An edit, unlike a save, is tried again once the row has been re-read, because nothing
        // typed is lost by starting the edit over.
        return ErrorOutcome::RefreshAndRetry;
    case EngineCondition::RecordDeleted:
        dialogs.warning(DeletedElsewhere);
        return ErrorOutcome::RefreshAndRetry;
    default:
        return showOwnMessage(error, dialogs);
    }
}

ErrorOutcome DeleteError(const DbError &error, Dialogs &dialogs)
{
    switch (error.condition()) {
    case EngineCondition::TableLocked:
        return retryIfYes(dialogs, QStringLiteral("Table locked. ต้องการจะลบ record นี้ อีกหรือไม่ ?"));
    case EngineCondition::RecordLocked:
        return retryIfYes(dialogs, QStringLiteral("Record locked. ต้องการจะลบ record นี้ อีกหรือไม่ ?"));
    // Delete has its own changed and already-deleted conditions. RecordChanged and RecordDeleted
    // are not named here, so they fall to the default message and abort.
    case EngineCondition::ChangedBeforeDelete:
        dialogs.warning(QStringLiteral("Record ที่จะลบถูกเปลี่ยนแปลง แก้ไข โดยผู้ใช้คนอื่น.  ลองอีกครั้ง ."));
        return ErrorOutcome::RefreshAndAbort;
    case EngineCondition::AlreadyDeleted:
        dialogs.warning(QStringLiteral(
            "Record ที่ต้องการลบ ได้ถูกลบไปแล้วโดยผู้ใช้คนอื่น .ข้อมูลจะถูกปรับปรุง ให้เป็นปัจจุบัน ."));
        return ErrorOutcome::RefreshAndAbort;
    default:
        return showOwnMessage(error, dialogs);
    }
}

bool attempt(const std::function<void()> &operation, ErrorHandler handler, Dialogs &dialogs,
             const std::function<void()> &refresh)
{
    // Ends only on success or on an aborting outcome. A lock that persists asks the user on every
    // pass, so answering no is what ends it.
    for (;;) {
        try {
            operation();
            return true;
        } catch (const DbError &error) {
            const ErrorOutcome outcome = handler(error, dialogs);
            // With no refresh given, a Refresh outcome just continues or aborts as it says.
            if ((outcome == ErrorOutcome::RefreshAndRetry || outcome == ErrorOutcome::RefreshAndAbort) && refresh) {
                try {
                    refresh();
                } catch (const DbError &refreshError) {
                    dialogs.error(refreshError.text());
                    // A failed refresh shows its own error and ends the attempt with false, even
                    // for RefreshAndRetry.
                    return false;
                }
            }
            // Retry and RefreshAndRetry fall through here and the loop runs the operation again.
            if (outcome == ErrorOutcome::Abort || outcome == ErrorOutcome::RefreshAndAbort)
                return false;
        }
    }
}
