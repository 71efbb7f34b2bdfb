/*
 * Tests editRow, postRow and removeRow, the shared handlers that run a TableDataset operation and
 * answer its failures through a dialogs object, on the sqlite and postgresql engines. Each test
 * opens its own database through ORBIT_TEST_DATABASE, seeds rows with the static helpers, and
 * often opens a second connection named other that deletes, changes or locks rows behind the first
 * connection's dataset. FakeDialogs records every message shown and supplies canned answers, so
 * each test checks both the handler's boolean result and the exact text the user would see. Rows
 * are read back through a separate query to prove what really reached the database.
 */
#include "data/statement.h"
#include "data/tabledataset.h"
#include "data/transaction.h"
#include "support/fakedialogs.h"
#include "support/testdatabase.h"
#include "widgets/errorhandlers.h"

#include <QTest>

// The shared answers to failed row operations, on real conflicts: two program copies
// work on one database; this connection edits rows through a table dataset while
// `other` changes, deletes or locks them.
class ErrorHandlersTest : public QObject
{
    Q_OBJECT

private:
    // Inserts straight through a statement with bound parameters, so a dataset sees the row only
    // once it opens or refreshes.
    static void addCustomer(Connection &c, const QString &code, const QString &name)
    {
        Statement insert(c);
        insert << QStringLiteral(" insert into customer (cust_no, cust_name) values (:pcust_no, :pcust_name) ");
        insert.bind(QStringLiteral(":pcust_no"), code).bind(QStringLiteral(":pcust_name"), name);
        insert.execute();
    }

    static QString nameOf(Connection &c, const QString &code)
    {
        Statement select(c);
        select << QStringLiteral(" select cust_name from customer where cust_no = :pcust_no ");
        select.bind(QStringLiteral(":pcust_no"), code);
        select.open();
        return select.next() ? select.value(0).toString() : QStringLiteral("<none>");
    }

    // The SQL must use the :pcust_no parameter, which is always bound to code.
    static void run(Connection &c, const QString &sql, const QString &code)
    {
        Statement statement(c);
        statement << sql;
        statement.bind(QStringLiteral(":pcust_no"), code);
        statement.execute();
    }


private slots:

    void editAndAddRows_data() { TestDatabase::addEngineRows(); }
    void editAndAddRows()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        addCustomer(*c, QStringLiteral("A1"), QStringLiteral("เดิม"));
        FakeDialogs dialogs;
        TableDataset customers(*c, QStringLiteral("CUSTOMER"));
        customers.open();
        // Editing and posting a clean row shows no dialog; the name with double quotes and an
        // apostrophe checks that values reach the database intact.
        QVERIFY(editRow(customers, dialogs));
        customers.setValue(QStringLiteral("CUST_NAME"), QStringLiteral("ใหม่ \"ร้าน\" O'Neil"));
        QVERIFY(postRow(customers, dialogs));
        // After insert and post, the cursor stays on the new row B2.
        customers.insert();
        customers.setValue(QStringLiteral("cust_no"), QStringLiteral("B2"));
        customers.setValue(QStringLiteral("cust_name"), QStringLiteral("สอง"));
        QVERIFY(postRow(customers, dialogs));
        QCOMPARE(customers.value(QStringLiteral("cust_no")).toString(), QStringLiteral("B2"));
        QCOMPARE(dialogs.shown.size(), 0);
        QCOMPARE(nameOf(*c, QStringLiteral("A1")), QStringLiteral("ใหม่ \"ร้าน\" O'Neil"));
        QCOMPARE(nameOf(*c, QStringLiteral("B2")), QStringLiteral("สอง"));

        // A cancelled edit leaves the row as it was.
        QVERIFY(customers.locate(QStringLiteral("cust_no"), QStringLiteral("A1")));
        QVERIFY(editRow(customers, dialogs));
        customers.setValue(QStringLiteral("cust_name"), QStringLiteral("ทิ้ง"));
        customers.cancel();
        QCOMPARE(customers.value(QStringLiteral("cust_name")).toString(), QStringLiteral("ใหม่ \"ร้าน\" O'Neil"));
    }

    void duplicateKeyIsAConstraint_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s customer", qPrintable(engine)) << engine << "customer" << "cust_no" << "A1";
            // This row inserts ADMIN into market.usrname, so the clash it expects does not involve
            // the seeded customer.
            QTest::addRow("%s login in other case", qPrintable(engine)) << engine << "market" << "usrname" << "ADMIN";
        }
    }
    void duplicateKeyIsAConstraint()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        auto c = database.connect();
        addCustomer(*c, QStringLiteral("A1"), QStringLiteral("หนึ่ง"));
        FakeDialogs dialogs;
        TableDataset rows(*c, table);
        rows.open();
        const int before = rows.count();
        rows.insert();
        rows.setValue(field, value);
        // A failed post returns false, shows one error ending with the constraint advice, and
        // leaves the dataset in Insert state so the user can change the row and post again.
        QVERIFY(!postRow(rows, dialogs));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QVERIFY2(dialogs.lastText().endsWith(
                     QStringLiteral(". Please change the record to make the constraint satisfied and re-post the record.")),
                 qPrintable(dialogs.lastText()));
        // The fixed ending is 83 characters, so a text longer than 90 must carry something before
        // it.
        QVERIFY(dialogs.lastText().size() > 90); // begins with the engine's own text
        QCOMPARE(rows.state(), TableDataset::State::Insert);
        // Cancel and refresh show the refused row never reached the table: the count equals
        // before.
        rows.cancel();
        rows.refresh();
        QCOMPARE(rows.count(), before);
    }

    void lockedWriteRetriesOrAborts_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("retry");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s yes retries", qPrintable(engine)) << engine << true;
            QTest::addRow("%s no aborts", qPrintable(engine)) << engine << false;
        }
    }
    void lockedWriteRetriesOrAborts()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(bool, retry);
        auto mine = database.connect(QStringLiteral("mine"));
        auto other = database.connect(QStringLiteral("other"));
        addCustomer(*mine, QStringLiteral("A1"), QStringLiteral("เดิม"));

        TableDataset customers(*mine, QStringLiteral("customer"));
        customers.open();
        FakeDialogs dialogs;
        QVERIFY(editRow(customers, dialogs));
        customers.setValue(QStringLiteral("cust_name"), QStringLiteral("แก้แล้ว"));

        // The other program holds the row in an open transaction without changing it.
        auto hold = std::make_unique<Transaction>(*other);
        // The no-op update takes a row lock inside other's open transaction without changing the
        // name, so mine's post meets a locked row.
        run(*other, QStringLiteral(" update customer set cust_name = cust_name where cust_no = :pcust_no "),
            QStringLiteral("A1"));
        // One canned answer, yes to retry or no to abort; whileAsking commits other's transaction
        // while the question is shown, so the lock is gone by the time a retry runs.
        dialogs.answers = {retry};
        dialogs.whileAsking = [&](const QString &) { hold->commit(); };

        // postRow returns true only on the retry path; exactly one Yes/No warning appears either
        // way, and other reads the new name only after a retry.
        QCOMPARE(postRow(customers, dialogs), retry);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].kind, FakeDialogs::Kind::WarningYesNo);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("The table is locked. Do you want to try to post this record again?"));
        QCOMPARE(nameOf(*other, QStringLiteral("A1")), retry ? QStringLiteral("แก้แล้ว") : QStringLiteral("เดิม"));
    }

    void rowDeletedElsewhere_data() { TestDatabase::addEngineRows(); }
    void rowDeletedElsewhere()
    {
        ORBIT_TEST_DATABASE(database);
        auto mine = database.connect(QStringLiteral("mine"));
        auto other = database.connect(QStringLiteral("other"));
        addCustomer(*mine, QStringLiteral("A1"), QStringLiteral("หนึ่ง"));
        addCustomer(*mine, QStringLiteral("B2"), QStringLiteral("สอง"));
        TableDataset customers(*mine, QStringLiteral("customer"));
        customers.open();
        QCOMPARE(customers.count(), 2);
        // Deleted through other after customers was opened, so the dataset still holds A1 as its
        // current row.
        run(*other, QStringLiteral(" delete from customer where cust_no = :pcust_no "), QStringLiteral("A1"));

        // Editing the vanished row: told so, the rows are re-read and the edit goes on
        // with the refreshed data.
        FakeDialogs dialogs;
        // editRow still returns true: after the message the rows are re-read, leaving only B2, and
        // editing goes on there.
        QVERIFY(editRow(customers, dialogs));
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("Record ถูกลบ โดยผู้ใช้คนอื่น . ข้อมูลจะถูกปรับปรุง ให้เป็นปัจจุบัน")});
        QCOMPARE(customers.count(), 1);
        QCOMPARE(customers.value(QStringLiteral("cust_no")).toString(), QStringLiteral("B2"));
        // Cancelled so the dataset is back in browse state before removeRow.
        customers.cancel();

        // Deleting a row someone else deleted first.
        run(*other, QStringLiteral(" delete from customer where cust_no = :pcust_no "), QStringLiteral("B2"));
        FakeDialogs again;
        // removeRow returns false, shows its own message and re-reads the rows, leaving none.
        QVERIFY(!removeRow(customers, again));
        QCOMPARE(again.texts(), QStringList{QStringLiteral(
                                    "Record ที่ต้องการลบ ได้ถูกลบไปแล้วโดยผู้ใช้คนอื่น .ข้อมูลจะถูกปรับปรุง ให้เป็นปัจจุบัน .")});
        QCOMPARE(customers.count(), 0);
    }

    void rowChangedElsewhere_data() { TestDatabase::addEngineRows(); }
    void rowChangedElsewhere()
    {
        ORBIT_TEST_DATABASE(database);
        auto mine = database.connect(QStringLiteral("mine"));
        auto other = database.connect(QStringLiteral("other"));
        addCustomer(*mine, QStringLiteral("A1"), QStringLiteral("หนึ่ง"));
        TableDataset customers(*mine, QStringLiteral("customer"));
        customers.open();
        const QString modified = QStringLiteral("Record  modified โดยผู้ใช้คนอื่น . ข้อมูลจะถูกปรับปรุง ให้เป็นปัจจุบัน");

        // Changed before the edit began: refreshed, and the edit starts from the new values.
        run(*other, QStringLiteral(" update customer set cust_name = 'คนอื่นแก้' where cust_no = :pcust_no "), QStringLiteral("A1"));
        FakeDialogs dialogs;
        // editRow notices the changed name, shows the modified message once and carries on from
        // the other user's value.
        QVERIFY(editRow(customers, dialogs));
        QCOMPARE(dialogs.texts(), QStringList{modified});
        QCOMPARE(customers.value(QStringLiteral("cust_name")).toString(), QStringLiteral("คนอื่นแก้"));

        // Changed while being edited: the save does not overwrite the other user's work.
        customers.setValue(QStringLiteral("cust_name"), QStringLiteral("ของฉัน"));
        // other changes cust_tel, a column mine is not editing, yet the post of cust_name is still
        // refused and the other user's name stays.
        run(*other, QStringLiteral(" update customer set cust_tel = '02-1' where cust_no = :pcust_no "), QStringLiteral("A1"));
        FakeDialogs onSave;
        QVERIFY(!postRow(customers, onSave));
        QCOMPARE(onSave.texts(), QStringList{modified});
        QCOMPARE(nameOf(*other, QStringLiteral("A1")), QStringLiteral("คนอื่นแก้"));
        // After the refusal the dataset is back in Browse with re-read values, showing other's
        // 02-1.
        QCOMPARE(customers.state(), TableDataset::State::Browse);
        QCOMPARE(customers.value(QStringLiteral("cust_tel")).toString(), QStringLiteral("02-1"));

        // Changed before a delete: not deleted.
        run(*other, QStringLiteral(" update customer set cust_tel = '02-2' where cust_no = :pcust_no "), QStringLiteral("A1"));
        FakeDialogs onDelete;
        QVERIFY(!removeRow(customers, onDelete));
        QCOMPARE(onDelete.texts(), QStringList{QStringLiteral("Record ที่จะลบถูกเปลี่ยนแปลง แก้ไข โดยผู้ใช้คนอื่น.  ลองอีกครั้ง .")});
        QCOMPARE(nameOf(*other, QStringLiteral("A1")), QStringLiteral("คนอื่นแก้"));
        QVERIFY(removeRow(customers, onDelete));
        QCOMPARE(nameOf(*other, QStringLiteral("A1")), QStringLiteral("<none>"));
    }

    void rowWithoutKey_data() { TestDatabase::addEngineRows(); }
    void rowWithoutKey()
    {
        // The document-number row has no key: it is found by all of its values.
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        // With the single Que row, editing and posting must update that row in place rather than
        // add one, so the count stays at 1.
        TableDataset numbers(*c, QStringLiteral("Que"));
        numbers.open();
        QCOMPARE(numbers.count(), 1);
        FakeDialogs dialogs;
        QVERIFY(editRow(numbers, dialogs));
        // The field is named in upper case here and read back in lower case below, as CUST_NAME
        // and cust_name are in editAndAddRows.
        numbers.setValue(QStringLiteral("QUE_INV_V"), QStringLiteral("SRVV2000001"));
        QVERIFY(postRow(numbers, dialogs));
        numbers.refresh();
        QCOMPARE(numbers.count(), 1);
        QCOMPARE(numbers.value(QStringLiteral("que_inv_v")).toString(), QStringLiteral("SRVV2000001"));
    }

    void overlongValueIsRefusedOnPost_data() { TestDatabase::addEngineRows(); }
    void overlongValueIsRefusedOnPost()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        TableDataset types(*c, QStringLiteral("type"));
        types.open();
        types.insert();
        // TOOLONG has seven characters, over the five type_no allows; the post is refused with a
        // message naming TYPE.TYPE_NO and its limit.
        types.setValue(QStringLiteral("type_no"), QStringLiteral("TOOLONG"));
        FakeDialogs dialogs;
        QVERIFY(!postRow(types, dialogs));
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("ข้อความในช่อง TYPE.TYPE_NO ยาวเกิน 5 ตัวอักษร")});
        types.cancel();
        types.refresh();
        // A count of 2 shows the refused row was not added to the rows already in the table.
        QCOMPARE(types.count(), 2);
    }
};

QTEST_GUILESS_MAIN(ErrorHandlersTest)
#include "errorhandlers_test.moc"
