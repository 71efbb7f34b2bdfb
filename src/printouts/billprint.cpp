#include "printouts/billprint.h"

#include "common/appstate.h"
#include "printouts/report/preview.h"

BillPrinter::BillPrinter(AppState &state, const DatabaseLocation &location)
    : state(state), store(location), do4(state, location), do8(state, location)
{
}

BillPrintLayout *BillPrinter::printBill(const QString &billNo, Preview &preview, const QString &billMode)
{
    const QString previous = state.BillMode;
    state.BillMode = billMode;
    struct Restore
    {
        AppState &state;
        QString mode;
        ~Restore() { state.BillMode = mode; }
    } restore{state, previous};
    return printBill(billNo, preview);
}

BillPrintLayout *BillPrinter::printBill(const QString &billNo, Preview &preview)
{
    PrintContext &context = state.PrintContext;
    context.BillNo = billNo;
    const BillPrintSettings settings = store.settings();
    context.PrnLogo = settings.prnLogo;
    context.PrnPreview = settings.prnPreview;
    context.View1 = settings.view1;
    context.View5 = settings.view5;
    // Any other value keeps the form of the previous printing.
    const QString &form = settings.billDefault;
    const bool knownForm = form == QLatin1String("0") || form == QLatin1String("1") || form == QLatin1String("2");
    if (knownForm)
        context.BillForm = form;

    BillPrintLayout *layout = nullptr;
    const QString &mode = state.BillMode;
    if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
        const QString printed = BillPrintLayout::printedForm(mode, context.BillForm);
        if (printed == QLatin1String("0"))
            context.DocTitle = QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน");
        else if (printed == QLatin1String("1"))
            context.DocTitle = QStringLiteral("ใบเสร็จรับเงิน / ใบกำกับภาษี");
        else if (printed == QLatin1String("2"))
            context.DocTitle = QStringLiteral("เอกสารชุด");
        layout = chooseLayout(context.View1);
    } else if (mode == QLatin1String("3") || mode == QLatin1String("4")) {
        if (context.BillForm == QLatin1String("0") || context.BillForm == QLatin1String("1")
            || context.BillForm == QLatin1String("2"))
            context.DocTitle = QStringLiteral("ใบสั่งซื้อ");
        layout = chooseLayout(context.View5);
    }
    if (layout) {
        // Read before anything is shown: a bill that can't be read is not previewed.
        layout->readBill();
        preview.show(layout->report());
    }
    return layout;
}

BillPrintLayout *BillPrinter::chooseLayout(const QString &view)
{
    if (view == QLatin1String("0"))
        return &do4;
    if (view == QLatin1String("1") || view == QLatin1String("2"))
        return &do8;
    return nullptr;
}
