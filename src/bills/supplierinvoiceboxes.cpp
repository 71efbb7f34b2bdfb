#include "bills/supplierinvoiceboxes.h"

#include "common/thaitext.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace formwidgets;

namespace {

const QString NumberCaption = QStringLiteral("เลขที่ใบกำกับภาษีผู้ขาย");
const QString DateCaption = QStringLiteral("ลงวันที่");

} // namespace

SupplierInvoiceBoxes::SupplierInvoiceBoxes(Dialogs &dialogs, const char *numberName, const char *dateName,
                                           QWidget *parent)
    : QWidget(parent), dialogs(dialogs)
{
    number = box(numberName, 150);
    date = box(dateName, 100);
    date->setToolTip(QStringLiteral("วว/ดด/ปปปป พ.ศ."));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(NumberCaption));
    row->addWidget(number);
    row->addWidget(new QLabel(DateCaption));
    row->addWidget(date);
}

void SupplierInvoiceBoxes::showInvoice(const SupplierInvoice &invoice)
{
    number->setText(invoice.no);
    date->setText(invoice.date.isValid() ? thai::DateToThai(invoice.date) : QString());
}

void SupplierInvoiceBoxes::clear() { showInvoice({}); }

std::optional<SupplierInvoice> SupplierInvoiceBoxes::typed()
{
    SupplierInvoice invoice;
    invoice.no = number->text().trimmed();
    if (!fitsColumn(number, invoice.no, BillKind::tablesOf(BillSide::Purchases).header, "sup_inv_no", NumberCaption, dialogs))
        return std::nullopt;
    const std::optional<QDate> typedDate = thai::ThaiToOptionalDate(date->text(), dialogs, thai::BlankDate::NoDate);
    if (!typedDate) {
        focusField(date);
        return std::nullopt;
    }
    invoice.date = *typedDate;
    return invoice;
}
