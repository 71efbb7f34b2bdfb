/*
 * Builds the supplier register on RegisterForm's code-and-name layout, with fax, grade and tax ID
 * boxes. Column 8, the credit term, has no box: it is hidden and starts new rows as "สด". The
 * constructor makes the form a top-level window that stays on top, and keeps RegisterForm's search
 * button and page under the names BitBtn1 and Panel3.
 */
#include "registers/tref_supply.h"

#include "registers/supplystore.h"

namespace {

RegisterDescription supplierRegister()
{
    RegisterDescription description = RegisterForm::codeNameDescription(
        "TRef_Supply", QStringLiteral(" ทะเบียนผู้ขาย"), SupplyStore::table(), QStringLiteral("รหัสผู้ขาย"), 5,
        QStringLiteral("ชื่อผู้ขาย"),
        {{"Edit9", QStringLiteral("Fax"), 7},
         {"Edit10", QStringLiteral("เกรด"), 9, 40, {}, {}, false, false, QStringLiteral("( 1 หลัก )")},
         RegisterForm::taxIdBox(10)});
    // Appended after the layout's own order: the tax ID and the two branch controls beside it.
    description.enterOrder << "Edit32" << "ComboBox2" << "Edit33";
    // Must match taxIdBox(10) above.
    description.taxIdColumn = 10;
    description.handsOverParty = true;
    description.hiddenColumn = 8; // cust_cre, the credit term
    description.hiddenStart = QStringLiteral("สด");
    return description;
}

} // namespace

TRef_Supply::TRef_Supply(AppContext &context, QWidget *parent) : RegisterForm(context, supplierRegister(), parent)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    BitBtn1 = searchButton;
    Panel3 = searchPage;
}

TRef_Supply::~TRef_Supply() = default;
