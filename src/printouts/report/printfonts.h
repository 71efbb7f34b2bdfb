#pragma once

#include <QFont>
#include <QString>

// The bill and report layouts name Windows Thai fonts ("EucrosiaUPC", "CordiaUPC",
// "Microsoft Sans Serif"). They are drawn with the installed TLWG fonts instead, scaled
// so that a line looks as big as it was designed.

// Maps the layout font names to installed TLWG families. Called once at start-up,
// after the application object exists.
void installPrintFontSubstitutions();

// The factor for point sizes given for `family` in a layout: the UPC fonts have small
// glyphs for their size, the TLWG fonts normal ones. 1.0 for other families.
double printFontSizeFactor(const QString &family);

// The font to draw a layout text in `family` at the designed `pointSize`.
QFont printFont(const QString &family, double pointSize, bool bold = false, bool italic = false);
