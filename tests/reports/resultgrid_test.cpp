/*
 * Checks that a ResultGrid given a width of 60 for each of its two columns widens a column to fit
 * its title or its first value, but keeps exactly 60 when both are narrower.
 */
#include "reports/resultgrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

using reports::Column;
using reports::ReportTable;

// A result grid shows every column's title and first rows whole: the widths a window
// gives are the least a column gets.
class ResultGridTest : public QObject
{
    Q_OBJECT

private slots:
    void columnsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("widened");
        QTest::newRow("long title") << QStringLiteral("รหัสสินค้า - อะไหล่ - บริการ") << QStringLiteral("P1") << true;
        QTest::newRow("long code") << QStringLiteral("รหัส") << QStringLiteral("C2569-000000123456") << true;
        QTest::newRow("both short") << QStringLiteral("ก") << QStringLiteral("1") << false;
    }
    void columnsFitTheirTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, value);
        QFETCH(bool, widened);
        // 60 is what the grid is asked for per column, and it must act as a floor, not a fixed
        // width.
        const int given = 60;
        ResultGrid grid(nullptr, "DBGrid1", {given, given});
        grid.resize(800, 300);
        ReportTable table{{Column{QStringLiteral("code"), title}, Column{QStringLiteral("name"), QStringLiteral("ชื่อ")}},
                          {{QStringLiteral("code"), QStringLiteral("name")}, {{value, QStringLiteral("x")}}}};
        grid.result->setTable(table);

        // The width must exceed the advance of both the title and the value in the grid's font,
        // and stays at 60 for the one-letter title with value 1.
        const int width = grid.columnWidth(0);
        const QFontMetrics metrics(grid.font());
        QVERIFY(width >= given);
        QVERIFY2(width > metrics.horizontalAdvance(title), qPrintable(QString::number(width)));
        QVERIFY2(width > metrics.horizontalAdvance(value), qPrintable(QString::number(width)));
        if (!widened)
            QCOMPARE(width, given);
    }
};

QTEST_MAIN(ResultGridTest)
#include "resultgrid_test.moc"
