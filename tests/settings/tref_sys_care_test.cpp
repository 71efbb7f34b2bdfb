/*
 * Drives the settings window TRef_Sys_Care through its tool buttons, line edits and radio groups
 * over a test database. It then checks what the window shows, which dialogs it raised, which skins
 * it asked to apply and what landed in the sys_sys row. SettingsWindow wraps one window together
 * with its SettingsContext. stored() and store() read and write sys_sys columns over connections
 * of the test's own, so the checks see the database rather than the window's copy. Edits follow
 * one order: SpeedButton3 starts editing, then retype or choose, then SpeedButton8 saves or
 * SpeedButton6 cancels. A second connection named "other" plays another program that changes or
 * locks the row.
 */
#include "settings/systemsettingsstore.h"
#include "settings/tref_sys_care.h"

#include "app/tmain.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "settingsfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The refusal for a prefix with fewer than four characters once blanks at its ends are set aside;
// several rows of prefixLength_data share it.
const QString IncompletePrefix = QStringLiteral("รหัสนำหน้าใบรับ / ใบคืน ไม่ครบ 4 หลัก...");
// Enabled states of SpeedButton3, SpeedButton11, SpeedButton6, SpeedButton8 and SpeedButton2, in
// the order buttons() reads them: while browsing, edit, refresh and close are usable but cancel
// and save are not.
const QString Browse = QStringLiteral("11001");
// The mirror image while editing: only cancel and save are enabled, so the refresh and close
// buttons are off while changes are pending.
const QString Editing = QStringLiteral("00110");

// Reads one column of the first sys_sys row as text, or "<no row>" when the table is empty. A NULL
// column comes back as an empty string, which is why the VAT tests use their own query to tell
// NULL apart. The column name is pasted into the SQL, so callers pass the lower-case column, e.g.
// field.toLower() turns "PREFIX1" into "prefix1".
QString stored(Connection &connection, const QString &column)
{
    Statement select(connection);
    select << QStringLiteral(" select %1 from sys_sys ").arg(column);
    select.open();
    return select.next() ? select.value(0).toString() : QStringLiteral("<no row>");
}

// Has no WHERE clause, so every sys_sys row gets the value. The value is bound as a parameter
// while the column name is pasted in. It is used on a connection other than the window's, to
// change the row behind the window's back.
void store(Connection &connection, const QString &column, const QString &value)
{
    Statement update(connection);
    update << QStringLiteral(" update sys_sys set %1 = :pvalue ").arg(column);
    update.bind(QStringLiteral("pvalue"), value);
    update.execute();
}

// The settings window over a test database, shown and with its first activation done.
struct SettingsWindow
{
    // services is declared before window, so it is built first and services.context is ready when
    // the window is constructed; swapping the two fields would hand the window an unbuilt context.
    // mainWindow stays null except in skinChangesRunningLook, which passes a real TMAIN.
    explicit SettingsWindow(const TestDatabase &database, MenuControl *mainWindow = nullptr)
        : services(database, mainWindow), window(new TRef_Sys_Care(services.context))
    {
        window->show();
    }
    // Because the window is held by a QPointer, data() returns null once the window has deleted
    // itself on close, and this delete then does nothing. The body runs before services is
    // destroyed, so the window never outlives its context.
    ~SettingsWindow() { delete window.data(); }

    // Lookups go by objectName and return null when no child has that name. Callers dereference
    // the result directly, so these names must match the window's object names.
    QLineEdit *edit(const QString &name) const { return window->findChild<QLineEdit *>(name); }
    QButtonGroup *group(const QString &name) const { return window->findChild<QButtonGroup *>(name); }
    // Converts the Latin-1 C string so the tests can pass plain literals such as "SpeedButton3".
    QToolButton *button(const char *name) const { return window->findChild<QToolButton *>(QString::fromLatin1(name)); }
    // Clicks only a button that exists and is enabled. Otherwise QVERIFY2 records a failure naming
    // the button and returns from this helper without clicking, and the calling test carries on.
    void click(const char *name) const
    {
        QToolButton *b = button(name);
        QVERIFY2(b && b->isEnabled(), name);
        b->click();
    }
    // value is the button's id in the group, the same number checkedId() reports and the column
    // stores: choose("BILL_DEFAULT", 2) is read back as "2". A disabled radio, as in browse mode,
    // fails the check instead of being clicked.
    void choose(const QString &groupName, int value) const
    {
        QAbstractButton *radio = group(groupName)->button(value);
        QVERIFY(radio && radio->isEnabled());
        radio->click();
    }
    // Clears the box, then types key by key, so whatever filters keystrokes in the box applies as
    // it would for a user: typing "-3x7" into PRN_LEFT leaves "37". A read-only box fails the
    // check, which catches typing before SpeedButton3.
    void retype(const QString &name, const QString &text) const
    {
        QLineEdit *field = edit(name);
        QVERIFY(!field->isReadOnly());
        field->clear();
        QTest::keyClicks(field, text);
    }
    // Builds a five-character mask, '1' for enabled, so one comparison against Browse or Editing
    // checks all five buttons.
    QString buttons() const
    {
        QString states;
        for (const char *name : {"SpeedButton3", "SpeedButton11", "SpeedButton6", "SpeedButton8", "SpeedButton2"})
            states += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    // The tests read dialogs.shown, dialogs.texts() and menu.skins from here to see what the
    // window showed and which skins it applied; dialogs.answers and dialogs.whileAsking steer its
    // questions.
    SettingsContext services;
    QPointer<TRef_Sys_Care> window;
};

} // namespace

// Each private slot is one test, and a slot named X_data supplies its rows. The hand-built _data
// functions add an "engine" column for sqlite and postgresql, so each test runs on both.
class TRefSysCareTest : public QObject
{
    Q_OBJECT

private slots:
    // What a new database holds, shown read-only, with the captions the user reads.
    void showsStoredSettings_data() { TestDatabase::addEngineRows(); }
    // A fresh database opens in browse mode with its stored prefixes, read-only boxes and disabled
    // skin radios, and raises no message.
    void showsStoredSettings()
    {
        ORBIT_TEST_DATABASE(database);
        SettingsWindow settings(database);
        QCOMPARE(settings.window->windowTitle(), QStringLiteral(" ข้อมูลอ้างอิง ระบบการทำงาน"));
        QCOMPARE(settings.buttons(), Browse);
        QCOMPARE(settings.edit(QStringLiteral("PREFIX1"))->text(), QStringLiteral("SRVN"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX4"))->text(), QStringLiteral("BUYV"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX3_EXAMPLE"))->text(), QStringLiteral("-00001"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX5"))->text(), QStringLiteral("CNVT"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX6"))->text(), QStringLiteral("DNVT"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX6_EXAMPLE"))->text(), QStringLiteral("0000001"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX7"))->text(), QStringLiteral("RCPT"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX7_EXAMPLE"))->text(), QStringLiteral("0000001"));
        QVERIFY(settings.edit(QStringLiteral("PREFIX3_EXAMPLE"))->isReadOnly());
        QVERIFY(settings.edit(QStringLiteral("PREFIX1"))->isReadOnly());
        // A maximum length of 4 means the box never holds more than four characters, so a save
        // only has to refuse prefixes that are shorter or badly formed.
        QCOMPARE(settings.edit(QStringLiteral("PREFIX1"))->maxLength(), 4);
        QCOMPARE(settings.group(QStringLiteral("PRN_LOGO"))->checkedId(), 1);
        QCOMPARE(settings.group(QStringLiteral("VIEW1"))->checkedId(), 0);
        // In browse mode the skin radios are disabled, so choose() on them fails until
        // SpeedButton3 is clicked.
        QVERIFY(!settings.group(QStringLiteral("SKIN1"))->button(1)->isEnabled());

        const QGroupBox *skin = settings.window->findChild<QGroupBox *>(QStringLiteral("SKIN1"));
        QCOMPARE(skin->title(), QStringLiteral("  รูปแบบ Skin  "));
        // Button ids start at 0 while captions count from 1: id 2 is labelled "3".
        QCOMPARE(settings.group(QStringLiteral("SKIN1"))->button(2)->text(), QStringLiteral("3"));
        QCOMPARE(settings.window->findChild<QGroupBox *>(QStringLiteral("BILL_DEFAULT"))->title(),
                 QStringLiteral("   แบบใบสำคัญ  "));
        QCOMPARE(settings.group(QStringLiteral("BILL_DEFAULT"))->button(2)->text(),
                 QStringLiteral("เอกสารชุด (มูลค่าเพิ่ม)"));
        QCOMPARE(settings.group(QStringLiteral("VIEW5"))->button(1)->text(),
                 QStringLiteral("แบบที่ 2 ( กระดาษยาว 8.8 * 11 นิ้ว)"));
        QCOMPARE(settings.services.dialogs.shown.size(), 0);
    }

    // Each control writes its own column; a new window shows what was saved.
    void savesEveryControl_data() { TestDatabase::addEngineRows(); }
    void savesEveryControl()
    {
        ORBIT_TEST_DATABASE(database);
        {
            // The scope closes this window before the checks below, which read over a fresh
            // connection what the save wrote.
            SettingsWindow settings(database);
            settings.click("SpeedButton3");
            QCOMPARE(settings.buttons(), Editing);
            settings.retype(QStringLiteral("PREFIX1"), QStringLiteral("SV01"));
            settings.retype(QStringLiteral("PREFIX2"), QStringLiteral("SV02"));
            settings.retype(QStringLiteral("PREFIX3"), QStringLiteral("IN03"));
            settings.retype(QStringLiteral("PREFIX4"), QStringLiteral("IN04"));
            settings.choose(QStringLiteral("PRN_PREVIEW"), 1);
            settings.choose(QStringLiteral("PRN_LOGO"), 0);
            settings.choose(QStringLiteral("BILL_DEFAULT"), 2);
            settings.choose(QStringLiteral("VIEW5"), 1);
            settings.choose(QStringLiteral("VIEW1"), 2);
            settings.retype(QStringLiteral("PRN_TOP"), QStringLiteral("12.5"));
            // Keystrokes the box rejects never reach it: the minus sign and the letter are
            // dropped, and 37 is what gets saved.
            settings.retype(QStringLiteral("PRN_LEFT"), QStringLiteral("-3x7"));
            // The expected column below is "2": of "23", only the 2 reaches the database.
            settings.retype(QStringLiteral("COM_PORT"), QStringLiteral("23"));
            QCOMPARE(settings.edit(QStringLiteral("PRN_LEFT"))->text(), QStringLiteral("37"));
            settings.click("SpeedButton8");
            QCOMPARE(settings.services.dialogs.shown.size(), 0);
            QCOMPARE(settings.buttons(), Browse);
            // The save applies the skin once even though no skin radio was touched; the default id
            // 0 gives {0}.
            QCOMPARE(settings.services.menu.skins, QList<int>{0});
        }
        auto check = database.connect();
        const QList<QPair<QString, QString>> expected{
            {"prefix1", "SV01"},    {"prefix2", "SV02"}, {"prefix3", "IN03"}, {"prefix4", "IN04"},
            {"prn_preview", "1"}, {"prn_logo", "0"},   {"bill_default", "2"}, {"view5", "1"},
            {"view1", "2"},       {"com_port", "2"}};
        // Columns are compared as text, so numeric settings such as prn_preview read back as "1".
        for (const auto &[column, value] : expected)
            QCOMPARE(stored(*check, column), value);
        Statement margins(*check);
        margins << QStringLiteral(" select prn_top, prn_left from sys_sys ");
        margins.open();
        QVERIFY(margins.next());
        QCOMPARE(margins.value(0).toDouble(), 12.5);
        QCOMPARE(margins.value(1).toDouble(), 37.0);

        // A second window on the same database must show the saved values, which proves the row
        // was written rather than kept only in the first window.
        SettingsWindow again(database);
        QCOMPARE(again.edit(QStringLiteral("PREFIX3"))->text(), QStringLiteral("IN03"));
        QCOMPARE(again.edit(QStringLiteral("PRN_TOP"))->text(), QStringLiteral("12.5"));
        QCOMPARE(again.group(QStringLiteral("BILL_DEFAULT"))->checkedId(), 2);
        QCOMPARE(again.group(QStringLiteral("PRN_PREVIEW"))->checkedId(), 1);
    }

    // How many pages a closed VAT bill prints: a database that never made the choice
    // prints the original and the copy, and shows that; saving other settings leaves the
    // choice unmade; a choice made is saved and shown again.
    void taxInvoiceCopies_data() { TestDatabase::addEngineRows(); }
    void taxInvoiceCopies()
    {
        ORBIT_TEST_DATABASE(database);
        auto check = database.connect();
        // Unlike stored(), this returns "null" for a NULL column. Telling an unmade choice from
        // any stored value is the point of this test.
        const auto setting = [&] {
            Statement select(*check);
            select << QStringLiteral(" select prn_copy from sys_sys ");
            select.open();
            return select.next() ? (select.value(0).isNull() ? QStringLiteral("null") : select.value(0).toString())
                                 : QStringLiteral("<no row>");
        };
        QCOMPARE(setting(), QStringLiteral("null"));
        {
            SettingsWindow settings(database);
            QCOMPARE(settings.window->findChild<QGroupBox *>(QStringLiteral("PRN_COPY"))->title(),
                     QStringLiteral("  ใบกำกับภาษีเมื่อปิดบิล  "));
            // A NULL prn_copy still shows a checked radio: the original-and-copy option.
            QCOMPARE(settings.group(QStringLiteral("PRN_COPY"))->checkedButton()->text(),
                     QStringLiteral("พิมพ์ต้นฉบับและสำเนา"));
            settings.click("SpeedButton3");
            settings.choose(QStringLiteral("PRN_LOGO"), 0);
            settings.click("SpeedButton8");
            QCOMPARE(settings.services.dialogs.shown.size(), 0);
            QCOMPARE(stored(*check, QStringLiteral("prn_logo")), QStringLiteral("0"));
            // Saving with only PRN_LOGO changed must keep prn_copy NULL; saving other controls
            // never turns the unmade choice into a value.
            QCOMPARE(setting(), QStringLiteral("null"));

            settings.click("SpeedButton3");
            // Id 0 stores "0" and the reopened window shows the original-only option; id 1 stores
            // "1".
            settings.choose(QStringLiteral("PRN_COPY"), 0);
            settings.click("SpeedButton8");
            QCOMPARE(setting(), QStringLiteral("0"));
        }
        SettingsWindow again(database);
        QCOMPARE(again.group(QStringLiteral("PRN_COPY"))->checkedButton()->text(), QStringLiteral("พิมพ์ต้นฉบับ"));
        again.click("SpeedButton3");
        again.choose(QStringLiteral("PRN_COPY"), 1);
        again.click("SpeedButton8");
        QCOMPARE(setting(), QStringLiteral("1"));
    }

    // Whether closed VAT bills may still be changed: allowed on a database that never made
    // the choice, and shown so; saving other settings leaves it unmade; a choice made is
    // saved and shown again.
    void issuedInvoiceEditing_data() { TestDatabase::addEngineRows(); }
    void issuedInvoiceEditing()
    {
        ORBIT_TEST_DATABASE(database);
        auto check = database.connect();
        // The same NULL-aware read as in taxInvoiceCopies, this time for edit_vat.
        const auto setting = [&] {
            Statement select(*check);
            select << QStringLiteral(" select edit_vat from sys_sys ");
            select.open();
            return select.next() ? (select.value(0).isNull() ? QStringLiteral("null") : select.value(0).toString())
                                 : QStringLiteral("<no row>");
        };
        {
            SettingsWindow settings(database);
            QCOMPARE(settings.window->findChild<QGroupBox *>(QStringLiteral("EDIT_VAT"))->title(),
                     QStringLiteral("  แก้ไขใบกำกับภาษีที่ออกแล้ว  "));
            // A NULL edit_vat shows the option that allows editing.
            QCOMPARE(settings.group(QStringLiteral("EDIT_VAT"))->checkedButton()->text(),
                     QStringLiteral("แก้ไขได้ที่หน้าจอแก้ไขใบสำคัญ"));
            settings.click("SpeedButton3");
            settings.choose(QStringLiteral("PRN_LOGO"), 0);
            settings.click("SpeedButton8");
            QCOMPARE(settings.services.dialogs.shown.size(), 0);
            // Saving another control leaves edit_vat NULL.
            QCOMPARE(setting(), QStringLiteral("null"));

            settings.click("SpeedButton3");
            // Id 0 stores "0" and reopens as the refusing option; id 1 stores "1".
            settings.choose(QStringLiteral("EDIT_VAT"), 0);
            settings.click("SpeedButton8");
            QCOMPARE(setting(), QStringLiteral("0"));
        }
        SettingsWindow again(database);
        QCOMPARE(again.group(QStringLiteral("EDIT_VAT"))->checkedButton()->text(),
                 QStringLiteral("ไม่ได้ (ใช้ใบลดหนี้ / ใบเพิ่มหนี้ หรือยกเลิกใบกำกับภาษี)"));
        again.click("SpeedButton3");
        again.choose(QStringLiteral("EDIT_VAT"), 1);
        again.click("SpeedButton8");
        QCOMPARE(setting(), QStringLiteral("1"));
    }

    // Every prefix is four letters or digits: the fifth character of a bill number tells
    // its kind. "TEMP" heads the numbers of held bills, so no kind may use it.
    void prefixLength_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const QString characters = QStringLiteral("รหัสนำหน้าใบสำคัญ %1 ต้องเป็นตัวอักษรหรือตัวเลข 4 หลัก...");
        const QString temp = QStringLiteral("รหัสนำหน้าใบสำคัญ %1 ใช้ TEMP ไม่ได้ (TEMP ใช้กับใบสำคัญที่พักไว้)...");
        const QString clash =
            QStringLiteral("รหัสนำหน้า %1 (%2) ซ้ำกับรหัสนำหน้า %3 เลขที่เอกสารจะดูเหมือนกัน กรุณาใช้รหัสอื่น...");
        // name keeps the UTF-8 bytes alive while e is passed to addRow's %s formatting within the
        // same pass.
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray name = engine.toUtf8();
            const char *e = name.constData();
            // " ABC" has four characters but is refused as incomplete, while "A BC" below is
            // refused for its characters. Blanks at the ends are set aside before counting, and a
            // blank inside is a bad character.
            QTest::addRow("%s PREFIX1 blank and three", e) << engine << "PREFIX1" << " ABC" << IncompletePrefix;
            QTest::addRow("%s PREFIX1 four", e) << engine << "PREFIX1" << "ABCD" << QString();
            // The %1 names the document kind of the box, one kind per prefix box.
            QTest::addRow("%s PREFIX1 a dash", e) << engine << "PREFIX1" << "AB-1" << characters.arg("จำหน่าย NO VAT");
            QTest::addRow("%s PREFIX2 empty", e) << engine << "PREFIX2" << "" << IncompletePrefix;
            // TEMP is refused in any case, as "temp" for PREFIX4 shows.
            QTest::addRow("%s PREFIX2 TEMP", e) << engine << "PREFIX2" << "TEMP" << temp.arg("จำหน่าย VAT");
            QTest::addRow("%s PREFIX3 three", e) << engine << "PREFIX3" << "ABC" << IncompletePrefix;
            QTest::addRow("%s PREFIX3 blank inside", e) << engine << "PREFIX3" << "A BC" << characters.arg("นำเข้า NO VAT");
            QTest::addRow("%s PREFIX4 blanks around two", e) << engine << "PREFIX4" << " AB " << IncompletePrefix;
            QTest::addRow("%s PREFIX4 four", e) << engine << "PREFIX4" << "ZZ99" << QString();
            QTest::addRow("%s PREFIX4 temp", e) << engine << "PREFIX4" << "temp" << temp.arg("นำเข้า VAT");
            // A note's number is its prefix and seven digits: under another document's
            // prefix it would look like one of theirs.
            QTest::addRow("%s PREFIX5 four", e) << engine << "PREFIX5" << "CN01" << QString();
            QTest::addRow("%s PREFIX5 three", e) << engine << "PREFIX5" << "CNV" << IncompletePrefix;
            QTest::addRow("%s PREFIX6 TEMP", e) << engine << "PREFIX6" << "TEMP" << temp.arg("ใบเพิ่มหนี้");
            // A prefix equal to another box's stored prefix is refused, naming both kinds and the
            // shared prefix. The comparison ignores case, so "srvv" clashes with PREFIX2's default
            // SRVV.
            QTest::addRow("%s PREFIX5 the debit notes'", e) << engine << "PREFIX5" << "DNVT" << clash.arg(QStringLiteral("ใบลดหนี้"), QStringLiteral("DNVT"), QStringLiteral("ใบเพิ่มหนี้"));
            QTest::addRow("%s PREFIX6 a bill prefix in small letters", e)
                << engine << "PREFIX6" << "srvv" << clash.arg(QStringLiteral("ใบเพิ่มหนี้"), QStringLiteral("srvv"), QStringLiteral("จำหน่าย VAT"));
            // BUYN is PREFIX3's stored default, as refreshRereads also shows.
            QTest::addRow("%s PREFIX6 the stock-in prefix", e)
                << engine << "PREFIX6" << "BUYN" << clash.arg(QStringLiteral("ใบเพิ่มหนี้"), QStringLiteral("BUYN"), QStringLiteral("นำเข้า NO VAT"));
            // Receipts number the same way, and are told apart from notes and bills alike.
            QTest::addRow("%s PREFIX7 four", e) << engine << "PREFIX7" << "RC01" << QString();
            QTest::addRow("%s PREFIX7 the credit notes'", e)
                << engine << "PREFIX7" << "CNVT" << clash.arg(QStringLiteral("ใบเสร็จรับเงิน"), QStringLiteral("CNVT"), QStringLiteral("ใบลดหนี้"));
            QTest::addRow("%s PREFIX7 a bill prefix", e)
                << engine << "PREFIX7" << "SRVN" << clash.arg(QStringLiteral("ใบเสร็จรับเงิน"), QStringLiteral("SRVN"), QStringLiteral("จำหน่าย NO VAT"));
            QTest::addRow("%s PREFIX5 the receipts'", e)
                << engine << "PREFIX5" << "RCPT" << clash.arg(QStringLiteral("ใบลดหนี้"), QStringLiteral("RCPT"), QStringLiteral("ใบเสร็จรับเงิน"));
        }
    }
    void prefixLength()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        const bool accepted = refusal.isEmpty();
        SettingsWindow settings(database);
        auto check = database.connect();
        // Read before editing so a refused save can be shown to leave the column untouched.
        const QString before = stored(*check, field.toLower());

        settings.click("SpeedButton3");
        settings.retype(field, typed);
        // COM_PORT is changed too, to a valid value, so a refusal can show that nothing of the
        // save was written: com_port must stay at the fresh database's "1".
        settings.retype(QStringLiteral("COM_PORT"), QStringLiteral("2"));
        settings.click("SpeedButton8");

        if (accepted) {
            // Accepted: no message, back to browse, and both columns written.
            QCOMPARE(settings.services.dialogs.shown.size(), 0);
            QCOMPARE(settings.buttons(), Browse);
            QCOMPARE(stored(*check, field.toLower()), typed);
            QCOMPARE(stored(*check, QStringLiteral("com_port")), QStringLiteral("2"));
        } else {
            // Refused: exactly one Message-kind dialog with the expected text, focus on the
            // offending box, still in editing mode with the typed text kept, neither column
            // written and no skin applied.
            QCOMPARE(settings.services.dialogs.texts(), QStringList{refusal});
            QCOMPARE(settings.services.dialogs.shown[0].kind, FakeDialogs::Kind::Message);
            QCOMPARE(settings.window->focusWidget(), settings.edit(field));
            QCOMPARE(settings.buttons(), Editing);
            QCOMPARE(settings.edit(field)->text(), typed);
            QCOMPARE(stored(*check, field.toLower()), before);
            QCOMPARE(stored(*check, QStringLiteral("com_port")), QStringLiteral("1"));
            QVERIFY(settings.services.menu.skins.isEmpty());
        }
    }

    // Print margins are millimetres from 0 to 100 and the drawer's port is 1 or 2; an
    // empty box stays empty. Anything else stops Save with a message naming the box.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        // A null QVariant means the column is expected to be NULL.
        QTest::addColumn<QVariant>("stored");
        const QString top = QStringLiteral("ช่อง \"ตั้งระยะการพิมพ์กั้นบน\" ต้องอยู่ระหว่าง 0 ถึง 100");
        const QString left = QStringLiteral("ช่อง \"ตั้งระยะการพิมพ์กั้นซ้าย\" ต้องอยู่ระหว่าง 0 ถึง 100");
        const QString port = QStringLiteral("ช่อง \"PORT ลิ้นชักเก็บเงิน\" ต้องอยู่ระหว่าง 1 ถึง 2");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray name = engine.toUtf8();
            const char *e = name.constData();
            // Bounds are inclusive: margins of 100 and 0 are accepted and 150 or 100.5 refused;
            // the port takes 2 but not 0 or 3.
            QTest::addRow("%s top 100", e) << engine << "PRN_TOP" << "100" << QString() << QVariant(100.0);
            QTest::addRow("%s left 0", e) << engine << "PRN_LEFT" << "0" << QString() << QVariant(0.0);
            // An empty margin box is saved as NULL, not as 0.
            QTest::addRow("%s top empty", e) << engine << "PRN_TOP" << "" << QString() << QVariant();
            QTest::addRow("%s top 150", e) << engine << "PRN_TOP" << "150" << top << QVariant();
            QTest::addRow("%s left 100.5", e) << engine << "PRN_LEFT" << "100.5" << left << QVariant();
            QTest::addRow("%s port 2", e) << engine << "COM_PORT" << "2" << QString() << QVariant(QStringLiteral("2"));
            QTest::addRow("%s port 3", e) << engine << "COM_PORT" << "3" << port << QVariant();
            QTest::addRow("%s port 0", e) << engine << "COM_PORT" << "0" << port << QVariant();
        }
    }
    void numberBoxes()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QVariant, stored);
        SettingsWindow settings(database);
        auto check = database.connect();
        // Returns the raw QVariant so NULL survives, unlike stored(); "<no row>" marks an empty
        // table.
        const auto value = [&check, &field] {
            Statement select(*check);
            select << QStringLiteral(" select %1 from sys_sys ").arg(field.toLower());
            select.open();
            return select.next() ? select.value(0) : QVariant(QStringLiteral("<no row>"));
        };
        const QVariant before = value();

        settings.click("SpeedButton3");
        settings.retype(field, typed);
        // Checks the box took every keystroke, so any refusal comes from Save and not from input
        // filtering.
        QCOMPARE(settings.edit(field)->text(), typed);
        settings.click("SpeedButton8");

        if (refusal.isEmpty()) {
            QCOMPARE(settings.services.dialogs.texts(), QStringList());
            QCOMPARE(settings.buttons(), Browse);
            const QVariant now = value();
            // Nullness is compared first, since toString() alone would not tell NULL from an empty
            // value.
            QCOMPARE(now.isNull(), stored.isNull());
            if (!stored.isNull())
                QCOMPARE(now.toString(), stored.toString());
        } else {
            QCOMPARE(settings.services.dialogs.texts(), QStringList{refusal});
            // Number refusals are Error dialogs, unlike prefix refusals, which are Message
            // dialogs.
            QCOMPARE(settings.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
            QCOMPARE(settings.window->focusWidget(), settings.edit(field));
            QCOMPARE(settings.buttons(), Editing);
            // QVariant equality covers both a NULL and a stored number.
            QCOMPARE(value(), before);
        }
    }

    // The skin is applied as soon as it is saved; a stored skin that is not a number is
    // saved with the rest, reported, and leaves the look alone.
    void skinOnSave_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("storedSkin");
        QTest::addColumn<int>("chosen"); // -1: no radio button pressed
        QTest::addColumn<QList<int>>("applied");
        QTest::addColumn<QString>("error");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const QByteArray name = engine.toUtf8();
            const char *e = name.constData();
            // Stored 0, then choosing id 1, makes the menu receive {1} and stores "1"; a stored 2
            // with id 0 chosen applies {0}.
            QTest::addRow("%s second skin", e) << engine << "0" << 1 << QList<int>{1} << QString();
            QTest::addRow("%s no skin", e) << engine << "2" << 0 << QList<int>{0} << QString();
            // A stored "x" checks no radio (checkedId -1). The save still writes prefix1 and
            // leaves skin1 as "x", reports the conversion error as an Error dialog, and applies no
            // skin.
            QTest::addRow("%s not a number", e) << engine << "x" << -1 << QList<int>{}
                                                << QStringLiteral("'x' is not a valid integer value");
        }
    }
    void skinOnSave()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(QString, storedSkin);
        QFETCH(int, chosen);
        QFETCH(QList<int>, applied);
        QFETCH(QString, error);
        auto check = database.connect();
        // Written before the window opens, so the window reads it when shown.
        store(*check, QStringLiteral("skin1"), storedSkin);

        SettingsWindow settings(database);
        if (chosen < 0)
            QCOMPARE(settings.group(QStringLiteral("SKIN1"))->checkedId(), -1);
        settings.click("SpeedButton3");
        if (chosen >= 0)
            settings.choose(QStringLiteral("SKIN1"), chosen);
        // PREFIX1 is changed in every row so the save has something else to write, which shows the
        // skin error does not stop it.
        settings.retype(QStringLiteral("PREFIX1"), QStringLiteral("NEW1"));
        settings.click("SpeedButton8");

        QCOMPARE(settings.services.menu.skins, applied);
        QCOMPARE(settings.services.dialogs.texts(), error.isEmpty() ? QStringList() : QStringList{error});
        if (!error.isEmpty())
            QCOMPARE(settings.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QCOMPARE(settings.buttons(), Browse);
        QCOMPARE(stored(*check, QStringLiteral("prefix1")), QStringLiteral("NEW1"));
        // With no radio chosen, the column keeps the stored text.
        QCOMPARE(stored(*check, QStringLiteral("skin1")), chosen >= 0 ? QString::number(chosen) : storedSkin);
    }

    // With the real main window: the look of the running program changes on save.
    void skinChangesRunningLook()
    {
        QTemporaryDir folder;
        // The current folder and the application style sheet are process-wide, so both are saved
        // or reset here and restored at the end for later tests.
        const QString savedCurrent = QDir::currentPath();
        // Saving skin 1 is expected to load this file's text as the style sheet, found through the
        // current folder set below.
        QFile skinFile(folder.filePath(QStringLiteral("mxskin35.skn")));
        QVERIFY(skinFile.open(QIODevice::WriteOnly));
        skinFile.write("QLineEdit { background: #35a; }");
        skinFile.close();
        QVERIFY(QDir::setCurrent(folder.path()));
        // Starting from an empty style sheet shows that any sheet seen later came from the save.
        qApp->setStyleSheet(QString());
        {
            TestDatabase database(QStringLiteral("sqlite"));
            FakeDialogs mainDialogs;
            AppState mainState;
            // The scope destroys the window, main and the database before the globals are
            // restored.
            TMAIN main(database.location(), mainState, mainDialogs);
            // Constructing TMAIN alone must not set a style sheet.
            QCOMPARE(qApp->styleSheet(), QString());

            // main is passed as the MenuControl, so the save applies the skin to the running
            // application rather than to the fake menu.
            SettingsWindow settings(database, &main);
            settings.click("SpeedButton3");
            settings.choose(QStringLiteral("SKIN1"), 1);
            settings.click("SpeedButton8");
            QCOMPARE(qApp->styleSheet(), QStringLiteral("QLineEdit { background: #35a; }"));
            auto check = database.connect();
            QCOMPARE(stored(*check, QStringLiteral("skin1")), QStringLiteral("1"));
        }
        qApp->setStyleSheet(QString());
        QDir::setCurrent(savedCurrent);
    }

    void cancelDiscards_data() { TestDatabase::addEngineRows(); }
    // Cancel (SpeedButton6) restores the values from before editing and returns to read-only
    // browse mode. It writes nothing and applies no skin.
    void cancelDiscards()
    {
        ORBIT_TEST_DATABASE(database);
        SettingsWindow settings(database);
        settings.click("SpeedButton3");
        settings.retype(QStringLiteral("PREFIX2"), QStringLiteral("QQQQ"));
        settings.choose(QStringLiteral("PRN_LOGO"), 0);
        settings.click("SpeedButton6");

        QCOMPARE(settings.buttons(), Browse);
        QCOMPARE(settings.edit(QStringLiteral("PREFIX2"))->text(), QStringLiteral("SRVV"));
        QCOMPARE(settings.group(QStringLiteral("PRN_LOGO"))->checkedId(), 1);
        QVERIFY(settings.edit(QStringLiteral("PREFIX2"))->isReadOnly());
        auto check = database.connect();
        QCOMPARE(stored(*check, QStringLiteral("prefix2")), QStringLiteral("SRVV"));
        QCOMPARE(stored(*check, QStringLiteral("prn_logo")), QStringLiteral("1"));
        QVERIFY(settings.services.menu.skins.isEmpty());
    }

    void refreshRereads_data() { TestDatabase::addEngineRows(); }
    // The window keeps what it read when shown. A change made through another connection appears
    // only after SpeedButton11.
    void refreshRereads()
    {
        ORBIT_TEST_DATABASE(database);
        SettingsWindow settings(database);
        auto other = database.connect(QStringLiteral("other"));
        store(*other, QStringLiteral("prefix3"), QStringLiteral("OTHR"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX3"))->text(), QStringLiteral("BUYN"));
        settings.click("SpeedButton11");
        QCOMPARE(settings.edit(QStringLiteral("PREFIX3"))->text(), QStringLiteral("OTHR"));
    }

    // Another program holds the settings row: the save asks to try again.
    void lockedRowAsksToRetry_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("retry");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s yes saves", qPrintable(engine)) << engine << true;
            QTest::addRow("%s no keeps editing", qPrintable(engine)) << engine << false;
        }
    }
    void lockedRowAsksToRetry()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(bool, retry);
        SettingsWindow settings(database);
        auto other = database.connect(QStringLiteral("other"));
        settings.click("SpeedButton3");
        settings.retype(QStringLiteral("PREFIX1"), QStringLiteral("LOCK"));

        // An open transaction on "other" that updates the row holds it, so the window's save runs
        // into a lock.
        auto hold = std::make_unique<Transaction>(*other);
        other->run(QStringLiteral(" update sys_sys set prefix1 = prefix1 "));
        // One queued answer to the retry question: true retries the save, false gives up.
        settings.services.dialogs.answers = {retry};
        // Runs while the question is shown. Committing there frees the row, so a retry succeeds;
        // on "no" the commit still happens, but the window stays in editing mode with the row
        // unchanged.
        settings.services.dialogs.whileAsking = [&](const QString &) { hold->commit(); };
        settings.click("SpeedButton8");

        QCOMPARE(settings.services.dialogs.texts(),
                 QStringList{QStringLiteral("The table is locked. Do you want to try to post this record again?")});
        // Read through "other", whose transaction has been committed by this point.
        QCOMPARE(stored(*other, QStringLiteral("prefix1")), retry ? QStringLiteral("LOCK") : QStringLiteral("SRVN"));
        QCOMPARE(settings.buttons(), retry ? Browse : Editing);
        // A successful save applies skin 0, as in savesEveryControl; a save that was given up
        // applies none.
        QCOMPARE(settings.services.menu.skins, retry ? QList<int>{0} : QList<int>{});
    }

    // Another program changed the settings: starting to edit, the window is told and
    // edits the new values; while editing, the save overwrites nothing, says so and
    // shows what the other program stored.
    void changedElsewhere_data() { TestDatabase::addEngineRows(); }
    void changedElsewhere()
    {
        ORBIT_TEST_DATABASE(database);
        const QString modified = QStringLiteral("Record  modified โดยผู้ใช้คนอื่น . ข้อมูลจะถูกปรับปรุง ให้เป็นปัจจุบัน");
        SettingsWindow settings(database);
        auto other = database.connect(QStringLiteral("other"));
        // The row is changed before editing starts.
        store(*other, QStringLiteral("prefix3"), QStringLiteral("OTH1"));
        settings.click("SpeedButton3");
        // Starting to edit notices the change, shows the message once and reloads, so PREFIX3
        // shows OTH1 in editing mode.
        QCOMPARE(settings.services.dialogs.texts(), QStringList{modified});
        QCOMPARE(settings.buttons(), Editing);
        QCOMPARE(settings.edit(QStringLiteral("PREFIX3"))->text(), QStringLiteral("OTH1"));

        // Cleared so the next check counts only the message from saving.
        settings.services.dialogs.shown.clear();
        settings.retype(QStringLiteral("PREFIX1"), QStringLiteral("MINE"));
        // A second change while editing means the save finds the row no longer as the window last
        // read it.
        store(*other, QStringLiteral("prefix3"), QStringLiteral("OTH2"));
        settings.click("SpeedButton8");
        // The save writes nothing: MINE is dropped, the window returns to browse mode showing
        // OTH2, and no skin is applied.
        QCOMPARE(settings.services.dialogs.texts(), QStringList{modified});
        QCOMPARE(settings.buttons(), Browse);
        QCOMPARE(settings.edit(QStringLiteral("PREFIX1"))->text(), QStringLiteral("SRVN"));
        QCOMPARE(settings.edit(QStringLiteral("PREFIX3"))->text(), QStringLiteral("OTH2"));
        QCOMPARE(stored(*other, QStringLiteral("prefix1")), QStringLiteral("SRVN"));
        QVERIFY(settings.services.menu.skins.isEmpty());
    }

    // Changes apply at once: closing frees the window without asking for a restart.
    void closeFreesWithoutRestartMessage()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        SettingsWindow settings(database);
        // SpeedButton2 closes the window, which is freed through a deferred delete.
        settings.click("SpeedButton2");
        // Deferred deletes run only when posted events are processed. Forcing them here lets the
        // QPointer read null at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(settings.window.isNull());
        // No dialog at all: closing asks nothing about a restart.
        QCOMPARE(settings.services.dialogs.texts(), QStringList());
    }

    void enterMovesTopMarginToLeft()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        SettingsWindow settings(database);
        // Focus moves only within an active window, so the test waits for activation before
        // setting focus.
        QVERIFY(QTest::qWaitForWindowActive(settings.window));
        settings.click("SpeedButton3");
        QLineEdit *top = settings.edit(QStringLiteral("PRN_TOP"));
        top->setFocus();
        // Return in the top-margin box must move focus on to the left-margin box.
        QTest::keyClick(top, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), settings.edit(QStringLiteral("PRN_LEFT")));
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every slot. The .moc include is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TRefSysCareTest)
#include "tref_sys_care_test.moc"
