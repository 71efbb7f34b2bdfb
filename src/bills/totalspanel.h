#pragma once

#include <QWidget>

class QLabel;
struct BillTotals;

// The figures under a bill's lines: total, after the bill discount (lump-sum kinds) or
// the tax (VAT kinds), and the grand total in bold. A bill without lines shows none.
class TotalsPanel : public QWidget
{
    Q_OBJECT

public:
    // totalName: the object name of the total's figure, as each window has named it.
    TotalsPanel(const char *totalName, int figureWidth, QWidget *parent = nullptr);

    // Lump-sum kinds show the amount after the bill discount, VAT kinds the tax.
    void showKind(bool vat);
    void showTotals(const BillTotals &totals);

private:
    QLabel *total;
    QLabel *afterDiscountCaption;
    QLabel *afterDiscount;
    QLabel *taxCaption;
    QLabel *tax;
    QLabel *grandTotal;
};
