/*
 * Corrects closed bills of one kind: it walks the closed bills under the kind's numbering head,
 * reads their lines, and saves changes to lines and headers. Each change runs in its own
 * transaction. It locks the header row with lockHeader, checks refusal against the stored header,
 * and writes through the wrapped store. It then recomputes the totals from the stored lines and
 * writes them back. For sale bills it lets PaymentStore check the bill. Last, it appends
 * before/after text to bill_log and commits. The head is read from the store once and cached for
 * the life of the object.
 */
#include "bills/billeditstore.h"

#include "common/displayformat.h"
#include "common/thaitext.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "payments/paymentstore.h"

namespace {

constexpr int RunningWidth = 6;

const QString NoteOrCancel = QStringLiteral("ให้ออกใบลดหนี้ / ใบเพิ่มหนี้ หรือยกเลิกใบกำกับภาษีแล้วออกฉบับใหม่แทน");

// The column positions follow headerColumns: 0 to 9 are fixed, 10 is the cancel flag, and 11 and
// 12 are the supplier invoice, read only for kind 4. Any cancel flag other than "1" reads as not
// cancelled.
ClosedBill billOf(const Statement &query, const BillKind &kind)
{
    ClosedBill bill;
    bill.billNo = query.value(0).toString();
    bill.billDate = storedDate(query.value(1));
    bill.partyNo = query.value(2).toString();
    bill.saleNo = query.value(3).toString();
    bill.discount = query.value(4).toDouble();
    bill.status = query.value(5).toString();
    bill.addIn = query.value(6).toString();
    bill.damage = query.value(7).toString();
    bill.appDate = storedDate(query.value(8));
    bill.remarks = query.value(9).toString();
    bill.cancelled = query.value(10).toString() == QLatin1String("1");
    if (kind.keepsSupplierInvoice())
        bill.supplierInvoice = {query.value(11).toString(), storedDate(query.value(12))};
    return bill;
}

// money formats amounts for display. plain keeps up to 15 significant digits without padding
// zeros, so a quantity of 2.5 is logged as "2.5".
QString money(double value) { return FormatNumber(value, Fmt::Money); }
QString plain(double value) { return QString::number(value, 'g', 15); }

} // namespace

BillEditStore::BillEditStore(const DatabaseLocation &location, BillKind kind, const QString &userName)
    : store(location, kind), user(userName)
{
}

// The header columns a kind's bills are read with: the cancel flag (none on stock-in
// bills), and on stock-in VAT bills the supplier's invoice.
QString BillEditStore::headerColumns()
{
    // The cancel flag is placed right after rem so that billOf always finds it at position 10.
    QString columns = QStringLiteral(" bill_no, bill_date, cust_no, sale_no, discount, status, add_in, damage, app_date, rem, ")
                      + store.connection().columnOrNull(kind().headerTable(), QStringLiteral("fg_cancel"),
                                                        QStringLiteral("fg_cancel"));
    if (kind().keepsSupplierInvoice())
        columns += QStringLiteral(" , sup_inv_no, sup_inv_date ");
    return columns;
}

QString BillEditStore::head()
{
    // headRead, not an empty billHead, marks the head as read, so an empty head is not fetched
    // again.
    if (!headRead) {
        billHead = store.billHead();
        headRead = true;
    }
    return billHead;
}

// ---------------------------------------------------------------------------------------
// The bill list: the closed bills of the head, walked in number order through the
// unique index on bill_no, never read as a whole.

// One range of bill numbers per statement: given two lower bounds (the head's and the
// bill's), SQLite would walk the index from the weaker one, through every bill before.
std::optional<ClosedBill> BillEditStore::oneBill(const BillRange &range, bool descending)
{
    const QString h = head();
    Statement query(store.connection());
    query << QStringLiteral(" select ") + headerColumns() + QStringLiteral(" from ") + kind().headerTable()
          << QStringLiteral(" where bill_no ") + range.lowerOp + QStringLiteral(" :plow and bill_no ") + range.upperOp
                 + QStringLiteral(" :phigh and substr(bill_no, 1, :plength) = :phead ")
          << QStringLiteral(" order by bill_no ") + (descending ? QStringLiteral("desc") : QString())
                 + QStringLiteral(" limit 1 ");
    // A null bound becomes the head's own end, the head followed by six zeros or six nines, so
    // every query stays inside the head's numbers.
    query.bind(QStringLiteral(":plow"), range.lower.isNull() ? QString(h + QString(RunningWidth, QLatin1Char('0'))) : range.lower)
        .bind(QStringLiteral(":phigh"), range.upper.isNull() ? QString(h + QString(RunningWidth, QLatin1Char('9'))) : range.upper)
        .bind(QStringLiteral(":plength"), static_cast<int>(h.size()))
        .bind(QStringLiteral(":phead"), h);
    query.open();
    // No bill in the range gives none, for example billAfter on the last bill.
    if (!query.next())
        return std::nullopt;
    return billOf(query, kind());
}

std::optional<ClosedBill> BillEditStore::firstBill() { return oneBill({}, false); }

std::optional<ClosedBill> BillEditStore::lastBill() { return oneBill({}, true); }

std::optional<ClosedBill> BillEditStore::billAfter(const QString &billNo)
{
    return oneBill({QStringLiteral(">"), billNo}, false);
}

std::optional<ClosedBill> BillEditStore::billBefore(const QString &billNo)
{
    // The upper bound excludes billNo and the order is descending, so the one row returned is the
    // nearest bill below it.
    return oneBill({QStringLiteral(">="), {}, QStringLiteral("<"), billNo}, true);
}

std::optional<ClosedBill> BillEditStore::bill(const QString &billNo)
{
    // An exact look-up, written as a range of one number.
    return oneBill({QStringLiteral(">="), billNo, QStringLiteral("<="), billNo}, false);
}

std::optional<ClosedBill> BillEditStore::billStartingWith(const QString &text)
{
    const QString h = head();
    // Text that the head itself starts with, the empty text included, narrows nothing, so the
    // first bill is given. Text that does not start with the head cannot match any bill of it.
    if (h.startsWith(text))
        return firstBill();
    if (!text.startsWith(h))
        return std::nullopt;
    // Numbers that start with the text sort together, so the first bill at or above the text is
    // the only candidate. If it does not start with the text, no bill does.
    std::optional<ClosedBill> found = oneBill({QStringLiteral(">="), text}, false);
    if (found && !found->billNo.startsWith(text))
        return std::nullopt;
    return found;
}

QStringList BillEditStore::billNumbersFrom(const QString &from, int count)
{
    return billNumbersNextTo(from, count, false);
}

QStringList BillEditStore::billNumbersBefore(const QString &before, int count)
{
    return billNumbersNextTo(before, count, true);
}

QStringList BillEditStore::billNumbersNextTo(const QString &bound, int count, bool before)
{
    const QString h = head();
    const QString headLow = h + QString(RunningWidth, QLatin1Char('0'));
    const QString headHigh = h + QString(RunningWidth, QLatin1Char('9'));
    // One range on the bill number, clamped to the head's numbers (see oneBill), read
    // in the direction away from `bound` so that the engine walks the index from there.
    Statement query(store.connection());
    query << QStringLiteral(" select bill_no from ") + kind().headerTable()
          << (before ? QStringLiteral(" where bill_no >= :plow and bill_no < :phigh ")
                     : QStringLiteral(" where bill_no >= :plow and bill_no <= :phigh "))
          << QStringLiteral(" and substr(bill_no, 1, :plength) = :phead ")
          << (before ? QStringLiteral(" order by bill_no desc limit :pcount ")
                     : QStringLiteral(" order by bill_no limit :pcount "));
    // A forward read starts at the bound, but no lower than the head's first number. A backward
    // read ends just below the bound. A bound above every number of the head becomes headHigh +
    // "0", which sorts just after headHigh, so headHigh itself still passes "<".
    query.bind(QStringLiteral(":plow"), before || bound <= headLow ? headLow : bound)
        .bind(QStringLiteral(":phigh"), !before               ? headHigh
                                         : bound > headHigh ? QString(headHigh + QLatin1Char('0'))
                                                            : bound)
        .bind(QStringLiteral(":plength"), static_cast<int>(h.size()))
        .bind(QStringLiteral(":phead"), h)
        .bind(QStringLiteral(":pcount"), count);
    query.open();
    QStringList numbers;
    while (query.next()) {
        // A backward read comes in descending order and is prepended, so the list is ascending;
        // for example, reading 5, 4, 3 gives [3, 4, 5].
        if (before)
            numbers.prepend(query.value(0).toString());
        else
            numbers.append(query.value(0).toString());
    }
    return numbers;
}

QList<ClosedLine> BillEditStore::lines(const QString &billNo)
{
    // The party is joined optionally: a line whose party has no register row is still
    // shown and counted, as the totals written back are those of the lines shown.
    Statement query(store.connection());
    query << QStringLiteral(" select ") + billLineColumns(QStringLiteral("l"))
          << QStringLiteral(", l.cust_no, p.cust_name, l.sale_no, l.fg_clear ")
          << QStringLiteral(" from ") + kind().lineTable() + QStringLiteral(" l left join ") + kind().partyTable()
                 + QStringLiteral(" p on p.cust_no = l.cust_no ")
          << QStringLiteral(" where l.bill_no =:qfill_no and l.fg_clear =:qfg_clear ")
          << QStringLiteral(" order by l.bill_id ");
    // Only lines whose fg_clear is "0" are shown.
    query.bind(QStringLiteral(":qfill_no"), billNo).bind(QStringLiteral(":qfg_clear"), QStringLiteral("0"));
    query.open();
    QList<ClosedLine> rows;
    while (query.next()) {
        ClosedLine row;
        row.line = billLineOf(query);
        // The party, employee and clear columns follow the BillLineColumnCount shared line
        // columns, in the order of the select.
        row.partyNo = query.value(BillLineColumnCount).toString();
        row.partyName = query.value(BillLineColumnCount + 1).toString();
        row.saleNo = query.value(BillLineColumnCount + 2).toString();
        row.clear = query.value(BillLineColumnCount + 3).toString();
        rows.append(row);
    }
    return rows;
}

// ---------------------------------------------------------------------------------------
// Corrections

ClosedBill BillEditStore::lockHeader(const QString &billNo)
{
    // Two programs correcting the same bill take turns from here to the commit, so the
    // totals each writes are those of every line stored, under the header stored.
    Statement lock(store.connection());
    // The row lock is held until the transaction ends. A header that is gone throws RecordDeleted,
    // which asks the user to refresh.
    lock << QStringLiteral(" select ") + headerColumns() + QStringLiteral(" from ") + kind().headerTable()
         << QStringLiteral(" where bill_no =:pbill_no ") + store.connection().dialect().lockRowSuffix();
    lock.bind(QStringLiteral(":pbill_no"), billNo);
    lock.open();
    if (!lock.next())
        throw DbError(EngineCondition::RecordDeleted,
                      QStringLiteral("ไม่พบบิล %1 แล้ว ผู้ใช้อื่นอาจลบไปแล้ว กด Refresh").arg(billNo));
    return billOf(lock, kind());
}

bool BillEditStore::issuedInvoicesEditable()
{
    Statement setting(store.connection());
    setting << QStringLiteral(" select ")
                   + store.connection().columnOrNull(QStringLiteral("sys_sys"), QStringLiteral("edit_vat"),
                                                     QStringLiteral("edit_vat"))
                   + QStringLiteral(" from sys_sys ");
    setting.open();
    // Null (a database from before the setting) allows, as it always did.
    return !setting.next() || setting.value(0).toString() != QLatin1String("0");
}

QString BillEditStore::refusal(const ClosedBill &bill, BillChange change)
{
    // A cancelled bill is refused for every kind of change, Details included.
    if (bill.cancelled)
        return QStringLiteral("ใบกำกับภาษี %1 ถูกยกเลิกแล้ว แก้ไขหรือลบไม่ได้ (พิมพ์ซ้ำได้)").arg(bill.billNo);
    // The details no tax invoice prints stay editable whatever the setting.
    if (change == BillChange::Details || kind() != BillKind(2) || issuedInvoicesEditable())
        return {};
    const QString what = change == BillChange::Party ? QStringLiteral("เปลี่ยนลูกค้าของ")
                                                     : QStringLiteral("เพิ่ม แก้ไข หรือลบรายการของ");
    return QStringLiteral("ตั้งค่าระบบงานไม่ให้แก้ไขใบกำกับภาษีที่ออกแล้ว จึง%1ใบกำกับภาษี %2 ไม่ได้\n%3")
        .arg(what, bill.billNo, NoteOrCancel);
}

void BillEditStore::refuseUnless(const ClosedBill &stored, BillChange change)
{
    // An empty refusal means the change is allowed.
    const QString problem = refusal(stored, change);
    if (!problem.isEmpty())
        throw EditRefused(problem);
}

BillLine BillEditStore::storedLine(const QString &billNo, qint64 lineId)
{
    // Rereads the lines inside the transaction, so the logged before-values are those stored. A
    // line that is gone, or whose fg_clear is no longer "0", throws RecordDeleted.
    for (const ClosedLine &stored : lines(billNo))
        if (stored.line.id == lineId)
            return stored.line;
    throw DbError(EngineCondition::RecordDeleted, QStringLiteral("รายการนี้ถูกลบไปแล้ว กด Refresh"));
}

void BillEditStore::writeHeader(const ClosedBill &header, const BillTotals &totals, const QDateTime &now)
{
    // bill_date, beg_date, due_date, fg_paid and meter keep their stored values.
    const QString table = kind().headerTable();
    Statement write(store.connection());
    // The supplier invoice columns are added and bound only for kind 4, and the two tests must
    // agree.
    write << QStringLiteral(" update ") + table + QLatin1Char(' ')
          << QStringLiteral(" set cust_no=:pcust_no, end_date=:pend_date, app_date=:papp_date, ")
          << QStringLiteral(" total=:ptotal, discount=:pdiscount, grand_total=:pgrand_total, vat=:pvat, ")
          << QStringLiteral(" sale_no=:psale_no, status=:pstatus, add_in=:padd_in, damage=:pdamage, rem=:prem ")
          << (kind().keepsSupplierInvoice() ? QStringLiteral(" , sup_inv_no=:psup_inv_no, sup_inv_date=:psup_inv_date ")
                                            : QString())
          << QStringLiteral(" where bill_no =:pbill_no ");
    write.checkAgainst(table)
        .bind(QStringLiteral(":pcust_no"), header.partyNo)
        .bind(QStringLiteral(":pend_date"), now)
        .bind(QStringLiteral(":papp_date"), header.appDate.isValid() ? header.appDate : thai::EmptyDate())
        .bind(QStringLiteral(":ptotal"), totals.total)
        .bind(QStringLiteral(":pdiscount"), header.discount)
        .bind(QStringLiteral(":pgrand_total"), totals.grandTotal)
        .bind(QStringLiteral(":pvat"), totals.vat)
        .bind(QStringLiteral(":psale_no"), header.saleNo)
        .bind(QStringLiteral(":pstatus"), header.status)
        .bind(QStringLiteral(":padd_in"), header.addIn)
        .bind(QStringLiteral(":pdamage"), header.damage)
        .bind(QStringLiteral(":prem"), header.remarks)
        .bind(QStringLiteral(":pbill_no"), header.billNo);
    if (kind().keepsSupplierInvoice())
        write.bind(QStringLiteral(":psup_inv_no"), header.supplierInvoice.no)
            .bind(QStringLiteral(":psup_inv_date"),
                  header.supplierInvoice.date.isValid() ? header.supplierInvoice.date : thai::EmptyDate());
    write.execute();
}

void BillEditStore::writeTotals(const QString &billNo, const BillTotals &totals, const QDateTime &now)
{
    // A line change touches nothing else of the header: the party, discount and details
    // are whatever the header editor (of any user) last saved.
    const QString table = kind().headerTable();
    Statement write(store.connection());
    write << QStringLiteral(" update ") + table + QLatin1Char(' ')
          << QStringLiteral(" set end_date=:pend_date, total=:ptotal, grand_total=:pgrand_total, vat=:pvat ")
          << QStringLiteral(" where bill_no =:pbill_no ");
    write.checkAgainst(table)
        .bind(QStringLiteral(":pend_date"), now)
        .bind(QStringLiteral(":ptotal"), totals.total)
        .bind(QStringLiteral(":pgrand_total"), totals.grandTotal)
        .bind(QStringLiteral(":pvat"), totals.vat)
        .bind(QStringLiteral(":pbill_no"), billNo);
    write.execute();
}

BillStore::LineResult BillEditStore::saveLine(LineInput line, const QString &billNo, const QDateTime &now)
{
    Transaction transaction(store.connection());
    // The header is locked before the refusal check. The line then takes its bill number, party,
    // date and employee from the stored header, not from the window's copy.
    const ClosedBill header = lockHeader(billNo);
    refuseUnless(header, BillChange::Lines);
    line.billNo = header.billNo;
    line.partyNo = header.partyNo;
    line.today = header.billDate;
    line.saleNo = header.saleNo;
    line.closed = true;
    // Read before writeLine, so that an edited line's before text shows its old values. A new
    // line, with lineId 0, has none.
    const QString before = line.lineId != 0 ? describe(storedLine(billNo, line.lineId)) : QString();
    BillStore::LineResult result = store.writeLine(line, true);
    // A write that is not saved returns before totals, payment checks, log or commit.
    if (result.status != BillStore::LineSaved::Saved)
        return result;
    // Totals come from every stored line and the stored bill discount.
    result.totals = store.totals(billNo, header.discount);
    writeTotals(billNo, result.totals, now);
    if (kind().isSale())
        PaymentStore::checkChangedBill(store.connection(), billNo);

    BillLine after;
    after.productNo = line.productNo;
    after.productName = line.productName;
    after.qty = line.qty;
    after.price = line.price;
    after.discRate = line.discRate;
    after.total = line.total;
    // lineId 0 is logged as an added line; any other lineId as an edited one.
    record(now, billNo, line.lineId == 0 ? QStringLiteral("เพิ่มรายการ") : QStringLiteral("แก้ไขรายการ"),
           before, describe(after));
    transaction.commit();
    return result;
}

BillEditStore::Deleted BillEditStore::deleteLine(const ClosedLine &line, const QString &billNo, const QDateTime &now)
{
    Transaction transaction(store.connection());
    const ClosedBill header = lockHeader(billNo);
    refuseUnless(header, BillChange::Lines);
    const BillLine stored = storedLine(billNo, line.line.id);
    // Taken before the delete, for the log text in case the whole bill goes.
    const BillTotals before = store.totals(billNo, header.discount);
    store.deleteLine(stored.id);
    Deleted result;
    result.totals = store.totals(billNo, header.discount);
    record(now, billNo, QStringLiteral("ลบรายการ"), describe(stored), QString());

    Statement left(store.connection());
    // Any remaining row under the bill number keeps the header, whatever its fg_clear.
    left << QStringLiteral(" select bill_id, bill_no from ") + kind().lineTable()
         << QStringLiteral(" where bill_no =:q_bill_no ");
    left.bind(QStringLiteral(":q_bill_no"), billNo);
    left.open();
    if (left.next()) {
        writeTotals(billNo, result.totals, now);
        if (kind().isSale())
            PaymentStore::checkChangedBill(store.connection(), billNo);
    } else {
        // Removing the last line deletes the header too. A sale bill that has been paid is refused
        // first.
        if (kind().isSale())
            PaymentStore::refuseIfPaid(store.connection(), billNo, QStringLiteral("ลบบิล"));
        Statement remove(store.connection());
        remove << QStringLiteral(" delete from ") + kind().headerTable()
               << QStringLiteral(" where bill_no =:q_bill_no ");
        remove.bind(QStringLiteral(":q_bill_no"), billNo);
        remove.execute();
        result.billDeleted = true;
        record(now, billNo, QStringLiteral("ลบบิล"), describe(header, before), QString());
    }
    transaction.commit();
    return result;
}

BillEditStore::HeaderSaved BillEditStore::saveHeader(const ClosedBill &before, const ClosedBill &after,
                                                     const QDateTime &now, BillTotals *totalsOut)
{
    Transaction transaction(store.connection());
    // The party and the employee are checked before the header is locked. An unknown one returns a
    // status and writes nothing.
    if (!store.party(after.partyNo))
        return HeaderSaved::UnknownParty;
    if (!after.saleNo.isEmpty()) {
        Statement employee(store.connection());
        employee << QStringLiteral(" select sale_no from sale where sale_no =:psale_no ");
        employee.bind(QStringLiteral(":psale_no"), after.saleNo);
        employee.open();
        if (!employee.next())
            return HeaderSaved::UnknownEmployee;
    }
    const ClosedBill stored = lockHeader(after.billNo);
    // The discount is part of the totals a tax invoice prints, as the lines are.
    refuseUnless(stored, after.partyNo != stored.partyNo    ? BillChange::Party
                         : after.discount != stored.discount ? BillChange::Lines
                                                             : BillChange::Details);
    // A stored header that differs from the window's copy means someone saved the bill meanwhile,
    // so nothing is written and Changed is returned.
    if (stored != before)
        return HeaderSaved::Changed;
    const BillTotals oldTotals = store.totals(before.billNo, before.discount);
    // A paid sale bill cannot move to another party.
    if (after.partyNo != before.partyNo && kind().isSale())
        PaymentStore::refuseIfPaid(store.connection(), after.billNo, QStringLiteral("เปลี่ยนลูกค้า"));
    if (after.partyNo != before.partyNo) {
        // The history by item reads the lines, the history by bill the header: both
        // name the same party.
        Statement move(store.connection());
        move << QStringLiteral(" update ") + kind().lineTable() + QStringLiteral(" set cust_no=:pcust_no ")
             << QStringLiteral(" where bill_no =:pbill_no ");
        move.checkAgainst(kind().lineTable())
            .bind(QStringLiteral(":pcust_no"), after.partyNo)
            .bind(QStringLiteral(":pbill_no"), after.billNo);
        move.execute();
    }
    // Totals are recomputed with the new discount from the stored lines.
    const BillTotals totals = store.totals(after.billNo, after.discount);
    writeHeader(after, totals, now);
    if (kind().isSale())
        PaymentStore::checkChangedBill(store.connection(), after.billNo);
    record(now, after.billNo, QStringLiteral("แก้ไขหัวบิล"), describe(before, oldTotals), describe(after, totals));
    transaction.commit();
    // totalsOut is optional and is filled only after a successful commit.
    if (totalsOut)
        *totalsOut = totals;
    return HeaderSaved::Saved;
}

// ---------------------------------------------------------------------------------------
// The record of changes

void BillEditStore::record(const QDateTime &now, const QString &billNo, const QString &action, const QString &before,
                           const QString &after)
{
    Statement insert(store.connection());
    // The kind digit is stored with each entry, since bill numbers of both sides are logged in one
    // table.
    insert << QStringLiteral(" insert into bill_log (log_time, usrname, bill_no, kind, action, before_text, after_text) ")
           << QStringLiteral(" values (:plog_time, :pusrname, :pbill_no, :pkind, :paction, :pbefore_text, :pafter_text) ");
    insert.checkAgainst(QStringLiteral("bill_log"))
        .bind(QStringLiteral(":plog_time"), now)
        .bind(QStringLiteral(":pusrname"), user)
        .bind(QStringLiteral(":pbill_no"), billNo)
        .bind(QStringLiteral(":pkind"), kind().digit())
        .bind(QStringLiteral(":paction"), action)
        .bind(QStringLiteral(":pbefore_text"), before)
        .bind(QStringLiteral(":pafter_text"), after);
    insert.execute();
}

QString BillEditStore::describe(const BillLine &line) const
{
    // Example: quantity 2 at 150 with 0 per cent off is logged with "2" and "0" through plain,
    // while price and total are formatted as money.
    return QStringLiteral("%1 %2 จำนวน %3 ราคา/หน่วย %4 ลด %5% รวม %6")
        .arg(line.productNo, line.productName, plain(line.qty), money(line.price), plain(line.discRate),
             money(line.total));
}

QString BillEditStore::describe(const ClosedBill &header, const BillTotals &totals) const
{
    QStringList parts{
        QStringLiteral("รหัส %1").arg(header.partyNo),
        QStringLiteral("พนักงาน %1").arg(header.saleNo),
        QStringLiteral("ส่วนลด %1").arg(money(header.discount)),
        QStringLiteral("รวมทั้งสิ้น %1").arg(money(totals.grandTotal)),
    };
    // Status, accessories, symptoms, appointment and remarks belong to service/sale headers only.
    if (kind().isSale()) {
        parts << QStringLiteral("สภาพ %1").arg(header.status) << QStringLiteral("สิ่งที่ติดมา %1").arg(header.addIn)
              << QStringLiteral("อาการ %1").arg(header.damage)
              << QStringLiteral("วันนัด %1").arg(header.appDate.isValid() ? thai::DateToThai(header.appDate) : QString())
              << QStringLiteral("หมายเหตุ %1").arg(header.remarks);
    }
    if (kind().keepsSupplierInvoice()) {
        const QDate date = header.supplierInvoice.date;
        parts << QStringLiteral("ใบกำกับภาษีผู้ขาย %1").arg(header.supplierInvoice.no)
              << QStringLiteral("ลงวันที่ %1").arg(date.isValid() ? thai::DateToThai(date) : QString());
    }
    return parts.join(QStringLiteral(" | "));
}

QList<BillLogRow> BillEditStore::log(const QString &billNo)
{
    Statement query(store.connection());
    query << QStringLiteral(" select log_time, usrname, bill_no, kind, action, before_text, after_text from bill_log ")
          << QStringLiteral(" where bill_no =:pbill_no order by log_id ");
    query.bind(QStringLiteral(":pbill_no"), billNo);
    query.open();
    QList<BillLogRow> rows;
    while (query.next()) {
        const QVariant when = query.value(0);
        // A log time that does not come back as a QDateTime is parsed as ISO text.
        rows.append({when.typeId() == QMetaType::QDateTime ? when.toDateTime()
                                                           : QDateTime::fromString(when.toString(), Qt::ISODate),
                     query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                     query.value(4).toString(), query.value(5).toString(), query.value(6).toString()});
    }
    return rows;
}

bool BillEditStore::billExists(const QString &billNo)
{
    // Checks the header tables of both sides, whatever kind this store was opened with.
    for (const BillSide side : {BillSide::Sales, BillSide::Purchases}) {
        Statement query(store.connection());
        query << QStringLiteral(" select bill_id from ") + BillKind::tablesOf(side).header
                     + QStringLiteral(" where bill_no =:pbill_no ");
        query.bind(QStringLiteral(":pbill_no"), billNo);
        query.open();
        if (query.next())
            return true;
    }
    return false;
}
