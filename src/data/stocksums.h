#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The per-product sums of posted bill lines in stock_sum: for each product code, the
// quantity of its instock lines and credit-note returns (debt_line) with stk_post 2
// (in_qty) and of its outstock lines with stk_post 1 (out_qty). Triggers on both line tables keep them in the transaction of
// every insert, update and delete of a line, whichever program part writes it; the
// lines stay the truth, and rebuild() sums them afresh.
namespace stocksums {

// Creates the triggers on the line tables (stock_sum must exist), or on those of
// `lineTables` only (a line table added to a database that has the others). Throws DbError.
void createTriggers(Connection &connection, const QStringList &lineTables = {});

// Statements, the same on both engines, that replace every sum with a fresh sum over
// the lines; run them in one transaction.
QStringList rebuild();

} // namespace stocksums
