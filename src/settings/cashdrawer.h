#pragma once

#include "data/location.h"

#include <QString>

class QSerialPort;
class SerialPorts;

// The cash drawer on its serial line: the line's settings and the byte that opens it,
// shared by the drawer window and the counter that opens it on a cash payment.
namespace cashdrawer {

// Sets the line up for the drawer on `device`: 9600 baud, 8 data bits, no parity, one
// stop bit, XON/XOFF.
void setUp(QSerialPort &port, const QString &device);

// Sends the opening byte; false when the line is closed or the byte could not be written.
bool kick(QSerialPort &port);

// Opens the drawer on the port the working-system settings choose (COM_PORT), when
// that port is on this computer. Returns an empty text when it opened or there is no
// drawer, else why it could not be opened. Throws DbError when the setting can't be read.
QString openAfterPayment(const DatabaseLocation &location, const SerialPorts &ports);

} // namespace cashdrawer
