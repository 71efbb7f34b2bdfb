/*
 * Cancels a closed bill of kind 2 within one transaction and, on request, starts a held bill that
 * carries over its lines and payments. refusal and cancel share refusalOf, so the same checks run
 * before asking and again inside the transaction. cancel flags the header, gives back the sold
 * lines' stock and records the change. It then optionally builds the replacement before
 * committing. A CancelRefused or DbError thrown on the way means commit is never reached.
 */
#include "bills/invoicecancellation.h"

#include "billcore/numberseries.h"
#include "data/dberror.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "payments/paymentstore.h"

namespace {

// Numbers beginning with this, in any letter case, are taken as held bills that have not been
// issued yet.
const QString HeldHead = QStringLiteral("TEMP");

// The stock flag a copied line stands for when its product has left the register
// (BillStore::writeLine takes the product's own flag when it is there).
QString cutStockOf(const BillLine &line)
{
    return line.stockPost == 5 ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace

// The edit store is fixed to kind 2, the only kind refusalOf lets through.
InvoiceCancellation::InvoiceCancellation(const DatabaseLocation &location, const QString &userName)
    : edits(location, BillKind(2), userName)
{
}

std::optional<ClosedBill> InvoiceCancellation::header(const QString &billNo)
{
    try {
        // A record deleted meanwhile reads as no bill; any other database error goes on to the
        // caller.
        return edits.lockHeader(billNo);
    } catch (const DbError &error) {
        if (error.condition() == EngineCondition::RecordDeleted)
            return std::nullopt;
        throw;
    }
}

QString InvoiceCancellation::firstNote(const QString &billNo)
{
    Connection &db = edits.bills().connection();
    // Without the notes table no note can exist, so none can block the cancellation.
    if (!db.hasTable(QStringLiteral("debt_note")))
        return {};
    Statement query(db);
    query << QStringLiteral(" select note_no from debt_note where bill_no = :pbill_no order by note_no ");
    query.bind(QStringLiteral(":pbill_no"), billNo);
    query.open();
    // Only the lowest note number is reported, since one note is enough to refuse.
    return query.next() ? query.value(0).toString() : QString();
}

QString InvoiceCancellation::refusal(const QString &billNo)
{
    // The number is trimmed both for the checks and for the lookup, so surrounding spaces never
    // produce a "not found".
    return refusalOf(billNo.trimmed(), header(billNo.trimmed()));
}

QString InvoiceCancellation::refusalOf(const QString &number, const std::optional<ClosedBill> &bill)
{
    // The checks run in this order, so an empty number is reported before a missing bill, and a
    // held number before a wrong kind.
    if (number.isEmpty())
        return QStringLiteral("กรุณาระบุเลขที่ใบกำกับภาษีที่จะยกเลิก");
    if (!bill)
        return QStringLiteral("ไม่พบใบกำกับภาษีเลขที่ %1").arg(number);
    if (number.startsWith(HeldHead, Qt::CaseInsensitive))
        return QStringLiteral("ใบสำคัญ %1 ยังพักไว้ ยังไม่ได้ออกใบกำกับภาษี").arg(number);
    if (BillKind::fromBillNumber(number) != BillKind(2))
        return QStringLiteral("ใบสำคัญ %1 ไม่ใช่ใบกำกับภาษีขาย/บริการแบบ VAT จึงยกเลิกใบกำกับภาษีไม่ได้").arg(number);
    if (bill->cancelled)
        return QStringLiteral("ใบกำกับภาษี %1 ถูกยกเลิกไปแล้ว").arg(number);
    if (const QString note = firstNote(number); !note.isEmpty())
        return QStringLiteral("ใบกำกับภาษี %1 มีใบลดหนี้ / ใบเพิ่มหนี้ %2 แล้ว จึงยกเลิกไม่ได้\n"
                              "ให้แก้ไขด้วยใบลดหนี้ / ใบเพิ่มหนี้ต่อไป")
            .arg(number, note);
    return {};
}

Cancellation InvoiceCancellation::cancel(const QString &billNo, const QString &reason, bool replace, Random &random,
                                         const QDateTime &now)
{
    const QString number = billNo.trimmed();
    const QString why = reason.trimmed();
    // The reason is checked before the transaction opens, so a missing reason locks and writes
    // nothing.
    if (why.isEmpty())
        throw CancelRefused(QStringLiteral("กรุณาระบุเหตุผลที่ยกเลิกใบกำกับภาษี"));

    Connection &db = edits.bills().connection();
    Transaction transaction(db);
    numberseries::lock(db);
    // The header is read and checked again under the lock rather than relying on an earlier
    // refusal call.
    const std::optional<ClosedBill> bill = header(number);
    if (const QString problem = refusalOf(number, bill); !problem.isEmpty())
        throw CancelRefused(problem);
    // The replacement checks run before the first update, so refusing here leaves nothing written.
    if (replace)
        refuseReplacement(*bill);
    else if (!PaymentStore::paymentsOf(db, number).isEmpty())
        // The money received would pay for nothing: it goes to the invoice issued in its place.
        throw CancelRefused(QStringLiteral("ใบกำกับภาษี %1 รับชำระเงินแล้ว จึงยกเลิกได้เฉพาะพร้อมออกใบกำกับภาษีฉบับใหม่แทน "
                                           "(เงินที่รับแล้วจะโอนไปชำระฉบับใหม่)").arg(number));

    Statement flag(db);
    flag << QStringLiteral(" update g_sale set fg_cancel = :pfg_cancel, end_date = :pend_date where bill_no = :pbill_no ");
    flag.checkAgainst(QStringLiteral("g_sale"))
        .bind(QStringLiteral(":pfg_cancel"), QStringLiteral("1"))
        .bind(QStringLiteral(":pend_date"), now)
        .bind(QStringLiteral(":pbill_no"), number);
    flag.execute();

    // The lines stay as issued; only what they took from stock is given back.
    Statement lines(db);
    // Only lines still carrying this kind's sold post are changed; lines with any other post keep
    // theirs.
    lines << QStringLiteral(" update outstock set stk_post = :pcancelled where bill_no = :pbill_no and stk_post = :psold ");
    lines.bind(QStringLiteral(":pcancelled"), BillKind::CancelledStockPost)
        .bind(QStringLiteral(":pbill_no"), number)
        .bind(QStringLiteral(":psold"), BillKind(2).stockPost(QStringLiteral("1")));
    lines.execute();

    // The record is written in the same transaction, so it exists only if the cancellation
    // commits.
    edits.record(now, number, actionName(), QString(), why);

    // replacementNo stays empty unless a replacement is started below.
    Cancellation done{number, bill->partyNo, {}};
    if (replace)
        done.replacementNo = startReplacement(*bill, random, now);
    transaction.commit();
    return done;
}

void InvoiceCancellation::refuseReplacement(const ClosedBill &bill)
{
    BillStore &bills = edits.bills();
    // The replacement is written for this customer, so a customer missing from the register blocks
    // it.
    if (!bills.party(bill.partyNo))
        throw CancelRefused(QStringLiteral("ไม่พบลูกค้า %1 ในทะเบียนลูกค้า จึงออกใบกำกับภาษีฉบับใหม่แทนไม่ได้").arg(bill.partyNo));
    QString held;
    // A held header or, failing that, held lines without one both count as a held bill; the number
    // named is the header's or the first line's.
    if (const std::optional<HeldBill> heldBill = bills.heldBill(bill.partyNo))
        held = heldBill->billNo;
    else if (const QList<BillLine> heldLines = bills.heldLines(bill.partyNo); !heldLines.isEmpty())
        held = heldLines.first().billNo;
    if (!held.isEmpty())
        throw CancelRefused(QStringLiteral("ลูกค้า %1 มีบิลที่พักไว้อยู่แล้ว (%2) ปิดบิลหรือลบรายการของบิลนั้นก่อน "
                                           "จึงจะยกเลิกและออกใบกำกับภาษีฉบับใหม่แทนได้")
                                .arg(bill.partyNo, held));
}

QString InvoiceCancellation::startReplacement(const ClosedBill &bill, Random &random, const QDateTime &now)
{
    BillStore &bills = edits.bills();
    // The held number is drawn once, before any line is written, so every copy shares it.
    const QString heldNo = bills.newHeldNumber(random);
    // Every line under the number, as printed on the invoice.
    Statement lines(bills.connection());
    // Ordered by bill_id so the copies are written in the order of the original lines.
    lines << QStringLiteral(" select ") + billLineColumns(QStringLiteral("l"))
          << QStringLiteral(" from outstock l where l.bill_no = :pbill_no order by l.bill_id ");
    lines.bind(QStringLiteral(":pbill_no"), bill.billNo);
    lines.open();
    QList<BillLine> issued;
    while (lines.next())
        issued.append(billLineOf(lines));
    for (const BillLine &old : std::as_const(issued)) {
        LineInput copy;
        copy.billNo = heldNo;
        copy.partyNo = bill.partyNo;
        copy.today = now.date();
        copy.productNo = old.productNo;
        copy.productName = old.productName;
        copy.productUnit = old.unitName;
        copy.productType = old.projType;
        copy.accessoryType = old.accessoryType;
        copy.cutStock = cutStockOf(old);
        copy.qty = old.qty;
        copy.price = old.price;
        copy.discRate = old.discRate;
        // Price, discount rate and total are copied as stored rather than recomputed, so the
        // replacement starts with the invoice's amounts.
        copy.total = old.total;
        copy.taxStatus = old.taxStatus;
        copy.taxRate = old.taxRate;
        copy.saleNo = bill.saleNo;
        // One product short of stock refuses the whole cancellation, since nothing is committed
        // yet; the message shows the limit the store reports.
        const BillStore::LineResult written = bills.writeLine(copy, false);
        if (written.status == BillStore::LineSaved::NotEnoughStock)
            throw CancelRefused(QStringLiteral("%1 มีในสต็อกไม่พอสำหรับบิลใหม่ (มี %2) จึงออกใบกำกับภาษีฉบับใหม่แทนไม่ได้")
                                    .arg(old.productName, QString::number(written.limit, 'g', 15)));
    }

    HeaderInput header;
    header.billDate = now.date();
    header.partyNo = bill.partyNo;
    header.now = now;
    header.saleNo = bill.saleNo;
    header.status = bill.status;
    header.addIn = bill.addIn;
    header.damage = bill.damage;
    header.remarks = bill.remarks;
    // The held header's totals come from the lines just written under the held number.
    bills.writeHeldHeader(heldNo, header, bills.totals(heldNo, 0));

    Statement replaces(bills.connection());
    // replaces links the held bill back to the cancelled number.
    replaces << QStringLiteral(" update g_sale set replaces = :preplaces where bill_no = :pbill_no ");
    replaces.checkAgainst(QStringLiteral("g_sale"))
        .bind(QStringLiteral(":preplaces"), bill.billNo)
        .bind(QStringLiteral(":pbill_no"), heldNo);
    replaces.execute();
    // What was paid on the cancelled invoice is paid on its replacement: it follows the
    // replacement to its final number when that is closed, like a deposit.
    Statement payments(bills.connection());
    // Every payment row of the cancelled number is moved to the held number, not copied.
    payments << QStringLiteral(" update pay_bill set bill_no = :pheld where bill_no = :pbill_no ");
    payments.bind(QStringLiteral(":pheld"), heldNo).bind(QStringLiteral(":pbill_no"), bill.billNo);
    payments.execute();
    return heldNo;
}
