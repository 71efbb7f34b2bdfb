/*
 * Turns the text of a number box into a checked double. It trims the text, matches it against the
 * plain decimal pattern and parses it in the C locale with the commas removed, then checks
 * wholeness and the range. Each refusal goes through one lambda that fills the optional error.
 */
#include "common/typednumber.h"

#include "common/displayformat.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Formats a range bound for the message: grouped whole digits for integer ranges, otherwise
// Fmt::Optional.
QString shown(double value, bool wholeOnly)
{
    return FormatNumber(value, wholeOnly ? QStringLiteral("#,##0") : QString(Fmt::Optional));
}

} // namespace

std::optional<double> ParseTypedNumber(const QString &text, const NumberRange &range,
                                       const QString &caption, QString *error)
{
    const auto refuse = [&](const QString &message) -> std::optional<double> {
        if (error)
            *error = message;
        return std::nullopt;
    };

    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return refuse(QStringLiteral("กรุณาใส่ตัวเลขในช่อง \"%1\"").arg(caption));

    // Plain decimal notation only; grouping commas must sit between digits.
    static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d{1,3}(,\d{3})+|\d+)?(\.\d*)?$)"));
    // Every part of the pattern is optional, so it alone would accept "+", "." or "-."; requiring
    // a digit refuses them.
    const bool hasDigit = std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); });
    if (!hasDigit || !plain.match(typed).hasMatch())
        return refuse(QStringLiteral("'%1' ในช่อง \"%2\" ไม่ใช่ตัวเลข").arg(typed, caption));

    bool ok = false;
    // Commas are dropped only after the pattern has placed them, and the C locale reads '.' as the
    // point whatever the user's locale: "1,234.5" becomes 1234.5.
    const double value = QLocale::c().toDouble(QString(typed).remove(QLatin1Char(',')), &ok);
    if (!ok || !std::isfinite(value))
        return refuse(QStringLiteral("'%1' ในช่อง \"%2\" ไม่ใช่ตัวเลข").arg(typed, caption));

    // 3.5 in a whole-only box is refused here, before the range check, so the message speaks of
    // decimals rather than of bounds.
    if (range.wholeOnly && value != std::trunc(value))
        return refuse(QStringLiteral("ช่อง \"%1\" ต้องเป็นเลขจำนวนเต็ม").arg(caption));

    if (value < range.low || value > range.high)
        return refuse(QStringLiteral("ช่อง \"%1\" ต้องอยู่ระหว่าง %2 ถึง %3")
                          .arg(caption, shown(range.low, range.wholeOnly), shown(range.high, range.wholeOnly)));

    // "-0" is stored as 0.
    return value == 0 ? 0.0 : value;
}
