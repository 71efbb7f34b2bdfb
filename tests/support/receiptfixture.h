#pragma once

#include "bills/billstore.h"
#include "common/random.h"
#include "payments/paymentstore.h"
#include "support/billfixture.h"
#include "support/testdatabase.h"

#include <QDateTime>
#include <QString>

// Bills keyed and closed as the bill window does, and paid through the payment store:
// a VAT-registered shop (branch 00001) and a company customer with a tax ID on 30 days'
// credit who withholds 3 %. Service SV is priced per bill, VAT 7 % on VAT bills.
namespace receiptfixture {

inline const QString ShopName = QStringLiteral("ร้านรุ่งเรืองบริการ");
inline const QString ShopTaxId = QStringLiteral("0105556123453");
inline const QString Company = QStringLiteral("C-CO");
inline const QString CompanyName = QStringLiteral("บริษัท ลูกค้าดี จำกัด");
inline const QString CompanyTaxId = QStringLiteral("0105560987653");
inline const QString PromptPayMobile = QStringLiteral("081-234-5678");

// The shop, the company and the products, with the bill layout `view1` ("0" half-letter,
// "1" letter) and the bill form `billDefault`.
inline void shop(BillFixture &tables, const QString &view1, const QString &billDefault = QStringLiteral("1"))
{
    BillFixture::Settings settings;
    settings.view1 = view1;
    settings.billDefault = billDefault;
    tables.settings(settings);
    tables.establishment({ShopName, QStringLiteral("12 ถนนสุขุมวิท"), {}, QStringLiteral("กรุงเทพฯ"),
                          QStringLiteral("10110"), QStringLiteral("02-111-2222"), {}, {}, ShopTaxId});
    tables.party({Company, CompanyName, QStringLiteral("99 ถนนพระราม 4"), QStringLiteral("แขวงคลองเตย"),
                  QStringLiteral("กรุงเทพฯ"), QStringLiteral("10110"), QStringLiteral("02-000-0000")});
    Statement details(tables.db());
    details << QStringLiteral(" update customer set cust_card = :pcard, cust_branch = '00000', cust_cre = '30' ")
            << QStringLiteral(" where cust_no = :pno ");
    details.bind(QStringLiteral(":pcard"), CompanyTaxId).bind(QStringLiteral(":pno"), Company);
    details.execute();
    Statement branch(tables.db());
    branch << QStringLiteral(" update crestsys set of_branch = '00001' ");
    branch.execute();
    billfixture::addProducts(tables.db());
    billfixture::addParties(tables.db());
}

// The PromptPay ID of the establishment's profile, as typed; empty for none.
inline void promptPay(BillFixture &tables, const QString &typed)
{
    Statement q(tables.db());
    q << QStringLiteral(" update crestsys set of_promptpay = :pid ");
    q.bind(QStringLiteral(":pid"), typed);
    q.execute();
}

// A bill of `kind` to the company dated 12/12/2569 with one service line at `price`
// before VAT, closed with `settlement` (none: as bills were closed before payments).
// Returns its number.
inline QString closedBill(TestDatabase &database, int kind, double price, const Settlement *settlement)
{
    BillStore store(database.location(), BillKind(kind));
    SystemRandom random;
    const QString held = store.newHeldNumber(random);
    const HeaderInput header = billfixture::header(Company);
    store.saveLine(billfixture::line(store, held, Company, QStringLiteral("SV"), QStringLiteral("0"), 1, price), header);
    return store.closeBill(held, header, store.totals(held, 0), QStringLiteral("000001"), settlement);
}

inline Settlement onCredit()
{
    Settlement credit;
    credit.onCredit = true;
    credit.at = QDateTime(QDate(2026, 12, 12), QTime(10, 30));
    credit.user = QStringLiteral("boss");
    return credit;
}

// Paid at closing: `amount` satang now by `method`; the bill is the receipt when asked
// and paid in full.
inline Settlement paidNow(qint64 amount, PayMethod method, bool receiptOnBill)
{
    Settlement paid = onCredit();
    paid.onCredit = false;
    paid.amount = amount;
    paid.method = method;
    paid.receiptOnBill = receiptOnBill;
    return paid;
}

// A payment of the company over its bills, received on 15/01/2570 by "boss".
inline Payment receive(TestDatabase &database, const QList<PaymentShare> &shares, PayMethod method,
                       const QString &reference = {}, const QString &certificate = {},
                       const QDateTime &at = QDateTime(QDate(2027, 1, 15), QTime(9, 0)))
{
    PaymentInput input;
    input.partyNo = Company;
    input.at = at;
    input.method = method;
    input.reference = reference;
    input.certificate = certificate;
    input.user = QStringLiteral("boss");
    input.shares = shares;
    return PaymentStore(database.location()).receive(input);
}

} // namespace receiptfixture
