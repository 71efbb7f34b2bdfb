/*
 * Tests TRef_Office, the establishment-profile window over the crestsys table, together with the
 * OfficeStore beneath it. OfficeWindow builds the window inside a fresh temporary working folder,
 * optionally holding a logo image, and restores the previous folder when it is destroyed. Tests
 * drive the window through its named tool buttons (edit, refresh, cancel, save, close) and line
 * edits, then compare the crestsys row read on a separate connection, the dialogs recorded,
 * keyboard focus and the five-button enable state. Most tests run once per database engine, and a
 * second connection named "other" locks, deletes or changes the row while the window is editing.
 */
#include "settings/officestore.h"
#include "settings/tref_office.h"

#include "data/statement.h"
#include "data/transaction.h"
#include "payments/promptpay.h"
#include "settingsfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Exact texts the window must show for an empty name and for a locked row.
const QString EmptyName = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString LockedQuestion = QStringLiteral("The table is locked. Do you want to try to post this record again?");

// The inputs in the order of their crestsys columns below.
const char *const Inputs[] = {"Edit1", "Edit2", "Edit10", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
// Paired index by index with Inputs and in the same order as the select in storedRow, so
// storedRow(...)[i] holds the value of Inputs[i].
const char *const Columns[] = {"of_name", "of_taxid", "of_add0", "of_add1", "of_add2",
                               "of_add4", "of_zip",   "of_tel",  "of_fax",  "of_email"};

// Returns the ten columns of the first crestsys row, or an empty list if there is none; a null
// column becomes an empty string through QVariant::toString.
QStringList storedRow(Connection &connection)
{
    Statement select(connection);
    select << QStringLiteral(" select of_name, of_taxid, of_add0, of_add1, of_add2, of_add4, of_zip, ")
           << QStringLiteral(" of_tel, of_fax, of_email from crestsys ");
    select.open();
    QStringList values;
    if (select.next())
        for (int i = 0; i < 10; ++i)
            values.append(select.value(i).toString());
    return values;
}

// The profile window over a test database, shown and with its first activation done.
// The working folder is a fresh one holding the logo unless told otherwise.
struct OfficeWindow
{
    // `folder` is already constructed here because it is declared before `savedCurrent`. The
    // folder switch and the logo come before the window is built, so the window finds my_logo.jpg
    // relative to the working folder; the image is 120 by 80 and filled dark blue.
    explicit OfficeWindow(const TestDatabase &database, bool withLogo = true)
        : services(database), savedCurrent(QDir::currentPath())
    {
        QDir::setCurrent(folder.path());
        if (withLogo) {
            QImage logo(120, 80, QImage::Format_RGB32);
            logo.fill(Qt::darkBlue);
            logo.save(QStringLiteral("my_logo.jpg"), "JPG");
        }
        window = new TRef_Office(services.context);
        window->show();
    }
    // The window is deleted before the old folder is restored. If the window has already deleted
    // itself the QPointer is null, and deleting null does nothing.
    ~OfficeWindow()
    {
        delete window.data();
        QDir::setCurrent(savedCurrent);
    }

    // Both look children up by object name and return null when there is none.
    QLineEdit *edit(const char *name) const { return window->findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QToolButton *button(const char *name) const { return window->findChild<QToolButton *>(QString::fromLatin1(name)); }
    // On failure QVERIFY marks the test failed and returns from click itself, so nothing is
    // clicked.
    void click(const char *name) const
    {
        QToolButton *b = button(name);
        QVERIFY(b && b->isEnabled());
        b->click();
    }
    // Which of edit, refresh, cancel, save and close the user can press.
    QString buttons() const
    {
        QString states;
        for (const char *name : {"SpeedButton3", "SpeedButton11", "SpeedButton6", "SpeedButton8", "SpeedButton2"})
            states += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    void retype(const char *name, const QString &text) const
    {
        // As typed (or pasted): the input's own limits apply.
        QLineEdit *field = edit(name);
        // Cleared first so that the whole value is replaced rather than added to.
        field->clear();
        field->insert(text);
    }

    SettingsContext services;
    QTemporaryDir folder;
    QString savedCurrent;
    QPointer<TRef_Office> window;
};

// Browse leaves edit, refresh and close enabled; Editing leaves refresh, cancel and save enabled.
const QString Browse = QStringLiteral("11001");
const QString Editing = QStringLiteral("01110");

} // namespace

class TRefOfficeTest : public QObject
{
    Q_OBJECT

private slots:
    void showsStoredProfileReadOnly_data() { TestDatabase::addEngineRows(); }
    void showsStoredProfileReadOnly()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        OfficeWindow office(database);
        QCOMPARE(office.window->windowTitle(), QStringLiteral(" ข้อมูลอ้างอิง สถานประกอบการ"));
        QCOMPARE(office.edit("Edit1")->text(), QStringLiteral("ศูนย์บริการออร์บิท (ตัวอย่าง)"));
        QCOMPARE(office.edit("Edit5")->text(), QStringLiteral("กรุงเทพมหานคร"));
        QCOMPARE(office.edit("Edit6")->text(), QStringLiteral("10900"));
        // Edit10 (of_add0) is part of the row but hidden.
        QVERIFY(!office.edit("Edit10")->isVisible());
        QCOMPARE(office.buttons(), Browse);
        for (const char *name : Inputs)
            QVERIFY2(office.edit(name)->isReadOnly(), name);
        QCOMPARE(office.services.dialogs.shown.size(), 0);
    }

    // Every input lands in its own column, quotes and all, and the window goes back to
    // browsing with what the database now holds.
    void savesEveryInput_data() { TestDatabase::addEngineRows(); }
    void savesEveryInput()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        OfficeWindow office(database);
        office.click("SpeedButton3");
        QCOMPARE(office.buttons(), Editing);
        QStringList typed;
        for (int i = 0; i < 10; ++i) {
            // The tax ID box takes a valid tax ID only.
            const QString value = i == 1 ? QStringLiteral("0105536000313") : QStringLiteral("%1'\"").arg(i);
            QVERIFY2(!office.edit(Inputs[i])->isReadOnly(), Inputs[i]);
            office.edit(Inputs[i])->setText(value);
            typed.append(value);
        }
        // typed[0] takes the text back from the box rather than the literal, so it matches
        // whatever the box accepted.
        office.edit("Edit1")->setText(QStringLiteral("อู่ช่างเอก \"ซ่อมดี\" O'Neil"));
        typed[0] = office.edit("Edit1")->text();
        office.click("SpeedButton8");

        QCOMPARE(office.services.dialogs.shown.size(), 0);
        auto check = database.connect();
        // Comparing all ten columns proves that no input was written to another input's column.
        QCOMPARE(storedRow(*check), typed);
        QCOMPARE(office.buttons(), Browse);
        QVERIFY(office.edit("Edit1")->isReadOnly());
        QCOMPARE(office.edit("Edit1")->text(), typed[0]);
    }

    // Only a truly empty name is refused; blanks are a name.
    void nameOnSave_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            // A null name against a name of three blanks.
            QTest::addRow("%s empty refused", qPrintable(engine)) << engine << QString() << false;
            QTest::addRow("%s blanks saved", qPrintable(engine)) << engine << QStringLiteral("   ") << true;
        }
    }
    void nameOnSave()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        QFETCH(QString, name);
        QFETCH(bool, saved);
        OfficeWindow office(database);
        // Focus checks only mean something in the active window.
        QVERIFY(QTest::qWaitForWindowActive(office.window));
        auto check = database.connect();
        const QStringList before = storedRow(*check);

        office.click("SpeedButton3");
        office.edit("Edit1")->setText(name);
        office.retype("Edit7", QStringLiteral("02-111-2222"));
        // Focus is moved away first, so seeing it back on Edit1 after the refusal shows that the
        // window moved it there.
        office.edit("Edit2")->setFocus();
        office.click("SpeedButton8");

        // Edit7 is of_tel, index 7; the refused case expects the whole row unchanged, telephone
        // included.
        QStringList expected = before;
        if (saved) {
            expected[0] = name;
            expected[7] = QStringLiteral("02-111-2222");
            QCOMPARE(office.services.dialogs.shown.size(), 0);
            QCOMPARE(office.buttons(), Browse);
        } else {
            QCOMPARE(office.services.dialogs.texts(), QStringList{EmptyName});
            QCOMPARE(office.services.dialogs.shown[0].kind, FakeDialogs::Kind::Message);
            QCOMPARE(QApplication::focusWidget(), office.edit("Edit1"));
            QCOMPARE(office.buttons(), Editing);
            QVERIFY(!office.edit("Edit1")->isReadOnly());
        }
        QCOMPARE(storedRow(*check), expected);
    }

    void cancelKeepsTypingRefreshRestores_data() { TestDatabase::addEngineRows(); }
    void cancelKeepsTypingRefreshRestores()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        OfficeWindow office(database);
        auto check = database.connect();
        const QStringList before = storedRow(*check);

        office.click("SpeedButton3");
        office.retype("Edit1", QStringLiteral("ชื่อใหม่"));
        office.retype("Edit9", QStringLiteral("new@example.com"));
        // Cancel leaves the typed text on screen, now read-only, and writes nothing; refresh then
        // reloads the stored values.
        office.click("SpeedButton6");
        QCOMPARE(office.buttons(), Browse);
        QVERIFY(office.edit("Edit1")->isReadOnly());
        QCOMPARE(office.edit("Edit1")->text(), QStringLiteral("ชื่อใหม่"));
        QCOMPARE(office.edit("Edit9")->text(), QStringLiteral("new@example.com"));
        QCOMPARE(storedRow(*check), before);

        office.click("SpeedButton11");
        QCOMPARE(office.edit("Edit1")->text(), before[0]);
        QCOMPARE(office.edit("Edit9")->text(), before[9]);
    }

    // Another program holds the row in an open transaction: the save asks whether to
    // try again; Yes after the other program is done saves, No leaves it unsaved.
    void lockedTableAsksToRetry_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("retry");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::addRow("%s yes saves", qPrintable(engine)) << engine << true;
            QTest::addRow("%s no keeps editing", qPrintable(engine)) << engine << false;
        }
    }
    void lockedTableAsksToRetry()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        QFETCH(bool, retry);
        OfficeWindow office(database);
        // A second, separately named connection plays the other program.
        auto other = database.connect(QStringLiteral("other"));
        const QString storedName = storedRow(*other).value(0);

        office.click("SpeedButton3");
        office.retype("Edit1", QStringLiteral("ร้านใหม่"));
        // The transaction stays open on `other` while a no-op update takes the row's write lock;
        // the unique_ptr lets the lambda below commit it later.
        auto hold = std::make_unique<Transaction>(*other);
        other->run(QStringLiteral(" update crestsys set of_name = of_name "));
        // The question is answered with `retry`, and the lock is released while the question is
        // being asked, so a Yes retries against a free row. Because the commit happens for No as
        // well, the No row shows that a refusal saves nothing even once the row is free.
        office.services.dialogs.answers = {retry};
        office.services.dialogs.whileAsking = [&](const QString &) { hold->commit(); };
        office.click("SpeedButton8");

        QCOMPARE(office.services.dialogs.texts(), QStringList{LockedQuestion});
        QCOMPARE(office.services.dialogs.shown[0].kind, FakeDialogs::Kind::WarningYesNo);
        QCOMPARE(storedRow(*other).value(0), retry ? QStringLiteral("ร้านใหม่") : storedName);
        QCOMPARE(office.buttons(), retry ? Browse : Editing);
        // Either way the typed name stays in the box.
        QCOMPARE(office.edit("Edit1")->text(), QStringLiteral("ร้านใหม่"));
    }

    // Another program deleted the establishment row while it was being edited: the save
    // wrote nothing, and says so; the window stays editing with what was typed.
    void saveOfAMissingRowIsAnError_data() { TestDatabase::addEngineRows(); }
    void saveOfAMissingRowIsAnError()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        OfficeWindow office(database);
        office.click("SpeedButton3");
        office.retype("Edit1", QStringLiteral("ร้านใหม่"));
        auto other = database.connect(QStringLiteral("other"));
        // Every row is gone before the save.
        other->run(QStringLiteral(" delete from crestsys "));
        office.click("SpeedButton8");

        QCOMPARE(office.services.dialogs.texts(),
                 QStringList{QStringLiteral("ไม่ได้บันทึก ไม่พบข้อมูลสถานประกอบการนี้ในฐานข้อมูล (อาจถูกลบโดยผู้ใช้คนอื่น) ...")});
        QCOMPARE(office.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QCOMPARE(office.buttons(), Editing);
        QCOMPARE(office.edit("Edit1")->text(), QStringLiteral("ร้านใหม่"));
        Statement count(*other);
        count << QStringLiteral(" select count(*) from crestsys ");
        count.open();
        QVERIFY(count.next());
        // A row count of zero shows the save did not insert a row in place of the missing one.
        QCOMPARE(count.value(0).toInt(), 0);
    }

    // The inputs take no more than their columns hold; a value that gets past them
    // anyway is refused by the store with a clear message and nothing is written.
    void overLongValues_data() { TestDatabase::addEngineRows(); }
    void overLongValues()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        {
            OfficeWindow office(database);
            office.click("SpeedButton3");
            // Retype goes through the boxes' limits: Edit6 (of_zip) keeps five characters, 1090012
            // becoming 10900, and Edit2 keeps the first 13, 01055550000012345 becoming
            // 0105555000001.
            office.retype("Edit6", QStringLiteral("1090012"));
            office.retype("Edit2", QStringLiteral("01055550000012345"));
            QCOMPARE(office.edit("Edit6")->text(), QStringLiteral("10900"));
            QCOMPARE(office.edit("Edit2")->text(), QStringLiteral("0105555000001"));
            QCOMPARE(office.edit("Edit1")->maxLength(), 80);
            QCOMPARE(office.edit("Edit9")->maxLength(), 50);
        }

        // The store is used directly so that a value the boxes would have cut can reach it; update
        // takes the values as read and the new ones.
        OfficeStore store(database.location());
        OfficeProfile profile;
        QVERIFY(store.read(profile));
        const OfficeProfile stored = profile;
        // One character over the 80 limit, with the telephone changed too; the comparison with
        // `stored` afterwards shows that the telephone was not written either.
        profile.name = QString(81, QLatin1Char('n'));
        profile.tel = QStringLiteral("02-000-0000");
        try {
            store.update(stored, profile);
            QFAIL("an over-long name was written");
        } catch (const DbError &error) {
            QCOMPARE(error.condition(), EngineCondition::Invalid);
            QCOMPARE(error.text(), QStringLiteral("ข้อความในช่อง CRESTSYS.OF_NAME ยาวเกิน 80 ตัวอักษร"));
        }
        OfficeProfile after;
        QVERIFY(store.read(after));
        QCOMPARE(after, stored);

        // Exactly as long as the column is fine.
        profile.name = QString(80, QChar(0x0E01));
        QVERIFY(store.update(stored, profile));
        QVERIFY(store.read(after));
        QCOMPARE(after.name, profile.name);
        QCOMPARE(after.tel, profile.tel);
    }

    // The branch beside the tax ID: the head office or a branch number, padded to five
    // digits when saved and shown again as the database holds it.
    void branchSavedAndShown_data() { TestDatabase::addEngineRows(); }
    void branchSavedAndShown()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        auto check = database.connect();
        // Returns "no row" when crestsys is empty, so a missing row cannot pass as a value.
        const auto storedBranch = [&] {
            Statement select(*check);
            select << QStringLiteral(" select of_branch from crestsys ");
            select.open();
            return select.next() ? select.value(0).toString() : QStringLiteral("no row");
        };
        OfficeWindow office(database);
        auto *choice = office.window->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QVERIFY(choice);
        QVERIFY(!choice->isEnabled()); // browsing

        office.click("SpeedButton3");
        // Index 1 is the branch choice, which enables Edit11; the saved "2" comes back padded as
        // "00002".
        choice->setCurrentIndex(1);
        QVERIFY(office.edit("Edit11")->isEnabled());
        office.retype("Edit11", QStringLiteral("2"));
        office.click("SpeedButton8");
        QCOMPARE(office.services.dialogs.shown.size(), 0);
        QCOMPARE(storedBranch(), QStringLiteral("00002"));
        QCOMPARE(choice->currentText(), QStringLiteral("สาขาที่"));
        QCOMPARE(office.edit("Edit11")->text(), QStringLiteral("00002"));

        office.click("SpeedButton3");
        // Index 0, head office, disables Edit11, stores "00000" and shows an empty box.
        choice->setCurrentIndex(0);
        QVERIFY(!office.edit("Edit11")->isEnabled());
        office.click("SpeedButton8");
        QCOMPARE(storedBranch(), QStringLiteral("00000"));
        QCOMPARE(choice->currentText(), QStringLiteral("สำนักงานใหญ่"));
        QCOMPARE(office.edit("Edit11")->text(), QString());
    }

    // A tax ID that fails its check, or a branch number that can't be one, is refused
    // naming its box; nothing is written and the window stays editing on the box.
    void refusals_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("taxId");
        QTest::addColumn<QString>("branchNo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        const QString digits = QStringLiteral("เลขประจำตัวผู้เสียภาษี ต้องเป็นตัวเลข 13 หลัก");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            // The first row differs from the valid tax ID 0105536000313 only in its last digit;
            // the second is 12 digits long. The branch rows are out of range, cut by the box, or
            // not a number.
            QTest::addRow("%s wrong check digit", qPrintable(engine))
                << engine << QStringLiteral("0105536000315") << QStringLiteral("1")
                << QStringLiteral("เลขประจำตัวผู้เสียภาษี ไม่ถูกต้อง (เลขหลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจเลขอีกครั้ง")
                << "Edit2";
            QTest::addRow("%s 12 digits", qPrintable(engine))
                << engine << QStringLiteral("010553600031") << QStringLiteral("1") << digits << "Edit2";
            QTest::addRow("%s branch 0", qPrintable(engine))
                << engine << QStringLiteral("0105536000313") << QStringLiteral("0")
                << QStringLiteral("ช่อง \"เลขที่สาขา\" ต้องอยู่ระหว่าง 1 ถึง 99,999") << "Edit11";
            // The box takes five characters: the sixth is not taken, leaving branch 0.
            QTest::addRow("%s six digits typed", qPrintable(engine))
                << engine << QStringLiteral("0105536000313") << QStringLiteral("000001")
                << QStringLiteral("ช่อง \"เลขที่สาขา\" ต้องอยู่ระหว่าง 1 ถึง 99,999") << "Edit11";
            QTest::addRow("%s letters", qPrintable(engine))
                << engine << QStringLiteral("0105536000313") << QStringLiteral("A1")
                << QStringLiteral("'A1' ในช่อง \"เลขที่สาขา\" ไม่ใช่ตัวเลข") << "Edit11";
        }
    }
    void refusals()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        QFETCH(QString, taxId);
        QFETCH(QString, branchNo);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        OfficeWindow office(database);
        // Needed for the focus comparison below.
        QVERIFY(QTest::qWaitForWindowActive(office.window));
        auto check = database.connect();
        const QStringList before = storedRow(*check);

        office.click("SpeedButton3");
        // The name is changed as well, so an unchanged row proves that nothing at all was written.
        office.retype("Edit1", QStringLiteral("ชื่อที่ไม่ควรถูกบันทึก"));
        office.retype("Edit2", taxId);
        // The branch choice is made before typing, so Edit11 is enabled to take the branch number.
        office.window->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);
        office.retype("Edit11", branchNo);
        office.click("SpeedButton8");

        QCOMPARE(office.services.dialogs.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget(), office.edit(qPrintable(focused)));
        QCOMPARE(office.buttons(), Editing);
        QCOMPARE(storedRow(*check), before);
    }

    // The shop's PromptPay ID: a mobile number, tax ID or e-wallet ID is kept as its
    // digits and shown so; anything else is refused naming what it may be, nothing
    // written, the window still editing on the box.
    void promptPayId_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        // Only the dashed mobile number runs on both engines; the other rows use sqlite alone. For
        // refused rows, `stored` is what the column held before the save.
        for (const char *engine : {"sqlite", "postgresql"})
            QTest::addRow("%s, mobile with dashes", engine)
                << QString::fromLatin1(engine) << "081-234-5678" << "0812345678" << false;
        QTest::newRow("tax ID") << "sqlite" << "0105536000313" << "0105536000313" << false;
        QTest::newRow("e-wallet") << "sqlite" << "004999000288505" << "004999000288505" << false;
        QTest::newRow("none") << "sqlite" << "" << "" << false;
        QTest::newRow("too short") << "sqlite" << "12345" << "" << true;
        QTest::newRow("mobile not from 0") << "sqlite" << "8812345678" << "" << true;
        QTest::newRow("letters") << "sqlite" << "081234567x" << "" << true;
    }
    void promptPayId()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        OfficeWindow office(database);
        QVERIFY(QTest::qWaitForWindowActive(office.window));
        auto check = database.connect();
        const auto storedId = [&check] {
            Statement select(*check);
            select << QStringLiteral(" select of_promptpay from crestsys ");
            select.open();
            return select.next() ? select.value(0).toString() : QStringLiteral("no row");
        };
        office.click("SpeedButton3");
        office.retype("EditPromptPay", typed);
        office.click("SpeedButton8");

        QCOMPARE(storedId(), stored);
        if (refused) {
            // The message must be exactly promptpay::idProblem for the same text, and it must
            // mention the mobile-number form.
            QCOMPARE(office.services.dialogs.texts(), QStringList{promptpay::idProblem(typed)});
            QVERIFY(office.services.dialogs.lastText().contains(QStringLiteral("เบอร์มือถือ 10 หลัก")));
            QCOMPARE(QApplication::focusWidget(), office.edit("EditPromptPay"));
            QCOMPARE(office.buttons(), Editing);
        } else {
            QCOMPARE(office.services.dialogs.texts(), QStringList());
            // Accepted values come back as digits only: 081-234-5678 is shown as 0812345678.
            QCOMPARE(office.edit("EditPromptPay")->text(), stored);
            QCOMPARE(office.buttons(), Browse);
        }
    }

    // A save writes only the fields changed in the window: what another program saved
    // meanwhile in the others stays.
    void saveWritesOnlyChangedFields_data() { TestDatabase::addEngineRows(); }
    void saveWritesOnlyChangedFields()
    {
        ORBIT_TEST_DATABASE(database, true, true);
        OfficeWindow office(database);
        auto other = database.connect(QStringLiteral("other"));
        office.click("SpeedButton3");
        // The other program changes the telephone after the window has entered editing, so the
        // window still holds the old number when it saves only the changed name.
        other->run(QStringLiteral(" update crestsys set of_tel = '02-777-7777' "));
        office.retype("Edit1", QStringLiteral("ร้านใหม่"));
        office.click("SpeedButton8");
        QCOMPARE(office.services.dialogs.shown.size(), 0);
        const QStringList stored = storedRow(*other);
        QCOMPARE(stored.value(0), QStringLiteral("ร้านใหม่"));
        QCOMPARE(stored.value(7), QStringLiteral("02-777-7777"));
        // After the save the window shows the telephone the other program wrote.
        QCOMPARE(office.edit("Edit7")->text(), QStringLiteral("02-777-7777"));
    }

    // Checks the logo shown beside the profile: the label's tooltip and picture when my_logo.jpg
    // is present in the working folder, and a single error with an empty picture when it is
    // missing.
    void logo()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        {
            OfficeWindow office(database);
            const QLabel *image = office.window->findChild<QLabel *>(QStringLiteral("Image1"));
            QVERIFY(image);
            QCOMPARE(image->toolTip(), QStringLiteral("นำแฟ้มรูปภาพที่ต้องการ เก็บไว้ที่ c:\\OrbitDESK_10\\my_logo.jpg"));
            QVERIFY(!image->pixmap().isNull());
            QCOMPARE(office.services.dialogs.shown.size(), 0);
        }
        // Without the file: told once, at the first activation; the window works on.
        OfficeWindow office(database, false);
        QCOMPARE(office.services.dialogs.shown.size(), 1);
        QCOMPARE(office.services.dialogs.shown[0].kind, FakeDialogs::Kind::Error);
        QVERIFY(office.services.dialogs.lastText().startsWith(QStringLiteral("ไม่พบแฟ้มรูปภาพ ")));
        QVERIFY(office.services.dialogs.lastText().endsWith(QStringLiteral("my_logo.jpg")));
        QVERIFY(office.window->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
        // Hiding and showing again does not repeat the error.
        office.window->hide();
        office.window->show();
        QCOMPARE(office.services.dialogs.shown.size(), 1);
        office.click("SpeedButton3");
        office.retype("Edit8", QStringLiteral("02-999-9999"));
        office.click("SpeedButton8");
        auto check = database.connect();
        // Edit8 is of_fax, index 8, so the save still works without the logo.
        QCOMPARE(storedRow(*check).value(8), QStringLiteral("02-999-9999"));
    }

    // Each row is one hop of the Return-key chain; the last wraps from PromptPay back to the name.
    void enterKeyOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("name to tax id") << "Edit1" << "Edit2";
        QTest::newRow("tax id to branch") << "Edit2" << "ComboBox1";
        QTest::newRow("head office to address") << "ComboBox1" << "Edit3";
        QTest::newRow("fax to e-mail") << "Edit8" << "Edit9";
        QTest::newRow("e-mail to PromptPay") << "Edit9" << "EditPromptPay";
        QTest::newRow("PromptPay back to name") << "EditPromptPay" << "Edit1";
    }
    void enterKeyOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TestDatabase database(QStringLiteral("sqlite"));
        OfficeWindow office(database);
        QVERIFY(QTest::qWaitForWindowActive(office.window));
        office.click("SpeedButton3");
        // Looked up as QWidget because ComboBox1 is not a line edit.
        QWidget *field = office.window->findChild<QWidget *>(from);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), office.window->findChild<QWidget *>(to));
    }

    void closeFreesWindow()
    {
        TestDatabase database(QStringLiteral("sqlite"));
        OfficeWindow office(database);
        office.click("SpeedButton2");
        // Runs the pending deferred deletion so the QPointer is null by the next line; the
        // fixture's destructor then deletes nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(office.window.isNull());
        QCOMPARE(office.services.dialogs.shown.size(), 0);
    }
};

QTEST_MAIN(TRefOfficeTest)
#include "tref_office_test.moc"
