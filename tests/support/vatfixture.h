#pragma once

#include "support/billfixture.h"

#include <QDate>
#include <QString>

// A VAT-registered shop's December 2026 tax month, for the tax documents and reports:
// - the establishment (branch 00001); a company customer with a tax ID and branch
//   00002, a customer without a tax ID, a supplier's head office with a tax ID;
// - products P1 (kept in stock, 10 at the start), P2 (kept in stock, 4, never moved)
//   and the service SV (not kept in stock), all at VAT 7 %;
// - service/sale VAT bills on the month's first day (SRVV2000001, its lines keyed the
//   day before), in the middle (SRVV2000002: three lines of 10.07 whose rounded taxes
//   add to 2.10 while the bill's tax is 2.11) and on its last day (SRVV2000003), one on
//   the day after (SRVV2000004), a lump-sum bill (SRVN1000001) and a held VAT bill
//   (TEMP2…);
// - a stock-in VAT bill with the supplier's invoice number and date (BUYV4000001) and
//   a lump-sum stock-in bill the month before (BUYN3000001).
// Stock of P1 on hand at the end: 10 + 3 + 5 - 2 - 1 - 1 - 1 = 13; at the month's end 14.
namespace vatfixture {

inline const QDate First{2026, 12, 1};
inline const QDate Last{2026, 12, 31};
inline const QDate DayAfter{2027, 1, 1};

inline const QString ShopTaxId = QStringLiteral("0105556123453");
inline const QString CompanyTaxId = QStringLiteral("0105560987653");
inline const QString SupplierTaxId = QStringLiteral("0105530111229");

inline const QString Company = QStringLiteral("C-VAT");
inline const QString CompanyName = QStringLiteral("บริษัท ลูกค้าดี จำกัด");
inline const QString Person = QStringLiteral("C-PLAIN");
inline const QString PersonName = QStringLiteral("สมชาย ไม่มีเลขภาษี");
inline const QString Supplier = QStringLiteral("S1");
inline const QString SupplierName = QStringLiteral("บริษัท อะไหล่ส่ง จำกัด");

inline const QString HeldVatBill = QStringLiteral("TEMP2584731");
inline const QString SupplierInvoiceNo = QStringLiteral("IV6912-0042");
inline const QDate SupplierInvoiceDate{2026, 12, 3};

// A line as the bill window saves it: stk_post by the product's stock flag and side.
inline void line(BillFixture &bills, BillSide side, const QString &billNo, QDate keyed, const QString &party,
                 const QString &product, double qty, double price)
{
    const QString cutStock = product == QLatin1String("SV") ? QStringLiteral("0") : QStringLiteral("1");
    billfixture::insert(bills.db(), BillKind::tablesOf(side).line,
                        {{QStringLiteral("bill_no"), billNo},
                         {QStringLiteral("bill_date"), keyed},
                         {QStringLiteral("cust_no"), party},
                         {QStringLiteral("accessory_no"), product},
                         {QStringLiteral("accessory_name"), QString(QStringLiteral("สินค้า ") + product)},
                         {QStringLiteral("qty"), qty},
                         {QStringLiteral("price"), price},
                         {QStringLiteral("disc_rate"), 0.0},
                         {QStringLiteral("tax_rate"), 7.0},
                         {QStringLiteral("total"), qty * price},
                         {QStringLiteral("cut_stock"), cutStock},
                         {QStringLiteral("stk_post"), BillKind::of(side, false).stockPost(cutStock)}});
}

inline void bill(BillFixture &bills, BillSide side, const QString &billNo, QDate date, const QString &party)
{
    bills.header(BillFixture::Header(billNo, date, party), side);
}

inline void setParty(BillFixture &bills, BillSide side, const QString &no, const QString &name, const QString &taxId,
                     const QString &branch)
{
    bills.party({no, name, QStringLiteral("99 ถนนพระราม 4"), QStringLiteral("แขวงคลองเตย"), QStringLiteral("กรุงเทพฯ"),
                 QStringLiteral("10110"), QStringLiteral("02-000-0000")},
                side);
    Statement q(bills.db());
    q << QStringLiteral(" update ") + BillKind::tablesOf(side).party
      << QStringLiteral(" set cust_card = :pcard, cust_branch = :pbranch where cust_no = :pno ");
    q.bind(QStringLiteral(":pcard"), taxId).bind(QStringLiteral(":pbranch"), branch).bind(QStringLiteral(":pno"), no);
    q.execute();
}

inline void fill(BillFixture &bills)
{
    Connection &c = bills.db();
    bills.establishment({QStringLiteral("ร้านรุ่งเรืองบริการ"), QStringLiteral("12 ถนนสุขุมวิท"), {}, QStringLiteral("กรุงเทพฯ"),
                         QStringLiteral("10110"), QStringLiteral("02-111-2222"), {}, {}, ShopTaxId});
    Statement branch(c);
    branch << QStringLiteral(" update crestsys set of_branch = '00001' ");
    branch.execute();

    setParty(bills, BillSide::Sales, Company, CompanyName, CompanyTaxId, QStringLiteral("00002"));
    setParty(bills, BillSide::Sales, Person, PersonName, {}, {});
    setParty(bills, BillSide::Purchases, Supplier, SupplierName, SupplierTaxId, QStringLiteral("00000"));
    billfixture::addProduct(c, QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("1"), 10, 100, 60, 7);
    billfixture::addProduct(c, QStringLiteral("P2"), QStringLiteral("0"), QStringLiteral("1"), 4, 80, 50, 7);
    billfixture::addProduct(c, QStringLiteral("SV"), QStringLiteral("1"), QStringLiteral("0"), 0, 1000, 0, 7);

    const BillSide sales = BillSide::Sales, purchases = BillSide::Purchases;
    // The month before: stock brought in.
    bill(bills, purchases, QStringLiteral("BUYN3000001"), QDate(2026, 11, 20), Supplier);
    line(bills, purchases, QStringLiteral("BUYN3000001"), QDate(2026, 11, 20), Supplier, QStringLiteral("P1"), 3, 55);

    // First day; its line was keyed the evening before, while the bill was held.
    bill(bills, sales, QStringLiteral("SRVV2000001"), First, Company);
    line(bills, sales, QStringLiteral("SRVV2000001"), First.addDays(-1), Company, QStringLiteral("P1"), 2, 100);

    bill(bills, purchases, QStringLiteral("BUYV4000001"), QDate(2026, 12, 5), Supplier);
    line(bills, purchases, QStringLiteral("BUYV4000001"), QDate(2026, 12, 5), Supplier, QStringLiteral("P1"), 5, 60);
    Statement invoice(c);
    invoice << QStringLiteral(" update g_buy set sup_inv_no = :pno, sup_inv_date = :pdate where bill_no = 'BUYV4000001' ");
    invoice.bind(QStringLiteral(":pno"), SupplierInvoiceNo).bind(QStringLiteral(":pdate"), SupplierInvoiceDate);
    invoice.execute();

    bill(bills, sales, QStringLiteral("SRVN1000001"), QDate(2026, 12, 10), Person);
    line(bills, sales, QStringLiteral("SRVN1000001"), QDate(2026, 12, 10), Person, QStringLiteral("P1"), 1, 50);

    // Each line's tax 0.7049 rounds to 0.70; the bill's tax 2.1147 to 2.11.
    bill(bills, sales, QStringLiteral("SRVV2000002"), QDate(2026, 12, 15), Person);
    for (int i = 0; i < 3; ++i)
        line(bills, sales, QStringLiteral("SRVV2000002"), QDate(2026, 12, 15), Person, QStringLiteral("SV"), 1, 10.07);

    bill(bills, sales, HeldVatBill, QDate(2026, 12, 20), Company);
    line(bills, sales, HeldVatBill, QDate(2026, 12, 20), Company, QStringLiteral("P1"), 1, 300);

    bill(bills, sales, QStringLiteral("SRVV2000003"), Last, Company);
    line(bills, sales, QStringLiteral("SRVV2000003"), Last, Company, QStringLiteral("SV"), 1, 1000);

    bill(bills, sales, QStringLiteral("SRVV2000004"), DayAfter, Company);
    line(bills, sales, QStringLiteral("SRVV2000004"), DayAfter, Company, QStringLiteral("P1"), 1, 100);
}

} // namespace vatfixture
