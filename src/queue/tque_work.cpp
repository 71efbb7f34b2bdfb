#include "queue/tque_work.h"

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "queue/ticketgrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

Tque_work::Tque_work(AppContext &context, QLabel *queueNumberTarget, QWidget *parent)
    : QWidget(parent), context(context), target(queueNumberTarget)
{
    setObjectName(QStringLiteral("Tque_work"));
    setWindowTitle(QStringLiteral(" ใช้งานตามเลขที่คิว"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A free window over the program's others, also when the bill window is its parent.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    DBGrid1 = ticketgrid::create(this, {QStringLiteral("คิวที่")});
    DBGrid1->setFixedWidth(160);
    Panel1 = ticketgrid::numberPanel(this, Label1);
    Panel1->setMinimumSize(260, 160);
    Button1 = new QPushButton(QStringLiteral("ใช้คิวนี้"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setMinimumHeight(40);
    Button2 = new QPushButton(QStringLiteral("เลิก"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setMinimumHeight(40);

    auto *layout = new QGridLayout(this);
    layout->addWidget(DBGrid1, 0, 0, 3, 1);
    layout->addWidget(Panel1, 0, 1);
    layout->addWidget(Button1, 1, 1);
    layout->addWidget(Button2, 2, 1);
    layout->setRowStretch(0, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(DBGrid1, &QTableWidget::cellClicked, this, &Tque_work::DBGrid1CellClick);
    // Moving with the keys changes the ticket "ใช้คิวนี้" takes as much as a click does.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &Tque_work::showCurrent);
    // Enter (or a double click) on a ticket takes it, as "ใช้คิวนี้" does.
    connect(DBGrid1, &QTableWidget::activated, this, &Tque_work::Button1Click);
    connect(Button1, &QPushButton::clicked, this, &Tque_work::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tque_work::Button2Click);

    move(100, 125);
    try {
        store = std::make_unique<QueueStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    reread();
}

Tque_work::~Tque_work() = default;

void Tque_work::reread()
{
    try {
        tickets = store->readWaiting();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    ticketgrid::fill(DBGrid1, tickets);
    ticketgrid::moveTo(DBGrid1, 0);
    showCurrent();
}

void Tque_work::showCurrent()
{
    const int row = DBGrid1->currentRow();
    Label1->setText(row >= 0 && row < tickets.size() ? QString::number(tickets[row].number) : QString());
}

void Tque_work::DBGrid1CellClick(int, int) { showCurrent(); }

void Tque_work::Button1Click()
{
    // A ticket is taken only into a bill: with the bill window gone it stays waiting.
    if (!target) {
        context.dialogs.information(
            QStringLiteral("หน้าต่างบันทึกบิลปิดไปแล้ว ยังไม่ได้ใช้คิวนี้ คิวยังรออยู่"));
        close();
        return;
    }
    const int row = DBGrid1->currentRow();
    // With no ticket waiting nothing is taken, and the bill shows queue number 0.
    int number = 0;
    if (row >= 0 && row < tickets.size()) {
        try {
            store->setState(tickets[row], QueueStore::Taken);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
            return;
        }
        number = tickets[row].number;
    }
    target->setText(QString::number(number));
    close();
}

void Tque_work::Button2Click() { close(); }

void Tque_work::closeEvent(QCloseEvent *event)
{
    store.reset(); // closes the connection
    event->accept();
}
