/*
 * Builds the employee register on RegisterForm's code-and-name layout and adds two number boxes:
 * commission (per cent) and salary. When the user leaves one of these empty while adding or
 * editing, a queued check shows a message and puts the focus back in it. The refocusing flag keeps
 * the focus move made by that check from starting another check.
 */
#include "registers/tref_sale.h"

#include "common/dialogs.h"
#include "registers/salestore.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

const QString NumberMissing = QStringLiteral("ใส่ข้อมูลตัวเลข ...");

RegisterDescription employeeRegister()
{
    // Column 7, limited to a percent range and starting at "0". Salary below is column 8, a
    // non-negative amount, also "0".
    RegisterBox commission{"Edit9", QStringLiteral("คอมมิสชั่น"), 7, 0, NumberRange::percent(), QStringLiteral("0")};
    commission.hint = QStringLiteral("%");
    return RegisterForm::codeNameDescription("TRef_Sale", QStringLiteral(" ทะเบียนพนักงาน"), SaleStore::table(),
                                      QStringLiteral("รหัสพนักงาน"), 20, QStringLiteral("ชื่อพนักงาน"),
                                      {commission, {"Edit10", QStringLiteral("เงินเดือน"), 8, 0,
                                                    NumberRange::nonNegativeAmount(), QStringLiteral("0")}});
}

} // namespace

TRef_Sale::TRef_Sale(AppContext &context, QWidget *parent) : RegisterForm(context, employeeRegister(), parent)
{
    for (QLineEdit *number : {box("Edit9"), box("Edit10")})
        number->installEventFilter(this);
}

TRef_Sale::~TRef_Sale() = default;

bool TRef_Sale::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == box("Edit9") || watched == box("Edit10"))) {
        // Focus lost to another program or a message box is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // refocusing blocks the focus-out caused by focusField moving back. Without it, two empty
        // number boxes would send the focus back and forth between their messages.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !refocusing)
            numberBoxExit(static_cast<QLineEdit *>(watched));
    }
    return RegisterForm::eventFilter(watched, event);
}

void TRef_Sale::numberBoxExit(QLineEdit *numberBox)
{
    // In the browse state the boxes are read-only: nothing to fill in, so no trap.
    if (mode() == QLatin1String("normal") || !numberBox->text().isEmpty())
        return;
    // Asked once the focus has settled where the user sent it.
    QMetaObject::invokeMethod(this, [this, numberBox] {
        if (mode() == QLatin1String("normal") || !numberBox->text().isEmpty())
            return;
        context.dialogs.information(NumberMissing);
        refocusing = true;
        focusField(numberBox);
        refocusing = false;
    }, Qt::QueuedConnection);
}
