/*
 * Tests BillEditStore, which lists, corrects and deletes closed bills, against a test database for
 * each engine. closedBill writes header and lines straight into the tables, edited turns a stored
 * line into a LineInput, and each slot then checks the stored rows, the totals and the bill_log
 * rows that follow a change or a refusal. The concurrency tests run this same executable again
 * with --edit-lines as worker programs, and main sends those runs to editLines instead of the test
 * runner.
 */
#include "bills/billeditstore.h"
#include "data/dberror.h"
#include "data/transaction.h"
#include "billcore/stock.h"
#include "payments/paymentstore.h"
#include "support/billfixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

using namespace billfixture;

namespace {

const QString Customer = QStringLiteral("กข1234");
const QString Supplier = QStringLiteral("S01");
const QDateTime Now(QDate(2027, 1, 5), QTime(9, 15));
const QString WorkerSwitch = QStringLiteral("--edit-lines");

// A closed bill written straight into the tables, as closing leaves it.
void closedBill(Connection &c, const BillKind &kind, const QString &billNo, const QString &party, double discount,
                const QList<std::pair<QString, double>> &lines, double price = 100)
{
    // The header gets no total or grand_total here, so those columns keep what the table gives
    // them until a store call writes the totals.
    insert(c, kind.headerTable(), {{QStringLiteral("bill_no"), billNo},
                                   {QStringLiteral("bill_date"), QDate(2026, 12, 1)},
                                   {QStringLiteral("cust_no"), party},
                                   {QStringLiteral("sale_no"), QStringLiteral("01")},
                                   {QStringLiteral("discount"), discount},
                                   {QStringLiteral("beg_date"), QDate(2026, 11, 30)},
                                   {QStringLiteral("app_date"), QDate(1899, 12, 30)}});
    // Each pair is a product code and a quantity; total is qty × price with no line discount, and
    // SV lines get stk_post 5, which the stock queries don't count, while other products take the
    // kind's stockPost for "1".
    for (const auto &[product, qty] : lines)
        insert(c, kind.lineTable(), {{QStringLiteral("bill_no"), billNo},
                                     {QStringLiteral("bill_date"), QDate(2026, 12, 1)},
                                     {QStringLiteral("cust_no"), party},
                                     {QStringLiteral("accessory_no"), product},
                                     {QStringLiteral("accessory_name"), QString(QStringLiteral("สินค้า ") + product)},
                                     {QStringLiteral("qty"), qty},
                                     {QStringLiteral("price"), price},
                                     {QStringLiteral("disc_rate"), 0.0},
                                     {QStringLiteral("tax_rate"), 7.0},
                                     {QStringLiteral("total"), qty * price},
                                     {QStringLiteral("fg_clear"), QStringLiteral("0")},
                                     {QStringLiteral("stk_post"),
                                      product == QLatin1String("SV") ? 5 : kind.stockPost(QStringLiteral("1"))}});
}

// Carrying the stored line's id makes saveLine change that line; callers set lineId to 0 to add a
// new line instead. The price is always 100, and SV is passed with "0" and every other product
// with "1".
LineInput edited(BillEditStore &store, const ClosedLine &line, double qty, const QString &product = QStringLiteral("P1"))
{
    LineInput in = billfixture::line(store.bills(), line.line.billNo, line.partyNo, product,
                                     product == QLatin1String("SV") ? QStringLiteral("0") : QStringLiteral("1"), qty, 100);
    in.lineId = line.line.id;
    return in;
}

// Used to prove that a refused or rolled-back change left no log row.
int logRows(Connection &c, const QString &billNo)
{
    return scalar(c, QStringLiteral("select count(*) from bill_log where bill_no = :p"), billNo).toInt();
}

// A worker program: changes the quantity of its own line of the bill `count` times.
int editLines(const QString &url, int lineIndex, int count)
{
    // A URL that doesn't parse exits with 2, kept apart from 1 for a database error.
    DatabaseLocation where;
    if (!DatabaseLocation::parse(url, where))
        return 2;
    try {
        BillEditStore store(where, BillKind(1), QStringLiteral("worker"));
        // The bill that twoProgramsEditOneBill writes before it starts the workers.
        const ClosedBill bill = *store.bill(QStringLiteral("SRVN1000001"));
        for (int i = 0; i < count; ++i) {
            for (int attempt = 0;; ++attempt) {
                try {
                    // The lines are read again on every attempt, so each edit starts from what is
                    // stored at that moment; lineIndex 0 or 1 gives each worker its own line.
                    const ClosedLine line = store.lines(bill.billNo).at(lineIndex);
                    // Quantities cycle through 1, 2, 3: worker 0 writes 1, 2, 3, 1, … and worker 1
                    // writes 2, 3, 1, ….
                    store.saveLine(edited(store, line, 1 + (i + lineIndex) % 3, QStringLiteral("SV")), bill.billNo, Now);
                    break;
                } catch (const DbError &error) {
                    // Only a table or record lock is retried, and after 500 attempts even that is
                    // rethrown.
                    if ((error.condition() != EngineCondition::TableLocked
                         && error.condition() != EngineCondition::RecordLocked)
                        || attempt == 500)
                        throw;
                }
            }
        }
    } catch (const DbError &error) {
        // The parent prints this text through QVERIFY2 when the worker exits with 1.
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}

} // namespace

class BillEditStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // Each kind lists the bills of its own head only, in number order, even when two
    // kinds share a prefix; held bills are never listed.
    void eachKindListsItsOwnBills_data() { TestDatabase::addEngineRows(); }
    // Kinds 1 and 2 are given the same prefix, the bills go in out of order, and TEMP1 stands for
    // a held bill, so only the kind's own closed numbers may come back, sorted.
    void eachKindListsItsOwnBills()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        c->run(QStringLiteral("update sys_sys set prefix1 = 'SAME', prefix2 = 'SAME'"));
        closedBill(*c, BillKind(1), QStringLiteral("SAME1000002"), Customer, 0, {{QStringLiteral("SV"), 1}});
        closedBill(*c, BillKind(2), QStringLiteral("SAME2000001"), Customer, 0, {{QStringLiteral("SV"), 1}});
        closedBill(*c, BillKind(1), QStringLiteral("SAME1000001"), Customer, 0, {{QStringLiteral("SV"), 1}});
        closedBill(*c, BillKind(1), QStringLiteral("TEMP1"), Customer, 0, {{QStringLiteral("SV"), 1}});

        BillEditStore lump(database.location(), BillKind(1), QStringLiteral("admin"));
        QCOMPARE(lump.firstBill()->billNo, QStringLiteral("SAME1000001"));
        QCOMPARE(lump.billAfter(QStringLiteral("SAME1000001"))->billNo, QStringLiteral("SAME1000002"));
        QVERIFY(!lump.billAfter(QStringLiteral("SAME1000002")));
        QCOMPARE(lump.lastBill()->billNo, QStringLiteral("SAME1000002"));
        QCOMPARE(lump.billBefore(QStringLiteral("SAME1000002"))->billNo, QStringLiteral("SAME1000001"));
        QCOMPARE(lump.billNumbersFrom(QString(), 10), (QStringList{QStringLiteral("SAME1000001"), QStringLiteral("SAME1000002")}));
        // Read backwards from a bill, or from beyond the kind's last one, in number order.
        QCOMPARE(lump.billNumbersBefore(QStringLiteral("SAME1000002"), 10), QStringList{QStringLiteral("SAME1000001")});
        // SAME9 sorts after every kind-1 number, so a count of 1 gives the last one.
        QCOMPARE(lump.billNumbersBefore(QStringLiteral("SAME9"), 1), QStringList{QStringLiteral("SAME1000002")});
        // TEMP9 sorts after all SAME numbers, yet SAME2000001 of kind 2 and the held TEMP1 stay
        // out of the result.
        QCOMPARE(lump.billNumbersBefore(QStringLiteral("TEMP9"), 10),
                 (QStringList{QStringLiteral("SAME1000001"), QStringLiteral("SAME1000002")}));
        // Nothing comes before the first bill, so the list is empty.
        QVERIFY(lump.billNumbersBefore(QStringLiteral("SAME1000001"), 10).isEmpty());
        QCOMPARE(lump.billStartingWith(QStringLiteral("SAME1000002"))->billNo, QStringLiteral("SAME1000002"));
        // No kind-1 bill starts with SAME2, even though a kind-2 bill does.
        QVERIFY(!lump.billStartingWith(QStringLiteral("SAME2")));

        BillEditStore vat(database.location(), BillKind(2), QStringLiteral("admin"));
        // The VAT store sees its one bill and none of the kind-1 bills.
        QCOMPARE(vat.billNumbersFrom(QString(), 10), QStringList{QStringLiteral("SAME2000001")});
    }

    // With "แก้ไขใบกำกับภาษีที่ออกแล้ว" off a closed VAT service/sale bill keeps what it
    // printed: no line added, changed or deleted (the last one would take the bill), no
    // other customer; the details it does not print stay editable and lump-sum bills are
    // corrected as before. A cancelled tax invoice takes no correction whatever the
    // setting. A refusal writes nothing, not even a log row.
    void issuedInvoicesStayAsIssued_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("editVat");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal"); // part of the message; empty: saved
        // off is the message expected when the setting blocks a change, and cancelled the one
        // expected for a cancelled invoice; an empty refusal means the change must be saved.
        const QString off = QStringLiteral("ตั้งค่าระบบงานไม่ให้แก้ไขใบกำกับภาษีที่ออกแล้ว");
        const QString cancelled = QStringLiteral("ถูกยกเลิกแล้ว");
        // A null QVariant of string type, so edit_vat is written as a null and stands for a
        // setting that was never made.
        const QVariant never(QMetaType::fromType<QString>());
        const struct
        {
            const char *name;
            int kind;
            QVariant editVat;
            bool cancelled;
            const char *change;
            QString refusal;
        } rows[]{
            {"VAT bill, setting off: line added", 2, QStringLiteral("0"), false, "add", off},
            {"VAT bill, setting off: line changed", 2, QStringLiteral("0"), false, "edit", off},
            {"VAT bill, setting off: last line deleted", 2, QStringLiteral("0"), false, "delete", off},
            {"VAT bill, setting off: other customer", 2, QStringLiteral("0"), false, "party", off},
            {"VAT bill, setting off: details", 2, QStringLiteral("0"), false, "details", {}},
            {"VAT bill, setting on: line added", 2, QStringLiteral("1"), false, "add", {}},
            {"VAT bill, setting never made: other customer", 2, never, false, "party", {}},
            {"lump-sum bill, setting off: line added", 1, QStringLiteral("0"), false, "add", {}},
            {"lump-sum bill, setting off: other customer", 1, QStringLiteral("0"), false, "party", {}},
            {"cancelled VAT bill: details", 2, QStringLiteral("1"), true, "details", cancelled},
            {"cancelled VAT bill: last line deleted", 2, QStringLiteral("1"), true, "delete", cancelled},
        };
        // SQLite runs every row; PostgreSQL runs only the rows refused by the setting.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &r : rows)
                if (engine == QLatin1String("sqlite") || r.refusal == off)
                    QTest::addRow("%s %s", qPrintable(engine), r.name) << engine << r.kind << r.editVat << r.cancelled
                                                                     << QString::fromLatin1(r.change) << r.refusal;
    }
    void issuedInvoicesStayAsIssued()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, kind);
        QFETCH(QVariant, editVat);
        QFETCH(bool, cancelled);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        insert(*c, QStringLiteral("customer"), {{QStringLiteral("cust_no"), QStringLiteral("C2")},
                                                {QStringLiteral("cust_name"), QStringLiteral("บริษัท ใหม่ จำกัด")}});
        const QString billNo = kind == 2 ? QStringLiteral("SRVV2000001") : QStringLiteral("SRVN1000001");
        // The bill has one SV line, so deleting it deletes the bill.
        closedBill(*c, BillKind(kind), billNo, Customer, 0, {{QStringLiteral("SV"), 1}});
        Statement setting(*c);
        setting << QStringLiteral(" update sys_sys set edit_vat = :pedit_vat ");
        setting.bind(QStringLiteral(":pedit_vat"), editVat);
        setting.execute();
        // fg_cancel is set on every g_sale row, and this database holds just the one bill.
        if (cancelled)
            c->run(QStringLiteral("update g_sale set fg_cancel = '1'"));
        // A text snapshot of header, lines and the number of log rows, used to prove that a
        // refusal changed nothing.
        const auto stored = [&c] {
            QStringList rows;
            for (const QString &sql : {QStringLiteral("select cust_no, rem, sale_no from g_sale"),
                                       QStringLiteral("select accessory_no, qty, stk_post from outstock"),
                                       QStringLiteral("select count(*), 0, 0 from bill_log")}) {
                Statement q(*c);
                q << sql;
                q.open();
                while (q.next())
                    rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|')
                                + q.value(2).toString();
            }
            return rows;
        };
        const QStringList before = stored();

        BillEditStore store(database.location(), BillKind(kind), QStringLiteral("admin"));
        const ClosedBill bill = *store.bill(billNo);
        QCOMPARE(bill.cancelled, cancelled);
        const ClosedLine line = store.lines(billNo).first();
        QString refused;
        try {
            if (change == QLatin1String("add")) {
                LineInput added = edited(store, line, 1, QStringLiteral("SV"));
                // lineId 0 makes the same input a new line.
                added.lineId = 0;
                store.saveLine(added, billNo, Now);
            } else if (change == QLatin1String("edit")) {
                store.saveLine(edited(store, line, 2, QStringLiteral("SV")), billNo, Now);
            } else if (change == QLatin1String("delete")) {
                // The only line's deletion must report that the bill went with it; a refusal
                // throws before this check.
                QVERIFY(store.deleteLine(line, billNo, Now).billDeleted);
            } else {
                ClosedBill after = bill;
                if (change == QLatin1String("party")) {
                    after.partyNo = QStringLiteral("C2");
                } else {
                    after.remarks = QStringLiteral("ลูกค้าโทรนัดใหม่");
                    after.appDate = QDate(2027, 1, 20);
                    // The employee is cleared together with the remarks and the other date, all
                    // details that count as such.
                    after.saleNo = QString();
                }
                QCOMPARE(store.saveHeader(bill, after, Now), BillEditStore::HeaderSaved::Saved);
            }
        } catch (const EditRefused &error) {
            // A refusal surfaces as EditRefused, and its message is kept for the checks below.
            refused = error.message();
        }
        if (refusal.isEmpty()) {
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
            // A saved change writes exactly one log row.
            QCOMPARE(store.log(billNo).size(), 1);
            if (change == QLatin1String("details"))
                QCOMPARE(store.bill(billNo)->remarks, QStringLiteral("ลูกค้าโทรนัดใหม่"));
        } else {
            QVERIFY2(refused.contains(refusal), qPrintable(refused));
            QCOMPARE(stored(), before);
            // The window can tell before any write, from the bill it shows.
            const BillChange asked = change == QLatin1String("party")     ? BillChange::Party
                                     : change == QLatin1String("details") ? BillChange::Details
                                                                          : BillChange::Lines;
            // refusal must give the same message without writing; add, edit and delete all count
            // as Lines changes.
            QCOMPARE(store.refusal(bill, asked), refused);
        }
    }

    // A line of a bill whose party has no register row is shown, and counts in the totals
    // written back.
    void lineWithoutRegisteredPartyCounts_data() { TestDatabase::addEngineRows(); }
    void lineWithoutRegisteredPartyCounts()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        const QString bill = QStringLiteral("SRVN1000001");
        // The party code has no customer row, so partyName comes back empty.
        closedBill(*c, BillKind(1), bill, QStringLiteral("ไม่มีในทะเบียน"), 0, {{QStringLiteral("SV"), 2}});
        BillEditStore store(database.location(), BillKind(1), QStringLiteral("admin"));
        const QList<ClosedLine> lines = store.lines(bill);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].partyName, QString());
        const auto result = store.saveLine(edited(store, lines[0], 3, QStringLiteral("SV")), bill, Now);
        // The edited line at 3 × 100 = 300 is the only line, and the header's grand_total is
        // written back as 300.
        QCOMPARE(result.totals.total, 300.0);
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_sale")).toDouble(), 300.0);
    }

    // The stock check of a changed line: the old quantity counts only for the same
    // product; a refusal names the limit and writes nothing, not even a log row.
    void stockCheckOfChangedLines_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("oldQty");
        QTest::addColumn<QString>("product");
        QTest::addColumn<double>("newQty");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<double>("limit");
        // P1 has 5 before the bill (stock-in bills: 5 + 4 bought - 8 sold since = 1 on
        // hand); P2 has 1 and no line.
        const struct
        {
            const char *name;
            int kind;
            double oldQty;
            const char *product;
            double newQty;
            bool saved;
            double limit;
        } rows[]{
            {"sale raised within old + stock", 1, 2, "P1", 5, true, 0},
            {"sale raised beyond old + stock", 1, 2, "P1", 6, false, 5},
            {"sale moved to another product counts its own stock", 1, 2, "P2", 2, false, 1},
            {"stock-in lowered while stock stays >= 0", 3, 4, "P1", 3, true, 0},
            {"stock-in lowered below what was sold since", 3, 4, "P1", 2.5, false, 3},
            {"stock-in moved to another product", 3, 4, "P2", 1, true, 0},
        };
        // Each row runs on both engines.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &r : rows)
                QTest::addRow("%s %s", qPrintable(engine), r.name)
                    << engine << r.kind << r.oldQty << QString::fromLatin1(r.product) << r.newQty << r.saved << r.limit;
    }
    // Sale with 2 on the bill: 5 − 2 = 3 on hand, so the line may rise to 2 + 3 = 5, and 6 is
    // refused with limit 5; on P2 only P2's 1 counts, so 2 is refused with limit 1. Stock-in with
    // 4: 5 + 4 − 8 = 1, so 3 leaves 0, while 2.5 would leave −0.5 and is refused with limit 3.
    void stockCheckOfChangedLines()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, kind);
        QFETCH(double, oldQty);
        QFETCH(QString, product);
        QFETCH(double, newQty);
        QFETCH(bool, saved);
        QFETCH(double, limit);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        addProduct(*c, QStringLiteral("P2"), QStringLiteral("0"), QStringLiteral("1"), 1, 100, 60, 7);
        const BillKind billKind(kind);
        const QString bill = billKind.isSale() ? QStringLiteral("SRVN1000001") : QStringLiteral("BUYN3000001");
        closedBill(*c, billKind, bill, billKind.isSale() ? Customer : Supplier, 0, {{QStringLiteral("P1"), oldQty}});
        // For stock-in, a sale of 8 P1 on another bill uses up most of what the stock-in bill
        // brought.
        if (!billKind.isSale())
            closedBill(*c, BillKind(1), QStringLiteral("SRVN1000009"), Customer, 0, {{QStringLiteral("P1"), 8}});
        // Kept so a refusal can be shown to leave P1's stock as it was.
        const double before = stock::onHand(*c, QStringLiteral("P1"));

        BillEditStore store(database.location(), billKind, QStringLiteral("admin"));
        const ClosedLine line = store.lines(bill).first();
        const auto result = store.saveLine(edited(store, line, newQty, product), bill, Now);
        // saveLine reports a stock shortage through its status and limit, not through an
        // exception.
        QCOMPARE(result.status == BillStore::LineSaved::Saved, saved);
        if (!saved) {
            QCOMPARE(result.limit, limit);
            QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), before);
            QCOMPARE(logRows(*c, bill), 0);
        } else {
            QCOMPARE(logRows(*c, bill), 1);
            QCOMPARE(scalar(*c, QStringLiteral("select qty from ") + billKind.lineTable()
                                    + QStringLiteral(" where bill_no = :p"), bill).toDouble(), newQty);
            // Only the product now on the line is checked for a stock of 0 or more.
            QVERIFY(stock::onHand(*c, product) >= 0);
        }
    }

    // Deleting stock-in lines is never checked, even when the stock on hand falls below
    // 0; the last line takes the header with it, and both changes are recorded.
    void deletingStockInLinesAndTheBill_data() { TestDatabase::addEngineRows(); }
    void deletingStockInLinesAndTheBill()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        // P1 starts at 0, so 4 bought − 3 sold leaves 1.
        c->run(QStringLiteral("update product set pro_total = 0 where pro_no = 'P1'"));
        const QString bill = QStringLiteral("BUYN3000001");
        // The stock-in bill has P1 4 and SV 1 at 100 each, with a discount of 10.
        closedBill(*c, BillKind(3), bill, Supplier, 10, {{QStringLiteral("P1"), 4}, {QStringLiteral("SV"), 1}});
        closedBill(*c, BillKind(1), QStringLiteral("SRVN1000001"), Customer, 0, {{QStringLiteral("P1"), 3}});
        BillEditStore store(database.location(), BillKind(3), QStringLiteral("somsri"));

        auto result = store.deleteLine(store.lines(bill).at(0), bill, Now);
        QVERIFY(!result.billDeleted);
        // Removing the 4 bought leaves 0 − 3 = −3, and the deletion is still saved.
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), -3.0);
        // Only SV remains: 100 − 10 = 90.
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_buy")).toDouble(), 90.0);
        result = store.deleteLine(store.lines(bill).at(0), bill, Now);
        QVERIFY(result.billDeleted);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_buy")).toInt(), 0);

        const QList<BillLogRow> log = store.log(bill);
        // log[0] holds the first deletion with the line's earlier text, and log[2] holds the
        // deletion of the bill, with the store's user, the kind and the time passed in.
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0].action, QStringLiteral("ลบรายการ"));
        QVERIFY(log[0].before.startsWith(QStringLiteral("P1 สินค้า P1 จำนวน 4")));
        QCOMPARE(log[2].action, QStringLiteral("ลบบิล"));
        QCOMPARE(log[2].user, QStringLiteral("somsri"));
        QCOMPARE(log[2].kind, QStringLiteral("3"));
        QCOMPARE(log[2].when, Now);
        QVERIFY(store.billExists(bill) == false);
    }

    // The header editor writes only a party of the kind's register and a known
    // employee; a new party takes the lines along. beg_date keeps its value.
    void headerParty_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<int>("outcome");
        // Outcomes are stored as int, because the column type is int.
        const struct { const char *name; const char *party; const char *employee; BillEditStore::HeaderSaved outcome; } rows[]{
            {"party changed to one that exists", "กข9999", "01", BillEditStore::HeaderSaved::Saved},
            {"party that does not exist", "ไม่มี", "01", BillEditStore::HeaderSaved::UnknownParty},
            {"a supplier is no customer", "S01", "01", BillEditStore::HeaderSaved::UnknownParty},
            {"employee that does not exist", "กข9999", "99", BillEditStore::HeaderSaved::UnknownEmployee},
            {"no employee", "กข1234", "", BillEditStore::HeaderSaved::Saved},
        };
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &r : rows)
                QTest::addRow("%s %s", qPrintable(engine), r.name)
                    << engine << QString::fromUtf8(r.party) << QString::fromUtf8(r.employee) << int(r.outcome);
    }
    void headerParty()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, party);
        QFETCH(QString, employee);
        QFETCH(int, outcome);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        insert(*c, QStringLiteral("customer"), {{QStringLiteral("cust_no"), QStringLiteral("กข9999")}});
        const QString bill = QStringLiteral("SRVN1000001");
        // Lines SV 1 and P1 1 at 100 make 200; the stored discount is 50, and the edit sets it to
        // 0.
        closedBill(*c, BillKind(1), bill, Customer, 50, {{QStringLiteral("SV"), 1}, {QStringLiteral("P1"), 1}});
        BillEditStore store(database.location(), BillKind(1), QStringLiteral("admin"));
        const ClosedBill before = *store.bill(bill);
        ClosedBill after = before;
        after.partyNo = party;
        after.saleNo = employee;
        after.discount = 0;
        QCOMPARE(int(store.saveHeader(before, after, Now)), outcome);
        const bool saved = outcome == int(BillEditStore::HeaderSaved::Saved);
        // A refused save must leave the first customer on header and lines.
        const QString expectedParty = saved ? party : Customer;
        QCOMPARE(scalar(*c, QStringLiteral("select cust_no from g_sale")).toString(), expectedParty);
        // Both lines follow the header's party when it is saved.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where cust_no = :p"), expectedParty).toInt(), 2);
        // A saved header writes 200 − 0; a refused one leaves the grand_total that closedBill
        // wrote, which reads as 0.
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_sale")).toDouble(), saved ? 200.0 : 0.0);
        QCOMPARE(logRows(*c, bill), saved ? 1 : 0);
        // The first ten characters must still be the date closedBill wrote.
        QCOMPARE(scalar(*c, QStringLiteral("select beg_date from g_sale")).toString().left(10), QStringLiteral("2026-11-30"));
    }

    // Money received on a bill holds it: a change may not make it charge less than was
    // paid, its party can't change and its last line can't go; its paid flag follows.
    void paidBillsKeepWhatWasPaid_data() { TestDatabase::addEngineRows(); }
    void paidBillsKeepWhatWasPaid()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        insert(*c, QStringLiteral("customer"), {{QStringLiteral("cust_no"), QStringLiteral("กข9999")}});
        const QString bill = QStringLiteral("SRVN1000001");
        closedBill(*c, BillKind(1), bill, Customer, 0, {{QStringLiteral("SV"), 1}, {QStringLiteral("P1"), 1}});
        // Totals of 200 and an unpaid flag are set by hand, since closedBill writes none.
        c->run(QStringLiteral("update g_sale set total = 200, grand_total = 200, fg_paid = '0'"));
        PaymentStore payments(database.location());
        const auto pay = [&](qint64 satang) {
            PaymentInput in;
            in.partyNo = Customer;
            in.at = Now;
            in.user = QStringLiteral("admin");
            in.shares = {{bill, satang, 0}};
            payments.receive(in);
        };
        const auto paidFlag = [&] { return scalar(*c, QStringLiteral("select fg_paid from g_sale")).toString(); };
        // True only if the change throws Refused with the expected text; anything else is logged
        // and gives false.
        const auto refused = [](auto change, const QString &message) {
            try {
                change();
            } catch (const Refused &refusal) {
                if (!refusal.message().contains(message))
                    qWarning() << refusal.message();
                return refusal.message().contains(message);
            }
            qWarning() << "nothing refused";
            return false;
        };
        BillEditStore store(database.location(), BillKind(1), QStringLiteral("admin"));
        const auto lineOf = [&](const QString &product) {
            for (const ClosedLine &line : store.lines(bill))
                if (line.line.productNo == product)
                    return line;
            return ClosedLine();
        };
        // 15000 satang is 150 baht paid against the 200 bill.
        pay(15000);

        // P1 at 0.4 would make the bill 100 + 40 = 140, below the 150 paid, so it is refused and
        // nothing changes.
        QVERIFY(refused([&] { store.saveLine(edited(store, lineOf(QStringLiteral("P1")), 0.4), bill, Now); },
                        QStringLiteral("ยอดบิลจะต่ำกว่ายอดที่รับชำระไม่ได้")));
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_sale")).toDouble(), 200.0);
        QCOMPARE(lineOf(QStringLiteral("P1")).line.qty, 1.0);

        // 150 + 50 = 200 is now paid, the whole bill.
        pay(5000);
        QCOMPARE(paidFlag(), QStringLiteral("1"));
        // SV at 2 makes 200 + 100 = 300; 300 − 200 paid leaves 100 baht, or 10000 satang, due, and
        // the bill is marked unpaid again.
        store.saveLine(edited(store, lineOf(QStringLiteral("SV")), 2, QStringLiteral("SV")), bill, Now);
        QCOMPARE(paidFlag(), QStringLiteral("0"));
        QCOMPARE(payments.bill(bill).due(), 10000);

        ClosedBill after = *store.bill(bill);
        const ClosedBill before = after;
        after.partyNo = QStringLiteral("กข9999");
        QVERIFY(refused([&] { store.saveHeader(before, after, Now); }, QStringLiteral("จึงเปลี่ยนลูกค้าไม่ได้")));
        QCOMPARE(scalar(*c, QStringLiteral("select cust_no from g_sale")).toString(), Customer);

        // Deleting P1 brings the bill back to 200, all of it paid, so the flag returns to 1.
        QVERIFY(!store.deleteLine(lineOf(QStringLiteral("P1")), bill, Now).billDeleted);
        QCOMPARE(paidFlag(), QStringLiteral("1"));
        QVERIFY(refused([&] { store.deleteLine(lineOf(QStringLiteral("SV")), bill, Now); }, QStringLiteral("จึงลบบิลไม่ได้")));
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock")).toInt(), 1);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_sale")).toInt(), 1);
    }

    // A corrected line keeps what the window neither shows nor takes: its serial number,
    // warranty, p_bill and proj_no.
    void correctedLineKeepsSerialAndWarranty_data() { TestDatabase::addEngineRows(); }
    void correctedLineKeepsSerialAndWarranty()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        const QString bill = QStringLiteral("SRVN1000001");
        closedBill(*c, BillKind(1), bill, Customer, 0, {{QStringLiteral("P1"), 1}});
        // These columns are set directly, so the edit below can be checked to leave them alone.
        c->run(QStringLiteral("update outstock set accessory_sn = 'SN-778812', warn_term = '1 ปี', "
                              "warn_date = '01/12/2570', p_bill = 'INV-0001', proj_no = 'PJ-7'"));
        BillEditStore store(database.location(), BillKind(1), QStringLiteral("admin"));
        const auto result = store.saveLine(edited(store, store.lines(bill).first(), 2), bill, Now);
        QVERIFY(result.status == BillStore::LineSaved::Saved);

        Statement q(*c);
        q << QStringLiteral(" select qty, accessory_sn, warn_term, warn_date, p_bill, proj_no from outstock ");
        q.open();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 2.0);
        QCOMPARE(q.value(1).toString(), QStringLiteral("SN-778812"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("1 ปี"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("01/12/2570"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("INV-0001"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("PJ-7"));
    }

    // Two users on one bill: one changes the header (party, employee, discount, details)
    // after the other read the bill. The other's line change then keeps the newer
    // header, the line written names its party and employee, every line names its
    // party, and the totals are those of the stored lines under the stored discount.
    void lineChangesKeepAnotherUsersHeader_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const char *change : {"change", "add", "delete"})
                QTest::addRow("%s %s a line", qPrintable(engine), change) << engine << QString::fromLatin1(change);
    }
    void lineChangesKeepAnotherUsersHeader()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, change);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        const QString newParty = QStringLiteral("กข9999");
        insert(*c, QStringLiteral("customer"), {{QStringLiteral("cust_no"), newParty}});
        insert(*c, QStringLiteral("sale"), {{QStringLiteral("sale_no"), QStringLiteral("02")},
                                            {QStringLiteral("sale_name"), QStringLiteral("สมหญิง")}});
        const QString bill = QStringLiteral("SRVN1000001");
        // Two SV lines of 1 and 2 at 100 make 300.
        closedBill(*c, BillKind(1), bill, Customer, 0, {{QStringLiteral("SV"), 1}, {QStringLiteral("SV"), 2}});
        BillEditStore mine(database.location(), BillKind(1), QStringLiteral("somsri"));
        BillEditStore theirs(database.location(), BillKind(1), QStringLiteral("somchai"));
        // My lines are read before the other user's header change, so my later save starts from an
        // older read.
        const QList<ClosedLine> myLines = mine.lines(bill);

        const ClosedBill theirRead = *theirs.bill(bill);
        ClosedBill theirChange = theirRead;
        theirChange.partyNo = newParty;
        theirChange.saleNo = QStringLiteral("02");
        theirChange.discount = 50;
        theirChange.status = QStringLiteral("ยางแบน");
        theirChange.remarks = QStringLiteral("รับรถพรุ่งนี้");
        QVERIFY(theirs.saveHeader(theirRead, theirChange, Now) == BillEditStore::HeaderSaved::Saved);

        if (change == QLatin1String("change")) {
            // My first line at 4 gives 400 + 200 = 600.
            mine.saveLine(edited(mine, myLines[0], 4, QStringLiteral("SV")), bill, Now);
        } else if (change == QLatin1String("add")) {
            // A new line at 3 gives 100 + 200 + 300 = 600.
            LineInput added = edited(mine, myLines[0], 3, QStringLiteral("SV"));
            added.lineId = 0;
            mine.saveLine(added, bill, Now);
        } else {
            // Deleting the first line leaves 200.
            mine.deleteLine(myLines[0], bill, Now);
        }

        const ClosedBill stored = *mine.bill(bill);
        QCOMPARE(stored.partyNo, newParty);
        QCOMPARE(stored.saleNo, QStringLiteral("02"));
        QCOMPARE(stored.discount, 50.0);
        QCOMPARE(stored.status, QStringLiteral("ยางแบน"));
        QCOMPARE(stored.remarks, QStringLiteral("รับรถพรุ่งนี้"));
        const double lineSum = scalar(*c, QStringLiteral("select sum(total) from outstock where bill_no = :p"), bill).toDouble();
        QCOMPARE(lineSum, change == QLatin1String("delete") ? 200.0 : 600.0);
        QCOMPARE(scalar(*c, QStringLiteral("select total from g_sale")).toDouble(), lineSum);
        // The grand total is the line sum less their discount of 50.
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_sale")).toDouble(), lineSum - 50);
        // The new party is on every stored line: 3 after adding, 2 after changing, 1 after
        // deleting.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where cust_no = :p"), newParty).toInt(),
                 change == QLatin1String("add") ? 3 : change == QLatin1String("change") ? 2 : 1);
        // Only the line written in my save names employee 02; a deletion writes no line.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where sale_no = :p"), QStringLiteral("02")).toInt(),
                 change == QLatin1String("delete") ? 0 : 1);
    }

    // A header saved from a read that another user's header change has overtaken is
    // refused and writes nothing: the other's change stays. Another user's line change
    // is no header change: the header save goes through, with the totals of every
    // stored line.
    void headerSaveFromAStaleRead_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("headerChanged");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s header changed meanwhile", qPrintable(engine)) << engine << true;
            QTest::addRow("%s a line changed meanwhile", qPrintable(engine)) << engine << false;
        }
    }
    void headerSaveFromAStaleRead()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(bool, headerChanged);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        const QString bill = QStringLiteral("SRVN1000001");
        // Two SV lines of 1 and 2 at 100 make 300.
        closedBill(*c, BillKind(1), bill, Customer, 0, {{QStringLiteral("SV"), 1}, {QStringLiteral("SV"), 2}});
        BillEditStore mine(database.location(), BillKind(1), QStringLiteral("somsri"));
        BillEditStore theirs(database.location(), BillKind(1), QStringLiteral("somchai"));
        const ClosedBill myRead = *mine.bill(bill);

        if (headerChanged) {
            ClosedBill theirChange = myRead;
            theirChange.discount = 20;
            theirChange.remarks = QStringLiteral("ของผู้อื่น");
            QVERIFY(theirs.saveHeader(myRead, theirChange, Now) == BillEditStore::HeaderSaved::Saved);
        } else {
            // Their first line at 5 gives 500 + 200 = 700, with the header untouched.
            theirs.saveLine(edited(theirs, theirs.lines(bill).first(), 5, QStringLiteral("SV")), bill, Now);
        }
        ClosedBill myChange = myRead;
        myChange.discount = 10;
        myChange.remarks = QStringLiteral("ของฉัน");
        const auto outcome = mine.saveHeader(myRead, myChange, Now);

        // A header change since my read returns Changed and keeps their discount of 20; a line
        // change alone lets my save through with discount 10 and grand_total 700 − 10 = 690.
        QCOMPARE(int(outcome), int(headerChanged ? BillEditStore::HeaderSaved::Changed : BillEditStore::HeaderSaved::Saved));
        const ClosedBill stored = *mine.bill(bill);
        QCOMPARE(stored.remarks, headerChanged ? QStringLiteral("ของผู้อื่น") : QStringLiteral("ของฉัน"));
        QCOMPARE(stored.discount, headerChanged ? 20.0 : 10.0);
        const double lineSum = scalar(*c, QStringLiteral("select sum(total) from outstock")).toDouble();
        QCOMPARE(lineSum, headerChanged ? 300.0 : 700.0);
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_sale")).toDouble(), lineSum - stored.discount);
        // Their header save alone makes one log row; their line save and my header save make two.
        QCOMPARE(logRows(*c, bill), headerChanged ? 1 : 2);
    }

    // Another program holding the write lock: the line save and the header save fail
    // as a whole, leaving neither the change nor a record of it.
    void lockedDatabaseRollsBack_data() { TestDatabase::addEngineRows(); }
    void lockedDatabaseRollsBack()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        const QString bill = QStringLiteral("SRVN1000001");
        closedBill(*c, BillKind(1), bill, Customer, 0, {{QStringLiteral("P1"), 1}});
        BillEditStore store(database.location(), BillKind(1), QStringLiteral("admin"));
        const ClosedBill shown = *store.bill(bill);
        const ClosedLine line = store.lines(bill).first();

        // A second, separate connection; its open transaction keeps the lock on the header row
        // until it commits.
        auto other = database.connect(QStringLiteral("other"));
        Transaction holding(*other);
        other->run(QStringLiteral("update g_sale set rem = 'x'")); // holds the header row
        // Both saves throw DbError while the row is locked, and the commit that follows only
        // releases the other connection.
        QVERIFY_THROWS_EXCEPTION(DbError, store.saveLine(edited(store, line, 2), bill, Now));
        ClosedBill after = shown;
        after.discount = 10;
        QVERIFY_THROWS_EXCEPTION(DbError, store.saveHeader(shown, after, Now));
        holding.commit();
        QCOMPARE(logRows(*c, bill), 0);
        QCOMPARE(scalar(*c, QStringLiteral("select qty from outstock")).toDouble(), 1.0);
        // Quantity, discount and log are all as they were, so each failed save was rolled back as
        // a whole.
        QCOMPARE(scalar(*c, QStringLiteral("select discount from g_sale")).toDouble(), 0.0);
    }

    // Two programs changing lines of one bill at once: the header's totals are always
    // those of the stored lines.
    void twoProgramsEditOneBill_data() { TestDatabase::addEngineRows(); }
    void twoProgramsEditOneBill()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        // Two SV lines at price 300, one for each worker.
        closedBill(*c, BillKind(1), QStringLiteral("SRVN1000001"), Customer, 0,
                   {{QStringLiteral("SV"), 1}, {QStringLiteral("SV"), 1}}, 300);
        QList<QProcess *> programs;
        for (int i = 0; i < 2; ++i) {
            auto *program = new QProcess(this);
            // Each worker gets its line index, 40 edits, and the database URL.
            program->start(QCoreApplication::applicationFilePath(),
                           {WorkerSwitch, QString::number(i), QStringLiteral("40"), database.url()});
            programs.append(program);
        }
        for (QProcess *program : programs) {
            QVERIFY(program->waitForFinished(240000));
            QVERIFY2(program->exitCode() == 0, program->readAllStandardError().constData());
        }
        QCOMPARE(scalar(*c, QStringLiteral("select total from g_sale")).toDouble(),
                 scalar(*c, QStringLiteral("select sum(total) from outstock")).toDouble());
        // Each of the 2 × 40 saved edits writes one log row.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from bill_log")).toInt(), 80);
    }
};

// With exactly the switch, a line index, a count and a URL, this run is a worker; any other
// command line runs the tests.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments[1] == WorkerSwitch)
        return editLines(arguments[4], arguments[2].toInt(), arguments[3].toInt());
    BillEditStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "billeditstore_test.moc"
