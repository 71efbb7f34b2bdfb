#pragma once

#include <QHash>
#include <QString>

class Connection;

// Stock on hand is the product's base quantity (pro_total) plus the posted stock-in
// lines (stk_post 2) minus the posted service/sale lines (stk_post 1). Products not
// counted in stock (cut_stock "0") have none. The two sums of lines are read from
// stock_sum, which the database keeps with every line write (data/stocksums.h), so
// the figure costs the same at any length of history.
namespace stock {

// One product, by two key look-ups. A product that does not exist has 0.
double onHand(Connection &connection, const QString &productNo);

// Every product at once (for lists and reports), keyed by product code.
QHash<QString, double> onHandForAll(Connection &connection);

// The same figure in SQL for statements over many products: the join to write after
// "from product p" (at most one row per product), and the expression of p's stock on
// hand.
QString groupedJoins();
QString onHandExpression();

} // namespace stock
