#include "registers/tref_sale.h"

#include "common/typednumber.h"
#include "data/schema.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

namespace {

const QString NumberMissing = QStringLiteral("ใส่ข้อมูลตัวเลข ...");
const QString Zero = QStringLiteral("0");

// A number box takes digits with at most one decimal point (and a leading minus).
class NumberValidator final : public QValidator
{
public:
    explicit NumberValidator(QObject *parent) : QValidator(parent) {}
    State validate(QString &input, int &) const override
    {
        static const QRegularExpression number(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
        return number.match(input).hasMatch() ? Acceptable : Invalid;
    }
};

int columnWidth(const char *column)
{
    const schema::Column *c = schema::find(QStringLiteral("sale"))->column(QString::fromLatin1(column));
    return c ? c->length : 0;
}

} // namespace

TRef_Sale::TRef_Sale(AppContext &context, QWidget *parent)
    : RegisterOf(context, QStringLiteral(" ทะเบียนพนักงาน"), QStringLiteral("รหัสพนักงาน"),
                 QStringLiteral("ชื่อพนักงาน"), QString(), parent)
{
    setObjectName(QStringLiteral("TRef_Sale"));

    // A box takes no more than its column holds, and the key and name no more than
    // they are meant to show, whichever is less.
    limit(Edit2, std::min(20, columnWidth("sale_no")), QStringLiteral("รหัสพนักงาน"));
    limit(Edit3, std::min(50, columnWidth("sale_name")), QStringLiteral("ชื่อพนักงาน"));
    limit(Edit4, columnWidth("sale_add1"), QStringLiteral("ที่อยู่"));
    limit(Edit5, columnWidth("sale_add2"), QStringLiteral("ที่อยู่"));
    limit(Edit6, columnWidth("sale_add4"), QStringLiteral("จังหวัด"));
    limit(Edit7, std::min(5, columnWidth("sale_zip")), QStringLiteral("รหัสไปรษณีย์"));
    limit(Edit8, columnWidth("sale_tel"), QStringLiteral("โทร."));
    numberBox(Edit9, QStringLiteral("คอมมิสชั่น"));
    numberBox(Edit10, QStringLiteral("เงินเดือน"));

    for (QLineEdit *number : {Edit9, Edit10}) {
        number->setFixedWidth(120);
        number->setAlignment(Qt::AlignRight);
    }
    addField(7, QStringLiteral("คอมมิสชั่น"), Edit9, new QLabel(QStringLiteral("%"), Tabsheet1));
    addField(8, QStringLiteral("เงินเดือน"), Edit10);
}

TRef_Sale::~TRef_Sale() = default;

void TRef_Sale::numberBox(QLineEdit *box, const QString &caption)
{
    box->setValidator(new NumberValidator(box));
    box->installEventFilter(this);
    connect(box, &QLineEdit::inputRejected, this, [this, caption] {
        if (filling)
            return;
        QMetaObject::invokeMethod(this, [this, caption] {
            context.dialogs.information(QStringLiteral("ช่อง %1 รับเฉพาะตัวเลข").arg(caption));
        }, Qt::QueuedConnection);
    });
}

bool TRef_Sale::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == Edit9 || watched == Edit10)) {
        // Focus lost to another program or a message box is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !refocusing)
            numberBoxExit(static_cast<QLineEdit *>(watched));
    }
    return RegisterOf::eventFilter(watched, event);
}

void TRef_Sale::numberBoxExit(QLineEdit *box)
{
    // In the browse state the boxes are read-only: nothing to fill in, so no trap.
    if (mode == QLatin1String("normal") || !box->text().isEmpty())
        return;
    // Asked once the focus has settled where the user sent it.
    QMetaObject::invokeMethod(this, [this, box] {
        if (mode == QLatin1String("normal") || !box->text().isEmpty())
            return;
        context.dialogs.information(NumberMissing);
        refocusing = true;
        box->setFocus();
        refocusing = false;
    }, Qt::QueuedConnection);
}

void TRef_Sale::fillBoxes(const Employee &shown, bool)
{
    Edit2->setText(shown.no);
    Edit3->setText(shown.name);
    Edit4->setText(shown.address1);
    Edit5->setText(shown.address2);
    Edit6->setText(shown.province);
    Edit7->setText(shown.zip);
    Edit8->setText(shown.tel);
    const auto number = [](const std::optional<double> &value) {
        return value ? QString::number(*value, 'g', 15) : QString();
    };
    Edit9->setText(number(shown.commission));
    Edit10->setText(number(shown.salary));
}

bool TRef_Sale::numberIn(QLineEdit *box, const QString &caption, const NumberRange &range,
                         std::optional<double> &number)
{
    if (box->text().isEmpty()) {
        context.dialogs.error(NumberMissing);
        box->setFocus();
        return false;
    }
    QString problem;
    number = ParseTypedNumber(box->text(), range, caption, &problem);
    if (!number) {
        context.dialogs.error(problem);
        box->setFocus();
        return false;
    }
    return true;
}

std::optional<Employee> TRef_Sale::typed()
{
    Employee employee{Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text(), Edit6->text(), Edit7->text(),
                      Edit8->text(), std::nullopt, std::nullopt};
    if (!numberIn(Edit9, QStringLiteral("คอมมิสชั่น"), NumberRange::percent(), employee.commission)
        || !numberIn(Edit10, QStringLiteral("เงินเดือน"), NumberRange::nonNegativeAmount(), employee.salary))
        return std::nullopt;
    return employee;
}

void TRef_Sale::newRecordDefaults()
{
    Edit9->setText(Zero);
    Edit10->setText(Zero);
}
