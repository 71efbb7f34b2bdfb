#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "data/statement.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One queue ticket, a row of que_work.
struct QueueTicket
{
    int number = 0;   // que_no
    QDateTime issued; // que_beg, local time
    QString state;    // que_live: "1" waiting, "0" taken into service

    bool operator==(const QueueTicket &) const = default;
};

// The data of one queue window: its own connection and the statements on que_work.
// Every method throws DbError when the database refuses.
class QueueStore
{
public:
    static inline const QString Waiting = QStringLiteral("1");
    static inline const QString Taken = QStringLiteral("0");

    explicit QueueStore(const DatabaseLocation &location);

    // Every ticket, lowest number first.
    QList<QueueTicket> readAll();
    // The tickets still waiting, lowest number first.
    QList<QueueTicket> readWaiting();
    // The number the next ticket will get: the highest number in the table plus 1,
    // 1 when the table is empty.
    int nextNumber();

    // Issues a waiting ticket at `issued` and returns its number. The number is read and
    // written in one transaction that keeps every other writer of the table out, so two
    // counters pressing at the same moment never get the same number.
    int issue(const QDateTime &issued);
    // Writes the ticket back with its number and issue time unchanged and a new state.
    void setState(const QueueTicket &ticket, const QString &state);
    // Removes every ticket; numbering starts again at 1.
    void clear();

private:
    QList<QueueTicket> readTickets(bool waitingOnly);
    int highestNumber();

    Connection connection;
    Statement Query1;   // the lists and the highest number
    Statement add_edit; // insert, update and clear
};
