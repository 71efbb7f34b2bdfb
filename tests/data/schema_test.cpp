/*
 * Checks what a newly created database holds and how values travel in and out of it, on SQLite and
 * on PostgreSQL. Most tests are data-driven, with one row per engine, and open their database
 * through ORBIT_TEST_DATABASE before connecting. The helpers columnsOf and single run one
 * Statement each and hand back a record or a single value, and the tests compare these with fixed
 * expectations. The covered ground runs from table layout, first rows, upgrading an older
 * database, the sample shop and refused installs through to quoting, value checks, SQLite plans,
 * dates, date-times and transactions.
 */
#include "common/passwordhash.h"
#include "data/installer.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "sample/sampleshop.h"
#include "support/fakeclock.h"
#include "support/testdatabase.h"

#include <QScopeGuard>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTest>

#include <cmath>

// What a newly created database holds, and how values travel in and out of it.
class SchemaTest : public QObject
{
    Q_OBJECT

private:
    // The condition "1 = 0" matches no row, but the record still carries every column name, so a
    // table's columns can be counted without reading data, and an empty table works the same way.
    static QSqlRecord columnsOf(Connection &connection, const QString &table)
    {
        Statement select(connection);
        select << QStringLiteral(" select * from %1 where 1 = 0 ").arg(table);
        select.open();
        return select.record();
    }

    // Returns the first column of the first row, or an invalid QVariant when there is no row, so
    // toInt() then gives 0; a count(*) query always yields one row.
    static QVariant single(Connection &connection, const QString &sql)
    {
        Statement select(connection);
        select << sql;
        select.open();
        return select.next() ? select.value(0) : QVariant();
    }

private slots:
    // Each row is one table on one engine: 19 tables times 2 engines gives 38 rows. The samples
    // are only some of each table's columns; the exact count catches any column added or lost.
    // Table and column names are in mixed case, and the lookups still find them.
    void everyTableAndColumn_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("someColumns");
        const struct { const char *table; int columns; QStringList sample; } tables[]{
            {"CRESTSYS", 52, {"OF_ID", "of_name", "PREFIX9", "FOOT4", "OF_LOGO", "COM_PORT", "OF_BRANCH", "OF_PROMPTPAY"}},
            {"Sys_Sys", 62, {"PREFIX1", "VIEW4", "BILL_DEFAULT", "TAX_RATE", "SKIN1", "VIEW10", "PRN_COPY", "EDIT_VAT"}},
            {"QUE", 14, {"QUE_SRV_N", "QUE_INV_V", "que_ord_n", "QUE_RET_V"}},
            {"Market", 34, {"USRNAME", "PASSWD", "NAME", "POSITION", "AC1", "AC30"}},
            {"CUSTOMER", 27, {"CUST_NO", "CUST_BRAND", "CUST_DAMAGE", "CUST_REM", "CUST_CARD", "CUST_BRANCH", "CUST_LIMIT"}},
            {"Supply", 18, {"CUST_NO", "CUST_NAME", "CUST_GROUP", "CUST_CARD", "CUST_BRANCH"}},
            {"SALE", 9, {"SALE_NO", "SALE_COM", "SALARY"}},
            {"TYPE", 2, {"TYPE_NO", "TYPE_NAME"}},
            {"Product", 30, {"PRO_NO", "PRO_SP5", "CUT_STOCK", "PRO_TOTAL", "PRO_RORDER", "PRO_MEMO", "FP"}},
            {"G_SALE", 24, {"BILL_ID", "BILL_NO", "APP_DATE", "GRAND_TOTAL", "REM", "FG_CANCEL", "REPLACES"}},
            {"g_buy", 24, {"bill_id", "end_date", "fg_paid", "sup_inv_no", "sup_inv_date"}},
            {"OUTSTOCK", 26, {"BILL_ID", "ACCESSORY_NO", "STK_POST", "FG_CLEAR", "PROJ_TYPE"}},
            {"InStock", 26, {"ACCESSORY_SN", "WARN_DATE", "DISC_RATE"}},
            {"QUE_WORK", 4, {"QUE_ID", "QUE_NO", "QUE_BEG", "QUE_LIVE"}},
            {"BILL_LOG", 8, {"LOG_ID", "LOG_TIME", "USRNAME", "BILL_NO", "BEFORE_TEXT", "AFTER_TEXT"}},
            {"Debt_Note", 15, {"NOTE_NO", "NOTE_KIND", "NOTE_DATE", "BILL_NO", "OLD_VALUE", "NEW_VALUE", "DIFF", "VAT", "REASON"}},
            {"DEBT_LINE", 13, {"NOTE_NO", "LINE_KIND", "SRC_ID", "ACCESSORY_NO", "QTY", "TOTAL", "TAX_RATE", "STK_POST"}},
            {"Payment", 11, {"RCPT_NO", "PAY_DATE", "CUST_NO", "AMOUNT", "METHOD", "REF", "WHT", "WHT_CERT", "ON_BILL"}},
            {"PAY_BILL", 5, {"RCPT_NO", "BILL_NO", "AMOUNT", "WHT"}},
        };
        // Engines form the outer loop, so the row names read "sqlite CRESTSYS" and so on, and each
        // engine's tables stay together.
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")})
            for (const auto &t : tables)
                QTest::addRow("%s %s", qPrintable(engine), t.table)
                    << engine << QString::fromLatin1(t.table) << t.columns << t.sample;
    }

    // Compares the exact column count, then looks up each sample by name. QVERIFY2 prints the
    // column that could not be found.
    void everyTableAndColumn()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, table);
        QFETCH(int, columns);
        QFETCH(QStringList, someColumns);
        auto connection = database.connect();
        const QSqlRecord record = columnsOf(*connection, table);
        QCOMPARE(record.count(), columns);
        for (const QString &column : someColumns)
            QVERIFY2(record.indexOf(column) >= 0, qPrintable(column));
    }

    void firstRows_data() { TestDatabase::addEngineRows(); }
    // A new database has one row in each of crestsys, sys_sys and que, plus the two product types
    // "0" and "1", and a settings row with its defaults.
    void firstRows()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        QCOMPARE(single(*c, QStringLiteral("select count(*) from crestsys")).toInt(), 1);
        QCOMPARE(single(*c, QStringLiteral("select count(*) from sys_sys")).toInt(), 1);
        QCOMPARE(single(*c, QStringLiteral("select count(*) from que")).toInt(), 1);
        QCOMPARE(single(*c, QStringLiteral("select type_name from type where type_no = '0'")).toString(), QStringLiteral("อะไหล่"));
        QCOMPARE(single(*c, QStringLiteral("select type_name from type where type_no = '1'")).toString(), QStringLiteral("บริการ"));

        Statement settings(*c);
        settings << QStringLiteral(" select * from sys_sys ");
        settings.open();
        QVERIFY(settings.next());
        // Each of the first four prefixes, prefix1 to prefix4, is four characters long. Only
        // prefix7 is compared with a fixed text.
        for (int kind = 1; kind <= 4; ++kind)
            QCOMPARE(settings.value(QStringLiteral("prefix%1").arg(kind)).toString().size(), 4);
        QCOMPARE(settings.value(QStringLiteral("prefix7")).toString(), QStringLiteral("RCPT"));
        QCOMPARE(settings.value(QStringLiteral("view1")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("view5")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("bill_default")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("tax_rate")).toDouble(), 7.0);
        QCOMPARE(settings.value(QStringLiteral("com_port")).toString(), QStringLiteral("1"));
        QCOMPARE(settings.value(QStringLiteral("skin1")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("prn_preview")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("prn_logo")).toString(), QStringLiteral("1"));

        // The administrator's password is kept only as a hash that verifies.
        Statement user(*c);
        // Looks up the administrator created at install. ac1 must be 1 for this user.
        user << QStringLiteral(" select passwd, ac1 from market where usrname = :pusrname ");
        user.bind(QStringLiteral(":pusrname"), TestDatabase::AdminName);
        user.open();
        QVERIFY(user.next());
        QCOMPARE(user.value(1).toInt(), 1);
        // The stored text must differ from the password itself, must verify against it, and must
        // fail against the upper-cased password, so verification is case-sensitive.
        QVERIFY(user.value(0).toString() != TestDatabase::AdminPassword);
        QVERIFY(PasswordHash::verify(user.value(0).toString(), TestDatabase::AdminPassword));
        QVERIFY(!PasswordHash::verify(user.value(0).toString(), TestDatabase::AdminPassword.toUpper()));
    }

    // A database of an earlier version lacks the columns and tables added since (the
    // branches, the supplier's invoice, cancelled invoices, credit and debit notes):
    // bringing it up to date adds them, empty, and every row keeps what it held.
    void olderDatabaseGetsLaterColumns_data() { TestDatabase::addEngineRows(); }
    // Builds the sample shop, then imitates an older database on a separate connection. That
    // connection drops the later columns and tables, clears prefix7 and snapshots the kept rows,
    // and its block ends before the upgrade connection opens.
    void olderDatabaseGetsLaterColumns()
    {
        ORBIT_TEST_DATABASE(database);
        sampleshop::build(database.location(), FakeClock());
        // Ten table and column pairs are dropped here. After the upgrade, each must exist again
        // and hold only nulls.
        const QList<std::pair<QString, QString>> later{
            {QStringLiteral("crestsys"), QStringLiteral("of_branch")},
            {QStringLiteral("customer"), QStringLiteral("cust_branch")},
            {QStringLiteral("supply"), QStringLiteral("cust_branch")},
            {QStringLiteral("g_buy"), QStringLiteral("sup_inv_no")},
            {QStringLiteral("g_buy"), QStringLiteral("sup_inv_date")},
            {QStringLiteral("g_sale"), QStringLiteral("fg_cancel")},
            {QStringLiteral("g_sale"), QStringLiteral("replaces")},
            {QStringLiteral("sys_sys"), QStringLiteral("edit_vat")},
            {QStringLiteral("crestsys"), QStringLiteral("of_promptpay")},
            {QStringLiteral("customer"), QStringLiteral("cust_limit")}};
        // This list is in drop order. The compare after the upgrade checks the installer's own
        // order instead: debt_note, debt_line, payment, then pay_bill.
        const QStringList laterTables{QStringLiteral("debt_line"), QStringLiteral("debt_note"), QStringLiteral("pay_bill"),
                                      QStringLiteral("payment")};
        // These queries read only columns that exist before and after the upgrade. Each is ordered
        // by its key, so the row lists compare one to one.
        const QStringList kept{
            QStringLiteral("select of_id, of_name, of_taxid from crestsys order by of_id"),
            QStringLiteral("select cust_no, cust_name, cust_card, cust_tel from customer order by cust_no"),
            QStringLiteral("select cust_no, cust_name, cust_card, cust_tel from supply order by cust_no"),
            QStringLiteral("select bill_no, bill_date, cust_no, total, vat, grand_total from g_buy order by bill_no")};
        // Turns each row into its values joined by "|". A null becomes an empty string, so null
        // and empty text look the same here.
        const auto rowsOf = [](Connection &connection, const QString &sql) {
            Statement select(connection);
            select << sql;
            select.open();
            QStringList rows;
            while (select.next()) {
                QStringList values;
                for (int i = 0; i < select.record().count(); ++i)
                    values.append(select.value(i).toString());
                rows.append(values.join(QLatin1Char('|')));
            }
            return rows;
        };
        QList<QStringList> before;
        {
            auto c = database.connect(QStringLiteral("older"));
            for (const auto &[table, column] : later)
                c->run(QStringLiteral("alter table %1 drop column %2").arg(table, column));
            for (const QString &table : laterTables)
                c->run(QStringLiteral("drop table %1").arg(table));
            // Receipts were not numbered then.
            c->run(QStringLiteral("update sys_sys set prefix7 = null"));
            for (const QString &sql : kept)
                before.append(rowsOf(*c, sql));
        }
        // Index 1 is customer and index 3 is g_buy. Both must have rows, or the later comparison
        // of kept rows would pass with nothing to compare.
        QVERIFY(!before[1].isEmpty() && !before[3].isEmpty());

        {
            auto c = database.connect(QStringLiteral("upgrade"));
            // The first upgrade adds exactly the four missing tables and reports them in this
            // order.
            QCOMPARE(Installer(*c).addMissingTables(),
                     QStringList({QStringLiteral("debt_note"), QStringLiteral("debt_line"), QStringLiteral("payment"),
                                  QStringLiteral("pay_bill")}));
        }
        auto c = database.connect(QStringLiteral("after"));
        for (const QString &table : laterTables)
            QVERIFY2(c->hasTable(table), qPrintable(table));
        for (const auto &[table, column] : later) {
            QVERIFY2(c->hasColumn(table, column), qPrintable(table + QLatin1Char('.') + column));
            // No row may hold a value in an added column. For example, every existing customer row
            // gets cust_branch as null.
            QCOMPARE(single(*c, QStringLiteral("select count(*) from %1 where %2 is not null").arg(table, column)).toInt(), 0);
        }
        for (int i = 0; i < kept.size(); ++i)
            QCOMPARE(rowsOf(*c, kept[i]), before[i]);
        // prefix7 was set to null above, and the upgrade puts back "RCPT", the same value a new
        // database starts with.
        QCOMPARE(single(*c, QStringLiteral("select prefix7 from sys_sys")).toString(), QStringLiteral("RCPT"));
        // Brought up to date once, there is nothing more to add.
        QCOMPARE(Installer(*c).addMissingTables(), QStringList());
    }

    void sampleShopAndNoDuplicateInstall_data() { TestDatabase::addEngineRows(); }
    // Counts the sample shop's rows with lower bounds only. A second install must then throw and
    // leave the single user, the customer count and the bill count as they were.
    void sampleShopAndNoDuplicateInstall()
    {
        ORBIT_TEST_DATABASE(database);
        sampleshop::build(database.location(), FakeClock());
        auto c = database.connect();
        // Both counts are kept, so they can be compared again after the refused second install.
        const int customers = single(*c, QStringLiteral("select count(*) from customer")).toInt();
        const int bills = single(*c, QStringLiteral("select count(*) from g_sale")).toInt();
        QVERIFY(customers >= 20);
        QVERIFY(single(*c, QStringLiteral("select count(*) from supply")).toInt() >= 5);
        QVERIFY(single(*c, QStringLiteral("select count(*) from sale")).toInt() >= 3);
        QVERIFY(single(*c, QStringLiteral("select count(*) from product")).toInt() >= 30);
        QVERIFY(bills > 0);
        Installer installer(*c);
        QVERIFY(installer.isInstalled());
        QVERIFY(installer.hasUsers());
        // A second install fails as a whole and leaves the first one intact.
        QVERIFY_THROWS_EXCEPTION(DbError, installer.install(QStringLiteral("other"), QStringLiteral("pass-word")));
        QCOMPARE(single(*c, QStringLiteral("select count(*) from market")).toInt(), 1);
        QCOMPARE(single(*c, QStringLiteral("select count(*) from customer")).toInt(), customers);
        QCOMPARE(single(*c, QStringLiteral("select count(*) from g_sale")).toInt(), bills);
    }

    void refusedAdministrator_data()
    {
        // Three refusals: a name of only spaces, a name of 22 characters against a limit of 16,
        // and a password of three characters.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::newRow("blank name") << "   " << "secret-1";
        QTest::newRow("name over 16") << "a-very-long-login-name" << "secret-1";
        QTest::newRow("short password") << "boss" << "abc";
    }
    void refusedAdministrator()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        // The check returns a non-empty message for each case. The install with the same values
        // must throw, and the database must still not count as installed.
        QVERIFY(!Installer::checkAdministrator(name, password).isEmpty());
        TestDatabase database(QStringLiteral("sqlite"), false);
        auto c = database.connect();
        QVERIFY_THROWS_EXCEPTION(DbError, Installer(*c).install(name, password));
        QVERIFY(!Installer(*c).isInstalled());
    }

    void quotesRoundTrip_data() { TestDatabase::addEngineRows(); }
    void quotesRoundTrip()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        // Holds both quote kinds, Thai text and a statement-like tail. Because it is bound as a
        // parameter, it must come back unchanged and run nothing.
        const QString name = QStringLiteral("O'Brien \"Bobby\" ร้าน'ช่าง\"; drop table customer; --");
        Statement insert(*c);
        insert << QStringLiteral(" insert into customer ") << QStringLiteral(" (cust_no, cust_name) ")
               << QStringLiteral(" values (:pcust_no, :pcust_name) ");
        insert.bind(QStringLiteral(":pcust_no"), QStringLiteral("A'1\"")).bind(QStringLiteral(":pcust_name"), name);
        insert.execute();
        Statement select(*c);
        // The table is written as "Customer" here, and the field is read below as "CUST_NAME".
        // Both must match the lower-case names used in the insert.
        select << QStringLiteral(" select cust_name from Customer where cust_no = :pcust_no ");
        select.bind(QStringLiteral(":pcust_no"), QStringLiteral("A'1\""));
        select.open();
        QVERIFY(select.next());
        QCOMPARE(select.value(QStringLiteral("CUST_NAME")).toString(), name);
    }

    // Six refusals per engine, twelve rows in all. Each expected message names the column as
    // PRODUCT.<COLUMN>, in upper case, with the width where the rule is one.
    void refusesWhatTheColumnCannotHold_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s text over its width", qPrintable(engine))
                << engine << "pro_name" << QVariant(QString(51, QLatin1Char('x')))
                << "ข้อความในช่อง PRODUCT.PRO_NAME ยาวเกิน 50 ตัวอักษร";
            // The Thai word is 15 code points long, over the width of 10, though it is fewer
            // letters on screen.
            QTest::addRow("%s thai text over its width", qPrintable(engine))
                << engine << "pro_unit" << QVariant(QStringLiteral("กิโลกรัมต่อลิตร"))
                << "ข้อความในช่อง PRODUCT.PRO_UNIT ยาวเกิน 10 ตัวอักษร";
            QTest::addRow("%s word in a number", qPrintable(engine))
                << engine << "pro_sprice" << QVariant(QStringLiteral("ten")) << "ช่อง PRODUCT.PRO_SPRICE ต้องเป็นตัวเลข";
            // A NaN passed as a double must be refused like the word "ten".
            QTest::addRow("%s not a number", qPrintable(engine))
                << engine << "pro_sprice" << QVariant(std::nan("")) << "ช่อง PRODUCT.PRO_SPRICE ต้องเป็นตัวเลข";
            QTest::addRow("%s infinity as text", qPrintable(engine))
                << engine << "pro_bprice" << QVariant(QStringLiteral("inf")) << "ช่อง PRODUCT.PRO_BPRICE ต้องเป็นตัวเลข";
            // A date column must refuse a value that carries a time of day.
            QTest::addRow("%s time in a date", qPrintable(engine))
                << engine << "birth" << QVariant(QStringLiteral("2026-12-12 10:00")) << "ช่อง PRODUCT.BIRTH ต้องเป็นวันที่";
        }
    }
    void refusesWhatTheColumnCannotHold()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        auto c = database.connect();
        Statement insert(*c);
        // The check against product runs when execute is called. It must throw DbError with
        // condition Invalid and the exact message, and store no row.
        insert.checkAgainst(QStringLiteral("product"));
        insert << QStringLiteral(" insert into product (pro_no, %1) ").arg(column)
               << QStringLiteral(" values (:ppro_no, :p%1) ").arg(column);
        insert.bind(QStringLiteral(":ppro_no"), QStringLiteral("X1")).bind(QStringLiteral(":p") + column, value);
        try {
            insert.execute();
            QFAIL("the value was accepted");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::Invalid);
            QCOMPARE(error.text(), message);
        }
        QCOMPARE(single(*c, QStringLiteral("select count(*) from product")).toInt(), 0);

        // Even a statement that skips the check can't store it (PostgreSQL itself cuts the
        // time off a date, which leaves a whole date). Non-finite numbers are kept out by
        // the check alone: PostgreSQL's float columns take them.
        if (engine == QLatin1String("postgresql") && column == QLatin1String("birth"))
            return;
        // "ten" does not convert, so isNumber stays false and the test goes on. The NaN and "inf"
        // rows convert to non-finite values and stop here on both engines.
        bool isNumber = false;
        if (const double number = value.toDouble(&isNumber); isNumber && !std::isfinite(number))
            return;
        // The same insert without checkAgainst must still be refused, this time by the database
        // itself.
        Statement unchecked(*c);
        unchecked << QStringLiteral(" insert into product (pro_no, %1) ").arg(column)
                  << QStringLiteral(" values (:ppro_no, :p%1) ").arg(column);
        unchecked.bind(QStringLiteral(":ppro_no"), QStringLiteral("X1")).bind(QStringLiteral(":p") + column, value);
        QVERIFY_THROWS_EXCEPTION(DbError, unchecked.execute());
        QCOMPARE(single(*c, QStringLiteral("select count(*) from product")).toInt(), 0);
    }

    // SQLite checks the type of every number column on every write. Written with a list
    // that holds 'null', each check builds a temporary b-tree (OpenEphemeral) first; a
    // row of a line table then costs several times what the write itself does.
    void numberChecksNeedNoTemporaryTable()
    {
        // Asks SQLite to explain an insert of null into every column that is not AutoInc, in every
        // table. Column 1 of each explain row is the opcode, and no table may produce an
        // OpenEphemeral.
        TestDatabase database(QStringLiteral("sqlite"));
        auto c = database.connect();
        for (const schema::Table &table : schema::tables()) {
            QStringList columns;
            for (const schema::Column &column : table.columns)
                if (column.type != schema::Type::AutoInc)
                    columns << column.name;
            QSqlQuery plan(c->database());
            QVERIFY(plan.exec(QStringLiteral("explain insert into %1 (%2) values (%3)")
                                  .arg(table.name, columns.join(QLatin1Char(',')),
                                       QStringList(columns.size(), QStringLiteral("null")).join(QLatin1Char(',')))));
            int temporary = 0;
            while (plan.next())
                temporary += plan.value(1).toString() == QLatin1String("OpenEphemeral");
            QVERIFY2(temporary == 0, qPrintable(table.name));
        }
        // Nulls and whole numbers still pass the checks of every kind of number column.
        c->run(QStringLiteral("insert into market (usrname, ac1, ac2) values ('u', 3, null)"));
        c->run(QStringLiteral("insert into que_work (que_no, que_live) values (7, null)"));
        c->run(QStringLiteral("insert into outstock (bill_no, qty, price, stk_post) values ('B', 2, 1.5, null)"));
        QCOMPARE(single(*c, QStringLiteral("select qty + price from outstock")).toDouble(), 3.5);
    }

    void datesAreWholeDays_data() { TestDatabase::addEngineRows(); }
    // The five days cross a month end, a year end and 1899-12-30. Each bill gets end_date at
    // 23:59:30 of the same day, and the insert checks against g_sale.
    void datesAreWholeDays()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        const QList<QDate> days{QDate(2026, 11, 30), QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2027, 1, 1),
                                QDate(1899, 12, 30)};
        for (int i = 0; i < days.size(); ++i) {
            Statement insert(*c);
            insert.checkAgainst(QStringLiteral("g_sale"));
            insert << QStringLiteral(" insert into g_sale (bill_no, bill_date, end_date) ")
                   << QStringLiteral(" values (:pbill_no, :pbill_date, :pend_date) ");
            insert.bind(QStringLiteral(":pbill_no"), QStringLiteral("SRVN200000%1").arg(i))
                .bind(QStringLiteral(":pbill_date"), days[i])
                .bind(QStringLiteral(":pend_date"), QDateTime(days[i], QTime(23, 59, 30)));
            insert.execute();
        }
        Statement range(*c);
        range << QStringLiteral(" select bill_date, end_date from g_sale ")
              << QStringLiteral(" where bill_date between :mBegin and :mEnd order by bill_date ");
        // Of the five days, only 12-01 and 12-31 fall between the two bounds. 11-30 and 2027-01-01
        // fall outside, and the 12-31 row is included because bill_date holds a whole day.
        range.bind(QStringLiteral(":mBegin"), QDate(2026, 12, 1)).bind(QStringLiteral(":mEnd"), QDate(2026, 12, 31));
        range.open();
        QVERIFY(range.next());
        QCOMPARE(range.value(0).toDate(), QDate(2026, 12, 1));
        // end_date keeps its time of day even though bill_date is a date only.
        QCOMPARE(range.value(1).toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(23, 59, 30)));
        QVERIFY(range.next());
        QCOMPARE(range.value(0).toDate(), QDate(2026, 12, 31));
        QVERIFY(!range.next());
        // A text literal in the form yyyy-MM-dd matches the stored date directly, even for a day
        // as early as 1899.
        QCOMPARE(single(*c, QStringLiteral("select count(*) from g_sale where bill_date = '1899-12-30'")).toInt(), 1);
    }

    // A date-time is kept as this PC's wall-clock time, whatever zone the server is in.
    void dateTimesKeepTheLocalClock_data() { TestDatabase::addEngineRows(); }
    void dateTimesKeepTheLocalClock()
    {
        // Saves the previous TZ value, then sets Asia/Bangkok. The guard puts the old value back,
        // or removes TZ if it was empty, whenever the test leaves, including through a failed
        // QCOMPARE.
        const QByteArray zoneBefore = qgetenv("TZ");
        qputenv("TZ", "Asia/Bangkok");
        const auto restore = qScopeGuard([&] {
            if (zoneBefore.isEmpty())
                qunsetenv("TZ");
            else
                qputenv("TZ", zoneBefore);
        });
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        // The value has no zone given. Read back, it must equal the same clock time, 10:30.
        const QDateTime issued(QDate(2026, 12, 12), QTime(10, 30));
        Statement insert(*c);
        insert << QStringLiteral(" insert into que_work (que_no, que_beg, que_live) values (1, :pque_beg, '1') ");
        insert.bind(QStringLiteral(":pque_beg"), issued);
        insert.execute();
        QCOMPARE(single(*c, QStringLiteral("select que_beg from que_work")).toDateTime(), issued);
        // What the server keeps (and other programs see) is the same clock time.
        if (database.engine() == QLatin1String("postgresql"))
            QCOMPARE(single(*c, QStringLiteral("select count(*) from que_work where que_beg = '2026-12-12 10:30:00'")).toInt(), 1);
    }

    void transactionRollsBackUnlessCommitted_data() { TestDatabase::addEngineRows(); }
    // The first Transaction is destroyed without commit, so the E1 insert is undone. The second
    // commits E2, leaving exactly one row, and that row is E2.
    void transactionRollsBackUnlessCommitted()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        auto write = [&](const QString &code) {
            Statement insert(*c);
            insert << QStringLiteral(" insert into sale (sale_no) values (:psale_no) ");
            insert.bind(QStringLiteral(":psale_no"), code);
            insert.execute();
        };
        {
            Transaction abandoned(*c);
            write(QStringLiteral("E1"));
        }
        {
            Transaction kept(*c);
            write(QStringLiteral("E2"));
            kept.commit();
        }
        QCOMPARE(single(*c, QStringLiteral("select count(*) from sale")).toInt(), 1);
        QCOMPARE(single(*c, QStringLiteral("select sale_no from sale")).toString(), QStringLiteral("E2"));
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "schema_test.moc"
