/*
 * A pair of boxes for a supplier's tax invoice number and its date, laid out in one row or two
 * depending on the orientation given. showInvoice and clear fill the boxes. typed reads them back,
 * checking the number's length against the purchases header table and parsing the date, and stops
 * at the first failure.
 */
#include "bills/supplierinvoiceboxes.h"

#include "common/thaitext.h"
#include "widgets/formwidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace formwidgets;

namespace {

const QString NumberCaption = QStringLiteral("เลขที่ใบกำกับภาษีผู้ขาย");
const QString DateCaption = QStringLiteral("ลงวันที่");

} // namespace

SupplierInvoiceBoxes::SupplierInvoiceBoxes(Dialogs &dialogs, const char *numberName, const char *dateName,
                                           Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), dialogs(dialogs)
{
    number = box(numberName, 150);
    date = box(dateName, 100);
    date->setToolTip(QStringLiteral("วว/ดด/ปปปป พ.ศ."));
    auto *boxes = new QGridLayout(this);
    boxes->setContentsMargins(0, 0, 0, 0);
    // Horizontal puts the date pair on row 0 at columns 2–3; otherwise it goes to row 1 at columns
    // 0–1, under the number pair.
    const bool across = orientation == Qt::Horizontal;
    boxes->addWidget(new QLabel(NumberCaption), 0, 0);
    boxes->addWidget(number, 0, 1, Qt::AlignLeft);
    boxes->addWidget(new QLabel(DateCaption), across ? 0 : 1, across ? 2 : 0);
    boxes->addWidget(date, across ? 0 : 1, across ? 3 : 1, Qt::AlignLeft);
}

void SupplierInvoiceBoxes::showInvoice(const SupplierInvoice &invoice)
{
    number->setText(invoice.no);
    // An invalid or null date shows as a blank box.
    date->setText(invoice.date.isValid() ? thai::DateToThai(invoice.date) : QString());
}

// A default SupplierInvoice has an empty number and a null date, which showInvoice turns into two
// blank boxes.
void SupplierInvoiceBoxes::clear() { showInvoice({}); }

std::optional<SupplierInvoice> SupplierInvoiceBoxes::typed()
{
    SupplierInvoice invoice;
    invoice.no = number->text().trimmed();
    // The number is trimmed before the check and stored trimmed, so surrounding spaces count
    // neither toward the column's length nor in the saved value.
    if (!fitsColumn(number, invoice.no, BillKind::tablesOf(BillSide::Purchases).header, "sup_inv_no", NumberCaption, dialogs))
        return std::nullopt;
    // The date is read only after the number passes, so at most one refusal is shown per call.
    const std::optional<QDate> typedDate = typedOptionalDate(date, dialogs);
    if (!typedDate)
        return std::nullopt;
    invoice.date = *typedDate;
    return invoice;
}
