/*
 * Works out and stores credit and debit notes raised against a VAT sales invoice. invoice() reads
 * the invoice header and lines and refuses held, cancelled or wrong-kind bills; it also attaches
 * what earlier notes returned per line and how much they changed the invoice's value. figures()
 * turns a NoteInput's changes into note lines and totals, and workOut() adds the reason and date
 * checks on top. save() runs that path in one transaction under the numbering lock, then numbers
 * and inserts the note and refreshes the invoice's paid flag, while readNotes(), notesOf() and
 * note() read stored notes back.
 */
#include "bills/notestore.h"

#include "billcore/billkind.h"
#include "billcore/money.h"
#include "billcore/numberseries.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "data/statement.h"
#include "data/storeddate.h"
#include "data/transaction.h"
#include "payments/paymentstore.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace notekind {

// The code stored in debt_note.note_kind; fromCode reads it back, so the two must stay in step,
// and any kind other than Credit is written as "D".
QString code(NoteKind kind) { return kind == NoteKind::Credit ? QStringLiteral("C") : QStringLiteral("D"); }

QString title(NoteKind kind)
{
    return kind == NoteKind::Credit ? QStringLiteral("ใบลดหนี้") : QStringLiteral("ใบเพิ่มหนี้");
}

// Only the exact texts "C" and "D" are recognised (case and spaces count); anything else gives
// nullopt, which readNotes then reads as a credit note.
std::optional<NoteKind> fromCode(const QString &text)
{
    if (text == QLatin1String("C"))
        return NoteKind::Credit;
    if (text == QLatin1String("D"))
        return NoteKind::Debit;
    return std::nullopt;
}

// The numbering column each kind's series is drawn from, handed to numberseries::nextPrefixed by
// nextNumber.
QString prefixColumn(NoteKind kind) { return kind == NoteKind::Credit ? QStringLiteral("prefix5") : QStringLiteral("prefix6"); }

// The catch-all reason that closes both lists; choosing it makes a typed reason note compulsory in
// workOut and makes reasonText show the note alone.
QString otherReason() { return QStringLiteral("อื่น ๆ"); }

// workOut refuses any note whose trimmed reason is not in the list for its kind, so a reason
// dropped from here is refused on every later save.
QStringList reasons(NoteKind kind)
{
    if (kind == NoteKind::Credit)
        return {QStringLiteral("รับคืนสินค้า"), QStringLiteral("ลดราคาสินค้า/ค่าบริการ"),
                QStringLiteral("สินค้าชำรุดเสียหาย"), QStringLiteral("บริการไม่ตรงตามที่ตกลง"), otherReason()};
    return {QStringLiteral("เพิ่มราคาสินค้า/ค่าบริการ"), QStringLiteral("คิดราคาต่ำกว่าที่ตกลง"),
            QStringLiteral("บริการเพิ่มเติมตามที่ตกลง"), otherReason()};
}

} // namespace notekind

// Gives "reason: note"; with the catch-all or an empty reason only the trimmed note shows, and
// with an empty note only the reason shows.
QString Note::reasonText() const
{
    const QString note = reasonNote.trimmed();
    if (reason == notekind::otherReason() || reason.isEmpty())
        return note;
    return note.isEmpty() ? reason : reason + QStringLiteral(": ") + note;
}

namespace {

// The trim drops the trailing space when the unit is empty, so a unitless line shows just the
// number.
QString units(double qty, const QString &unit) { return QString(FormatNumber(qty, Fmt::Optional) + QLatin1Char(' ') + unit).trimmed(); }

// Quantities are compared with room for the binary fraction of a typed decimal.
constexpr double Tolerance = 1e-9;

} // namespace

NoteStore::NoteStore(const DatabaseLocation &location) : db(location, QStringLiteral("debt_note")) {}

// The existence check comes before the held and kind checks, so an unknown number is reported as
// not found even when it starts with "TEMP".
NoteInvoice NoteStore::invoice(const QString &billNo)
{
    const QString number = billNo.trimmed();
    // A number that is empty after trimming is refused before any query runs.
    if (number.isEmpty())
        throw Refused(QStringLiteral("กรุณาระบุเลขที่ใบกำกับภาษี"));
    Statement header(db);
    header << QStringLiteral(" select h.bill_no, h.bill_date, h.cust_no, c.cust_name, ")
                  + db.columnOrNull(QStringLiteral("g_sale"), QStringLiteral("fg_cancel"), QStringLiteral("h.fg_cancel"))
           << QStringLiteral(" from g_sale h left join customer c on c.cust_no = h.cust_no ")
           << QStringLiteral(" where h.bill_no = :pbill_no ");
    header.bind(QStringLiteral(":pbill_no"), number);
    header.open();
    if (!header.next())
        throw Refused(QStringLiteral("ไม่พบใบกำกับภาษีเลขที่ %1").arg(number));
    // Held bills are recognised by the prefix in any letter case, even though such a row exists in
    // g_sale.
    if (number.startsWith(QLatin1String("TEMP"), Qt::CaseInsensitive))
        throw Refused(QStringLiteral("ใบสำคัญ %1 ยังพักไว้ ยังไม่ได้ออกใบกำกับภาษี").arg(number));
    // Only bills whose number yields BillKind(2) may take a note; every other kind is refused
    // here.
    if (BillKind::fromBillNumber(number) != BillKind(2))
        throw Refused(QStringLiteral("ใบสำคัญ %1 ไม่ใช่ใบกำกับภาษีขาย/บริการแบบ VAT "
                                         "จึงออกใบลดหนี้หรือใบเพิ่มหนี้ไม่ได้").arg(number));
    // Column 4 is the cancel flag from the select above; only the text "1" counts as cancelled.
    if (header.value(4).toString() == QLatin1String("1"))
        throw Refused(QStringLiteral("ใบกำกับภาษี %1 ถูกยกเลิกแล้ว ออกใบลดหนี้หรือใบเพิ่มหนี้ไม่ได้").arg(number));

    NoteInvoice invoice;
    invoice.billNo = header.value(0).toString();
    invoice.billDate = storedDate(header.value(1));
    invoice.partyNo = header.value(2).toString();
    invoice.partyName = header.value(3).toString();

    // returned maps each invoice line id to the units that earlier notes' "R" lines returned, and
    // notesChange is the net value earlier notes moved: credits subtract their difference and
    // debits add it.
    QHash<qint64, double> returned;
    qint64 notesChange = 0;
    // A database without the note table reads as an invoice with no earlier notes, so returned
    // stays empty and notesChange stays zero.
    if (db.hasTable(QStringLiteral("debt_note"))) {
        Statement earlier(db);
        earlier << QStringLiteral(" select l.src_id, sum(l.qty) from debt_line l ")
                << QStringLiteral(" join debt_note n on n.note_no = l.note_no ")
                << QStringLiteral(" where n.bill_no = :pbill_no and l.line_kind = 'R' group by l.src_id ");
        earlier.bind(QStringLiteral(":pbill_no"), invoice.billNo);
        earlier.open();
        while (earlier.next())
            returned.insert(earlier.value(0).toLongLong(), earlier.value(1).toDouble());
        for (const Note &note : notesOf(invoice.billNo))
            notesChange += note.kind == NoteKind::Credit ? -note.difference : note.difference;
    }

    // bill_id becomes lineId, the key that returned, note lines (sourceId) and NoteChange.lineId
    // all use.
    Statement lines(db);
    lines << QStringLiteral(" select bill_id, accessory_no, accessory_name, unit_name, qty, price, disc_rate, ")
          << QStringLiteral("        total, tax_rate, stk_post from outstock ")
          << QStringLiteral(" where bill_no = :pbill_no order by bill_id ");
    lines.bind(QStringLiteral(":pbill_no"), invoice.billNo);
    lines.open();
    QList<LineAmount> amounts;
    while (lines.next()) {
        InvoiceLine line;
        line.lineId = lines.value(0).toLongLong();
        line.productNo = lines.value(1).toString();
        line.productName = lines.value(2).toString();
        line.unit = lines.value(3).toString();
        line.qty = lines.value(4).toDouble();
        line.price = lines.value(5).toDouble();
        line.discRate = lines.value(6).toDouble();
        line.total = lines.value(7).toDouble();
        line.taxRate = lines.value(8).toDouble();
        // Only stk_post 1 counts as counted in stock; figures derives a returned line's stockPost
        // from this flag.
        line.countedInStock = lines.value(9).toInt() == 1;
        // QHash::value gives 0 for a line no earlier note returned.
        line.returned = returned.value(line.lineId);
        invoice.lines.append(line);
        amounts.append({line.total, line.taxRate});
    }
    // The value as the invoice prints it: the lines added by the bill's rule, rounded once.
    invoice.invoiceValue = rounding::satang(computeTotals(BillKind(2), amounts, 0).afterDiscount);
    // currentValue is the ceiling a further credit note may reduce, as figures checks, and it
    // becomes the new note's oldValue.
    invoice.currentValue = invoice.invoiceValue + notesChange;
    return invoice;
}

// Reads the invoice afresh; save() instead reads it itself under the numbering lock and calls the
// two-argument overload.
Note NoteStore::workOut(const NoteInput &input)
{
    return workOut(invoice(input.billNo), input);
}

// The figures are worked out first, so problems with the changes are reported before any reason or
// date problem; a note dated the same day as the invoice is accepted.
Note NoteStore::workOut(const NoteInvoice &invoice, const NoteInput &input) const
{
    Note note = figures(invoice, input);
    const QString title = notekind::title(input.kind);
    if (!notekind::reasons(input.kind).contains(note.reason))
        throw Refused(QStringLiteral("กรุณาเลือกเหตุผลที่ออก%1").arg(title));
    if (note.reason == notekind::otherReason() && note.reasonNote.isEmpty())
        throw Refused(QStringLiteral("กรุณาพิมพ์เหตุผลที่ออก%1").arg(title));
    if (!input.date.isValid())
        throw Refused(QStringLiteral("กรุณาระบุวันที่ของ%1").arg(title));
    if (input.date < invoice.billDate)
        throw Refused(QStringLiteral("วันที่ของ%1 ต้องไม่ก่อนวันที่ใบกำกับภาษี (%2)")
                              .arg(title, thai::DateToThai(invoice.billDate)));
    return note;
}

// Returns are handled in a first pass so that the price changes in the second pass know how many
// units this same note already takes back; price and whole-bill changes follow in input order, and
// the totals are summed last.
Note NoteStore::figures(const NoteInvoice &invoice, const NoteInput &input) const
{
    const bool credit = input.kind == NoteKind::Credit;
    const QString title = notekind::title(input.kind);
    Note note;
    note.kind = input.kind;
    note.date = input.date;
    note.billNo = invoice.billNo;
    note.billDate = invoice.billDate;
    note.partyNo = invoice.partyNo;
    note.reason = input.reason.trimmed();
    note.reasonNote = input.reasonNote.trimmed();
    note.user = input.user;
    note.savedAt = input.now;

    if (input.changes.isEmpty())
        throw Refused(QStringLiteral("ยังไม่มีรายการใน%1").arg(title));

    // A linear search through the invoice's lines; an id not on this invoice is refused with the
    // invoice number in the message.
    const auto lineOf = [&invoice](qint64 id) -> const InvoiceLine & {
        for (const InvoiceLine &line : invoice.lines)
            if (line.lineId == id)
                return line;
        throw Refused(QStringLiteral("ไม่พบรายการนี้ในใบกำกับภาษี %1").arg(invoice.billNo));
    };
    // Units returned on this note per invoice line: a price change on the same line
    // reprices the units that stay sold.
    QHash<qint64, double> returnedNow;
    for (const NoteChange &change : input.changes) {
        if (change.kind != NoteChange::Kind::Return)
            continue;
        // A debit note containing any return is refused as soon as the first return is met.
        if (!credit)
            throw Refused(QStringLiteral("ใบเพิ่มหนี้รับคืนสินค้าไม่ได้ ใช้ใบลดหนี้"));
        const InvoiceLine &line = lineOf(change.lineId);
        // isfinite rejects NaN and infinities, which would otherwise slip through the comparisons
        // below.
        if (!std::isfinite(change.quantity) || change.quantity <= 0)
            throw Refused(QStringLiteral("จำนวนที่รับคืนของ %1 ต้องมากกว่า 0").arg(line.productName));
        // Each invoice line may be returned at most once per note.
        if (returnedNow.contains(line.lineId))
            throw Refused(QStringLiteral("รายการ %1 รับคืนซ้ำในใบเดียวกัน").arg(line.productName));
        // Tolerance gives room for a typed decimal that is a shade over what remains; the message
        // shows sold, already returned, and what remains, clamped at zero.
        if (change.quantity > line.remaining() + Tolerance)
            throw Refused(QStringLiteral("%1 ขายไป %2 รับคืนแล้ว %3 รับคืนได้อีกไม่เกิน %4")
                                  .arg(line.productName, units(line.qty, line.unit), units(line.returned, line.unit),
                                       units(std::max(0.0, line.remaining()), line.unit)));
        returnedNow.insert(line.lineId, change.quantity);
        NoteLine out;
        out.lineKind = QStringLiteral("R");
        out.sourceId = line.lineId;
        out.productNo = line.productNo;
        out.productName = line.productName;
        out.unit = line.unit;
        out.qty = change.quantity;
        out.price = line.price;
        out.discRate = line.discRate;
        // Returned units are valued at the invoice's own price and discount rate.
        out.total = lineTotal(change.quantity, line.price, line.discRate);
        out.taxRate = line.taxRate;
        out.stockPost = line.countedInStock ? 2 : 5;
        note.lines.append(out);
    }

    QList<qint64> repriced;
    for (const NoteChange &change : input.changes) {
        if (change.kind == NoteChange::Kind::Price) {
            const InvoiceLine &line = lineOf(change.lineId);
            // At most one price change per invoice line per note.
            if (repriced.contains(line.lineId))
                throw Refused(QStringLiteral("รายการ %1 เปลี่ยนราคาซ้ำในใบเดียวกัน").arg(line.productName));
            repriced.append(line.lineId);
            if (!std::isfinite(change.newPrice) || change.newPrice < 0)
                throw Refused(QStringLiteral("ราคาที่ถูกต้องของ %1 ต้องเป็นตัวเลขไม่ติดลบ").arg(line.productName));
            // A credit note needs a lower price and a debit note a higher one; an unchanged price
            // is refused either way.
            if (credit ? change.newPrice >= line.price : change.newPrice <= line.price)
                throw Refused(QStringLiteral("ราคาที่ถูกต้องของ %1 ต้อง%2ราคาเดิม %3")
                                      .arg(line.productName, credit ? QStringLiteral("ต่ำกว่า") : QStringLiteral("สูงกว่า"),
                                           FormatNumber(line.price, Fmt::Money)));
            // The units still sold after this note's own return. Example: if remaining() gives 8
            // and this note returns 3, the price change covers 5 units; a result at or below
            // Tolerance is refused.
            const double units = line.remaining() - returnedNow.value(line.lineId);
            if (units <= Tolerance)
                throw Refused(QStringLiteral("%1 ถูกรับคืนครบแล้ว เปลี่ยนราคาไม่ได้").arg(line.productName));
            NoteLine out;
            out.lineKind = QStringLiteral("P");
            out.sourceId = line.lineId;
            out.productNo = line.productNo;
            out.productName = line.productName;
            out.unit = line.unit;
            out.qty = units;
            // The per-unit price gap, kept positive for both kinds. Example: 100 repriced to 80
            // gives a price of 20 over the units above, with the line's discount rate still
            // applied.
            out.price = std::abs(line.price - change.newPrice);
            out.discRate = line.discRate;
            out.total = lineTotal(units, out.price, line.discRate);
            out.taxRate = line.taxRate;
            note.lines.append(out);
        } else if (change.kind == NoteChange::Kind::WholeBill) {
            // Several whole-bill changes are not refused; each one adds its own "B" line.
            if (!std::isfinite(change.amount) || change.amount <= 0)
                throw Refused(QStringLiteral("จำนวนเงินที่%1ทั้งใบต้องมากกว่า 0")
                                      .arg(credit ? QStringLiteral("ลด") : QStringLiteral("เพิ่ม")));
            // The amount carries the invoice's VAT rate; an invoice of several rates is
            // corrected line by line instead.
            std::optional<double> rate;
            // Lines with a zero total are skipped, so they never trip the mixed-rate check; when
            // every line is zero, rate stays empty and the whole-bill line takes a rate of 0.
            for (const InvoiceLine &line : invoice.lines) {
                if (line.total == 0)
                    continue;
                if (rate && *rate != line.taxRate)
                    throw Refused(QStringLiteral("ใบกำกับภาษี %1 มีสินค้าหลายอัตราภาษี ให้แก้ไขเป็นรายการ")
                                          .arg(invoice.billNo));
                rate = line.taxRate;
            }
            // A whole-bill line has no source line and no product, which insert stores as NULL.
            NoteLine out;
            out.lineKind = QStringLiteral("B");
            out.productName = credit ? QStringLiteral("ลดราคาทั้งใบ") : QStringLiteral("เพิ่มราคาทั้งใบ");
            out.qty = 1;
            out.price = change.amount;
            out.total = change.amount;
            out.taxRate = rate.value_or(0);
            note.lines.append(out);
        }
    }

    // The line totals and per-line taxes are summed unrounded, and each sum is rounded to satang
    // once afterwards.
    double difference = 0;
    double vat = 0;
    for (const NoteLine &line : note.lines) {
        difference += line.total;
        vat += lineTax(line.total, line.taxRate);
    }
    note.difference = rounding::satang(difference);
    note.vat = rounding::satang(vat);
    // Refuses a note whose difference rounds to zero, for example a price change on units whose
    // total is below half a satang.
    if (note.difference <= 0)
        throw Refused(QStringLiteral("%1นี้ไม่มีมูลค่าที่เปลี่ยนแปลง").arg(title));
    // Only credit notes are capped at the invoice's current value; a debit note has no upper
    // limit.
    if (credit && note.difference > invoice.currentValue)
        throw Refused(QStringLiteral("ใบกำกับภาษี %1 มีมูลค่าคงเหลือ %2 บาท ลดได้อีกไม่เกิน %2 บาท (ใบนี้ลด %3 บาท)")
                              .arg(invoice.billNo, FormatSatang(invoice.currentValue), FormatSatang(note.difference)));
    note.oldValue = invoice.currentValue;
    // Example: with currentValue 890.00, a credit of 90.00 gives newValue 800.00, and a debit of
    // 90.00 gives 980.00.
    note.newValue = invoice.currentValue + (credit ? -note.difference : note.difference);
    return note;
}

// The transaction opens first and the lock is taken inside it, and only then is the invoice read,
// so the checks see earlier notes as they stay until commit. A Refused thrown on the way leaves
// commit uncalled.
Note NoteStore::save(const NoteInput &input)
{
    Transaction transaction(db);
    // Under the numbering lock no other note of the invoice can be saved meanwhile, so
    // what earlier notes took is read as it stays.
    numberseries::lock(db);
    Note note = workOut(invoice(input.billNo), input);
    // The number is drawn only after every check has passed, so a refused note never calls
    // nextNumber.
    note.noteNo = nextNumber(input.kind);
    insert(note);
    // The paid flag is refreshed after the insert and inside the same transaction.
    PaymentStore::refreshPaidFlag(db, note.billNo);
    transaction.commit();
    return note;
}

QString NoteStore::nextNumber(NoteKind kind)
{
    return numberseries::nextPrefixed(db, notekind::prefixColumn(kind), notekind::title(kind),
                                      QStringLiteral("debt_note"), QStringLiteral("note_no"), RunningWidth);
}

// The header row goes in first, then each line under the same note number; the header's money
// values are stored through rounding::baht, while line figures are stored as computed.
void NoteStore::insert(const Note &note)
{
    Statement header(db);
    header << QStringLiteral(" insert into debt_note (note_no, note_kind, note_date, bill_no, bill_date, cust_no, ")
           << QStringLiteral("   old_value, new_value, diff, vat, reason, reason_note, usrname, end_date) ")
           << QStringLiteral(" values (:pnote_no, :pnote_kind, :pnote_date, :pbill_no, :pbill_date, :pcust_no, ")
           << QStringLiteral("   :pold_value, :pnew_value, :pdiff, :pvat, :preason, :preason_note, :pusrname, :pend_date) ");
    header.checkAgainst(QStringLiteral("debt_note"))
        .bind(QStringLiteral(":pnote_no"), note.noteNo)
        .bind(QStringLiteral(":pnote_kind"), notekind::code(note.kind))
        .bind(QStringLiteral(":pnote_date"), note.date)
        .bind(QStringLiteral(":pbill_no"), note.billNo)
        .bind(QStringLiteral(":pbill_date"), note.billDate.isValid() ? note.billDate : thai::EmptyDate())
        .bind(QStringLiteral(":pcust_no"), note.partyNo)
        .bind(QStringLiteral(":pold_value"), rounding::baht(note.oldValue))
        .bind(QStringLiteral(":pnew_value"), rounding::baht(note.newValue))
        .bind(QStringLiteral(":pdiff"), rounding::baht(note.difference))
        .bind(QStringLiteral(":pvat"), rounding::baht(note.vat))
        .bind(QStringLiteral(":preason"), note.reason)
        .bind(QStringLiteral(":preason_note"), note.reasonNote)
        .bind(QStringLiteral(":pusrname"), note.user)
        .bind(QStringLiteral(":pend_date"), note.savedAt);
    header.execute();
    for (const NoteLine &line : note.lines) {
        Statement row(db);
        row << QStringLiteral(" insert into debt_line (note_no, line_kind, src_id, accessory_no, accessory_name, ")
            << QStringLiteral("   unit_name, qty, price, disc_rate, total, tax_rate, stk_post) ")
            << QStringLiteral(" values (:pnote_no, :pline_kind, :psrc_id, :paccessory_no, :paccessory_name, ")
            << QStringLiteral("   :punit_name, :pqty, :pprice, :pdisc_rate, :ptotal, :ptax_rate, :pstk_post) ");
        // A sourceId of 0 and an empty product number are stored as NULL, which is what whole-bill
        // lines carry.
        row.checkAgainst(QStringLiteral("debt_line"))
            .bind(QStringLiteral(":pnote_no"), note.noteNo)
            .bind(QStringLiteral(":pline_kind"), line.lineKind)
            .bind(QStringLiteral(":psrc_id"), line.sourceId == 0 ? QVariant() : QVariant(line.sourceId))
            .bind(QStringLiteral(":paccessory_no"), line.productNo.isEmpty() ? QVariant() : QVariant(line.productNo))
            .bind(QStringLiteral(":paccessory_name"), line.productName)
            .bind(QStringLiteral(":punit_name"), line.unit)
            .bind(QStringLiteral(":pqty"), line.qty)
            .bind(QStringLiteral(":pprice"), line.price)
            .bind(QStringLiteral(":pdisc_rate"), line.discRate)
            .bind(QStringLiteral(":ptotal"), line.total)
            .bind(QStringLiteral(":ptax_rate"), line.taxRate)
            .bind(QStringLiteral(":pstk_post"), line.stockPost);
        row.execute();
    }
}

// The condition is spliced into the SQL text and only the value is bound; the callers here pass
// fixed conditions. Without the note table the result is empty, and money is read back rounded to
// satang.
QList<Note> NoteStore::readNotes(const QString &condition, const QString &parameter, const QString &value)
{
    if (!db.hasTable(QStringLiteral("debt_note")))
        return {};
    Statement query(db);
    query << QStringLiteral(" select note_no, note_kind, note_date, bill_no, bill_date, cust_no, old_value, new_value, ")
          << QStringLiteral("        diff, vat, reason, reason_note, usrname, end_date from debt_note ")
          << condition << QStringLiteral(" order by note_no ");
    query.bind(parameter, value);
    query.open();
    QList<Note> notes;
    while (query.next()) {
        Note note;
        note.noteNo = query.value(0).toString();
        // An unrecognised kind code is read as a credit note.
        note.kind = notekind::fromCode(query.value(1).toString()).value_or(NoteKind::Credit);
        note.date = storedDate(query.value(2));
        note.billNo = query.value(3).toString();
        note.billDate = storedDate(query.value(4));
        note.partyNo = query.value(5).toString();
        note.oldValue = rounding::satang(query.value(6).toDouble());
        note.newValue = rounding::satang(query.value(7).toDouble());
        note.difference = rounding::satang(query.value(8).toDouble());
        note.vat = rounding::satang(query.value(9).toDouble());
        note.reason = query.value(10).toString();
        note.reasonNote = query.value(11).toString();
        note.user = query.value(12).toString();
        note.savedAt = dateTimeValue(query.value(13));
        notes.append(note);
    }
    return notes;
}

// Returns up to count invoice numbers next to bound, always in ascending order. Going forward
// starts at bound itself; going back takes those below it newest first, then reverses them.
// Example: numbers A1 to A5, bound A3, count 2: earlier gives A1, A2 and forward gives A3, A4.
QStringList NoteStore::invoiceNumbersNextTo(const QString &bound, int count, bool earlier)
{
    // Held bills ("TEMP…") carry no kind whatever digit follows; cancelled ones take no note.
    Statement query(db);
    query << QStringLiteral(" select h.bill_no from g_sale h ")
          << (earlier ? QStringLiteral(" where (h.bill_no < :pbound or :pnobound = 1) ")
                      : QStringLiteral(" where h.bill_no >= :pbound "))
          << QStringLiteral(" and ") + BillKind::digitInSql(QStringLiteral("h.bill_no")) + QStringLiteral(" = :pdigit ")
          << QStringLiteral(" and substr(h.bill_no, 1, 4) <> 'TEMP' ")
          << QStringLiteral(" and coalesce(") + db.columnOrNull(QStringLiteral("g_sale"), QStringLiteral("fg_cancel"), QStringLiteral("h.fg_cancel"))
                 + QStringLiteral(", '0') <> '1' ")
          << (earlier ? QStringLiteral(" order by h.bill_no desc limit :pcount ")
                      : QStringLiteral(" order by h.bill_no limit :pcount "));
    query.bind(QStringLiteral(":pbound"), bound)
        .bind(QStringLiteral(":pdigit"), BillKind(2).digit())
        .bind(QStringLiteral(":pcount"), count);
    if (earlier)
        query.bind(QStringLiteral(":pnobound"), bound.isEmpty() ? 1 : 0);
    query.open();
    QStringList numbers;
    while (query.next())
        numbers.append(query.value(0).toString());
    if (earlier)
        std::reverse(numbers.begin(), numbers.end());
    return numbers;
}

QList<Note> NoteStore::notesOf(const QString &billNo)
{
    // The bill number is bound as given, not trimmed, unlike note().
    return readNotes(QStringLiteral(" where bill_no = :pbill_no "), QStringLiteral(":pbill_no"), billNo);
}

// Reads one note by its trimmed number together with its lines in line_id order; nullopt when no
// header row matches. A NULL src_id reads back as 0.
std::optional<Note> NoteStore::note(const QString &noteNo)
{
    QList<Note> found = readNotes(QStringLiteral(" where note_no = :pnote_no "), QStringLiteral(":pnote_no"), noteNo.trimmed());
    if (found.isEmpty())
        return std::nullopt;
    Note note = found.first();
    Statement lines(db);
    lines << QStringLiteral(" select line_kind, src_id, accessory_no, accessory_name, unit_name, qty, price, ")
          << QStringLiteral("        disc_rate, total, tax_rate, stk_post from debt_line ")
          << QStringLiteral(" where note_no = :pnote_no order by line_id ");
    lines.bind(QStringLiteral(":pnote_no"), note.noteNo);
    lines.open();
    while (lines.next()) {
        NoteLine line;
        line.lineKind = lines.value(0).toString();
        line.sourceId = lines.value(1).toLongLong();
        line.productNo = lines.value(2).toString();
        line.productName = lines.value(3).toString();
        line.unit = lines.value(4).toString();
        line.qty = lines.value(5).toDouble();
        line.price = lines.value(6).toDouble();
        line.discRate = lines.value(7).toDouble();
        line.total = lines.value(8).toDouble();
        line.taxRate = lines.value(9).toDouble();
        line.stockPost = lines.value(10).toInt();
        note.lines.append(line);
    }
    return note;
}
