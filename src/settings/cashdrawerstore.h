#pragma once

#include "data/connection.h"
#include "data/location.h"

// The one setting of the cash drawer: COM_PORT of the working-system settings, read
// through a connection of its own ("cash") that lives as long as the store. The drawer
// window keeps the store only while it reads the port, so no connection stays open.
class CashDrawerStore
{
public:
    // Throws DbError when the database can't be opened.
    explicit CashDrawerStore(const DatabaseLocation &location);

    // The serial port the drawer hangs on: 2 when COM_PORT of the first sys_sys row is
    // "2", else 1 (also when there is no row). Throws DbError.
    int port();

    // 2 for "2", 1 for any other value.
    static int portOf(const QString &comPort);

private:
    Connection connection;
};
