/*
 * Registers with the main window a factory for each window it can open, under a name. Each factory
 * is a lambda holding a reference to the shared AppContext and builds a new window on every call,
 * so the context must outlive the main window's registry. Plain windows go through registerWindow,
 * some with Placement::FreeWindow; bill entry windows go through registerBillWindow and receive
 * the BillKind supplied when the factory is called. Two names share Tvat_report with a different
 * BillSide, and the TrepSale entry returns no window.
 */
#include "app/windowcatalog.h"

#include "widgets/appcontext.h"
#include "app/taboutme.h"
#include "app/tadvice.h"
#include "app/tdata_tools.h"
#include "app/tmain.h"
#include "app/tpasswd.h"
#include "bills/tdebt_note.h"
#include "bills/tedit_fill.h"
#include "bills/tfill.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "history/thistory.h"
#include "payments/trecv_pay.h"
#include "queue/tque.h"
#include "queue/tque_manage.h"
#include "registers/tfind_product_code.h"
#include "registers/tref_cust_part.h"
#include "registers/tref_part_pict.h"
#include "registers/tref_sale.h"
#include "registers/tref_supply.h"
#include "registers/trepsale.h"
#include "reports/tb_s_tax.h"
#include "reports/tstock_card.h"
#include "reports/tvat_report.h"
#include "reports/tcust_supp_label.h"
#include "reports/tdebt_aging.h"
#include "reports/tdebt_notes.h"
#include "reports/tpay_list.h"
#include "reports/tpay_train.h"
#include "reports/tpoint.h"
#include "reports/tprofit.h"
#include "reports/trbuy_sale.h"
#include "reports/trep_process.h"
#include "reports/trep_product.h"
#include "settings/tpoke.h"
#include "settings/tref_office.h"
#include "settings/tref_sys_care.h"

namespace {

// A factory for window class W, built with the shared services.
template <typename W>
TMAIN::WindowFactory make(AppContext &context)
{
    // The lambda captures context by reference; each call constructs a fresh W with it.
    return [&context] { return new W(context); };
}

// A factory for bill window class W, built with the shared services and the bill kind
// the menu opens it with.
template <typename W>
TMAIN::BillWindowFactory makeBillWindow(AppContext &context)
{
    // Same pattern, but the BillKind is supplied at call time rather than at registration, so one
    // factory serves every kind.
    return [&context](const BillKind &kind) { return new W(context, kind); };
}

} // namespace

// employeeList is captured by reference in the TrepSale factory, so it must stay alive as long as
// that factory can be called.
void registerWindows(TMAIN &mainWindow, AppContext &context, TrepSale &employeeList)
{
    using Placement = TMAIN::Placement;
    // Each name is paired with the class of the same name, except the two VAT entries and TrepSale
    // below.
    mainWindow.registerWindow(QStringLiteral("Tpasswd"), make<Tpasswd>(context));
    mainWindow.registerWindow(QStringLiteral("TRef_Office"), make<TRef_Office>(context));
    mainWindow.registerWindow(QStringLiteral("TRef_Sys_Care"), make<TRef_Sys_Care>(context));
    mainWindow.registerWindow(QStringLiteral("TPoke"), make<TPoke>(context));
    mainWindow.registerWindow(QStringLiteral("Tdata_tools"), make<Tdata_tools>(context));
    mainWindow.registerWindow(QStringLiteral("TAboutMe"), make<TAboutMe>(context));
    // FreeWindow asks for a placement other than the default used by calls without a third
    // argument.
    mainWindow.registerWindow(QStringLiteral("TAdvice"), make<TAdvice>(context), Placement::FreeWindow);

    // The customer and supplier registers stay on top of the other windows.
    mainWindow.registerWindow(QStringLiteral("TRef_Cust_Part"), make<TRef_Cust_Part>(context), Placement::FreeWindow);
    mainWindow.registerWindow(QStringLiteral("TRef_Supply"), make<TRef_Supply>(context), Placement::FreeWindow);
    mainWindow.registerWindow(QStringLiteral("TRef_Sale"), make<TRef_Sale>(context));
    mainWindow.registerWindow(QStringLiteral("TRef_Part_Pict"), make<TRef_Part_Pict>(context));
    mainWindow.registerWindow(QStringLiteral("Tfind_product_code"), make<Tfind_product_code>(context));

    // One bill entry window at a time, created for the bill kind of the menu command.
    // The work-queue window is opened by the bill window itself, which it writes into.
    mainWindow.registerBillWindow(QStringLiteral("Tfill"), makeBillWindow<Tfill>(context));
    mainWindow.registerBillWindow(QStringLiteral("Tedit_fill"), makeBillWindow<Tedit_fill>(context));
    mainWindow.registerWindow(QStringLiteral("Tdebt_note"), make<Tdebt_note>(context));
    mainWindow.registerWindow(QStringLiteral("Trecv_pay"), make<Trecv_pay>(context));
    mainWindow.registerWindow(QStringLiteral("Tque"), make<Tque>(context));
    mainWindow.registerWindow(QStringLiteral("Tque_manage"), make<Tque_manage>(context));

    // Service history look-ups and reports: read-only windows with their own connections.
    mainWindow.registerWindow(QStringLiteral("Thistory_sn"), make<Thistory_sn>(context));
    mainWindow.registerWindow(QStringLiteral("Thistory_pt"), make<Thistory_pt>(context));
    mainWindow.registerWindow(QStringLiteral("Thistory_na"), make<Thistory_na>(context));
    mainWindow.registerWindow(QStringLiteral("Trep_product"), make<Trep_product>(context));
    mainWindow.registerWindow(QStringLiteral("TPoint"), make<TPoint>(context));
    mainWindow.registerWindow(QStringLiteral("Trep_process"), make<Trep_process>(context));
    mainWindow.registerWindow(QStringLiteral("Trep_appointment"), make<Trep_appointment>(context));
    mainWindow.registerWindow(QStringLiteral("Trbuy_sale"), make<Trbuy_sale>(context));
    mainWindow.registerWindow(QStringLiteral("Trsale_care"), make<Trsale_care>(context));
    mainWindow.registerWindow(QStringLiteral("Tb_s_Tax"), make<Tb_s_Tax>(context));
    // One report class serves both VAT names; the BillSide fixed here picks sales or purchases.
    mainWindow.registerWindow(QStringLiteral("Toutput_vat"),
                              [&context] { return new Tvat_report(context, BillSide::Sales); });
    mainWindow.registerWindow(QStringLiteral("Tinput_vat"),
                              [&context] { return new Tvat_report(context, BillSide::Purchases); });
    mainWindow.registerWindow(QStringLiteral("Tstock_card"), make<Tstock_card>(context));
    mainWindow.registerWindow(QStringLiteral("Tdebt_notes"), make<Tdebt_notes>(context));
    mainWindow.registerWindow(QStringLiteral("Tdebt_aging"), make<Tdebt_aging>(context));
    mainWindow.registerWindow(QStringLiteral("Tpay_list"), make<Tpay_list>(context));
    mainWindow.registerWindow(QStringLiteral("TPay_Train"), make<TPay_Train>(context));
    mainWindow.registerWindow(QStringLiteral("Tprofit"), make<Tprofit>(context));
    mainWindow.registerWindow(QStringLiteral("TCust_Supp_Label"), make<TCust_Supp_Label>(context));

    // The employee list is a printout that lives for the whole run: the command
    // previews it and opens no window.
    mainWindow.registerWindow(QStringLiteral("TrepSale"), [&context, &employeeList]() -> QWidget * {
        // Preview errors are shown in a dialog and not passed on; the factory returns nullptr
        // either way, so the caller gets no window to place.
        try {
            employeeList.preview(context.preview);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
        return nullptr;
    });
}
