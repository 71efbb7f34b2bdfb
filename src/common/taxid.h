#pragma once

#include <QString>

// The 13-digit tax identification number of the Revenue Department (the same number as
// a Thai citizen's ID for a person) and the establishment it is registered for.
namespace taxid {

// Why `text` can't be stored as a tax ID, naming the box by its caption, or an empty
// text when it can: 13 digits whose last one is the check digit of the first twelve.
// An empty box is accepted (the party has no tax ID).
QString problem(const QString &text, const QString &caption);

// The branch as stored: "00000" for the head office, "00001"... for a branch; five
// digits. An empty text for none (a party without a tax ID).
bool isBranch(const QString &stored);
// The branch as a tax invoice or tax report writes it: "สำนักงานใหญ่" or
// "สาขาที่ 00001"; empty for none.
QString branchText(const QString &stored);

} // namespace taxid
