#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "data/tabledataset.h"

#include <QString>

// The data of the working-system settings window: its own connection and the one row
// of sys_sys, edited directly (Table4).
class SystemSettingsStore
{
public:
    // Throws DbError when the database can't be opened.
    explicit SystemSettingsStore(const DatabaseLocation &location);

    // Table4, not yet opened.
    TableDataset &table() { return Table4; }

    // Why a document-number prefix can't be used, or empty when it can. A prefix is four
    // letters or digits, as reports tell the bill kind by the fifth character of a
    // number; and never "TEMP", the head of a held bill's number, or every closed bill of
    // the kind would be taken for a held one. `caption` names the prefix's row.
    static QString prefixProblem(const QString &prefix, const QString &caption);

    // The skin number stored as text; false for anything that is not a whole number.
    static bool skinNumber(const QString &text, int &number);

private:
    Connection connection;
    TableDataset Table4;
};
