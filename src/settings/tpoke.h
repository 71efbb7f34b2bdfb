#pragma once

#include <QWidget>

struct AppContext;
class QPushButton;
class QSerialPort;
class SerialPorts;

// The cash drawer: one large button that sends the drawer its opening byte over the
// serial port chosen in the working-system settings (COM_PORT). The port is opened
// when the window is created and stays open until the window closes.
class TPoke : public QWidget
{
    Q_OBJECT

public:
    TPoke(AppContext &context, QWidget *parent = nullptr);
    // The same window on the devices that `ports` names (used only while constructing).
    TPoke(AppContext &context, const SerialPorts &ports, QWidget *parent = nullptr);
    ~TPoke() override;

    // Writes the byte 0x30 once when the port is open; a failed write is not reported.
    void Button1Click();

    QPushButton *Button1;
    // The drawer's serial line: 9600 baud, 8 data bits, no parity, one stop bit,
    // XON/XOFF. Closed when it could not be opened.
    QSerialPort *ComPort;

private:
    void openPort(const SerialPorts &ports);

    AppContext &context;
};
