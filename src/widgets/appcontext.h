#pragma once

class BillPrinter;
class Clock;
class Dialogs;
class MenuControl;
class Preview;
class Random;
struct AppState;
struct DatabaseLocation;

// The services a window is given when the menu opens it. All of them live for the
// whole run; a window keeps references, never copies.
struct AppContext
{
    const DatabaseLocation &location;
    AppState &state;
    Dialogs &dialogs;
    Clock &clock;
    Random &random;
    Preview &preview;
    BillPrinter &billPrinter;
    MenuControl &menu;
};
