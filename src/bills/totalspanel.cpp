/*
 * Builds the row of figures shown under a bill's lines and fills it from a BillTotals. The
 * constructor lays all labels in one horizontal row with a stretch on the left, so the figures sit
 * at the right edge. showKind then shows one of two pairs, the after-discount figure or the tax,
 * and showTotals writes the four amounts in money format, or blanks them all for a bill without
 * lines.
 */
#include "bills/totalspanel.h"

#include "bills/billstore.h"
#include "common/displayformat.h"
#include "widgets/formwidgets.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace formwidgets;

TotalsPanel::TotalsPanel(const char *totalName, int figureWidth, QWidget *parent) : QWidget(parent)
{
    // Every amount label gets the same figureWidth so the figures line up. Only the total takes
    // the caller's object name; the others have fixed names.
    total = amountLabel(totalName, figureWidth);
    afterDiscountCaption = named(new QLabel(QStringLiteral("หลังส่วนลด")), "Label23");
    afterDiscount = amountLabel("Label22", figureWidth);
    taxCaption = named(new QLabel(QStringLiteral("ภาษี")), "Label21");
    tax = amountLabel("Label24", figureWidth);
    grandTotal = amountLabel("Label26", figureWidth);
    // The grand total's font is copied and made bold, then given to its caption too, so the figure
    // and its caption match.
    QFont strong = grandTotal->font();
    strong.setBold(true);
    grandTotal->setFont(strong);
    auto *grandCaption = new QLabel(QStringLiteral("รวมทั้งสิ้น"));
    grandCaption->setFont(strong);

    auto *figures = new QHBoxLayout(this);
    figures->setContentsMargins(0, 0, 0, 0);
    figures->addStretch();
    figures->addWidget(new QLabel(QStringLiteral("รวม")));
    figures->addWidget(total);
    figures->addSpacing(8);
    figures->addWidget(afterDiscountCaption);
    figures->addWidget(afterDiscount);
    figures->addSpacing(8);
    figures->addWidget(taxCaption);
    figures->addWidget(tax);
    figures->addSpacing(8);
    figures->addWidget(grandCaption);
    figures->addWidget(grandTotal);
}

void TotalsPanel::showKind(bool vat)
{
    // Exactly one pair is visible at a time: vat true hides the after-discount pair and shows the
    // tax pair, vat false the reverse.
    for (QWidget *w : std::initializer_list<QWidget *>{afterDiscountCaption, afterDiscount})
        w->setVisible(!vat);
    for (QWidget *w : std::initializer_list<QWidget *>{taxCaption, tax})
        w->setVisible(vat);
}

void TotalsPanel::showTotals(const BillTotals &totals)
{
    // A bill with no lines shows empty labels rather than zero amounts. When there are lines, both
    // afterDiscount and tax are written even though one of them is hidden.
    if (!totals.hasLines) {
        for (QLabel *label : {total, afterDiscount, tax, grandTotal})
            label->clear();
        return;
    }
    total->setText(FormatNumber(totals.total, Fmt::Money));
    afterDiscount->setText(FormatNumber(totals.afterDiscount, Fmt::Money));
    tax->setText(FormatNumber(totals.vat, Fmt::Money));
    grandTotal->setText(FormatNumber(totals.grandTotal, Fmt::Money));
}
