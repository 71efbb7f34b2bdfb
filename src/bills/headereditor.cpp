/*
 * Builds the header panel of a closed bill and reads what is typed back into a copy of that bill.
 * setKind decides which parts are shown and which fields header reads. start fills the boxes from
 * the bill as shown. header then checks the fields in a fixed order and stops at the first one
 * that fails. The save and back buttons only emit signals, and Enter moves through the boxes to
 * the save button.
 */
#include "bills/headereditor.h"

#include "bills/supplierinvoiceboxes.h"
#include "common/thaitext.h"
#include "common/typednumber.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formwidgets;

namespace {

const QString EmployeeCaption = QStringLiteral("รหัสพนักงาน");
const QString DiscountCaption = QStringLiteral("ส่วนลดรวม");
const QString StatusCaption = QStringLiteral("สภาพ");
const QString AddInCaption = QStringLiteral("สิ่งที่ติดมา");
const QString DamageCaption = QStringLiteral("อาการ");

// The party box holds a registration number on sale kinds and a supplier code on the others, so
// its caption follows the kind.
QString partyCaptionOf(const BillKind &kind)
{
    return kind.isSale() ? QStringLiteral("เลขทะเบียน") : QStringLiteral("รหัสผู้ขาย");
}

} // namespace

// Kind 1 is only a starting value: the constructor sets just the party caption from it, while the
// visibility of the discount, details and invoice boxes is left to setKind.
HeaderEditor::HeaderEditor(Dialogs &dialogs, QWidget *parent)
    : QGroupBox(QStringLiteral("แก้ไขหัวบิล"), parent), dialogs(dialogs), kind(1)
{
    setObjectName(QStringLiteral("Panel4"));
    partyLabel = named(new QLabel(partyCaptionOf(kind)), "Label38");
    party = box("Edit13", 200);
    employee = box("Edit14", 80);
    discountLabel = named(new QLabel(DiscountCaption), "Label40");
    discount = numberBox("Edit15");
    status = box("Edit5", 300);
    addIn = box("Edit8", 300);
    damage = box("Edit11", 300);
    appointment = box("Edit12", 100);
    appointment->setToolTip(QStringLiteral("วว/ดด/ปปปป พ.ศ."));
    remarks = named(new QPlainTextEdit, "Memo2");
    remarks->setTabChangesFocus(true);
    remarks->setFixedSize(300, 60);
    supplierInvoice = new SupplierInvoiceBoxes(dialogs, "Edit24", "Edit25", Qt::Horizontal);
    QPushButton *save = button("Button12", QStringLiteral("กลับ บันทึก"));
    QPushButton *back = button("Button13", QStringLiteral("กลับ ไม่บันทึก"));

    auto *upper = new QGridLayout;
    upper->addWidget(partyLabel, 0, 0);
    upper->addWidget(party, 0, 1);
    upper->addWidget(new QLabel(EmployeeCaption), 0, 2);
    upper->addWidget(employee, 0, 3);
    upper->addWidget(discountLabel, 0, 4);
    upper->addWidget(discount, 0, 5);
    upper->addWidget(supplierInvoice, 1, 0, 1, 6, Qt::AlignLeft);
    upper->setColumnStretch(6, 1);

    details = named(new QWidget, "Panel4Lower");
    auto *lower = new QGridLayout(details);
    lower->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // Each service field gets its caption in column 0 and the field in column 1, one row per
    // field, in this order.
    for (const auto &[caption, w] : {std::pair<QString, QWidget *>{StatusCaption, status},
                                     std::pair<QString, QWidget *>{AddInCaption, addIn},
                                     std::pair<QString, QWidget *>{DamageCaption, damage},
                                     std::pair<QString, QWidget *>{QStringLiteral("วันนัด"), appointment},
                                     std::pair<QString, QWidget *>{QStringLiteral("หมายเหตุ"), remarks}}) {
        lower->addWidget(new QLabel(caption), row, 0, Qt::AlignTop);
        lower->addWidget(w, row++, 1);
    }
    lower->setColumnStretch(2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(back);

    // No taller than its fields: the stock-in kinds show the upper part only.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *panel = new QVBoxLayout(this);
    panel->addLayout(upper);
    panel->addWidget(details);
    panel->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &HeaderEditor::saveClicked);
    connect(back, &QPushButton::clicked, this, &HeaderEditor::backClicked);
    // Enter moves through these boxes in this order and ends on the save button.
    new EnterKeyNavigator({party, employee, discount, supplierInvoice->number, supplierInvoice->date, status, addIn,
                           damage, appointment, remarks},
                          save, this);
}

void HeaderEditor::setKind(const BillKind &billKind)
{
    kind = billKind;
    partyLabel->setText(partyCaptionOf(kind));
    // VAT kinds take no bill discount, as computeTotals also assumes, so the discount box is
    // hidden for them.
    discountLabel->setVisible(!kind.isVat());
    discount->setVisible(!kind.isVat());
    // Stock-in bills have no service details to change.
    details->setVisible(kind.isSale());
    supplierInvoice->setVisible(kind.keepsSupplierInvoice());
}

// Read from the label, so messages name the party the way the current kind captions it.
QString HeaderEditor::partyCaption() const { return partyLabel->text(); }

void HeaderEditor::start(const ClosedBill &shown)
{
    party->setText(shown.partyNo);
    employee->setText(shown.saleNo);
    discount->setText(numberText(shown.discount));
    status->setText(shown.status);
    addIn->setText(shown.addIn);
    damage->setText(shown.damage);
    // An invalid appointment date leaves the box empty instead of showing a date.
    appointment->setText(shown.appDate.isValid() ? thai::DateToThai(shown.appDate) : QString());
    remarks->setPlainText(shown.remarks);
    supplierInvoice->showInvoice(shown.supplierInvoice);
    focusField(party);
}

void HeaderEditor::focusParty() { focusField(party); }

void HeaderEditor::focusEmployee() { focusField(employee); }

std::optional<ClosedBill> HeaderEditor::header(const ClosedBill &before)
{
    // Fields the kind does not edit keep the values of `before`, so hidden boxes never overwrite
    // the bill.
    ClosedBill after = before;
    after.partyNo = party->text().trimmed();
    after.saleNo = employee->text().trimmed();
    const QString table = kind.headerTable();
    // Party and employee are trimmed before the column-length check; the service texts read below
    // are not trimmed.
    if (!fitsColumn(party, after.partyNo, table, "cust_no", partyCaption(), dialogs)
        || !fitsColumn(employee, after.saleNo, table, "sale_no", EmployeeCaption, dialogs))
        return std::nullopt;
    // The discount is read only where it is shown; a VAT kind keeps the discount of `before`.
    if (!kind.isVat()) {
        const std::optional<double> typed = typedNumber(discount, DiscountCaption, NumberRange::amount(), dialogs);
        if (!typed)
            return std::nullopt;
        after.discount = *typed;
    }
    if (kind.isSale()) {
        after.status = status->text();
        after.addIn = addIn->text();
        after.damage = damage->text();
        after.remarks = remarks->toPlainText();
        if (!fitsColumn(status, after.status, table, "status", StatusCaption, dialogs)
            || !fitsColumn(addIn, after.addIn, table, "add_in", AddInCaption, dialogs)
            || !fitsColumn(damage, after.damage, table, "damage", DamageCaption, dialogs))
            return std::nullopt;
        // Only a failure to read the date stops here; otherwise the date it yields replaces the
        // appointment as it is.
        const std::optional<QDate> date = typedOptionalDate(appointment, dialogs);
        if (!date)
            return std::nullopt;
        after.appDate = *date;
    }
    // The supplier's invoice is read last, and only for kinds that keep it.
    if (kind.keepsSupplierInvoice()) {
        const std::optional<SupplierInvoice> invoice = supplierInvoice->typed();
        if (!invoice)
            return std::nullopt;
        after.supplierInvoice = *invoice;
    }
    return after;
}
