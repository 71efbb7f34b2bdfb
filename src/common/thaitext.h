#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

class Dialogs;

// Dates in the Buddhist Era, zero-padded running numbers and amounts in Thai words.
// Pure functions; only ThaiToDate talks to the user, through the Dialogs it is given.
namespace thai {

// The "no date" value used throughout the program and the database (30 December 1899).
inline QDate EmptyDate() { return QDate(1899, 12, 30); }

// What the empty date looks like on screen: "  /  /    ".
inline constexpr QStringView EmptyDateText = u"  /  /    ";

// Thai names of the digits 0..9; entry 0 is empty because a zero digit is never spoken.
inline constexpr std::array<QStringView, 10> ThaiDigitNames = {
    u"", u"หนึ่ง", u"สอง", u"สาม", u"สี่", u"ห้า", u"หก", u"เจ็ด", u"แปด", u"เก้า",
};

// "dd/mm/yyyy" with the Buddhist-Era year; EmptyDateText for the empty (or a null) date.
QString DateToThai(QDate date);

// Reads "dd/mm/yyyy" (Buddhist Era). A text that is not 10 characters once trimmed, or
// that does not denote a real date, is reported in an information box and gives
// EmptyDate().
QDate ThaiToDate(const QString &text, Dialogs &dialogs);

// A date box read as the windows store it: std::nullopt for a text that is not a date
// (ThaiToDate has said why), a null QDate for no date, else the date. No date is the
// empty date typed out ("30/12/2442") and, where the box may stay blank
// (BlankDate::NoDate), an empty box or the blank mask; elsewhere a blank box is refused
// as too short.
enum class BlankDate { NoDate, Refused };
std::optional<QDate> ThaiToOptionalDate(const QString &text, Dialogs &dialogs, BlankDate blank);

// Last day of a month as "dd/mm/yyyy" in the Buddhist Era. Every fourth year is a leap
// year (no century rule).
QString MonthEndThai(int month, int beYear);

// The Thai name of a month, 1..12 ("ธันวาคม"); empty for any other number.
QString MonthName(int month);
// A month and its Buddhist-Era year as a tax month is written: "ธันวาคม 2569".
QString MonthYearThai(QDate date);

// The trimmed text with leading zeros up to width; longer texts are returned uncut.
QString ZeroPad(const QString &text, int width);

// An amount as a count of 1/10000 baht, to the nearest 1/10000.
qint64 toFixed4(double amount);

// The amount (in 1/10000 baht) in Thai words, as written on bills: baht and satang,
// "ถ้วน" when there are no satang; zero is the empty text. Decimals beyond the second
// are cut, not rounded. A negative amount reads "ลบ" and the words of its size. From
// one million million baht on, the amount is given in digits ("##,###,##0.00").
QString BahtText(qint64 tenThousandths);

// BahtText of an amount in baht, taken to the nearest 1/10000; an amount that is not
// finite gives its digits' stand-in ("nan", "inf") instead of words.
QString BahtTextOf(double amount);

// A whole number 0..999999, given in 1/10000 units, in Thai words without a currency word.
QString ThaiNumberText(qint64 tenThousandths);

} // namespace thai
