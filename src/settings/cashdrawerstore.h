#pragma once

#include "data/location.h"

// The one setting of the cash drawer: COM_PORT of the working-system settings.
class CashDrawerStore
{
public:
    explicit CashDrawerStore(const DatabaseLocation &location);

    // The serial port the drawer hangs on: 2 when COM_PORT of the first sys_sys row is
    // "2", else 1 (also when there is no row). Reads through a connection of its own
    // ("cash") that is closed again before returning; throws DbError.
    int port() const;

    // 2 for "2", 1 for any other value.
    static int portOf(const QString &comPort);

private:
    DatabaseLocation where;
};
