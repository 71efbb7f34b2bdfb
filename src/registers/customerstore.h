#pragma once

#include "registers/registerstore.h"

#include <QList>
#include <QString>
#include <QVariant>

// The columns of one customer row that the customer register shows and saves. The
// other columns of customer belong to the bill windows and are left alone here.
struct Customer
{
    QString no;     // cust_no, the key: the item's registration or serial number
    QString name;   // cust_name, the owner
    QString add1;   // cust_add1
    QString add2;   // cust_add2
    QString add4;   // cust_add4, the province
    QString zip;    // cust_zip
    QString tel;    // cust_tel
    QString fax;    // cust_fax
    QString cre;    // cust_cre, the credit term
    QString group;  // cust_group, the one-character grade
    QString type;   // cust_type, the item's type
    QString brand;  // cust_brand, the item's brand and model
    QString taxId;  // cust_card, the owner's 13-digit tax ID; empty for none
    QString branch; // cust_branch: "00000" the head office, "00001"... a branch; empty without a tax ID
    QVariant limit; // cust_limit, the credit limit in baht; null (or 0) for none

    bool operator==(const Customer &) const = default;
};

// The customer register's table: what the register shows and saves of customer, on
// its own connection ("d_cust"). Every operation throws DbError when the database
// refuses it.
class CustomerStore
{
public:
    // cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel, cust_fax,
    // cust_cre, cust_group, cust_type, cust_brand, cust_card, cust_branch, cust_limit: the
    // fields of Customer in order. A tax ID that fails its check, a credit term that is
    // not one and a negative credit limit are refused (DbError Invalid).
    static RegisterTable table();

    // Why a credit term can't be used, or empty when it can: "สด" (cash, as an empty
    // term is too) or a whole number of days up to 999, "วัน" after it allowed.
    static QString creditTermProblem(const QString &term);

    explicit CustomerStore(const DatabaseLocation &location);

    // Every customer in the table's stored order (no sort is asked for).
    QList<Customer> browse();
    // Whether a customer has exactly this key (letter case counts).
    bool keyTaken(const QString &no) { return records.keyTaken(no); }

    // Values are checked against the customer columns first, so a value that does not
    // fit is refused (DbError Invalid) before anything is written.
    void insert(const Customer &customer);
    // Writes every shown column over the row with the customer's key.
    void update(const Customer &customer);
    // Deletes the row with this key; the number of rows removed (0 when it is gone).
    int remove(const QString &no) { return records.remove(no); }

private:
    RegisterStore records;
};
