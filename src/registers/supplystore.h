#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "data/statement.h"

#include <QList>
#include <QString>

// One row of supply as the supplier register shows and saves it.
struct Supplier
{
    QString no;       // cust_no, the key
    QString name;     // cust_name
    QString address1; // cust_add1
    QString address2; // cust_add2
    QString province; // cust_add4
    QString zip;      // cust_zip
    QString tel;      // cust_tel
    QString fax;      // cust_fax
    QString credit;   // cust_cre, not shown
    QString grade;    // cust_group

    bool operator==(const Supplier &) const = default;
};

// The data of the supplier register: its own connection, the browse list (Table1), the
// key look-up (Query6) and the insert, update and delete statements (add_edit). Every
// method throws DbError when the database refuses.
class SupplyStore
{
public:
    explicit SupplyStore(const DatabaseLocation &location);

    // Table1: every supplier, in the table's stored order.
    QList<Supplier> readAll();
    // Query6: whether a supplier has exactly this code.
    bool keyUsed(const QString &no);

    // Values are checked against supply first: a value too long for its column is
    // refused before anything is written.
    void insert(const Supplier &supplier);
    // Rewrites the row with the supplier's code.
    void update(const Supplier &supplier);
    // Removes the row with that code; nothing happens when there is none.
    void remove(const QString &no);

private:
    void bindValues(const Supplier &supplier);

    Connection connection;
    Statement Table1;
    Statement Query6;
    Statement add_edit;
};
