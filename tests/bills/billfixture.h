/*
 * Seeds a test database with the rows a bill needs and builds the inputs a BillStore takes. insert
 * turns column/value pairs into one parameterised insert, and addParties and addProducts use it to
 * add one customer, one supplier, one employee and two products. line and header fill LineInput
 * and HeaderInput with one fixed day and employee "01". scalar reads a single value back for
 * checks.
 */
#pragma once

#include "bills/billstore.h"
#include "data/statement.h"
#include "support/testdatabase.h"

#include <QDate>
#include <QVariant>

#include <initializer_list>
#include <utility>

// Rows a bill needs around it: a customer, a supplier, an employee, a stock-tracked
// part P1 (5 on hand, VAT 7 %) and a service SV not counted in stock (VAT 7 %).
namespace billfixture {

// Column names go into the SQL text as written, and each is also bound as ":column". Names must
// therefore be plain identifiers, each listed once. For example, {{"a",1},{"b",2}} gives " insert
// into t (a,b) values (:a,:b) ".
inline void insert(Connection &c, const QString &table,
                   std::initializer_list<std::pair<QString, QVariant>> values)
{
    QStringList columns, parameters;
    for (const auto &[column, value] : values) {
        columns << column;
        parameters << QLatin1Char(':') + column;
    }
    Statement statement(c);
    statement << QStringLiteral(" insert into %1 (%2) values (%3) ")
                     .arg(table, columns.join(QLatin1Char(',')), parameters.join(QLatin1Char(',')));
    // Binding runs as a second pass, after the whole statement text has been written.
    for (const auto &[column, value] : values)
        statement.bind(column, value);
    statement.execute();
}

inline void addParties(Connection &c)
{
    insert(c, QStringLiteral("customer"), {{QStringLiteral("cust_no"), QStringLiteral("กข1234")},
                                           {QStringLiteral("cust_name"), QStringLiteral("สมศรี ใจดี")},
                                           {QStringLiteral("cust_brand"), QStringLiteral("Honda Wave")}});
    insert(c, QStringLiteral("supply"), {{QStringLiteral("cust_no"), QStringLiteral("S01")},
                                         {QStringLiteral("cust_name"), QStringLiteral("ร้านอะไหล่ดี")}});
    insert(c, QStringLiteral("sale"), {{QStringLiteral("sale_no"), QStringLiteral("01")},
                                       {QStringLiteral("sale_name"), QStringLiteral("สมชาย")}});
}

inline void addProduct(Connection &c, const QString &no, const QString &type, const QString &cutStock,
                       double onHand, double salePrice, double buyPrice, double taxRate)
{
    insert(c, QStringLiteral("product"), {{QStringLiteral("pro_no"), no},
                                          {QStringLiteral("pro_name"), QString(QStringLiteral("สินค้า ") + no)},
                                          {QStringLiteral("pro_type"), type},
                                          {QStringLiteral("pro_unit"), QStringLiteral("ชิ้น")},
                                          {QStringLiteral("cut_stock"), cutStock},
                                          {QStringLiteral("pro_total"), onHand},
                                          {QStringLiteral("pro_sprice"), salePrice},
                                          {QStringLiteral("pro_bprice"), buyPrice},
                                          {QStringLiteral("tax_rate"), taxRate}});
}

inline void addProducts(Connection &c)
{
    // The type/cut_stock pairs here ("0"/"1" for the part, "1"/"0" for the service) match the
    // productType that line() derives from cutStock.
    addProduct(c, QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("1"), 5, 100, 60, 7);
    addProduct(c, QStringLiteral("SV"), QStringLiteral("1"), QStringLiteral("0"), 0, 300, 0, 7);
}

// One value read back with a query.
inline QVariant scalar(Connection &c, const QString &sql, const QVariant &parameter = {})
{
    Statement query(c);
    query << sql;
    // A default (invalid) parameter skips binding, so the query may omit ":p". With a parameter,
    // the SQL must contain ":p".
    if (parameter.isValid())
        query.bind(QStringLiteral(":p"), parameter);
    query.open();
    // Returns the first column of the first row, or an invalid QVariant when the query yields no
    // rows.
    return query.next() ? query.value(0) : QVariant();
}

inline LineInput line(const BillStore &store, const QString &billNo, const QString &partyNo,
                      const QString &product, const QString &cutStock, double qty, double price)
{
    LineInput in;
    in.billNo = billNo;
    in.partyNo = partyNo;
    in.today = QDate(2026, 12, 12);
    in.productNo = product;
    in.productName = QStringLiteral("สินค้า ") + product;
    in.productUnit = QStringLiteral("ชิ้น");
    // A cutStock of "0" (not counted in stock) gives type "1". Any other value gives type "0".
    in.productType = cutStock == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    in.accessoryType = in.productType;
    in.cutStock = cutStock;
    in.qty = qty;
    in.price = price;
    // The total is qty times price with no discount, for example 2 × 890 = 1780.
    in.total = qty * price;
    // Tax follows the store's kind: a VAT store gets rate 7 and a null status, any other store
    // gets 0 and "0".
    in.taxRate = store.kind().isVat() ? 7 : 0;
    in.taxStatus = store.kind().isVat() ? QString() : QStringLiteral("0");
    in.saleNo = QStringLiteral("01");
    return in;
}

// The discount defaults to 0. billDate and now use the same day as line().
inline HeaderInput header(const QString &partyNo, double discount = 0)
{
    HeaderInput h;
    h.billDate = QDate(2026, 12, 12);
    h.partyNo = partyNo;
    h.now = QDateTime(QDate(2026, 12, 12), QTime(10, 30));
    h.discount = discount;
    h.saleNo = QStringLiteral("01");
    h.status = QStringLiteral("ไฟหน้าไม่ติด");
    return h;
}

} // namespace billfixture
