#include "settings/serialports.h"

#include <QtGlobal>

QString SystemSerialPorts::deviceName(int number) const
{
    const bool second = number == 2;
    const QString chosen = qEnvironmentVariable(second ? SecondPortVariable : FirstPortVariable).trimmed();
    if (!chosen.isEmpty())
        return chosen;
#ifdef Q_OS_WIN
    return second ? QStringLiteral("COM2") : QStringLiteral("COM1");
#else
    return second ? QStringLiteral("/dev/ttyS1") : QStringLiteral("/dev/ttyS0");
#endif
}
