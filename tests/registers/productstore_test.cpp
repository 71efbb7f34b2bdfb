/*
 * Checks ProductStore on sqlite and on postgresql without opening any window. Products are written
 * with insert and update and read back with browse, types and stockOnHand. The productrows helpers
 * write and read raw product and bill-line rows directly, both to set up hidden columns and stock
 * movements and to see what the store really stored. A refused value must throw a DbError with
 * condition Invalid and the user's message and leave the table as it was, while a repeated code
 * throws with condition Constraint.
 */
#include "data/dberror.h"
#include "productfixture.h"
#include "registers/productstore.h"

#include <QTest>

namespace {

// Fills every field the register edits; the name carries a single and a double quote and the memo
// a line break, so the read-back comparison also checks that these are stored unchanged.
Product sample(const QString &no)
{
    Product product;
    product.no = no;
    product.name = QStringLiteral("ผ้าเบรกหลัง O'Neil \"R\"");
    product.typeCode = QStringLiteral("0");
    product.picture = QStringLiteral("brake.jpg");
    product.unit = QStringLiteral("ชุด");
    product.group = QStringLiteral("BR");
    product.attrib = QStringLiteral("SN-77");
    product.buyPrice = 800.5;
    product.sellPrice = 1250;
    product.taxRate = 7;
    product.cutStock = QStringLiteral("1");
    product.reorder = 2.5;
    product.memo = QStringLiteral("บรรทัดหนึ่ง\nบรรทัดสอง");
    return product;
}

} // namespace

// The product register's data on both engines, without a window.
class ProductStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // What is written comes back as it was typed, in code order, with the type found
    // by code and by exact name.
    void writesAndReadsBack_data() { TestDatabase::addEngineRows(); }
    void writesAndReadsBack()
    {
        ORBIT_TEST_DATABASE(database);
        ProductStore store(database.location());
        // B2 is inserted before A1, so browse returning A1 first shows it sorts by code, not by
        // insertion.
        const Product second = sample(QStringLiteral("B2"));
        Product first = sample(QStringLiteral("A1"));
        // The first product differs in type and has an empty memo, so the comparison also covers
        // an empty text.
        first.typeCode = QStringLiteral("1");
        first.memo.clear();
        store.insert(second);
        store.insert(first);

        const QList<Product> products = store.browse();
        QCOMPARE(products.size(), 2);
        QCOMPARE(products[0], first);
        QCOMPARE(products[1], second);

        QCOMPARE(store.typeName(QStringLiteral("0")), QStringLiteral("อะไหล่"));
        QCOMPARE(store.typeName(QStringLiteral("1")), QStringLiteral("บริการ"));
        // An unknown type code gives an empty name rather than an error.
        QCOMPARE(store.typeName(QStringLiteral("9")), QString());
        QCOMPARE(store.typeCode(QStringLiteral("บริการ")), QStringLiteral("1"));
        QCOMPARE(store.typeCode(QStringLiteral("บริ")), QString()); // exact names only
        const QList<ProductType> types = store.types();
        QCOMPARE(types.size(), 2);
        QCOMPARE(types[0].no, QStringLiteral("0"));
        QCOMPARE(types[1].name, QStringLiteral("บริการ"));
    }

    // A new product gets the defaults of the columns the register does not show; an
    // edit leaves them, and so the stock on hand, as they were.
    void hiddenColumns_data() { TestDatabase::addEngineRows(); }
    void hiddenColumns()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        // The product is written directly so that columns the store never shows hold values other
        // than their defaults; its pro_total of 5 counts toward the stock.
        productrows::insert(*c, {{QStringLiteral("pro_no"), QStringLiteral("P1")},
                                 {QStringLiteral("pro_total"), 5.0},
                                 {QStringLiteral("pro_sp2"), 11.0},
                                 {QStringLiteral("pro_sp3"), 12.0},
                                 {QStringLiteral("pro_sp4"), 13.0},
                                 {QStringLiteral("pro_sp5"), 14.0},
                                 {QStringLiteral("tax_status"), QStringLiteral("1")},
                                 {QStringLiteral("warn_term"), QStringLiteral("6 เดือน")},
                                 {QStringLiteral("earn"), 3.0}});
        // Only stk_post 2 and 1 lines count: 5 plus the stock-in of 10 and 2, less the sale of 4,
        // gives the 13 checked below, and the 50 with post 0 is ignored.
        productrows::line(*c, QStringLiteral("instock"), QStringLiteral("P1"), 10, 2);
        productrows::line(*c, QStringLiteral("instock"), QStringLiteral("P1"), 2, 2);
        productrows::line(*c, QStringLiteral("instock"), QStringLiteral("P1"), 50, 0);
        productrows::line(*c, QStringLiteral("outstock"), QStringLiteral("P1"), 4, 1);

        ProductStore store(database.location());
        QCOMPARE(store.stockOnHand(QStringLiteral("P1")), 13.0);
        // Raw stored values from before the edit, compared column by column after it.
        const auto before = productrows::stored(*c, QStringLiteral("P1"));

        // The edit starts from what browse read back, so only the name and the sell price change.
        Product edited = store.browse().first();
        edited.name = QStringLiteral("ชื่อใหม่");
        edited.sellPrice = 99;
        store.update(edited);
        QCOMPARE(store.stockOnHand(QStringLiteral("P1")), 13.0);
        auto after = productrows::stored(*c, QStringLiteral("P1"));
        QCOMPARE(after.value(QStringLiteral("pro_name")).toString(), QStringLiteral("ชื่อใหม่"));
        QCOMPARE(after.value(QStringLiteral("pro_sprice")).toDouble(), 99.0);
        // Each hidden column is compared as text with its value from before the edit.
        for (const char *kept : {"pro_total", "pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5", "tax_status", "warn_term", "earn"})
            QCOMPARE(after.value(QLatin1String(kept)).toString(), before.value(QLatin1String(kept)).toString());

        // A product added through the store gets 0 for pro_total and the four extra prices,
        // tax_status 0 and warn_term -.
        store.insert(sample(QStringLiteral("N1")));
        const auto added = productrows::stored(*c, QStringLiteral("N1"));
        QCOMPARE(added.value(QStringLiteral("pro_total")).toDouble(), 0.0);
        for (const char *price : {"pro_sp2", "pro_sp3", "pro_sp4", "pro_sp5"})
            QCOMPARE(added.value(QLatin1String(price)).toDouble(), 0.0);
        QCOMPARE(added.value(QStringLiteral("tax_status")).toString(), QStringLiteral("0"));
        QCOMPARE(added.value(QStringLiteral("warn_term")).toString(), QStringLiteral("-"));

        // With cut_stock 0 the stock on hand is 0, even though pro_total is 5 and a stock-in line
        // of 10 exists.
        productrows::insert(*c, {{QStringLiteral("pro_no"), QStringLiteral("S1")},
                                 {QStringLiteral("cut_stock"), QStringLiteral("0")},
                                 {QStringLiteral("pro_total"), 5.0}});
        productrows::line(*c, QStringLiteral("instock"), QStringLiteral("S1"), 10, 2);
        QCOMPARE(store.stockOnHand(QStringLiteral("S1")), 0.0);

        store.remove(QStringLiteral("P1"));
        QVERIFY(productrows::stored(*c, QStringLiteral("P1")).isEmpty());
        // Removing a code that no longer exists must not throw; N1 and S1 are the two rows left.
        store.remove(QStringLiteral("P1")); // already gone: nothing happens
        QCOMPARE(productrows::count(*c), 2);
    }

    // Values the register must not store are refused with a message and nothing is
    // written, on insert and on update alike.
    void refusedValues_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The message for a picture that is not a plain file name in the picture folder; %1 is the
        // refused name.
        const QString outside = QStringLiteral("ใช้รูป \"%1\" ไม่ได้ รูปต้องเป็นชื่อแฟ้มในโฟลเดอร์ picture เท่านั้น");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray e = engine.toLatin1();
            QTest::addRow("%s picture up a folder", e.data()) << engine << "pro_pict" << "../x.jpg" << outside.arg("../x.jpg");
            QTest::addRow("%s picture in a folder", e.data()) << engine << "pro_pict" << "a/b.jpg" << outside.arg("a/b.jpg");
            QTest::addRow("%s picture with backslash", e.data()) << engine << "pro_pict" << "a\\b.jpg" << outside.arg("a\\b.jpg");
            // The name has 17 characters, one past the limit of 16.
            QTest::addRow("%s picture too long", e.data()) << engine << "pro_pict" << "abcdefghijklm.jpg"
                << QStringLiteral("ชื่อแฟ้มรูป \"abcdefghijklm.jpg\" ยาวเกิน 16 ตัวอักษร");
            // 51 characters, one past the name's limit of 50, just as the unit below uses 11
            // characters against its limit of 10.
            QTest::addRow("%s name too long", e.data()) << engine << "pro_name" << QString(51, QChar(0x0E01))
                << QStringLiteral("ข้อความในช่อง PRODUCT.PRO_NAME ยาวเกิน 50 ตัวอักษร");
            QTest::addRow("%s unit too long", e.data()) << engine << "pro_unit" << "12345678901"
                << QStringLiteral("ข้อความในช่อง PRODUCT.PRO_UNIT ยาวเกิน 10 ตัวอักษร");
            // A bill refuses a product whose stock flag is neither: it is never stored.
            for (const char *flag : {"x", "2", ""})
                QTest::addRow("%s stock flag '%s'", e.data(), flag) << engine << "cut_stock" << flag
                    << QStringLiteral("ช่อง \"ตัด Stock\" ต้องเป็น 0 (ไม่ตัด) หรือ 1 (ตัด)");
        }
    }
    void refusedValues()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, message);
        auto c = database.connect();
        ProductStore store(database.location());
        const Product original = sample(QStringLiteral("P1"));
        // The original is stored first, so the update case has a row to change and the final check
        // can show that nothing else was written.
        store.insert(original);

        Product changed = original;
        // Binds a reference to the field named by the column; any other column, here pro_unit,
        // edits the unit.
        QString &field = column == QLatin1String("pro_pict")   ? changed.picture
                         : column == QLatin1String("pro_name")  ? changed.name
                         : column == QLatin1String("cut_stock") ? changed.cutStock
                                                                : changed.unit;
        field = value;
        // Each bad value is tried first as an insert under the new code P2, then as an update of
        // P1; reaching QFAIL means the store wrote the value instead of throwing.
        for (bool adding : {true, false}) {
            changed.no = adding ? QStringLiteral("P2") : QStringLiteral("P1");
            try {
                adding ? store.insert(changed) : store.update(changed);
                QFAIL("the value was written");
            } catch (const DbError &error) {
                QCOMPARE(error.condition(), EngineCondition::Invalid);
                QCOMPARE(error.text(), message);
            }
        }
        // Neither attempt may leave a trace: the table holds exactly the original.
        QCOMPARE(store.browse(), QList<Product>{original});
    }

    // Codes: at most 13 characters, and each only once.
    void codes_data() { TestDatabase::addEngineRows(); }
    void codes()
    {
        ORBIT_TEST_DATABASE(database);
        ProductStore store(database.location());
        // Thirteen characters is the longest code accepted; fourteen is refused as Invalid.
        store.insert(sample(QStringLiteral("1234567890123")));
        try {
            store.insert(sample(QStringLiteral("12345678901234")));
            QFAIL("a 14-character code was written");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::Invalid);
            QCOMPARE(error.text(), QStringLiteral("รหัสสินค้ายาวเกิน 13 ตัวอักษร"));
        }
        try {
            // A repeated code fails with condition Constraint, not Invalid, and its text is only
            // required to be non-empty.
            store.insert(sample(QStringLiteral("1234567890123")));
            QFAIL("a second product with the same code was written");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::Constraint);
            QVERIFY(!error.text().isEmpty());
        }
        // Only the first 13-character product remains after both refusals.
        QCOMPARE(store.browse().size(), 1);
    }
};

// Runs without a GUI application, since the store is tested with no window.
QTEST_GUILESS_MAIN(ProductStoreTest)
#include "productstore_test.moc"
