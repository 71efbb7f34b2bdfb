/*
 * Checks PagedTableModel fed by a KeysetList reader: the model holds the first page at once,
 * fetches the rest on demand, and must end with every customer exactly once in order. The reader
 * lambda passes the model's last row and page size to KeysetList::page, so each page continues
 * after the previous one by name and then code. A second test checks that a bound LIKE condition
 * restricts the pages in the same way.
 */
#include "data/keysetlist.h"
#include "data/statement.h"
#include "widgets/pagedtablemodel.h"

#include "support/testdatabase.h"

#include <QTest>

// Long lists read page by page: every row once, in order, however the pages fall, with
// rows that share a name kept apart by the key.
class PagedTableModelTest : public QObject
{
    Q_OBJECT

    static void addCustomers(Connection &connection, int count)
    {
        // Codes run C0000 upward and names are i / 3: C0000 to C0002 get N000, C0003 to C0005 get
        // N001, so ordering by name and then code matches code order.
        for (int i = 0; i < count; ++i) {
            // Three customers share each name, so the name alone does not order them.
            insertRow(connection, QStringLiteral("customer"),
                      {{QStringLiteral("cust_no"), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'))},
                       {QStringLiteral("cust_name"), QStringLiteral("N%1").arg(i / 3, 3, 10, QLatin1Char('0'))}});
        }
    }

    static KeysetList byName()
    {
        KeysetList list;
        list.select = QStringLiteral("select cust_no, cust_name from customer");
        // cust_no follows cust_name so rows sharing a name still have a strict order for a page to
        // continue after.
        list.order = {{QStringLiteral("cust_name"), 1}, {QStringLiteral("cust_no"), 0}};
        return list;
    }

private slots:
    void everyRowOnceInOrder_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("count");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::newRow(qPrintable(engine + QStringLiteral(" empty"))) << engine << 0;
            // Counts 0, exactly PageSize, and 2 * PageSize + 7 cover no rows, one full page with
            // nothing after it, and a partial last page.
            QTest::newRow(qPrintable(engine + QStringLiteral(" one page exactly"))) << engine << PagedTableModel::PageSize;
            QTest::newRow(qPrintable(engine + QStringLiteral(" pages and a part"))) << engine << 2 * PagedTableModel::PageSize + 7;
        }
    }
    void everyRowOnceInOrder()
    {
        QFETCH(int, count);
        ORBIT_TEST_DATABASE(database);
        auto connection = database.connect();
        addCustomers(*connection, count);

        const KeysetList list = byName();
        PagedTableModel model({{QStringLiteral("code"), [](const PagedTableModel::Row &row) { return row[0].toString(); }}});
        model.setReader([&](const PagedTableModel::Row *after, int rows) { return list.page(*connection, after, rows); });
        // Right after setReader the model holds one page at most, or fewer when the table is
        // shorter.
        QCOMPARE(model.rowCount(), std::min(count, int(PagedTableModel::PageSize)));
        while (model.canFetchMore({}))
            model.fetchMore({});

        QCOMPARE(model.rowCount(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(model.data(model.index(i, 0), Qt::DisplayRole).toString(), QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')));

        // last and previous use the same order, so they must land on the final code and the one
        // before it, or empty values when there are too few rows.
        const KeysetList::Row last = list.last(*connection);
        if (count == 0) {
            QVERIFY(last.isEmpty());
        } else {
            QCOMPARE(last.value(0).toString(), QStringLiteral("C%1").arg(count - 1, 4, 10, QLatin1Char('0')));
            // Stepping back from the last row walks the same rows the other way.
            QCOMPARE(list.previous(*connection, last).value(0).toString(),
                     count > 1 ? QStringLiteral("C%1").arg(count - 2, 4, 10, QLatin1Char('0')) : QString());
        }
    }

    void conditionAndItsValues_data() { TestDatabase::addEngineRows(); }
    void conditionAndItsValues()
    {
        ORBIT_TEST_DATABASE(database);
        auto connection = database.connect();
        addCustomers(*connection, 60);
        KeysetList list = byName();
        // With 60 customers the names run N000 to N019; the pattern N00 followed by % matches N000
        // to N009, ten names of three customers each, 30 rows: the first page holds C0000 and
        // C0001, and the 28 after it start at C0002.
        list.condition = QStringLiteral("cust_name like :pname escape '\\'");
        list.bindings = {{QStringLiteral("pname"), QVariant(likeLiteral(QStringLiteral("N00")) + QLatin1Char('%'))}};
        const auto firstTwo = list.page(*connection, nullptr, 2);
        QCOMPARE(firstTwo.size(), 2);
        const auto rest = list.page(*connection, &firstTwo.last(), 100);
        QCOMPARE(rest.size(), 28);
        QCOMPARE(rest.first().value(0).toString(), QStringLiteral("C0002"));
    }
};

QTEST_GUILESS_MAIN(PagedTableModelTest)
#include "pagedtablemodel_test.moc"
