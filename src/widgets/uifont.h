#pragma once

#include <QFont>

// The font of every window: Loma, a Thai UI font of fonts-thai-tlwg. Its ascent leaves
// room for the stacked upper marks of Thai ("ชิ้น"), so entry boxes sized by Qt from
// the font never clip them, as a Latin font with a Thai fallback does.
namespace UiFont {

inline constexpr const char *Family = "Loma";
inline constexpr int PointSize = 10;

QFont font();
// Makes font() the application font, the one every window starts from.
void apply();

} // namespace UiFont
