/*
 * Opens the cash drawer by writing one byte on a serial line. setUp() gives the line its settings,
 * and kick() sends the byte on a line already open. openAfterPayment() chains the two for the port
 * read from the settings, turning a closed line or a failed write into a message with the port
 * name and the error text.
 */
#include "settings/cashdrawer.h"

#include "settings/cashdrawerstore.h"
#include "settings/serialports.h"

#include <QByteArray>
#include <QSerialPort>

namespace cashdrawer {

namespace {

// What the drawer opens on: the character "0".
constexpr char DrawerCommand = 0x30;
// How long kick() waits for the byte to leave the port before it looks at what is still pending.
constexpr int WriteTimeoutMs = 100;

} // namespace

void setUp(QSerialPort &port, const QString &device)
{
    port.setPortName(device);
    port.setBaudRate(QSerialPort::Baud9600);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::SoftwareControl);
}

bool kick(QSerialPort &port)
{
    if (!port.isOpen())
        return false;
    if (port.write(QByteArray(1, DrawerCommand)) != 1)
        return false;
    // A byte flushed before the wait starts leaves nothing pending, and that counts as sent as
    // well.
    return port.waitForBytesWritten(WriteTimeoutMs) || port.bytesToWrite() == 0;
}

QString openAfterPayment(const DatabaseLocation &location, const SerialPorts &ports)
{
    const int number = CashDrawerStore(location).port();
    // A port that is not on this computer means no drawer, which is not an error: the empty text
    // means there is nothing to report.
    if (!ports.present(number))
        return {};
    QSerialPort port;
    setUp(port, ports.deviceName(number));
    // The drawer never answers: the line is opened for writing only.
    if (!port.open(QIODevice::WriteOnly))
        return QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้ (%1: %2)").arg(port.portName(), port.errorString());
    if (!kick(port))
        return QStringLiteral("เปิดลิ้นชักเก็บเงินไม่ได้ (%1: %2)").arg(port.portName(), port.errorString());
    return {};
}

} // namespace cashdrawer
