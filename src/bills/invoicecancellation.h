#pragma once

#include "bills/billeditstore.h"

#include <QDateTime>
#include <QString>

class Random;

// A cancellation the bill or the request does not allow.
class CancelRefused : public Refused
{
public:
    using Refused::Refused;
};

// What a cancellation did.
struct Cancellation
{
    QString billNo;        // the cancelled tax invoice
    QString partyNo;       // its customer
    QString replacementNo; // the held bill started in its place ("TEMP..."); empty when none was asked for
};

// Cancelling a tax invoice issued with wrong particulars: a closed VAT service/sale bill
// keeps its number and lines but is marked cancelled (fg_cancel "1"), its sold lines
// count nowhere any more (stk_post 1 becomes BillKind::CancelledStockPost, so the stock
// comes back through the stock sums), and the record of changes keeps who cancelled it,
// when and why. When asked, the same transaction starts a held bill of the same kind for
// the same customer with copies of its lines, naming the cancelled number in `replaces`,
// for the bill window to correct and close under a new number.
//
// Cancelling takes the numbering lock first, as every note does, so a note can't be
// saved on the bill meanwhile. Methods throw CancelRefused or DbError.
class InvoiceCancellation
{
public:
    InvoiceCancellation(const DatabaseLocation &location, const QString &userName);

    // Why the bill may not be cancelled, or empty when it may: it must be a closed VAT
    // service/sale bill, not cancelled already and without credit or debit notes.
    QString refusal(const QString &billNo);

    // Cancels the bill for `reason` (required) and, with `replace`, starts the held bill
    // in its place under a held number drawn from `random`. The replacement is refused,
    // before anything is written, when the customer has a held bill already (the bill
    // window shows one held bill per customer) or is no longer in the register.
    Cancellation cancel(const QString &billNo, const QString &reason, bool replace, Random &random,
                        const QDateTime &now);

    static QString actionName() { return QStringLiteral("ยกเลิกใบกำกับภาษี"); }

private:
    QString refusalOf(const QString &billNo, const std::optional<ClosedBill> &header);
    // The header of that number as stored, held until the transaction ends (if any).
    std::optional<ClosedBill> header(const QString &billNo);
    QString firstNote(const QString &billNo);
    void refuseReplacement(const ClosedBill &bill);
    QString startReplacement(const ClosedBill &bill, Random &random, const QDateTime &now);

    BillEditStore edits;
};
