/*
 * Maps Product to the product table through a RegisterTable description and a RegisterStore, and
 * adds the type look-ups, the stock figure and the checks on code, picture name and stock flag.
 * The column list in table() fixes the positions that row(), browse() and the problem check all
 * index by, so the three must change together. The look-ups take any Connection; the member
 * overloads pass the store's own.
 */
#include "registers/productstore.h"

#include "data/dberror.h"
#include "data/statement.h"
#include "data/schema.h"
#include "billcore/stock.h"

namespace {

// Values follow the order of table()'s column list: position 0 is the code, 3 the picture, 10 the
// stock flag.
RegisterTable::Row row(const Product &p)
{
    return {p.no, p.name, p.typeCode, p.picture, p.unit, p.group, p.attrib, p.buyPrice, p.sellPrice, p.taxRate,
            p.cutStock, p.reorder, p.memo};
}

} // namespace

RegisterTable ProductStore::table()
{
    RegisterTable t{QStringLiteral("product"),
                    QStringLiteral("d_partpict"),
                    {QStringLiteral("pro_no"), QStringLiteral("pro_name"), QStringLiteral("pro_type"),
                     QStringLiteral("pro_pict"), QStringLiteral("pro_unit"), QStringLiteral("pro_group"),
                     QStringLiteral("attrib"), QStringLiteral("pro_bprice"), QStringLiteral("pro_sprice"),
                     QStringLiteral("tax_rate"), QStringLiteral("cut_stock"), QStringLiteral("pro_rorder"),
                     QStringLiteral("pro_memo")},
                    {{QStringLiteral("pro_sp2"), 0.0},
                     {QStringLiteral("pro_sp3"), 0.0},
                     {QStringLiteral("pro_sp4"), 0.0},
                     {QStringLiteral("pro_sp5"), 0.0},
                     {QStringLiteral("tax_status"), QStringLiteral("0")},
                     {QStringLiteral("warn_term"), QStringLiteral("-")},
                     {QStringLiteral("pro_total"), 0.0}},
                    {}};
    // Checked in order, and the first problem found is returned: code length, then picture name,
    // then stock flag. An empty picture passes, because pictureNameProblem accepts an empty name.
    t.problem = [](const RegisterTable::Row &r) {
        // Example: a 14-character code is refused, since CodeLength is 13.
        if (r.value(0).toString().size() > CodeLength)
            return QStringLiteral("รหัสสินค้ายาวเกิน %1 ตัวอักษร").arg(CodeLength);
        // Position 3 is pro_pict in the column list above.
        if (QString problem = pictureNameProblem(r.value(3).toString()); !problem.isEmpty())
            return problem;
        // Position 10 is cut_stock, so an empty or "2" flag refuses the save.
        return cutStockProblem(r.value(10).toString());
    };
    return t;
}

ProductStore::ProductStore(const DatabaseLocation &location) : records(location, table()) {}

QList<Product> ProductStore::browse()
{
    // Positions 0 to 12 follow the Product fields in order, from no to memo.
    return records.all<Product>(
        [](const auto &value) {
            return Product{value(0).toString(), value(1).toString(),  value(2).toString(), value(3).toString(),
                           value(4).toString(), value(5).toString(),  value(6).toString(), value(7).toDouble(),
                           value(8).toDouble(), value(9).toDouble(),  value(10).toString(), value(11).toDouble(),
                           value(12).toString()};
        },
        true);
}

QString ProductStore::typeName(Connection &connection, const QString &typeCode)
{
    Statement Query_Temp(connection);
    // The code is bound as a parameter, never joined into the statement text.
    Query_Temp << QStringLiteral("select type_no, type_name from type where type_no =:q_t_no order by type_no ");
    Query_Temp.bind(QStringLiteral(":q_t_no"), typeCode);
    Query_Temp.open();
    // Only the first matching row is read; no match gives an empty name.
    const QString name = Query_Temp.next() ? Query_Temp.value(QStringLiteral("type_name")).toString() : QString();
    Query_Temp.clear();
    return name;
}

QString ProductStore::typeCode(Connection &connection, const QString &typeName)
{
    Statement Query_Temp(connection);
    // The name is bound the same way; only the first matching row's type_no is used.
    Query_Temp << QStringLiteral("select type_no, type_name from type where type_name =:q_t_name order by type_name ");
    Query_Temp.bind(QStringLiteral(":q_t_name"), typeName);
    Query_Temp.open();
    // No type with that exact name gives an empty code.
    const QString code = Query_Temp.next() ? Query_Temp.value(QStringLiteral("type_no")).toString() : QString();
    Query_Temp.clear();
    return code;
}

QList<ProductType> ProductStore::types(Connection &connection)
{
    Statement q_type(connection);
    // The two pieces make one statement text, with every column of type ordered by type_no.
    q_type << QStringLiteral("select * from type") << QStringLiteral(" order by type_no ");
    q_type.open();
    QList<ProductType> types;
    // Each row gives one ProductType; an empty type table gives an empty list.
    while (q_type.next())
        types.append({q_type.value(QStringLiteral("type_no")).toString(),
                      q_type.value(QStringLiteral("type_name")).toString()});
    return types;
}

// Runs stock::onHand on the store's own connection.
double ProductStore::stockOnHand(const QString &productNo) { return stock::onHand(records.connection(), productNo); }

QString ProductStore::pictureNameProblem(const QString &name)
{
    // Any slash, backslash or ".." anywhere is refused, so "a..b.jpg" is refused too.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return QStringLiteral("ใช้รูป \"%1\" ไม่ได้ รูปต้องเป็นชื่อแฟ้มในโฟลเดอร์ picture เท่านั้น").arg(name);
    // The limit comes from the schema's length for pro_pict, so the check follows the column
    // definition.
    const int length = schema::find(QStringLiteral("product"))->column(QStringLiteral("pro_pict"))->length;
    if (name.size() > length)
        return QStringLiteral("ชื่อแฟ้มรูป \"%1\" ยาวเกิน %2 ตัวอักษร").arg(name).arg(length);
    return {};
}

QString ProductStore::cutStockProblem(const QString &flag)
{
    // Exact match only: " 1" and "" are both refused.
    if (flag == QLatin1String("0") || flag == QLatin1String("1"))
        return {};
    return QStringLiteral("ช่อง \"ตัด Stock\" ต้องเป็น 0 (ไม่ตัด) หรือ 1 (ตัด)");
}

// row() puts the fields in table() order before the store writes them.
void ProductStore::insert(const Product &product) { records.insert(row(product)); }

void ProductStore::update(const Product &product) { records.update(row(product)); }
