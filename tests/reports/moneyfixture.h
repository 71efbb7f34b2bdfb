#pragma once

#include "reports/reportfixture.h"

// Bills of both sides around the December 2026 period for the money reports:
// - purchases in the period 10,000.00 (a VAT line of 1,234.567 at rate 7, a lump-sum
//   line of 8,000.433 whose product carries rate 7, a held bill "TEMP4…" of 765.00);
// - sales in the period 12,500.50: a VAT bill of three lines stored apart (one without
//   a type), 1,000.00 less 50.00 by an employee at 5 %; a lump-sum bill by a namesake
//   at 10 %; a VAT bill without an employee; a held bill "TEMP2…" of 500.50; and a
//   header-only bill of the first employee on the last day;
// - a bill of each side on the day before, which no report of the period lists;
// - customers and suppliers whose codes, names and provinces differ in letter case
//   and byte order.
namespace moneyfixture {

using reportfixture::DayBefore;
using reportfixture::First;
using reportfixture::insert;
using reportfixture::Last;

inline const QString EmployeeName = QStringLiteral("สมศรี มีสุข");

inline void header(Connection &c, const QString &table, const QString &no, QDate date, const QString &party,
                   const QVariant &saleNo = {}, double total = 0, double discount = 0)
{
    insert(c, table,
           {{QStringLiteral("bill_no"), no}, {QStringLiteral("bill_date"), date}, {QStringLiteral("cust_no"), party},
            {QStringLiteral("sale_no"), saleNo}, {QStringLiteral("total"), total}, {QStringLiteral("discount"), discount}});
}

inline void line(Connection &c, const QString &table, const QString &billNo, QDate date, const QString &party,
                 const QString &name, const QVariant &type, double total, double rate = 7)
{
    insert(c, table,
           {{QStringLiteral("bill_no"), billNo}, {QStringLiteral("bill_date"), date}, {QStringLiteral("cust_no"), party},
            {QStringLiteral("accessory_name"), name}, {QStringLiteral("accessory_type"), type},
            {QStringLiteral("qty"), 1.0}, {QStringLiteral("price"), total}, {QStringLiteral("disc_rate"), 0.0},
            {QStringLiteral("total"), total}, {QStringLiteral("tax_rate"), rate}, {QStringLiteral("stk_post"), 5.0}});
}

inline void party(Connection &c, const QString &table, const QString &no, const QString &name,
                  const QString &province, const QString &add5, const QString &grade, const QString &add2 = {})
{
    insert(c, table,
           {{QStringLiteral("cust_no"), no}, {QStringLiteral("cust_name"), name},
            {QStringLiteral("cust_add1"), QStringLiteral("99 ถนนสุขุมวิท")}, {QStringLiteral("cust_add2"), add2},
            {QStringLiteral("cust_add4"), province}, {QStringLiteral("cust_add5"), add5},
            {QStringLiteral("cust_zip"), QStringLiteral("10110")}, {QStringLiteral("cust_group"), grade}});
}

inline void fill(Connection &c)
{
    const QString buy = QStringLiteral("instock"), sell = QStringLiteral("outstock");
    insert(c, QStringLiteral("sale"),
           {{QStringLiteral("sale_no"), QStringLiteral("E1")}, {QStringLiteral("sale_name"), EmployeeName},
            {QStringLiteral("sale_com"), 5.0}});
    insert(c, QStringLiteral("sale"),
           {{QStringLiteral("sale_no"), QStringLiteral("E2")}, {QStringLiteral("sale_name"), EmployeeName},
            {QStringLiteral("sale_com"), 10.0}});
    party(c, QStringLiteral("supply"), QStringLiteral("S01"), QStringLiteral("ร้านอะไหล่ดี"), QStringLiteral("กระบี่"),
          QStringLiteral("1"), QStringLiteral("A"));
    party(c, QStringLiteral("customer"), QStringLiteral("B02"), QStringLiteral("somsak"), QStringLiteral("กรุงเทพมหานคร"),
          QStringLiteral("2"), QStringLiteral("B"));
    party(c, QStringLiteral("customer"), QStringLiteral("A01"), QStringLiteral("Somchai"), QStringLiteral("กระบี่ "),
          QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("  ซอย 5  "));
    party(c, QStringLiteral("customer"), QStringLiteral("a03"), QStringLiteral("สมชาย"), QStringLiteral("กรุงเทพ"),
          QStringLiteral("3"), QStringLiteral("C"));

    header(c, QStringLiteral("g_buy"), QStringLiteral("BUYS4000001"), First, QStringLiteral("S01"));
    header(c, QStringLiteral("g_buy"), QStringLiteral("BUYS3000001"), Last, QStringLiteral("S01"));
    header(c, QStringLiteral("g_buy"), QStringLiteral("TEMP4999"), First, QStringLiteral("S01"));
    header(c, QStringLiteral("g_buy"), QStringLiteral("BUYS4000000"), DayBefore, QStringLiteral("S01"));
    line(c, buy, QStringLiteral("BUYS4000001"), First, QStringLiteral("S01"), QStringLiteral("ผ้าเบรก"), QStringLiteral("0"), 1234.567);
    line(c, buy, QStringLiteral("BUYS3000001"), Last, QStringLiteral("S01"), QStringLiteral("ค่าขนส่ง"), QStringLiteral("1"), 8000.433);
    line(c, buy, QStringLiteral("TEMP4999"), First, QStringLiteral("S01"), QStringLiteral("น้ำมัน"), QStringLiteral("0"), 765.00);
    line(c, buy, QStringLiteral("BUYS4000000"), DayBefore, QStringLiteral("S01"), QStringLiteral("น้ำมัน"), QStringLiteral("0"), 500.00);

    header(c, QStringLiteral("g_sale"), QStringLiteral("SERV2000001"), First, QStringLiteral("A01"), QStringLiteral("E1"), 1000.00, 50.00);
    header(c, QStringLiteral("g_sale"), QStringLiteral("SERV1000001"), Last, QStringLiteral("B02"), QStringLiteral("E2"), 2000.00);
    header(c, QStringLiteral("g_sale"), QStringLiteral("SERV2000002"), Last, QStringLiteral("NOREG"), QVariant(), 9000.00);
    header(c, QStringLiteral("g_sale"), QStringLiteral("SERV2000003"), Last, QStringLiteral("A01"), QStringLiteral("E1"), 100.00);
    header(c, QStringLiteral("g_sale"), QStringLiteral("TEMP2555"), First, QStringLiteral("A01"), QStringLiteral("E1"), 500.50);
    header(c, QStringLiteral("g_sale"), QStringLiteral("SERV2000000"), DayBefore, QStringLiteral("A01"), QStringLiteral("E1"), 100.00);
    // The three lines of SERV2000001 are stored apart, between other bills' lines.
    line(c, sell, QStringLiteral("SERV2000001"), First, QStringLiteral("A01"), QStringLiteral("ผ้าเบรก"), QStringLiteral("0"), 400.00);
    line(c, sell, QStringLiteral("SERV2000002"), Last, QStringLiteral("NOREG"), QStringLiteral("ค่าแรง"), QStringLiteral("1"), 9000.00);
    line(c, sell, QStringLiteral("SERV2000001"), First, QStringLiteral("A01"), QStringLiteral("ค่าแรง"), QStringLiteral("1"), 300.00);
    line(c, sell, QStringLiteral("TEMP2555"), First, QStringLiteral("A01"), QStringLiteral("ผ้าเบรก"), QStringLiteral("0"), 500.50);
    line(c, sell, QStringLiteral("SERV1000001"), Last, QStringLiteral("B02"), QStringLiteral("ผ้าเบรก"), QStringLiteral("0"), 2000.00);
    line(c, sell, QStringLiteral("SERV2000001"), First, QStringLiteral("A01"), QStringLiteral("อื่น ๆ"), QVariant(), 300.00);
    line(c, sell, QStringLiteral("SERV2000000"), DayBefore, QStringLiteral("A01"), QStringLiteral("ผ้าเบรก"), QStringLiteral("0"), 100.00);
}

} // namespace moneyfixture
