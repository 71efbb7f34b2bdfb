#include "printouts/billprint.h"

#include "printouts/report/preview.h"

namespace {

bool isKnownForm(const QString &form)
{
    return form == QLatin1String("0") || form == QLatin1String("1") || form == QLatin1String("2");
}

} // namespace

BillPrinter::BillPrinter(const DatabaseLocation &location) : store(location), do4(location), do8(location) {}

BillPrintLayout *BillPrinter::printBill(const BillKind &kind, const QString &billNo, Preview &preview,
                                        BillPrinting printing)
{
    job.kind = kind;
    job.billNo = billNo;
    job.settings = store.settings();
    // Any other value keeps the form of the previous printing.
    if (isKnownForm(job.settings.billDefault))
        job.billForm = job.settings.billDefault;

    if (!kind.known())
        return nullptr;
    if (kind.isSale()) {
        const QString printed = BillPrintLayout::printedForm(kind, job.billForm);
        if (printed == QLatin1String("0"))
            job.docTitle = QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน");
        else if (printed == QLatin1String("1"))
            job.docTitle = QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี");
        else if (printed == QLatin1String("2"))
            job.docTitle = QStringLiteral("เอกสารชุด");
    } else if (isKnownForm(job.billForm)) {
        job.docTitle = QStringLiteral("ใบสั่งซื้อ");
    }
    job.copy = BillCopy::Unmarked;
    BillPrintLayout *layout = chooseLayout(job.view());
    if (layout) {
        // Read before anything is shown: a bill that can't be read is not previewed.
        layout->readBill(job);
        for (const BillCopy copy : copiesFor(printing)) {
            job.copy = copy;
            layout->markCopy(copy);
            preview.show(layout->report());
        }
    }
    return layout;
}

QList<BillCopy> BillPrinter::copiesFor(BillPrinting printing) const
{
    if (!job.taxInvoice())
        return {BillCopy::Unmarked};
    if (printing == BillPrinting::Reprint)
        return {BillCopy::Copy};
    if (job.settings.printsCopy())
        return {BillCopy::Original, BillCopy::Copy};
    return {BillCopy::Original};
}

BillPrintLayout *BillPrinter::chooseLayout(const QString &view)
{
    if (view == QLatin1String("0"))
        return &do4;
    if (view == QLatin1String("1") || view == QLatin1String("2"))
        return &do8;
    return nullptr;
}
