#pragma once

#include "data/storeddate.h"

#include <QDate>
#include <QString>
#include <QVariant>

class Statement;

// One saved line of a bill.
struct BillLine
{
    qint64 id = 0;          // bill_id
    QString billNo;
    QDate billDate;
    QString productNo;      // accessory_no
    QString productName;    // accessory_name
    QString accessoryType;  // "0" part, "1" service
    QString projType;       // the product's pro_type
    QString unitName;
    double qty = 0;
    double price = 0;
    double discRate = 0;
    QString taxStatus;
    double taxRate = 0;
    double total = 0;
    int stockPost = 0;
};

// The columns a BillLine is read from, in the order billLineOf takes them, each prefixed
// with the line table's alias in the statement ("l" gives "l.bill_id, l.bill_no, ...").
QString billLineColumns(const QString &alias);
// How many columns billLineOf takes; columns after them are the statement's own.
inline constexpr int BillLineColumnCount = 15;
// The current row of a statement that selected billLineColumns first.
BillLine billLineOf(const Statement &row);
