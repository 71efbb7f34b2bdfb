#include "registers/productfinderstore.h"

#include "billcore/stock.h"

#include <limits>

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

KeysetList ProductFinderStore::list(Kind kind, const QString &text, Order order)
{
    KeysetList list;
    // The values in the order of Field. The stock figure is the one stock on hand of the
    // rest of the program for counted products, 0 for uncounted ones, none for any other
    // flag. The name key orders nameless products first, alike on both engines.
    list.select = QStringLiteral(" select p.pro_no, p.pro_name, p.pro_unit, p.pro_bprice, p.pro_sprice, p.pro_group, "
                                 "   case when p.cut_stock in ('0', '1') then ")
                  + stock::onHandExpression()
                  + QStringLiteral(" end as stock, coalesce(p.pro_name, '') as name_key "
                                   " from product p ")
                  + stock::groupedJoins();

    // The column comes from this fixed list; the user's text only ever travels as the
    // bound pattern. Listing everything needs no condition, so nameless products show too.
    // Part of a name with nothing typed lists every product too, nameless ones included.
    const bool everything = kind == Kind::All || (kind == Kind::PartOfName && text.isEmpty());
    switch (everything ? Kind::All : kind) {
    case Kind::Name:
    case Kind::PartOfName: list.condition = QStringLiteral("p.pro_name like :mspr_no escape '\\'"); break;
    case Kind::Code:
    case Kind::PartOfCode: list.condition = QStringLiteral("p.pro_no like :mspr_no escape '\\'"); break;
    case Kind::Group: list.condition = QStringLiteral("p.pro_group like :mspr_no escape '\\'"); break;
    case Kind::All: break;
    }
    if (!everything)
        list.bindings = {{QStringLiteral("mspr_no"), pattern(kind, text)}};

    // Equal names by code; the code is unique, so each page goes on after the last row.
    if (order == Order::ByName)
        list.order = {{QStringLiteral("coalesce(p.pro_name, '')"), NameKey}, {QStringLiteral("p.pro_no"), No}};
    else
        list.order = {{QStringLiteral("p.pro_no"), No}};
    return list;
}

QList<ProductFinderStore::Row> ProductFinderStore::page(const KeysetList &list, const Row *after, int count)
{
    return list.page(connection, after, count);
}

FoundProduct ProductFinderStore::productOf(const Row &row)
{
    FoundProduct product;
    product.no = row.value(No).toString();
    product.name = row.value(Name).toString();
    product.unit = row.value(Unit).toString();
    product.costPrice = row.value(CostPrice).toDouble();
    product.sellPrice = row.value(SellPrice).toDouble();
    product.group = row.value(Group).toString();
    const QVariant stock = row.value(Stock);
    if (!stock.isNull())
        product.stock = stock.toDouble();
    return product;
}

QList<FoundProduct> ProductFinderStore::search(Kind kind, const QString &text, Order order)
{
    QList<FoundProduct> found;
    for (const Row &row : page(list(kind, text, order), nullptr, std::numeric_limits<int>::max()))
        found.append(productOf(row));
    return found;
}
