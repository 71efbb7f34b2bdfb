#pragma once

#include "bills/notestore.h"
#include "support/testdatabase.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Credit and debit notes saved through the note store, as the note window saves them.
namespace notefixture {

inline NoteInput input(NoteKind kind, const QString &billNo, const QDate &date = QDate(2026, 12, 12))
{
    NoteInput in;
    in.kind = kind;
    in.billNo = billNo;
    in.date = date;
    in.reason = notekind::reasons(kind).first();
    in.user = QStringLiteral("admin");
    in.now = QDateTime(date, QTime(10, 0));
    return in;
}

// `units` of the invoice's first line returned on a credit note ("รับคืนสินค้า").
inline Note returnGoods(const TestDatabase &database, const QString &billNo, double units)
{
    NoteStore store(database.location());
    NoteInput in = input(NoteKind::Credit, billNo);
    NoteChange change;
    change.kind = NoteChange::Kind::Return;
    change.lineId = store.invoice(billNo).lines.first().lineId;
    change.quantity = units;
    in.changes = {change};
    return store.save(in);
}

// `amount` before VAT on the whole invoice, on a debit note ("เพิ่มราคาสินค้า/ค่าบริการ",
// or "อื่น ๆ" with the text given).
inline Note raiseWholeBill(const TestDatabase &database, const QString &billNo, double amount,
                           const QString &otherReason = {})
{
    NoteStore store(database.location());
    NoteInput in = input(NoteKind::Debit, billNo);
    if (!otherReason.isEmpty()) {
        in.reason = notekind::otherReason();
        in.reasonNote = otherReason;
    }
    NoteChange change;
    change.kind = NoteChange::Kind::WholeBill;
    change.amount = amount;
    in.changes = {change};
    return store.save(in);
}

} // namespace notefixture
