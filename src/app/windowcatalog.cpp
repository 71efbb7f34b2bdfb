#include "app/windowcatalog.h"

#include "app/appcontext.h"
#include "app/tmain.h"

void registerWindows(TMAIN &mainWindow, AppContext &context)
{
    (void)mainWindow;
    (void)context;
}
