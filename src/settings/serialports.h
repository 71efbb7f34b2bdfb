#pragma once

#include <QString>

// Which device the program opens for the first and the second serial port. The cash
// drawer window asks this instead of naming devices itself, so that a test (or a shop
// with a USB adapter) can put the drawer on another device.
class SerialPorts
{
public:
    virtual ~SerialPorts() = default;
    // The device of port `number`: 2 is the second port, any other number the first.
    virtual QString deviceName(int number) const = 0;
    // Whether port `number` is on this computer, so that a drawer may hang on it: by
    // default, whether its device exists.
    virtual bool present(int number) const;
};

// The ports of this computer: /dev/ttyS0 and /dev/ttyS1 on Linux (COM1 and COM2 on
// Windows), each replaced by the device named in ORBITDESK_SERIAL_PORT1 or
// ORBITDESK_SERIAL_PORT2 when that variable is set and not empty.
class SystemSerialPorts final : public SerialPorts
{
public:
    static constexpr const char *FirstPortVariable = "ORBITDESK_SERIAL_PORT1";
    static constexpr const char *SecondPortVariable = "ORBITDESK_SERIAL_PORT2";

    QString deviceName(int number) const override;
    // A device named by the variable is there; otherwise the system must list the port
    // as a serial port it has (a device node with no hardware behind it is not one).
    bool present(int number) const override;
};
