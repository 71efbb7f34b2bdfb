/*
 * Checks the menu permission rules against a table. table() reads one seven-character string per
 * controlled item, where character i is the expected answer for states[i]. subItemsFollowParent()
 * checks that each sub-item names the expected controlling item and gets the same answer as that
 * item in every state. unknownItemsAndLevels() covers unknown names and levels outside 1 to 5.
 */
#include "widgets/menupermissions.h"

#include <QTest>

namespace {

// The states in the order of the permission columns.
struct UserState
{
    // Passed to QVERIFY2 as the failure message, so a failing check names the state instead of a
    // column index.
    const char *name;
    int level;
    bool loginFailed;
};
// The order here is the column order of every permission string. For example "0011110" for
// mn_edit_instock means off when signed out or after a failed login, on for levels 1 to 4, and off
// for level 5.
constexpr UserState states[] = {
    {"signed out", 0, false}, {"failed login", 0, true}, {"level 1", 1, false}, {"level 2", 2, false},
    {"level 3", 3, false},    {"level 4", 4, false},     {"level 5", 5, false},
};

} // namespace

class MenuPermissionsTest : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void subItemsFollowParent_data();
    void subItemsFollowParent();
    void unknownItemsAndLevels();
};

// One row per controlled item: its permission in the seven states, '1' for enabled.
void MenuPermissionsTest::table_data()
{
    // item is the name handed to MenuPermissions; columns holds the seven '0'/'1' answers.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("columns");
    // clang-format off
    //                                                      out fail L1 L2 L3 L4 L5
    QTest::newRow("mn_login")         << "mn_login"         << "1111111";
    QTest::newRow("mn_account")       << "mn_account"       << "1111111";
    QTest::newRow("mn_instock")       << "mn_instock"       << "0011111";
    QTest::newRow("mn_edit_instock")  << "mn_edit_instock"  << "0011110";
    QTest::newRow("mn_outstock")      << "mn_outstock"      << "0011111";
    QTest::newRow("mn_edit_outstock") << "mn_edit_outstock" << "0011110";
    QTest::newRow("mn_history")       << "mn_history"       << "0011111";
    QTest::newRow("mn_history_pt")    << "mn_history_pt"    << "0011111";
    QTest::newRow("mn_history_na")    << "mn_history_na"    << "0011111";
    QTest::newRow("mn_Cash")          << "mn_Cash"          << "0010001";
    QTest::newRow("mn_data_tool")     << "mn_data_tool"     << "1011111";
    QTest::newRow("mn_exit")          << "mn_exit"          << "1111111";
    QTest::newRow("mn_que")           << "mn_que"           << "0011111";
    QTest::newRow("mn_ref")           << "mn_ref"           << "0011100";
    QTest::newRow("mn_report")        << "mn_report"        << "0011000";
    QTest::newRow("mn_about")         << "mn_about"         << "1111111";
    // clang-format on
}

// A failure reports the data row name and the state name, which together point to a single
// character of the table.
void MenuPermissionsTest::table()
{
    QFETCH(QString, item);
    QFETCH(QString, columns);
    // An item must also be listed in controlledItems(), so a table row fails for a name that
    // enabled() answers but the list lacks.
    QVERIFY(MenuPermissions::controlledItems().contains(item));
    // One index picks both the state and its character, so 7 must match the size of states and the
    // length of every string.
    for (int column = 0; column < 7; ++column) {
        const UserState &state = states[column];
        // The expected value is true only for the character '1'; any other character counts as
        // disabled.
        QVERIFY2(MenuPermissions::enabled(item, state.level, state.loginFailed) == (columns[column] == u'1'),
                 state.name);
    }
}

// Each row pairs a sub-item with the controlled item whose permission it must copy; several report
// entries share mn_report.
void MenuPermissionsTest::subItemsFollowParent_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("parent");
    QTest::newRow("login command") << "mn_Login1" << "mn_login";
    QTest::newRow("stock-in bill") << "N38" << "mn_instock";
    QTest::newRow("stock-in edit") << "N63" << "mn_edit_instock";
    QTest::newRow("service bill VAT") << "N18" << "mn_outstock";
    QTest::newRow("service edit") << "N50" << "mn_edit_outstock";
    QTest::newRow("queue ticket") << "N26" << "mn_que";
    QTest::newRow("customer register") << "N44" << "mn_ref";
    QTest::newRow("settings") << "N57" << "mn_ref";
    QTest::newRow("report sub-menu") << "N69" << "mn_report";
    QTest::newRow("nested report") << "N35" << "mn_report";
    QTest::newRow("employee list") << "N20" << "mn_report";
    QTest::newRow("sales tax") << "N34" << "mn_report";
    QTest::newRow("output tax of a tax month") << "mn_output_vat" << "mn_report";
    QTest::newRow("credit and debit notes") << "mn_debt_notes" << "mn_report";
    QTest::newRow("receivables") << "mn_receivables" << "mn_report";
    QTest::newRow("help") << "N19" << "mn_about";
    QTest::newRow("about") << "VELTAWORKS1" << "mn_about";
}

void MenuPermissionsTest::subItemsFollowParent()
{
    QFETCH(QString, item);
    QFETCH(QString, parent);
    // The mapping is checked first, so a sub-item tied to the wrong parent fails here even when
    // both parents would give the same answers.
    QCOMPARE(MenuPermissions::controllingItem(item), parent);
    // Every state is compared, not only the signed-in ones, so a sub-item that stays on after a
    // failed login is caught.
    for (const UserState &state : states) {
        QVERIFY2(MenuPermissions::enabled(item, state.level, state.loginFailed)
                     == MenuPermissions::enabled(parent, state.level, state.loginFailed),
                 state.name);
    }
}

void MenuPermissionsTest::unknownItemsAndLevels()
{
    // An unknown name is disabled even for level 1, the most permissive column, and has no
    // controlling item.
    QVERIFY(!MenuPermissions::enabled(QStringLiteral("N99"), 1, false));
    QVERIFY(MenuPermissions::controllingItem(QStringLiteral("N99")).isEmpty());
    // A level outside 1..5 gets no more than a failed login.
    for (int level : {-1, 6}) {
        // Traced through the table's "fail" column: mn_login has '1' there so it stays on,
        // mn_data_tool has '0', and N38 follows mn_instock, which also has '0'.
        QVERIFY(MenuPermissions::enabled(QStringLiteral("mn_login"), level, false));
        QVERIFY(!MenuPermissions::enabled(QStringLiteral("mn_data_tool"), level, false));
        QVERIFY(!MenuPermissions::enabled(QStringLiteral("N38"), level, false));
    }
}

// No widgets are created, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(MenuPermissionsTest)
#include "menupermissions_test.moc"
