#pragma once

#include "queue/queuestore.h"

#include <QList>
#include <QStringList>

class QFrame;
class QLabel;
class QTableWidget;
class QWidget;

// Widgets the queue windows share: the read-only ticket list and the ticket number in
// large type.
namespace ticketgrid {

// A read-only list that selects whole rows, with centred columns under these titles;
// Tab passes on to the next control.
QTableWidget *create(QWidget *parent, const QStringList &titles);
// Shows the tickets' numbers, and their states when the list has a second column.
void fill(QTableWidget *grid, const QList<QueueTicket> &tickets);
// Makes `row` the current row of the list; nothing is current when the list is empty.
void moveTo(QTableWidget *grid, int row);

// A sunken panel (Panel1) holding a label (Label1) in large type.
QFrame *numberPanel(QWidget *parent, QLabel *&label);

} // namespace ticketgrid
