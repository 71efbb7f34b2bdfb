/*
 * Checks CustomerStore against each test database engine: what it writes comes back field for
 * field, and what it refuses (bad tax ID and branch pairs, over-long values, repeated keys) throws
 * a DbError whose condition tells the kind of refusal, with nothing written. Rows are built with
 * custfixture's customer() and read back through the store's own browse(), so each test shows the
 * store's round trip rather than raw table contents.
 */
#include "registers/customerstore.h"

#include "custfixture.h"
#include "data/dberror.h"

#include <QTest>

using namespace custfixture;

class CustomerStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // What is written comes back unchanged, quotes included, in the order written; an
    // update rewrites every shown column and a delete takes exactly its row.
    void writesAndReadsBack_data() { TestDatabase::addEngineRows(); }
    void writesAndReadsBack()
    {
        ORBIT_TEST_DATABASE(database);
        CustomerStore store(database.location());
        QVERIFY(store.browse().isEmpty());

        // Single and double quotes in the key, name and address show that values reach the table
        // as bound data, not as part of the statement text.
        Customer quoted = customer(QStringLiteral("กข-1'\""), QStringLiteral("O'Neil \"ช่างเอก\""),
                                   QStringLiteral("ซอย 'สาม' \"สี่\""));
        quoted.add2 = QStringLiteral("'; drop table customer; --");
        quoted.tel = QStringLiteral("02-'1'");
        quoted.fax = QStringLiteral("\"");
        quoted.brand = QStringLiteral("ฮอนด้า \"ซีวิค\"");
        const Customer second = customer(QStringLiteral("B2"), QStringLiteral("วิภา"));
        const Customer third = customer(QStringLiteral("A3"), QStringLiteral("สมชาย"));
        store.insert(quoted);
        store.insert(second);
        store.insert(third);
        // The expected order is the order written, not the key order: B2 comes before A3.
        QCOMPARE(store.browse(), (QList<Customer>{quoted, second, third}));

        Customer changed = second;
        changed.name = QStringLiteral("วิภา 'ใหม่'");
        changed.add1 = QStringLiteral("1/2 \"ถนน\"");
        changed.cre = QStringLiteral("30 วัน");
        changed.group = QStringLiteral("C");
        changed.type = QStringLiteral("แอร์");
        changed.brand = QStringLiteral("ไดกิ้น");
        changed.taxId = QStringLiteral("0105536000313");
        changed.branch = QStringLiteral("00002");
        // The update is found by key, so changed must keep second's key.
        store.update(changed);
        const QList<Customer> afterUpdate = store.browse();
        QCOMPARE(afterUpdate.size(), 3);
        // contains is used because the order after an update is not part of what is checked.
        QVERIFY(afterUpdate.contains(changed));
        QVERIFY(afterUpdate.contains(quoted));
        QVERIFY(afterUpdate.contains(third));

        // remove returns the number of rows deleted: 1 the first time, 0 once the row is gone and
        // 0 for an empty key.
        QCOMPARE(store.remove(quoted.no), 1);
        QCOMPARE(store.remove(quoted.no), 0);
        QCOMPARE(store.remove(QString()), 0);
        QCOMPARE(store.browse().size(), 2);
        QVERIFY(!store.browse().contains(quoted));
    }

    // The store itself refuses a tax ID that fails its check, and a branch that does not
    // go with the tax ID (one without the other); nothing is written.
    void refusesTaxIdAndBranchThatDoNotFit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<QString>("branch");
        for (const char *engine : {"sqlite", "postgresql"}) {
            QTest::addRow("%s wrong check digit", engine) << engine << QStringLiteral("0105536000314") << QStringLiteral("00000");
            QTest::addRow("%s tax ID without branch", engine) << engine << QStringLiteral("0105536000313") << QString();
            QTest::addRow("%s branch without tax ID", engine) << engine << QString() << QStringLiteral("00001");
            QTest::addRow("%s branch not five digits", engine) << engine << QStringLiteral("0105536000313") << QStringLiteral("1");
        }
    }
    void refusesTaxIdAndBranchThatDoNotFit()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, taxId);
        QFETCH(QString, branch);
        CustomerStore store(database.location());
        Customer refused = customer(QStringLiteral("A1"), QStringLiteral("บริษัท หนึ่ง จำกัด"));
        refused.taxId = taxId;
        refused.branch = branch;
        try {
            store.insert(refused);
            QFAIL("written");
        } catch (const DbError &error) {
            // Invalid marks a refusal by the store's own checks, as opposed to Constraint from the
            // table below.
            QCOMPARE(error.condition(), EngineCondition::Invalid);
        }
        QVERIFY(store.browse().isEmpty());
    }

    // The key look-up takes the key as a whole, letter case included.
    void keyTakenMatchesExactly_data()
    {
        TestDatabase::addEngineRows();
    }
    void keyTakenMatchesExactly()
    {
        ORBIT_TEST_DATABASE(database);
        CustomerStore store(database.location());
        store.insert(customer(QStringLiteral("A10"), QStringLiteral("one")));
        store.insert(customer(QStringLiteral("B'7"), QStringLiteral("two")));
        // Only the whole key matches: a prefix (A1, A), a longer key (A100) or another letter case
        // (a10) all miss.
        QVERIFY(store.keyTaken(QStringLiteral("A10")));
        QVERIFY(store.keyTaken(QStringLiteral("B'7")));
        QVERIFY(!store.keyTaken(QStringLiteral("A1")));
        QVERIFY(!store.keyTaken(QStringLiteral("A")));
        QVERIFY(!store.keyTaken(QStringLiteral("a10")));
        QVERIFY(!store.keyTaken(QStringLiteral("A100")));
        QVERIFY(!store.keyTaken(QString()));
    }

    // A value longer than its column is refused before anything is written, on insert
    // and on update alike; a value that just fits is stored whole.
    void refusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        // Each column paired with the widest value, in characters, that it takes.
        const QList<QPair<const char *, int>> columns{{"cust_no", 20},  {"cust_name", 100}, {"cust_add1", 80},
                                                      {"cust_zip", 5},  {"cust_tel", 25},   {"cust_cre", 6},
                                                      {"cust_group", 1}, {"cust_type", 40}, {"cust_brand", 40}};
        for (const char *engine : {"sqlite", "postgresql"})
            for (const auto &[column, width] : columns)
                QTest::addRow("%s %s", engine, column)
                    << QString::fromLatin1(engine) << QString::fromLatin1(column) << width;
    }
    void refusesWhatDoesNotFit()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, column);
        QFETCH(int, width);
        const auto set = [&](Customer &c, const QString &value) {
            // Points at the Customer field for the column under test; any name not listed falls to
            // brand.
            QString *field = column == QLatin1String("cust_no")      ? &c.no
                             : column == QLatin1String("cust_name")  ? &c.name
                             : column == QLatin1String("cust_add1")  ? &c.add1
                             : column == QLatin1String("cust_zip")   ? &c.zip
                             : column == QLatin1String("cust_tel")   ? &c.tel
                             : column == QLatin1String("cust_cre")   ? &c.cre
                             : column == QLatin1String("cust_group") ? &c.group
                             : column == QLatin1String("cust_type")  ? &c.type
                                                                     : &c.brand;
            *field = value;
        };
        CustomerStore store(database.location());
        const Customer original = customer(QStringLiteral("K1"), QStringLiteral("เดิม"));
        store.insert(original);

        Customer tooLong = customer(QStringLiteral("K2"), QStringLiteral("ใหม่"));
        set(tooLong, QString(width + 1, QChar(u'ก')));
        try {
            store.insert(tooLong);
            QFAIL("an over-long value was taken");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::Invalid);
            // The error text must name the offending column in capitals.
            QVERIFY2(error.text().contains(column.toUpper()), qPrintable(error.text()));
        }
        // For cust_no only insert is tried; update is checked for the other columns.
        if (column != QLatin1String("cust_no")) {
            Customer changed = original;
            set(changed, QString(width + 1, QChar(u'x')));
            QVERIFY_THROWS_EXCEPTION(DbError, store.update(changed));
        }
        // Both refusals left the first row as it was and added nothing.
        QCOMPARE(store.browse(), QList<Customer>{original});

        Customer fits = customer(QStringLiteral("K3"), QStringLiteral("พอดี"));
        // A credit term must still be one: "สด" or days.
        set(fits, column == QLatin1String("cust_cre") ? QStringLiteral("999วัน") : QString(width, QChar(u'ข')));
        store.insert(fits);
        QVERIFY(store.browse().contains(fits));
    }

    // A second row with a key already used is refused by the table, and reported.
    void duplicateKeyRefused_data() { TestDatabase::addEngineRows(); }
    void duplicateKeyRefused()
    {
        ORBIT_TEST_DATABASE(database);
        CustomerStore store(database.location());
        store.insert(customer(QStringLiteral("A10"), QStringLiteral("first")));
        try {
            store.insert(customer(QStringLiteral("A10"), QStringLiteral("second")));
            QFAIL("a second A10 was taken");
        } catch (const DbError &error) {
            // A repeated key is refused by the table itself, reported as Constraint.
            QCOMPARE(error.condition(), EngineCondition::Constraint);
        }
        QCOMPARE(store.browse().size(), 1);
        // The row kept is the first one written.
        QCOMPARE(store.browse().first().name, QStringLiteral("first"));
    }
};

QTEST_GUILESS_MAIN(CustomerStoreTest)
#include "customerstore_test.moc"
