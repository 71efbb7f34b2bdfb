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
    return query.next() ? query.value(0).toDouble() : 0.0;
}

QHash<QString, double> onHandForAll(Connection &connection)
{
    // Sums per product in one pass over each line table, joined to the products.
    Statement query(connection);
    query << QStringLiteral(" select p.pro_no, case when p.cut_stock = '0' then 0 else ")
          << QStringLiteral("   coalesce(p.pro_total, 0) + coalesce(i.qty, 0) - coalesce(o.qty, 0) end ")
          << QStringLiteral(" from product p ")
          << QStringLiteral(" left join (select accessory_no, sum(qty) as qty from instock ")
          << QStringLiteral("            where stk_post = 2 group by accessory_no) i on i.accessory_no = p.pro_no ")
          << QStringLiteral(" left join (select accessory_no, sum(qty) as qty from outstock ")
          << QStringLiteral("            where stk_post = 1 group by accessory_no) o on o.accessory_no = p.pro_no ");
    query.open();
    QHash<QString, double> stock;
    while (query.next())
        stock.insert(query.value(0).toString(), query.value(1).toDouble());
    return stock;
}

} // namespace stock
