/*
 * Builds the customer register on RegisterForm from a RegisterDescription that names the table,
 * the boxes and the columns they show, the navigation buttons and the search page. The constructor
 * hands that description to RegisterForm, then looks up the controls RegisterForm created, by
 * object name, and keeps them in the named members. Before each save, completeRow checks the
 * credit term, so a bad term is reported with its own box focused.
 */
#include "registers/tref_cust_part.h"

#include "registers/customerstore.h"

#include "common/dialogs.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// In each box the third value is the row column it shows: Edit2 is 0 and Edit3 is 1, and
// EditCredit's 8 is the column completeRow reads.
RegisterDescription customerRegister()
{
    RegisterDescription description{"TRef_Cust_Part",
                      QStringLiteral(" ทะเบียนลูกค้า"),
                      CustomerStore::table(),
                      {},
                      "Edit3",
                      "BitBtn1",
                      {"DBNavigator1First", "DBNavigator1Prior", "DBNavigator1Next", "DBNavigator1Last"},
                      "find_cust",
                      {"RadioGroup1Code", "RadioGroup1Name"},
                      {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")},
                      {QStringLiteral("เลขทะเบียน"), QStringLiteral("ชื่อเจ้าของ")}};
    // The item's type and brand can always be typed in.
    description.boxes = QList<RegisterBox>{{"Edit2", QStringLiteral("เลขทะเบียน"), 0, 20},
                                    {"Edit30", QStringLiteral("ประเภท"), 10, 50, {}, {}, false, true},
                                    {"Edit31", QStringLiteral("ยี่ห้อ / รุ่น"), 11, 0, {}, {}, false, true},
                                    {"Edit3", QStringLiteral("ชื่อเจ้าของ"), 1, 50}}
                 + RegisterForm::addressBoxes(2)
                 + QList<RegisterBox>{{"Edit9", QStringLiteral("Fax"), 7},
                                      {"Edit10", QStringLiteral("เกรด"), 9, 40, {}, {}, false, false,
                                       QStringLiteral("( 1 หลัก )")},
                                      RegisterForm::taxIdBox(12),
                                      {"EditCredit", QStringLiteral("เครดิต (วัน)"), 8, 0, {}, QStringLiteral("สด"), false,
                                       false, QStringLiteral("( สด หรือจำนวนวัน )")},
                                      {"EditLimit", QStringLiteral("วงเงินเครดิต"), 14, 0, NumberRange::nonNegativeAmount(),
                                       {}, false, false, QStringLiteral("บาท ( ว่าง = ไม่จำกัด )"), {}, true}};
    description.afterKeyCheck = "Edit30";
    // Enter walks these boxes in this order. Edit2, the key box, is not in the list, so the walk
    // starts at Edit30, the same box given as afterKeyCheck.
    description.enterOrder = {"Edit30", "Edit31", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
                              "Edit8",  "Edit9",  "Edit10", "Edit32", "ComboBox2", "Edit33", "EditCredit", "EditLimit"};
    description.handsOverParty = true;
    description.keyCaption = QStringLiteral("เลขทะเบียน");
    // Must match the column passed to taxIdBox above (12).
    description.taxIdColumn = 12;
    return description;
}

} // namespace

TRef_Cust_Part::TRef_Cust_Part(AppContext &context, QWidget *parent)
    : RegisterForm(context, customerRegister(), parent)
{
    // A free window over the program's others, with close and minimise boxes only.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The search page RegisterForm built from the "find_cust" name in the description.
    find_cust = searchPage;
    // Not one of the boxes, so it is found by object name; findChild gives nullptr if no child is
    // named so.
    ComboBox2 = findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    // Each member is paired with the object name its box has in the description, and box() fills
    // it. A box renamed there must be renamed here too.
    for (auto [member, name] : {std::pair{&Edit2, "Edit2"}, {&Edit30, "Edit30"}, {&Edit31, "Edit31"},
                                {&Edit3, "Edit3"}, {&Edit4, "Edit4"}, {&Edit5, "Edit5"}, {&Edit6, "Edit6"},
                                {&Edit7, "Edit7"}, {&Edit8, "Edit8"}, {&Edit9, "Edit9"}, {&Edit10, "Edit10"},
                                {&Edit32, "Edit32"}, {&Edit33, "Edit33"}, {&EditCredit, "EditCredit"},
                                {&EditLimit, "EditLimit"}})
        *member = box(name);
}

// Returning false stops the save, and the record stays in its editing state.
bool TRef_Cust_Part::completeRow(Row &row)
{
    // Said here, with the box to correct focused; the store refuses it all the same.
    if (const QString problem = CustomerStore::creditTermProblem(row.value(8).toString()); !problem.isEmpty()) {
        context.dialogs.error(problem);
        focusField(EditCredit);
        return false;
    }
    return true;
}

TRef_Cust_Part::~TRef_Cust_Part() = default;
