#pragma once

#include "billcore/billkind.h"
#include "bills/notestore.h"
#include "support/vatfixture.h"

// The VAT shop's December 2026 tax month (support/vatfixture.h) with what corrects its
// invoices, made by the note store as the note window makes them:
// - SRVV2000000 of 25 November (the company: three P1 at 100.00);
// - credit note CNVT0000001 of 10 December on it: one P1 returned (100.00, VAT 7.00),
//   back in stock;
// - debit note DNVT0000001 of 20 December on SRVV2000000: 50.00 more on the whole bill
//   (VAT 3.50);
// - credit note CNVT0000002 of 2 January 2027 on SRVV2000003: 100.00 off the whole
//   bill, a note of January's tax month;
// - SRVV2000001 (1 December, two P1) cancelled as cancelling leaves it: marked, its
//   sold lines counted nowhere.
// Stock of P1 on hand stays 13: 3 more sold in November, 2 back by the cancelling, 1
// returned.
namespace notefixture {

using namespace vatfixture;

inline const QString NovemberInvoice = QStringLiteral("SRVV2000000");
inline const QDate November25{2026, 11, 25};
inline const QString CancelledInvoice = QStringLiteral("SRVV2000001");
inline const QString ReturnNote = QStringLiteral("CNVT0000001");
inline const QString DebitNote = QStringLiteral("DNVT0000001");
inline const QString JanuaryNote = QStringLiteral("CNVT0000002");
inline const QString JanuaryReason = QStringLiteral("ลูกค้าได้ส่วนลดพิเศษ");

// What cancelling a tax invoice writes: the mark, and its sold lines out of stock sums.
inline void cancel(Connection &c, const QString &billNo)
{
    Statement header(c);
    header << QStringLiteral(" update g_sale set fg_cancel = '1' where bill_no = :pbill_no ");
    header.bind(QStringLiteral(":pbill_no"), billNo);
    header.execute();
    Statement lines(c);
    lines << QStringLiteral(" update outstock set stk_post = :pcancelled where bill_no = :pbill_no and stk_post = 1 ");
    lines.bind(QStringLiteral(":pcancelled"), BillKind::CancelledStockPost).bind(QStringLiteral(":pbill_no"), billNo);
    lines.execute();
}

inline Note saveNote(NoteStore &store, NoteKind kind, const QString &billNo, QDate date, const QString &reason,
                     const QString &reasonNote, const NoteChange &change)
{
    return store.save({.kind = kind,
                       .billNo = billNo,
                       .date = date,
                       .reason = reason,
                       .reasonNote = reasonNote,
                       .user = QStringLiteral("admin"),
                       .now = QDateTime(date, QTime(10, 0)),
                       .changes = {change}});
}

inline void fill(BillFixture &bills, const DatabaseLocation &location)
{
    vatfixture::fill(bills);
    bill(bills, BillSide::Sales, NovemberInvoice, November25, Company);
    line(bills, BillSide::Sales, NovemberInvoice, November25, Company, QStringLiteral("P1"), 3, 100);
    cancel(bills.db(), CancelledInvoice);

    NoteStore store(location);
    const qint64 soldLine = store.invoice(NovemberInvoice).lines.first().lineId;
    saveNote(store, NoteKind::Credit, NovemberInvoice, QDate(2026, 12, 10), notekind::reasons(NoteKind::Credit).first(),
             {}, {.kind = NoteChange::Kind::Return, .lineId = soldLine, .quantity = 1});
    saveNote(store, NoteKind::Debit, NovemberInvoice, QDate(2026, 12, 20),
             notekind::reasons(NoteKind::Debit).first(), {}, {.kind = NoteChange::Kind::WholeBill, .amount = 50});
    saveNote(store, NoteKind::Credit, QStringLiteral("SRVV2000003"), QDate(2027, 1, 2), notekind::otherReason(),
             JanuaryReason, {.kind = NoteChange::Kind::WholeBill, .amount = 100});
}

} // namespace notefixture
