#include "app/windowcatalog.h"

#include "app/appcontext.h"
#include "app/taboutme.h"
#include "app/tadvice.h"
#include "app/tdata_tools.h"
#include "app/tmain.h"
#include "app/tpasswd.h"
#include "settings/tpoke.h"
#include "settings/tref_office.h"
#include "settings/tref_sys_care.h"

namespace {

// A factory for window class W, built with the shared services.
template <typename W>
TMAIN::WindowFactory make(AppContext &context)
{
    return [&context] { return new W(context); };
}

} // namespace

void registerWindows(TMAIN &mainWindow, AppContext &context)
{
    mainWindow.registerWindow(QStringLiteral("Tpasswd"), make<Tpasswd>(context));
    mainWindow.registerWindow(QStringLiteral("TRef_Office"), make<TRef_Office>(context));
    mainWindow.registerWindow(QStringLiteral("TRef_Sys_Care"), make<TRef_Sys_Care>(context));
    mainWindow.registerWindow(QStringLiteral("TPoke"), make<TPoke>(context));
    mainWindow.registerWindow(QStringLiteral("Tdata_tools"), make<Tdata_tools>(context));
    mainWindow.registerWindow(QStringLiteral("TAboutMe"), make<TAboutMe>(context));
    // The support-contact window is an ordinary window of its own.
    mainWindow.registerWindow(QStringLiteral("TAdvice"), make<TAdvice>(context), TMAIN::Placement::FreeWindow);
}
