/*
 * Decides which menu items and windows each sign-in state may use, from a fixed table. Each
 * controlled item has a row of seven flags: signed out, failed login, and levels 1 to 5. Other
 * items follow a controlled item through parents(), and window classes map to a menu item through
 * windowItem. enabled resolves an item to its controlling row and picks a column from the level
 * and the failed-login flag. mayOpen and keepOpenIfAllowed apply that check to a window, and a
 * class with no item opens in every state.
 */
#include "widgets/menupermissions.h"

#include "common/appstate.h"
#include "common/dialogs.h"

#include <QHash>
#include <QWidget>

#include <array>

namespace {

// Columns: signed out, failed login, levels 1 to 5.
constexpr int StateCount = 7;
// Also the column for any level outside 0 to 5, so an unexpected level gets only the failed-login
// rights.
constexpr int FailedLoginColumn = 1;

// One controlled menu item, by object name, with its flag for each of the seven states in the
// column order above.
struct Row
{
    const char *item;
    std::array<bool, StateCount> on;
};

constexpr bool on = true;
constexpr bool off = false;

// clang-format off
constexpr Row rows[] = {
    //                       out  fail  L1   L2   L3   L4   L5
    {"mn_login",           {on,  on,  on,  on,  on,  on,  on }},
    {"mn_account",         {on,  on,  on,  on,  on,  on,  on }},
    {"mn_instock",         {off, off, on,  on,  on,  on,  on }},
    {"mn_edit_instock",    {off, off, on,  on,  on,  on,  off}},
    {"mn_outstock",        {off, off, on,  on,  on,  on,  on }},
    {"mn_edit_outstock",   {off, off, on,  on,  on,  on,  off}},
    {"mn_history",         {off, off, on,  on,  on,  on,  on }},
    {"mn_history_pt",      {off, off, on,  on,  on,  on,  on }},
    {"mn_history_na",      {off, off, on,  on,  on,  on,  on }},
    {"mn_Cash",            {off, off, on,  off, off, off, on }},
    {"mn_data_tool",       {on,  off, on,  on,  on,  on,  on }},
    {"mn_exit",            {on,  on,  on,  on,  on,  on,  on }},
    {"mn_que",             {off, off, on,  on,  on,  on,  on }},
    {"mn_ref",             {off, off, on,  on,  on,  off, off}},
    {"mn_report",          {off, off, on,  on,  off, off, off}},
    {"mn_about",           {on,  on,  on,  on,  on,  on,  on }},
};
// clang-format on

// Items without a row of their own and the controlled item they follow.
const QHash<QString, QString> &parents()
{
    // Built once, on the first call, and shared by every later call.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        // Each item is listed under only one parent here; inserting the same item again would
        // replace its earlier parent.
        const auto follow = [&m](const char *parent, std::initializer_list<const char *> items) {
            for (const char *item : items)
                m.insert(QString::fromLatin1(item), QString::fromLatin1(parent));
        };
        follow("mn_login", {"mn_Login1"});
        follow("mn_instock", {"N38", "N40"});
        follow("mn_edit_instock", {"N63", "N64"});
        follow("mn_outstock", {"N14", "N18", "mn_recv_pay"});
        follow("mn_edit_outstock", {"N46", "N50", "mn_debt_note"});
        follow("mn_que", {"N26", "N30"});
        follow("mn_ref", {"N44", "N27", "N28", "N11", "N31", "N57"});
        follow("mn_report", {"N69", "N35", "N51", "N9", "N41", "N39", "N7", "Supply1", "N3", "N20",
                             "pt1", "N15", "N29", "N32", "N12", "N33", "N34", "N5", "mn_stock_card",
                             "mn_input_vat", "mn_output_vat", "mn_debt_notes", "mn_receivables",
                             "mn_pay_list"});
        follow("mn_about", {"N19", "N1", "VELTAWORKS1"});
        return m;
    }();
    return map;
}

// A linear search of the sixteen rows, matched by exact object name.
const Row *findRow(const QString &item)
{
    for (const Row &row : rows) {
        if (item == QLatin1String(row.item))
            return &row;
    }
    return nullptr;
}

} // namespace

// In table order, one name per row.
QStringList MenuPermissions::controlledItems()
{
    QStringList items;
    for (const Row &row : rows)
        items.append(QString::fromLatin1(row.item));
    return items;
}

// The item itself if it has a row, else its parent, else an empty string, which matches no row.
QString MenuPermissions::controllingItem(const QString &item)
{
    if (findRow(item))
        return item;
    return parents().value(item);
}

bool MenuPermissions::enabled(const QString &item, int level, bool loginFailed)
{
    // An item known neither to the table nor to parents() is always disabled.
    const Row *row = findRow(controllingItem(item));
    if (!row)
        return false;
    // For example, level 3 gives column 4 (L3). Level 0 without a failed login gives column 0.
    // Level 0 after a failed login, level 6 or level -1 all stay on column 1. So mn_Cash at level
    // 2 reads column 3, which is off.
    int column = FailedLoginColumn;
    if (level >= 1 && level <= 5)
        column = level + 1;
    else if (level == 0 && !loginFailed)
        column = 0;
    return row->on[column];
}

QString MenuPermissions::windowItem(const QString &className, const BillKind &kind)
{
    // The bill windows: kinds 1 and 2 are service bills, 3 and 4 stock-in bills.
    static const QHash<QString, QStringList> byKind{
        {QStringLiteral("Tfill"), {QStringLiteral("N14"), QStringLiteral("N18"), QStringLiteral("N38"), QStringLiteral("N40")}},
        {QStringLiteral("Tedit_fill"), {QStringLiteral("N46"), QStringLiteral("N50"), QStringLiteral("N63"), QStringLiteral("N64")}},
    };
    if (const auto kinds = byKind.constFind(className); kinds != byKind.cend()) {
        // A bill window of no known kind is for nobody.
        return kind.known() ? kinds->at(kind.number() - 1) : QStringLiteral("-");
    }
    // The fixed window class to menu item pairs for all other windows, built once on the first
    // call.
    static const QHash<QString, QString> items = [] {
        QHash<QString, QString> m;
        const std::pair<const char *, const char *> pairs[] = {
            {"Tpasswd", "mn_Login1"}, {"TRef_Office", "N31"}, {"TRef_Sys_Care", "N57"}, {"TPoke", "mn_Cash"},
            {"Tdata_tools", "mn_data_tool"}, {"TAboutMe", "VELTAWORKS1"}, {"TAdvice", "N1"},
            {"TRef_Cust_Part", "N44"}, {"TRef_Supply", "N27"}, {"TRef_Sale", "N28"}, {"TRef_Part_Pict", "N11"},
            {"Tfind_product_code", "N9"}, {"Tque", "N26"}, {"Tque_manage", "N30"}, {"TrepSale", "N20"},
            {"Thistory_sn", "mn_history"}, {"Thistory_pt", "mn_history_pt"}, {"Thistory_na", "mn_history_na"},
            {"Trep_product", "N35"}, {"TPoint", "N51"}, {"Trep_process", "N41"}, {"Trep_appointment", "N39"},
            {"TCust_Supp_Label", "N7"}, {"TPay_Train", "pt1"}, {"Trbuy_sale", "N29"}, {"Trsale_care", "N33"},
            {"Tb_s_Tax", "N32"}, {"Tprofit", "N5"}, {"Toutput_vat", "mn_output_vat"},
            {"Tinput_vat", "mn_input_vat"}, {"Tstock_card", "mn_stock_card"}, {"Tdebt_notes", "mn_debt_notes"},
            {"Tdebt_note", "mn_debt_note"}, {"Tdebt_aging", "mn_receivables"}, {"Tpay_list", "mn_pay_list"},
            {"Trecv_pay", "mn_recv_pay"},
        };
        for (const auto &[window, item] : pairs)
            m.insert(QString::fromLatin1(window), QString::fromLatin1(item));
        return m;
    }();
    // A class not listed gives an empty string.
    return items.value(className);
}

bool MenuPermissions::mayOpen(const QString &className, const BillKind &kind, const AppState &state)
{
    const QString item = windowItem(className, kind);
    // An empty item means the class is not tied to the menu, so it opens whatever the level. "-"
    // is not empty, so it reaches enabled and is refused.
    return item.isEmpty() || enabled(item, state.CurrentLevel, state.LoginFailed);
}

QString MenuPermissions::notAllowedText() { return QStringLiteral("ผู้ใช้ระดับนี้ไม่มีสิทธิ์เปิดหน้าต่างนี้"); }

bool MenuPermissions::keepOpenIfAllowed(QWidget &window, const QString &className, const BillKind &kind,
                                        const AppState &state, Dialogs &dialogs)
{
    if (mayOpen(className, kind, state))
        return true;
    dialogs.message(notAllowedText());
    // The close is queued so that it runs from the event loop once the caller that is still
    // setting up the window has returned. Disabling the window meanwhile keeps it from taking
    // input.
    QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
    window.setEnabled(false);
    return false;
}
