/*
 * Stores and reads customer payments on service/sale bills, working in satang while the tables
 * hold baht. Every bill lookup goes through readDues, which sums each bill's notes, payments and
 * withholding in one query; dueOf, bill, openBills and owedBy build on it. record checks each
 * share against what its bill owes under the numbering lock, numbers the receipt, writes one
 * payment row and one pay_bill row per share, then sets the paid flag of each closed bill. receive
 * wraps record in its own transaction. settleClosing moves a held bill's deposits to its final
 * number before it takes the closing payment and sets the flag and due date.
 */
#include "payments/paymentstore.h"

#include "billcore/money.h"
#include "billcore/numberseries.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "data/statement.h"
#include "data/storeddate.h"
#include "data/transaction.h"

#include <QRegularExpression>
#include <QSet>

namespace paymethod {

// The code is the enum position plus one: Cash "1", Transfer "2", Card "3", Cheque "4". Reordering
// the enum changes the meaning of codes already stored in payment.method.
QString code(PayMethod method) { return QString::number(int(method) + 1); }

// The switch covers all four methods, so the empty return after it is reached only for a value
// outside the enum.
QString caption(PayMethod method)
{
    switch (method) {
    case PayMethod::Cash:
        return QStringLiteral("เงินสด");
    case PayMethod::Transfer:
        return QStringLiteral("โอน-พร้อมเพย์");
    case PayMethod::Card:
        return QStringLiteral("บัตร");
    case PayMethod::Cheque:
        return QStringLiteral("เช็ค");
    }
    return {};
}

// The text is trimmed before it is compared, so " 2 " gives Transfer; empty or unknown text gives
// nullopt.
std::optional<PayMethod> fromCode(const QString &code)
{
    for (const PayMethod method : all())
        if (paymethod::code(method) == code.trimmed())
            return method;
    return std::nullopt;
}

QList<PayMethod> all() { return {PayMethod::Cash, PayMethod::Transfer, PayMethod::Card, PayMethod::Cheque}; }

} // namespace paymethod

// Only one to four digits after optional leading spaces are taken, so "30 วัน" gives 30 and
// "12345" gives 1234; text that does not start with a digit, such as "สด", gives 0.
int creditDays(const QString &term)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d{1,4})"));
    const QRegularExpressionMatch match = leadingNumber.match(term);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Sums the shares; with no shares it gives 0.
qint64 PaymentInput::amount() const
{
    qint64 sum = 0;
    for (const PaymentShare &share : shares)
        sum += share.amount;
    return sum;
}

qint64 PaymentInput::withholding() const
{
    qint64 sum = 0;
    for (const PaymentShare &share : shares)
        sum += share.withholding;
    return sum;
}

namespace {

qint64 satangOf(const QVariant &value) { return rounding::satang(value.toDouble()); }

const QString Caption = QStringLiteral("ใบเสร็จรับเงิน");

} // namespace

PaymentStore::PaymentStore(const DatabaseLocation &location) : db(location, QStringLiteral("payment")) {}

// The reads below rely on fixed column positions: 0 to 5 from the bill header, 6 the cancel flag,
// 7 notes with VAT, 8 notes without VAT, 9 paid, 10 withheld. When a table is absent, literal
// zeros keep those positions. The condition is spliced into the SQL, and only the one named value
// is bound.
QList<BillDue> PaymentStore::readDues(Connection &db, const QString &condition, const QString &name, const QString &value)
{
    // What notes and payments add up to per bill; a database of before them has none.
    const bool notes = db.hasTable(QStringLiteral("debt_note"));
    const bool payments = db.hasTable(QStringLiteral("pay_bill"));
    Statement query(db);
    query << QStringLiteral(" select h.bill_no, h.bill_date, h.due_date, h.cust_no, h.grand_total, h.vat, ")
          << db.columnOrNull(QStringLiteral("g_sale"), QStringLiteral("fg_cancel"), QStringLiteral("h.fg_cancel"))
          << (notes ? QStringLiteral(", (select coalesce(sum(case when n.note_kind = 'D' then n.diff + n.vat else -(n.diff + n.vat) end), 0) "
                                     "     from debt_note n where n.bill_no = h.bill_no), "
                                     "  (select coalesce(sum(case when n.note_kind = 'D' then n.diff else -n.diff end), 0) "
                                     "     from debt_note n where n.bill_no = h.bill_no) ")
                    : QStringLiteral(", 0, 0 "))
          << (payments ? QStringLiteral(", (select coalesce(sum(p.amount), 0) from pay_bill p where p.bill_no = h.bill_no), "
                                        "  (select coalesce(sum(p.wht), 0) from pay_bill p where p.bill_no = h.bill_no) ")
                       : QStringLiteral(", 0, 0 "))
          << QStringLiteral(" from g_sale h where ") + condition
          << QStringLiteral(" order by h.bill_date, h.bill_no ");
    query.bind(name, value);
    query.open();
    QList<BillDue> dues;
    while (query.next()) {
        BillDue due;
        due.billNo = query.value(0).toString();
        due.billDate = storedDate(query.value(1));
        due.dueDate = storedDate(query.value(2));
        due.partyNo = query.value(3).toString();
        due.grandTotal = satangOf(query.value(4));
        due.notes = satangOf(query.value(7));
        // Grand total less VAT, plus the notes' net value without VAT. Example: a grand total of
        // 10700 with VAT of 700 and a credit note of 1000 gives 10700 - 700 - 1000 = 9000.
        due.beforeVat = satangOf(query.value(4)) - satangOf(query.value(5)) + satangOf(query.value(8));
        due.paid = satangOf(query.value(9));
        due.withheld = satangOf(query.value(10));
        // A bill counts as held only by its number, when it starts with "TEMP".
        due.held = due.billNo.startsWith(QLatin1String("TEMP"));
        // Only a flag reading "1" means cancelled, so an empty or null flag leaves the bill live.
        due.cancelled = query.value(6).toString() == QLatin1String("1");
        dues.append(due);
    }
    return dues;
}

BillDue PaymentStore::dueOf(Connection &db, const QString &billNo)
{
    // Only one row can be read, and the first one is taken; the trimmed number also goes into the
    // message when no row is found.
    const QList<BillDue> found = readDues(db, QStringLiteral(" h.bill_no = :pbill_no "), QStringLiteral(":pbill_no"), billNo.trimmed());
    if (found.isEmpty())
        throw Refused(QStringLiteral("ไม่พบบิลเลขที่ %1").arg(billNo.trimmed()));
    return found.first();
}

BillDue PaymentStore::bill(const QString &billNo) { return dueOf(db, billNo); }

QList<BillDue> PaymentStore::openBills(const QString &partyNo)
{
    QList<BillDue> open;
    // The SQL keeps only bills flagged "0"; the loop then drops cancelled and held bills and any
    // bill owing nothing or less, such as one a credit note has overpaid.
    for (const BillDue &due : readDues(db, QStringLiteral(" h.cust_no = :pcust_no and h.fg_paid = '0' "),
                                       QStringLiteral(":pcust_no"), partyNo))
        if (!due.cancelled && !due.held && due.due() > 0)
            open.append(due);
    return open;
}

qint64 PaymentStore::owedBy(const QString &partyNo)
{
    qint64 owed = 0;
    for (const BillDue &due : openBills(partyNo))
        owed += due.due();
    return owed;
}

std::optional<qint64> PaymentStore::creditLimit(const QString &partyNo)
{
    Statement query(db);
    query << QStringLiteral(" select ")
                 + db.columnOrNull(QStringLiteral("customer"), QStringLiteral("cust_limit"), QStringLiteral("cust_limit"))
                 + QStringLiteral(" from customer where cust_no = :pcust_no ");
    query.bind(QStringLiteral(":pcust_no"), partyNo);
    query.open();
    // A missing customer row, a null limit and a limit of zero or below all give nullopt, so a
    // limit of 0 reads as no limit rather than no credit.
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    const qint64 limit = satangOf(query.value(0));
    if (limit <= 0)
        return std::nullopt;
    return limit;
}

Payment PaymentStore::receive(const PaymentInput &input)
{
    Transaction transaction(db);
    // When record throws, commit is never reached.
    Payment payment = record(db, input);
    transaction.commit();
    return payment;
}

Payment PaymentStore::record(Connection &db, const PaymentInput &input)
{
    if (input.shares.isEmpty())
        throw Refused(QStringLiteral("กรุณาเลือกบิลที่รับชำระ"));
    // Under the numbering lock no other payment of these bills is saved meanwhile, so
    // what they owe is read as it stays.
    numberseries::lock(db);
    QSet<QString> seen;
    QList<BillDue> dues;
    for (const PaymentShare &share : input.shares) {
        // Negative amounts are refused before the zero check, so a share of 1000 with withholding
        // of -1000 is refused here instead of passing as a sum of zero.
        if (share.amount < 0 || share.withholding < 0)
            throw Refused(QStringLiteral("ยอดรับชำระต้องไม่ติดลบ"));
        if (share.amount + share.withholding == 0)
            throw Refused(QStringLiteral("กรุณาระบุยอดรับชำระของบิล %1").arg(share.billNo));
        // The duplicate check comes before the bill is read, so a repeated number is refused even
        // if the bill does not exist.
        if (seen.contains(share.billNo))
            throw Refused(QStringLiteral("บิล %1 ซ้ำในการรับชำระครั้งเดียวกัน").arg(share.billNo));
        seen.insert(share.billNo);
        const BillDue due = dueOf(db, share.billNo);
        if (due.cancelled)
            throw Refused(QStringLiteral("บิล %1 ถูกยกเลิกแล้ว รับชำระไม่ได้").arg(due.billNo));
        if (due.partyNo != input.partyNo)
            throw Refused(QStringLiteral("บิล %1 ไม่ใช่ของลูกค้ารหัส %2").arg(due.billNo, input.partyNo));
        // Amount and withholding together may not pass what the bill still owes. Example: with
        // 500.00 owing, 450.00 received plus 60.00 withheld makes 510.00, which is refused.
        if (share.amount + share.withholding > due.due())
            throw Refused(QStringLiteral("ยอดชำระ %1 บาท เกินยอดค้างชำระของบิล %2 (ค้างชำระ %3 บาท)")
                              .arg(FormatSatang(share.amount + share.withholding), due.billNo, FormatSatang(due.due())));
        dues.append(due);
    }
    // Any withholding across the shares needs a certificate number; the check comes after every
    // bill has been checked.
    if (input.withholding() > 0 && input.certificate.trimmed().isEmpty())
        throw Refused(QStringLiteral("กรุณาระบุเลขที่หนังสือรับรองการหักภาษี ณ ที่จ่าย (50 ทวิ)"));

    Payment payment;
    // The input fields are copied into the payment's base part; only the receipt number is added
    // after this.
    static_cast<PaymentInput &>(payment) = input;
    payment.receiptNo = numberseries::nextPrefixed(db, QStringLiteral("prefix7"), Caption, QStringLiteral("payment"),
                                                   QStringLiteral("rcpt_no"), RunningWidth);
    Statement header(db);
    header << QStringLiteral(" insert into payment (rcpt_no, pay_date, cust_no, amount, method, ref, wht, wht_cert, usrname, on_bill) ")
           << QStringLiteral(" values (:prcpt_no, :ppay_date, :pcust_no, :pamount, :pmethod, :pref, :pwht, :pwht_cert, :pusrname, :pon_bill) ");
    header.checkAgainst(QStringLiteral("payment"))
        .bind(QStringLiteral(":prcpt_no"), payment.receiptNo)
        .bind(QStringLiteral(":ppay_date"), input.at)
        .bind(QStringLiteral(":pcust_no"), input.partyNo)
        .bind(QStringLiteral(":pamount"), rounding::baht(input.amount()))
        .bind(QStringLiteral(":pmethod"), paymethod::code(input.method))
        .bind(QStringLiteral(":pref"), input.reference.trimmed())
        .bind(QStringLiteral(":pwht"), rounding::baht(input.withholding()))
        .bind(QStringLiteral(":pwht_cert"), input.certificate.trimmed())
        .bind(QStringLiteral(":pusrname"), input.user)
        .bind(QStringLiteral(":pon_bill"), input.onBill ? QStringLiteral("1") : QStringLiteral("0"));
    header.execute();
    for (const PaymentShare &share : input.shares) {
        Statement row(db);
        row << QStringLiteral(" insert into pay_bill (rcpt_no, bill_no, amount, wht) values (:prcpt_no, :pbill_no, :pamount, :pwht) ");
        row.checkAgainst(QStringLiteral("pay_bill"))
            .bind(QStringLiteral(":prcpt_no"), payment.receiptNo)
            .bind(QStringLiteral(":pbill_no"), share.billNo)
            .bind(QStringLiteral(":pamount"), rounding::baht(share.amount))
            .bind(QStringLiteral(":pwht"), rounding::baht(share.withholding));
        row.execute();
    }
    // dues[i] matches shares[i] because both lists were filled in the same loop order. Each due
    // was read before the insert, so the share is added to get what the bill owes afterwards. Held
    // bills keep their flag until settleClosing sets it at closing.
    for (int i = 0; i < dues.size(); ++i) {
        BillDue after = dues[i];
        after.paid += input.shares[i].amount;
        after.withheld += input.shares[i].withholding;
        if (!after.held)
            writePaidFlag(db, after);
    }
    return payment;
}

void PaymentStore::checkChangedBill(Connection &db, const QString &billNo)
{
    if (!db.hasTable(QStringLiteral("pay_bill")))
        return;
    // Example: a bill changed to charge 800.00 after 1000.00 was paid gives a due of -200.00,
    // which is refused; a due of zero or above only updates the flag.
    const BillDue bill = dueOf(db, billNo);
    if (bill.due() < 0)
        throw Refused(QStringLiteral("บิล %1 รับชำระแล้ว %2 บาท ยอดบิลจะต่ำกว่ายอดที่รับชำระไม่ได้")
                          .arg(bill.billNo, FormatSatang(bill.paid + bill.withheld)));
    writePaidFlag(db, bill);
}

void PaymentStore::refreshPaidFlag(Connection &db, const QString &billNo)
{
    // Unlike checkChangedBill, this refuses nothing, so a negative due here still marks the bill
    // paid.
    if (db.hasTable(QStringLiteral("pay_bill")))
        writePaidFlag(db, dueOf(db, billNo));
}

void PaymentStore::writePaidFlag(Connection &db, const BillDue &bill)
{
    // Bills closed before payments were kept (an empty flag) stay as they are.
    Statement flag(db);
    flag << QStringLiteral(" update g_sale set fg_paid = :pfg_paid where bill_no = :pbill_no and fg_paid in ('0', '1') ");
    // Anything owing zero or less, overpaid included, is flagged "1".
    flag.bind(QStringLiteral(":pfg_paid"), bill.due() <= 0 ? QStringLiteral("1") : QStringLiteral("0"))
        .bind(QStringLiteral(":pbill_no"), bill.billNo);
    flag.execute();
}

void PaymentStore::refuseIfPaid(Connection &db, const QString &billNo, const QString &what)
{
    if (!db.hasTable(QStringLiteral("pay_bill")))
        return;
    Statement query(db);
    query << QStringLiteral(" select rcpt_no from pay_bill where bill_no = :pbill_no ");
    query.bind(QStringLiteral(":pbill_no"), billNo);
    query.open();
    // One pay_bill row is enough to refuse, and the message names the first receipt found; `what`
    // is placed after "จึง" in the text.
    if (query.next())
        throw Refused(QStringLiteral("บิล %1 รับชำระแล้ว (ใบเสร็จ %2) จึง%3ไม่ได้").arg(billNo, query.value(0).toString(), what));
}

void PaymentStore::settleClosing(Connection &db, const QString &heldNo, const QString &finalNo,
                                 const Settlement *settlement)
{
    Statement follow(db);
    // This runs even without a settlement, so deposits taken under the held number stay attached
    // to the bill under its final number.
    follow << QStringLiteral(" update pay_bill set bill_no = :pfinal where bill_no = :pheld ");
    follow.bind(QStringLiteral(":pfinal"), finalNo).bind(QStringLiteral(":pheld"), heldNo);
    follow.execute();
    // Without a settlement the flag and due date are left as they were.
    if (!settlement)
        return;

    // Read after the move, so bill.paid already includes the deposits.
    BillDue bill = dueOf(db, finalNo);
    if (settlement->amount + settlement->withholding > 0) {
        PaymentInput input;
        input.partyNo = bill.partyNo;
        input.at = settlement->at;
        input.method = settlement->method;
        input.reference = settlement->reference;
        input.certificate = settlement->certificate;
        input.user = settlement->user;
        input.shares = {{finalNo, settlement->amount, settlement->withholding}};
        // The bill is the receipt only when nothing was paid before and this payment covers
        // exactly what is owed. Example: 950.00 received plus 50.00 withheld on a bill owing
        // 1000.00 with no deposit qualifies; the same payment after a 200.00 deposit does not,
        // because paid is then 200.00.
        input.onBill = settlement->receiptOnBill && bill.paid == 0
                       && settlement->amount + settlement->withholding == bill.due();
        // record applies all its checks here too, so overpaying at closing is refused the same
        // way.
        record(db, input);
        // The local copy is updated instead of read again, so the flag and due date below see this
        // payment.
        bill.paid += settlement->amount;
        bill.withheld += settlement->withholding;
    }

    QDate due;
    if (settlement->onCredit) {
        Statement term(db);
        term << QStringLiteral(" select cust_cre from customer where cust_no = :pcust_no ");
        term.bind(QStringLiteral(":pcust_no"), bill.partyNo);
        term.open();
        // The due date is the bill date plus the customer's credit days; with no customer row it
        // counts 0 days and falls on the bill date.
        due = bill.billDate.addDays(term.next() ? creditDays(term.value(0).toString()) : 0);
    } else if (bill.due() > 0) {
        due = bill.billDate; // paid in part: the rest is due at once
    }
    Statement header(db);
    header << QStringLiteral(" update g_sale set fg_paid = :pfg_paid, due_date = :pdue_date where bill_no = :pbill_no ");
    // A bill paid in full and not on credit gets no due date, so thai::EmptyDate is stored.
    header.bind(QStringLiteral(":pfg_paid"), bill.due() <= 0 ? QStringLiteral("1") : QStringLiteral("0"))
        .bind(QStringLiteral(":pdue_date"), due.isValid() ? due : thai::EmptyDate())
        .bind(QStringLiteral(":pbill_no"), finalNo);
    header.execute();
}

Payment PaymentStore::readPayment(Connection &db, const QString &receiptNo)
{
    Payment payment;
    Statement header(db);
    header << QStringLiteral(" select rcpt_no, pay_date, cust_no, method, ref, wht_cert, usrname, on_bill ")
           << QStringLiteral(" from payment where rcpt_no = :prcpt_no ");
    header.bind(QStringLiteral(":prcpt_no"), receiptNo);
    header.open();
    if (!header.next())
        return payment;
    payment.receiptNo = header.value(0).toString();
    payment.at = dateTimeValue(header.value(1));
    payment.partyNo = header.value(2).toString();
    // A method code that cannot be read falls back to Cash.
    payment.method = paymethod::fromCode(header.value(3).toString()).value_or(PayMethod::Cash);
    payment.reference = header.value(4).toString();
    payment.certificate = header.value(5).toString();
    payment.user = header.value(6).toString();
    payment.onBill = header.value(7).toString() == QLatin1String("1");

    Statement shares(db);
    // Shares come back in share_id order.
    shares << QStringLiteral(" select bill_no, amount, wht from pay_bill where rcpt_no = :prcpt_no order by share_id ");
    shares.bind(QStringLiteral(":prcpt_no"), receiptNo);
    shares.open();
    while (shares.next())
        payment.shares.append({shares.value(0).toString(), satangOf(shares.value(1)), satangOf(shares.value(2))});
    return payment;
}

std::optional<Payment> PaymentStore::payment(const QString &receiptNo)
{
    if (!db.hasTable(QStringLiteral("payment")))
        return std::nullopt;
    // The number is trimmed here, while readPayment and paymentsOf use it exactly as given.
    Payment found = readPayment(db, receiptNo.trimmed());
    if (found.receiptNo.isEmpty())
        return std::nullopt;
    return found;
}

QList<Payment> PaymentStore::paymentsOf(Connection &db, const QString &billNo)
{
    if (!db.hasTable(QStringLiteral("pay_bill")))
        return {};
    QStringList numbers;
    {
        Statement query(db);
        query << QStringLiteral(" select b.rcpt_no from pay_bill b join payment p on p.rcpt_no = b.rcpt_no ")
              << QStringLiteral(" where b.bill_no = :pbill_no order by p.pay_date, p.pay_id ");
        query.bind(QStringLiteral(":pbill_no"), billNo);
        query.open();
        while (query.next())
            numbers.append(query.value(0).toString());
    }
    QList<Payment> payments;
    for (const QString &number : numbers)
        payments.append(readPayment(db, number));
    return payments;
}
