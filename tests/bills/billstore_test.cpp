/*
 * Exercises BillStore, and BillEditStore for one deletion case, against both SQLite and
 * PostgreSQL. Each test opens a test database with the fixture's parties and products, drives
 * saveLine, deleteLine, holdBill and closeBill, and reads the line table, header table, que record
 * and stock back through its own connection. A line saved under a held number writes the bill's
 * header with it and counts against stock at once. Holding keeps the held number; closing renames
 * header and lines to the prefix, the kind digit and a six-digit running number. Numbering rules,
 * product look-up order, name cutting and writes refused under a lock are covered too.
 */
#include "bills/billeditstore.h"
#include "bills/billstore.h"
#include "data/dberror.h"
#include "data/transaction.h"
#include "support/fakeclock.h"
#include "support/billfixture.h"

#include <QTest>

#include <memory>

using namespace billfixture;

namespace {

// The party of sale bills throughout; non-sale kinds use the fixture's S01 instead.
const QString Customer = QStringLiteral("กข1234");

// Rows for both engines; the data function adds the "engine" column first.
void forEachEngine(const std::function<void(const QString &engine)> &rows)
{
    // Both engines come in this order, so each data function's rows appear once per engine, with
    // the engine string as the first column value.
    for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
        rows(engine);
}

// Text shorthand for scalar; queries that take the parameter name it :p.
QString run(Connection &c, const QString &sql, const QVariant &parameter = {})
{
    return scalar(c, sql, parameter).toString();
}

} // namespace

// The writing side of a bill: lines, holding, closing under a number, and the stock
// that follows from the lines.
class BillStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------------------------
    void stockCheck_data()
    {
        // The engine column must come first because forEachEngine's rows start with it; kind is
        // cast to BillKind in the test function.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("cutStock");
        QTest::addColumn<double>("qty");
        QTest::addColumn<bool>("saved");
        forEachEngine([](const QString &e) {
            const QByteArray name = e.toUtf8();
            const char *en = name.constData();
            // P1 starts with 5 on hand (editedLineGivesBackItsOwnQuantity sells 3 and finds 2
            // left), so 5.0 fits exactly and 6.0 is one short.
            QTest::addRow("%s sale of exactly the stock on hand", en) << e << 2 << QStringLiteral("P1") << QStringLiteral("1") << 5.0 << true;
            QTest::addRow("%s sale of one unit more", en) << e << 2 << QStringLiteral("P1") << QStringLiteral("1") << 6.0 << false;
            QTest::addRow("%s lump-sum sale of one unit more", en) << e << 1 << QStringLiteral("P1") << QStringLiteral("1") << 6.0 << false;
            // 500 is far above the 5 on hand and still saves, since this kind adds to stock
            // instead of taking from it.
            QTest::addRow("%s stock-in is never short", en) << e << 4 << QStringLiteral("P1") << QStringLiteral("1") << 500.0 << true;
            // SV carries the not-counted flag "0", so its 500 is never checked against stock.
            QTest::addRow("%s product not counted in stock", en) << e << 2 << QStringLiteral("SV") << QStringLiteral("0") << 500.0 << true;
            // PX is added below with 5 units but an empty stock flag; even one unit is refused, so
            // a flag that is neither "1" nor "0" blocks the save.
            QTest::addRow("%s unknown stock flag", en) << e << 2 << QStringLiteral("PX") << QStringLiteral("") << 1.0 << false;
            // P1's stored flag counts stock, so 6 is refused although the line passes "0": the
            // store goes by the product's flag, not the line's.
            QTest::addRow("%s the product's own flag counts, not the one passed", en)
                << e << 2 << QStringLiteral("P1") << QStringLiteral("0") << 6.0 << false;
        });
    }
    void stockCheck()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, kind);
        QFETCH(QString, product);
        QFETCH(QString, cutStock);
        QFETCH(double, qty);
        QFETCH(bool, saved);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        // The third argument is the stock flag ("1" counts, as for P2 below) and the fifth the
        // quantity on hand.
        addProduct(*c, QStringLiteral("PX"), QStringLiteral("0"), QStringLiteral(""), 5, 100, 60, 7);
        BillStore store(database.location(), BillKind(kind));
        const QString party = store.kind().isSale() ? Customer : QStringLiteral("S01");

        // saveLine takes the line and its header together; a refused line must leave both tables
        // empty, which the two counts below check.
        const auto result = store.saveLine(line(store, QStringLiteral("TEMP1"), party, product, cutStock, qty, 10),
                                           header(party));

        QCOMPARE(result.status == BillStore::LineSaved::Saved, saved);
        const QString lines = store.kind().lineTable();
        const QString headers = store.kind().headerTable();
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from ") + lines).toInt(), saved ? 1 : 0);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from ") + headers).toInt(), saved ? 1 : 0);
        // Only P1 has a known start of 5: a sale row leaves 5 − qty (0 after selling exactly 5), a
        // stock-in row 5 + qty (505 after 500).
        if (saved && product == QLatin1String("P1"))
            QCOMPARE(store.stockOnHand(QStringLiteral("P1")), store.kind().isSale() ? 5 - qty : 5 + qty);
    }

    void editedLineGivesBackItsOwnQuantity_data() { TestDatabase::addEngineRows(); }
    void editedLineGivesBackItsOwnQuantity()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        addProduct(*c, QStringLiteral("P2"), QStringLiteral("0"), QStringLiteral("1"), 1, 50, 30, 7);
        BillStore store(database.location(), BillKind(2));
        // Selling 3 of P1's 5 at 100 leaves 2 on hand.
        LineInput in = line(store, QStringLiteral("TEMP1"), Customer, QStringLiteral("P1"), QStringLiteral("1"), 3, 100);
        QVERIFY(store.saveLine(in, header(Customer)).status == BillStore::LineSaved::Saved);
        QCOMPARE(store.stockOnHand(QStringLiteral("P1")), 2.0);
        // With lineId set, the following saveLine calls edit that held line instead of adding a
        // second one.
        in.lineId = store.heldLines(Customer).value(0).id;

        // 2 left + the 3 this line holds: 5 fit, 6 don't.
        in.qty = 6;
        QVERIFY(store.saveLine(in, header(Customer)).status == BillStore::LineSaved::NotEnoughStock);
        in.qty = 5;
        QVERIFY(store.saveLine(in, header(Customer)).status == BillStore::LineSaved::Saved);
        // The edited line now holds all 5, and there is still one held line.
        QCOMPARE(store.stockOnHand(QStringLiteral("P1")), 0.0);
        QCOMPARE(store.heldLines(Customer).size(), 1);

        // Changing the product gives nothing back: P2 has 1.
        in.productNo = QStringLiteral("P2");
        in.qty = 2;
        // The line's old P1 quantity is not added to P2's 1, so 2 is refused, and the refused edit
        // leaves the held line on P1.
        QVERIFY(store.saveLine(in, header(Customer)).status == BillStore::LineSaved::NotEnoughStock);
        QCOMPARE(store.heldLines(Customer).value(0).productNo, QStringLiteral("P1"));
    }

    // ---------------------------------------------------------------------------------
    void holdAndClose_data() { TestDatabase::addEngineRows(); }
    void holdAndClose()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        BillStore store(database.location(), BillKind(2));
        // The held number is given directly rather than drawn with newHeldNumber.
        const QString held = QStringLiteral("TEMP42");
        HeaderInput h = header(Customer);
        // A set appDate is checked after holding, to show that header fields saved with the first
        // line are read back.
        h.appDate = QDate(2027, 1, 15);

        // 2 × 100 of P1 plus 1 × 300 of SV make 500; VAT 35 is 7% of that, for a grand total of
        // 535.
        const auto first = store.saveLine(line(store, held, Customer, QStringLiteral("P1"), QStringLiteral("1"), 2, 100), h);
        const auto second = store.saveLine(line(store, held, Customer, QStringLiteral("SV"), QStringLiteral("0"), 1, 300), h);
        // The first save creates the header and the second reuses it, so both report one headerId;
        // totals are recomputed over all the bill's lines on each save.
        QVERIFY(first.headerId != 0);
        QCOMPARE(second.headerId, first.headerId);
        QCOMPARE(second.totals.total, 500.0);
        QCOMPARE(second.totals.vat, 35.0);
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_sale where bill_no = :p"), held).toDouble(), 535.0);
        // fg_paid reads "1" while held and is empty after closing, as checked below.
        QCOMPARE(run(*c, QStringLiteral("select fg_paid from g_sale where bill_no = :p"), held), QStringLiteral("1"));
        // A held line counts at once.
        QCOMPARE(store.stockOnHand(QStringLiteral("P1")), 3.0);

        // Deleting a held line gives its stock back at once.
        const QList<BillLine> lines = store.heldLines(Customer);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].stockPost, 1);
        QCOMPARE(lines[1].stockPost, 5);
        // Deleting the P1 line returns its 2, back to 5; it is then saved again so the bill closes
        // with both lines and 535.
        store.deleteLine(lines[0].id);
        QCOMPARE(store.stockOnHand(QStringLiteral("P1")), 5.0);
        store.saveLine(line(store, held, Customer, QStringLiteral("P1"), QStringLiteral("1"), 2, 100), h);

        // Holding keeps the held number and the lines held.
        const BillTotals totals = store.totals(held, 0);
        store.holdBill(held, h, totals);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_sale where bill_no = :p"), held).toInt(), 1);
        // fg_clear '1' marks lines still under a held number; closing turns them to '0' under the
        // final number.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where bill_no = :p and fg_clear = '1'"), held).toInt(), 2);
        QVERIFY(store.heldBill(Customer).has_value());
        QCOMPARE(store.heldBill(Customer)->appDate, QDate(2027, 1, 15));

        // Closing names header and every line with the final number; stock stays.
        QVERIFY(!store.headHasBills());
        const QString number = store.closeBill(held, h, totals, QStringLiteral("000001"));
        // SRVV2000001 is the prefix SRVV, the kind digit 2 and the given running number 000001.
        QCOMPARE(number, QStringLiteral("SRVV2000001"));
        QCOMPARE(run(*c, QStringLiteral("select bill_no from g_sale")), number);
        QCOMPARE(run(*c, QStringLiteral("select fg_paid from g_sale")), QString());
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where bill_no = :p and fg_clear = '0'"), number).toInt(), 2);
        // No line is left under the held number once closing has renamed them.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock where bill_no <> :p"), number).toInt(), 0);
        QCOMPARE(scalar(*c, QStringLiteral("select grand_total from g_sale")).toDouble(), 535.0);
        // The que record keeps the last number given for this kind, in the column numberField
        // names.
        QCOMPARE(run(*c, QStringLiteral("select que_inv_v from que")), number);
        // Stock stays at 3: closing only renames lines that already counted while held.
        QCOMPARE(store.stockOnHand(QStringLiteral("P1")), 3.0);
        QVERIFY(store.heldLines(Customer).isEmpty());
        QVERIFY(!store.heldBill(Customer).has_value());
        QVERIFY(store.headHasBills());
    }

    // ---------------------------------------------------------------------------------
    // Each row: the kind's prefix, the numbers already used (in lines, in headers only),
    // the first running number given, and the number the next closing takes ("" when
    // numbering must fail and leave the bill held).
    void numbering_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("numbersInLines");
        QTest::addColumn<QStringList>("numbersInHeadersOnly");
        QTest::addColumn<QString>("firstRunning");
        QTest::addColumn<QString>("expected");
        forEachEngine([](const QString &e) {
            const QByteArray name = e.toUtf8();
            const char *en = name.constData();
            const QStringList none;
            // With no earlier bills the head takes firstRunning as given: SRVV, kind 2, then
            // 000001.
            QTest::addRow("%s first bill of a head", en) << e << 2 << QStringLiteral("SRVV") << none << none << QStringLiteral("000001") << QStringLiteral("SRVV2000001");
            QTest::addRow("%s first bill from another running number", en) << e << 2 << QStringLiteral("SRVV") << none << none << QStringLiteral("001007") << QStringLiteral("SRVV2001007");
            // With bills under the head the first number is not asked for; the highest running
            // number 000002 plus one gives 000003.
            QTest::addRow("%s next after the last", en) << e << 2 << QStringLiteral("SRVV") << QStringList{QStringLiteral("SRVV2000001"), QStringLiteral("SRVV2000002")} << none << QStringLiteral("") << QStringLiteral("SRVV2000003");
            // Kind 1 with the same prefix makes the head SRVV1, so SRVV2000009 does not count and
            // the first number is needed again.
            QTest::addRow("%s same prefix, other kind keeps its own sequence", en)
                << e << 1 << QStringLiteral("SRVV") << QStringList{QStringLiteral("SRVV2000009")} << none << QStringLiteral("000001") << QStringLiteral("SRVV1000001");
            // With a two-letter prefix the head is AB2 and 000041 leads to 000042; the running
            // part does not depend on the prefix's length.
            QTest::addRow("%s short prefix keeps counting", en) << e << 2 << QStringLiteral("AB") << QStringList{QStringLiteral("AB2000041")} << none << QStringLiteral("") << QStringLiteral("AB2000042");
            // AB2X2000050 begins with AB2 but is not AB2 followed by six digits, so AB2 still has
            // no bills and takes 000001.
            QTest::addRow("%s longer head with the same start is another head", en)
                << e << 2 << QStringLiteral("AB") << QStringList{QStringLiteral("AB2X2000050")} << none << QStringLiteral("000001") << QStringLiteral("AB2000001");
            // 000003 is in lines and headers, 000004 only in a header; the higher of the two,
            // 000004, makes the next 000005.
            QTest::addRow("%s a number left only in a header is not given again", en)
                << e << 2 << QStringLiteral("SRVV") << QStringList{QStringLiteral("SRVV2000003")} << QStringList{QStringLiteral("SRVV2000004")} << QStringLiteral("") << QStringLiteral("SRVV2000005");
            // Kind 4's own tables hold BUYV4000010, so the next is 000011.
            QTest::addRow("%s stock-in kind counts in its own tables", en) << e << 4 << QStringLiteral("BUYV") << QStringList{QStringLiteral("BUYV4000010")} << none << QStringLiteral("") << QStringLiteral("BUYV4000011");
            // The running part has six digits, so 999999 has no successor and closing throws.
            QTest::addRow("%s no number after 999999", en) << e << 2 << QStringLiteral("SRVV") << QStringList{QStringLiteral("SRVV2999999")} << none << QStringLiteral("") << QStringLiteral("");
            // A first running number such as 12a, not six digits, is refused when the head has no
            // bills.
            QTest::addRow("%s first bill without a first number", en) << e << 2 << QStringLiteral("SRVV") << none << none << QStringLiteral("12a") << QStringLiteral("");
        });
    }
    void numbering()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        QFETCH(QStringList, numbersInLines);
        QFETCH(QStringList, numbersInHeadersOnly);
        QFETCH(QString, firstRunning);
        QFETCH(QString, expected);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        BillStore store(database.location(), BillKind(kind));
        const QString party = store.kind().isSale() ? Customer : QStringLiteral("S01");
        // The prefix sits in sys_sys under the kind's own column and must be set before any bill
        // is closed.
        Statement setPrefix(*c);
        setPrefix << QStringLiteral(" update sys_sys set ") + store.kind().prefixColumn() + QStringLiteral(" = :p ");
        setPrefix.bind(QStringLiteral(":p"), prefix);
        setPrefix.execute();
        // Used numbers go into both tables, the lines as closed ones with fg_clear '0';
        // header-only numbers go into the header table alone.
        for (const QString &number : numbersInLines) {
            insert(*c, store.kind().lineTable(), {{QStringLiteral("bill_no"), number}, {QStringLiteral("fg_clear"), QStringLiteral("0")}});
            insert(*c, store.kind().headerTable(), {{QStringLiteral("bill_no"), number}});
        }
        for (const QString &number : numbersInHeadersOnly)
            insert(*c, store.kind().headerTable(), {{QStringLiteral("bill_no"), number}});
        const QString held = QStringLiteral("TEMP7");
        // One SV line, which skips the stock check, makes TEMP7 a held bill with a header.
        store.saveLine(line(store, held, party, QStringLiteral("SV"), QStringLiteral("0"), 1, 300), header(party));
        // For failing rows the head has bills only when numbersInLines has some (the 999999 row
        // does, the 12a row doesn't); succeeding rows pass firstRunning only for a head without
        // bills, so the two are opposite.
        QCOMPARE(store.headHasBills(), expected.isEmpty() ? !numbersInLines.isEmpty() : firstRunning.isEmpty());
        // Kept to show that a failed numbering records no number.
        const QString recordBefore = run(*c, QStringLiteral("select ") + store.kind().numberField() + QStringLiteral(" from que"));

        if (expected.isEmpty()) {
            // After NumberingError the held header, its fg_clear '1' line and the que record must
            // be as they were: nothing is renamed and no number is kept.
            QVERIFY_THROWS_EXCEPTION(NumberingError, store.closeBill(held, header(party), store.totals(held, 0), firstRunning));
            QCOMPARE(scalar(*c, QStringLiteral("select count(*) from ") + store.kind().headerTable() + QStringLiteral(" where bill_no = :p"), held).toInt(), 1);
            QCOMPARE(scalar(*c, QStringLiteral("select count(*) from ") + store.kind().lineTable() + QStringLiteral(" where bill_no = :p and fg_clear = '1'"), held).toInt(), 1);
            QCOMPARE(run(*c, QStringLiteral("select ") + store.kind().numberField() + QStringLiteral(" from que")), recordBefore);
            return;
        }
        QCOMPARE(store.closeBill(held, header(party), store.totals(held, 0), firstRunning), expected);
        // The single line is now under the expected number with fg_clear '0', and que records that
        // number.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from ") + store.kind().lineTable() + QStringLiteral(" where bill_no = :p and fg_clear = '0'"), expected).toInt(), 1);
        QCOMPARE(run(*c, QStringLiteral("select ") + store.kind().numberField() + QStringLiteral(" from que")), expected);
    }

    // ---------------------------------------------------------------------------------
    // The newest closed bill deleted in bill editing (every line of it) keeps its
    // number given: the next closing takes the one after, and the head still counts
    // on without asking for a first number. A bill numbered by a writer that keeps no
    // record of its numbers is counted on from too.
    void deletedBillsNumberIsNotGivenAgain_data() { TestDatabase::addEngineRows(); }
    void deletedBillsNumberIsNotGivenAgain()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        // BillEditStore is built for the same kind, and bills() gives the BillStore it works with,
        // so deletions and closings share one numbering.
        BillEditStore edit(database.location(), BillKind(2), QStringLiteral("admin"));
        BillStore &store = edit.bills();
        // closeOne saves an SV and a P1 line under a held number and closes it; an empty
        // firstRunning works only once the head has bills.
        const auto closeOne = [&](const QString &held, const QString &firstRunning) {
            store.saveLine(line(store, held, Customer, QStringLiteral("SV"), QStringLiteral("0"), 1, 300), header(Customer));
            store.saveLine(line(store, held, Customer, QStringLiteral("P1"), QStringLiteral("1"), 1, 100), header(Customer));
            return store.closeBill(held, header(Customer), store.totals(held, 0), firstRunning);
        };
        // The first bill takes 000041 as given; the second counts on to 000042 without a first
        // number.
        QCOMPARE(closeOne(QStringLiteral("TEMP1"), QStringLiteral("000041")), QStringLiteral("SRVV2000041"));
        QCOMPARE(closeOne(QStringLiteral("TEMP2"), QString()), QStringLiteral("SRVV2000042"));

        const std::optional<ClosedBill> newest = edit.lastBill();
        QVERIFY(newest);
        QCOMPARE(newest->billNo, QStringLiteral("SRVV2000042"));
        // Deleting every line of the newest bill removes its header too, so lastBill falls back to
        // 000041.
        for (const ClosedLine &gone : edit.lines(newest->billNo))
            edit.deleteLine(gone, newest->billNo, QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_sale where bill_no = :p"), newest->billNo).toInt(), 0);
        QCOMPARE(edit.lastBill()->billNo, QStringLiteral("SRVV2000041"));

        // The head still has a bill (000041) and the next is 000043, not 000042 again: bill_number
        // keeps the last number given per head, here SRVV2.
        QVERIFY(store.headHasBills());
        QCOMPARE(closeOne(QStringLiteral("TEMP3"), QString()), QStringLiteral("SRVV2000043"));
        QCOMPARE(run(*c, QStringLiteral("select last_no from bill_number where head = :p"), QStringLiteral("SRVV2")),
                 QStringLiteral("SRVV2000043"));

        // A bill stored under a higher number by another writer.
        insert(*c, QStringLiteral("g_sale"), {{QStringLiteral("bill_no"), QStringLiteral("SRVV2000070")}});
        // SRVV2000070 was written into g_sale without touching bill_number; the next is 000071, so
        // the highest stored number wins over the record, and bill_number still holds one row.
        QCOMPARE(closeOne(QStringLiteral("TEMP4"), QString()), QStringLiteral("SRVV2000071"));
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from bill_number")).toInt(), 1);
    }

    // ---------------------------------------------------------------------------------
    void heldBillIsResumed_data() { TestDatabase::addEngineRows(); }
    void heldBillIsResumed()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        BillStore store(database.location(), BillKind(1));
        // Kind 1 with a discount of 20, plus three free-text fields, to see them all come back
        // unchanged.
        HeaderInput h = header(Customer, 20);
        h.addIn = QStringLiteral("หมวกกันน็อก");
        h.damage = QStringLiteral("สตาร์ทไม่ติด");
        h.remarks = QStringLiteral("ลูกค้ารอรับ");
        store.saveLine(line(store, QStringLiteral("TEMP5"), Customer, QStringLiteral("SV"), QStringLiteral("0"), 1, 300), h);

        // heldBill finds the bill by party and returns the header saved with its first line;
        // saleNo and status are the fixture header's values.
        const std::optional<HeldBill> bill = store.heldBill(Customer);
        QVERIFY(bill);
        QCOMPARE(bill->billNo, QStringLiteral("TEMP5"));
        QCOMPARE(bill->discount, 20.0);
        QCOMPARE(bill->saleNo, QStringLiteral("01"));
        QCOMPARE(bill->status, QStringLiteral("ไฟหน้าไม่ติด"));
        QCOMPARE(bill->addIn, h.addIn);
        QCOMPARE(bill->damage, h.damage);
        QCOMPARE(bill->remarks, h.remarks);
        QVERIFY(!bill->appDate.isValid()); // stored as the empty date
        // With discount 20 the single 300 line gives 280 after discount.
        QCOMPARE(store.totals(QStringLiteral("TEMP5"), 20).afterDiscount, 280.0);
        // A party without a held bill gives an empty optional, not a throw.
        QVERIFY(!store.heldBill(QStringLiteral("nobody")));

        // A held number in use is drawn again.
        FakeRandom random;
        // TEMP5 is in use, so the first draw of 5 and the second 5 are both rejected and 77 gives
        // TEMP77.
        random.queued = {5, 5, 77};
        QCOMPARE(store.newHeldNumber(random), QStringLiteral("TEMP77"));
    }

    void lookUps_data() { TestDatabase::addEngineRows(); }
    void lookUps()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        BillStore sales(database.location(), BillKind(2));
        // Party look-up depends on the kind: this store finds S01 but not the customer.
        BillStore stockIn(database.location(), BillKind(3));
        QCOMPARE(sales.party(Customer)->brand, QStringLiteral("Honda Wave"));
        QCOMPARE(stockIn.party(QStringLiteral("S01"))->name, QStringLiteral("ร้านอะไหล่ดี"));
        QVERIFY(!stockIn.party(Customer));
        // The same code gives 100 to the sale store and 60 to this one, so the price read depends
        // on the kind.
        QCOMPARE(sales.findProduct(QStringLiteral("P"), true)->listPrice, 100.0);
        QCOMPARE(stockIn.findProduct(QStringLiteral("P"), true)->listPrice, 60.0);
        // false searches by name; the name typed is the start of SV's name.
        QCOMPARE(sales.findProduct(QStringLiteral("สินค้า S"), false)->no, QStringLiteral("SV"));
        // Text with a quote and comment marks is matched as plain text and finds nothing.
        QVERIFY(!sales.findProduct(QStringLiteral("' or 1=1 --"), true));
        QCOMPARE(sales.productsOfType(QStringLiteral("1")).size(), 1);
        QCOMPARE(sales.employeeNoOf(QStringLiteral("สมชาย")), QStringLiteral("01"));
        // An unknown employee number gives an empty string.
        QCOMPARE(sales.employeeNameOf(QStringLiteral("99")), QString());
    }

    // The code typed picks that product before any longer code it begins; otherwise the
    // first in code (or name) order, whatever order the rows were stored in. "%" and "_"
    // typed are characters, not wildcards.
    void findProduct_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("found");
        forEachEngine([](const QString &e) {
            const QByteArray name = e.toUtf8();
            const char *en = name.constData();
            // P1 is stored after P10 but wins as the exact code.
            QTest::addRow("%s exact code before a longer one", en) << e << QStringLiteral("P1") << true << QStringLiteral("P1");
            // P1 sorts before P10, so a prefix picks P1 although P10 was stored first.
            QTest::addRow("%s beginning: first in code order", en) << e << QStringLiteral("P") << true << QStringLiteral("P1");
            // As a wildcard "_" would also match AB1, which sorts before A_1; taken as a character
            // only A_1 begins with A_.
            QTest::addRow("%s underscore typed", en) << e << QStringLiteral("A_") << true << QStringLiteral("A_1");
            QTest::addRow("%s percent typed", en) << e << QStringLiteral("50%") << true << QStringLiteral("50%OFF");
            // As a wildcard "%" would match every code; as a character no code begins with it.
            QTest::addRow("%s percent alone matches no code", en) << e << QStringLiteral("%") << true << QString();
            // Names follow the same rule: the exact name beats a longer one that begins with it.
            QTest::addRow("%s exact name before a longer one", en) << e << QStringLiteral("สินค้า P1") << false << QStringLiteral("P1");
            QTest::addRow("%s nothing begins so", en) << e << QStringLiteral("Q") << true << QString();
        });
    }
    void findProduct()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, typed);
        QFETCH(bool, byCode);
        QFETCH(QString, found);
        auto c = database.connect();
        // Stored in the order that a look-up without order would get wrong.
        for (const char *no : {"P10", "P1", "AB1", "A_1", "50XOFF", "50%OFF"})
            addProduct(*c, QString::fromLatin1(no), QStringLiteral("0"), QStringLiteral("1"), 5, 100, 60, 7);
        BillStore store(database.location(), BillKind(1));
        const std::optional<ProductPick> pick = store.findProduct(typed, byCode);
        // An empty QString stands for no product, so one comparison covers both found and not
        // found.
        QCOMPARE(pick ? pick->no : QString(), found);
    }

    // A product name longer than a line keeps is cut to the line's 45 characters.
    void longProductNameIsCut_data() { TestDatabase::addEngineRows(); }
    void longProductNameIsCut()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        BillStore store(database.location(), BillKind(1));
        LineInput in = line(store, QStringLiteral("TEMP1"), Customer, QStringLiteral("SV"), QStringLiteral("0"), 1, 300);
        in.productName = QString(40, QChar(u'ก')) + QStringLiteral("ขคฆงจฉชซฌ1"); // 50 characters
        // The long name is cut on saving rather than refused, so the save still succeeds.
        QVERIFY(store.saveLine(in, header(Customer)).status == BillStore::LineSaved::Saved);
        // 45 characters are kept: the 40 repeated ones and the first five of the ten that follow.
        QCOMPARE(run(*c, QStringLiteral("select accessory_name from outstock")),
                 QString(40, QChar(u'ก')) + QStringLiteral("ขคฆงจ"));
    }

    // Holding and closing act on the held number's own lines: a held number whose lines
    // are all gone is neither held nor numbered (even while the party has held lines
    // under another number), and a held number without a header gets none.
    void holdAndCloseNeedTheBillsOwnLines_data() { TestDatabase::addEngineRows(); }
    void holdAndCloseNeedTheBillsOwnLines()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        BillStore store(database.location(), BillKind(2));
        const HeaderInput h = header(Customer);
        // TEMP5: a header whose only line was deleted.
        store.saveLine(line(store, QStringLiteral("TEMP5"), Customer, QStringLiteral("SV"), QStringLiteral("0"), 1, 300), h);
        // TEMP5's line is the only one in outstock, so its bill_id is read without a filter.
        store.deleteLine(scalar(*c, QStringLiteral("select bill_id from outstock")).toLongLong());
        // TEMP9: a line of the same party without a header.
        insert(*c, QStringLiteral("outstock"), {{QStringLiteral("bill_no"), QStringLiteral("TEMP9")},
                                                {QStringLiteral("cust_no"), Customer},
                                                {QStringLiteral("accessory_no"), QStringLiteral("SV")},
                                                {QStringLiteral("qty"), 1.0},
                                                {QStringLiteral("total"), 300.0},
                                                {QStringLiteral("fg_clear"), QStringLiteral("1")},
                                                {QStringLiteral("stk_post"), 5}});
        // Totals of a bill without lines, passed as they are to both calls.
        const BillTotals none = store.totals(QStringLiteral("TEMP5"), 0);

        // A header without lines gives NothingToClose, even though TEMP9's line belongs to the
        // same party.
        QVERIFY_THROWS_EXCEPTION(NothingToClose, store.holdBill(QStringLiteral("TEMP5"), h, none));
        QVERIFY_THROWS_EXCEPTION(NothingToClose, store.closeBill(QStringLiteral("TEMP5"), h, none, QStringLiteral("000001")));
        // TEMP9 has a line but no header, so holding and closing it fail with DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, store.holdBill(QStringLiteral("TEMP9"), h, store.totals(QStringLiteral("TEMP9"), 0)));
        QVERIFY_THROWS_EXCEPTION(DbError, store.closeBill(QStringLiteral("TEMP9"), h, store.totals(QStringLiteral("TEMP9"), 0),
                                                          QStringLiteral("000001")));

        // Nothing changed: one header, still TEMP5; the line still TEMP9 with fg_clear 1 (TEMP9
        // joined to 1); and que holds no number.
        QCOMPARE(run(*c, QStringLiteral("select count(*) from g_sale")), QStringLiteral("1"));
        QCOMPARE(run(*c, QStringLiteral("select bill_no from g_sale")), QStringLiteral("TEMP5"));
        QCOMPARE(run(*c, QStringLiteral("select bill_no || fg_clear from outstock")), QStringLiteral("TEMP91"));
        QCOMPARE(run(*c, QStringLiteral("select count(*) from que where que_inv_v <> ''")), QStringLiteral("0"));
    }

    // ---------------------------------------------------------------------------------
    void lockedDatabaseWritesNothing_data() { TestDatabase::addEngineRows(); }
    void lockedDatabaseWritesNothing()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addParties(*c);
        addProducts(*c);
        BillStore store(database.location(), BillKind(2));
        // A second connection holds the lock while the store writes through its own.
        auto other = database.connect(QStringLiteral("other"));
        {
            // Another program holds the line table for the length of its transaction.
            Transaction hold(*other);
            // An empty lock statement means the dialect has none for this engine; only the open
            // transaction is then held.
            const QString lock = other->dialect().lockTable(QStringLiteral("outstock"));
            if (!lock.isEmpty())
                other->run(lock);
            try {
                store.saveLine(line(store, QStringLiteral("TEMP1"), Customer, QStringLiteral("SV"), QStringLiteral("0"), 1, 300),
                               header(Customer));
                // Reaching this line means the write got past the lock.
                QFAIL("the save went through a held lock");
            } catch (const DbError &error) {
                // Either condition is accepted, as an engine may report the table or a record as
                // locked.
                QVERIFY(error.condition() == EngineCondition::TableLocked
                        || error.condition() == EngineCondition::RecordLocked);
            }
        }
        // After the other transaction's scope ends neither a line nor a header exists, so the
        // failed save left no header behind.
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from outstock")).toInt(), 0);
        QCOMPARE(scalar(*c, QStringLiteral("select count(*) from g_sale")).toInt(), 0);
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(BillStoreTest)
#include "billstore_test.moc"
