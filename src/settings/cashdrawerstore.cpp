/*
 * Reads the drawer's port number from the first sys_sys row and maps its text to port 1 or 2.
 */
#include "settings/cashdrawerstore.h"

#include "data/statement.h"

CashDrawerStore::CashDrawerStore(const DatabaseLocation &location) : connection(location, QStringLiteral("cash")) {}

int CashDrawerStore::port()
{
    Statement settings(connection);
    settings << QStringLiteral("select com_port from sys_sys");
    settings.open();
    return portOf(settings.next() ? settings.value(0).toString() : QString());
}

// The match is exact, so " 2" or "02" give port 1.
int CashDrawerStore::portOf(const QString &comPort) { return comPort == QLatin1String("2") ? 2 : 1; }
