/*
 * Drives the product finder window through its own widgets over a test database and checks its
 * prompts, search results, grid contents, mouse handling, printed report and error path. Each test
 * seeds products with finderrows and builds a FinderWindow, which owns one finder and the services
 * handed to it. The test then acts as a user would: typing into the search box, clicking kind and
 * order choices, pressing Enter or the print button. Results are read from the grid's model, from
 * the dialogs and preview records kept in services, or from the database on a second connection.
 * Every helper finds widgets by object name, so renaming a widget in the form breaks these
 * lookups.
 */
#include "registers/tfind_product_code.h"

#include "finderfixture.h"
#include "billcore/stock.h"
#include "support/columns.h"
#include "support/viewscroll.h"
#include "widgets/pagedtablemodel.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace {

// Caption expected before any search kind is chosen. The leading space is part of the compared
// text.
const QString DesignCaption = QStringLiteral(" ค้นหาสินค้า อะไหล่ บริการ");
// Model column indexes in the order the grid lays them out. cell, column and centre take these
// values.
enum Column { Code, Name, Stock, Unit, Cost, Sell, Group };
// Button ids inside RadioGroup1, in the order the kinds are offered. All is id 5, whose label the
// first test checks.
enum KindButton { ByName, PartOfName, ByCode, PartOfCode, ByGroup, All };

// The finder over a test database, shown and with its first activation done.
struct FinderWindow
{
    // services is declared before window, so it is built first and its context exists when the
    // finder is constructed with it. Swapping the two fields would hand the finder an unbuilt
    // context.
    explicit FinderWindow(const TestDatabase &database)
        : services(database), window(new Tfind_product_code(services.context))
    {
        // Tests read focus and model contents right after construction, so the window is shown
        // here and not left to each test.
        window->show();
    }
    // window is a QPointer, so if the finder has already freed itself (as after quit) data() is
    // null and the delete does nothing.
    ~FinderWindow() { delete window.data(); }

    // Edit1 is the search text box. Each lookup returns null when the form has no child of that
    // name and type.
    QLineEdit *edit() const { return window->findChild<QLineEdit *>(QStringLiteral("Edit1")); }
    // DBGrid2 is the result grid. The helpers below read it through its model rather than through
    // painted cells.
    QTableView *grid() const { return window->findChild<QTableView *>(QStringLiteral("DBGrid2")); }
    // Tool buttons are looked up by name on every call, so a test sees the current enabled state
    // and text.
    QToolButton *button(const char *name) const
    {
        return window->findChild<QToolButton *>(QString::fromLatin1(name));
    }
    // Returns the button with the given id from a named QButtonGroup. The group pointer is used
    // without a check, so the name must match an existing group.
    QAbstractButton *choice(const char *group, int id) const
    {
        return window->findChild<QButtonGroup *>(QString::fromLatin1(group))->button(id);
    }
    // Label1 holds the prompt that changes with the chosen kind.
    QString prompt() const { return window->findChild<QLabel *>(QStringLiteral("Label1"))->text(); }

    // Clears first so each call replaces the search text, then types key by key so the box's own
    // key handling runs as it would for a user.
    void type(const QString &text) const
    {
        edit()->clear();
        QTest::keyClicks(edit(), text);
    }
    // Enter is sent to the search box itself, where the finder listens for it.
    void pressEnter() const { QTest::keyClick(edit(), Qt::Key_Return); }
    // A click rather than setChecked, so the group emits its signals and the finder reacts as to a
    // user's choice.
    void chooseKind(int id) const { choice("RadioGroup1", id)->click(); }
    void chooseOrder(int id) const { choice("RadioGroup2", id)->click(); }

    // Display-role text at a model position. A null value or an index past the last row gives an
    // empty string.
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }
    // Collects one column over the rows the model holds now. For a model that loads more as it
    // scrolls, this is only what has been loaded.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            texts << cell(row, column);
        return texts;
    }
    // -1 when the code is not listed, as QList::indexOf returns.
    int rowOf(const QString &code) const { return int(column(Code).indexOf(code)); }
    // Viewport coordinates of a cell's centre, meant for mouse events sent to grid()->viewport(),
    // not to the grid.
    QPoint centre(int row, int column) const
    {
        return grid()->visualRect(grid()->model()->index(row, column)).center();
    }

    // Holds the fakes the finder reports to: dialogs.shown for message boxes and preview.shown for
    // printed pages.
    FinderContext services;
    // Guarded pointer, so tests can tell when the window has deleted itself.
    QPointer<Tfind_product_code> window;
};

} // namespace

// Each slot is a QtTest case. Its _data slot supplies the rows, and every row begins with an
// engine name so the case runs per database engine.
class TfindProductCodeTest : public QObject
{
    Q_OBJECT

private slots:
    // Until a search kind is chosen the list is empty and nothing can be printed.
    void firstOpening_data() { TestDatabase::addEngineRows(); }
    // Checks the state before any user action: default choices, print disabled, an empty grid,
    // focus on the search box and the seven headings in Column order.
    void firstOpening()
    {
        // ORBIT_TEST_DATABASE gives the case its database for the current data row.
        ORBIT_TEST_DATABASE(database);
        finderrows::standardProducts(*database.connect());
        FinderWindow finder(database);

        QCOMPARE(finder.window->windowTitle(), DesignCaption);
        QCOMPARE(finder.prompt(), QStringLiteral("ชื่อ ที่ต้องการค้นหา"));
        // The name kind is preselected, but nothing has been searched yet.
        QVERIFY(finder.choice("RadioGroup1", ByName)->isChecked());
        QCOMPARE(finder.choice("RadioGroup1", All)->text(), QStringLiteral("6. ทั้งหมด"));
        QVERIFY(finder.choice("RadioGroup2", 0)->isChecked());
        QCOMPARE(finder.window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->title(),
                 QStringLiteral(" ค้นหาโดย "));
        // Printing stays disabled until a kind is chosen, even though the name kind is already
        // checked.
        QVERIFY(!finder.button("SpeedButton8")->isEnabled());
        QCOMPARE(finder.button("SpeedButton8")->text(), QStringLiteral("พิมพ์"));
        QCOMPARE(finder.grid()->model()->rowCount(), 0);
        // The search box must hold focus at once, so a user can type without clicking.
        QCOMPARE(finder.window->focusWidget(), finder.edit());

        QStringList headings;
        // Headings are read from the model, so they must match in count as well as text.
        for (int column = 0; column < finder.grid()->model()->columnCount(); ++column)
            headings << finder.grid()->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("จำนวนคงเหลือ"),
                                        QStringLiteral("หน่วยนับ"), QStringLiteral("ราคาทุน"),
                                        QStringLiteral("ราคาขาย"), QStringLiteral("กลุ่ม")}));
    }

    // Choosing a kind sets the prompt and the caption, allows printing and searches the
    // text already typed.
    void choosingKindSearches_data()
    {
        // kind is a KindButton id. text is typed before the kind is chosen. codes is the expected
        // Code column in grid order.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("codes");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            // Names each row after its engine so every case runs per engine, and starts the row
            // with the engine column so callers add only the rest.
            const auto row = [&engine](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(name))) << engine;
            };
            row("name") << int(ByName) << QStringLiteral("Oil filter") << QStringLiteral("ชื่อ ที่ต้องการค้นหา")
                         << QStringList{QStringLiteral("A1")};
            // An empty text with the part-of-name kind matches every product, in the same name
            // order as the All row below.
            row("part of name, empty text lists every product")
                << int(PartOfName) << QString() << QStringLiteral("ส่วนหนึ่งของชื่อ ที่ต้องการค้นหา")
                << QStringList{QStringLiteral("N1"), QStringLiteral("10"), QStringLiteral("9"),
                               QStringLiteral("W\\1"), QStringLiteral("A1"), QStringLiteral("S1")};
            // The code kind matches the whole code: "10" finds only 10, not codes that merely
            // contain it.
            row("code") << int(ByCode) << QStringLiteral("10") << QStringLiteral("รหัส ที่ต้องการค้นหา")
                         << QStringList{QStringLiteral("10")};
            // A lone backslash must find only W\1, so the typed backslash is matched as itself
            // within the code.
            row("part of code") << int(PartOfCode) << QStringLiteral("\\")
                                 << QStringLiteral("ส่วนหนึ่งของรหัส ที่ต้องการค้นหา")
                                 << QStringList{QStringLiteral("W\\1")};
            // The group kind matches the product's group code.
            row("group") << int(ByGroup) << QStringLiteral("SV") << QStringLiteral("กลุ่ม ที่ต้องการค้นหา")
                          << QStringList{QStringLiteral("S1")};
            // All ignores the typed "x" and lists every product, with N1, which has no name,
            // sorted first.
            row("all, the nameless product first")
                << int(All) << QStringLiteral("x") << QStringLiteral("ทั้งหมด")
                << QStringList{QStringLiteral("N1"), QStringLiteral("10"), QStringLiteral("9"),
                               QStringLiteral("W\\1"), QStringLiteral("A1"), QStringLiteral("S1")};
        }
    }
    void choosingKindSearches()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        QFETCH(QStringList, codes);
        finderrows::standardProducts(*database.connect());
        FinderWindow finder(database);

        // Typing comes before the choice and no Enter follows, so the list must come from choosing
        // the kind alone.
        finder.type(text);
        finder.chooseKind(kind);
        QCOMPARE(finder.prompt(), prompt);
        // The caption is the same prompt with a fixed prefix.
        QCOMPARE(finder.window->windowTitle(), QStringLiteral("รายการ ") + prompt);
        QVERIFY(finder.button("SpeedButton8")->isEnabled());
        QCOMPARE(finder.column(Code), codes);
        QCOMPARE(finder.window->focusWidget(), finder.edit());
        // A successful search raises no message box.
        QVERIFY(finder.services.dialogs.shown.isEmpty());
    }

    // Enter searches with the chosen kind; a change of order searches again.
    void enterAndOrderSearch_data() { TestDatabase::addEngineRows(); }
    // Uses the default name kind throughout until All is chosen at the end.
    void enterAndOrderSearch()
    {
        ORBIT_TEST_DATABASE(database);
        finderrows::standardProducts(*database.connect());
        FinderWindow finder(database);

        // Typed without a wildcard, the name kind compares the whole name.
        finder.type(QStringLiteral("Brake"));
        finder.pressEnter();
        QCOMPARE(finder.column(Code), QStringList{}); // a part of a name is not a name
        finder.type(QStringLiteral("Brake pad"));
        finder.pressEnter();
        QCOMPARE(finder.column(Code), QStringList{QStringLiteral("9")});

        // A % in the text acts as a wildcard, so both brake products match. In name order the
        // cable comes before the pad.
        finder.type(QStringLiteral("Brake%"));
        finder.pressEnter();
        QCOMPARE(finder.column(Name), (QStringList{QStringLiteral("Brake cable"), QStringLiteral("Brake pad")}));
        // Order id 1 sorts by code as text, so "10" comes before "9". The search runs again with
        // the same text and kind.
        finder.chooseOrder(1);
        QCOMPARE(finder.column(Code), (QStringList{QStringLiteral("10"), QStringLiteral("9")}));
        // Switching to All keeps the code order and lists every product.
        finder.chooseKind(All);
        QCOMPARE(finder.column(Code), (QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A1"),
                                                   QStringLiteral("N1"), QStringLiteral("S1"),
                                                   QStringLiteral("W\\1")}));
    }

    // The grid shows each product's stock on hand as the rest of the program computes it,
    // 0 for products not counted in stock and nothing for an unknown flag.
    void gridShowsStockAndPrices_data() { TestDatabase::addEngineRows(); }
    // Stock figures and prices as the grid formats them, compared with the stock module's own
    // figure.
    void gridShowsStockAndPrices()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        finderrows::standardProducts(*c);
        FinderWindow finder(database);
        // All with code order gives the fixed order 10, 9, A1, N1, S1, W\1 that the Stock list
        // below follows.
        finder.chooseKind(All);
        finder.chooseOrder(1);

        // In that order: a negative half for 10, 13 for 9, 0 for A1 (not counted in stock), 3 for
        // N1, an empty cell for S1 (unknown flag) and 2 for W\1.
        QCOMPARE(finder.column(Stock), (QStringList{QStringLiteral("-0.5"), QStringLiteral("13"), QStringLiteral("0"),
                                                    QStringLiteral("3"), QString(), QStringLiteral("2")}));
        // For counted products the grid figure must equal stock::onHand on the same database, so
        // the finder and the rest of the program agree.
        for (const char *counted : {"9", "10", "N1", "W\\1"}) {
            const QString code = QString::fromLatin1(counted);
            QCOMPARE(finder.cell(finder.rowOf(code), Stock).toDouble(), stock::onHand(*c, code));
        }
        const int cable = finder.rowOf(QStringLiteral("10"));
        QCOMPARE(finder.cell(cable, Name), QStringLiteral("Brake cable"));
        QCOMPARE(finder.cell(cable, Unit), QStringLiteral("ชิ้น"));
        // Prices are shown with two decimals: a stored 40 reads "40.00".
        QCOMPARE(finder.cell(cable, Cost), QStringLiteral("40.00"));
        QCOMPARE(finder.cell(cable, Sell), QStringLiteral("60.50"));
        QCOMPARE(finder.cell(cable, Group), QStringLiteral("BRK"));
        // Each product shows its own unit, not one shared by the list.
        QCOMPARE(finder.cell(finder.rowOf(QStringLiteral("S1")), Unit), QStringLiteral("ครั้ง"));
    }

    // A click copies the clicked row's name, group or code into the search text; a double
    // click searches the row's name with the chosen kind.
    void gridClicks_data() { TestDatabase::addEngineRows(); }
    // Clicks fill the search box but do not search. A double click searches with the kind in
    // force.
    void gridClicks()
    {
        ORBIT_TEST_DATABASE(database);
        finderrows::standardProducts(*database.connect());
        FinderWindow finder(database);
        // B% with the name kind lists the two brake products, so the grid holds exactly two rows.
        finder.type(QStringLiteral("B%"));
        finder.chooseKind(ByName);
        const int pad = finder.rowOf(QStringLiteral("9"));
        QVERIFY(pad >= 0);

        QWidget *cells = finder.grid()->viewport();
        // The name column copies the name.
        QTest::mouseClick(cells, Qt::LeftButton, {}, finder.centre(pad, Name));
        QCOMPARE(finder.edit()->text(), QStringLiteral("Brake pad"));
        // The group column copies the group.
        QTest::mouseClick(cells, Qt::LeftButton, {}, finder.centre(pad, Group));
        QCOMPARE(finder.edit()->text(), QStringLiteral("BRK"));
        // Any other column, here Stock, copies the code.
        QTest::mouseClick(cells, Qt::LeftButton, {}, finder.centre(pad, Stock));
        QCOMPARE(finder.edit()->text(), QStringLiteral("9"));
        QCOMPARE(finder.window->focusWidget(), finder.edit());
        QCOMPARE(finder.column(Code).size(), 2); // clicks do not search

        // As the window system delivers a double click; on the first row, which after the
        // search holds the product searched for.
        const int cable = finder.rowOf(QStringLiteral("10"));
        // Name order puts the cable first, so a double click on row 0 also tests that the row
        // searched for is the one clicked.
        QCOMPARE(cable, 0);
        const QPoint at = finder.centre(cable, Cost);
        // Press, release, press, double click, release: the finder must react to the double-click
        // event in this sequence, not only to a lone mouseDClick.
        QTest::mousePress(cells, Qt::LeftButton, {}, at);
        QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
        QTest::mousePress(cells, Qt::LeftButton, {}, at);
        QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
        QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
        // The row's name is copied, then searched with the name kind, leaving only the cable.
        QCOMPARE(finder.edit()->text(), QStringLiteral("Brake cable"));
        QCOMPARE(finder.column(Code), QStringList{QStringLiteral("10")});
        // Focus returns to the search box after the double click.
        QCOMPARE(finder.window->focusWidget(), finder.edit());
    }

    // The product report prints the listed rows with their stock value at cost, and the
    // total of those values, whatever the order.
    void printsProductReport_data()
    {
        // order is a RadioGroup2 id. codes is the printed Code column for that order.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("codes");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            // Name order, with the nameless N1 first.
            QTest::newRow(qPrintable(engine + QStringLiteral(": by name")))
                << engine << 0
                << QStringList{QStringLiteral("N1"), QStringLiteral("10"), QStringLiteral("9"),
                               QStringLiteral("W\\1"), QStringLiteral("A1"), QStringLiteral("S1")};
            // Code order, compared as text.
            QTest::newRow(qPrintable(engine + QStringLiteral(": by code")))
                << engine << 1
                << QStringList{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("A1"), QStringLiteral("N1"),
                               QStringLiteral("S1"), QStringLiteral("W\\1")};
        }
    }
    // The report must follow the grid's order and always total the same.
    void printsProductReport()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, order);
        QFETCH(QStringList, codes);
        finderrows::standardProducts(*database.connect());
        FinderWindow finder(database);
        // Order is set before the kind, so the one search that All runs already uses it.
        finder.chooseOrder(order);
        finder.chooseKind(All);
        // Print builds the pages and hands them to the preview fake, not to a printer.
        finder.button("SpeedButton8")->click();

        // Exactly one preview per print.
        QCOMPARE(finder.services.preview.shown.size(), 1);
        const QList<report::Page> &pages = finder.services.preview.shown.first();
        QCOMPARE(pages.size(), 1);
        const report::Page &page = pages.first();
        QCOMPARE(page.text(QStringLiteral("Title")), QStringLiteral("รายงานสินค้า"));
        QCOMPARE(page.text(QStringLiteral("PrintDate")), QStringLiteral("12/12/2569"));
        QCOMPARE(page.text(QStringLiteral("PageNumber")), QStringLiteral("1"));
        QCOMPARE(page.text(QStringLiteral("HeadCostValue")), QStringLiteral("รวมราคาทุน"));
        // Line numbers run from 1 across the printed rows.
        QCOMPARE(printedTexts({page}, QStringLiteral("LineNo")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("6")}));
        QCOMPARE(printedTexts({page}, QStringLiteral("Code")), codes);

        // Row by row, in the printed order: stock figure, cost price, stock value at cost.
        const QHash<QString, QStringList> expected{
            {QStringLiteral("9"), {QStringLiteral("13"), QStringLiteral("100.00"), QStringLiteral("1,300.00")}},
            {QStringLiteral("10"), {QStringLiteral("-0.5"), QStringLiteral("40.00"), QStringLiteral("-20.00")}},
            {QStringLiteral("A1"), {QStringLiteral("0"), QStringLiteral("50.00"), QStringLiteral("0.00")}},
            {QStringLiteral("S1"), {QString(), QStringLiteral("300.00"), QString()}},
            {QStringLiteral("N1"), {QStringLiteral("3"), QStringLiteral("10.00"), QStringLiteral("30.00")}},
            {QStringLiteral("W\\1"), {QStringLiteral("2"), QStringLiteral("1.00"), QStringLiteral("2.00")}}};
        // The three printed columns are read in print order and matched row by row through codes.
        const QStringList stocks = printedTexts({page}, QStringLiteral("Stock"));
        const QStringList costs = printedTexts({page}, QStringLiteral("Cost"));
        const QStringList values = printedTexts({page}, QStringLiteral("CostValue"));
        for (int row = 0; row < codes.size(); ++row)
            QCOMPARE((QStringList{stocks[row], costs[row], values[row]}), expected[codes[row]]);

        // 1,300.00 - 20.00 + 0.00 + 30.00 + 2.00 = 1,312.00. S1, with no stock figure, prints no
        // value and adds nothing.
        QCOMPARE(page.text(QStringLiteral("TotalCostValue")), QStringLiteral("1,312.00"));
        // The total's right edge: the left margin plus 173.3 mm.
        QCOMPARE(qRound(page.find(QStringLiteral("TotalCostValue")).first()->rectMm.right() * 10), 1833);
    }

    // A long list goes on over pages; the total, after the last row, covers every page.
    void longListTotalsEveryPage_data() { TestDatabase::addEngineRows(); }
    // 45 rows need a second page. Only the last page carries the total.
    void longListTotalsEveryPage()
    {
        ORBIT_TEST_DATABASE(database);
        {
            auto c = database.connect();
            // P001 to P045. An outgoing line elsewhere shows the first numeric argument to be the
            // stock, so row i is worth i × 1000 at cost.
            for (int i = 1; i <= 45; ++i)
                finderrows::product(*c, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                                    QStringLiteral("อะไหล่ %1").arg(i), QStringLiteral("G"), QStringLiteral("1"), i,
                                    1000);
        }
        FinderWindow finder(database);
        finder.chooseKind(All);
        finder.button("SpeedButton8")->click();

        const QList<report::Page> &pages = finder.services.preview.shown.first();
        // The rows do not fit one page, and no third page is made.
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[1].text(QStringLiteral("PageNumber")), QStringLiteral("2"));
        // The second page repeats the column headings.
        QCOMPARE(pages[1].text(QStringLiteral("HeadCode")), QStringLiteral("รหัส"));
        // No total is printed before the last page.
        QVERIFY(pages[0].text(QStringLiteral("TotalCostValue")).isNull());
        // The split over the pages loses and repeats no row: 45 in all.
        QCOMPARE(printedTexts({pages[0]}, QStringLiteral("Code")).size() + printedTexts({pages[1]}, QStringLiteral("Code")).size(), 45);
        // 1000 x (1 + 2 + ... + 45)
        QCOMPARE(pages[1].text(QStringLiteral("TotalCostValue")), QStringLiteral("1,035,000.00"));
    }

    // An empty list still prints one page with its headings and a zero total.
    void emptyListPrints_data() { TestDatabase::addEngineRows(); }
    // A search that finds nothing still allows printing.
    void emptyListPrints()
    {
        ORBIT_TEST_DATABASE(database);
        finderrows::standardProducts(*database.connect());
        FinderWindow finder(database);
        // Text no product name contains, with the part-of-name kind, gives an empty grid.
        finder.type(QStringLiteral("nothing like this"));
        finder.chooseKind(PartOfName);
        QCOMPARE(finder.grid()->model()->rowCount(), 0);
        finder.button("SpeedButton8")->click();

        const QList<report::Page> &pages = finder.services.preview.shown.first();
        QCOMPARE(pages.size(), 1);
        // No Code cell is printed when there are no rows.
        QVERIFY(pages[0].find(QStringLiteral("Code")).isEmpty());
        QCOMPARE(pages[0].text(QStringLiteral("HeadName")), QStringLiteral("ชื่อ"));
        // The total is printed as zero, not left blank.
        QCOMPARE(pages[0].text(QStringLiteral("TotalCostValue")), QStringLiteral("0.00"));
    }

    // A list longer than a page shows its first page at once and the rest as the grid
    // scrolls: every product once, in the chosen order, each with its stock figure; the
    // printed report still lists them all.
    void longListReadAsScrolled_data()
    {
        // Both orders, so paging is checked for ties in name as well as for unique codes.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("order");
        for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            QTest::newRow(qPrintable(engine + QStringLiteral(": by name"))) << engine << 0;
            QTest::newRow(qPrintable(engine + QStringLiteral(": by code"))) << engine << 1;
        }
    }
    // 250 rows are more than one page of PagedTableModel.
    void longListReadAsScrolled()
    {
        ORBIT_TEST_DATABASE(database);
        QFETCH(int, order);
        // Kept above PageSize, so the grid first holds only part of the list.
        constexpr int Count = 250;
        QStringList byCode, byName;
        {
            auto c = database.connect();
            // Names run the other way from the codes; P000 and P001, P005 and P006, ...
            // share a name.
            QList<std::pair<QString, QString>> named;
            for (int i = 0; i < Count; ++i) {
                const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
                // i=0 gives name 250, and i=1 gives 250-1+1 = 250 again. Likewise i=5 and i=6 both
                // give 245, so each group of five holds one tie.
                const QString name =
                    QStringLiteral("อะไหล่ %1").arg(Count - i + (i % 5 == 1 ? 1 : 0), 3, 10, QLatin1Char('0'));
                finderrows::product(*c, code, name, QStringLiteral("G"), QStringLiteral("1"), i, 2);
                byCode << code;
                named.append({name, code});
            }
            // An outgoing line of 50.5 takes P200's stock of 200 down to the 149.5 checked below.
            finderrows::line(*c, QStringLiteral("outstock"), QStringLiteral("P200"), 50.5, 1);
            // Pairs sort by name, then code, so tied names keep code order. The largest name, 250,
            // ends the list with P000 then P001.
            std::sort(named.begin(), named.end());
            for (const auto &[name, code] : named)
                byName << code;
            QCOMPARE(byName.mid(Count - 2), (QStringList{QStringLiteral("P000"), QStringLiteral("P001")}));
        }
        FinderWindow finder(database);
        finder.chooseOrder(order);
        finder.chooseKind(All);

        // Before scrolling, only the first page is loaded.
        QCOMPARE(finder.grid()->model()->rowCount(), int(PagedTableModel::PageSize));
        // scrollToEnd returns the row count once the grid has scrolled to the end: every product
        // is loaded.
        QCOMPARE(scrollToEnd(finder.grid()), Count);
        // The whole column, loaded page by page, must match the expected order with no gap or
        // repeat at page edges.
        QCOMPARE(finder.column(Code), order == 0 ? byName : byCode);
        const int late = finder.rowOf(QStringLiteral("P200"));
        // Stock for a row loaded late is still computed, movements included.
        QCOMPARE(finder.cell(late, Stock), QStringLiteral("149.5"));
        // i=200 gives 250-200 = 50, and 200 % 5 is 0, so there is no bump: name 050.
        QCOMPARE(finder.cell(late, Name), QStringLiteral("อะไหล่ 050"));

        // The report reads every row, not only those the grid has loaded.
        finder.button("SpeedButton8")->click();
        QStringList printed;
        for (const report::Page &page : finder.services.preview.shown.first())
            printed += printedTexts({page}, QStringLiteral("Code"));
        QCOMPARE(printed, order == 0 ? byName : byCode);
    }

    // A refused statement is shown with the engine's text and leaves the list empty.
    void databaseErrorIsShown_data() { TestDatabase::addEngineRows(); }
    // Dropping a table the search reads makes the next search fail in the engine.
    void databaseErrorIsShown()
    {
        ORBIT_TEST_DATABASE(database);
        auto c = database.connect();
        finderrows::standardProducts(*c);
        FinderWindow finder(database);
        finder.chooseKind(All);
        // Six products before the table is dropped.
        QCOMPARE(finder.grid()->model()->rowCount(), 6);

        // The finder's search reads stock_sum, so the next search is refused.
        c->run(QStringLiteral("drop table stock_sum"));
        // Choosing All again runs the search once more.
        finder.chooseKind(All);
        // One error box, whose text carries the engine's message naming the table.
        QCOMPARE(finder.services.dialogs.shown.size(), 1);
        QCOMPARE(finder.services.dialogs.shown.first().kind, FakeDialogs::Kind::Error);
        QVERIFY(finder.services.dialogs.lastText().contains(QStringLiteral("stock_sum")));
        // The grid is emptied rather than left showing the old rows.
        QCOMPARE(finder.grid()->model()->rowCount(), 0);
    }

    // "เลิก" closes the window, which frees itself.
    void quitClosesAndFrees_data() { TestDatabase::addEngineRows(); }
    // The quit button closes the window, and the window deletes itself.
    void quitClosesAndFrees()
    {
        ORBIT_TEST_DATABASE(database);
        FinderWindow finder(database);
        QCOMPARE(finder.button("SpeedButton2")->toolTip(), QStringLiteral("เลิกการทำงาน"));
        finder.button("SpeedButton2")->click();
        // The window hides at once.
        QVERIFY(!finder.window->isVisible());
        // The deletion comes later from the event loop, so QTRY_VERIFY spins events until the
        // QPointer sees it.
        QTRY_VERIFY(finder.window.isNull());
    }
};

// Builds the QApplication and runs every slot of the class.
QTEST_MAIN(TfindProductCodeTest)
#include "tfind_product_code_test.moc"
