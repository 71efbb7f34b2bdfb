/*
 * Maps port numbers to device names, letting an environment variable replace the platform default,
 * and decides whether a port is present.
 */
#include "settings/serialports.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QtGlobal>

QString SystemSerialPorts::deviceName(int number) const
{
    // Only 2 picks the second port; 0, 3 or a negative number all mean the first.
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

bool SerialPorts::present(int number) const { return QFileInfo::exists(deviceName(number)); }

bool SystemSerialPorts::present(int number) const
{
    // A device named by the variable counts as present without being looked up.
    if (!qEnvironmentVariable(number == 2 ? SecondPortVariable : FirstPortVariable).trimmed().isEmpty())
        return true;
    const QString device = deviceName(number);
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        if (port.systemLocation() == device || port.portName() == device)
            return true;
    return false;
}
