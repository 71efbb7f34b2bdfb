#pragma once

#include <QString>

#include <stdexcept>

// The conditions the program tells apart when the database refuses an operation. Each
// engine's own error codes are mapped onto these by its dialect.
enum class EngineCondition {
    Other,              // any other failure: shown with its own text
    Invalid,            // a value the column can't hold (checked before writing)
    Constraint,         // a unique key or check constraint refused the row
    TableLocked,        // another program holds the lock the write needs
    RecordLocked,       // another program holds the row being edited
    RecordChanged,      // the row was changed by another user since it was read
    RecordDeleted,      // the row was deleted by another user since it was read
    ChangedBeforeDelete, // the row to delete was changed by another user
    AlreadyDeleted,     // the row to delete was already deleted by another user
};

class DbError : public std::runtime_error
{
public:
    DbError(EngineCondition condition, const QString &text)
        : std::runtime_error(text.toStdString()), condition_(condition), text_(text)
    {
    }

    EngineCondition condition() const { return condition_; }
    // The engine's own wording (or ours, for the conditions we detect ourselves).
    const QString &text() const { return text_; }

private:
    EngineCondition condition_;
    QString text_;
};
