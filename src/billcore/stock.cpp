/*
 * Reads stock on hand through one SQL expression over product and its stock_sum row, either for
 * one product by code or for every product into a hash keyed by pro_no. Both queries are built
 * from groupedJoins and onHandExpression, so the single figure and the bulk figures follow the
 * same formula.
 */
#include "billcore/stock.h"

#include "data/statement.h"

namespace stock {

double onHand(Connection &connection, const QString &productNo)
{
    Statement query(connection);
    query << QStringLiteral(" select ") + onHandExpression() << QStringLiteral(" from product p ") << groupedJoins()
          << QStringLiteral(" where p.pro_no = :ppro_no ");
    query.bind(QStringLiteral(":ppro_no"), productNo);
    query.open();
    // A product code with no product row yields no row, and so 0.
    return query.next() ? query.value(0).toDouble() : 0.0;
}

QString groupedJoins()
{
    // One row per product at most: the sums kept with the lines (data/stocksums.h).
    return QStringLiteral(" left join stock_sum stock_s on stock_s.accessory_no = p.pro_no ");
}

QString onHandExpression()
{
    // The left join leaves the sums null for a product with no lines, and coalesce counts those as
    // 0. Example: pro_total 10, in_qty 5 and out_qty 3 give 12.
    return QStringLiteral("case when p.cut_stock = '0' then 0 else "
                          "coalesce(p.pro_total, 0) + coalesce(stock_s.in_qty, 0) - coalesce(stock_s.out_qty, 0) end");
}

QHash<QString, double> onHandForAll(Connection &connection)
{
    Statement query(connection);
    query << QStringLiteral(" select p.pro_no, ") + onHandExpression() << QStringLiteral(" from product p ")
          << groupedJoins();
    query.open();
    QHash<QString, double> stock;
    while (query.next())
        stock.insert(query.value(0).toString(), query.value(1).toDouble());
    return stock;
}

} // namespace stock
