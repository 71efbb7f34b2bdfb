#include "printouts/report/printfonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

namespace {

// The height of a Thai consonant as drawn, in pixels.
double consonantHeight(const QFont &font)
{
    return QFontMetricsF(font).tightBoundingRect(QStringLiteral("ก")).height();
}

} // namespace

class PrintFontsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void substitutes_data();
    void substitutes();
    void upcFontsAreScaledDown_data();
    void upcFontsAreScaledDown();
    void otherFamiliesKeepTheirSize();
};

void PrintFontsTest::initTestCase() { installPrintFontSubstitutions(); }

void PrintFontsTest::substitutes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("allowed");
    QTest::newRow("EucrosiaUPC") << "EucrosiaUPC" << QStringList{"Kinnari", "Norasi", "Laksaman"};
    QTest::newRow("CordiaUPC") << "CordiaUPC" << QStringList{"Umpush", "Garuda", "Loma"};
    QTest::newRow("Microsoft Sans Serif") << "Microsoft Sans Serif" << QStringList{"Loma", "Garuda", "Waree"};
}

// The layout font names resolve to an installed TLWG family with Thai glyphs.
void PrintFontsTest::substitutes()
{
    QFETCH(QString, family);
    QFETCH(QStringList, allowed);
    const QFont font = printFont(family, 14);
    QVERIFY2(allowed.contains(QFontInfo(font).family()), qPrintable(QFontInfo(font).family()));
    QVERIFY(QFontMetricsF(font).inFont(QChar(0x0E01)));
}

void PrintFontsTest::upcFontsAreScaledDown_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("EucrosiaUPC") << "EucrosiaUPC";
    QTest::newRow("CordiaUPC") << "CordiaUPC";
}

// A UPC font at 16 points looks about like an ordinary Thai font at 10 to 12 points,
// as on the machines the layouts were designed on.
void PrintFontsTest::upcFontsAreScaledDown()
{
    QFETCH(QString, family);
    const double upc = consonantHeight(printFont(family, 16));
    const double sansSerif = consonantHeight(printFont(QStringLiteral("Microsoft Sans Serif"), 16));
    QVERIFY2(upc > 0.6 * sansSerif && upc < 0.8 * sansSerif, qPrintable(QStringLiteral("%1 / %2").arg(upc).arg(sansSerif)));

    const QFont bold = printFont(family, 16, true);
    QVERIFY(bold.bold());
    QVERIFY(!printFont(family, 16).bold());
    QCOMPARE(bold.pointSizeF(), 16 * printFontSizeFactor(family));
}

void PrintFontsTest::otherFamiliesKeepTheirSize()
{
    QCOMPARE(printFontSizeFactor(QStringLiteral("Loma")), 1.0);
    QCOMPARE(printFont(QStringLiteral("Loma"), 12).pointSizeF(), 12.0);
    // Microsoft Sans Serif has ordinary glyphs: its substitute stays within a tenth.
    QVERIFY(qAbs(printFontSizeFactor(QStringLiteral("Microsoft Sans Serif")) - 1.0) < 0.1);
}

QTEST_MAIN(PrintFontsTest)
#include "printfonts_test.moc"
