/*
 * Asks for the first running number until a valid one is typed or the question is cancelled.
 */
#include "bills/firstnumberquestion.h"

#include "bills/billstore.h"
#include "common/dialogs.h"

#include <algorithm>

std::optional<QString> askFirstRunningNumber(Dialogs &dialogs)
{
    for (;;) {
        // Each round proposes 000001 again, not the answer just refused.
        QString answer = QStringLiteral("000001");
        if (!dialogs.input(QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก"),
                           QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001"), answer))
            return std::nullopt;
        if (BillStore::isRunningNumber(answer))
            return answer;
        // Only the message depends on this: all digits means the length was wrong, anything else
        // was not numeric.
        const bool digits = !answer.isEmpty()
            && std::all_of(answer.cbegin(), answer.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        dialogs.message(digits ? QStringLiteral("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.")
                               : QStringLiteral("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."));
    }
}
