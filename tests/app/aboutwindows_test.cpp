/*
 * Tests the two information windows: the fixed-size about window, which closes only through a
 * click on Image2, and the support-contact window with its own close box. Each test builds a
 * Context of services with a menu control that does nothing. It then reads the visible label texts
 * in screen order. Finally it processes deferred deletes and checks through QPointer that the
 * window was freed.
 */
#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "app/tadvice.h"
#include "app/taboutme.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/random.h"
#include "data/location.h"
#include "printouts/billprint.h"
#include "support/capturingpreview.h"
#include "support/fakedialogs.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// Does nothing and opens nothing, because these windows never use the menu.
class NoMenu final : public MenuControl
{
public:
    void applyPermissions(int, bool) override {}
    Skin::Result applySkin(int) override { return Skin::Result::Unchanged; }
    QWidget *openWindow(const QString &) override { return nullptr; }
};

// The services a window is given; the about windows read none of them.
struct Context
{
    // Members are built in declaration order: printer gets an already built location, and context,
    // declared last, takes references to all the others.
    Context() : printer(location), context{location, state, dialogs, clock, random, preview, printer, menu} {}

    DatabaseLocation location;
    AppState state;
    FakeDialogs dialogs;
    SystemClock clock;
    SystemRandom random;
    CapturingPreview preview;
    BillPrinter printer;
    NoMenu menu;
    AppContext context;
};

// The texts of the window's lines as the user reads them, top to bottom.
QStringList linesTopToBottom(QWidget &window)
{
    QList<QLabel *> labels;
    // Hidden and empty labels are skipped, so only what the user reads is counted.
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            labels.append(label);
    // Ordered by each label's top edge within the window; labels at the same height have no set
    // order, because std::sort is not stable.
    std::sort(labels.begin(), labels.end(), [&window](QLabel *a, QLabel *b) {
        return a->mapTo(&window, QPoint()).y() < b->mapTo(&window, QPoint()).y();
    });
    QStringList texts;
    for (QLabel *label : labels)
        texts.append(label->text());
    return texts;
}

// Windows freed through deleteLater go away only when deferred-delete events run; without this the
// QPointers would still be set.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class AboutWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The about window opens on its own or inside the main window's frame; neither way
    // offers a close box, and only a click on Image2 closes and frees it.
    void aboutClosesOnlyThroughImage2_data()
    {
        QTest::addColumn<bool>("inFrame");
        QTest::newRow("own window") << false;
        QTest::newRow("inside the main window's frame") << true;
    }
    void aboutClosesOnlyThroughImage2()
    {
        QFETCH(bool, inFrame);
        Context context;
        QMdiArea area;
        auto *about = new TAboutMe(context.context);
        QPointer<TAboutMe> alive(about);
        // titled is whatever carries the title bar: the about window itself, or the sub-window the
        // area wraps it in.
        QPointer<QWidget> titled(about);
        if (inFrame) {
            titled = area.addSubWindow(about);
            area.resize(900, 700);
            area.show();
        }
        titled->show();
        QVERIFY(QTest::qWaitForWindowExposed(titled->window()));

        QCOMPARE(titled->windowTitle(), QStringLiteral(" VeltaWorks"));
        QVERIFY(titled->windowFlags().testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!titled->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!titled->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(about->minimumSize(), about->maximumSize());

        const QStringList lines = linesTopToBottom(*about);
        const QStringList product{QStringLiteral("Velta  OrbitDESK"), QStringLiteral("Version  1.0"),
                                  QStringLiteral("โปรแกรมบริหารศูนย์บริการ")};
        QCOMPARE(lines.mid(0, 3), product);
        QCOMPARE(lines.size(), 7); // rights, address, telephone and web follow
        QVERIFY(lines.filter(QStringLiteral("©")).size() == 1);
        QVERIFY(!about->Image1->pixmap().isNull());
        QVERIFY(!about->Image2->pixmap().isNull());
        QCOMPARE(about->Image2->toolTip(), QStringLiteral("เลิก... ครับ"));

        // Clicks on other parts of the window must leave it open and alive.
        QTest::mouseClick(about->Image1, Qt::LeftButton);
        QTest::mouseClick(about->Label1, Qt::LeftButton);
        flushDeletes();
        QVERIFY(alive && about->isVisible());

        QTest::mouseClick(about->Image2, Qt::LeftButton);
        flushDeletes();
        QVERIFY(alive.isNull());
        // The area may drop its sub-window only after further events, so the check retries.
        if (inFrame)
            QTRY_VERIFY(area.subWindowList().isEmpty());
        // No message may have been shown along the way.
        QCOMPARE(context.dialogs.texts(), QStringList());
    }

    // The support-contact window: its lines in order, its own window with a close box
    // even when the main window is its parent, freed when closed.
    void adviceShowsContactsAndClosesThroughItsCloseBox()
    {
        Context context;
        QWidget mainWindow;
        // Even with the main window as its parent, it must be a window of its own.
        auto *advice = new TAdvice(context.context, &mainWindow);
        QPointer<TAdvice> alive(advice);
        advice->show();
        QVERIFY(QTest::qWaitForWindowExposed(advice));

        QVERIFY(advice->isWindow());
        QCOMPARE(advice->windowTitle(), QStringLiteral(" การให้คำปรึกษา"));
        QVERIFY(advice->windowFlags().testFlag(Qt::WindowCloseButtonHint));

        const QStringList lines = linesTopToBottom(*advice);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral(" สอบถามข้อมูล และปํญหา การใช้งาน  "));
        QVERIFY2(lines[1].contains(QRegularExpression(QStringLiteral("\\d{2}-\\d{3}-\\d{4}"))), qPrintable(lines[1]));
        QCOMPARE(lines[2], QStringLiteral("ทุกวัน จันทร์ - เสาร์ 9.00 - 18.00 น. ยกเว้นวันหยุดราชการ และเทศกาล"));
        QVERIFY2(lines[3].contains(QLatin1Char('@')), qPrintable(lines[3]));
        QVERIFY2(lines[4].contains(QStringLiteral("www.")), qPrintable(lines[4]));
        QVERIFY2(lines[5].contains(QRegularExpression(QStringLiteral("\\d{2}-\\d{4}-\\d{4}"))), qPrintable(lines[5]));
        QCOMPARE(lines[6], QStringLiteral("( ขอสงวนสิทธิ์ไม่บริการ นอกวันและเวลาที่กำหนด )"));
        for (const QLabel *label : advice->findChildren<QLabel *>())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text())); // nothing cut off

        // close() returns true when the window accepts the close, and the window must be freed
        // once deferred deletes run.
        QVERIFY(advice->close());
        flushDeletes();
        QVERIFY(alive.isNull());
    }
};

QTEST_MAIN(AboutWindowsTest)
#include "aboutwindows_test.moc"
