/*
 * Maps bill-mode text, bill numbers, and side/VAT choices to a kind number from 1 to 4, and
 * derives from that number everything a bill of that kind uses: its tables, number field, sys_sys
 * prefix column, price column and stock posting. The constructor turns any number outside 1..4
 * into 0, so every accessor also gives an answer for the unknown kind.
 */
#include "billcore/billkind.h"

#include <QStringList>

namespace {

// A bill number is the kind's four-character prefix, the kind digit, then the running number.
constexpr int KindDigitIndex = 4;

} // namespace

BillKind BillKind::fromMode(const QString &billMode)
{
    static const QStringList modes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4")};
    // indexOf gives -1 for text not in the list, and adding 1 turns that into 0, the unknown kind.
    // For example, "3" is at index 2 and gives kind 3.
    return BillKind(int(modes.indexOf(billMode)) + 1);
}

BillKind BillKind::fromBillNumber(const QString &billNo)
{
    // On a number shorter than five characters, mid gives an empty string, which is not in the
    // mode list and so gives kind 0.
    return fromMode(billNo.mid(KindDigitIndex, 1));
}

QString BillKind::digitInSql(const QString &numberColumn)
{
    // SQL substr counts from 1, so the zero-based index 4 becomes position 5.
    return QStringLiteral("substr(%1, %2, 1)").arg(numberColumn).arg(KindDigitIndex + 1);
}

BillKind BillKind::of(BillSide side, bool vat)
{
    // Each side's VAT kind is its lump-sum kind plus one. For example, Purchases with VAT is 3 + 1
    // = 4.
    const int lumpSum = side == BillSide::Sales ? 1 : 3;
    return BillKind(vat ? lumpSum + 1 : lumpSum);
}

BillTables BillKind::tablesOf(BillSide side)
{
    if (side == BillSide::Purchases)
        return {QStringLiteral("g_buy"), QStringLiteral("instock"), QStringLiteral("supply")};
    return {QStringLiteral("g_sale"), QStringLiteral("outstock"), QStringLiteral("customer")};
}

BillKind::BillKind(int number) : kind(number >= 1 && number <= 4 ? number : 0) {}

QString BillKind::numberField() const
{
    switch (kind) {
    case 2: return QStringLiteral("que_inv_v");
    case 3: return QStringLiteral("que_ord_n");
    case 4: return QStringLiteral("que_ord_v");
    // Kind 1 and the unknown kind 0 share que_inv_n.
    default: return QStringLiteral("que_inv_n");
    }
}

QString BillKind::prefixColumn() const
{
    // The unknown kind reads prefix1, the service/sale lump-sum column.
    return QStringLiteral("prefix") + QString::number(known() ? kind : 1);
}

QString BillKind::priceColumn() const
{
    return isSale() ? QStringLiteral("pro_sprice") : QStringLiteral("pro_bprice");
}

int BillKind::stockPost(const QString &cutStock) const
{
    // The cut_stock test comes before the side test, so a product not counted in stock posts 5 on
    // either side.
    if (cutStock == QLatin1String("0"))
        return 5;
    return isSale() ? 1 : 2;
}
