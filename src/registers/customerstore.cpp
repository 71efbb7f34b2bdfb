#include "registers/customerstore.h"

CustomerStore::CustomerStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("d_cust")), Table1(connection), Query6(connection),
      add_edit(connection)
{
}

QList<Customer> CustomerStore::browse()
{
    Table1.clear();
    // Only the columns the register shows, read by position: a shop has tens of
    // thousands of customers and every extra value costs.
    Table1 << QStringLiteral(" select cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, ")
           << QStringLiteral(" cust_tel, cust_fax, cust_cre, cust_group, cust_type, cust_brand from customer ");
    Table1.open();
    QList<Customer> rows;
    const auto text = [this](int column) { return Table1.value(column).toString(); };
    while (Table1.next())
        rows.append(Customer{text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8),
                             text(9), text(10), text(11)});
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
