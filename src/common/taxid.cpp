#include "common/taxid.h"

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
    // Digit i of the first twelve counts 13 - i times.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += text[i].digitValue() * (13 - i);
    if ((11 - sum % 11) % 10 != text[12].digitValue())
        return QStringLiteral("%1 ไม่ถูกต้อง (เลขหลักสุดท้ายไม่ตรงกับเลขตรวจสอบ) กรุณาตรวจเลขอีกครั้ง").arg(caption);
    return {};
}

bool isBranch(const QString &stored) { return stored.size() == 5 && allDigits(stored); }

QString branchText(const QString &stored)
{
    if (!isBranch(stored))
        return {};
    return stored == QLatin1String("00000") ? QStringLiteral("สำนักงานใหญ่") : QStringLiteral("สาขาที่ ") + stored;
}

} // namespace taxid
