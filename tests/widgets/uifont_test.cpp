#include "widgets/uifont.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QImage>
#include <QTest>

// Entry boxes show Thai upper marks whole: the program's font is really installed, and a
// line edit sized by Qt holds the highest stacked marks inside its frame.
class UiFontTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { UiFont::apply(); }

    void isTheInstalledThaiFont() { QCOMPARE(QFontInfo(QApplication::font()).family(), QString::fromLatin1(UiFont::Family)); }

    void upperMarksFitEntryBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("tone over vowel") << QStringLiteral("ชิ้น");
        QTest::newRow("tone over mai han-akat") << QStringLiteral("ตั้ง");
        QTest::newRow("thanthakhat over vowel") << QStringLiteral("สิ์");
    }
    void upperMarksFitEntryBox()
    {
        QFETCH(QString, text);
        QLineEdit edit;
        edit.resize(200, edit.sizeHint().height());
        const QImage empty = edit.grab().toImage();
        edit.setText(text);
        edit.setCursorPosition(0); // the box has no focus, so no cursor is drawn
        const QImage written = edit.grab().toImage();
        // The rows the text darkens on screen, against the same box left empty.
        int first = -1;
        int last = -1;
        for (int y = 0; y < written.height(); ++y)
            for (int x = 0; x < written.width(); ++x)
                if (written.pixel(x, y) != empty.pixel(x, y)) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        QVERIFY(first >= 0);
        const int drawn = last - first + 1;
        const int whole = QFontMetrics(edit.font()).tightBoundingRect(text).height();
        QVERIFY2(drawn >= whole - 1,
                 qPrintable(QStringLiteral("%1 of the text's %2 rows are shown").arg(drawn).arg(whole)));
    }
};

QTEST_MAIN(UiFontTest)
#include "uifont_test.moc"
