/*
 * Builds the application font from Family and PointSize, with a sans-serif fallback hint.
 */
#include "widgets/uifont.h"

#include <QApplication>

namespace UiFont {

QFont font()
{
    QFont font(QString::fromLatin1(Family), PointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void apply() { QApplication::setFont(font()); }

} // namespace UiFont
