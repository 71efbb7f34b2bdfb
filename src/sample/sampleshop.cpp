#include "sample/sampleshop.h"

#include "bills/billstore.h"
#include "bills/notestore.h"
#include "bills/invoicecancellation.h"
#include "billcore/money.h"
#include "common/clock.h"
#include "common/random.h"
#include "common/taxid.h"
#include "data/installer.h"
#include "data/outputfile.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/storeddate.h"
#include "data/transaction.h"
#include "payments/paymentstore.h"
#include "queue/queuestore.h"
#include "registers/customerstore.h"
#include "registers/productstore.h"
#include "registers/salestore.h"
#include "registers/supplystore.h"
#include "sample/registerrows.h"
#include "sample/wordlists.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace sampleshop {

namespace {

// The establishment's name while a new database on a server is being filled with the
// sample shop; the shop's own name replaces it as the last step.
const QString Unfinished = QString::fromUtf8("ข้อมูลตัวอย่างยังสร้างไม่เสร็จ");

QString t(const char *utf8) { return QString::fromUtf8(utf8); }

constexpr quint64 Seed = 2567;
constexpr int CustomerCount = 20;
constexpr int SupplierCount = 5;
constexpr int PartCount = int(std::size(words::Parts));
constexpr int VehiclePartCount = 12; // the first parts of the list belong to vehicles
// The part that is sold down below its reorder quantity.
constexpr int LowPart = 6;
constexpr double Reorder = 2, LowReorder = 5;
// What the first day's stock-in buys of each part: fewer of the dear ones (the low
// part: 4).
constexpr double OpeningQty = 6, DearOpeningQty = 4, DearPrice = 2000;
// The customers that are companies registered for VAT (their bills are VAT bills), with
// their names and branches.
struct CompanyCustomer
{
    int index;
    const char *name;
    const char *branch;
};
const CompanyCustomer CompanyCustomers[] = {{3, "บริษัท รุ่งเรืองขนส่ง จำกัด", "00000"},
                                            {5, "บริษัท ทรัพย์เจริญโลจิสติกส์ จำกัด", "00002"}};
// The customer on 30 days' credit (a garage's account, with a credit limit) and the
// company that pays 30 days after each bill, withholding 3 % of the value before VAT.
constexpr int CreditCustomer = 8;
constexpr int WithholdingCompany = 3;
constexpr double CreditLimit = 20000;
// The shop's PromptPay ID: a mobile number.
const QString PromptPayId = QStringLiteral("0812345678");

// The suppliers' branches, by supplier: the second one sells from its branch 00002.
const char *const SupplierBranches[] = {"00000", "00002", "00001", "00000", "00000"};

// A valid tax ID of a company (first digit 0: a juristic person) made from a number.
QString companyTaxId(int number)
{
    return taxid::withCheckDigit(QStringLiteral("01055%1").arg(4000000 + number * 1237, 7, 10, QLatin1Char('0')));
}

// Held numbers drawn from the shop's own dice, so the same seed gives the same shop.
class DiceRandom final : public Random
{
public:
    explicit DiceRandom(Dice &dice) : dice(dice) {}
    int below(int bound) override { return dice.between(0, bound - 1); }

private:
    Dice &dice;
};

struct Item
{
    QString no, name, unit, type, cutStock;
    double buy = 0, sell = 0;
};

struct Party
{
    QString no;
    bool appliance = false;
    QString type; // cust_type: what the customer brings
};

struct Sold
{
    int item = 0;
    double qty = 0;
    double discRate = 0;
    QString serialNo;
};

struct Bill
{
    BillKind kind{1};
    QString partyNo;
    QDateTime at;
    QList<Sold> lines;
    double discount = 0;
    QDate appDate;
    QString saleNo, status, addIn, damage, remarks;
    SupplierInvoice supplierInvoice; // stock-in VAT bills
    bool held = false;
    // Service/sale bills: how the customer pays. A deposit is about half the bill, taken
    // when the job is taken in, before the bill is closed or while it is held.
    enum class Paying { OnClosing, OnCredit, Unsettled } paying = Paying::OnClosing;
    PayMethod method = PayMethod::Cash;
    bool deposit = false;
};

// A payment of a bill closed on credit, received on a later day.
struct Due
{
    QString partyNo, billNo;
    QDateTime at;
    double share = 1;      // of what the bill owes then
    bool withhold = false; // 3 % of the value before VAT, with a certificate
    PayMethod method = PayMethod::Transfer;
};

class Builder
{
public:
    Builder(const DatabaseLocation &location, const Clock &clock)
        : location(location), clock(clock), dice(Seed), rows(dice), random(dice),
          db(location, QStringLiteral("sample-shop")), payments(location)
    {
    }

    void run()
    {
        refuseFilledDatabase();
        employees();
        suppliers();
        customers();
        products();
        bills();
        notes();
        queue();
        // Last: until the shop has its name a database being built can be told apart.
        profile();
    }

private:
    void refuseFilledDatabase()
    {
        QStringList tables{QStringLiteral("sale"), QStringLiteral("product")};
        for (const BillSide side : {BillSide::Sales, BillSide::Purchases}) {
            const BillTables bills = BillKind::tablesOf(side);
            tables << bills.party << bills.header << bills.line;
        }
        for (const QString &table : std::as_const(tables)) {
            Statement count(db);
            count << QStringLiteral(" select count(*) from ") + table;
            count.open();
            if (count.next() && count.value(0).toLongLong() > 0)
                throw DbError(EngineCondition::Invalid,
                              QStringLiteral("ฐานข้อมูลนี้มีข้อมูลอยู่แล้ว จึงไม่ใส่ข้อมูลตัวอย่าง"));
        }
    }

    void profile()
    {
        Statement update(db);
        update << QStringLiteral(" update crestsys set of_name = :pof_name , of_taxid = :pof_taxid , of_branch = :pof_branch , ")
               << QStringLiteral(" of_add1 = :pof_add1 , of_add2 = :pof_add2 , of_add4 = :pof_add4 , ")
               << QStringLiteral(" of_zip = :pof_zip , of_tel = :pof_tel , of_fax = :pof_fax , of_email = :pof_email , ")
               << QStringLiteral(" of_promptpay = :pof_promptpay ");
        update.checkAgainst(QStringLiteral("crestsys"))
            .bind(QStringLiteral(":pof_name"), t("ศูนย์บริการออร์บิท (ตัวอย่าง)"))
            .bind(QStringLiteral(":pof_taxid"), companyTaxId(0))
            .bind(QStringLiteral(":pof_branch"), taxid::HeadOffice)
            .bind(QStringLiteral(":pof_add1"), t("99/9 ถนนพหลโยธิน"))
            .bind(QStringLiteral(":pof_add2"), t("แขวงลาดยาว เขตจตุจักร"))
            .bind(QStringLiteral(":pof_add4"), t("กรุงเทพมหานคร"))
            .bind(QStringLiteral(":pof_zip"), QStringLiteral("10900"))
            .bind(QStringLiteral(":pof_tel"), QStringLiteral("02-555-0199"))
            .bind(QStringLiteral(":pof_fax"), QStringLiteral("02-555-0198"))
            .bind(QStringLiteral(":pof_email"), QStringLiteral("service@orbit.example"))
            .bind(QStringLiteral(":pof_promptpay"), PromptPayId);
        update.execute();
    }

    // A name no one of `taken` has yet.
    template <typename Draw> QString fresh(QSet<QString> &taken, Draw draw)
    {
        QString value;
        do
            value = draw();
        while (taken.contains(value));
        taken.insert(value);
        return value;
    }

    void employees()
    {
        SaleStore store(location);
        QSet<QString> names;
        const double commissions[] = {5, 3, 2.5};
        for (int i = 0; i < int(std::size(commissions)); ++i) {
            const QStringList where = rows.address();
            Employee employee{QStringLiteral("E%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                              fresh(names, [&] { return rows.plainName(); }),
                              where[0], where[1], where[2], where[3], rows.phone(), commissions[i],
                              double(15000 - 3000 * i)};
            store.insert(employee);
            employeeNos.append(employee.no);
        }
    }

    void suppliers()
    {
        SupplyStore store(location);
        QSet<QString> names;
        for (int i = 1; i <= SupplierCount; ++i) {
            const QStringList where = rows.address();
            Supplier supplier{QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')),
                              fresh(names, [&] { return rows.companyName(i); }),
                              where[0], where[1], where[2], where[3], rows.phone(), rows.phone(),
                              i % 2 ? t("สด") : t("30 วัน"), QStringLiteral("A"), companyTaxId(100 + i),
                              QString::fromLatin1(SupplierBranches[i - 1])};
            store.insert(supplier);
            supplierNos.append(supplier.no);
        }
    }

    // Every third customer brings an appliance, the others a vehicle; the second
    // customer has the first one's name (two owners history finds by one name).
    void customers()
    {
        CustomerStore store(location);
        QSet<QString> keys, names;
        for (int i = 0; i < CustomerCount; ++i) {
            const bool appliance = i % 3 == 1;
            const words::Item &item = appliance ? dice.pick(words::Appliances) : dice.pick(words::Vehicles);
            const QStringList where = rows.address();
            Customer customer;
            customer.no = fresh(keys, [&] { return appliance ? rows.serial(item.serial) : rows.plate(); });
            customer.name = i == 1 ? firstName : fresh(names, [&] { return rows.personName(false); });
            if (i == 0)
                firstName = customer.name;
            customer.add1 = where[0];
            customer.add2 = where[1];
            customer.add4 = where[2];
            customer.zip = where[3];
            customer.tel = rows.phone();
            customer.cre = t("สด");
            customer.group = QString(QLatin1Char(char('A' + i % 3)));
            customer.type = t(item.type);
            customer.brand = t(item.brand);
            for (const CompanyCustomer &company : CompanyCustomers) {
                if (company.index != i)
                    continue;
                customer.name = t(company.name);
                customer.taxId = companyTaxId(200 + i);
                customer.branch = QString::fromLatin1(company.branch);
            }
            if (i == CreditCustomer || i == WithholdingCompany)
                customer.cre = i == CreditCustomer ? QStringLiteral("30") : t("30 วัน");
            store.insert(customer);
            parties.append({customer.no, appliance, customer.type});
        }
        Statement limit(db);
        limit << QStringLiteral(" update customer set cust_limit = :pcust_limit where cust_no = :pcust_no ");
        limit.bind(QStringLiteral(":pcust_limit"), CreditLimit).bind(QStringLiteral(":pcust_no"), parties[CreditCustomer].no);
        limit.execute();
    }

    // A part (type "0", counted in stock) or a service (type "1", not counted).
    void addProduct(ProductStore &store, const QString &no, const QString &name, const QString &type,
                    const QString &unit, const QString &group, double buy, double sell, double reorder)
    {
        Product product;
        product.no = no;
        product.name = name;
        product.typeCode = type;
        product.picture = QStringLiteral("temp.jpg");
        product.unit = unit;
        product.group = group;
        product.buyPrice = buy;
        product.sellPrice = sell;
        product.taxRate = 7;
        product.cutStock = type == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
        product.reorder = reorder;
        store.insert(product);
        items.append({no, name, unit, type, product.cutStock, buy, sell});
    }

    void products()
    {
        ProductStore store(location);
        for (int i = 0; i < PartCount; ++i) {
            const words::Part &part = words::Parts[i];
            // A price near the low end of the range, sold at 60 % more.
            const double buy = std::round((part.lowPrice + (part.highPrice - part.lowPrice) * 0.3) / 10) * 10;
            addProduct(store, QStringLiteral("P%1").arg(i + 1, 3, 10, QLatin1Char('0')), t(part.name),
                       QStringLiteral("0"), t(part.unit), QString::fromLatin1(part.group), buy,
                       std::round(buy * 1.6 / 5) * 5, i == LowPart ? LowReorder : Reorder);
        }
        for (int i = 0; i < int(std::size(words::Services)); ++i) {
            const words::Service &service = words::Services[i];
            addProduct(store, QStringLiteral("S%1").arg(i + 1, 3, 10, QLatin1Char('0')), t(service.name),
                       QStringLiteral("1"), t("ครั้ง"), QStringLiteral("SRV"), 0,
                       std::round((service.lowPrice + service.highPrice) / 20) * 10, 0);
        }
    }

    BillStore &store(const BillKind &kind)
    {
        std::unique_ptr<BillStore> &store = stores[kind.number()];
        if (!store)
            store = std::make_unique<BillStore>(location, kind);
        return *store;
    }

    // Saves the bill line by line, then holds or closes it, as the bill window does.
    // Returns the number it was closed under (the held number when held).
    QString save(const Bill &bill)
    {
        BillStore &bills = store(bill.kind);
        const BillKind &kind = bills.kind();
        const QString held = bills.newHeldNumber(random);
        HeaderInput header;
        header.billDate = bill.at.date();
        header.partyNo = bill.partyNo;
        header.now = bill.at;
        header.appDate = bill.appDate;
        header.discount = kind.isVat() ? 0 : bill.discount;
        header.saleNo = bill.saleNo;
        header.status = bill.status;
        header.addIn = bill.addIn;
        header.damage = bill.damage;
        header.remarks = bill.remarks;
        header.supplierInvoice = bill.supplierInvoice;
        for (const Sold &sold : bill.lines) {
            const Item &item = items[sold.item];
            LineInput line;
            line.billNo = held;
            line.partyNo = bill.partyNo;
            line.today = bill.at.date();
            line.productNo = item.no;
            line.productName = item.name;
            line.productUnit = item.unit;
            line.productType = item.type;
            line.accessoryType = item.type;
            line.serialNo = sold.serialNo;
            line.cutStock = item.cutStock;
            line.qty = sold.qty;
            line.price = kind.isSale() ? item.sell : item.buy;
            line.discRate = sold.discRate;
            line.total = lineTotal(line.qty, line.price, line.discRate);
            line.taxStatus = kind.isVat() ? QString("") : QStringLiteral("0");
            line.taxRate = kind.isVat() ? 7.0 : 0.0;
            line.saleNo = bill.saleNo;
            if (bills.saveLine(line, header).status != BillStore::LineSaved::Saved)
                throw DbError(EngineCondition::Other, QStringLiteral("sample bill short of %1").arg(item.no));
        }
        const BillTotals totals = bills.totals(held, header.discount);
        const qint64 grandTotal = rounding::satang(totals.grandTotal);
        // Half the bill in whole hundreds of baht.
        const qint64 deposit = bill.deposit ? grandTotal / 2 / 10000 * 10000 : 0;
        if (deposit > 0) {
            PaymentInput input;
            input.partyNo = bill.partyNo;
            input.at = bill.at;
            input.user = userName();
            input.shares = {{held, deposit, 0}};
            payments.receive(input);
        }
        if (bill.held) {
            bills.holdBill(held, header, totals);
            return held;
        }
        if (!kind.isSale() || bill.paying == Bill::Paying::Unsettled)
            return bills.closeBill(held, header, totals, QStringLiteral("000001"));
        Settlement settlement;
        settlement.onCredit = bill.paying == Bill::Paying::OnCredit;
        settlement.amount = settlement.onCredit ? 0 : grandTotal - deposit;
        settlement.method = bill.method;
        if (bill.method != PayMethod::Cash)
            settlement.reference = QStringLiteral("REF%1").arg(bill.at.toString(QStringLiteral("MMddhhmm")));
        settlement.user = userName();
        // Collected when the work is done, later the same day.
        settlement.at = bill.at.addSecs(2 * 3600);
        settlement.receiptOnBill = deposit == 0;
        return bills.closeBill(held, header, totals, QStringLiteral("000001"), &settlement);
    }

    QString userName()
    {
        if (user.isEmpty()) {
            Statement first(db);
            first << QStringLiteral(" select usrname from market order by usrname ");
            first.open();
            user = first.next() ? first.value(0).toString() : QStringLiteral("admin");
        }
        return user;
    }

    // A service bill of the customer's, paid as their account is: on credit for the
    // credit customer and the company (their payments come later, the company's with tax
    // withheld), otherwise on closing, now and then by transfer or card and after a
    // deposit. Returns the bill's number.
    QString sell(Bill bill, int number, const QDate &today, bool settled = true)
    {
        const int party = number % int(parties.size());
        if (party == CreditCustomer || party == WithholdingCompany) {
            bill.paying = Bill::Paying::OnCredit;
        } else if (!settled) {
            bill.paying = Bill::Paying::Unsettled;
        } else {
            bill.method = number % 7 == 0 ? PayMethod::Transfer : number % 11 == 0 ? PayMethod::Card : PayMethod::Cash;
            bill.deposit = number % 9 == 4;
        }
        const QString billNo = save(bill);
        const QDate date = bill.at.date();
        const auto later = [&](int days, double share, bool withhold, PayMethod method) {
            if (date.addDays(days) <= today)
                dues.insert({date.addDays(days), Due{bill.partyNo, billNo, QDateTime(date.addDays(days), QTime(11, 0)),
                                                     share, withhold, method}});
        };
        if (party == WithholdingCompany)
            later(25, 1, true, PayMethod::Transfer);
        if (party == CreditCustomer)
            creditBill(billNo, date, today);
        return billNo;
    }

    // The credit customer pays some bills in full, one in part, and leaves the others
    // owed: as of today they fall in several columns of the receivables by age.
    void creditBill(const QString &billNo, const QDate &date, const QDate &today)
    {
        const int k = creditBills++;
        if (k != 2 && k != 4 && k != 5)
            return;
        const int days = k == 5 ? 25 : 40;
        if (date.addDays(days) <= today)
            dues.insert({date.addDays(days), Due{parties[CreditCustomer].no, billNo,
                                                 QDateTime(date.addDays(days), QTime(10, 30)), k == 5 ? 0.5 : 1, false,
                                                 k == 5 ? PayMethod::Cash : PayMethod::Transfer}});
    }

    // The payments of the days up to `day` that are still to be received.
    void receiveDue(const QDate &day)
    {
        while (!dues.empty() && dues.begin()->first <= day) {
            const Due due = dues.begin()->second;
            dues.erase(dues.begin());
            const BillDue owed = payments.bill(due.billNo);
            if (owed.cancelled || owed.due() <= 0)
                continue;
            PaymentInput input;
            input.partyNo = due.partyNo;
            input.at = due.at;
            input.method = due.method;
            input.user = userName();
            qint64 withheld = 0;
            if (due.withhold) {
                withheld = std::llround(owed.beforeVat * 0.03);
                input.certificate = QStringLiteral("WHT%1/%2").arg(due.at.date().year() + 543).arg(++certificates, 4, 10, QLatin1Char('0'));
            }
            if (due.method != PayMethod::Cash)
                input.reference = QStringLiteral("TRF%1").arg(due.at.toString(QStringLiteral("yyMMdd")));
            const qint64 amount = due.share < 1 ? owed.due() / 2 / 100 * 100 : owed.due() - withheld;
            input.shares = {{due.billNo, amount, withheld}};
            payments.receive(input);
        }
    }

    // A tax invoice issued with the customer's address wrong, cancelled by the shop's
    // first user and issued again in its place today, as the bill editing window and the
    // bill window do it: the held copy is closed as it stands.
    void cancelAndReissue(const QString &billNo)
    {
        Statement user(db);
        user << QStringLiteral(" select usrname from market order by usrname ");
        user.open();
        const QString userName = user.next() ? user.value(0).toString() : QStringLiteral("admin");
        const QDateTime at(clock.today(), QTime(8, 15));
        const Cancellation done = InvoiceCancellation(location, userName)
                                      .cancel(billNo, t("ที่อยู่ลูกค้าในใบกำกับภาษีไม่ถูกต้อง"), true, random, at);
        BillStore &bills = store(BillKind(2));
        const std::optional<HeldBill> held = bills.heldBill(done.partyNo);
        if (!held)
            throw DbError(EngineCondition::Other, QStringLiteral("sample replacement of %1 not held").arg(billNo));
        HeaderInput header;
        header.billDate = at.date();
        header.partyNo = done.partyNo;
        header.now = at.addSecs(5 * 60);
        header.saleNo = held->saleNo;
        header.status = held->status;
        header.addIn = held->addIn;
        header.damage = held->damage;
        header.remarks = held->remarks;
        const BillTotals totals = bills.totals(held->billNo, 0);
        Settlement settlement;
        settlement.amount = rounding::satang(totals.grandTotal);
        settlement.user = userName;
        settlement.at = header.now;
        settlement.receiptOnBill = true;
        bills.closeBill(held->billNo, header, totals, QStringLiteral("000001"), &settlement);
    }

    double onHand(int item) { return store(BillKind(1)).stockOnHand(items[item].no); }

    // A part for the customer's kind of item that can be sold without going below its
    // reorder quantity (the low part: without running out); -1 when none can.
    int sellablePart(bool appliance, double qty)
    {
        const int first = appliance ? VehiclePartCount : 0;
        const int last = appliance ? PartCount - 1 : VehiclePartCount - 1;
        for (int attempt = 0; attempt < 4; ++attempt) {
            const int part = dice.between(first, last);
            const double keep = part == LowPart ? 2 : Reorder + 1;
            if (onHand(part) - qty >= keep)
                return part;
        }
        return -1;
    }

    int service(bool appliance)
    {
        static const int vehicleServices[] = {0, 2, 3, 6, 9};
        static const int applianceServices[] = {1, 4, 5, 7, 8};
        return PartCount + (appliance ? dice.pick(applianceServices) : dice.pick(vehicleServices));
    }

    QString symptom(const QString &type) { return dice.symptom(type); }

    double openingQty(int part) const { return items[part].buy > DearPrice ? DearOpeningQty : OpeningQty; }

    Bill stockIn(const BillKind &kind, int supplier, const QDate &date, const QList<int> &parts)
    {
        Bill bill;
        bill.kind = kind;
        bill.partyNo = supplierNos[supplier % SupplierCount];
        bill.at = QDateTime(date, QTime(8, 30));
        for (int part : parts)
            bill.lines.append(Sold{part, part == LowPart ? 4.0 : openingQty(part), 0, {}});
        bill.discount = kind.isVat() ? 0 : 100;
        bill.saleNo = employeeNos[0];
        if (kind.keepsSupplierInvoice()) {
            // The supplier's own numbering; its invoice is dated the day before or the day
            // the goods came in.
            ++supplierInvoices;
            const QString number = QStringLiteral("IV%1-%2")
                                       .arg(date.toString(QStringLiteral("yyMM")))
                                       .arg(supplierInvoices, 4, 10, QLatin1Char('0'));
            bill.supplierInvoice = {number, date.addDays(-(supplierInvoices % 2))};
        }
        return bill;
    }

    Bill sale(int number, const QDate &date, const QDate &today)
    {
        const Party &party = parties[number % parties.size()];
        Bill bill;
        bill.kind = BillKind::of(BillSide::Sales, number % 2 != 0);
        bill.partyNo = party.no;
        bill.at = QDateTime(date, QTime(9 + number % 8, (number * 7) % 60));
        bill.lines.append(Sold{service(party.appliance), 1, 0, {}});
        // Now and then a second service of another kind (a check-up with the repair).
        if (const int second = service(party.appliance); dice.chance(0.5) && second != bill.lines[0].item)
            bill.lines.append(Sold{second, 1, 0, {}});
        for (int extra = dice.chance(0.3) ? 2 : dice.chance(0.7) ? 1 : 0; extra > 0; --extra) {
            const double qty = dice.chance(0.7) ? 1 : 2;
            const int part = sellablePart(party.appliance, qty);
            if (part < 0 || std::any_of(bill.lines.begin(), bill.lines.end(), [&](const Sold &s) { return s.item == part; }))
                continue;
            Sold sold{part, qty, dice.chance(0.15) ? (dice.chance(0.5) ? 5.0 : 10.0) : 0.0, {}};
            if (party.appliance && !serialSold) {
                sold.serialNo = rows.serial("SN");
                serialSold = true;
            }
            bill.lines.append(sold);
        }
        if (!bill.kind.isVat() && dice.chance(0.3))
            bill.discount = 10.0 * dice.between(2, 10);
        // Bills of the last four weeks give appointments in the coming weeks.
        if (dice.chance(0.3) || (date.daysTo(today) < 28 && number % 2 == 0))
            bill.appDate = date.addDays(28);
        bill.saleNo = employeeNos[number % employeeNos.size()];
        bill.status = t(dice.pick(words::Statuses));
        bill.addIn = t(party.appliance ? dice.pick(words::HandedInWithAppliances) : dice.pick(words::HandedInWithVehicles));
        bill.damage = symptom(party.type);
        if (dice.chance(0.1))
            bill.remarks = t("ลูกค้ารับของเอง");
        return bill;
    }

    // Parts bought back as they sell: the parts furthest below their opening quantity,
    // each up to it again. What a shop buys in so is what it sold at a lower price.
    Bill restock(const BillKind &kind, int supplier, const QDate &date)
    {
        QList<std::pair<double, int>> shortfalls;
        for (int part = 0; part < PartCount; ++part)
            if (part != LowPart)
                shortfalls.append({openingQty(part) - onHand(part), part});
        std::sort(shortfalls.begin(), shortfalls.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        Bill bill = stockIn(kind, supplier, date, {});
        for (int i = 0; i < 4; ++i)
            bill.lines.append(Sold{shortfalls[i].second, std::max(1.0, shortfalls[i].first), 0, {}});
        return bill;
    }

    // The credit customer's first bill of the three months, kept simple (no dice, so
    // that the other bills stay as they were drawn): a service on the account.
    Bill creditAccountService(const QDate &date)
    {
        Bill bill;
        bill.kind = BillKind(1);
        bill.partyNo = parties[CreditCustomer].no;
        bill.at = QDateTime(date, QTime(16, 30));
        bill.lines.append(Sold{PartCount, 1, 0, {}});
        bill.saleNo = employeeNos[0];
        const Party &party = parties[CreditCustomer];
        bill.status = t(words::Statuses[0]);
        bill.addIn = t(words::HandedInWithVehicles[0]);
        for (const words::Symptoms &symptoms : words::SymptomsByType)
            if (t(symptoms.type) == party.type)
                bill.damage = t(symptoms.list[0]);
        return bill;
    }

    // Three months of bills up to today in date order, so that numbers follow dates:
    // parts bought in on the first day and bought back as they sell (the last restocks
    // in the last month), two service bills every day;
    // every month sells more than it buys. Then cars and appliances left in the last
    // days and still held, due back today (the appointment report of today lists them),
    // and two bills of today held.
    void bills()
    {
        const QDate today = clock.today();
        const QDate first = today.addMonths(-3);
        const int days = int(first.daysTo(today));
        QList<int> vehicleParts, applianceParts;
        for (int i = 0; i < PartCount; ++i)
            (i < VehiclePartCount ? vehicleParts : applianceParts).append(i);
        std::map<int, int> restocks{{30, 3}, {58, 4}, {days - 12, 4}, {days - 4, 3}};
        int supplier = 2;
        int number = 0;
        QString wrongInvoice; // a VAT bill of three days ago, cancelled and issued again today
        for (int day = 0; day <= days; ++day) {
            const QDate date = first.addDays(day);
            receiveDue(date);
            if (day == 0) {
                save(stockIn(BillKind(4), 0, date, vehicleParts));
                save(stockIn(BillKind(3), 1, date, applianceParts));
            } else if (const auto restockDay = restocks.find(day); restockDay != restocks.end()) {
                save(restock(BillKind(restockDay->second), supplier++, date));
            }
            sell(sale(number, date, today), number, today);
            ++number;
            // The second bill of a day is a VAT bill. The one to be cancelled is left as
            // bills were closed before payments were kept: its payment follows the bill
            // that replaces it.
            const QString second = sell(sale(number, date, today), number, today, day != days - 3);
            ++number;
            if (day == days - 3)
                wrongInvoice = second;
            if (day == 0)
                sell(creditAccountService(date), CreditCustomer, today);
        }
        cancelAndReissue(wrongInvoice);
        receiveDue(today);

        // Numbers 5, 6 and 8 draw customers of their own, not those of today's held bills.
        for (int back : {5, 3, 2}) {
            Bill bill = sale(back + 3, today.addDays(-back), today);
            bill.held = true;
            bill.status = back == 5 ? t("รออะไหล่") : t("กำลังซ่อม");
            bill.appDate = today;
            // A deposit on the parts ordered.
            bill.deposit = back == 5;
            save(bill);
        }

        // Two bills still being keyed today: a vehicle and an appliance.
        for (int kind : {1, 2}) {
            Bill bill = sale(kind == 1 ? 3 : 4, today, today);
            bill.kind = BillKind(kind);
            bill.at = clock.now();
            bill.held = true;
            bill.status = t("กำลังซ่อม");
            bill.appDate = {};
            save(bill);
        }
    }

    // A credit note for a part a customer brought back unused and a debit note for a
    // repair charged too little, each on a VAT bill of the last weeks, saved as the note
    // window saves them.
    void notes()
    {
        const QDate today = clock.today();
        // Read whole before the lines are walked: on a server a second statement of the
        // connection would end the walk of the first.
        Statement user(db);
        user << QStringLiteral(" select usrname from market order by usrname ");
        user.open();
        NoteInput credit, debit;
        credit.kind = NoteKind::Credit;
        debit.kind = NoteKind::Debit;
        credit.user = debit.user = user.next() ? user.value(0).toString() : QString();

        Statement lines(db);
        lines << QStringLiteral(" select h.bill_no, h.bill_date, o.bill_id, o.stk_post, o.price ")
              << QStringLiteral(" from g_sale h join outstock o on o.bill_no = h.bill_no ")
              << QStringLiteral(" where h.bill_date between :pfrom and :pto and substr(h.bill_no, 1, 4) <> 'TEMP' ")
              << QStringLiteral(" and coalesce(h.fg_cancel, '0') <> '1' ")
              << QStringLiteral(" and ") + BillKind::digitInSql(QStringLiteral("h.bill_no")) + QStringLiteral(" = '2' ")
              << QStringLiteral(" order by h.bill_date, h.bill_no, o.bill_id ");
        lines.bind(QStringLiteral(":pfrom"), today.addDays(-20)).bind(QStringLiteral(":pto"), today.addDays(-3));
        lines.open();
        while (lines.next() && (credit.billNo.isEmpty() || debit.billNo.isEmpty())) {
            const QString billNo = lines.value(0).toString();
            const QDate billDate = dateValue(lines.value(1));
            const bool part = lines.value(3).toInt() == 1;
            NoteInput &note = part ? credit : debit;
            if (!note.billNo.isEmpty() || billNo == credit.billNo || billNo == debit.billNo)
                continue;
            note.billNo = billNo;
            note.date = billDate.addDays(2);
            note.now = QDateTime(note.date, QTime(10, 15));
            if (part) {
                note.reason = notekind::reasons(NoteKind::Credit).first();
                note.reasonNote = t("ลูกค้านำอะไหล่ที่ไม่ได้ใช้มาคืน");
                note.changes = {{NoteChange::Kind::Return, lines.value(2).toLongLong(), 1, 0, 0}};
            } else {
                note.reason = notekind::reasons(NoteKind::Debit)[1];
                note.reasonNote = t("ค่าแรงซ่อมตามที่ตกลงไว้ 100 บาท");
                note.changes = {{NoteChange::Kind::Price, lines.value(2).toLongLong(), 0, lines.value(4).toDouble() + 100, 0}};
            }
        }
        NoteStore store(location);
        for (const NoteInput &note : {credit, debit})
            if (!note.billNo.isEmpty())
                store.save(note);
    }

    void queue()
    {
        QueueStore tickets(location);
        const QDateTime now = clock.now();
        for (int minutes : {25, 15, 5})
            tickets.issue(now.addSecs(-60 * minutes));
    }

    const DatabaseLocation &location;
    const Clock &clock;
    Dice dice;
    RegisterRows rows;
    DiceRandom random;
    Connection db;
    PaymentStore payments;
    std::multimap<QDate, Due> dues; // payments still to come, by the day they come
    int creditBills = 0;
    int certificates = 0;
    QString user;
    QStringList employeeNos, supplierNos;
    QList<Party> parties;
    QString firstName;
    QList<Item> items;
    std::map<int, std::unique_ptr<BillStore>> stores;
    bool serialSold = false;
    int supplierInvoices = 0;
};

} // namespace

void build(const DatabaseLocation &location, const Clock &clock)
{
    Builder(location, clock).run();
}

bool clearUnfinished(Connection &connection)
{
    Statement name(connection);
    name << QStringLiteral(" select of_name from crestsys ");
    name.open();
    if (!name.next() || name.value(0).toString() != Unfinished)
        return false;
    Transaction transaction(connection);
    for (const schema::Table &table : schema::tables())
        connection.run(QStringLiteral("drop table if exists %1 cascade").arg(table.name));
    transaction.commit();
    return true;
}

void createDatabase(const DatabaseLocation &location, const QString &adminName, const QString &adminPassword,
                    const Clock &clock)
{
    const auto install = [&](const DatabaseLocation &where) {
        Connection connection(where, QStringLiteral("sample-shop-setup"));
        Installer(connection).install(adminName, adminPassword);
    };
    if (location.engine != DatabaseLocation::Engine::Sqlite) {
        // The stores write in transactions of their own, so on a server the shop can't
        // be written in one: it is marked unfinished until complete, and a database so
        // marked is cleared by the next run (clearUnfinished()).
        install(location);
        {
            Connection connection(location, QStringLiteral("sample-shop-setup"));
            Statement mark(connection);
            mark << QStringLiteral(" update crestsys set of_name = :pof_name ");
            mark.checkAgainst(QStringLiteral("crestsys")).bind(QStringLiteral(":pof_name"), Unfinished);
            mark.execute();
        }
        build(location, clock);
        return;
    }
    OutputFile file(location.filePath);
    DatabaseLocation building = location;
    building.filePath = file.temporaryPath();
    install(building);
    build(building, clock);
    {
        // Everything in the one file, and no WAL file left beside its temporary name.
        Connection connection(building, QStringLiteral("sample-shop-setup"));
        connection.run(QStringLiteral("pragma journal_mode = delete"));
    }
    file.commit();
}

} // namespace sampleshop
