/*
 * Builds the cash drawer window: one button and a serial line. The line is opened once, at
 * construction, on the device of the port the settings choose. The port number is read through a
 * short-lived CashDrawerStore and the device name comes from a SerialPorts. Each click then writes
 * the opening byte on the line that is already open.
 */
#include "settings/tpoke.h"

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "settings/cashdrawer.h"
#include "settings/cashdrawerstore.h"
#include "settings/serialports.h"

#include <QFont>
#include <QPushButton>
#include <QSerialPort>
#include <QVBoxLayout>

namespace {

const SerialPorts &systemPorts()
{
    // A function-local static, built on first use and kept for the life of the program, so the
    // reference handed to the delegating constructor never dangles.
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
        // The store is a temporary, so its connection closes as soon as the port number is read.
        port = CashDrawerStore(context.location).port();
    } catch (const DbError &error) {
        // Without the setting the drawer stays on the first port.
        context.dialogs.error(error.text());
    }

    cashdrawer::setUp(*ComPort, ports.deviceName(port));
    // The drawer never answers: the line is opened for writing only.
    if (!ComPort->open(QIODevice::WriteOnly))
        context.dialogs.error(QStringLiteral("Cannot open %1: %2").arg(ComPort->portName(), ComPort->errorString()));
}

void TPoke::Button1Click()
{
    cashdrawer::kick(*ComPort);
}
