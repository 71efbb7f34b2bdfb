#pragma once

#include <QString>

#include <optional>

// The 13-digit tax identification number of the Revenue Department (the same number as
// a Thai citizen's ID for a person) and the establishment it is registered for.
namespace taxid {

// Why `text` can't be stored as a tax ID, naming the box by its caption, or an empty
// text when it can: 13 digits whose last one is the check digit of the first twelve.
// An empty box is accepted (the party has no tax ID).
QString problem(const QString &text, const QString &caption);

// The twelve digits followed by their check digit: the sum of digit i times (13 - i),
// then (11 - sum mod 11) mod 10. `twelveDigits` must be twelve ASCII digits.
QString withCheckDigit(const QString &twelveDigits);

// The branch as stored: "00000" for the head office, "00001"... for a branch; five
// digits. An empty text for none (a party without a tax ID).
bool isBranch(const QString &stored);
// The branch as a tax invoice or tax report writes it: "สำนักงานใหญ่" or
// "สาขาที่ 00001"; empty for none.
QString branchText(const QString &stored);

// The head office stored.
inline const QString HeadOffice = QStringLiteral("00000");
// The branch as stored from what a branch box holds: the head office, or the branch
// number typed (1 to 99999, at most five digits) padded to five digits. std::nullopt,
// with `error` naming the box by its caption, when the number can't be a branch.
std::optional<QString> typedBranch(bool headOffice, const QString &typed, const QString &caption,
                                   QString *error = nullptr);

} // namespace taxid
