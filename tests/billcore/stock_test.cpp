/*
 * Checks the stock-on-hand queries against a real test database for each engine. The two helpers
 * insert a product row and one bill line through bound parameters; the slot builds products and
 * lines, then compares stock::onHand for single codes and stock::onHandForAll for all of them. In
 * this data, instock lines with stk_post 2 add, outstock lines with stk_post 1 subtract, and lines
 * with 5 count nothing.
 */
#include "data/statement.h"
#include "billcore/stock.h"
#include "support/testdatabase.h"

#include <QTest>

// Stock on hand follows from the base quantity and the posted bill lines.
class StockTest : public QObject
{
    Q_OBJECT

private:
    // The product name is set to its code, and cutStock is stored as given in cut_stock.
    static void product(Connection &c, const QString &no, double base, const QString &cutStock)
    {
        Statement insert(c);
        insert << QStringLiteral(" insert into product (pro_no, pro_name, pro_total, cut_stock) ")
               << QStringLiteral(" values (:ppro_no, :ppro_name, :ppro_total, :pcut_stock) ");
        insert.bind(QStringLiteral(":ppro_no"), no).bind(QStringLiteral(":ppro_name"), no)
            .bind(QStringLiteral(":ppro_total"), base).bind(QStringLiteral(":pcut_stock"), cutStock);
        insert.execute();
    }

    static void line(Connection &c, const QString &table, const QString &no, double qty, double post)
    {
        Statement insert(c);
        // The table name goes into the SQL text through arg, because it can't be a bound
        // parameter; every line goes under bill number 'B'.
        insert << QStringLiteral(" insert into %1 (bill_no, accessory_no, qty, stk_post) ").arg(table)
               << QStringLiteral(" values ('B', :paccessory_no, :pqty, :pstk_post) ");
        insert.bind(QStringLiteral(":paccessory_no"), no).bind(QStringLiteral(":pqty"), qty)
            .bind(QStringLiteral(":pstk_post"), post);
        insert.execute();
    }

private slots:
    // The data rows come from TestDatabase::addEngineRows, and the slot reads no columns of its
    // own.
    void sumsPostedLines_data() { TestDatabase::addEngineRows(); }
    void sumsPostedLines()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        product(*c, QStringLiteral("P1"), 5, QStringLiteral("1"));
        product(*c, QStringLiteral("S1"), 5, QStringLiteral("0"));
        product(*c, QStringLiteral("P2"), 0, QStringLiteral("1"));
        line(*c, QStringLiteral("instock"), QStringLiteral("P1"), 10, 2);
        line(*c, QStringLiteral("instock"), QStringLiteral("P1"), 2, 2);
        line(*c, QStringLiteral("instock"), QStringLiteral("P1"), 7, 5);  // not posted to stock
        line(*c, QStringLiteral("outstock"), QStringLiteral("P1"), 4, 1);
        line(*c, QStringLiteral("outstock"), QStringLiteral("P1"), 3, 5); // not posted to stock
        line(*c, QStringLiteral("instock"), QStringLiteral("S1"), 9, 2);
        line(*c, QStringLiteral("outstock"), QStringLiteral("P2"), 1.5, 1);

        // P1: base 5 + 10 + 2 bought − 4 sold = 13; the 7 and 3 rows with stk_post 5 are left out.
        QCOMPARE(stock::onHand(*c, QStringLiteral("P1")), 13.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("S1")), 0.0);   // not counted in stock
        // A sale with no stock behind it takes the quantity below zero: 0 − 1.5.
        QCOMPARE(stock::onHand(*c, QStringLiteral("P2")), -1.5);
        QCOMPARE(stock::onHand(*c, QStringLiteral("nothing")), 0.0);
        QCOMPARE(stock::onHand(*c, QStringLiteral("p1")), 0.0);   // codes are exact

        const QHash<QString, double> all = stock::onHandForAll(*c);
        QCOMPARE(all.value(QStringLiteral("P1")), 13.0);
        QCOMPARE(all.value(QStringLiteral("S1")), 0.0);
        QCOMPARE(all.value(QStringLiteral("P2")), -1.5);
        // Only the three inserted products get entries; a code with no product stays out of the
        // hash.
        QCOMPARE(all.size(), 3);
    }
};

QTEST_GUILESS_MAIN(StockTest)
#include "stock_test.moc"
