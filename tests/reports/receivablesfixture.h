#pragma once

#include "bills/billstore.h"
#include "bills/notestore.h"
#include "payments/paymentstore.h"
#include "support/billfixture.h"
#include "reports/notefixture.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Customers who buy on 30 days' credit and pay later, made the way the program makes
// them: bills closed by the bill store with a settlement, payments received by the
// payment store, a credit note by the note store.
namespace receivablesfixture {

inline const QDate YearEnd{2026, 12, 31};

inline const QString Credit = QStringLiteral("C-CREDIT");
inline const QString CreditName = QStringLiteral("อู่ช่างเอก");
inline const QString Company = QStringLiteral("C-WHT");
inline const QString CompanyName = QStringLiteral("บริษัท ขนส่งดี จำกัด");
inline const QString CompanyTaxId = QStringLiteral("0105560987653");
inline const QString Walkin = QStringLiteral("C-CASH");

// Bills closed and paid through the stores, one held number after another.
class Shop
{
public:
    explicit Shop(TestDatabase &database)
        : location(database.location()), fixture(database), lumpSum(location, BillKind(1)), vat(location, BillKind(2)),
          payments(location)
    {
        Connection &c = fixture.db();
        billfixture::addParties(c);
        billfixture::addProducts(c);
        fixture.establishment({QStringLiteral("ร้านรุ่งเรืองบริการ"), QStringLiteral("12 ถนนสุขุมวิท"), {},
                               QStringLiteral("กรุงเทพฯ"), QStringLiteral("10110"), QStringLiteral("02-111-2222"), {}, {},
                               QStringLiteral("0105556123453")});
        customer(Credit, CreditName, QStringLiteral("30"), {});
        customer(Company, CompanyName, QStringLiteral("30 วัน"), CompanyTaxId);
        customer(Walkin, QStringLiteral("สมศรี เงินสด"), QStringLiteral("สด"), {});
    }

    Connection &db() { return fixture.db(); }

    // A bill of one service at `price` (before VAT on a VAT bill), closed on `date`: on
    // credit, paid `paidNow` at once, or (no settlement) as bills of before payments were.
    enum class Closing { Credit, PaidNow, Unsettled };
    QString close(const QString &party, QDate date, double price, Closing closing = Closing::Credit, bool vatBill = false,
                  double paidNow = 0)
    {
        BillStore &store = vatBill ? vat : lumpSum;
        const QString held = QStringLiteral("TEMP%1%2").arg(vatBill ? 2 : 1).arg(++held_, 6, 10, QLatin1Char('0'));
        HeaderInput header = billfixture::header(party);
        header.billDate = date;
        header.now = QDateTime(date, QTime(10, 0));
        LineInput line = billfixture::line(store, held, party, QStringLiteral("SV"), QStringLiteral("0"), 1, price);
        line.today = date;
        store.saveLine(line, header);
        Settlement settlement;
        settlement.onCredit = closing == Closing::Credit;
        settlement.amount = rounding::satang(paidNow);
        settlement.user = QStringLiteral("admin");
        settlement.at = header.now;
        settlement.receiptOnBill = true;
        return store.closeBill(held, header, store.totals(held, 0), QStringLiteral("000001"),
                               closing == Closing::Unsettled ? nullptr : &settlement);
    }

    Payment pay(const QString &party, const QDateTime &at, const QString &billNo, double amount, PayMethod method,
                const QString &reference = {}, double withheld = 0, const QString &certificate = {})
    {
        PaymentInput input;
        input.partyNo = party;
        input.at = at;
        input.method = method;
        input.reference = reference;
        input.certificate = certificate;
        input.user = QStringLiteral("admin");
        input.shares = {{billNo, rounding::satang(amount), rounding::satang(withheld)}};
        return payments.receive(input);
    }

    // The receipt a bill was paid under when it was closed.
    QString receiptOf(const QString &billNo) { return payments.paymentsOf(billNo).value(0).receiptNo; }

    void creditNote(const QString &billNo, QDate date, double amount)
    {
        NoteStore notes(location);
        notefixture::saveNote(notes, NoteKind::Credit, billNo, date, notekind::reasons(NoteKind::Credit).first(), {},
                              {.kind = NoteChange::Kind::WholeBill, .amount = amount});
    }

private:
    void customer(const QString &no, const QString &name, const QString &term, const QString &taxId)
    {
        billfixture::insert(fixture.db(), QStringLiteral("customer"),
                            {{QStringLiteral("cust_no"), no},
                             {QStringLiteral("cust_name"), name},
                             {QStringLiteral("cust_add1"), QStringLiteral("99 ถนนพระราม 4")},
                             {QStringLiteral("cust_add4"), QStringLiteral("กรุงเทพฯ")},
                             {QStringLiteral("cust_zip"), QStringLiteral("10110")},
                             {QStringLiteral("cust_cre"), term},
                             {QStringLiteral("cust_card"), taxId}});
    }

    DatabaseLocation location;
    BillFixture fixture;
    BillStore lumpSum, vat;
    PaymentStore payments;
    int held_ = 0;
};

// What the year's end finds, with what happened to each bill, in the order it happened:
struct Bills
{
    QString old;         // 1 Sep, the credit customer, 100.00 closed before payments were kept: paid
    QString partPaid;    // 1 Oct, 1,000.00 on credit (due 31 Oct); 400.00 paid 31 Dec at 23:30
    QString paidInTime;  // 1 Nov, 200.00 on credit, paid in cash 1 Dec
    QString paidLater;   // 20 Nov, 300.00 on credit (due 20 Dec), paid by cheque 5 Jan 2027
    QString noted;       // 25 Nov, the company, a VAT bill of 1,070.00 on credit (due 25 Dec); a
                         // credit note of 107.00 on 10 Dec
    QString withheld;    // 1 Dec, the company, a VAT bill of 2,140.00; paid 2,080.00 by transfer on
                         // 20 Dec with 60.00 withheld (3 % of 2,000.00)
    QString cash;        // 2 Dec, a walk-in customer, 150.00 paid on closing
    QString notYetDue;   // 10 Dec, the credit customer, 500.00 on credit (due 9 Jan 2027)
    QString cancelled;   // 15 Dec, 700.00 on credit, cancelled
    QString receiptPaidInTime, receiptCash, receiptWithheld, receiptPartPaid, receiptPaidLater;
};

inline Bills fill(Shop &shop)
{
    using Closing = Shop::Closing;
    Bills b;
    b.old = shop.close(Credit, QDate(2026, 9, 1), 100, Closing::Unsettled);
    b.partPaid = shop.close(Credit, QDate(2026, 10, 1), 1000);
    b.paidInTime = shop.close(Credit, QDate(2026, 11, 1), 200);
    b.paidLater = shop.close(Credit, QDate(2026, 11, 20), 300);
    b.noted = shop.close(Company, QDate(2026, 11, 25), 1000, Closing::Credit, true);
    b.withheld = shop.close(Company, QDate(2026, 12, 1), 2000, Closing::Credit, true);
    b.receiptPaidInTime = shop.pay(Credit, QDateTime(QDate(2026, 12, 1), QTime(9, 0)), b.paidInTime, 200, PayMethod::Cash).receiptNo;
    b.cash = shop.close(Walkin, QDate(2026, 12, 2), 150, Closing::PaidNow, false, 150);
    b.receiptCash = shop.receiptOf(b.cash);
    b.notYetDue = shop.close(Credit, QDate(2026, 12, 10), 500);
    shop.creditNote(b.noted, QDate(2026, 12, 10), 100);
    b.cancelled = shop.close(Credit, QDate(2026, 12, 15), 700);
    notefixture::cancel(shop.db(), b.cancelled);
    b.receiptWithheld = shop.pay(Company, QDateTime(QDate(2026, 12, 20), QTime(14, 0)), b.withheld, 2080,
                                 PayMethod::Transfer, QStringLiteral("KBANK 201226"), 60, QStringLiteral("WHT-2569-0012"))
                            .receiptNo;
    b.receiptPartPaid = shop.pay(Credit, QDateTime(YearEnd, QTime(23, 30)), b.partPaid, 400, PayMethod::Transfer,
                                 QStringLiteral("PROMPTPAY 3112"))
                            .receiptNo;
    b.receiptPaidLater = shop.pay(Credit, QDateTime(QDate(2027, 1, 5), QTime(11, 0)), b.paidLater, 300,
                                  PayMethod::Cheque, QStringLiteral("CHQ 123456"))
                             .receiptNo;
    return b;
}

} // namespace receivablesfixture
