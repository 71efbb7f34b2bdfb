/*
 * Maps a bill kind to the tables, columns and stock posting its bills use. Each choice branches on
 * isSale() or on the kind number, so the unknown kind 0 falls through to the service/sale tables,
 * the kind-1 number field and prefix1.
 */
#include "bills/billkind.h"

#include <QStringList>

BillKind BillKind::fromMode(const QString &billMode)
{
    static const QStringList modes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4")};
    // indexOf gives -1 for any text not in the list, so the constructor gets 0, the unknown kind;
    // "3" sits at index 2 and gives kind 3.
    return BillKind(modes.indexOf(billMode) + 1);
}

BillKind::BillKind(int number) : kind(number >= 1 && number <= 4 ? number : 0) {}

QString BillKind::headerTable() const
{
    return isSale() ? QStringLiteral("g_sale") : QStringLiteral("g_buy");
}

QString BillKind::lineTable() const
{
    return isSale() ? QStringLiteral("outstock") : QStringLiteral("instock");
}

QString BillKind::partyTable() const
{
    return isSale() ? QStringLiteral("customer") : QStringLiteral("supply");
}

QString BillKind::numberField() const
{
    switch (kind) {
    case 2: return QStringLiteral("que_inv_v");
    case 3: return QStringLiteral("que_ord_n");
    case 4: return QStringLiteral("que_ord_v");
    default: return QStringLiteral("que_inv_n");
    }
}

QString BillKind::prefixColumn() const
{
    return QStringLiteral("prefix") + QString::number(known() ? kind : 1);
}

QString BillKind::priceColumn() const
{
    return isSale() ? QStringLiteral("pro_sprice") : QStringLiteral("pro_bprice");
}

int BillKind::stockPost(const QString &cutStock) const
{
    if (cutStock == QLatin1String("0"))
        return 5;
    return isSale() ? 1 : 2;
}
