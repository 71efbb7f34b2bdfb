#include "settings/systemsettingsstore.h"

SystemSettingsStore::SystemSettingsStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("sys_care")), Table4(connection, QStringLiteral("sys_sys"))
{
}

bool SystemSettingsStore::isCompletePrefix(const QString &prefix) { return prefix.trimmed().size() == 4; }

bool SystemSettingsStore::skinNumber(const QString &text, int &number)
{
    bool ok = false;
    number = text.trimmed().toInt(&ok);
    return ok;
}
