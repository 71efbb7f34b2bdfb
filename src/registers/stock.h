#pragma once

#include <QHash>
#include <QString>

class Connection;

// Stock on hand is never stored: it is the product's base quantity (pro_total) plus
// the posted stock-in lines (stk_post 2) minus the posted service/sale lines
// (stk_post 1). Products not counted in stock (cut_stock "0") have none.
namespace stock {

// One product, in one statement over the (accessory_no, stk_post) indices.
// A product that does not exist has 0.
double onHand(Connection &connection, const QString &productNo);

// Every product at once (for lists and reports), keyed by product code.
QHash<QString, double> onHandForAll(Connection &connection);

// The same figure in SQL for statements over many products, summed by grouping: the
// joins to write after "from product p", and the expression of p's stock on hand.
QString groupedJoins();
QString onHandExpression();

} // namespace stock
