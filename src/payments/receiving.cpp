/*
 * Holds the pure arithmetic behind the payment window's proposals, all in satang: spreading an
 * amount over bills, rounding withholding tax, capping each bill's offer and counting overdue
 * days.
 */
#include "payments/receiving.h"

#include <algorithm>

namespace receiving {

QList<qint64> spreadOldestFirst(const QList<qint64> &room, qint64 amount)
{
    QList<qint64> shares;
    // A negative amount, or a negative room, counts as zero.
    qint64 left = std::max<qint64>(amount, 0);
    for (const qint64 space : room) {
        const qint64 share = std::clamp<qint64>(left, 0, std::max<qint64>(space, 0));
        shares.append(share);
        left -= share;
    }
    // Example: rooms {500, 300} with amount 1000 give 500 and 300, and the 200 left is added to
    // the last, giving {500, 500}.
    if (left > 0 && !shares.isEmpty())
        shares.last() += left;
    return shares;
}

// Adding 50 before the division rounds half up: 3 % of 1050 satang is 31.5, which becomes 32.
qint64 withholdingOn(qint64 beforeVat, int percent) { return (beforeVat * percent + 50) / 100; }

qint64 withholdingOffer(const BillDue &bill, int percent)
{
    const qint64 whole = withholdingOn(bill.beforeVat, percent);
    // Example: 3 % of 10000 is 300; with 100 withheld before and 150 due, the offer is clamp(200,
    // 0, 150) = 150.
    return std::clamp<qint64>(whole - bill.withheld, 0, std::max<qint64>(bill.due(), 0));
}

int daysOverdue(const BillDue &bill, const QDate &asOf)
{
    if (!bill.dueDate.isValid() || !asOf.isValid())
        return 0;
    return int(std::max<qint64>(bill.dueDate.daysTo(asOf), 0));
}

} // namespace receiving
