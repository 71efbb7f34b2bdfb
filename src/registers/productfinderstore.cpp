#include "registers/productfinderstore.h"

#include "data/statement.h"
#include "registers/stock.h"

std::optional<double> FoundProduct::costValue() const
{
    if (!stock)
        return std::nullopt;
    return costPrice * *stock;
}

ProductFinderStore::ProductFinderStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("find"))
{
}

QString ProductFinderStore::pattern(Kind kind, const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    switch (kind) {
    case Kind::Name:
    case Kind::Code:
        return escaped;
    case Kind::PartOfName:
    case Kind::PartOfCode:
    case Kind::Group:
        return QLatin1Char('%') + escaped + QLatin1Char('%');
    case Kind::All:
        break;
    }
    return {};
}

QList<FoundProduct> ProductFinderStore::search(Kind kind, const QString &text, Order order)
{
    // The column comes from this fixed list; the user's text only ever travels as the
    // bound pattern. Listing everything needs no condition, so nameless products show too.
    // Part of a name with nothing typed lists every product too, nameless ones included.
    const bool everything = kind == Kind::All || (kind == Kind::PartOfName && text.isEmpty());
    QString condition;
    switch (everything ? Kind::All : kind) {
    case Kind::Name:
    case Kind::PartOfName: condition = QStringLiteral(" where pro_name like :mspr_no escape '\\' "); break;
    case Kind::Code:
    case Kind::PartOfCode: condition = QStringLiteral(" where pro_no like :mspr_no escape '\\' "); break;
    case Kind::Group: condition = QStringLiteral(" where pro_group like :mspr_no escape '\\' "); break;
    case Kind::All: break;
    }
    // The stock figure as stock::onHand computes it, for every listed product at once;
    // flags other than "0" and "1" have none.
    Statement query(connection);
    query << QStringLiteral(" with listed as (select pro_no, pro_name, pro_unit, pro_bprice, pro_sprice, pro_group, ")
          << QStringLiteral("   cut_stock, pro_total from product ") << condition << QStringLiteral(") ")
          << QStringLiteral(" select p.pro_no, p.pro_name, p.pro_unit, p.pro_bprice, p.pro_sprice, p.pro_group, ")
          << QStringLiteral("   case when p.cut_stock = '0' or p.cut_stock = '1' then ") + stock::onHandExpression()
                 + QStringLiteral(" end as stock ")
          << QStringLiteral(" from listed p ") << stock::groupedJoins();
    // Nameless products first and equal names by code, alike on both engines.
    query << (order == Order::ByName ? QStringLiteral(" order by coalesce(p.pro_name, ''), p.pro_no ")
                                     : QStringLiteral(" order by p.pro_no "));
    if (!everything)
        query.bind(QStringLiteral(":mspr_no"), pattern(kind, text));

    query.open();
    QList<FoundProduct> found;
    while (query.next()) {
        FoundProduct product;
        product.no = query.value(0).toString();
        product.name = query.value(1).toString();
        product.unit = query.value(2).toString();
        product.costPrice = query.value(3).toDouble();
        product.sellPrice = query.value(4).toDouble();
        product.group = query.value(5).toString();
        const QVariant stock = query.value(6);
        if (!stock.isNull())
            product.stock = stock.toDouble();
        found.append(product);
    }
    return found;
}
