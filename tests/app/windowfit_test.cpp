/*
 * Checks that every window the menu can open fits a 1366x768 screen. main writes a one-screen
 * configuration for the offscreen platform and sets QT_QPA_PLATFORM before QApplication exists, so
 * every test sees that screen whatever the machine has. initTestCase fails early if the setting
 * did not take effect. Each window is opened through openBillWindow and measured against either
 * the MDI viewport or the screen's available size. fitsIn then checks that the frame lies inside
 * that room and that the widget is no smaller than the size its content asks for.
 */
#include "support/mainwindowcontext.h"
#include "../bills/fillwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The smallest screen the counter PCs have.
constexpr QSize Screen(1366, 768);

// Formats a size as width x height, for example 1366x768, for failure messages.
QString describe(const QSize &size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

} // namespace

// Every window the menu opens, inside the main window or as a window of its own, opens
// within a 1366x768 screen, and its content fits there without being squeezed.
class WindowFitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->size(), Screen); }

    void windowsOpenWithinTheScreen_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<QString>("billMode");
        // A signed-in menu is built here only to read the list of window classes, so new classes
        // join the test without new rows.
        TestDatabase database(QStringLiteral("sqlite"));
        SignedInMenu menu(database);
        for (const QString &windowClass : menu.mainWindow.windowClasses()) {
            if (windowClass == QLatin1String("TrepSale")) // a printout, no window
                continue;
            // The two bill window classes get one row for each mode from 1 to 4. Every other class
            // gets one row, with mode 1.
            if (windowClass == QLatin1String("Tfill") || windowClass == QLatin1String("Tedit_fill")) {
                for (const char *mode : {"1", "2", "3", "4"})
                    QTest::addRow("%s kind %s", qPrintable(windowClass), mode) << windowClass << QString::fromLatin1(mode);
            } else {
                QTest::newRow(qPrintable(windowClass)) << windowClass << QStringLiteral("1");
            }
        }
    }

    void windowsOpenWithinTheScreen()
    {
        QFETCH(QString, windowClass);
        QFETCH(QString, billMode);
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        // The cash drawer port is pointed at a path that does not exist.
        qputenv("ORBITDESK_SERIAL_PORT1", database.location().filePath.toLocal8Bit() + ".no-port");
        SignedInMenu menu(database);
        menu.mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu.mainWindow));

        QWidget *window = menu.mainWindow.openBillWindow(windowClass, BillKind::fromMode(billMode));
        QVERIFY(window);
        QCoreApplication::processEvents();

        QRect frame;
        QSize room;
        // A window inside the main window is measured against the MDI viewport. The viewport
        // itself must be no wider than the screen and strictly lower than it.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
            frame = sub->geometry();
            room = menu.mainWindow.mdiArea()->viewport()->size();
            QVERIFY2(room.width() <= Screen.width() && room.height() < Screen.height(), qPrintable(describe(room)));
        } else {
            // A window of its own is measured by its frame, including decorations, against the
            // screen's available size.
            frame = window->frameGeometry();
            room = window->screen()->availableSize();
        }
        fitsIn(window, frame, room);
    }

    // The work queue, a window of its own that the service bill opens.
    void queueOfTheBillWindowFits()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        SignedInMenu menu(database);
        menu.mainWindow.show();
        QWidget *bill = menu.mainWindow.openBillWindow(QStringLiteral("Tfill"), BillKind(1));
        QVERIFY(bill);
        // Button16 on a service bill opens the work queue, which is then found by object name
        // among the visible top-level widgets.
        auto *open = bill->findChild<QAbstractButton *>(QStringLiteral("Button16"));
        QVERIFY(open && open->isVisibleTo(bill));
        open->click();
        QWidget *queue = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Tque_work") && w->isVisible())
                queue = w;
        QVERIFY(queue);
        QCoreApplication::processEvents();
        fitsIn(queue, queue->frameGeometry(), queue->screen()->availableSize());
    }

    // The line editor of the bill editing window opens with the room it needs.
    void lineEditorOfTheEditingWindowFits()
    {
        TestDatabase database(QStringLiteral("sqlite"), true, true);
        BillFixture tables(database);
        // A held bill header is written first so that the editing window has a bill to show.
        // Button5 must reveal Panel1 before the size is measured.
        tables.heldHeader({QStringLiteral("SRVN1000001"), fillwindow::Car, QStringLiteral("E01")});
        SignedInMenu menu(database);
        menu.mainWindow.show();
        QWidget *edit = menu.mainWindow.openBillWindow(QStringLiteral("Tedit_fill"), BillKind(1));
        QVERIFY(edit);
        auto *add = edit->findChild<QAbstractButton *>(QStringLiteral("Button5"));
        QVERIFY(add && add->isVisibleTo(edit));
        add->click();
        QVERIFY(edit->findChild<QWidget *>(QStringLiteral("Panel1"))->isVisibleTo(edit));
        fitsIn(edit, edit->parentWidget()->geometry(), menu.mainWindow.mdiArea()->viewport()->size());
    }

private:
    static void fitsIn(QWidget *window, const QRect &frame, const QSize &room)
    {
        // The room is placed at the origin, so position counts as well as size. A 1300x700 frame
        // at 100,100 fails in 1366x768 because its right edge reaches 1400.
        QVERIFY2(QRect(QPoint(0, 0), room).contains(frame),
                 qPrintable(QStringLiteral("%1 in %2").arg(describe(frame.size()), describe(room))));
        // Not merely cut to the screen: the content needs no more room than it has.
        const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
        QVERIFY2(needed.width() <= window->width() && needed.height() <= window->height(),
                 qPrintable(QStringLiteral("needs %1, has %2").arg(describe(needed), describe(window->size()))));
    }
};

// The tests run on a screen of the counter's size, whatever screen the machine has.
int main(int argc, char **argv)
{
    // The folder and the file must outlive QApplication, which reads the file. If the file cannot
    // be written, main returns 1 before any test runs.
    QTemporaryDir folder;
    QFile screens(folder.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly))
        return 1;
    // The device pixel ratio is 1 and the DPI is 96, so logical sizes equal pixels.
    screens.write(QStringLiteral(R"({"screens":[{"name":"counter","x":0,"y":0,"width":%1,"height":%2,)"
                                 R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                      .arg(Screen.width())
                      .arg(Screen.height())
                      .toUtf8());
    screens.close();
    // The variable must be set before QApplication is constructed, because the platform is chosen
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    WindowFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "windowfit_test.moc"
