/*
 * Fills a test database with one customer on credit, one other customer and six sale bills, then
 * reads back that customer's paid flags and every payment and share as joined text rows that tests
 * compare whole. fill must run first on an empty connection; owedBill derives each bill's pre-VAT
 * figures from its grand total, so callers give only the total.
 */
#pragma once

#include "data/statement.h"
#include "support/billfixture.h"

#include <QDate>
#include <QStringList>

// A company on 30 days' credit that owes three bills of the autumn, each closed on
// credit (fg_paid "0", due 30 days after its date), beside bills the payment window must
// leave out: one paid, one of another customer and one cancelled. Today is 12/12/2026.
namespace creditfixture {

// fill gives this customer a credit term of "30" and a credit limit; Other gets only a name.
inline const QString Customer = QStringLiteral("CR-01");
inline const QString CustomerName = QStringLiteral("บริษัท เครดิตดี จำกัด");
inline const QString Other = QStringLiteral("C-OTHER");

// Oldest first: 1,070.00 (1,000.00 before VAT), 535.00 (500.00), 214.00 (200.00).
inline const QString First = QStringLiteral("SRVV2000001");
inline const QString Second = QStringLiteral("SRVV2000002");
inline const QString Third = QStringLiteral("SRVV2000003");

// VAT is taken back out of a VAT-inclusive grand total at 7 %: 1070 gives 1070 * 7 / 107 = 70, so
// total and aft_discount are 1000. The due date is always 30 days after the bill date, whatever
// the customer's term.
inline void owedBill(Connection &db, const QString &billNo, QDate date, const QString &party, double grandTotal,
                     const QString &paid = QStringLiteral("0"), const QString &cancelled = QStringLiteral("0"))
{
    const double vat = grandTotal * 7 / 107;
    billfixture::insert(db, QStringLiteral("g_sale"),
                        {{QStringLiteral("bill_no"), billNo},
                         {QStringLiteral("bill_date"), date},
                         {QStringLiteral("due_date"), date.addDays(30)},
                         {QStringLiteral("cust_no"), party},
                         {QStringLiteral("total"), grandTotal - vat},
                         {QStringLiteral("aft_discount"), grandTotal - vat},
                         {QStringLiteral("vat"), vat},
                         {QStringLiteral("grand_total"), grandTotal},
                         {QStringLiteral("fg_paid"), paid},
                         {QStringLiteral("fg_cancel"), cancelled}});
}

// The three owed bills go in out of date order (Third, First, Second), so an oldest-first order a
// test sees cannot come from insertion order. Of the other three, SRVV2000004 is flagged paid,
// SRVV2000005 belongs to Other and SRVV2000006 is flagged cancelled.
inline void fill(Connection &db)
{
    billfixture::insert(db, QStringLiteral("customer"),
                        {{QStringLiteral("cust_no"), Customer},
                         {QStringLiteral("cust_name"), CustomerName},
                         {QStringLiteral("cust_cre"), QStringLiteral("30")},
                         {QStringLiteral("cust_limit"), 50000.0}});
    billfixture::insert(db, QStringLiteral("customer"),
                        {{QStringLiteral("cust_no"), Other}, {QStringLiteral("cust_name"), QStringLiteral("ลูกค้าอื่น")}});
    owedBill(db, Third, {2026, 12, 1}, Customer, 214);
    owedBill(db, First, {2026, 10, 1}, Customer, 1070);
    owedBill(db, Second, {2026, 11, 1}, Customer, 535);
    owedBill(db, QStringLiteral("SRVV2000004"), {2026, 9, 1}, Customer, 321, QStringLiteral("1"));
    owedBill(db, QStringLiteral("SRVV2000005"), {2026, 9, 1}, Other, 107);
    owedBill(db, QStringLiteral("SRVV2000006"), {2026, 9, 1}, Customer, 428, QStringLiteral("0"), QStringLiteral("1"));
}

// "bill_no|fg_paid" of the customer's bills, by number.
inline QStringList paidFlags(Connection &db)
{
    Statement q(db);
    // Only the cust_no filter applies, so the customer's paid and cancelled bills are listed too;
    // Other's bill is not.
    q << QStringLiteral(" select bill_no, fg_paid from g_sale where cust_no = :pcust order by bill_no ");
    q.bind(QStringLiteral(":pcust"), Customer);
    q.open();
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
    return rows;
}

// "rcpt_no|cust_no|amount|method|ref|wht|wht_cert|usrname" of every payment, then
// "rcpt_no bill_no amount wht" of every share, by receipt and share.
inline QStringList payments(Connection &db)
{
    // Payment rows come first, then share rows, in one list.
    QStringList rows;
    Statement q(db);
    q << QStringLiteral(" select rcpt_no, cust_no, amount, method, ref, wht, wht_cert, usrname from payment order by rcpt_no ");
    q.open();
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), QString::number(q.value(2).toDouble()),
                            q.value(3).toString(), q.value(4).toString(), QString::number(q.value(5).toDouble()),
                            q.value(6).toString(), q.value(7).toString()}
                    .join(QLatin1Char('|'));
    Statement s(db);
    // Shares sort by receipt, then by share_id within a receipt.
    s << QStringLiteral(" select rcpt_no, bill_no, amount, wht from pay_bill order by rcpt_no, share_id ");
    s.open();
    while (s.next())
        rows << QStringList{s.value(0).toString(), s.value(1).toString(), QString::number(s.value(2).toDouble()),
                            QString::number(s.value(3).toDouble())}
                    .join(QLatin1Char(' '));
    return rows;
}

} // namespace creditfixture
