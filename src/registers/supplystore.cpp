#include "registers/supplystore.h"

SupplyStore::SupplyStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("d_supply")), Table1(connection), Query6(connection), add_edit(connection)
{
}

QList<Supplier> SupplyStore::readAll()
{
    Table1.clear();
    Table1 << QStringLiteral("select * from supply");
    Table1.open();
    QList<Supplier> suppliers;
    const auto text = [this](const char *column) { return Table1.value(QLatin1String(column)).toString(); };
    while (Table1.next())
        suppliers.append({text("cust_no"), text("cust_name"), text("cust_add1"), text("cust_add2"),
                          text("cust_add4"), text("cust_zip"), text("cust_tel"), text("cust_fax"),
                          text("cust_cre"), text("cust_group")});
    // Hold no result open between reads, so no other program waits on this window.
    Table1.clear();
    return suppliers;
}

bool SupplyStore::keyUsed(const QString &no)
{
    Query6.clear();
    Query6 << QStringLiteral("select cust_no, cust_name from  supply") << QStringLiteral(" where cust_no = :pcust_no ");
    Query6.bind(QStringLiteral("pcust_no"), no);
    Query6.open();
    const bool found = Query6.next();
    Query6.clear();
    return found;
}

void SupplyStore::bindValues(const Supplier &supplier)
{
    add_edit.checkAgainst(QStringLiteral("supply"))
        .bind(QStringLiteral("pcust_no"), supplier.no)
        .bind(QStringLiteral("pcust_name"), supplier.name)
        .bind(QStringLiteral("pcust_add1"), supplier.address1)
        .bind(QStringLiteral("pcust_add2"), supplier.address2)
        .bind(QStringLiteral("pcust_add4"), supplier.province)
        .bind(QStringLiteral("pcust_zip"), supplier.zip)
        .bind(QStringLiteral("pcust_tel"), supplier.tel)
        .bind(QStringLiteral("pcust_fax"), supplier.fax)
        .bind(QStringLiteral("pcust_cre"), supplier.credit)
        .bind(QStringLiteral("pcust_group"), supplier.grade);
}

void SupplyStore::insert(const Supplier &supplier)
{
    add_edit.clear();
    add_edit << QStringLiteral(" insert into supply ")
             << QStringLiteral(" (cust_no,cust_name, ")
             << QStringLiteral(" cust_add1,cust_add2,cust_add4, ")
             << QStringLiteral(" cust_zip,cust_tel,cust_fax, ")
             << QStringLiteral(" cust_Cre,cust_Group ) ")
             << QStringLiteral(" values ")
             << QStringLiteral(" (:pcust_no,:pcust_name, ")
             << QStringLiteral(" :pcust_add1,:pcust_add2,:pcust_add4, ")
             << QStringLiteral(" :pcust_zip,:pcust_tel,:pcust_fax, ")
             << QStringLiteral(" :pcust_cre,:pcust_group )");
    bindValues(supplier);
    add_edit.execute();
}

void SupplyStore::update(const Supplier &supplier)
{
    add_edit.clear();
    add_edit << QStringLiteral(" update supply ")
             << QStringLiteral(" set ")
             << QStringLiteral(" cust_no=:pcust_no,cust_name=:pcust_name, ")
             << QStringLiteral(" cust_add1=:pcust_add1,cust_add2=:pcust_add2,cust_add4=:pcust_add4, ")
             << QStringLiteral(" cust_zip=:pcust_zip,cust_tel=:pcust_tel,cust_fax=:pcust_fax, ")
             << QStringLiteral(" cust_cre=:pcust_cre,cust_group=:pcust_group ")
             << QStringLiteral(" where cust_no =:pcust_no ");
    bindValues(supplier);
    add_edit.execute();
}

void SupplyStore::remove(const QString &no)
{
    add_edit.clear();
    add_edit << QStringLiteral(" delete from supply ") << QStringLiteral(" where cust_no =:psup_no ");
    add_edit.bind(QStringLiteral("psup_no"), no);
    add_edit.execute();
}
