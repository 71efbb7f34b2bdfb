/*
 * Runs the money report queries against the moneyfixture bills on each engine and checks them at
 * three levels: the rows and rounded totals that ReportStore returns, the items that each layout
 * puts on paginated pages, and the per-bill tables built from those rows. Each test fills a fresh
 * database, runs a query over the December period, and feeds the resulting ReportTable straight
 * into the matching layouts function and report::paginate. Printed amounts are read back from
 * their text and summed in satang, so a footer that rounds differently from the screen fails the
 * test.
 */
#include "reports/moneyfixture.h"
#include "reports/reportlayouts.h"
#include "reports/reportstore.h"
#include "printouts/report/paginator.h"
#include "support/columns.h"
#include "common/displayformat.h"

#include <QTest>

using namespace reports;
using namespace moneyfixture;

// The money reports over the fixture on both engines: the rows and totals the windows
// show, the pages each printout mode emits, and that the printed totals add up to the
// same rounded rows as the screen.
class MoneyReportsTest : public QObject
{
    Q_OBJECT

private:
    // Turns a satang count into the window's money text; for example, the purchase register's
    // 923500 satang prints as "9,235.00".
    static QString money(qint64 satang) { return FormatNumber(baht(satang), Fmt::Money); }
    // The sum of printed amounts, in satang, read back from their text.
    static qint64 printedSum(const QList<report::Page> &pages, const QString &name)
    {
        qint64 sum = 0;
        for (QString text : printedTexts(pages, name))
            sum += satang(text.remove(QLatin1Char(',')).toDouble());
        return sum;
    }
    // The fixture's period runs from First to Last; the DayBefore bills fall outside it.
    static const Period december() { return {First, Last}; }

private slots:
    void registers_data()
    {
        // Side and type are stored as int, and registers casts them back to BillSide and
        // ProductType. The engine column is not fetched by name, but every case is added once for
        // each engine.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("totals"); // sum, tax, net
        // The expected taxes are worked out from the fixture. 1,234.567 at 7 % is 86.4197, which
        // rounds to 86.42. The sales lines of 400, 300 and 300 give 28, 21 and 21, and 9,000 gives
        // 630. SERV1000001 and the lump-sum purchase line are taxed at 0 even though their rate
        // field is 7.
        const QList<std::tuple<const char *, BillSide, ProductType, QStringList, QStringList, QStringList>> cases{
            {"purchases: VAT line taxed, lump-sum line not, held and day-before bills left out", BillSide::Purchases,
             ProductType::All, {QStringLiteral("BUYS3000001"), QStringLiteral("BUYS4000001")},
             {QStringLiteral("0"), QStringLiteral("86.42")},
             {QStringLiteral("9,235.00"), QStringLiteral("86.42"), QStringLiteral("9,321.42")}},
            {"sales, every type: the line without a type is kept", BillSide::Sales, ProductType::All,
             {QStringLiteral("SERV1000001"), QStringLiteral("SERV2000001"), QStringLiteral("SERV2000001"),
              QStringLiteral("SERV2000001"), QStringLiteral("SERV2000002")},
             {QStringLiteral("0"), QStringLiteral("28"), QStringLiteral("21"), QStringLiteral("21"), QStringLiteral("630")},
             {QStringLiteral("12,000.00"), QStringLiteral("700.00"), QStringLiteral("12,700.00")}},
            {"sales, parts only", BillSide::Sales, ProductType::Parts,
             {QStringLiteral("SERV1000001"), QStringLiteral("SERV2000001")}, {QStringLiteral("0"), QStringLiteral("28")},
             {QStringLiteral("2,400.00"), QStringLiteral("28.00"), QStringLiteral("2,428.00")}},
        };
        // Every case becomes one row per engine, so both SQL dialects must give the same bills in
        // the same order.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, side, type, bills, taxes, totals] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name)
                    << engine << int(side) << int(type) << bills << taxes << totals;
    }
    void registers()
    {
        QFETCH(int, side);
        QFETCH(int, type);
        QFETCH(QStringList, bills);
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, totals);
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // The lines come back ordered by bill number, so the three SERV2000001 lines, which are
        // stored apart, end up next to each other.
        const ReportTable lines = store.run(queries::billLines(BillSide(side), ProductType(type), december()));
        QCOMPARE(column(lines, QStringLiteral("bill_no")), bills);
        QCOMPARE(column(lines, QStringLiteral("total_rate_vat")), taxes);
        // The totals are summed in satang from the rows. The purchase sum is 8,000.433 + 1,234.567
        // = 9,235.00, and the net adds the 86.42 tax to give 9,321.42.
        const qint64 sum = sumSatang(lines, QStringLiteral("total"));
        const qint64 tax = sumSatang(lines, QStringLiteral("total_rate_vat"));
        QCOMPARE((QStringList{money(sum), money(tax), money(sum + tax)}), totals);

        // Detailed: every line and a footer per bill; summary: the footers only, with
        // the bill's number. The footers add up to the window's totals.
        for (const bool summary : {false, true}) {
            // The print time is fixed at 9:00 on Last.
            report::Report layout = layouts::billRegister(BillSide(side), summary, lines, QDateTime(Last, QTime(9, 0)));
            const QList<report::Page> pages = report::paginate(layout);
            // Only the detailed mode prints a Name item for each line, so the count equals the
            // number of line rows.
            QCOMPARE(printedTexts(pages, QStringLiteral("Name")).size(), summary ? 0 : bills.size());
            // There is one SumNet footer for each distinct bill. The sales case has five lines but
            // only three bills, so the set of bill numbers drops the duplicates.
            QCOMPARE(printedTexts(pages, QStringLiteral("SumNet")).size(), QSet<QString>(bills.begin(), bills.end()).size());
            // The bill-number column of a footer appears only in summary mode, and the quantity
            // heading only in detailed mode.
            QCOMPARE(printedTexts(pages, QStringLiteral("SumBillNo")).isEmpty(), !summary);
            QCOMPARE(printedTexts(pages, QStringLiteral("HeadQty")).isEmpty(), summary);
            // Adding the printed footers must give exactly the row sums from above, which catches
            // any satang lost when each bill's footer is rounded.
            QCOMPARE(printedSum(pages, QStringLiteral("SumTotal")), sum);
            QCOMPARE(printedSum(pages, QStringLiteral("SumTax")), tax);
            QCOMPARE(printedSum(pages, QStringLiteral("SumNet")), sum + tax);
        }
        // The per-bill table that billRegisterSummary builds must add up to the same net total as
        // the lines it came from.
        const ReportTable perBill = layouts::billRegisterSummary(lines);
        QCOMPARE(sumSatang(perBill, QStringLiteral("sum_total_vat")), sum + tax);
    }

    void taxReports_data() { TestDatabase::addEngineRows(); }
    void taxReports()
    {
        // Each engine row gets a fresh database, so the fixture rows never pile up from one run to
        // the next.
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // Purchase tax: only the VAT stock-in bill; the held "TEMP4…" is no VAT bill.
        const ReportTable purchases = store.run(queries::taxLines(BillSide::Purchases, december()));
        // The lump-sum purchase BUYS3000001 does not appear here, even though it does appear in
        // the purchase register.
        QCOMPARE(column(purchases, QStringLiteral("bill_no")), QStringList{QStringLiteral("BUYS4000001")});
        // The stored 1,234.567 comes back as 1,234.57.
        QCOMPARE(purchases.value(0, QStringLiteral("total")).toDouble(), 1234.57);
        QCOMPARE(purchases.value(0, QStringLiteral("m_tax")).toDouble(), 86.42);
        // The party name is taken from the supply row S01.
        QCOMPARE(purchases.value(0, QStringLiteral("m_cust_name")).toString(), QStringLiteral("ร้านอะไหล่ดี"));

        // Sales tax: a bill's lines stored apart stay together, one group per bill.
        const ReportTable sales = store.run(queries::taxLines(BillSide::Sales, december()));
        // SERV1000001 (the lump-sum bill) and the held TEMP2555 are left out. SERV2000003 has only
        // a header and no lines, so it adds no row.
        QCOMPARE(column(sales, QStringLiteral("bill_no")),
                 (QStringList{QStringLiteral("SERV2000001"), QStringLiteral("SERV2000001"), QStringLiteral("SERV2000001"),
                              QStringLiteral("SERV2000002")}));
        // NOREG has no customer row, so its name comes back empty, but the bill is still listed.
        QCOMPARE(sales.value(3, QStringLiteral("m_cust_name")).toString(), QString()); // no register row
        // The sum is 400 + 300 + 300 + 9,000 = 10,000.00, and the tax is 28 + 21 + 21 + 630 =
        // 700.00.
        const qint64 values = sumSatang(sales, QStringLiteral("total"));
        const qint64 tax = sumSatang(sales, QStringLiteral("m_tax"));
        QCOMPARE(money(values), QStringLiteral("10,000.00"));
        QCOMPARE(money(tax), QStringLiteral("700.00"));

        for (const bool summary : {false, true}) {
            report::Report layout = layouts::taxReport(BillSide::Sales, summary, sales, QDateTime(Last, QTime(9, 0)));
            const QList<report::Page> pages = report::paginate(layout);
            // The heading text is compared as it stands, on the first page only.
            QCOMPARE(pages.first().text(QStringLiteral("QRLabel15")), QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีขาย"));
            // Each of the four lines prints a Total item in detailed mode; summary mode prints
            // none.
            QCOMPARE(printedTexts(pages, QStringLiteral("Total")).size(), summary ? 0 : 4);
            QCOMPARE(printedTexts(pages, QStringLiteral("SumBillNo")),
                     (summary ? QStringList{QStringLiteral("SERV2000001"), QStringLiteral("SERV2000002")} : QStringList()));
            // The party heading appears only in detailed mode.
            QCOMPARE(printedTexts(pages, QStringLiteral("HeadParty")).isEmpty(), summary);
            // The summary band adds the rounded rows, as the window does.
            QCOMPARE(printedTexts(pages, QStringLiteral("AllTotal")), QStringList{QStringLiteral("10,000.00")});
            QCOMPARE(printedTexts(pages, QStringLiteral("AllTax")), QStringList{QStringLiteral("700.00")});
            // Detailed mode sums its line Tax items and summary mode sums its per-bill SumTax
            // items, and both must equal the 700.00 in satang.
            QCOMPARE(printedSum(pages, summary ? QStringLiteral("SumTax") : QStringLiteral("Tax")), tax);
        }
        // The per-bill sum for SERV2000001 is 28 + 21 + 21 = 70, and for SERV2000002 it is 630.
        QCOMPARE(column(layouts::taxSummary(sales), QStringLiteral("sum_m_tax")),
                 (QStringList{QStringLiteral("70"), QStringLiteral("630")}));
    }

    // Lines keep the day they were keyed; a bill held overnight and closed the next day
    // counts on its own date. SERV2000002 was keyed on 30 November and closed on
    // 1 December; SERV2000001 was keyed on 1 December and closed on the 2nd.
    void linesCountOnTheirBillsDate_data() { TestDatabase::addEngineRows(); }
    void linesCountOnTheirBillsDate()
    {
        // Only the rows inserted below exist here; the shared fill is not used.
        ORBIT_TEST_DATABASE(database);
        {
            // The connection lives in its own block, so it is released before ReportStore opens
            // the database.
            auto c = database.connect();
            const QString sell = QStringLiteral("outstock");
            const QDate second = First.addDays(1);
            // The header is dated the 2nd, but its only line is dated the 1st.
            header(*c, QStringLiteral("g_sale"), QStringLiteral("SERV2000001"), second, QStringLiteral("A01"));
            line(*c, sell, QStringLiteral("SERV2000001"), First, QStringLiteral("A01"), QStringLiteral("ค่าแรง"),
                 QStringLiteral("1"), 200.00);
            // The header is dated the 1st, while its two lines are dated 30 November and 1
            // December.
            header(*c, QStringLiteral("g_sale"), QStringLiteral("SERV2000002"), First, QStringLiteral("A01"));
            line(*c, sell, QStringLiteral("SERV2000002"), DayBefore, QStringLiteral("A01"), QStringLiteral("ผ้าเบรก"),
                 QStringLiteral("0"), 1000.00);
            line(*c, sell, QStringLiteral("SERV2000002"), First, QStringLiteral("A01"), QStringLiteral("ค่าแรง"),
                 QStringLiteral("1"), 500.00);
            header(*c, QStringLiteral("g_buy"), QStringLiteral("BUYS4000001"), First, QStringLiteral("S01"));
            line(*c, QStringLiteral("instock"), QStringLiteral("BUYS4000001"), DayBefore, QStringLiteral("S01"),
                 QStringLiteral("ผ้าเบรก"), QStringLiteral("0"), 800.00);
        }
        ReportStore store(database.location());
        // The November period covers the thirty days ending on DayBefore, which is where the lines
        // dated before their headers fall.
        const Period november{DayBefore.addDays(-29), DayBefore};

        const ReportTable sales = store.run(queries::taxLines(BillSide::Sales, december()));
        // SERV2000002 is listed before SERV2000001 even though its number is higher, because its
        // header date comes earlier.
        QCOMPARE(column(sales, QStringLiteral("bill_no")),
                 (QStringList{QStringLiteral("SERV2000002"), QStringLiteral("SERV2000002"), QStringLiteral("SERV2000001")}));
        QList<QDate> dates;
        for (int row = 0; row < sales.rowCount(); ++row)
            dates << dateOf(sales.value(row, QStringLiteral("bill_date")));
        QCOMPARE(dates, (QList<QDate>{First, First, First.addDays(1)}));
        const ReportTable perBill = layouts::taxSummary(sales);
        QCOMPARE(column(perBill, QStringLiteral("bill_no")),
                 (QStringList{QStringLiteral("SERV2000002"), QStringLiteral("SERV2000001")}));
        // The per-bill tax for SERV2000002 is 1,500 × 7 % = 105, and for SERV2000001 it is 200 × 7
        // % = 14.
        QCOMPARE(column(perBill, QStringLiteral("sum_m_tax")), (QStringList{QStringLiteral("105"), QStringLiteral("14")}));
        // Neither November line appears in November, because their bills are dated in December.
        QCOMPARE(store.run(queries::taxLines(BillSide::Sales, november)).rowCount(), 0);

        const ReportTable purchases = store.run(queries::taxLines(BillSide::Purchases, december()));
        QCOMPARE(column(purchases, QStringLiteral("bill_no")), QStringList{QStringLiteral("BUYS4000001")});
        QCOMPARE(dateOf(purchases.value(0, QStringLiteral("bill_date"))), First);
        // 800 × 7 % gives 56.
        QCOMPARE(column(purchases, QStringLiteral("m_tax")), QStringList{QStringLiteral("56")});
        QCOMPARE(store.run(queries::taxLines(BillSide::Purchases, november)).rowCount(), 0);

        const ReportTable profitOfDecember = store.run(queries::profit(december()));
        QCOMPARE(column(profitOfDecember, QStringLiteral("purchases")), QStringList{QStringLiteral("800")});
        // The December sales of 1,700 are the 200 line plus both SERV2000002 lines (1,000 + 500),
        // and the 1,000 line counts even though it is dated in November. The headers carry a total
        // of 0, so the figure comes from the lines.
        QCOMPARE(column(profitOfDecember, QStringLiteral("sales")), QStringList{QStringLiteral("1700")});
        QCOMPARE(column(store.run(queries::profit(november)), QStringLiteral("sales")), QStringList{QStringLiteral("0")});
    }

    void commission_data() { TestDatabase::addEngineRows(); }
    void commission()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // Passing std::nullopt for the employee selects every employee.
        const ReportTable all = store.run(queries::commission(december(), std::nullopt));
        // By date: held and day-before bills left out, the bill without an employee kept.
        QCOMPARE(column(all, QStringLiteral("bill_no")),
                 (QStringList{QStringLiteral("SERV2000001"), QStringLiteral("SERV1000001"), QStringLiteral("SERV2000002"),
                              QStringLiteral("SERV2000003")}));
        // SERV2000001 has a total of 1,000.00 and a discount of 50.00, which leaves 950.
        QCOMPARE(column(all, QStringLiteral("m_after_discount")).first(), QStringLiteral("950"));
        // The commission is taken from the amount after discount: 950 × 5 % = 47.5, 2,000 × 10 % =
        // 200, and 100 × 5 % = 5. SERV2000002 has no employee, so its rate and commission are 0.
        QCOMPARE(column(all, QStringLiteral("m_commision")),
                 (QStringList{QStringLiteral("47.5"), QStringLiteral("200"), QStringLiteral("0"), QStringLiteral("5")}));
        QCOMPARE(column(all, QStringLiteral("m_com_per")).at(2), QStringLiteral("0"));
        // 47.5 + 200 + 0 + 5 = 252.50.
        QCOMPARE(money(sumSatang(all, QStringLiteral("m_commision"))), QStringLiteral("252.50"));
        // The namesake is another employee.
        QCOMPARE(column(store.run(queries::commission(december(), QStringLiteral("E2"))), QStringLiteral("bill_no")),
                 QStringList{QStringLiteral("SERV1000001")});
        // E1 and E2 share the same name but are two separate employees.
        QCOMPARE(store.employees().size(), 2);

        // Grouped: one group and one subtotal per employee, in employee order.
        report::Report grouped = layouts::commission(true, all, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> pages = report::paginate(grouped);
        // Each group label is the code and the name with "  :  " between them. The bill with no
        // employee has both empty, so its group comes first and reads "  :  ".
        QCOMPARE(printedTexts(pages, QStringLiteral("GroupEmployee")),
                 (QStringList{QStringLiteral("  :  "), QString(QStringLiteral("E1  :  ") + EmployeeName),
                              QString(QStringLiteral("E2  :  ") + EmployeeName)}));
        // E1's subtotal is 47.50 + 5.00 = 52.50, even though its two bills lie on different dates.
        QCOMPARE(printedTexts(pages, QStringLiteral("GroupSum")),
                 (QStringList{QStringLiteral("0.00"), QStringLiteral("52.50"), QStringLiteral("200.00")}));
        QCOMPARE(printedTexts(pages, QStringLiteral("AllCommission")), QStringList{QStringLiteral("252.50")});
        // The printed commissions must add up to the satang total of the rows.
        QCOMPARE(printedSum(pages, QStringLiteral("Commission")), sumSatang(all, QStringLiteral("m_commision")));
        report::Report list = layouts::commission(false, all, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> listPages = report::paginate(list);
        // The plain list prints no subtotals, and its bills appear in the same order as the query
        // rows.
        QVERIFY(printedTexts(listPages, QStringLiteral("GroupSum")).isEmpty());
        QCOMPARE(printedTexts(listPages, QStringLiteral("BillNo")), column(all, QStringLiteral("bill_no")));
    }

    void profit_data() { TestDatabase::addEngineRows(); }
    void profit()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // Held bills count here; the day before does not.
        const ReportTable december = store.run(queries::profit(MoneyReportsTest::december()));
        // The purchases are 1,234.567 + 8,000.433 + the held 765.00, which comes to 10,000.
        QCOMPARE(column(december, QStringLiteral("purchases")), QStringList{QStringLiteral("10000")});
        // The sales lines are 400 + 300 + 300 + 9,000 + 2,000 + the held 500.50, which comes to
        // 12,500.5. These are line amounts, so SERV2000001's 50.00 discount does not reduce them.
        QCOMPARE(column(december, QStringLiteral("sales")), QStringList{QStringLiteral("12500.5")});
        QCOMPARE(column(december, QStringLiteral("profit")), QStringList{QStringLiteral("2500.5")});
        // A loss: 100.00 sold against 500.00 bought.
        const ReportTable loss = store.run(queries::profit({DayBefore, DayBefore}));
        report::Report layout = layouts::profit(loss, {DayBefore, DayBefore}, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> pages = report::paginate(layout);
        // 100.00 − 500.00 prints as −400.00.
        QCOMPARE(pages.first().text(QStringLiteral("Label8")), QStringLiteral("-400.00"));
        const QList<const report::PlacedItem *> chart = pages.first().find(QStringLiteral("Chart1"));
        QCOMPARE(chart.size(), 1);
        // The chart must point to an image file that QImage can load.
        QVERIFY(!QImage(chart.first()->imageFile).isNull());
    }

    void parties_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("codes");
        // In the code case with ends "A01" and "Z", "a03" is left out because the lower-case 'a'
        // byte sorts after 'Z'. The name prefix "Som" matches "Somchai" but not "somsak". An empty
        // name prefix keeps all three codes, and upper case sorts before lower case. For grades,
        // the ends "C" and "B" are reversed, and both B02 and a03 are still selected.
        const QList<std::tuple<const char *, PartyCriterion, QString, QString, QStringList>> cases{
            {"codes, ends in either order", PartyCriterion::Code, QStringLiteral("B02"), QStringLiteral("A01"),
             {QStringLiteral("A01"), QStringLiteral("B02")}},
            {"codes compare byte by byte: a03 is after Z", PartyCriterion::Code, QStringLiteral("A01"),
             QStringLiteral("Z"), {QStringLiteral("A01"), QStringLiteral("B02")}},
            {"name prefix counts letter case", PartyCriterion::Name, QString(), QStringLiteral("Som"),
             {QStringLiteral("A01")}},
            {"an empty name prefix selects all, in byte order", PartyCriterion::Name, QString(), QString(),
             {QStringLiteral("A01"), QStringLiteral("B02"), QStringLiteral("a03")}},
            {"province prefix", PartyCriterion::Province, QString(), QStringLiteral("กรุง"),
             {QStringLiteral("a03"), QStringLiteral("B02")}},
            {"grades", PartyCriterion::Grade, QStringLiteral("C"), QStringLiteral("B"),
             {QStringLiteral("B02"), QStringLiteral("a03")}},
        };
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, criterion, first, last, codes] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << int(criterion) << first << last << codes;
    }
    void parties()
    {
        QFETCH(int, criterion);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, codes);
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // Every case selects customers; only the criterion and the two ends change.
        const ReportTable selected = store.run(queries::parties(Party::Customers, PartyCriterion(criterion), first, last));
        QCOMPARE(column(selected, QStringLiteral("cust_no")), codes);
        if (codes.contains(QStringLiteral("A01"))) {
            const int row = int(codes.indexOf(QStringLiteral("A01")));
            // A01's cust_add2 is "  ซอย 5  " with padding on both sides, and m_line2 has the
            // padding trimmed off.
            QCOMPARE(selected.value(row, QStringLiteral("m_line2")).toString(), QStringLiteral("ซอย 5"));
            // A01's province is stored with a trailing space, and m_line3 is expected to end with
            // the zip code 10110.
            QCOMPARE(selected.value(row, QStringLiteral("m_line3")).toString(), QStringLiteral("กระบี่  10110"));
        }
    }

    void labelSheet_data() { TestDatabase::addEngineRows(); }
    void labelSheet()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // An empty name prefix selects all three customers.
        const ReportTable all = store.run(queries::parties(Party::Customers, PartyCriterion::Name, {}, {}));
        report::Report labels = layouts::partyLabels(all, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> pages = report::paginate(labels);
        QCOMPARE(pages.size(), 1);
        const QList<const report::PlacedItem *> names = pages.first().find(QStringLiteral("Name"));
        QCOMPARE(names.size(), 3);
        // Two across: the second label 97.9 mm right of the first, the third below it.
        const double margin = 9.906;
        QCOMPARE(names[0]->rectMm.left(), margin + 6.9);
        QVERIFY(qAbs(names[1]->rectMm.left() - (names[0]->rectMm.left() + 97.9 + labels.page.columnSpaceMm)) < 1e-9);
        // The second label's right edge, 87.8 mm past its left, must end within 5 mm of the 215.9
        // mm page less the margin.
        QVERIFY(qAbs(names[1]->rectMm.left() + 87.8 - (215.9 - margin)) < 5.0);
        QCOMPARE(names[1]->rectMm.top(), names[0]->rectMm.top());
        // The third label drops to a new row 38.6 mm lower, at the left edge of the first column.
        QVERIFY(qAbs(names[2]->rectMm.top() - (names[0]->rectMm.top() + 38.6)) < 1e-9);
        QCOMPARE(names[2]->rectMm.left(), names[0]->rectMm.left());
        // Three labels print three vertical corner marks, while the top and bottom marks each
        // appear once on the page.
        QCOMPARE(pages.first().find(QStringLiteral("CornerMarkV")).size(), 3);
        QCOMPARE(pages.first().find(QStringLiteral("TopMark1")).size(), 1);
        QCOMPARE(pages.first().find(QStringLiteral("BottomMark4")).size(), 1);

        // An empty selection prints an empty sheet: marks and page number, no label.
        const ReportTable none = store.run(queries::parties(Party::Customers, PartyCriterion::Name, {}, QStringLiteral("ไม่มี")));
        report::Report empty = layouts::partyLabels(none, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> emptyPages = report::paginate(empty);
        QCOMPARE(emptyPages.size(), 1);
        QVERIFY(emptyPages.first().find(QStringLiteral("Name")).isEmpty());
        QCOMPARE(emptyPages.first().text(QStringLiteral("PageNumber")), QStringLiteral("1"));

        // The list is given the customers but labelled as suppliers, so the title comes from the
        // side argument, not from the rows.
        report::Report list = layouts::partyList(Party::Suppliers, all, QDateTime(Last, QTime(9, 0)));
        const QList<report::Page> listPages = report::paginate(list);
        QCOMPARE(listPages.first().text(QStringLiteral("QRLabel1")), QStringLiteral("รายงานข้อมูลผู้ขาย"));
        QCOMPARE(printedTexts(listPages, QStringLiteral("RecordNo")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // The address joins cust_add1 and the trimmed cust_add2 with nothing between them.
        QCOMPARE(printedTexts(listPages, QStringLiteral("Address")).first(), QStringLiteral("99 ถนนสุขุมวิทซอย 5"));
    }
};

QTEST_MAIN(MoneyReportsTest)
#include "moneyreports_test.moc"
