#pragma once

#include "registers/registerstore.h"

#include <QList>
#include <QString>

// One row of product as the product register shows and saves it. The other columns
// (extra selling prices, tax status, warranty term, base quantity...) are not shown:
// they get their defaults when a product is added and are left alone by an edit.
struct Product
{
    QString no;          // pro_no
    QString name;        // pro_name
    QString typeCode;    // pro_type, a type_no of table type
    QString picture;     // pro_pict, a bare file name inside the folder "picture"
    QString unit;        // pro_unit
    QString group;       // pro_group
    QString attrib;      // attrib, the serial-number note
    double buyPrice = 0;  // pro_bprice
    double sellPrice = 0; // pro_sprice
    double taxRate = 0;   // tax_rate
    QString cutStock;    // cut_stock, "1" counted in stock, "0" not
    double reorder = 0;  // pro_rorder
    QString memo;        // pro_memo

    bool operator==(const Product &) const = default;
};

struct ProductType
{
    QString no;   // type_no
    QString name; // type_name
};

// The product register's table: what the register shows and saves of product on its
// own connection ("d_partpict"), the type look-ups and the stock figure.
class ProductStore
{
public:
    // The longest code the register takes (the column holds a little more).
    static constexpr int CodeLength = 13;

    // pro_no, pro_name, pro_type, pro_pict, pro_unit, pro_group, attrib, pro_bprice,
    // pro_sprice, tax_rate, cut_stock, pro_rorder, pro_memo: the fields of Product in
    // order. A new product gets the defaults of the columns not shown (extra selling
    // prices 0, tax status "0", warranty term "-", base quantity 0); an edit leaves them
    // alone. A code longer than CodeLength, a picture name or a stock flag that can't be
    // stored is refused before anything is written.
    static RegisterTable table();

    // Throws DbError when the database can't be opened.
    explicit ProductStore(const DatabaseLocation &location);

    // Every product, in code order. Throws DbError.
    QList<Product> browse();
    // The name of the type with that code, or empty when there is none.
    QString typeName(const QString &typeCode) { return typeName(records.connection(), typeCode); }
    static QString typeName(Connection &connection, const QString &typeCode);
    // The code of the first type with exactly that name, or empty when there is none.
    QString typeCode(const QString &typeName) { return typeCode(records.connection(), typeName); }
    static QString typeCode(Connection &connection, const QString &typeName);
    // Every type, in code order, for the type picker.
    QList<ProductType> types() { return types(records.connection()); }
    static QList<ProductType> types(Connection &connection);
    // Stock on hand of the product (0 when it is not counted in stock).
    double stockOnHand(const QString &productNo);

    // Throw DbError.
    void insert(const Product &product);
    void update(const Product &product);
    void remove(const QString &productNo) { records.remove(productNo); }

    // Why `name` can't be a product's picture name, or empty when it can: it must be a
    // bare file name (no folder, no "..") that fits the column. Empty means no picture.
    static QString pictureNameProblem(const QString &name);
    // Why `flag` can't be a product's stock flag, or empty when it can: "1" counted in
    // stock or "0" not; a bill refuses a product with any other flag.
    static QString cutStockProblem(const QString &flag);

private:
    RegisterStore records;
};
