/*
 * Works out stock on hand in SQL, either for one product with correlated sums or for every product
 * with grouped left joins; the two forms must give the same figure. groupedJoins and
 * onHandExpression go together: the expression names the i and o aliases that the joins define,
 * and both expect product to be aliased p.
 */
#include "registers/stock.h"

#include "data/statement.h"

namespace stock {

double onHand(Connection &connection, const QString &productNo)
{
    Statement query(connection);
    query << QStringLiteral(" select case when p.cut_stock = '0' then 0 else ")
          << QStringLiteral("   coalesce(p.pro_total, 0) ")
          << QStringLiteral("   + coalesce((select sum(i.qty) from instock i ")
          << QStringLiteral("               where i.accessory_no = p.pro_no and i.stk_post = 2), 0) ")
          << QStringLiteral("   - coalesce((select sum(o.qty) from outstock o ")
          << QStringLiteral("               where o.accessory_no = p.pro_no and o.stk_post = 1), 0) end ")
          << QStringLiteral(" from product p where p.pro_no = :ppro_no ");
    query.bind(QStringLiteral(":ppro_no"), productNo);
    query.open();
    // A product code with no row gives 0. Example: pro_total 10, posted stock-in 5 and posted out
    // 3 give 12.
    return query.next() ? query.value(0).toDouble() : 0.0;
}

// Left joins keep products that have no lines, and the expression's coalesce turns their null sums
// into 0.
QString groupedJoins()
{
    // Sums per product in one pass over each line table.
    return QStringLiteral(" left join (select accessory_no, sum(qty) as qty from instock "
                          "            where stk_post = 2 group by accessory_no) i on i.accessory_no = p.pro_no "
                          " left join (select accessory_no, sum(qty) as qty from outstock "
                          "            where stk_post = 1 group by accessory_no) o on o.accessory_no = p.pro_no ");
}

QString onHandExpression()
{
    return QStringLiteral("case when p.cut_stock = '0' then 0 else "
                          "coalesce(p.pro_total, 0) + coalesce(i.qty, 0) - coalesce(o.qty, 0) end");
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
