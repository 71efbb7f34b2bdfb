/*
 * Runs the look-up and report queries through ReportStore on each engine over reportfixture data,
 * and checks the bill or product numbers of the returned table, read one column at a time with the
 * column helper. Each slot fills a fresh database, then opens a ReportStore on the database's
 * location and passes run() a query built by a queries function. Expected orders come from the
 * fixture's dates, so moving a fixture date changes several lists here.
 */
#include "reports/reportfixture.h"
#include "reports/reportstore.h"
#include "support/columns.h"

#include <QTest>

using namespace reports;
using namespace reportfixture;

// The statements of the look-ups and reports, on both engines, over the fixture.
class ReportStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // kind picks the query builder in history(); key is the item number, customer name or product
    // name.
    void history_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind"); // 0 item, 1 customer name, 2 product name
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("bills");
        // Item กข1234 gives SERV2000001 (30 Nov) before SERV2000002 (1 Dec). The item key is not
        // trimmed. The name lists bills of both กข1234 and กข5678 by date. The product name
        // ผ้าเบรก matches P1's two sold lines only, not ผ้าเบรกหลัง, ผ้าเบรกพิเศษ or purchase
        // lines.
        const QList<std::tuple<const char *, int, QString, QStringList>> cases{
            {"item, by date then number", 0, QStringLiteral("กข1234"),
             {QStringLiteral("SERV2000001"), QStringLiteral("SERV2000002")}},
            {"item with a trailing blank finds nothing", 0, QStringLiteral("กข1234 "), {}},
            {"every customer of the name", 1, SameName,
             {QStringLiteral("SERV2000001"), QStringLiteral("TEMP999"), QStringLiteral("SERV2000002"),
              QStringLiteral("TEMP123456")}},
            {"unknown name", 1, QStringLiteral("ไม่มี"), {}},
            {"product: each sold line", 2, QStringLiteral("ผ้าเบรก"),
             {QStringLiteral("SERV2000002"), QStringLiteral("SERV2000002")}},
        };
        // Same per-engine expansion as the command tests.
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, kind, key, bills] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << kind << key << bills;
    }
    void history()
    {
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(QStringList, bills);
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // 0 picks item history, 1 customer-name history, and any other value product history.
        const ReportTable table = store.run(kind == 0   ? queries::historyByItem(key)
                                            : kind == 1 ? queries::historyByCustomerName(key)
                                                        : queries::historyByProduct(key));
        QCOMPARE(column(table, QStringLiteral("bill_no")), bills);
        // Only the first row is checked; for product history it carries fields joined from the
        // bill and the customer.
        if (kind == 2 && !bills.isEmpty()) {
            // The bill's symptom and remark and the customer's name come with each line.
            QCOMPARE(table.value(0, QStringLiteral("damage")).toString(), QStringLiteral("เบรกดัง"));
            QCOMPARE(table.value(0, QStringLiteral("rem")).toString(), QStringLiteral("เปลี่ยนผ้าเบรก"));
            QCOMPARE(table.value(0, QStringLiteral("mcust_name")).toString(), SameName);
            QCOMPARE(table.value(0, QStringLiteral("bill_date")).toDate(), First);
        }
    }

    // A line keyed the day before its bill was closed is listed on the bill's date.
    void historyByProductOnTheBillsDate_data() { TestDatabase::addEngineRows(); }
    void historyByProductOnTheBillsDate()
    {
        // The inner block limits the fixture connection's lifetime to the inserts, ending it
        // before the store runs.
        ORBIT_TEST_DATABASE(database);
        {
            auto c = database.connect();
            fill(*c);
            // A P1 sale keyed on 30 November against SERV2000004, a bill dated 1 December.
            line(*c, QStringLiteral("outstock"), QStringLiteral("SERV2000004"), DayBefore, QStringLiteral("LONG1"),
                 QStringLiteral("P1"), 1, 5);
        }
        ReportStore store(database.location());
        const ReportTable december = store.run(queries::historyByProduct(QStringLiteral("ผ้าเบรก"), Period{First, Last}));
        QCOMPARE(column(december, QStringLiteral("bill_no")),
                 (QStringList{QStringLiteral("SERV2000002"), QStringLiteral("SERV2000002"), QStringLiteral("SERV2000004")}));
        // The extra row is the third, after SERV2000002's two lines, and carries the bill's date,
        // not the line's.
        QCOMPARE(dateOf(december.value(2, QStringLiteral("bill_date"))), First);
        // Asking for 30 November alone finds nothing, although the line itself is dated that day.
        QCOMPARE(store.run(queries::historyByProduct(QStringLiteral("ผ้าเบรก"), Period{DayBefore, DayBefore})).rowCount(), 0);
    }

    void historyNames_data() { TestDatabase::addEngineRows(); }
    // Covers the customer name for a missing or long register entry, a period filter, and the
    // customer-name pick list.
    void historyNames()
    {
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // No register row: an empty name. A long name: its first 40 characters.
        QCOMPARE(store.run(queries::historyByItem(QStringLiteral("NOREG1"))).value(0, QStringLiteral("mcust_name")).toString(),
                 QString());
        QCOMPARE(store.run(queries::historyByItem(QStringLiteral("LONG1"))).value(0, QStringLiteral("mcust_name")).toString(),
                 LongName.left(40));
        // A period restricts the bill dates to whole days, both included.
        const ReportTable december = store.run(queries::historyByItem(QStringLiteral("กข1234"), Period{First, Last}));
        // SERV2000001, dated 30 November, falls outside the period.
        QCOMPARE(column(december, QStringLiteral("bill_no")), QStringList{QStringLiteral("SERV2000002")});
        // SameName appears once although two customers carry it, and LongName comes first.
        QCOMPARE(store.pickList(PickList::CustomerNames), (QStringList{LongName, SameName}));
    }

    void products_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("codes");
        // Type 0 is parts, 1 services, 2 every type including X1's empty one. The name filter is
        // trimmed and matched as a substring: "เบรก" finds ผ้าเบรก, ผ้าเบรกหลัง and, in every
        // type, ผ้าเบรกพิเศษ, but never the service S1.
        const QList<std::tuple<const char *, int, QString, QStringList>> cases{
            {"parts", 0, QString(), {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("p1")}},
            {"services", 1, QString(), {QStringLiteral("S1")}},
            {"every type, an empty type too", 2, QString(),
             {QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("S1"), QStringLiteral("X1"), QStringLiteral("p1")}},
            {"name within parts, trimmed", 0, QStringLiteral("  เบรก "), {QStringLiteral("P1"), QStringLiteral("p1")}},
            {"name within every type", 2, QStringLiteral("เบรก"),
             {QStringLiteral("P1"), QStringLiteral("X1"), QStringLiteral("p1")}},
            {"name within services", 1, QStringLiteral("เบรก"), {}},
        };
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, type, text, codes] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << type << text << codes;
    }
    void products()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QStringList, codes);
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // The int column is cast straight to ProductType; ByCode is asked for, but the order is
        // normalised below.
        const ReportTable table = store.run(queries::products(ProductType(type), ProductOrder::ByCode, name));
        QStringList found = column(table, QStringLiteral("pro_no"));
        // Code order differs in letter case between the engines' collations.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, codes);
        // P1 and P2 end at 3 after their lines, X1 keeps its 2 on hand with no lines, and the
        // others show 0, S1 despite its sale.
        for (int row = 0; row < table.rowCount(); ++row) {
            const QString code = table.value(row, QStringLiteral("pro_no")).toString();
            const double expected = code == QLatin1String("P1") || code == QLatin1String("P2") ? 3
                                    : code == QLatin1String("X1")                              ? 2
                                                                                               : 0;
            QCOMPARE(table.value(row, QStringLiteral("quantity")).toDouble(), expected);
        }
    }

    void reorder_data() { TestDatabase::addEngineRows(); }
    void reorder()
    {
        ORBIT_TEST_DATABASE(database);
        // The connection is kept so a sale can be added after the first run.
        auto c = database.connect();
        fill(*c);
        ReportStore store(database.location());
        // Ordered by name; the expected order is P1 then p1.
        ReportTable table = store.run(queries::reorder(ProductOrder::ByName));
        // P1 has 3 against 4; P2 3 against 3 is not listed; p1 gets none of P1's lines.
        QCOMPARE(column(table, QStringLiteral("pro_no")), (QStringList{QStringLiteral("P1"), QStringLiteral("p1")}));
        // Quantities come back as text, "3" and "0".
        QCOMPARE(column(table, QStringLiteral("quantity")), (QStringList{QStringLiteral("3"), QStringLiteral("0")}));

        // A sale saved later counts at the next run on the same connection.
        line(*c, QStringLiteral("outstock"), QStringLiteral("SERV2000003"), Last, QStringLiteral("NOREG1"),
             QStringLiteral("P2"), 1, 1);
        // One more P2 sale leaves 2 against its reorder 3, so P2 joins the list; only its presence
        // is checked.
        table = store.run(queries::reorder(ProductOrder::ByCode));
        QVERIFY(column(table, QStringLiteral("pro_no")).contains(QStringLiteral("P2")));
    }

    // Bills whose TEMP number marks them as held and SERV ones as finished, selected within
    // December by bill date or by appointment date.
    void serviceState_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("appointment");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QStringList>("bills");
        // By bill date, TEMP999 and SERV2000001 (30 Nov) drop out. By appointment, only bills with
        // a 31 December appointment stay: TEMP123456 is held and SERV2000001 is finished.
        const QList<std::tuple<const char *, bool, bool, QStringList>> cases{
            {"held, by bill date", false, false, {QStringLiteral("TEMP123456")}},
            {"finished, by bill date", false, true,
             {QStringLiteral("SERV2000004"), QStringLiteral("SERV2000002"), QStringLiteral("SERV2000003")}},
            {"held, by appointment", true, false, {QStringLiteral("TEMP123456")}},
            {"finished, by appointment", true, true, {QStringLiteral("SERV2000001")}},
        };
        for (const QString engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &[name, appointment, finished, bills] : cases)
                QTest::addRow("%s: %s", qPrintable(engine), name) << engine << appointment << finished << bills;
    }
    void serviceState()
    {
        QFETCH(bool, appointment);
        QFETCH(bool, finished);
        QFETCH(QStringList, bills);
        ORBIT_TEST_DATABASE(database);
        fill(*database.connect());
        ReportStore store(database.location());
        // Both flags pick enum values, with the December period and date order fixed for all four
        // cases.
        const ReportTable table = store.run(queries::serviceState(
            appointment ? ServiceDate::Appointment : ServiceDate::BillDate,
            finished ? ServiceState::Finished : ServiceState::InService, Period{First, Last}, ServiceOrder::ByDate));
        QCOMPARE(column(table, QStringLiteral("bill_no")), bills);
    }
};

// No GUI application object is needed, since this slot set only runs queries.
QTEST_GUILESS_MAIN(ReportStoreTest)
#include "reportstore_test.moc"
