#include "registers/customerstore.h"
#include "registers/productstore.h"
#include "registers/salestore.h"
#include "registers/supplystore.h"
#include "registers/tref_cust_part.h"
#include "registers/tref_part_pict.h"
#include "registers/tref_sale.h"
#include "registers/tref_supply.h"

#include "productfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// What tells the four registers apart to a user: their window, table and the names of
// the controls that do the same thing in each.
struct Kind
{
    std::function<RegisterForm *(AppContext &)> open;
    RegisterTable table;
    const char *key;       // the key box
    const char *name;      // the name box
    const char *first;     // the navigator's first step
    const char *last;
    const char *search;    // "?"
    const char *searchBox;
    const char *byCode;
    const char *byName;
    QString keyCaption;
    int keyLimit;
    const char *number;    // a number box, or nullptr
};

const QMap<QString, Kind> &kinds()
{
    static const QMap<QString, Kind> all{
        {QStringLiteral("customer"),
         {[](AppContext &c) { return new TRef_Cust_Part(c); }, CustomerStore::table(), "Edit2", "Edit3",
          "DBNavigator1First", "DBNavigator1Last", "BitBtn1", "Edit1", "RadioGroup1Code", "RadioGroup1Name",
          QStringLiteral("เลขทะเบียน"), 20, nullptr}},
        {QStringLiteral("supplier"),
         {[](AppContext &c) { return new TRef_Supply(c); }, SupplyStore::table(), "Edit2", "Edit3", "nbFirst",
          "nbLast", "BitBtn1", "Edit1", "RadioGroup1Item0", "RadioGroup1Item1", QStringLiteral("รหัสผู้ขาย"), 5,
          nullptr}},
        {QStringLiteral("employee"),
         {[](AppContext &c) { return new TRef_Sale(c); }, SaleStore::table(), "Edit2", "Edit3", "nbFirst", "nbLast",
          "BitBtn1", "Edit1", "RadioGroup1Item0", "RadioGroup1Item1", QStringLiteral("รหัสพนักงาน"), 5, "Edit9"}},
        {QStringLiteral("product"),
         {[](AppContext &c) { return new TRef_Part_Pict(c); }, ProductStore::table(), "Edit1", "Edit2", "nbFirst",
          "nbLast", "SpeedButton5", "Edit115", "RadioGroup1Code", "RadioGroup1Name", QStringLiteral("รหัส"), 13,
          "Edit10"}},
    };
    return all;
}

// A register over a table holding B2 "บุญมา" and A1 "สมศรี", shown and active.
struct Open
{
    Open(TestDatabase &database, const Kind &kind) : kind(kind), services(database)
    {
        PictureFolder::paint(QStringLiteral("picture/oil.jpg"), Qt::red);
        RegisterStore seed(database.location(), kind.table);
        for (const auto &[key, name] : {std::pair{"B2", "บุญมา"}, std::pair{"A1", "สมศรี"}})
            seed.insert(row(key, name));
        window = kind.open(services.context);
        window->show();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the register did not become active");
    }
    ~Open() { delete window.data(); }

    RegisterTable::Row row(const QString &key, const QString &name) const
    {
        RegisterTable::Row r(kind.table.columns.size());
        r[0] = key;
        r[1] = QString::fromUtf8(name.toUtf8());
        if (const int flag = kind.table.position(QStringLiteral("cut_stock")); flag >= 0)
            r[flag] = QStringLiteral("1");
        return r;
    }
    QLineEdit *edit(const char *name) const { return window->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QString text(const char *name) const { return edit(name)->text(); }
    bool click(const char *name) const
    {
        auto *b = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (!b || !b->isEnabled())
            return false;
        b->click();
        return true;
    }
    void type(const char *name, const QString &value) const
    {
        edit(name)->selectAll();
        edit(name)->insert(value);
    }
    bool enabled(const char *name) const { return window->findChild<QWidget *>(QString::fromLatin1(name))->isEnabled(); }
    // The keys in the table, in key order, with their names.
    QStringList stored(TestDatabase &database) const
    {
        RegisterStore check(database.location(), kind.table);
        QStringList rows;
        for (const RegisterTable::Row &r : check.all(true))
            rows.append(r.value(0).toString() + u'=' + r.value(1).toString());
        return rows;
    }

    const Kind kind;
    PictureFolder folder;
    WindowContext services;
    QPointer<RegisterForm> window;
};

} // namespace

// The same register window serves the four registers: each is driven here through the
// same steps, and what the user sees and what the table holds must agree.
class RegisterFormTest : public QObject
{
    Q_OBJECT

private:
    static void rows()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const char *engine : {"sqlite", "postgresql"})
            for (const QString &kind : kinds().keys())
                QTest::addRow("%s %s", engine, qPrintable(kind)) << QString::fromLatin1(engine) << kind;
    }

private slots:
    // The navigator walks the records in key order and stops at both ends.
    void navigatorEnds_data() { rows(); }
    void navigatorEnds()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, kind);
        Open w(database, kinds()[kind]);
        w.click(w.kind.last); // the product register opens on the first record, the others on the last
        QVERIFY(w.click(w.kind.first));
        QCOMPARE(w.text(w.kind.key), QStringLiteral("A1"));
        QVERIFY(!w.enabled(w.kind.first));
        QVERIFY(w.click(w.kind.last));
        QCOMPARE(w.text(w.kind.key), QStringLiteral("B2"));
        QCOMPARE(w.text(w.kind.name), QStringLiteral("บุญมา"));
        QVERIFY(!w.enabled(w.kind.last));
        QVERIFY(w.services.dialogs.shown.isEmpty());
    }

    // Add, then edit and cancel, then edit and save, then delete: the table follows.
    void addEditCancelSaveDelete_data() { rows(); }
    void addEditCancelSaveDelete()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, kind);
        Open w(database, kinds()[kind]);
        QVERIFY(w.click("SpeedButton1"));
        QCOMPARE(w.window->mode(), QStringLiteral("add"));
        w.type(w.kind.key, QStringLiteral("C3"));
        w.type(w.kind.name, QStringLiteral("ใหม่ 'x'"));
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.services.dialogs.texts(), QStringList());
        QCOMPARE(w.window->mode(), QStringLiteral("normal"));
        QCOMPARE(w.text(w.kind.key), QStringLiteral("C3"));
        QCOMPARE(w.stored(database), (QStringList{"A1=สมศรี", "B2=บุญมา", "C3=ใหม่ 'x'"}));

        QVERIFY(w.click("SpeedButton3"));
        QVERIFY(w.edit(w.kind.key)->isReadOnly());
        w.type(w.kind.name, QStringLiteral("ไม่บันทึก"));
        QVERIFY(w.click("SpeedButton6"));
        QCOMPARE(w.text(w.kind.name), QStringLiteral("ใหม่ 'x'"));
        QVERIFY(w.click("SpeedButton3"));
        w.type(w.kind.name, QStringLiteral("แก้แล้ว"));
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.stored(database), (QStringList{"A1=สมศรี", "B2=บุญมา", "C3=แก้แล้ว"}));

        w.services.dialogs.answers = {true};
        QVERIFY(w.click("SpeedButton4"));
        QCOMPARE(w.stored(database), (QStringList{"A1=สมศรี", "B2=บุญมา"}));
        QCOMPARE(w.text(w.kind.key), QStringLiteral("B2")); // the neighbour is shown
    }

    // A key already used: Enter in the key box (where the register checks it) and Save
    // both say so, and the add goes on.
    void duplicateKey_data() { rows(); }
    void duplicateKey()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, kind);
        Open w(database, kinds()[kind]);
        QVERIFY(w.click("SpeedButton1"));
        w.type(w.kind.key, QStringLiteral("A1"));
        w.type(w.kind.name, QStringLiteral("ซ้ำ"));
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.services.dialogs.lastText(),
                 QStringLiteral("รหัสข้อมูลซ้ำ : %1 \"A1\" มีอยู่แล้ว ...").arg(w.kind.keyCaption));
        QCOMPARE(w.window->mode(), QStringLiteral("add"));
        QCOMPARE(w.stored(database).size(), 2);
    }

    // Another program deleted the record while it was being edited: the save writes
    // nothing, says so, and the edit goes on with what was typed.
    void saveOfARecordDeletedElsewhere_data() { rows(); }
    void saveOfARecordDeletedElsewhere()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, kind);
        Open w(database, kinds()[kind]);
        const QString key = QStringLiteral("C3");
        QVERIFY(w.click("SpeedButton1"));
        w.type(w.kind.key, key);
        w.type(w.kind.name, QStringLiteral("ใหม่"));
        QVERIFY(w.click("SpeedButton8"));
        QVERIFY(w.click("SpeedButton3"));
        QCOMPARE(RegisterStore(database.location(), w.kind.table).remove(key), 1);
        w.type(w.kind.name, QStringLiteral("แก้แล้ว"));
        QVERIFY(w.click("SpeedButton8"));

        QCOMPARE(w.services.dialogs.texts(),
                 QStringList{QStringLiteral("ไม่ได้บันทึก ไม่พบ%1 \"%2\" ในฐานข้อมูล (อาจถูกลบโดยผู้ใช้คนอื่น) ...")
                                 .arg(w.kind.keyCaption, key)});
        QCOMPARE(w.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QCOMPARE(w.window->mode(), QStringLiteral("edit"));
        QCOMPARE(w.text(w.kind.name), QStringLiteral("แก้แล้ว"));
        QCOMPARE(w.stored(database), (QStringList{"A1=สมศรี", "B2=บุญมา"}));
    }

    // The search finds the first record whose code or name begins with the text; the
    // record page then shows it.
    void search_data() { rows(); }
    void search()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, kind);
        Open w(database, kinds()[kind]);
        w.click(w.kind.first); // on A1, where the product register opens
        QVERIFY(w.click(w.kind.search));
        QVERIFY(w.click(w.kind.byName));
        w.type(w.kind.searchBox, QStringLiteral("บุญ"));
        QTest::keyClick(w.edit(w.kind.searchBox), Qt::Key_Return);
        QCOMPARE(w.text(w.kind.key), QStringLiteral("B2"));
        QVERIFY(w.click(w.kind.byCode));
        w.type(w.kind.searchBox, QStringLiteral("a"));
        QTest::keyClick(w.edit(w.kind.searchBox), Qt::Key_Return);
        QCOMPARE(w.text(w.kind.key), QStringLiteral("B2")); // letter case counts
        w.type(w.kind.searchBox, QStringLiteral("A"));
        QTest::keyClick(w.edit(w.kind.searchBox), Qt::Key_Return);
        QCOMPARE(w.text(w.kind.key), QStringLiteral("A1"));
    }

    // What can't be stored is refused: a key past its box's width while typing, a number
    // box holding no number at Save.
    void refusedInput_data() { rows(); }
    void refusedInput()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, kind);
        Open w(database, kinds()[kind]);
        QVERIFY(w.click("SpeedButton1"));
        w.type(w.kind.key, QString(w.kind.keyLimit + 1, QLatin1Char('k')));
        QCOMPARE(w.text(w.kind.key), QString());
        QTRY_COMPARE(w.services.dialogs.texts(),
                     QStringList{QStringLiteral("ช่อง \"%1\" รับได้ไม่เกิน %2 ตัวอักษร")
                                     .arg(w.kind.keyCaption)
                                     .arg(w.kind.keyLimit)});
        if (!w.kind.number)
            return;
        w.services.dialogs.shown.clear();
        w.type(w.kind.key, QStringLiteral("N1"));
        w.type(w.kind.number, QStringLiteral("12a"));
        QVERIFY(w.click("SpeedButton8"));
        QCOMPARE(w.services.dialogs.texts().size(), 1);
        QVERIFY(w.services.dialogs.lastText().startsWith(QStringLiteral("'12a' ในช่อง")));
        QCOMPARE(w.window->mode(), QStringLiteral("add"));
        QCOMPARE(w.stored(database).size(), 2);
    }

    // With ORBITDESK_SHOTS set to a folder, each register's record and search pages are
    // saved there as pictures (sqlite rows only).
    void pictures_data() { rows(); }
    void pictures()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, kind);
        const QString folder = qEnvironmentVariable("ORBITDESK_SHOTS");
        if (folder.isEmpty() || database.location().engine != DatabaseLocation::Engine::Sqlite)
            QSKIP("no folder for pictures");
        Open w(database, kinds()[kind]);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w.window->grab().save(folder + QStringLiteral("/%1-record.png").arg(kind)));
        QVERIFY(w.click(w.kind.search));
        QVERIFY(w.window->grab().save(folder + QStringLiteral("/%1-search.png").arg(kind)));
    }
};

QTEST_MAIN(RegisterFormTest)
#include "registerform_test.moc"
