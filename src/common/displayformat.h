#pragma once

#include <QLatin1String>
#include <QString>

// Picture formats for amounts: '#' optional digit, '0' required digit, ',' anywhere in
// the integer part turns on thousands grouping, '.' the decimal point.
namespace Fmt {
// Money on screens and printouts (the usual one).
inline constexpr QLatin1String Money{"##,###,##0.00"};
// Money in wider columns.
inline constexpr QLatin1String MoneyWide{"###,###,##0.00"};
// Amounts written back into input fields or compared as text.
inline constexpr QLatin1String Plain{"#######0.00"};
// At least two integer digits, grouped.
inline constexpr QLatin1String TwoDigits{"##,###,#00.00"};
// At least two integer digits, not grouped.
inline constexpr QLatin1String TwoDigitsPlain{"######00.00"};
// No required digits; trailing zero decimals dropped.
inline constexpr QLatin1String Optional{"##,###,###.##"};
} // namespace Fmt

// The value in the picture's format, rounded half away from zero to the picture's
// decimals ('#' decimals drop trailing zeros). A value that shows no digit at all
// (zero in "##,###,###.##") shows "0". Negative values get a leading "-".
QString FormatNumber(double value, const QString &picture);

// An amount kept in whole satang, as money is shown ("1,234.50").
inline QString FormatSatang(qint64 satang) { return FormatNumber(double(satang) / 100.0, Fmt::Money); }
