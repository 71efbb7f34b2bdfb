#pragma once

struct AppContext;
class TMAIN;
class TrepSale;

// Tells the main window how to create each window class its menu opens.
void registerWindows(TMAIN &mainWindow, AppContext &context, TrepSale &employeeList);
