#include "settings/tpoke.h"

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "settings/cashdrawerstore.h"
#include "settings/serialports.h"

#include <QByteArray>
#include <QFont>
#include <QPushButton>
#include <QSerialPort>
#include <QVBoxLayout>

namespace {

// What the drawer opens on: the character "0".
constexpr char DrawerCommand = 0x30;
constexpr int WriteTimeoutMs = 100;

const SerialPorts &systemPorts()
{
    static const SystemSerialPorts ports;
    return ports;
}

} // namespace

TPoke::TPoke(AppContext &context, QWidget *parent) : TPoke(context, systemPorts(), parent) {}

TPoke::TPoke(AppContext &context, const SerialPorts &ports, QWidget *parent)
    : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("TPoke"));
    setWindowTitle(QStringLiteral("Velta_CashDrawer"));
    setAttribute(Qt::WA_DeleteOnClose);

    Button1 = new QPushButton(QStringLiteral("เปิดลิ้นชัก"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    QFont big = Button1->font();
    big.setPointSize(20);
    big.setBold(true);
    Button1->setFont(big);
    Button1->setMinimumSize(280, 140);
    Button1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Button1);

    ComPort = new QSerialPort(this);
    ComPort->setObjectName(QStringLiteral("ComPort"));
    openPort(ports);

    connect(Button1, &QPushButton::clicked, this, &TPoke::Button1Click);
}

// The serial line closes with ComPort, a child of the window.
TPoke::~TPoke() = default;

void TPoke::openPort(const SerialPorts &ports)
{
    int port = 1;
    try {
        port = CashDrawerStore(context.location).port();
    } catch (const DbError &error) {
        // Without the setting the drawer stays on the first port.
        context.dialogs.error(error.text());
    }

    ComPort->setPortName(ports.deviceName(port));
    ComPort->setBaudRate(QSerialPort::Baud9600);
    ComPort->setDataBits(QSerialPort::Data8);
    ComPort->setParity(QSerialPort::NoParity);
    ComPort->setStopBits(QSerialPort::OneStop);
    ComPort->setFlowControl(QSerialPort::SoftwareControl);
    // The drawer never answers: the line is opened for writing only.
    if (!ComPort->open(QIODevice::WriteOnly))
        context.dialogs.error(QStringLiteral("Cannot open %1: %2").arg(ComPort->portName(), ComPort->errorString()));
}

void TPoke::Button1Click()
{
    if (!ComPort->isOpen())
        return;
    ComPort->write(QByteArray(1, DrawerCommand));
    ComPort->waitForBytesWritten(WriteTimeoutMs);
}
