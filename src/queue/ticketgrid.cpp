/*
 * Builds the widgets the queue windows share: a read-only ticket grid, a filler for it, a clamped
 * row mover and a panel with a large number. fill sets the row count before it writes cells, so
 * the grid has one row per ticket. moveTo keeps the current row inside that range.
 */
#include "queue/ticketgrid.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace ticketgrid {

QTableWidget *create(QWidget *parent, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Tab leaves the list for the window's buttons instead of walking its cells.
    grid->setTabKeyNavigation(false);
    return grid;
}

void fill(QTableWidget *grid, const QList<QueueTicket> &tickets)
{
    const auto cell = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    // Resizing first lets setItem replace each remaining row's cells, and rows beyond the list are
    // dropped.
    grid->setRowCount(int(tickets.size()));
    for (int row = 0; row < tickets.size(); ++row) {
        grid->setItem(row, 0, cell(QString::number(tickets[row].number)));
        // The state column is written only for grids built with two titles.
        if (grid->columnCount() > 1)
            grid->setItem(row, 1, cell(tickets[row].state));
    }
}

void moveTo(QTableWidget *grid, int row)
{
    if (grid->rowCount() == 0)
        return;
    // A row outside the range is pulled to the nearest end: with 3 rows, 7 becomes 2 and -1
    // becomes 0.
    grid->setCurrentCell(std::clamp(row, 0, grid->rowCount() - 1), 0);
}

QFrame *numberPanel(QWidget *parent, QLabel *&label)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // The label is handed back through the reference and belongs to the panel.
    label = new QLabel(panel);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    QFont large = label->font();
    large.setPointSize(72);
    large.setBold(true);
    label->setFont(large);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(label);
    return panel;
}

} // namespace ticketgrid
