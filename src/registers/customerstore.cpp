#include "registers/customerstore.h"

CustomerStore::CustomerStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("d_cust")), Table1(connection), Query6(connection),
      add_edit(connection)
{
}

QList<Customer> CustomerStore::browse()
{
    Table1.clear();
    Table1 << QStringLiteral("select * from customer");
    Table1.open();
    QList<Customer> rows;
    const auto text = [this](const char *column) { return Table1.value(QLatin1String(column)).toString(); };
    while (Table1.next()) {
        Customer c;
        c.no = text("cust_no");
        c.name = text("cust_name");
        c.add1 = text("cust_add1");
        c.add2 = text("cust_add2");
        c.add4 = text("cust_add4");
        c.zip = text("cust_zip");
        c.tel = text("cust_tel");
        c.fax = text("cust_fax");
        c.cre = text("cust_cre");
        c.group = text("cust_group");
        c.type = text("cust_type");
        c.brand = text("cust_brand");
        rows.append(c);
    }
    // The rows are held by the window; let go of the result so that nothing is kept open.
    Table1.clear();
    return rows;
}

bool CustomerStore::keyTaken(const QString &no)
{
    Query6.clear();
    Query6 << QStringLiteral(" select cust_no, cust_name from  customer ")
           << QStringLiteral(" where cust_no =:pcust_no ");
    Query6.bind(QStringLiteral("pcust_no"), no);
    Query6.open();
    const bool found = Query6.next();
    Query6.clear();
    return found;
}

void CustomerStore::bindValues(const Customer &c)
{
    add_edit.checkAgainst(QStringLiteral("customer"))
        .bind(QStringLiteral("pcust_no"), c.no)
        .bind(QStringLiteral("pcust_name"), c.name)
        .bind(QStringLiteral("pcust_add1"), c.add1)
        .bind(QStringLiteral("pcust_add2"), c.add2)
        .bind(QStringLiteral("pcust_add4"), c.add4)
        .bind(QStringLiteral("pcust_zip"), c.zip)
        .bind(QStringLiteral("pcust_tel"), c.tel)
        .bind(QStringLiteral("pcust_fax"), c.fax)
        .bind(QStringLiteral("pcust_cre"), c.cre)
        .bind(QStringLiteral("pcust_group"), c.group)
        .bind(QStringLiteral("pcust_type"), c.type)
        .bind(QStringLiteral("pcust_brand"), c.brand);
}

void CustomerStore::insert(const Customer &customer)
{
    add_edit.clear();
    add_edit << QStringLiteral(" insert into customer ")
             << QStringLiteral(" (cust_no,cust_name, ")
             << QStringLiteral(" cust_add1,cust_add2,cust_add4, ")
             << QStringLiteral(" cust_zip,cust_tel,cust_fax, ")
             << QStringLiteral(" cust_Cre,cust_Group, ")
             << QStringLiteral(" cust_type,cust_brand ) ")
             << QStringLiteral(" values ")
             << QStringLiteral(" (:pcust_no,:pcust_name, ")
             << QStringLiteral(" :pcust_add1,:pcust_add2,:pcust_add4, ")
             << QStringLiteral(" :pcust_zip,:pcust_tel,:pcust_fax, ")
             << QStringLiteral(" :pcust_cre,:pcust_group, ")
             << QStringLiteral(" :pcust_type,:pcust_brand )");
    bindValues(customer);
    add_edit.execute();
}

void CustomerStore::update(const Customer &customer)
{
    add_edit.clear();
    add_edit << QStringLiteral(" update customer ")
             << QStringLiteral(" set ")
             << QStringLiteral(" cust_no=:pcust_no,cust_name=:pcust_name, ")
             << QStringLiteral(" cust_add1=:pcust_add1,cust_add2=:pcust_add2,cust_add4=:pcust_add4, ")
             << QStringLiteral(" cust_zip=:pcust_zip,cust_tel=:pcust_tel,cust_fax=:pcust_fax, ")
             << QStringLiteral(" cust_cre=:pcust_cre,cust_group=:pcust_group, ")
             << QStringLiteral(" cust_type=:pcust_type,cust_brand=:pcust_brand ")
             << QStringLiteral(" where cust_no =:pcust_no ");
    bindValues(customer);
    add_edit.execute();
}

int CustomerStore::remove(const QString &no)
{
    add_edit.clear();
    add_edit << QStringLiteral(" delete from Customer ") << QStringLiteral(" where cust_no =:pcust_no ");
    add_edit.bind(QStringLiteral("pcust_no"), no);
    add_edit.execute();
    return add_edit.rowsAffected();
}
