#pragma once

#include "data/statement.h"
#include "registers/customerstore.h"
#include "support/windowcontext.h"

#include <QList>
#include <QStringList>

namespace custfixture {

// The services a register window is given, with fakes that record what the user saw.
using CustContext = WindowContext;

inline Customer customer(const QString &no, const QString &name, const QString &extra = {})
{
    Customer c;
    c.no = no;
    c.name = name;
    c.add1 = extra.isEmpty() ? QString() : extra + QStringLiteral(" add1");
    c.add4 = extra;
    c.zip = QStringLiteral("10110");
    c.cre = QStringLiteral("สด");
    c.group = QStringLiteral("B");
    c.type = QStringLiteral("รถยนต์");
    return c;
}

// Writes rows straight into the table, bypassing the store's checks (as another window
// of the program may have written them).
inline void insertRaw(Connection &connection, const QString &no, const QString &name)
{
    Statement insert(connection);
    insert << QStringLiteral(" insert into customer (cust_no, cust_name, cust_cre) ")
           << QStringLiteral(" values (:pcust_no, :pcust_name, :pcust_cre) ");
    insert.bind(QStringLiteral("pcust_no"), no)
        .bind(QStringLiteral("pcust_name"), name)
        .bind(QStringLiteral("pcust_cre"), QStringLiteral("สด"));
    insert.execute();
}

// Every customer row as "no|name|add1|add2|add4|zip|tel|fax|cre|group|type|brand", by key.
inline QStringList storedCustomers(Connection &connection)
{
    Statement select(connection);
    select << QStringLiteral(" select cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, ")
           << QStringLiteral(" cust_tel, cust_fax, cust_cre, cust_group, cust_type, cust_brand ")
           << QStringLiteral(" from customer order by cust_no ");
    select.open();
    QStringList rows;
    while (select.next()) {
        QStringList values;
        for (int i = 0; i < 12; ++i)
            values.append(select.value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace custfixture
