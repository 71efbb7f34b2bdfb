/*
 * Checks 13-digit tax IDs against their check digit and turns a typed branch number into the
 * five-digit text that is stored, with messages that name the box by its caption. problem uses
 * withCheckDigit to recompute the last digit. typedBranch leaves the range check to
 * ParseTypedNumber, and branchText accepts only what isBranch does.
 */
#include "common/taxid.h"

#include "common/typednumber.h"

namespace taxid {

namespace {

bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString problem(const QString &text, const QString &caption)
{
    if (text.isEmpty())
        return {};
    if (text.size() != 13 || !allDigits(text))
        return QStringLiteral("%1 ต้องเป็นตัวเลข 13 หลัก").arg(caption);
    if (withCheckDigit(text.left(12)) != text)
        return QStringLiteral("%1 ไม่ถูกต้อง (เลขหลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจเลขอีกครั้ง").arg(caption);
    return {};
}

QString withCheckDigit(const QString &twelveDigits)
{
    // Digit i of the first twelve counts 13 - i times.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelveDigits[i].digitValue() * (13 - i);
    // Example: twelve 1s give the sum 13+12+...+2 = 90, 90 mod 11 = 2 and (11 - 2) mod 10 = 9, so
    // the ID ends in 9; the final mod 10 turns 10 and 11 into 0 and 1.
    return twelveDigits.left(12) + QString::number((11 - sum % 11) % 10);
}

bool isBranch(const QString &stored) { return stored.size() == 5 && allDigits(stored); }

QString branchText(const QString &stored)
{
    if (!isBranch(stored))
        return {};
    return stored == HeadOffice ? QStringLiteral("สำนักงานใหญ่") : QStringLiteral("สาขาที่ ") + stored;
}

std::optional<QString> typedBranch(bool headOffice, const QString &typed, const QString &caption, QString *error)
{
    if (headOffice)
        return HeadOffice;
    const QString text = typed.trimmed();
    // Leading zeros count: "000001" is six digits, not a branch number.
    if (text.size() > 5) {
        if (error)
            *error = QStringLiteral("ช่อง \"%1\" ต้องเป็นตัวเลขไม่เกิน 5 หลัก").arg(caption);
        return std::nullopt;
    }
    const std::optional<double> number = ParseTypedNumber(text, {1, 99999, true}, caption, error);
    if (!number)
        return std::nullopt;
    // A branch typed as 42 is stored as "00042".
    return QStringLiteral("%1").arg(qint64(*number), 5, 10, QLatin1Char('0'));
}

} // namespace taxid
