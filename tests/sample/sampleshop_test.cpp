/*
 * Builds a sample shop database once for each available engine (SQLite, PostgreSQL) on a fixed
 * clock, then checks what it holds: registers, closed and held bills, numbering, totals, stock,
 * tax IDs, notes, payments, reports and realistic texts. initTestCase keeps each built database in
 * `shops`, or the build's error text in `buildErrors`. Each test's `_data` slot adds one row per
 * engine, and the SHOP macro turns that row into a connection to the shared shop, or a skip or
 * failure. Most queries read the first four characters of bill_no to tell held ("TEMP") from
 * closed bills, and the fifth to tell the bill kind (1 to 4). The last two tests build their own
 * databases instead: one that already has data, and one whose build is killed in a forked child
 * before `init --demo` is run over what it left.
 */
#include "bills/billstore.h"
#include "common/taxid.h"
#include "data/statement.h"
#include "data/storeddate.h"
#include "payments/paymentstore.h"
#include "payments/promptpay.h"
#include "queue/queuestore.h"
#include "reports/reportstore.h"
#include "billcore/stock.h"
#include "sample/sampleshop.h"
#include "sample/wordlists.h"
#include "support/commandrun.h"
#include "support/fakeclock.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Stands still like FakeClock, but the program is killed on the spot when it asks for
// the time of day: the sample shop does so for today's held bills, after its registers
// and every closed bill are written.
class KillingClock final : public Clock
{
public:
    explicit KillingClock(QDateTime at) : at(at) {}
    // Only the date is asked for here, so code that needs just today's date runs on without being
    // killed.
    QDate today() const override { return at.date(); }
    QDateTime now() const override
    {
        ::raise(SIGKILL);
        // Not reached once the process is killed, since SIGKILL cannot be caught; the return only
        // satisfies the signature.
        return at;
    }

private:
    // The fixed moment; the child builds it from the shared FakeClock's now(), so the killed build
    // dates things like the other shops.
    QDateTime at;
};

} // namespace

// The sample shop as the database holds it, on both engines: built once per engine on a
// clock that is not the real today, then only read.
class SampleShopTest : public QObject
{
    Q_OBJECT

    const FakeClock clock{QDateTime(QDate(2025, 5, 31), QTime(10, 30))};
    // Fixed at 2025-05-31, so every date check is the same on any run; for example
    // today.addMonths(-3) is 2025-02-28, because QDate clamps the 31st to February's last day.
    const QDate today = clock.today();
    // Holds only databases whose build finished; an engine missing here was either unavailable or
    // is named in buildErrors.
    std::map<QString, std::unique_ptr<TestDatabase>> shops;
    // The DbError text per engine whose build threw; SHOP shows it as the failure message of every
    // test on that engine.
    std::map<QString, QString> buildErrors;

    // Runs one query with its named values bound and returns column 0 of the first row only; with
    // no row it returns a null QVariant, which reads as 0 through toInt and as an empty string
    // through toString.
    static QVariant single(Connection &connection, const QString &sql, const QList<QPair<QString, QVariant>> &values = {})
    {
        Statement select(connection);
        select << sql;
        for (const auto &[name, value] : values)
            select.bind(name, value);
        // The statement must be opened before next() can return a row.
        select.open();
        return select.next() ? select.value(0) : QVariant();
    }

// The shop of the current row's engine as `database`, with a connection to it.
#define SHOP(connection)                                                                     \
    QFETCH(QString, engine);                                                                 \
    if (!TestDatabase::available(engine))                                                    \
        QSKIP("no PostgreSQL server for this run (set ORBITDESK_TEST_DATABASE_URL)");       \
    QVERIFY2(shops.count(engine), qPrintable(buildErrors[engine]));                          \
    TestDatabase *database = shops[engine].get();                                            \
    auto connection = database->connect()

private slots:
    // Each engine is built at most once for the whole run, and every test below only reads the
    // result; a failed build on one engine does not stop the other.
    void initTestCase()
    {
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            // An engine without a server is skipped here and skipped again per test by SHOP, so
            // its rows report a skip rather than a failure.
            if (!TestDatabase::available(engine))
                continue;
            auto database = std::make_unique<TestDatabase>(engine);
            try {
                // Built on the fixed clock, so every date the shop holds is placed relative to
                // 2025-05-31 rather than the real day.
                sampleshop::build(database->location(), clock);
                // The database is moved into `shops` only after build returns, so a shop that
                // threw part way is never tested; its TestDatabase is destroyed at the end of the
                // iteration.
                shops[engine] = std::move(database);
            } catch (const DbError &error) {
                // Only DbError is caught; any other exception ends initTestCase.
                buildErrors[engine] = error.text();
            }
        }
    }

    // Supplies the `engine` column that SHOP fetches.
    void registers_data() { TestDatabase::addEngineRows(); }
    void registers()
    {
        SHOP(c);
        // The shop's own record in crestsys must have a name.
        QVERIFY(!single(*c, QStringLiteral(" select of_name from crestsys ")).toString().isEmpty());
        // Exact counts: changing how many sale rows with sale_com above 0, suppliers or customers
        // the sample holds means changing these numbers.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from sale where sale_com > 0 ")).toInt(), 3);
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from supply ")).toInt(), 5);
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from customer ")).toInt(), 20);
        // Vehicles (registration plates) and appliances (serial numbers) both.
        QVERIFY(single(*c, QStringLiteral(" select count(distinct cust_type) from customer ")).toInt() >= 3);
        // Products with cut_stock '1' are the ones stockOnHand checks; at least 15 of them, and at
        // least 5 of pro_type '1' that do not cut stock.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from product where pro_type = '0' and cut_stock = '1' ")).toInt() >= 15);
        QVERIFY(single(*c, QStringLiteral(" select count(*) from product where pro_type = '1' and cut_stock = '0' ")).toInt() >= 5);
        // Readable Thai names, not codes.
        const QString name = single(*c, QStringLiteral(" select cust_name from customer order by cust_no ")).toString();
        // The first customer by cust_no must contain a space and begin at U+0E00 or above, the
        // start of the Thai Unicode block, so a Latin code fails here.
        QVERIFY2(name.contains(QLatin1Char(' ')) && name.front().unicode() >= 0x0E00, qPrintable(name));
    }

    // Closed bills of every kind in the last month; all of them inside the three months
    // that end on the clock's today, from their start.
    void closedBillsOfEveryKind_data() { TestDatabase::addEngineRows(); }
    void closedBillsOfEveryKind()
    {
        SHOP(c);
        // With the fixed clock this is 2025-04-30; `between` includes both ends.
        const QDate monthAgo = today.addMonths(-1);
        // Kinds 1 and 2 are sale bills in g_sale, kinds 3 and 4 stock-in bills in g_buy; substr is
        // 1-based, so position 5 is the kind character.
        for (int kind = 1; kind <= 4; ++kind) {
            const QString header = kind <= 2 ? QStringLiteral("g_sale") : QStringLiteral("g_buy");
            const int lastMonth = single(*c, QStringLiteral(" select count(*) from %1 where substr(bill_no, 5, 1) = :pkind "
                                                            " and substr(bill_no, 1, 4) <> 'TEMP' "
                                                            " and bill_date between :pfrom and :pto ").arg(header),
                                         {{QStringLiteral(":pkind"), QString::number(kind)},
                                          {QStringLiteral(":pfrom"), monthAgo},
                                          {QStringLiteral(":pto"), today}})
                                      .toInt();
            // The message names the kind that has no bill in the last month.
            QVERIFY2(lastMonth > 0, qPrintable(QStringLiteral("kind %1").arg(kind)));
        }
        // The line tables outstock and instock carry bill_date too, so the same range check
        // applies to all four.
        for (const QString &table : {QStringLiteral("g_sale"), QStringLiteral("g_buy"), QStringLiteral("outstock"), QStringLiteral("instock")}) {
            const QString range = QStringLiteral(" select %1(bill_date) from %2 where substr(bill_no, 1, 4) <> 'TEMP' ");
            // The earliest closed date must be exactly 2025-02-28, so the build has to start on
            // that day, not merely after it.
            QCOMPARE(single(*c, range.arg(QStringLiteral("min"), table)).toDate(), today.addMonths(-3));
            QVERIFY(single(*c, range.arg(QStringLiteral("max"), table)).toDate() <= today);
        }
        // At least 40 closed sale bills; realisticTexts asks for the same floor on sale bills held
        // or closed.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from g_sale where substr(bill_no, 1, 4) <> 'TEMP' ")).toInt() >= 40);
        // Closed lines are no longer held.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from outstock where substr(bill_no, 1, 4) <> 'TEMP' and fg_clear <> '0' ")).toInt(), 0);
    }

    // Numbers run from 000001 without a gap per head, and the number record holds the
    // last of each; header totals are the sums of their lines.
    void numbersAndTotals_data() { TestDatabase::addEngineRows(); }
    void numbersAndTotals()
    {
        SHOP(c);
        // Indexed by kind - 1: the que column that holds the last number issued for each kind.
        const char *fields[] = {"que_inv_n", "que_inv_v", "que_ord_n", "que_ord_v"};
        for (int kind = 1; kind <= 4; ++kind) {
            const QString header = kind <= 2 ? QStringLiteral("g_sale") : QStringLiteral("g_buy");
            Statement numbers(*c);
            // Ordered as text; the number after position 5 is compared as an integer below, so a
            // zero-padded suffix keeps text order equal to number order.
            numbers << QStringLiteral(" select bill_no from %1 where substr(bill_no, 5, 1) = :pkind ").arg(header)
                    << QStringLiteral(" and substr(bill_no, 1, 4) <> 'TEMP' order by bill_no ");
            numbers.bind(QStringLiteral(":pkind"), QString::number(kind));
            numbers.open();
            int expected = 0;
            QString last;
            while (numbers.next()) {
                last = numbers.value(0).toString();
                // The pre-increment makes the first number 1, the third 3 and so on; a gap, repeat
                // or out-of-order number fails at that row.
                QCOMPARE(last.mid(5).toInt(), ++expected);
            }
            // A kind with no closed bill would leave `last` empty, so at least one is required
            // before comparing with que.
            QVERIFY(expected > 0);
            // The que column for the kind must hold the highest number found, the last one read.
            QCOMPARE(single(*c, QStringLiteral(" select %1 from que ").arg(QLatin1String(fields[kind - 1]))).toString(), last);
        }

        // Each header table is paired with its line table, so sale and stock-in bills get the same
        // checks.
        for (const auto &[header, lines] : {std::pair{QStringLiteral("g_sale"), QStringLiteral("outstock")},
                                           std::pair{QStringLiteral("g_buy"), QStringLiteral("instock")}}) {
            Statement bills(*c);
            // Line totals and line taxes (total × tax_rate / 100) are summed per bill; a bill
            // without lines drops out of the join and is not checked.
            bills << QStringLiteral(" select h.bill_no, h.total, h.discount, h.vat, h.grand_total, sum(l.total), ")
                  << QStringLiteral(" sum(l.total * l.tax_rate / 100) from %1 h join %2 l on l.bill_no = h.bill_no ").arg(header, lines)
                  << QStringLiteral(" where substr(h.bill_no, 1, 4) <> 'TEMP' ")
                  << QStringLiteral(" group by h.bill_no, h.total, h.discount, h.vat, h.grand_total ");
            bills.open();
            int count = 0;
            while (bills.next()) {
                ++count;
                const QString no = bills.value(0).toString();
                // Kinds 2 and 4 carry VAT; the kind is the fifth character, index 4 from 0.
                const bool vat = no.mid(4, 1) == QLatin1String("2") || no.mid(4, 1) == QLatin1String("4");
                const double total = bills.value(1).toDouble(), discount = bills.value(2).toDouble(),
                             tax = bills.value(3).toDouble(), grand = bills.value(4).toDouble();
                // Tolerance of 0.005, half of the smallest money step, absorbs floating-point
                // error in the sums.
                QVERIFY2(std::abs(total - bills.value(5).toDouble()) < 0.005, qPrintable(no));
                // Bills of a kind without VAT must hold a vat of 0.
                QVERIFY2(std::abs(tax - (vat ? bills.value(6).toDouble() : 0.0)) < 0.005, qPrintable(no));
                // VAT bills: grand = total + tax, e.g. 1000 + 70 = 1070; others: grand = total -
                // discount, e.g. 1000 - 50 = 950.
                QVERIFY2(std::abs(grand - (vat ? total + tax : total - discount)) < 0.005, qPrintable(no));
                QVERIFY2(total > 0, qPrintable(no));
            }
            // Guards against the loop passing on an empty result.
            QVERIFY(count > 0);
        }
        // Discounts of both sorts, VAT and lump-sum bills, and a line with a serial number.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from g_sale where discount > 0 and substr(bill_no, 5, 1) = '1' ")).toInt() > 0);
        // Line discounts are on outstock rows, while the check above covers header discounts on
        // kind 1 bills.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from outstock where disc_rate > 0 ")).toInt() > 0);
        QVERIFY(single(*c, QStringLiteral(" select count(*) from g_sale where vat > 0 ")).toInt() > 0);
        // Exactly one line with a serial number; adding another to the sample changes this count.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from outstock where accessory_sn <> '' ")).toInt(), 1);
    }

    // Parts came in through stock-in bills and every one still has some; exactly one is
    // below its reorder quantity.
    // One tax invoice of a few days ago was cancelled and issued again today: it keeps its
    // number and lines, none of them out of stock any more, and the bill closed in its
    // place, under a later number, names it and charges the same.
    void cancelledInvoiceReissued_data() { TestDatabase::addEngineRows(); }
    void cancelledInvoiceReissued()
    {
        SHOP(c);
        // Exactly one cancelled bill in the whole sample.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from g_sale where fg_cancel = '1' ")).toInt(), 1);
        const QString cancelled = single(*c, QStringLiteral(" select bill_no from g_sale where fg_cancel = '1' ")).toString();
        // The cancelled bill is of kind 2, a VAT sale bill.
        QCOMPARE(cancelled.mid(4, 1), QStringLiteral("2"));
        // Reused as the bind list of every query below that asks about the cancelled bill.
        const QList<QPair<QString, QVariant>> invoice{{QStringLiteral(":pbill_no"), cancelled}};
        const QString replacement =
            single(*c, QStringLiteral(" select bill_no from g_sale where replaces = :pbill_no "), invoice).toString();
        // Same first five characters (prefix and kind), and greater as text, so the replacement's
        // number comes later under the same kind.
        QVERIFY2(replacement.startsWith(cancelled.left(5)) && replacement > cancelled, qPrintable(replacement));
        QCOMPARE(storedDate(single(*c, QStringLiteral(" select bill_date from g_sale where bill_no = :pbill_no "),
                                   {{QStringLiteral(":pbill_no"), replacement}})),
                 today);
        // The cancelled invoice keeps its own earlier date, before today.
        QVERIFY(storedDate(single(*c, QStringLiteral(" select bill_date from g_sale where bill_no = :pbill_no "), invoice))
                < today);
        // None of the cancelled invoice's lines may still be marked stk_post = 1.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from outstock where bill_no = :pbill_no and stk_post = 1 "),
                        invoice).toInt(), 0);
        // Both the line count and the line total of the replacement must equal the cancelled
        // bill's, compared as doubles.
        for (const QString &sum : {QStringLiteral("count(*)"), QStringLiteral("sum(total)")})
            QCOMPARE(single(*c, QStringLiteral(" select %1 from outstock where bill_no = :pbill_no ").arg(sum),
                            {{QStringLiteral(":pbill_no"), replacement}}).toDouble(),
                     single(*c, QStringLiteral(" select %1 from outstock where bill_no = :pbill_no ").arg(sum), invoice)
                         .toDouble());
        // Reads only the first bill_log row of the cancelled bill; its action must be the
        // cancellation text.
        QCOMPARE(single(*c, QStringLiteral(" select action from bill_log where bill_no = :pbill_no "), invoice).toString(),
                 QStringLiteral("ยกเลิกใบกำกับภาษี"));
    }

    void stockOnHand_data() { TestDatabase::addEngineRows(); }
    void stockOnHand()
    {
        SHOP(c);
        // Every product holds 0 in pro_total; the amounts checked below come from
        // stock::onHandForAll instead.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from product where pro_total <> 0 ")).toInt(), 0);
        // Keyed by pro_no; value() gives 0 for a part absent from the hash, so such a part fails
        // the check below.
        const QHash<QString, double> onHand = stock::onHandForAll(*c);
        Statement parts(*c);
        parts << QStringLiteral(" select pro_no, pro_rorder, cut_stock from product ");
        parts.open();
        QStringList belowReorder;
        while (parts.next()) {
            const QString no = parts.value(0).toString();
            // Only products that cut stock (cut_stock '1') must have some on hand.
            if (parts.value(2).toString() != QLatin1String("1"))
                continue;
            QVERIFY2(onHand.value(no) > 0, qPrintable(no));
            // Below reorder means on hand under pro_rorder; a part exactly at it does not count.
            if (onHand.value(no) < parts.value(1).toDouble())
                belowReorder.append(no);
        }
        // Exactly one stocked part may be below its reorder quantity.
        QCOMPARE(belowReorder.size(), 1);
    }

    // The shop and every company it deals with carry a tax ID that passes the check and
    // a branch (one of them a branch, 00002); private customers have neither. Every
    // closed stock-in VAT bill names the supplier's tax invoice, dated on or before it.
    void taxIdsBranchesAndSupplierInvoices_data() { TestDatabase::addEngineRows(); }
    void taxIdsBranchesAndSupplierInvoices()
    {
        SHOP(c);
        Statement shop(*c);
        shop << QStringLiteral(" select of_taxid, of_branch from crestsys ");
        shop.open();
        QVERIFY(shop.next());
        // taxid::problem returns an empty QString for a tax ID it accepts.
        QCOMPARE(taxid::problem(shop.value(0).toString(), QStringLiteral("tax ID")), QString());
        // The shop itself is the head office, branch 00000.
        QCOMPARE(shop.value(1).toString(), QStringLiteral("00000"));

        // A name containing this word counts as a company; any other name is a private person.
        const QString limited = QString::fromUtf8("จำกัด");
        QStringList branches;
        int companies = 0;
        for (const QString &table : {QStringLiteral("customer"), QStringLiteral("supply")}) {
            Statement parties(*c);
            parties << QStringLiteral(" select cust_name, cust_card, cust_branch from %1 ").arg(table);
            parties.open();
            while (parties.next()) {
                const QString name = parties.value(0).toString();
                const QString taxId = parties.value(1).toString();
                const QString branch = parties.value(2).toString();
                // Private customers and suppliers must have both tax ID and branch empty.
                if (!name.contains(limited)) {
                    QVERIFY2(taxId.isEmpty() && branch.isEmpty(), qPrintable(name));
                    continue;
                }
                ++companies;
                QVERIFY2(!taxId.isEmpty() && taxid::problem(taxId, name).isEmpty(), qPrintable(name + taxId));
                QVERIFY2(taxid::isBranch(branch), qPrintable(name + branch));
                // Kept as "table branch", so the checks below can require a branch 00002 among
                // customers and among suppliers separately.
                branches.append(table + QLatin1Char(' ') + branch);
            }
        }
        // At least seven companies over customers and suppliers together.
        QVERIFY(companies >= 7); // the five suppliers and two company customers
        QVERIFY2(branches.contains(QStringLiteral("supply 00002")), qPrintable(branches.join(u',')));
        QVERIFY2(branches.contains(QStringLiteral("customer 00002")), qPrintable(branches.join(u',')));
        // The company customers have VAT bills to print as tax invoices.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from g_sale h join customer c on c.cust_no = h.cust_no "
                                          " where c.cust_card <> '' and substr(h.bill_no, 5, 1) = '2' "))
                    .toInt()
                > 0);

        Statement invoices(*c);
        // Kind 4 is the stock-in bill with VAT.
        invoices << QStringLiteral(" select bill_no, bill_date, sup_inv_no, sup_inv_date from g_buy ")
                 << QStringLiteral(" where substr(bill_no, 5, 1) = '4' ");
        invoices.open();
        int vatBills = 0;
        QSet<QString> numbers;
        while (invoices.next()) {
            ++vatBills;
            const QString billNo = invoices.value(0).toString();
            const QString number = invoices.value(2).toString();
            const QDate date = storedDate(invoices.value(3));
            // Each supplier invoice number must be present and used by no earlier bill in the
            // result.
            QVERIFY2(!number.isEmpty() && !numbers.contains(number), qPrintable(billNo));
            numbers.insert(number);
            // The supplier's invoice date must be valid and no later than the stock-in bill's own
            // date.
            QVERIFY2(date.isValid() && date <= dateValue(invoices.value(1)), qPrintable(billNo));
        }
        // More than one such bill, so the uniqueness check above is exercised.
        QVERIFY(vatBills > 1);
        // Stock-in bills without VAT have none.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from g_buy where substr(bill_no, 5, 1) = '3' "
                                           " and coalesce(sup_inv_no, '') <> '' "))
                     .toInt(),
                 0);
    }

    // A credit note for a part brought back (back in stock) and a debit note, each on a
    // VAT bill and dated after it.
    void creditAndDebitNotes_data() { TestDatabase::addEngineRows(); }
    void creditAndDebitNotes()
    {
        SHOP(c);
        Statement notes(*c);
        // The subquery counts each note's lines with stk_post = 2.
        notes << QStringLiteral(" select n.note_no, n.note_kind, n.note_date, h.bill_date, n.diff, n.vat, ")
              << QStringLiteral("        (select count(*) from debt_line l where l.note_no = n.note_no and l.stk_post = 2) ")
              << QStringLiteral(" from debt_note n join g_sale h on h.bill_no = n.bill_no ")
              << QStringLiteral(" where substr(h.bill_no, 5, 1) = '2' order by n.note_kind ");
        notes.open();
        QStringList found;
        while (notes.next()) {
            const QString kind = notes.value(1).toString();
            // First four characters of the note number plus its kind; any extra, missing or
            // misnamed note changes the joined string checked below.
            found.append(notes.value(0).toString().left(4) + kind);
            // A note must be dated strictly after the bill it refers to.
            QVERIFY(dateValue(notes.value(2)) > dateValue(notes.value(3)));
            QVERIFY(notes.value(4).toDouble() > 0 && notes.value(5).toDouble() > 0);
            // A credit note has exactly one line with stk_post = 2; a debit note has none.
            QCOMPARE(notes.value(6).toInt(), kind == QLatin1String("C") ? 1 : 0);
        }
        // Exactly one credit note and one debit note on VAT bills.
        QCOMPARE(found.join(u','), QStringLiteral("CNVTC,DNVTD"));
    }

    // The money side: a PromptPay ID; bills paid on closing, deposits on a held bill and
    // on closed ones; every closed bill's paid flag true to its payments; receipts
    // numbered without a gap.
    void payments_data() { TestDatabase::addEngineRows(); }
    void payments()
    {
        SHOP(c);
        const QString promptPay = single(*c, QStringLiteral(" select of_promptpay from crestsys ")).toString();
        QVERIFY(!promptPay.isEmpty());
        // promptpay::idProblem returns an empty QString for an ID it accepts.
        QCOMPARE(promptpay::idProblem(promptPay), QString());

        // At least one payment is recorded against a held bill.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from pay_bill where substr(bill_no, 1, 4) = 'TEMP' ")).toInt() >= 1);
        // A deposit and the rest: two payments of one closed bill.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from (select bill_no from pay_bill where substr(bill_no, 1, 4) <> 'TEMP' "
                                          " group by bill_no having count(*) > 1) twice "))
                    .toInt() >= 1);
        // Each of the payment methods "1", "2" and "3" is used at least once.
        for (const QString method : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            QVERIFY2(single(*c, QStringLiteral(" select count(*) from payment where method = :pmethod "), {{QStringLiteral(":pmethod"), method}})
                             .toInt() > 0,
                     qPrintable(method));

        // Computes what each bill still owes, from the same location as the shop.
        PaymentStore store(database->location());
        Statement bills(*c);
        bills << QStringLiteral(" select bill_no, fg_paid from g_sale where substr(bill_no, 1, 4) <> 'TEMP' ")
              << QStringLiteral(" and coalesce(fg_cancel, '0') <> '1' order by bill_no ");
        bills.open();
        QList<std::pair<QString, QString>> closed;
        // Every closed bill and its flag are read first; the PaymentStore is asked about them
        // afterwards.
        while (bills.next())
            closed.append({bills.value(0).toString(), bills.value(1).toString()});
        // More than 150 closed sale bills in the three months.
        QVERIFY(closed.size() > 150);
        for (const auto &[billNo, flag] : closed) {
            const BillDue due = store.bill(billNo);
            // The flag follows what is owed: notes included, so a credit note may settle a bill.
            const bool paid = due.due() <= 0;
            QVERIFY2(flag == (paid ? QStringLiteral("1") : QStringLiteral("0")), qPrintable(billNo + u' ' + flag));
        }

        const int receipts = single(*c, QStringLiteral(" select count(*) from payment ")).toInt();
        // Receipt numbers are "RCPT" and seven zero-padded digits, e.g. 42 receipts give
        // "RCPT0000042"; with fixed-width digits the text maximum is the numeric maximum, and it
        // must equal the number of receipts.
        QCOMPARE(single(*c, QStringLiteral(" select max(rcpt_no) from payment ")).toString(),
                 QStringLiteral("RCPT%1").arg(receipts, 7, 10, QLatin1Char('0')));
    }

    // The garage on 30 days' credit, with a credit limit, owes bills of several ages
    // today; the company's bills on credit are paid with 3 % withheld and a certificate.
    void creditCustomerAndWithholdingCompany_data() { TestDatabase::addEngineRows(); }
    void creditCustomerAndWithholdingCompany()
    {
        SHOP(c);
        // The customer with cust_cre '30'; single takes the first if there are several.
        const QString credit = single(*c, QStringLiteral(" select cust_no from customer where cust_cre = '30' ")).toString();
        QVERIFY(!credit.isEmpty());
        QVERIFY(single(*c, QStringLiteral(" select cust_limit from customer where cust_no = :pno "), {{QStringLiteral(":pno"), credit}})
                    .toDouble() > 0);

        reports::ReportStore store(database->location());
        // The receivables report as of today for that customer only.
        const reports::ReportTable owed = store.run(reports::queries::receivables(today, credit));
        QVERIFY(owed.rowCount() >= 4);
        int agesOwed = 0;
        // Counts how many of the five age columns have a positive sum; at least three are needed.
        for (const char *age : {"m_current", "m_1_30", "m_31_60", "m_61_90", "m_over_90"})
            agesOwed += reports::sumSatang(owed, QString::fromLatin1(age)) > 0 ? 1 : 0;
        QVERIFY2(agesOwed >= 3, qPrintable(QString::number(agesOwed)));
        // Every row's due date is its bill date plus the 30 days of credit.
        for (int row = 0; row < owed.rowCount(); ++row)
            QCOMPARE(reports::dateOf(owed.value(row, QStringLiteral("due_date"))),
                     reports::dateOf(owed.value(row, QStringLiteral("bill_date"))).addDays(30));
        // Some of the account was paid: one bill in part.
        QVERIFY(reports::sumSatang(owed, QStringLiteral("m_paid")) > 0);

        // Withholding report over 2025-02-28 to 2025-05-31, the same three months as the bills.
        const reports::ReportTable withheld = store.run(reports::queries::withholding({today.addMonths(-3), today}));
        QVERIFY(withheld.rowCount() >= 2);
        for (int row = 0; row < withheld.rowCount(); ++row) {
            QVERIFY(!withheld.value(row, QStringLiteral("wht_cert")).toString().isEmpty());
            QCOMPARE(taxid::problem(withheld.value(row, QStringLiteral("cust_card")).toString(), QStringLiteral("tax ID")), QString());
            // Base and withheld amounts are both turned to satang by reports::satang, so the 3 %
            // check is exact: a base of 100000 needs a withheld amount of 3000.
            const qint64 base = reports::satang(withheld.value(row, QStringLiteral("m_base")).toDouble());
            QCOMPARE(reports::satang(withheld.value(row, QStringLiteral("m_wht")).toDouble()), std::llround(base * 0.03));
        }
    }

    void namesakes_data() { TestDatabase::addEngineRows(); }
    void namesakes()
    {
        SHOP(c);
        Statement shared(*c);
        // Names that more than one customer carries.
        shared << QStringLiteral(" select cust_name, count(*) from customer group by cust_name having count(*) > 1 ");
        shared.open();
        // Exactly one such name, carried by exactly two customers; a second shared name fails on
        // the next() check.
        QVERIFY(shared.next());
        const QString name = shared.value(0).toString();
        QCOMPARE(shared.value(1).toInt(), 2);
        QVERIFY(!shared.next());
        // Each of the two has closed bills of their own.
        QCOMPARE(single(*c, QStringLiteral(" select count(distinct h.cust_no) from g_sale h join customer c on c.cust_no = h.cust_no "
                                           " where c.cust_name = :pname and substr(h.bill_no, 1, 4) <> 'TEMP' "),
                        {{QStringLiteral(":pname"), name}})
                     .toInt(),
                 2);
    }

    // Two bills of today still held, which the bill window resumes for their customers
    // (one with each kind of service bill); appointments ahead; three tickets waiting.
    void heldBillsAppointmentsAndQueue_data() { TestDatabase::addEngineRows(); }
    void heldBillsAppointmentsAndQueue()
    {
        SHOP(c);
        // No stock-in bill is left held.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from g_buy where substr(bill_no, 1, 4) = 'TEMP' ")).toInt(), 0);
        Statement held(*c);
        // Ordered by bill_no, so which held customer is looked up first is fixed; the first must
        // resume as kind 1 and the second as kind 2.
        held << QStringLiteral(" select cust_no from g_sale where substr(bill_no, 1, 4) = 'TEMP' and bill_date = :ptoday ")
             << QStringLiteral(" order by bill_no ");
        held.bind(QStringLiteral(":ptoday"), today);
        held.open();
        QList<QString> customers;
        while (held.next())
            customers.append(held.value(0).toString());
        // Exactly two held sale bills are dated today.
        QCOMPARE(customers.size(), 2);
        for (int kind : {1, 2}) {
            // One BillStore per kind, each asked for the held bill of its own customer.
            BillStore store(database->location(), BillKind(kind));
            const std::optional<HeldBill> resumed = store.heldBill(customers[kind - 1]);
            QVERIFY(resumed);
            QVERIFY(!store.heldLines(customers[kind - 1]).isEmpty());
            // The held bill's totals, with its own discount, must come to more than zero.
            QVERIFY(store.totals(resumed->billNo, resumed->discount).grandTotal > 0);
        }

        // Held bills of earlier days due back today: the appointment report as it opens
        // (held bills, today) lists them, each for a customer of its own.
        QCOMPARE(single(*c, QStringLiteral(" select count(distinct cust_no) from g_sale where substr(bill_no, 1, 4) = 'TEMP' "
                                           " and app_date = :ptoday and bill_date < :ptoday "),
                        {{QStringLiteral(":ptoday"), today}})
                     .toInt(),
                 3);
        // Five customers with held bills in all; with two held today and three due today, none of
        // them may share a customer.
        QCOMPARE(single(*c, QStringLiteral(" select count(distinct cust_no) from g_sale where substr(bill_no, 1, 4) = 'TEMP' ")).toInt(),
                 5);

        // At least one appointment after today and within the next 28 days; today itself is
        // excluded.
        QVERIFY(single(*c, QStringLiteral(" select count(*) from g_sale where app_date > :ptoday and app_date <= :pahead "),
                       {{QStringLiteral(":ptoday"), today}, {QStringLiteral(":pahead"), today.addDays(28)}})
                    .toInt()
                > 0);

        // Exactly three tickets waiting, each issued on the fixed today.
        const QList<QueueTicket> waiting = QueueStore(database->location()).readWaiting();
        QCOMPARE(waiting.size(), 3);
        for (const QueueTicket &ticket : waiting)
            QCOMPARE(ticket.issued.date(), today);
    }

    // Names read as real ones: a title matches the given name's gender, "จำกัด" is
    // written once in a company's name; each bill's symptom is one of its item's kind.
    void realisticTexts_data() { TestDatabase::addEngineRows(); }
    void realisticTexts()
    {
        SHOP(c);
        QSet<QString> men, women;
        // The same word lists the sample names are drawn from, as Qt strings for lookup.
        for (const char *name : words::MaleNames)
            men.insert(QString::fromUtf8(name));
        for (const char *name : words::FemaleNames)
            women.insert(QString::fromUtf8(name));
        Statement names(*c);
        names << QStringLiteral(" select cust_name from customer union all select cust_name from supply ");
        names.open();
        int titled = 0, companies = 0;
        const QString limited = QString::fromUtf8("จำกัด");
        while (names.next()) {
            const QString name = names.value(0).toString();
            // A company's name must contain the company word no more than once.
            QVERIFY2(name.count(limited) <= 1, qPrintable(name));
            if (name.count(limited))
                ++companies;
            // The given name is everything before the first space; titles are written joined to
            // it.
            const QString given = name.section(QLatin1Char(' '), 0, 0);
            // The order matters: "นางสาว" begins with "นาง", so it must be tried first or the
            // longer title would be cut short and its rest read as part of the name.
            for (const auto &[title, gender] : {std::pair{QString::fromUtf8("นางสาว"), &women},
                                                std::pair{QString::fromUtf8("นาง"), &women},
                                                std::pair{QString::fromUtf8("นาย"), &men}}) {
                // A word that is itself a listed given name is left alone, even when its letters
                // begin like a title.
                if (given.startsWith(title) && !men.contains(given) && !women.contains(given)) {
                    // After the title is cut off, the rest must be a given name of the title's
                    // gender.
                    QVERIFY2(gender->contains(given.mid(title.size())), qPrintable(name));
                    ++titled;
                    // Only the first matching title is checked for each name.
                    break;
                }
            }
        }
        // At least one titled name must be present, so the loop above has checked something.
        QVERIFY(titled > 0);
        QVERIFY(companies >= 5);

        QMap<QString, QSet<QString>> symptoms;
        // Builds a set of symptoms for each customer type from the word lists.
        for (const words::Symptoms &kind : words::SymptomsByType)
            for (int i = 0; i < kind.count; ++i)
                symptoms[QString::fromUtf8(kind.type)].insert(QString::fromUtf8(kind.list[i]));
        Statement bills(*c);
        // Every sale bill, held or closed, joined to its customer's type.
        bills << QStringLiteral(" select h.bill_no, c.cust_type, h.damage from g_sale h join customer c on c.cust_no = h.cust_no ");
        bills.open();
        int count = 0;
        while (bills.next()) {
            ++count;
            // value() gives an empty set for a type with no list, so a bill of such a type fails
            // here.
            QVERIFY2(symptoms.value(bills.value(1).toString()).contains(bills.value(2).toString()),
                     qPrintable(bills.value(0).toString() + QLatin1Char(' ') + bills.value(1).toString() + QLatin1Char(' ')
                                + bills.value(2).toString()));
        }
        QVERIFY(count >= 40);
    }

    // Each of the three months up to today sells more than it buys (lines by their
    // bill's date, as profit and loss counts them).
    void monthsSellMoreThanTheyBuy_data() { TestDatabase::addEngineRows(); }
    void monthsSellMoreThanTheyBuy()
    {
        SHOP(c);
        const QString sum = QStringLiteral(" select sum(l.total) from %1 h join %2 l on l.bill_no = h.bill_no "
                                           " where h.bill_date >= :pfrom and h.bill_date <= :pto ");
        QStringList losses;
        for (int month = 0; month < 3; ++month) {
            const QDate from = today.addMonths(month - 3);
            // The last of the three periods runs to today itself.
            const QDate to = month == 2 ? today : from.addMonths(1).addDays(-1);
            const QList<QPair<QString, QVariant>> period{{QStringLiteral(":pfrom"), from}, {QStringLiteral(":pto"), to}};
            const double bought = single(*c, sum.arg(QStringLiteral("g_buy"), QStringLiteral("instock")), period).toDouble();
            const double sold = single(*c, sum.arg(QStringLiteral("g_sale"), QStringLiteral("outstock")), period).toDouble();
            // A month with no purchases fails too, not only one that sells less than it buys.
            if (!(bought > 0 && sold > bought))
                losses << QStringLiteral("%1: bought %2, sold %3").arg(from.toString(Qt::ISODate)).arg(bought).arg(sold);
        }
        // All failing months are reported in one message, with dates and both sums.
        QVERIFY2(losses.isEmpty(), qPrintable(losses.join(QLatin1String("; "))));
    }

    // A database that has registers already is left as it was.
    void refusesAFilledDatabase_data() { TestDatabase::addEngineRows(); }
    void refusesAFilledDatabase()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        // The build must throw DbError on a database that already has registers.
        QVERIFY_THROWS_EXCEPTION(DbError, sampleshop::build(database.location(), clock));
        auto c = database.connect();
        // The three customers already there are still the only ones, and nothing was added to
        // g_buy or que_work.
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from customer ")).toInt(), 3);
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from g_buy ")).toInt(), 0);
        QCOMPARE(single(*c, QStringLiteral(" select count(*) from que_work ")).toInt(), 0);
    }

    // A new sample shop killed half way leaves nothing in the way of the next
    // `init --demo`, which clears what the killed one left and makes the whole shop. A
    // SQLite file is not there at all until it is complete.
    void killedHalfWayLeavesNothingInTheWay_data() { TestDatabase::addEngineRows(); }
    void killedHalfWayLeavesNothingInTheWay()
    {
        QFETCH(QString, engine);
        if (!TestDatabase::available(engine))
            QSKIP("no PostgreSQL server for this run (set ORBITDESK_TEST_DATABASE_URL)");
        // The two engines leave different traces when killed, so the checks below split on this.
        const bool sqlite = engine == QLatin1String("sqlite");
        TestDatabase database(engine, false);
        QTemporaryDir folder;
        DatabaseLocation location = database.location();
        // The SQLite file is placed in a temporary folder, so any file a killed build leaves can
        // be listed.
        if (sqlite)
            location.filePath = folder.filePath(QStringLiteral("dat_care.ABS"));
        // The build runs in a forked child, so the SIGKILL from KillingClock ends only the child,
        // not the test.
        const pid_t child = ::fork();
        if (child == 0) {
            const KillingClock dying(clock.now());
            try {
                // If the build finishes or throws without asking for the time, the child exits
                // with 0 and the signal check below fails with its message.
                sampleshop::createDatabase(location, TestDatabase::AdminName, TestDatabase::AdminPassword, dying);
            } catch (...) {
            }
            ::_exit(0);
        }
        QVERIFY(child > 0);
        int status = 0;
        // Blocks until the child has ended, so its state is read only after it is gone.
        QCOMPARE(::waitpid(child, &status, 0), child);
        // The child must have died from SIGKILL, the KillingClock, and not by exiting.
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the sample shop was not killed half way");
        if (sqlite) {
            // The named SQLite file is not there, only a ".part-" file of the unfinished build.
            QVERIFY(!QFileInfo::exists(location.filePath));
            const QStringList left = QDir(folder.path()).entryList(QDir::Files);
            QVERIFY2(!left.isEmpty() && left.first().startsWith(QStringLiteral("dat_care.ABS.part-")), qPrintable(left.join(u' ')));
        } else {
            // Half a shop: registers and bills, under the unfinished mark.
            auto half = database.connect();
            // On PostgreSQL the registers are already written, but que_work is still empty.
            QCOMPARE(single(*half, QStringLiteral(" select count(*) from customer ")).toInt(), 20);
            QCOMPARE(single(*half, QStringLiteral(" select count(*) from que_work ")).toInt(), 0);
        }

        // The admin password is passed to init through a file, written with a trailing newline.
        const QString passwordFile = folder.filePath(QStringLiteral("password"));
        {
            QFile password(passwordFile);
            QVERIFY(password.open(QIODevice::WriteOnly));
            password.write(TestDatabase::AdminPassword.toUtf8() + '\n');
        }
        // Runs init with --demo on the same database the killed build used.
        const CommandOutcome init = runCommand({QStringLiteral("init"), QStringLiteral("--admin"), QStringLiteral("owner"),
                                                QStringLiteral("--password-file"), passwordFile, QStringLiteral("--demo"),
                                                QStringLiteral("--database"), sqlite ? location.filePath : databaseArgument(database)});
        QVERIFY2(init.code == 0, qPrintable(init.err));
        if (sqlite)
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{QStringLiteral("dat_care.ABS"), QStringLiteral("password")}));
        Connection shop(location, QStringLiteral("check"));
        // The whole shop is there: 20 customers, the one user named on the command line, three
        // queue work rows, and the sample shop's name.
        QCOMPARE(single(shop, QStringLiteral(" select count(*) from customer ")).toInt(), 20);
        QCOMPARE(single(shop, QStringLiteral(" select usrname from market ")).toString(), QStringLiteral("owner"));
        QCOMPARE(single(shop, QStringLiteral(" select count(*) from market ")).toInt(), 1);
        QCOMPARE(single(shop, QStringLiteral(" select count(*) from que_work ")).toInt(), 3);
        QCOMPARE(single(shop, QStringLiteral(" select of_name from crestsys ")).toString(),
                 QString::fromUtf8("ศูนย์บริการออร์บิท (ตัวอย่าง)"));

        // A finished shop is a database like any other: init leaves it alone.
        const CommandOutcome again = runCommand({QStringLiteral("init"), QStringLiteral("--admin"), QStringLiteral("owner"),
                                                 QStringLiteral("--password-file"), passwordFile, QStringLiteral("--demo"),
                                                 QStringLiteral("--database"), sqlite ? location.filePath : databaseArgument(database)});
        // A second init exits with 1 and says the database already exists; the customer count is
        // unchanged.
        QCOMPARE(again.code, 1);
        QVERIFY2(again.err.contains(QStringLiteral("already exists")), qPrintable(again.err));
        QCOMPARE(single(shop, QStringLiteral(" select count(*) from customer ")).toInt(), 20);
    }
};

// Runs the tests without a GUI; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(SampleShopTest)
#include "sampleshop_test.moc"
