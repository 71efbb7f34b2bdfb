/*
 * Checks that the per-product stock sums kept in the database match a fresh sum over the instock,
 * outstock and debt_line rows, whoever writes those rows. The writers are bill entry and bill
 * editing driven by one seeded random sequence, hand-written single-column updates, Repair after
 * the sums are damaged on purpose, and Installer bringing an older schema up to date. Each test
 * builds a database with ORBIT_TEST_DATABASE, adds products with addStockProducts and writes
 * lines. It then reads figures through stock::onHand and stock::onHandForAll and checks them
 * against freshOnHand's SQL through compareWithLines.
 */
#include "bills/billeditstore.h"
#include "common/random.h"
#include "data/installer.h"
#include "data/maintenance.h"
#include "data/schema.h"
#include "data/stocksums.h"
#include "billcore/stock.h"
#include "support/billfixture.h"

#include <QRandomGenerator>
#include <QTest>

using namespace billfixture;

// Stock on hand is read from per-product sums that the database keeps with the lines.
// Whatever writes the lines, the figures must equal a fresh sum over the lines.
namespace {

// Party codes for the two bill kinds: Customer goes on sale bills and Supplier on purchase bills,
// chosen by BillKind::isSale in the random test.
const QString Customer = QStringLiteral("กข1234");
const QString Supplier = QStringLiteral("S01");
// Fixed time handed to edit.saveLine and edit.deleteLine when a closed bill is corrected, so the
// run does not depend on the clock.
const QDateTime Now(QDate(2027, 1, 5), QTime(9, 15));
// Stock-tracked parts (p1 is another product than P1: codes are exact) and a service.
const QStringList Tracked{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"), QStringLiteral("p1")};
// Code of a product outside the tracked list; its lines are saved with "0" where tracked lines use
// "1".
const QString Service = QStringLiteral("SV");

// Adapts QRandomGenerator to the Random interface, so held bill numbers drawn through
// newHeldNumber come from the same seeded sequence as the test's own choices and repeat on every
// run.
class SeededRandom final : public Random
{
public:
    explicit SeededRandom(QRandomGenerator &generator) : generator(generator) {}
    // QRandomGenerator::bounded gives a value in [0, bound), so bound must be positive.
    int below(int bound) override { return int(generator.bounded(bound)); }

private:
    // Held by reference, so the generator must outlive this object; both are locals of the same
    // test.
    QRandomGenerator &generator;
};

// With no lines, each tracked product has 40 on hand, as the single-column test expects 40 before
// and after its line stops counting.
void addStockProducts(Connection &c)
{
    for (const QString &no : Tracked)
        addProduct(c, no, QStringLiteral("0"), QStringLiteral("1"), 40, 100, 60, 7);
    addProduct(c, Service, QStringLiteral("1"), QStringLiteral("0"), 0, 300, 0, 7);
}

// The stock on hand of every product summed afresh over the lines, as it is defined.
QHash<QString, double> freshOnHand(Connection &c)
{
    // On hand is pro_total plus posted receipts (instock, stk_post 2), minus posted issues
    // (outstock, stk_post 1), plus posted credit-note returns (debt_line, stk_post 2). It is 0
    // when cut_stock is '0'. Lines with any other stk_post, such as 5, are ignored. Each coalesce
    // turns the sum of no lines into 0 so the total is not null. Example: 40 + 12 posted in, a 7
    // at post 5 ignored, 2.5 out gives 49.5.
    Statement query(c);
    query << QStringLiteral(" select p.pro_no, case when p.cut_stock = '0' then 0 else coalesce(p.pro_total, 0) ")
          << QStringLiteral("   + coalesce((select sum(i.qty) from instock i where i.accessory_no = p.pro_no and i.stk_post = 2), 0) ")
          << QStringLiteral("   - coalesce((select sum(o.qty) from outstock o where o.accessory_no = p.pro_no and o.stk_post = 1), 0) ")
          // Goods returned on credit notes.
          << QStringLiteral("   + coalesce((select sum(d.qty) from debt_line d where d.accessory_no = p.pro_no and d.stk_post = 2), 0) end ")
          << QStringLiteral(" from product p ");
    query.open();
    QHash<QString, double> onHand;
    while (query.next())
        onHand.insert(query.value(0).toString(), query.value(1).toDouble());
    return onHand;
}

// Every figure the program shows equals the fresh sum.
void compareWithLines(Connection &c)
{
    // Compares both the all-products read and each single-product read, so a fault in either path
    // shows. The hash comparison also needs the same set of product codes.
    const QHash<QString, double> expected = freshOnHand(c);
    QCOMPARE(stock::onHandForAll(c), expected);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(stock::onHand(c, it.key()), it.value());
}

int indexCount(Connection &c, const QString &engine, const QString &index)
{
    // Index names are looked up in each engine's own catalogue; the result is 0 or 1 for one name.
    const QString sql = engine == QLatin1String("sqlite")
                            ? QStringLiteral("select count(*) from sqlite_master where type = 'index' and name = :p")
                            : QStringLiteral("select count(*) from pg_indexes where indexname = :p");
    return scalar(c, sql, index).toInt();
}

} // namespace

class StockSumsTest : public QObject
{
    Q_OBJECT

private slots:
    // Random lines saved, changed, moved to other products, deleted, held and closed in
    // bill entry, then changed and deleted in bill editing, on both kinds of bill.
    void followEveryLineWrite_data() { TestDatabase::addEngineRows(); }
    void followEveryLineWrite()
    {
        ORBIT_TEST_DATABASE(database);
        {
            auto c = database.connect();
            addParties(*c);
            addStockProducts(*c);
        }
        // A fixed seed makes the sequence of actions the same on every run, so a failure can be
        // replayed.
        QRandomGenerator generator(20240611);
        SeededRandom random(generator);
        // Picks a uniform element; the list must not be empty, which the callers ensure before
        // each pick.
        const auto pick = [&generator](const auto &list) { return list.at(int(generator.bounded(int(list.size())))); };
        // Gives 0.25 to 3.0 in quarter steps, since bounded(12) is 0 to 11. Quarters are exact in
        // a double, so the sums compare exactly.
        const auto quantity = [&generator] { return 0.25 * (1 + generator.bounded(12)); };

        // Kind 1 runs as sale bills and kind 3 as purchase bills, matching the repair test's
        // BillKind(1) sale and BillKind(3) buy stores.
        for (const int kindDigit : {1, 3}) {
            BillEditStore edit(database.location(), BillKind(kindDigit), QStringLiteral("admin"));
            BillStore &bills = edit.bills();
            const QString party = bills.kind().isSale() ? Customer : Supplier;
            for (int step = 0; step < 120; ++step) {
                const std::optional<HeldBill> held = bills.heldBill(party);
                // Lines go onto the party's held bill if there is one; otherwise a new held number
                // is drawn.
                const QString heldNo = held ? held->billNo : bills.newHeldNumber(random);
                const QList<BillLine> heldLines = bills.heldLines(party);
                // Out of 10: 0 to 3 add a line, 4 and 5 change one, 6 deletes, 7 holds and 8 or 9
                // close the bill. With no held lines, a new line is always added so that pick
                // never sees an empty list.
                const int action = int(generator.bounded(10));
                if (action < 4 || heldLines.isEmpty()) { // a new line
                    // One new line in five is the service, which moves no stock.
                    const QString product = generator.bounded(5) == 0 ? Service : pick(Tracked);
                    const LineInput in = line(bills, heldNo, party, product,
                                              product == Service ? QStringLiteral("0") : QStringLiteral("1"), quantity(), 100);
                    bills.saveLine(in, header(party));
                } else if (action < 6) { // a held line changed, sometimes to another product
                    const BillLine old = pick(heldLines);
                    // One change in three moves the line to a random tracked product, which may be
                    // the same one.
                    const QString product = generator.bounded(3) == 0 ? pick(Tracked) : old.productNo;
                    LineInput in = line(bills, heldNo, party, product,
                                        product == Service ? QStringLiteral("0") : QStringLiteral("1"), quantity(), 100);
                    // The old line's id goes into the input so the line is saved over, not added.
                    in.lineId = old.id;
                    bills.saveLine(in, header(party));
                } else if (action == 6) {
                    bills.deleteLine(pick(heldLines).id);
                } else if (action == 7) {
                    // Holding keeps the same held number on the next step; closing ends it, so a
                    // later step starts a fresh held bill.
                    bills.holdBill(heldNo, header(party), bills.totals(heldNo, 0));
                } else {
                    bills.closeBill(heldNo, header(party), bills.totals(heldNo, 0), QStringLiteral("000001"));
                }
                // Now and then a closed bill is corrected.
                const std::optional<ClosedBill> closed = edit.lastBill();
                // No closed bill yet gives an empty list, which skips the correction.
                const QList<ClosedLine> lines = closed ? edit.lines(closed->billNo) : QList<ClosedLine>();
                // About one step in four corrects a line of the last closed bill, half the time
                // changing it to a tracked product and half deleting it.
                if (!lines.isEmpty() && generator.bounded(4) == 0) {
                    const ClosedLine chosen = pick(lines);
                    if (generator.bounded(2) == 0) {
                        LineInput in = line(bills, closed->billNo, chosen.partyNo, pick(Tracked), QStringLiteral("1"),
                                            quantity(), 100);
                        in.lineId = chosen.line.id;
                        in.closed = true;
                        edit.saveLine(in, closed->billNo, Now);
                    } else {
                        edit.deleteLine(chosen, closed->billNo, Now);
                    }
                }
            }
        }
        auto c = database.connect();
        // The run did reach every kind of write.
        QVERIFY(scalar(*c, QStringLiteral("select count(*) from outstock where stk_post = 1 and fg_clear = '0'")).toInt() > 5);
        QVERIFY(scalar(*c, QStringLiteral("select count(*) from instock where stk_post = 2 and fg_clear = '0'")).toInt() > 5);
        QVERIFY(scalar(*c, QStringLiteral("select count(*) from bill_log")).toInt() > 5);
        compareWithLines(*c);
        // P1 moved away from its starting 40, so the run did write its lines.
        QVERIFY(stock::onHand(*c, QStringLiteral("P1")) != 40);
    }

    // A writer that changes one column of a line at a time, by hand: the quantity, the
    // posting flag (off and on again) and the product.
    void followSingleColumnUpdates_data()
    {
        // Four rows: each engine with each line table.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("lines");
        for (const char *engine : {"sqlite", "postgresql"})
            for (const char *lines : {"instock", "outstock"})
                QTest::addRow("%s, %s", engine, lines) << QString::fromLatin1(engine) << QString::fromLatin1(lines);
    }
    void followSingleColumnUpdates()
    {
        QFETCH(QString, lines);
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addStockProducts(*c);
        const bool in = lines == QLatin1String("instock");
        // Receipts post as 2 and issues as 1, as in freshOnHand; sign turns a 5 into 45 for
        // instock and 35 for outstock.
        const int post = in ? 2 : 1;
        const double sign = in ? 1 : -1;
        insert(*c, lines, {{QStringLiteral("bill_no"), QStringLiteral("B1")},
                           {QStringLiteral("cust_no"), QStringLiteral("C")},
                           {QStringLiteral("accessory_no"), QStringLiteral("P1")},
                           {QStringLiteral("qty"), 5.0},
                           {QStringLiteral("stk_post"), post}});
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 40 + sign * 5);

        // Each call updates one column of the B1 row, with the new value bound to :p; the table
        // name comes from the test data.
        const auto update = [&](const QString &assignment, const QVariant &value) {
            Statement statement(*c);
            statement << QStringLiteral(" update ") + lines + QStringLiteral(" set ") + assignment
                             + QStringLiteral(" where bill_no = 'B1' ");
            statement.bind(QStringLiteral(":p"), value);
            statement.execute();
        };
        update(QStringLiteral("qty = :p"), 8.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 40 + sign * 8);
        // 5 is neither posting code, so the line stops counting and P1 falls back to 40; setting
        // it back restores 48 or 32.
        update(QStringLiteral("stk_post = :p"), 5);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 40.0);
        update(QStringLiteral("stk_post = :p"), post);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 40 + sign * 8);
        // Changing the product must take the 8 off P1 and add it to P2.
        update(QStringLiteral("accessory_no = :p"), QStringLiteral("P2"));
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 40.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P2")), 40 + sign * 8);
        compareWithLines(*c);
    }

    // Sums that no longer match the lines are summed afresh by Repair.
    void repairRebuildsDamagedSums_data() { TestDatabase::addEngineRows(); }
    void repairRebuildsDamagedSums()
    {
        ORBIT_TEST_DATABASE(database);
        {
            auto c = database.connect();
            addParties(*c);
            addStockProducts(*c);
        }
        {
            BillStore sale(database.location(), BillKind(1));
            BillStore buy(database.location(), BillKind(3));
            // Traced: P1 = 40 + 10 bought - 3 sold = 47, and P2 = 40 + 4 = 44.
            buy.saveLine(line(buy, QStringLiteral("TEMP1"), Supplier, QStringLiteral("P1"), QStringLiteral("1"), 10, 60), header(Supplier));
            buy.saveLine(line(buy, QStringLiteral("TEMP1"), Supplier, QStringLiteral("P2"), QStringLiteral("1"), 4, 60), header(Supplier));
            sale.saveLine(line(sale, QStringLiteral("TEMP2"), Customer, QStringLiteral("P1"), QStringLiteral("1"), 3, 100), header(Customer));
        }
        {
            auto c = database.connect();
            QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 47.0);
            Statement damage(*c);
            // stock_sum holds receipts and issues apart: with in_qty set to 999, P1 reads 40 + 999
            // - 3 = 1036.
            damage << QStringLiteral(" update stock_sum set in_qty = 999 where accessory_no = 'P1' ");
            damage.execute();
            damage.clear();
            // P2 loses its row, and P3 gains a false issue of 5 that would read 35.
            damage << QStringLiteral(" delete from stock_sum where accessory_no = 'P2' ");
            damage.execute();
            damage.clear();
            damage << QStringLiteral(" insert into stock_sum (accessory_no, in_qty, out_qty) values ('P3', 0, 5) ");
            damage.execute();
            QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 1036.0);
        }
        // An empty message means Repair succeeded; it must restore 47, 44 and 40.
        QCOMPARE(DatabaseMaintenance(database.location()).repair(), QString());
        auto c = database.connect();
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 47.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P2")), 44.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P3")), 40.0);
        compareWithLines(*c);
    }

    // A database of an earlier version, with lines but no sums and the old index on the
    // party of a line, is brought up to date at start: the sums are filled from its
    // lines and kept from then on, and held lines are found through their own index.
    void earlierDatabaseGetsSums_data() { TestDatabase::addEngineRows(); }
    void earlierDatabaseGetsSums()
    {
        ORBIT_TEST_DATABASE(database, false);
        auto c = database.connect();
        // Creates every table not marked derived and skips statements naming the held-line
        // indexes. stock_sum ends up missing, as addMissingTables later reports adding it.
        for (const schema::Table &table : schema::tables()) {
            if (table.derived)
                continue;
            for (const QString &sql : c->dialect().createTable(table))
                if (!sql.contains(QLatin1String("_cust_held")))
                    c->run(sql);
        }
        // Stands for the older index on a line's party that the upgrade is expected to drop.
        c->run(QStringLiteral("create index outstock_cust_no on outstock (cust_no)"));
        c->run(QStringLiteral("create index instock_cust_no on instock (cust_no)"));
        addStockProducts(*c);
        const auto addLine = [&c](const QString &table, const QString &product, double qty, int post) {
            insert(*c, table, {{QStringLiteral("bill_no"), QStringLiteral("B")},
                               {QStringLiteral("cust_no"), QStringLiteral("C")},
                               {QStringLiteral("accessory_no"), product},
                               {QStringLiteral("qty"), qty},
                               {QStringLiteral("stk_post"), post}});
        };
        // Expected after the upgrade: P1 = 40 + 12 - 2.5 = 49.5, with the 7 at post 5 ignored. p1
        // = 40 - 1 = 39, since codes match case by case. P2 = 40 - 50 = -10, so a negative stock
        // is kept as it is.
        addLine(QStringLiteral("instock"), QStringLiteral("P1"), 12, 2);
        addLine(QStringLiteral("instock"), QStringLiteral("P1"), 7, 5); // not posted
        addLine(QStringLiteral("outstock"), QStringLiteral("P1"), 2.5, 1);
        addLine(QStringLiteral("outstock"), QStringLiteral("p1"), 1, 1);
        addLine(QStringLiteral("outstock"), QStringLiteral("P2"), 50, 1);

        // Returns the names of the tables it had to add.
        const QStringList added = Installer(*c).addMissingTables();
        QVERIFY(added.contains(QStringLiteral("stock_sum")));
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 49.5);
        QCOMPARE(stock::onHand(*c, QStringLiteral("p1")), 39.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P2")), -10.0);
        compareWithLines(*c);
        // From now on the sums follow the lines.
        addLine(QStringLiteral("outstock"), QStringLiteral("P1"), 1.5, 1);
        // 49.5 - 1.5 = 48 shows the sums now follow each new line.
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 48.0);
        // Nothing is added twice when the program starts again.
        QCOMPARE(Installer(*c).addMissingTables(), QStringList());
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 48.0);

        for (const QString &lines : {QStringLiteral("outstock"), QStringLiteral("instock")}) {
            // Each line table ends with its held-line index and without the old party index.
            QCOMPARE(indexCount(*c, database.engine(), lines + QStringLiteral("_cust_held")), 1);
            QCOMPARE(indexCount(*c, database.engine(), lines + QStringLiteral("_cust_no")), 0);
        }
    }

    // A database that keeps stock sums but has no credit notes yet gets the note tables
    // at start, and goods returned on a note count from the first one; the sums kept
    // equal the sums made afresh (as Repair makes them).
    void earlierDatabaseGetsNoteReturns_data() { TestDatabase::addEngineRows(); }
    void earlierDatabaseGetsNoteReturns()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addStockProducts(*c);
        // P1 is 40 - 3 = 37 before any note.
        insert(*c, QStringLiteral("outstock"), {{QStringLiteral("bill_no"), QStringLiteral("B")},
                                                {QStringLiteral("accessory_no"), QStringLiteral("P1")},
                                                {QStringLiteral("qty"), 3.0},
                                                {QStringLiteral("stk_post"), 1}});
        c->run(QStringLiteral("drop table debt_line"));
        c->run(QStringLiteral("drop table debt_note"));
        c->forgetTableRecords();

        const QStringList added = Installer(*c).addMissingTables();
        // Both note tables come back, debt_note first.
        QCOMPARE(added, QStringList({QStringLiteral("debt_note"), QStringLiteral("debt_line")}));
        const auto addReturn = [&c](const QString &product, double qty, int post) {
            insert(*c, QStringLiteral("debt_line"), {{QStringLiteral("note_no"), QStringLiteral("CNVT0000001")},
                                                     {QStringLiteral("accessory_no"), product},
                                                     {QStringLiteral("qty"), qty},
                                                     {QStringLiteral("stk_post"), post}});
        };
        // The posted return gives P1 37 + 2 = 39; P2's line at post 5 leaves it at 40.
        addReturn(QStringLiteral("P1"), 2, 2);
        addReturn(QStringLiteral("P2"), 5, 5); // a line that moves no stock
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 39.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("P2")), 40.0);
        compareWithLines(*c);
        // Running the rebuild statements must give the same figures as the sums kept line by line.
        for (const QString &sql : stocksums::rebuild())
            c->run(sql);
        compareWithLines(*c);
    }
};

// The tests need no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(StockSumsTest)
#include "stocksums_test.moc"
