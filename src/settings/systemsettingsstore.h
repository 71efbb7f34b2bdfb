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

    // A document-number prefix is complete when it is exactly 4 characters without the
    // blanks around it: reports tell the bill kind by the fifth character of a number.
    static bool isCompletePrefix(const QString &prefix);

    // The skin number stored as text; false for anything that is not a whole number.
    static bool skinNumber(const QString &text, int &number);

private:
    Connection connection;
    TableDataset Table4;
};
