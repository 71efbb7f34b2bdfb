/*
 * Management window over every ticket in que_work. It has a grid of numbers and states, a label
 * with the current ticket's number, buttons that mark the current ticket taken or waiting, a
 * button that deletes the whole queue, and a quit button. reread is the one path that reloads: it
 * copies the rows into tickets, refills the grid, selects the first row and shows or hides the
 * action buttons. tickets and the grid rows stay index-aligned, so the current grid row picks the
 * ticket that showCurrent and changeState act on. A failed change or clear is shown in a dialog
 * and leaves the list as it was.
 */
#include "queue/tque_manage.h"

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "queue/ticketgrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumHeight(36);
    return b;
}

} // namespace

Tque_manage::Tque_manage(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("Tque_manage"));
    setWindowTitle(QStringLiteral(" บริหารคิว"));
    setAttribute(Qt::WA_DeleteOnClose);

    DBGrid1 = ticketgrid::create(this, {QStringLiteral("คิวที่"), QStringLiteral("สถานะ")});
    DBGrid1->setFixedSize(240, 320);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont large = Label1->font();
    large.setPointSize(48);
    large.setBold(true);
    Label1->setFont(large);
    Label1->setMinimumWidth(200);
    Button1 = button(this, "Button1", QStringLiteral("แก้ไข คิวนี้ (0)"));
    Button4 = button(this, "Button4", QStringLiteral("แก้ไข คิวนี้ (1)"));
    Button3 = button(this, "Button3", QStringLiteral("ลบ คิวทั้งหมด"));
    Button2 = button(this, "Button2", QStringLiteral("เลิก"));

    auto *side = new QVBoxLayout;
    side->addWidget(Label1);
    side->addWidget(Button1);
    side->addWidget(Button4);
    side->addWidget(Button3);
    side->addStretch();
    side->addWidget(Button2);
    auto *layout = new QGridLayout(this);
    layout->addWidget(DBGrid1, 0, 0);
    layout->addLayout(side, 0, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(DBGrid1, &QTableWidget::cellClicked, this, &Tque_manage::DBGrid1CellClick);
    // Moving with the keys changes the ticket the buttons act on as much as a click does.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &Tque_manage::showCurrent);
    connect(Button1, &QPushButton::clicked, this, &Tque_manage::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &Tque_manage::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &Tque_manage::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &Tque_manage::Button2Click);

    move(100, 50);
    try {
        store = std::make_unique<QueueStore>(context.location);
    } catch (const DbError &error) {
        // If creation fails, store stays null, reread then returns false, and the branch below
        // empties the window.
        context.dialogs.error(error.text());
    }
    if (!reread()) {
        // Nothing could be read: nothing to act on either.
        tickets.clear();
        ticketgrid::fill(DBGrid1, tickets);
        for (QPushButton *action : {Button1, Button4, Button3})
            action->setVisible(false);
    }
}

Tque_manage::~Tque_manage() = default;

bool Tque_manage::reread()
{
    if (!store)
        return false;
    try {
        // tickets is replaced before the grid is refilled, because refilling moves the current
        // cell, and showCurrent, reached through currentCellChanged, indexes tickets by row.
        tickets = store->readAll();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    ticketgrid::fill(DBGrid1, tickets);
    ticketgrid::moveTo(DBGrid1, 0);
    showCurrent();
    // The actions need a ticket to act on.
    for (QPushButton *action : {Button1, Button4, Button3})
        action->setVisible(!tickets.isEmpty());
    return true;
}

void Tque_manage::showCurrent()
{
    const int row = DBGrid1->currentRow();
    // A row with no ticket, such as -1 on an empty grid, clears the label.
    Label1->setText(row >= 0 && row < tickets.size() ? QString::number(tickets[row].number) : QString());
}

void Tque_manage::DBGrid1CellClick(int, int) { showCurrent(); }

void Tque_manage::changeState(const QString &state)
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= tickets.size())
        return;
    try {
        store->setState(tickets[row], state);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (reread())
        ticketgrid::moveTo(DBGrid1, row); // back on the ticket just changed
}

void Tque_manage::Button1Click() { changeState(QueueStore::Taken); }
void Tque_manage::Button4Click() { changeState(QueueStore::Waiting); }

void Tque_manage::Button3Click()
{
    if (!context.dialogs.confirmDelete(QStringLiteral("ต้องการลบข้อมูลนี้ ?")))
        return;
    if (!store)
        return;
    try {
        store->clear();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    // The list is reread after the clear; it is empty unless a row numbered 0 remains, and in that
    // case reread hides the actions.
    reread();
}

void Tque_manage::Button2Click() { close(); }

void Tque_manage::closeEvent(QCloseEvent *event)
{
    store.reset(); // closes the connection
    event->accept();
}
