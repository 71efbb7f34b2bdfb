/*
 * Reads from the database everything a printed bill, receipt or credit/debit note needs and
 * gathers it into one BillPrintData. Each load opens its own connection and fills the
 * establishment, header, lines, party and printer offsets through the helpers below. It takes the
 * totals from the lines for a bill, from the payment for a receipt and from the note's saved
 * figures for a note. Receipts and notes are shaped into the same line fields a bill's detail band
 * reads, so one layout prints all three. Columns an older database may lack are selected through
 * columnOrNull and read as null.
 */
#include "printouts/billprintstore.h"

#include "data/connection.h"
#include "data/statement.h"
#include "common/thaitext.h"
#include "data/storeddate.h"
#include "payments/promptpay.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>

namespace {

QString textOf(const Statement &q, const char *field)
{
    return q.value(QString::fromLatin1(field)).toString();
}

BillEstablishment readEstablishment(Connection &connection)
{
    BillEstablishment e;
    Statement q(connection);
    // The branch is read as null from a database that predates it (read-only commands).
    q << QStringLiteral(" select of_name, of_add1, of_add2, of_add4, of_zip, of_tel, of_fax, of_email, of_taxid, ")
      << connection.columnOrNull(QStringLiteral("crestsys"), QStringLiteral("of_branch"), QStringLiteral("of_branch"))
             + QStringLiteral(" as of_branch, ")
      << connection.columnOrNull(QStringLiteral("crestsys"), QStringLiteral("of_promptpay"), QStringLiteral("of_promptpay"))
             + QStringLiteral(" as of_promptpay from crestsys ");
    q.open();
    // When crestsys has no row, every field of the establishment stays empty.
    if (q.next()) {
        e.name = textOf(q, "of_name");
        e.add1 = textOf(q, "of_add1");
        e.add2 = textOf(q, "of_add2");
        e.add4 = textOf(q, "of_add4");
        e.zip = textOf(q, "of_zip");
        e.tel = textOf(q, "of_tel");
        e.fax = textOf(q, "of_fax");
        e.email = textOf(q, "of_email");
        e.taxId = textOf(q, "of_taxid");
        e.branch = textOf(q, "of_branch");
        // Trimmed so that padding in the column does not reach promptpay::parseId.
        e.promptPayId = textOf(q, "of_promptpay").trimmed();
    }
    return e;
}

BillHeader readHeader(Connection &connection, const BillTables &tables, const QString &billNo)
{
    BillHeader h;
    Statement q(connection);
    // The cancellation columns are read as null where the table has none (stock-in bills,
    // or a database that predates them opened by a read-only command).
    q << QStringLiteral("select distinct(bill_no) , bill_date , cust_no , sale_no ,  discount , app_date, ")
      << connection.columnOrNull(tables.header, QStringLiteral("fg_cancel"), QStringLiteral("fg_cancel"))
             + QStringLiteral(" as fg_cancel, ")
             + connection.columnOrNull(tables.header, QStringLiteral("replaces"), QStringLiteral("replaces"))
             + QStringLiteral(" as replaces, ")
             + connection.columnOrNull(tables.header, QStringLiteral("fg_paid"), QStringLiteral("fg_paid"))
             + QStringLiteral(" as fg_paid from ") + tables.header + QStringLiteral(" where bill_no = :mmwork_no ");
    q.bind(QStringLiteral(":mmwork_no"), billNo);
    q.open();
    // With no matching header row, h keeps its defaults, including a null bill date, which load()
    // relies on.
    if (q.next()) {
        h.billNo = textOf(q, "bill_no");
        h.billDate = dateValue(q.value(QStringLiteral("bill_date")));
        h.custNo = textOf(q, "cust_no");
        h.saleNo = textOf(q, "sale_no");
        h.discount = q.value(QStringLiteral("discount")).toDouble();
        h.appDate = dateValue(q.value(QStringLiteral("app_date")));
        // Only the exact text "1" marks a cancelled bill, so a null fg_cancel from columnOrNull
        // reads as not cancelled.
        h.cancelled = textOf(q, "fg_cancel") == QLatin1String("1");
        h.replaces = textOf(q, "replaces").trimmed();
        // Kept as trimmed text because load() compares it with "0".
        h.paid = textOf(q, "fg_paid").trimmed();
    }
    return h;
}

report::Dataset readLines(Connection &connection, const BillTables &tables, const QString &billNo)
{
    Statement q(connection);
    // Ordered by bill_id so the lines print in that order.
    q << QStringLiteral(" select * from ") + tables.line + QStringLiteral(" where bill_no =:bill_no ")
      << QStringLiteral(" order by bill_id ");
    q.bind(QStringLiteral(":bill_no"), billNo);
    q.open();
    report::Dataset lines;
    // The field names come from the result record, so every column of the line table is kept in
    // table order, and each row below holds its values by position in that same order.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        lines.fields.append(record.fieldName(i));
    while (q.next()) {
        QVariantList row;
        row.reserve(lines.fields.size());
        for (int i = 0; i < lines.fields.size(); ++i)
            row.append(q.value(i));
        lines.rows.append(row);
    }
    return lines;
}

BillPrintParty readParty(Connection &connection, const BillTables &tables, const QString &custNo)
{
    BillPrintParty p;
    Statement q(connection);
    q << QStringLiteral(" select cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_card, ")
      << connection.columnOrNull(tables.party, QStringLiteral("cust_branch"), QStringLiteral("cust_branch"))
             + QStringLiteral(" as cust_branch from ") + tables.party
      << QStringLiteral(" where cust_no =:cust_no ");
    q.bind(QStringLiteral(":cust_no"), custNo);
    q.open();
    // An unknown customer number leaves every party field empty.
    if (q.next()) {
        p.custNo = textOf(q, "cust_no");
        p.custName = textOf(q, "cust_name");
        p.add1 = textOf(q, "cust_add1");
        p.add2 = textOf(q, "cust_add2");
        p.add4 = textOf(q, "cust_add4");
        p.zip = textOf(q, "cust_zip");
        p.tel = textOf(q, "cust_tel");
        p.taxId = textOf(q, "cust_card").trimmed();
        p.branch = textOf(q, "cust_branch").trimmed();
    }
    return p;
}

bool headerExists(Connection &connection, const QString &table, const QString &billNo)
{
    Statement q(connection);
    q << QStringLiteral(" select bill_id from ") + table + QStringLiteral(" where bill_no = :pbill_no ");
    q.bind(QStringLiteral(":pbill_no"), billNo);
    q.open();
    // True when at least one header row has that bill number.
    return q.next();
}

// The amounts of the lines (fields TOTAL and TAX_RATE).
QList<LineAmount> amountsOf(const report::Dataset &lines)
{
    QList<LineAmount> amounts;
    for (int row = 0; row < lines.count(); ++row)
        amounts.append({lines.value(row, QStringLiteral("TOTAL")).toDouble(),
                        lines.value(row, QStringLiteral("TAX_RATE")).toDouble()});
    return amounts;
}

void readPrinterOffsets(Connection &connection, BillPrintData &data)
{
    Statement q(connection);
    q << QStringLiteral("select * from  sys_sys");
    q.open();
    // Only the first row of sys_sys is read; with none, the offsets keep their defaults.
    if (q.next()) {
        data.prnTop = q.value(QStringLiteral("prn_top")).toDouble();
        data.prnLeft = q.value(QStringLiteral("prn_left")).toDouble();
    }
}

// What a note line prints as: its name says what changed.
QString printedName(const Note &note, const NoteLine &line)
{
    // An "R" line gets one prefix, a "P" line a prefix that depends on whether the note is a
    // credit or a debit note, and any other line prints its product name alone.
    if (line.lineKind == QLatin1String("R"))
        return QStringLiteral("รับคืน ") + line.productName;
    if (line.lineKind == QLatin1String("P"))
        return (note.kind == NoteKind::Credit ? QStringLiteral("ลดราคา ") : QStringLiteral("เพิ่มราคา ")) + line.productName;
    return line.productName;
}

// The note's lines as the rows of a bill layout's detail band.
report::Dataset noteRows(const Note &note)
{
    report::Dataset rows;
    // The same field names a bill's lines use for the detail band, so the bill layouts print a
    // note unchanged; the serial-number field is always empty.
    rows.fields = {QStringLiteral("ACCESSORY_NO"), QStringLiteral("ACCESSORY_NAME"), QStringLiteral("ACCESSORY_SN"),
                   QStringLiteral("QTY"),          QStringLiteral("UNIT_NAME"),      QStringLiteral("PRICE"),
                   QStringLiteral("DISC_RATE"),    QStringLiteral("TOTAL"),          QStringLiteral("TAX_RATE")};
    for (const NoteLine &line : note.lines)
        rows.rows.append({line.productNo, printedName(note, line), QString(), line.qty, line.unit, line.price,
                          line.discRate, line.total, line.taxRate});
    return rows;
}

bool hasPromptPay(const BillEstablishment &establishment)
{
    // True only when parseId accepts the establishment's ID.
    return promptpay::parseId(establishment.promptPayId).has_value();
}

// What the bill still owes after the payment `receiptNo`: what it owes now, with what
// the payments received after that one took off it given back.
qint64 owedAfter(PaymentStore &payments, const BillDue &bill, const QString &receiptNo)
{
    // Works from the present balance backwards. For example, a bill now owing 300 that had receipt
    // R1 and then R2 paying 200 with nothing withheld gives 300 + 200 = 500 when printing R1.
    // Later means later in the order paymentsOf lists them; when receiptNo is not among them, the
    // present balance is returned.
    qint64 owed = bill.due();
    bool after = false;
    for (const Payment &later : payments.paymentsOf(bill.billNo)) {
        if (after)
            for (const PaymentShare &share : later.shares)
                if (share.billNo == bill.billNo)
                    owed += share.amount + share.withholding;
        // Set after the add-back, so the receipt's own share is never given back.
        after = after || later.receiptNo == receiptNo;
    }
    return owed;
}

// The bills a receipt paid as the rows of a bill layout's detail band: the bill's number,
// its date, what it charges, the tax withheld on it and the amount paid of it.
const QStringList ReceiptFields{QStringLiteral("ACCESSORY_NO"), QStringLiteral("ACCESSORY_NAME"),
                                QStringLiteral("ACCESSORY_SN"), QStringLiteral("QTY"),
                                QStringLiteral("UNIT_NAME"),    QStringLiteral("PRICE"),
                                QStringLiteral("DISC_RATE"),    QStringLiteral("TOTAL"),
                                QStringLiteral("TAX_RATE")};

} // namespace

BillPrintStore::BillPrintStore(const DatabaseLocation &location) : where(location) {}

BillPrintData BillPrintStore::load(const BillKind &kind, const QString &billNo) const
{
    // Each load opens its own named connection for this one reading.
    Connection connection(where, QStringLiteral("bill-print"));
    const BillTables tables = kind.tables();
    BillPrintData data;
    data.establishment = readEstablishment(connection);
    data.header = readHeader(connection, tables, billNo);
    data.lines = readLines(connection, tables, billNo);
    // The header's discount is taken off whatever the kind; only VAT kinds add tax.
    data.totals = billTotals(amountsOf(data.lines), data.header.discount, kind.isVat());
    data.party = readParty(connection, tables, data.header.custNo);
    readPrinterOffsets(connection, data);
    // A null bill date means the header had no date or no header row matched; payments are then
    // not looked up at all.
    if (kind.isSale() && !data.header.billDate.isNull()) {
        PaymentStore payments(where);
        const QList<Payment> received = payments.paymentsOf(billNo);
        // When several payments were taken on the bill, the last one paymentsOf lists is the one
        // kept.
        for (const Payment &payment : received)
            if (payment.onBill)
                data.paidOnBill = payment;
        // True when the bill has any payment or its fg_paid is "0".
        data.paymentsKept = !received.isEmpty() || data.header.paid == QLatin1String("0");
        if (hasPromptPay(data.establishment))
            data.promptPayDue = std::max<qint64>(0, payments.bill(billNo).due());
    }
    return data;
}

BillPrintData BillPrintStore::loadReceipt(const QString &receiptNo) const
{
    BillPrintData data;
    PaymentStore payments(where);
    // An unknown receipt leaves the header, party and totals at their defaults and the lines with
    // field names but no rows.
    data.receipt = payments.payment(receiptNo);
    Connection connection(where, QStringLiteral("receipt-print"));
    data.establishment = readEstablishment(connection);
    data.lines.fields = ReceiptFields;
    if (data.receipt) {
        const Payment &payment = *data.receipt;
        data.header.billNo = payment.receiptNo;
        // The printed date is the date part of the payment's timestamp.
        data.header.billDate = payment.at.date();
        data.header.custNo = payment.partyNo;
        // The sale-number field carries the user recorded on the payment.
        data.header.saleNo = payment.user;
        const bool qr = hasPromptPay(data.establishment);
        for (const PaymentShare &share : payment.shares) {
            BillDue bill;
            bill.billNo = share.billNo;
            try {
                // bill() can throw Refused; bill then keeps only its number, so its date text is
                // empty and it adds nothing to the QR amount.
                bill = payments.bill(share.billNo);
            } catch (const Refused &) {
                // A bill no longer kept still prints its number and what was paid of it.
            }
            const QString dated = bill.billDate.isNull() ? QString() : QStringLiteral("บิลลงวันที่ ") + thai::DateToThai(bill.billDate);
            // Mapped onto the bill fields: number as ACCESSORY_NO, date text as ACCESSORY_NAME,
            // charged as QTY, withholding as PRICE, amount paid as TOTAL, and a zero tax rate, so
            // no line counts as taxed.
            data.lines.rows.append({share.billNo, dated,
                                    QString(), rounding::baht(bill.charged()), QVariant(),
                                    rounding::baht(share.withholding), QVariant(), rounding::baht(share.amount), 0.0});
            // Sums, over bills still on record, what each still owed right after this receipt.
            if (qr && !bill.billDate.isNull())
                data.promptPayDue += std::max<qint64>(0, owedAfter(payments, bill, payment.receiptNo));
        }
        // With amount() 970 and withholding() 30, the total is 1000, the discount field carries
        // the 30 withheld, and afterDiscount and grandTotal are 970.
        data.totals.total = rounding::baht(payment.amount() + payment.withholding());
        data.totals.discount = rounding::baht(payment.withholding());
        data.totals.afterDiscount = data.totals.grandTotal = rounding::baht(payment.amount());
        data.totals.hasLines = !payment.shares.isEmpty();
        // A receipt's payer is always looked up in the sales-side party table.
        data.party = readParty(connection, BillKind::tablesOf(BillSide::Sales), payment.partyNo);
    }
    readPrinterOffsets(connection, data);
    return data;
}

bool BillPrintStore::hasReceipt(const QString &receiptNo) const
{
    return PaymentStore(where).payment(receiptNo).has_value();
}

BillPrintData BillPrintStore::loadNote(const QString &noteNo) const
{
    BillPrintData data;
    // An unknown note leaves the header, lines, party and totals at their defaults.
    data.note = NoteStore(where).note(noteNo);
    Connection connection(where, QStringLiteral("note-print"));
    data.establishment = readEstablishment(connection);
    if (data.note) {
        const Note &note = *data.note;
        data.header.billNo = note.noteNo;
        data.header.billDate = note.date;
        data.header.custNo = note.partyNo;
        data.lines = noteRows(note);
        // The note's own figures, as saved: the difference is its value before VAT.
        data.totals.total = data.totals.afterDiscount = rounding::baht(note.difference);
        data.totals.vat = rounding::baht(note.vat);
        // grandTotal comes from the note's total(), not from summing the difference and the VAT
        // here.
        data.totals.grandTotal = rounding::baht(note.total());
        data.totals.hasLines = !note.lines.isEmpty();
        data.party = readParty(connection, BillKind::tablesOf(BillSide::Sales), note.partyNo);
    }
    readPrinterOffsets(connection, data);
    return data;
}

std::optional<NoteKind> BillPrintStore::noteKindOf(const QString &noteNo) const
{
    Connection connection(where, QStringLiteral("note-print-find"));
    // A database without debt_note has no notes, so every number reads as not a note.
    if (!connection.hasTable(QStringLiteral("debt_note")))
        return std::nullopt;
    Statement q(connection);
    q << QStringLiteral(" select note_kind from debt_note where note_no = :pnote_no ");
    q.bind(QStringLiteral(":pnote_no"), noteNo);
    q.open();
    // No matching row gives nullopt; otherwise the stored code decides the kind through fromCode.
    return q.next() ? notekind::fromCode(q.value(0).toString()) : std::nullopt;
}

BillPrintSettings BillPrintStore::settings() const
{
    Connection connection(where, QStringLiteral("bill-print-settings"));
    Statement q(connection);
    q << QStringLiteral(" select prn_logo, prn_preview, view1, view5, bill_default, ")
      << connection.columnOrNull(QStringLiteral("sys_sys"), QStringLiteral("prn_copy"), QStringLiteral("prn_copy"))
             + QStringLiteral(" as prn_copy from sys_sys ");
    q.open();
    BillPrintSettings s;
    // With no sys_sys row, every setting stays an empty string.
    if (q.next()) {
        s.prnLogo = textOf(q, "prn_logo");
        s.prnPreview = textOf(q, "prn_preview");
        s.view1 = textOf(q, "view1");
        s.view5 = textOf(q, "view5");
        s.billDefault = textOf(q, "bill_default");
        s.prnCopy = textOf(q, "prn_copy");
    }
    return s;
}

BillKind BillPrintStore::billKindOf(const QString &billNo) const
{
    Connection connection(where, QStringLiteral("bill-print-find"));
    // The kind the number itself suggests wins, but only when its header table really holds that
    // bill.
    const BillKind numbered = BillKind::fromBillNumber(billNo);
    if (numbered.known() && headerExists(connection, numbered.headerTable(), billNo))
        return numbered;
    // Otherwise the sales header table is searched, then the purchases one, and the first side
    // that holds the number decides.
    for (const BillSide side : {BillSide::Sales, BillSide::Purchases})
        if (headerExists(connection, BillKind::tablesOf(side).header, billNo))
            return BillKind::of(side, true);
    // A number found in no header table gives a default BillKind.
    return BillKind();
}
