#include "registers/productstore.h"

#include "data/dberror.h"
#include "data/schema.h"
#include "registers/stock.h"

namespace {

Product readProduct(const Statement &row)
{
    const auto text = [&row](const char *column) { return row.value(QLatin1String(column)).toString(); };
    const auto number = [&row](const char *column) { return row.value(QLatin1String(column)).toDouble(); };
    Product product;
    product.no = text("pro_no");
    product.name = text("pro_name");
    product.typeCode = text("pro_type");
    product.picture = text("pro_pict");
    product.unit = text("pro_unit");
    product.group = text("pro_group");
    product.attrib = text("attrib");
    product.buyPrice = number("pro_bprice");
    product.sellPrice = number("pro_sprice");
    product.taxRate = number("tax_rate");
    product.cutStock = text("cut_stock");
    product.reorder = number("pro_rorder");
    product.memo = text("pro_memo");
    return product;
}

} // namespace

ProductStore::ProductStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("d_partpict")), Table6(connection), Query_Temp(connection),
      add_edit(connection)
{
}

QList<Product> ProductStore::browse()
{
    Table6.clear();
    Table6 << QStringLiteral(" select * from product ") << QStringLiteral(" order by pro_no ");
    Table6.open();
    QList<Product> products;
    while (Table6.next())
        products.append(readProduct(Table6));
    // Let go of the result, so that this window holds nothing another program waits for.
    Table6.clear();
    return products;
}

QString ProductStore::typeName(const QString &typeCode)
{
    Query_Temp.clear();
    Query_Temp << QStringLiteral("select type_no, type_name from type where type_no =:q_t_no order by type_no ");
    Query_Temp.bind(QStringLiteral(":q_t_no"), typeCode);
    Query_Temp.open();
    const QString name = Query_Temp.next() ? Query_Temp.value(QStringLiteral("type_name")).toString() : QString();
    Query_Temp.clear();
    return name;
}

QString ProductStore::typeCode(const QString &typeName)
{
    Query_Temp.clear();
    Query_Temp << QStringLiteral("select type_no, type_name from type where type_name =:q_t_name order by type_name ");
    Query_Temp.bind(QStringLiteral(":q_t_name"), typeName);
    Query_Temp.open();
    const QString code = Query_Temp.next() ? Query_Temp.value(QStringLiteral("type_no")).toString() : QString();
    Query_Temp.clear();
    return code;
}

QList<ProductType> ProductStore::types()
{
    Statement q_type(connection);
    q_type << QStringLiteral("select * from type") << QStringLiteral(" order by type_no ");
    q_type.open();
    QList<ProductType> types;
    while (q_type.next())
        types.append({q_type.value(QStringLiteral("type_no")).toString(),
                      q_type.value(QStringLiteral("type_name")).toString()});
    return types;
}

double ProductStore::stockOnHand(const QString &productNo) { return stock::onHand(connection, productNo); }

QString ProductStore::pictureNameProblem(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return QStringLiteral("ใช้รูป \"%1\" ไม่ได้ รูปต้องเป็นชื่อแฟ้มในโฟลเดอร์ picture เท่านั้น").arg(name);
    const int length = schema::find(QStringLiteral("product"))->column(QStringLiteral("pro_pict"))->length;
    if (name.size() > length)
        return QStringLiteral("ชื่อแฟ้มรูป \"%1\" ยาวเกิน %2 ตัวอักษร").arg(name).arg(length);
    return {};
}

QString ProductStore::cutStockProblem(const QString &flag)
{
    if (flag == QLatin1String("0") || flag == QLatin1String("1"))
        return {};
    return QStringLiteral("ช่อง \"ตัด Stock\" ต้องเป็น 0 (ไม่ตัด) หรือ 1 (ตัด)");
}

void ProductStore::bindShown(const Product &product)
{
    if (product.no.size() > CodeLength)
        throw DbError(EngineCondition::Invalid, QStringLiteral("รหัสสินค้ายาวเกิน %1 ตัวอักษร").arg(CodeLength));
    if (const QString problem = pictureNameProblem(product.picture); !problem.isEmpty())
        throw DbError(EngineCondition::Invalid, problem);
    if (const QString problem = cutStockProblem(product.cutStock); !problem.isEmpty())
        throw DbError(EngineCondition::Invalid, problem);
    add_edit.checkAgainst(QStringLiteral("product"))
        .bind(QStringLiteral(":ppro_no"), product.no)
        .bind(QStringLiteral(":ppro_name"), product.name)
        .bind(QStringLiteral(":ppro_type"), product.typeCode)
        .bind(QStringLiteral(":ppro_pict"), product.picture)
        .bind(QStringLiteral(":ppro_unit"), product.unit)
        .bind(QStringLiteral(":ppro_group"), product.group)
        .bind(QStringLiteral(":pattrib"), product.attrib)
        .bind(QStringLiteral(":ppro_bprice"), product.buyPrice)
        .bind(QStringLiteral(":ppro_sprice"), product.sellPrice)
        .bind(QStringLiteral(":ptax_rate"), product.taxRate)
        .bind(QStringLiteral(":pcut_stock"), product.cutStock)
        .bind(QStringLiteral(":ppro_rorder"), product.reorder)
        .bind(QStringLiteral(":ppro_memo"), product.memo);
}

void ProductStore::insert(const Product &product)
{
    add_edit.clear();
    add_edit << QStringLiteral(" insert into product ")
             << QStringLiteral(" (pro_no,pro_name,pro_type,pro_pict, ")
             << QStringLiteral(" pro_unit,pro_group, ")
             << QStringLiteral(" attrib,pro_bprice,pro_sprice,pro_sp2,pro_sp3, ")
             << QStringLiteral(" pro_sp4,pro_sp5, ")
             << QStringLiteral(" tax_status,tax_rate,cut_stock,pro_rorder,warn_term,pro_total,pro_memo ) ")
             << QStringLiteral(" values ")
             << QStringLiteral(" (:ppro_no,:ppro_name,:ppro_type,:ppro_pict, ")
             << QStringLiteral(" :ppro_unit,:ppro_group, ")
             << QStringLiteral(" :pattrib,:ppro_bprice,:ppro_sprice,:ppro_sp2,:ppro_sp3, ")
             << QStringLiteral(" :ppro_sp4,:ppro_sp5,  ")
             << QStringLiteral(" :ptax_status,:ptax_rate,:pcut_stock,:ppro_rorder,:pwarn_term,:ppro_total,:ppro_memo ) ");
    bindShown(product);
    for (const char *price : {":ppro_sp2", ":ppro_sp3", ":ppro_sp4", ":ppro_sp5"})
        add_edit.bind(QString::fromLatin1(price), 0.0);
    add_edit.bind(QStringLiteral(":ptax_status"), QStringLiteral("0"))
        .bind(QStringLiteral(":pwarn_term"), QStringLiteral("-"))
        .bind(QStringLiteral(":ppro_total"), 0.0);
    add_edit.execute();
}

void ProductStore::update(const Product &product)
{
    add_edit.clear();
    add_edit << QStringLiteral(" update product ")
             << QStringLiteral(" set ")
             << QStringLiteral(" pro_name=:ppro_name, ")
             << QStringLiteral(" pro_type=:ppro_type,pro_pict=:ppro_pict, ")
             << QStringLiteral(" pro_unit=:ppro_unit,pro_group=:ppro_group, ")
             << QStringLiteral(" attrib=:pattrib,pro_bprice=:ppro_bprice, ")
             << QStringLiteral(" pro_sprice=:ppro_sprice, ")
             << QStringLiteral(" tax_rate=:ptax_rate,cut_stock=:pcut_stock, ")
             << QStringLiteral(" pro_rorder=:ppro_rorder,pro_memo=:ppro_memo ")
             << QStringLiteral(" where pro_no =:ppro_no ");
    bindShown(product);
    add_edit.execute();
}

void ProductStore::remove(const QString &productNo)
{
    add_edit.clear();
    add_edit << QStringLiteral(" delete from product ") << QStringLiteral(" where pro_no =:ppro_no ");
    add_edit.bind(QStringLiteral(":ppro_no"), productNo);
    add_edit.execute();
}
