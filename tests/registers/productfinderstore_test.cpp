/*
 * Checks ProductFinderStore's searches against a seeded test database, with each case run once on
 * sqlite and once on postgresql. findsByKind takes its cases from a data table of kind, typed
 * text, sort order and expected codes, seeds the standard product rows, and compares only the
 * codes of what search returns. The other tests check the stock and columns each found product
 * carries, how equal names are ordered, and that reading through list, page, last and previous
 * gives the same order as one full search. Each store is opened from the database location after
 * the rows are written.
 */
#include "registers/productfinderstore.h"

#include "finderfixture.h"
#include "billcore/stock.h"

#include <QTest>

#include <optional>

using Kind = ProductFinderStore::Kind;
using Order = ProductFinderStore::Order;

// QTest::addColumn and QFETCH need these enum types registered as metatypes before the data tables
// can hold them.
Q_DECLARE_METATYPE(ProductFinderStore::Kind)
Q_DECLARE_METATYPE(ProductFinderStore::Order)

namespace {

// Reduces found products to their codes in the order returned, so one comparison checks both which
// products were found and their order.
QStringList codes(const QList<FoundProduct> &found)
{
    QStringList list;
    for (const FoundProduct &product : found)
        list << product.no;
    return list;
}

// One row per engine for each case the caller adds.
template <typename AddCase>
void addOnBothEngines(const AddCase &addCase)
{
    // Each case becomes one row per engine; the engine name is passed first so it fills the
    // leading engine column.
    for (const char *engine : {"sqlite", "postgresql"})
        addCase(QString::fromLatin1(engine));
}

} // namespace

// The finder's searches over both engines, read without any window.
class ProductFinderStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void findsByKind_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Order>("order");
        QTest::addColumn<QStringList>("expected");

        addOnBothEngines([](const QString &e) {
            // Names each row after its engine so names stay distinct across both engines, streams
            // the engine, and returns the row so the caller streams kind, text, order and expected
            // in column order.
            const auto row = [&e](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(e + QStringLiteral(": ") + QLatin1String(name))) << e;
            };
            row("name: whole name") << Kind::Name << QStringLiteral("Brake pad") << Order::ByName
                                     << QStringList{QStringLiteral("9")};
            // A name search matches the whole name, so a leading part alone returns nothing.
            row("name: part of it finds nothing") << Kind::Name << QStringLiteral("Brake") << Order::ByName
                                                   << QStringList{};
            // A % the user types works as a wildcard; 10 coming before 9 in name order means its
            // name sorts ahead of Brake pad.
            row("name: typed wildcard") << Kind::Name << QStringLiteral("Brake%") << Order::ByName
                                         << QStringList{QStringLiteral("10"), QStringLiteral("9")};
            // The backslash in the text must match itself rather than escape what follows.
            row("name: backslash is a plain character") << Kind::Name << QStringLiteral("C:\\Tools") << Order::ByName
                                                         << QStringList{QStringLiteral("W\\1")};
            row("name: Thai") << Kind::Name << QStringLiteral("ค่าแรง ซ่อมเบรก") << Order::ByName
                               << QStringList{QStringLiteral("S1")};
            row("part of name") << Kind::PartOfName << QStringLiteral("ซ่อม") << Order::ByName
                                 << QStringList{QStringLiteral("S1")};
            // Code order compares as text, so 10 precedes 9 because '1' sorts before '9'.
            row("part of name: empty lists every product, also the nameless one")
                << Kind::PartOfName << QString() << Order::ByCode
                << QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A1"), QStringLiteral("N1"),
                               QStringLiteral("S1"), QStringLiteral("W\\1")};
            row("code: exact only") << Kind::Code << QStringLiteral("1") << Order::ByCode << QStringList{};
            // _1 matches any two-character code ending in 1: A1, N1 and S1, but not 10, which ends
            // in 0, nor W\1, which has three characters.
            row("code: underscore is any one character")
                << Kind::Code << QStringLiteral("_1") << Order::ByCode
                << QStringList{QStringLiteral("A1"), QStringLiteral("N1"),
                               QStringLiteral("S1")};
            // Every code containing 1 anywhere is found; only 9 is left out.
            row("part of code") << Kind::PartOfCode << QStringLiteral("1") << Order::ByCode
                                 << QStringList{QStringLiteral("10"), QStringLiteral("A1"), QStringLiteral("N1"),
                                                QStringLiteral("S1"), QStringLiteral("W\\1")};
            row("group, in name order") << Kind::Group << QStringLiteral("RK") << Order::ByName
                                         << QStringList{QStringLiteral("10"), QStringLiteral("9")};
            row("all, also the nameless product, in code order")
                << Kind::All << QStringLiteral("whatever is typed") << Order::ByCode
                << QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A1"), QStringLiteral("N1"),
                               QStringLiteral("S1"), QStringLiteral("W\\1")};
            // The quotes form a condition that would be true for every row if read as SQL; treated
            // as text, it matches no name.
            row("quote in the text stays text") << Kind::PartOfName << QStringLiteral("' or '1'='1") << Order::ByName
                                                 << QStringList{};
        });
    }
    void findsByKind()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(Order, order);
        QFETCH(QStringList, expected);
        auto c = database.connect();
        // Rows are written through a separate connection before the store is created, and the
        // store opens the database from its location alone.
        finderrows::standardProducts(*c);

        ProductFinderStore store(database.location());
        QCOMPARE(codes(store.search(kind, text, order)), expected);
    }

    // Every listed product carries the stock on hand the rest of the program shows, the
    // flag rules applied, and its own columns.
    void listsStockAndColumns_data() { TestDatabase::addEngineRows(); }
    void listsStockAndColumns()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        finderrows::standardProducts(*c);

        ProductFinderStore store(database.location());
        const QList<FoundProduct> all = store.search(Kind::All, QString(), Order::ByName);
        // Six is the same count the empty part-of-name search lists.
        QCOMPARE(all.size(), 6);
        QHash<QString, FoundProduct> byCode;
        for (const FoundProduct &product : all) {
            byCode.insert(product.no, product);
            // A product without a stock value is skipped here; for the rest the listed stock must
            // equal stock::onHand on the seeding connection.
            if (product.stock)
                QCOMPARE(*product.stock, stock::onHand(*c, product.no));
        }
        QCOMPARE(byCode[QStringLiteral("9")].stock, std::optional<double>(13));
        QCOMPARE(byCode[QStringLiteral("10")].stock, std::optional<double>(-0.5));
        QCOMPARE(byCode[QStringLiteral("A1")].stock, std::optional<double>(0));
        // S1 has no stock value at all, which differs from a stock of zero, as A1 shows.
        QCOMPARE(byCode[QStringLiteral("S1")].stock, std::nullopt);
        QCOMPARE(byCode[QStringLiteral("N1")].stock, std::optional<double>(3));

        const FoundProduct &pad = byCode[QStringLiteral("9")];
        QCOMPARE(pad.name, QStringLiteral("Brake pad"));
        QCOMPARE(pad.unit, QStringLiteral("ชิ้น"));
        QCOMPARE(pad.group, QStringLiteral("BRK"));
        QCOMPARE(pad.costPrice, 100.0);
        QCOMPARE(pad.sellPrice, 150.0);
        // 1300 is the stock 13 times the cost price 100; with no stock S1 has no cost value, and
        // A1's zero stock gives zero.
        QCOMPARE(pad.costValue(), std::optional<double>(1300));
        QCOMPARE(byCode[QStringLiteral("S1")].costValue(), std::nullopt);
        QCOMPARE(byCode[QStringLiteral("A1")].costValue(), std::optional<double>(0));
    }

    // Products with equal names come in code order, so that both engines list them alike.
    void equalNamesInCodeOrder_data() { TestDatabase::addEngineRows(); }
    void equalNamesInCodeOrder()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        // Three products share one name and are inserted out of code order, so the expected order
        // cannot simply be the insertion order.
        for (const char *no : {"B2", "B10", "A7"})
            finderrows::product(*c, QString::fromLatin1(no), QStringLiteral("สายไฟ"), QStringLiteral("E"),
                                QStringLiteral("1"), 0, 1);
        ProductFinderStore store(database.location());
        // Code order compares as text: B10 comes before B2 because '1' sorts before '2'.
        QCOMPARE(codes(store.search(Kind::Name, QStringLiteral("สายไฟ"), Order::ByName)),
                 (QStringList{QStringLiteral("A7"), QStringLiteral("B10"), QStringLiteral("B2")}));
    }

    // Read a page at a time by name (nameless products first, equal names by code) and
    // back from the last row, the list is the one full sort, with no row lost or repeated.
    void pagesByNameFollowTheFullOrder_data() { TestDatabase::addEngineRows(); }
    void pagesByNameFollowTheFullOrder()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        // Nine products: three share one name, two have a null name and one an empty name, so ties
        // and nameless rows fall across page boundaries.
        const QList<std::pair<const char *, const char *>> products{
            {"P1", "สายไฟ"}, {"P2", nullptr}, {"P3", "น็อต"}, {"P4", "สายไฟ"}, {"P5", ""},
            {"P6", "ก้านสูบ"}, {"P7", "สายไฟ"}, {"P8", nullptr}, {"P9", "ไส้กรอง"}};
        for (const auto &[no, name] : products)
            finderrows::product(*c, QString::fromLatin1(no), name ? QString::fromUtf8(name) : QString(),
                                QStringLiteral("E"), QStringLiteral("1"), 0, 1);
        ProductFinderStore store(database.location());
        // The single full search is the reference order both walks must reproduce.
        const QStringList sorted = codes(store.search(Kind::All, QString(), Order::ByName));
        QCOMPARE(sorted.size(), products.size());

        const KeysetList list = store.list(Kind::All, QString(), Order::ByName);
        QStringList paged;
        // A null position reads the first page, each next page starts after the last row read, and
        // the loop ends on the first empty page; nine rows in pages of two give four full pages,
        // one page of a single row, then an empty one.
        QList<ProductFinderStore::Row> page = store.page(list, nullptr, 2);
        while (!page.isEmpty()) {
            for (const ProductFinderStore::Row &row : page)
                paged << row.value(ProductFinderStore::No).toString();
            const ProductFinderStore::Row after = page.last();
            page = store.page(list, &after, 2);
        }
        QCOMPARE(paged, sorted);

        QStringList backwards;
        // Walks back from the last row until previous returns an empty row; prepending restores
        // front-to-back order for the comparison.
        ProductFinderStore::Row row = list.last(*c);
        while (!row.isEmpty()) {
            backwards.prepend(row.value(ProductFinderStore::No).toString());
            row = list.previous(*c, row);
        }
        QCOMPARE(backwards, sorted);
    }
};

// Runs the tests without a GUI application, since the store needs no window.
QTEST_GUILESS_MAIN(ProductFinderStoreTest)
#include "productfinderstore_test.moc"
