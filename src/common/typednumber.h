#pragma once

#include <QString>

#include <optional>

// The range a number box accepts: the range of the column it is stored in, or a
// narrower one the window sets (a percentage, a margin in millimetres).
struct NumberRange
{
    double low;
    double high;
    bool wholeOnly = false; // integer columns take no decimals

    // Amounts, quantities and rates kept in floating-point columns: below a million
    // million either way, which the amount in words can still spell out.
    static NumberRange amount() { return {-999999999999.99, 999999999999.99}; }
    static NumberRange nonNegativeAmount() { return {0, 999999999999.99}; }
    static NumberRange percent() { return {0, 100}; }
    static NumberRange integer() { return {-2147483648.0, 2147483647.0, true}; }
    static NumberRange smallInteger() { return {-32768.0, 32767.0, true}; }
};

// Reads what a user typed into a number box: an optional sign, digits with an optional
// decimal point, and commas between the digits of the integer part (as amounts are
// shown). Everything else is refused, "nan", "inf", exponents such as "1e9" and hex
// included, and so is a value outside `range`. On refusal `error` (when given) holds a
// message that names the box by its caption. An empty box is refused too: a window
// whose box may stay empty checks that before asking.
std::optional<double> ParseTypedNumber(const QString &text, const NumberRange &range,
                                       const QString &caption, QString *error = nullptr);
