/*
 * Works out line totals, line taxes and bill totals without rounding, and in the rounding
 * namespace turns amounts into whole satang for report rows.
 */
#include "billcore/money.h"

#include <cmath>

double lineTotal(double quantity, double unitPrice, double discountRate)
{
    const double amount = unitPrice * quantity;
    // Example: 3 at 100 with 10 per cent off gives 300 - 30 = 270.
    return amount - amount * discountRate / 100;
}

double lineTax(double lineTotal, double taxRate)
{
    return taxRate > 0 ? taxRate * lineTotal / 100 : 0.0;
}

QString lineTaxInSql(const QString &lineTotal, const QString &taxRate)
{
    // The rate expression is written twice into the SQL, once in the test and once in the product.
    return QStringLiteral("case when %2 > 0 then %2 * %1 / 100 else 0 end").arg(lineTotal, taxRate);
}

BillTotals billTotals(const QList<LineAmount> &lines, double discount, bool taxed)
{
    BillTotals totals;
    totals.discount = discount;
    for (const LineAmount &line : lines) {
        totals.total += line.total;
        if (taxed)
            totals.vat += lineTax(line.total, line.taxRate);
    }
    totals.hasLines = !lines.isEmpty();
    totals.afterDiscount = totals.total - totals.discount;
    totals.grandTotal = totals.afterDiscount + totals.vat;
    return totals;
}

BillTotals computeTotals(const BillKind &kind, const QList<LineAmount> &lines, double typedDiscount)
{
    const bool vat = kind.isVat();
    // A VAT kind replaces the typed discount with 0 and adds the tax; a lump-sum kind keeps the
    // discount and adds no tax.
    return billTotals(lines, vat ? 0.0 : typedDiscount, vat);
}

namespace rounding {

qint64 satang(double baht)
{
    // Example: a stored 100.00499999… becomes about 10000499.9999 after x 100 x 1000, rounds to
    // 10000500, and divides back to 10000.5; llround then gives 10001 satang.
    const double cents = std::round(baht * 100.0 * 1000.0) / 1000.0;
    return std::llround(cents);
}

RoundedLine roundedLine(double lineTotal, double taxRate, const BillKind &kind)
{
    // Lump-sum kinds report a tax of 0 whatever the product's rate.
    return {satang(lineTotal), kind.isVat() ? satang(lineTax(lineTotal, taxRate)) : 0};
}

} // namespace rounding
