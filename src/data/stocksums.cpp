#include "data/stocksums.h"

#include "data/connection.h"

namespace stocksums {

namespace {

// A line table, the stk_post value of its lines that count in stock, and its sum column.
struct Source
{
    QString lines;
    int posted;
    QString sum;
};

const QList<Source> &sources()
{
    // Goods returned on a credit note (debt_line stk_post 2) come back in like goods bought.
    static const QList<Source> all{{QStringLiteral("instock"), 2, QStringLiteral("in_qty")},
                                   {QStringLiteral("outstock"), 1, QStringLiteral("out_qty")},
                                   {QStringLiteral("debt_line"), 2, QStringLiteral("in_qty")}};
    return all;
}

// The quantity of row `row` ("new", "old" or a table alias) in the source's sum column,
// 0 in the other one: the select list of in_qty, out_qty.
QString quantities(const Source &source, const QString &row)
{
    const QString qty = QStringLiteral("coalesce(%1.qty, 0)").arg(row);
    if (source.sum == QLatin1String("in_qty"))
        return qty + QStringLiteral(" as in_qty, 0 as out_qty");
    return QStringLiteral("0 as in_qty, ") + qty + QStringLiteral(" as out_qty");
}

QString posted(const Source &source, const QString &row)
{
    return QStringLiteral("%1.stk_post = %2 and %1.accessory_no is not null").arg(row).arg(source.posted);
}

} // namespace

void createTriggers(Connection &connection, const QStringList &lineTables)
{
    for (const Source &source : sources()) {
        if (!lineTables.isEmpty() && !lineTables.contains(source.lines))
            continue;
        const QString onAdd = QStringLiteral("insert into stock_sum (accessory_no, in_qty, out_qty) "
                                             "select new.accessory_no, %1 where %2 "
                                             "on conflict (accessory_no) do update set %3 = stock_sum.%3 + excluded.%3")
                                  .arg(quantities(source, QStringLiteral("new")), posted(source, QStringLiteral("new")),
                                       source.sum);
        const QString onRemove = QStringLiteral("update stock_sum set %1 = %1 - coalesce(old.qty, 0) "
                                                "where accessory_no = old.accessory_no and %2")
                                     .arg(source.sum, posted(source, QStringLiteral("old")));
        const QStringList statements = connection.dialect().createRowTrigger(
            source.lines + QStringLiteral("_stock_sum"), source.lines,
            {QStringLiteral("accessory_no"), QStringLiteral("qty"), QStringLiteral("stk_post")}, onRemove, onAdd);
        for (const QString &sql : statements)
            connection.run(sql);
    }
}

QStringList rebuild()
{
    QStringList lines;
    for (const Source &source : sources())
        lines << QStringLiteral("select l.accessory_no, %1 from %2 l where %3")
                     .arg(quantities(source, QStringLiteral("l")), source.lines, posted(source, QStringLiteral("l")));
    return {QStringLiteral("delete from stock_sum"),
            QStringLiteral("insert into stock_sum (accessory_no, in_qty, out_qty) "
                           "select accessory_no, sum(in_qty), sum(out_qty) from (%1) posted_lines "
                           "group by accessory_no")
                .arg(lines.join(QStringLiteral(" union all ")))};
}

} // namespace stocksums
