/*
 * Counter window that issues queue tickets. On opening it shows the highest number already issued,
 * and each press of Button1 issues the next number through QueueStore and shows it. Database
 * failures are shown in a dialog. If the store cannot be created, the window stays open with
 * nothing shown and the button does nothing. Closing drops the store and its connection before the
 * widget deletes itself.
 */
#include "queue/tque.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "queue/ticketgrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tque::Tque(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("Tque"));
    setWindowTitle(QStringLiteral(" ระบบเข้าคิว"));
    setAttribute(Qt::WA_DeleteOnClose);

    Panel1 = ticketgrid::numberPanel(this, Label1);
    Panel1->setMinimumSize(320, 180);
    Button1 = new QPushButton(QStringLiteral("กดรับคิว"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumHeight(48);
    Button2 = new QPushButton(QStringLiteral("เลิก"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setMinimumHeight(48);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1, 2);
    buttons->addWidget(Button2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, &Tque::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tque::Button2Click);

    move(100, 50);
    try {
        store = std::make_unique<QueueStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        // Returning here leaves store null, and Button1Click checks for that on every press.
        return;
    }
    try {
        // nextNumber minus one is the highest number in the table; on an empty table that is 0,
        // and the label stays blank.
        showIssued(store->nextNumber() - 1);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

Tque::~Tque() = default;

// The screen shows the ticket last issued, the one the customer has just taken;
// nothing before the first ticket.
void Tque::showIssued(int number) { Label1->setText(number > 0 ? QString::number(number) : QString()); }

void Tque::Button1Click()
{
    if (!store)
        return;
    try {
        showIssued(store->issue(context.clock.now()));
    } catch (const DbError &error) {
        // No ticket was issued; the number shown stays, and the customer may press again.
        context.dialogs.error(error.text());
    }
}

void Tque::Button2Click() { close(); }

void Tque::closeEvent(QCloseEvent *event)
{
    // This runs before the widget is deleted (WA_DeleteOnClose), so the connection is released as
    // soon as the window closes.
    store.reset(); // closes the connection
    event->accept();
}
