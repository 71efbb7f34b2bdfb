#pragma once

#include "common/refused.h"
#include "data/connection.h"
#include "data/location.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// How a customer paid (payment.method).
enum class PayMethod { Cash, Transfer, Card, Cheque };

namespace paymethod {
QString code(PayMethod method);    // "1" cash, "2" transfer or PromptPay, "3" card, "4" cheque
QString caption(PayMethod method); // "เงินสด", "โอน-พร้อมเพย์", "บัตร", "เช็ค"
std::optional<PayMethod> fromCode(const QString &code);
QList<PayMethod> all();
} // namespace paymethod

// The days of credit a customer's term (cust_cre) gives: its leading number ("30",
// "30 วัน"); 0 for cash ("สด"), an empty term or any other text.
int creditDays(const QString &term);

// A service/sale bill as payments see it; amounts in satang.
struct BillDue
{
    QString billNo;
    QDate billDate;
    QDate dueDate;          // null: none set (paid at once, or a bill of before payments)
    QString partyNo;
    qint64 grandTotal = 0;  // as closed (a held bill: as keyed so far)
    qint64 notes = 0;       // debit notes less credit notes, their VAT included
    qint64 beforeVat = 0;   // the value before VAT, notes included: what withholding is worked on
    qint64 paid = 0;        // received on the bill, deposits included
    qint64 withheld = 0;    // tax the customer withheld on it
    bool held = false;      // still being keyed (a deposit)
    bool cancelled = false;

    qint64 charged() const { return grandTotal + notes; }
    qint64 due() const { return charged() - paid - withheld; }
};

// What one payment pays of one bill (satang).
struct PaymentShare
{
    QString billNo;
    qint64 amount = 0;
    qint64 withholding = 0;

    bool operator==(const PaymentShare &) const = default;
};

// A payment to be received: one customer's, over one or several of their bills.
struct PaymentInput
{
    QString partyNo;
    QDateTime at;
    PayMethod method = PayMethod::Cash;
    QString reference;   // transfer, card or cheque reference
    QString certificate; // the withholding tax certificate (50 ทวิ) number
    QString user;        // who received it
    bool onBill = false; // its receipt is the bill itself (paid in full at closing)
    QList<PaymentShare> shares;

    qint64 amount() const;
    qint64 withholding() const;
};

// A payment received, under its receipt number.
struct Payment : PaymentInput
{
    QString receiptNo;
};

// How a bill being closed is paid.
struct Settlement
{
    bool onCredit = false; // ขายเชื่อ: due after the customer's credit days
    qint64 amount = 0;     // received now, change given back aside; 0: nothing now
    qint64 withholding = 0;
    PayMethod method = PayMethod::Cash;
    QString reference;
    QString certificate;
    QString user;
    QDateTime at;
    bool receiptOnBill = false; // when paid in full: the bill is the receipt too
};

// Money received from customers: deposits on held bills, payment at closing, payments
// later over one or several bills, each under a receipt number of its own series
// (prefix7 and seven digits). A bill whose payments and withheld tax reach what it
// charges (notes included) is paid (fg_paid "1"); one closed on credit or paid in part
// is owed (fg_paid "0"). Bills closed before payments were kept (fg_paid empty) count
// as paid. Writes throw Refused (nothing written) or DbError.
class PaymentStore
{
public:
    explicit PaymentStore(const DatabaseLocation &location);
    Connection &connection() { return db; }

    // Any service/sale bill, held or closed; Refused when there is none.
    BillDue bill(const QString &billNo);
    // The party's owed bills (closed, not cancelled, fg_paid "0"), oldest first.
    QList<BillDue> openBills(const QString &partyNo);
    // What the party owes over those bills.
    qint64 owedBy(const QString &partyNo);
    // The party's credit limit; none when it has none.
    std::optional<qint64> creditLimit(const QString &partyNo);

    // Receives one payment in its own transaction and returns it with its number.
    Payment receive(const PaymentInput &input);
    std::optional<Payment> payment(const QString &receiptNo);
    // The payments of a bill, in the order received.
    QList<Payment> paymentsOf(const QString &billNo) { return paymentsOf(db, billNo); }

    // In the caller's transaction:
    static BillDue dueOf(Connection &db, const QString &billNo);
    static QList<Payment> paymentsOf(Connection &db, const QString &billNo);
    // Checks the payment against what each bill owes, numbers and writes it, and marks
    // the closed bills it pays in full.
    static Payment record(Connection &db, const PaymentInput &input);
    // After a closed bill's lines or discount changed: refused when it would now charge
    // less than was paid on it; otherwise its paid flag follows what it still owes (a bill
    // of before payments were kept stays as it is).
    static void checkChangedBill(Connection &db, const QString &billNo);
    // After a note changed what a bill charges: its paid flag follows what it still owes
    // (a credit note below what was paid leaves money to give back, which is not refused).
    static void refreshPaidFlag(Connection &db, const QString &billNo);
    // Refused when money was received on the bill: its party can't change, nor can it go.
    static void refuseIfPaid(Connection &db, const QString &billNo, const QString &what);
    // The closing of heldNo under finalNo: its deposits follow the final number; then,
    // with a settlement, the payment taken now, the paid flag and the due date.
    static void settleClosing(Connection &db, const QString &heldNo, const QString &finalNo,
                              const Settlement *settlement);

    static constexpr int RunningWidth = 7;

private:
    static QList<BillDue> readDues(Connection &db, const QString &condition, const QString &name, const QString &value);
    static void writePaidFlag(Connection &db, const BillDue &bill);
    static Payment readPayment(Connection &db, const QString &receiptNo);

    Connection db;
};
