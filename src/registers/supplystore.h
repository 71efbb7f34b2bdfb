#pragma once

#include "registers/registerstore.h"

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
    QString taxId;    // cust_card, the 13-digit tax ID; empty for none
    QString branch;   // cust_branch: "00000" the head office, "00001"... a branch; empty without a tax ID

    bool operator==(const Supplier &) const = default;
};

// The supplier register's table: what the register shows and saves of supply, on its
// own connection ("d_supply"). Every method throws DbError when the database refuses.
class SupplyStore
{
public:
    // cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_fax,
    // cust_cre, cust_group, cust_card, cust_branch: the fields of Supplier in order. A tax
    // ID that fails its check is refused (DbError Invalid).
    static RegisterTable table();

    explicit SupplyStore(const DatabaseLocation &location);

    // Every supplier, in the table's stored order.
    QList<Supplier> readAll();
    // Whether a supplier has exactly this code.
    bool keyUsed(const QString &no) { return records.keyTaken(no); }

    // Values are checked against supply first: a value too long for its column is
    // refused before anything is written.
    void insert(const Supplier &supplier);
    // Rewrites the row with the supplier's code.
    void update(const Supplier &supplier);
    // Removes the row with that code; nothing happens when there is none.
    void remove(const QString &no) { records.remove(no); }

private:
    RegisterStore records;
};
