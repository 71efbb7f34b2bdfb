/*
 * Drives the signed-in main window through its menu actions, looked up by object name, and checks
 * which window each one opens and where: as a subwindow of the MDI area or as a window of its own.
 * Further tests check that the bill entry window opens only once, that a lower sign-in closes the
 * customer register after a confirmation, and that the employee list goes to a print preview.
 * SignedInMenu bundles the main window, the AppState it reads, and fake dialogs and preview. These
 * fakes record what would have been shown, and the dialogs answer from a preset list.
 */
#include "app/taboutme.h"
#include "app/tadvice.h"
#include "app/tdata_tools.h"
#include "app/tpasswd.h"
#include "bills/tfill.h"
#include "registers/tfind_product_code.h"
#include "registers/tref_cust_part.h"
#include "registers/tref_part_pict.h"
#include "registers/tref_sale.h"
#include "registers/tref_supply.h"
#include "settings/tpoke.h"
#include "settings/tref_office.h"
#include "settings/tref_sys_care.h"
#include "support/mainwindowcontext.h"

#include "data/statement.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// The kind of the bill entry window the main window shows, 0 when none is open.
int openBillKind(const SignedInMenu &menu)
{
    // Only the first subwindow is looked at. If its widget is not a Tfill, or no subwindow exists,
    // the result is 0.
    const QList<QMdiSubWindow *> frames = menu.mainWindow.mdiArea()->subWindowList();
    const auto *bill = frames.isEmpty() ? nullptr : qobject_cast<const Tfill *>(frames.first()->widget());
    return bill ? bill->kind().number() : 0;
}

} // namespace

// Each menu command opens the real window its class name stands for, in the right place.
class WindowCatalogTest : public QObject
{
    Q_OBJECT

private slots:
    // Two commands, N18 and N40, open the same Tfill class, so the class name alone cannot tell
    // them apart.
    void commandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<bool>("framed"); // inside the main window, or a window of its own
        QTest::newRow("login") << "mn_Login1" << "Tpasswd" << true;
        QTest::newRow("establishment") << "N31" << "TRef_Office" << true;
        QTest::newRow("settings") << "N57" << "TRef_Sys_Care" << true;
        QTest::newRow("cash drawer") << "mn_Cash" << "TPoke" << true;
        QTest::newRow("maintenance") << "mn_data_tool" << "Tdata_tools" << true;
        QTest::newRow("about") << "VELTAWORKS1" << "TAboutMe" << true;
        QTest::newRow("support") << "N1" << "TAdvice" << false;
        QTest::newRow("customers") << "N44" << "TRef_Cust_Part" << false;
        QTest::newRow("suppliers") << "N27" << "TRef_Supply" << false;
        QTest::newRow("employees") << "N28" << "TRef_Sale" << true;
        QTest::newRow("products") << "N11" << "TRef_Part_Pict" << true;
        QTest::newRow("product finder") << "N9" << "Tfind_product_code" << true;
        QTest::newRow("service bill") << "N18" << "Tfill" << true;
        QTest::newRow("stock-in bill") << "N40" << "Tfill" << true;
        QTest::newRow("queue ticket") << "N26" << "Tque" << true;
        QTest::newRow("queue management") << "N30" << "Tque_manage" << true;
        QTest::newRow("input tax of a tax month") << "mn_input_vat" << "Tvat_report" << true;
        QTest::newRow("goods report") << "mn_stock_card" << "Tstock_card" << true;
        QTest::newRow("list of credit and debit notes") << "mn_debt_notes" << "Tdebt_notes" << true;
        QTest::newRow("receivables") << "mn_receivables" << "Tdebt_aging" << true;
        QTest::newRow("payments and tax withheld") << "mn_pay_list" << "Tpay_list" << true;
        QTest::newRow("credit and debit notes") << "mn_debt_note" << "Tdebt_note" << true;
        QTest::newRow("payments received") << "mn_recv_pay" << "Trecv_pay" << true;
    }

    void commandsOpenTheirWindows()
    {
        QFETCH(QString, command);
        QFETCH(QString, windowClass);
        QFETCH(bool, framed);
        // These cases use only the SQLite engine.
        TestDatabase database(QStringLiteral("sqlite"));
        // Keep the drawer off real serial hardware.
        qputenv("ORBITDESK_SERIAL_PORT1", database.location().filePath.toLocal8Bit() + ".no-port");

        SignedInMenu menu(database);
        menu.mainWindow.show();

        // The action is found by object name, so renaming a menu action fails this case at the
        // QVERIFY.
        auto *action = menu.mainWindow.findChild<QAction *>(command);
        QVERIFY(action);
        action->trigger();

        QWidget *opened = nullptr;
        const QList<QMdiSubWindow *> frames = menu.mainWindow.mdiArea()->subWindowList();
        // A framed window must be the only subwindow. Otherwise there must be no subwindows, and
        // the last visible direct child of the main window that is a window of its own is taken.
        if (framed) {
            QCOMPARE(frames.size(), 1);
            opened = frames.first()->widget();
        } else {
            QVERIFY(frames.isEmpty());
            for (QWidget *child : menu.mainWindow.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (child->isWindow() && child->isVisible())
                    opened = child;
        }
        QVERIFY(opened);
        // The exact class name is compared, so a subclass with another name would fail.
        QCOMPARE(QString::fromLatin1(opened->metaObject()->className()), windowClass);
        QVERIFY(opened->isVisible());
    }

    // The bill entry window opens once; closing its frame lets the menu open it again.
    void billEntryOpensOnce()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SignedInMenu menu(database);
        menu.mainWindow.show();

        // N18 opens the bill entry window, and its kind reads as 2.
        menu.trigger(QStringLiteral("N18"));
        QVERIFY(menu.state.BillEntryOpen);
        // Asking for another bill while one is open adds no frame. One dialog is recorded, and the
        // open window keeps kind 2.
        menu.trigger(QStringLiteral("N14"));
        QCOMPARE(menu.mainWindow.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(menu.dialogs.shown.size(), 1);
        // The second command changed nothing: the open window keeps its kind.
        QCOMPARE(openBillKind(menu), 2);

        // Closing the frame clears BillEntryOpen only after events are processed, hence
        // QTRY_VERIFY. The next N14 then opens a window of kind 1.
        menu.mainWindow.mdiArea()->subWindowList().first()->close();
        QTRY_VERIFY(!menu.state.BillEntryOpen);
        menu.trigger(QStringLiteral("N14"));
        QVERIFY(menu.state.BillEntryOpen);
        QCOMPARE(openBillKind(menu), 1);
    }

    // Signing in at a level without the registers closes the customer register, after
    // offering to save the customer being added.
    void lowerSignInSavesAndClosesRegister_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("answerSave");
        for (const char *engine : {"sqlite", "postgresql"}) {
            // Each engine runs once with the save answered yes and once with it answered no.
            QTest::addRow("%s save", engine) << QString::fromLatin1(engine) << true;
            QTest::addRow("%s discard", engine) << QString::fromLatin1(engine) << false;
        }
    }
    void lowerSignInSavesAndClosesRegister()
    {
        QFETCH(bool, answerSave);
        ORBIT_TEST_DATABASE(database);
        SignedInMenu menu(database);
        menu.mainWindow.show();
        // The register opens in its own window, so it is found among the main window's children
        // and held by a QPointer, which becomes null once the register is deleted.
        menu.trigger(QStringLiteral("N44"));
        QPointer<TRef_Cust_Part> customers = menu.mainWindow.findChild<TRef_Cust_Part *>();
        QVERIFY(customers);
        // SpeedButton1 starts a new customer, and the two edits are filled so that there is
        // unsaved work to offer.
        customers->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click(); // add
        customers->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("กท 9999"));
        customers->findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("สมศรี ใจดี"));
        // The one preset answer is used by the confirmation that follows.
        menu.dialogs.answers = {answerSave};

        // The state and the main window both move to level 4, which has no registers.
        menu.state.CurrentLevel = 4;
        menu.mainWindow.applyPermissions(4, false);

        // The register must close, and exactly one confirmation must have been shown.
        QTRY_VERIFY(customers.isNull());
        QCOMPARE(menu.dialogs.shown.size(), 1);
        QCOMPARE(menu.dialogs.shown.first().kind, FakeDialogs::Kind::Confirm);
        Connection check(database.location(), QStringLiteral("check"));
        Statement count(check);
        count << QStringLiteral(" select count(*) from customer where cust_no = 'กท 9999' ");
        count.open();
        QVERIFY(count.next());
        // The customer row exists only if the answer was to save.
        QCOMPARE(count.value(0).toInt(), answerSave ? 1 : 0);
    }

    // N20 sends the employee list to the preview, which holds one page containing the seeded
    // employee's name. No subwindow or dialog appears.
    void employeeListIsPreviewed()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SignedInMenu menu(database);

        menu.trigger(QStringLiteral("N20"));

        QCOMPARE(menu.preview.shown.size(), 1);
        QVERIFY(menu.preview.shown.first().first().texts().join(QLatin1Char(' ')).contains(QStringLiteral("มานพ ช่างดี")));
        QVERIFY(menu.mainWindow.mdiArea()->subWindowList().isEmpty());
        QVERIFY(menu.dialogs.shown.isEmpty());
    }
};

// This test needs a full application object because it shows widgets.
QTEST_MAIN(WindowCatalogTest)
#include "windowcatalog_test.moc"
