#pragma once

#include "payments/paymentstore.h"

#include <QList>

// How the payment window proposes what one payment pays of each owed bill. Amounts in
// satang; the PaymentStore still checks every share when the payment is saved.
namespace receiving {

// The share of each bill when `amount` is spread over them oldest first: each bill up to
// its room (what it still owes, less the tax withheld on it now). What is left over the
// whole is put on the newest bill, so that saving names the bill it would overpay.
QList<qint64> spreadOldestFirst(const QList<qint64> &room, qint64 amount);

// The tax withheld at the rate (3 %: services) on a value before VAT, rounded half up to
// the satang, as the certificate shows it.
qint64 withholdingOn(qint64 beforeVat, int percent = 3);

// The withholding tax offered on a bill: the rate (3 %: services) of its value before
// VAT, less what was withheld on it before; never more than it owes.
qint64 withholdingOffer(const BillDue &bill, int percent = 3);

// Days past the due date on `asOf`; 0 when not yet due or with no due date.
int daysOverdue(const BillDue &bill, const QDate &asOf);

} // namespace receiving
