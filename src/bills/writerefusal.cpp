/*
 * Chooses how a refused write is told: the store's own text in an error box for invalid or deleted
 * records, otherwise the caller's lock message.
 */
#include "bills/writerefusal.h"

#include "common/dialogs.h"
#include "data/dberror.h"

void tellRefusedWrite(Dialogs &dialogs, const DbError &error, const QString &locked)
{
    const EngineCondition condition = error.condition();
    if (condition == EngineCondition::Invalid || condition == EngineCondition::RecordDeleted)
        dialogs.error(error.text());
    else
        dialogs.message(locked);
}
