/*
 * Builds the box lists and the whole description for registers laid out as code, name and address
 * with boxes of their own. A box's column is its position in the table's column list.
 */
#include "registers/registerform.h"

#include "registers/partytaxid.h"

// The pieces of register descriptions that several registers share.

QList<RegisterBox> RegisterForm::addressBoxes(int firstColumn)
{
    // Five boxes on consecutive columns from firstColumn. The second address line has no label,
    // and its caption set below is used in messages instead.
    QList<RegisterBox> boxes{{"Edit4", QStringLiteral("ที่อยู่")},
                             {"Edit5", QString()},
                             {"Edit6", QStringLiteral("จังหวัด")},
                             {"Edit7", QStringLiteral("รหัสไปรษณีย์")},
                             {"Edit8", QStringLiteral("โทร.")}};
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i].column = firstColumn + i;
    boxes[1].caption = QStringLiteral("ที่อยู่ (บรรทัดที่ 2)");
    // Position 3 is the postcode box.
    boxes[3].limit = 5;
    return boxes;
}

RegisterBox RegisterForm::taxIdBox(int column)
{
    // The tax ID box takes at most 13 characters, on the given column.
    return {"Edit32", partytaxid::Caption, column, 13};
}

RegisterDescription RegisterForm::codeNameDescription(const char *objectName, const QString &caption, RegisterTable table,
                                        const QString &codeCaption, int codeLimit, const QString &nameCaption,
                                        const QList<RegisterBox> &own)
{
    RegisterDescription description{objectName, caption, std::move(table), {}, "Edit3", "BitBtn1",
                      {"nbFirst", "nbPrior", "nbNext", "nbLast"}, "Panel3",
                      {"RadioGroup1Item0", "RadioGroup1Item1"}, {codeCaption, nameCaption},
                      {codeCaption, nameCaption}};
    RegisterBox code{"Edit2", codeCaption, 0, codeLimit};
    // Only a limit of exactly 5 shows the digit hint beside the code box.
    if (codeLimit == 5)
        code.hint = QStringLiteral("( ไม่เกิน 5 หลัก )");
    // Code on column 0, name on column 1 (at most 50 characters), the address on columns 2 to 6,
    // then the register's own boxes.
    description.boxes = QList<RegisterBox>{code, {"Edit3", nameCaption, 1, 50}} + addressBoxes(2) + own;
    // After a key that isn't taken, keyEnter moves the focus to the name box.
    description.afterKeyCheck = "Edit3";
    description.enterOrder = {"Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"};
    description.keyCaption = codeCaption;
    description.centred = true;
    return description;
}
