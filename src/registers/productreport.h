#pragma once

#include "printouts/report/report.h"
#include "registers/productfinderstore.h"

#include <QDateTime>
#include <QList>

// The product report of the finder: one line per listed product with its stock figure,
// cost and sell price and its stock value at cost, and the total stock value at cost.
// Letter, portrait; printed even when the list is empty.
namespace productreport {

// Fields of each row: line_no, pro_no, pro_name, stock, pro_bprice, cost_value,
// pro_sprice. stock and cost_value are null for a product without a stock figure.
report::Dataset rows(const QList<FoundProduct> &products);

report::Report build(const QList<FoundProduct> &products, const QDateTime &printedAt);

} // namespace productreport
