#pragma once

#include "registers/registerstore.h"

#include <QList>
#include <QString>

#include <optional>

// One row of sale as the employee register shows and saves it.
struct Employee
{
    QString no;       // sale_no, the key
    QString name;     // sale_name
    QString address1; // sale_add1
    QString address2; // sale_add2
    QString province; // sale_add4
    QString zip;      // sale_zip
    QString tel;      // sale_tel
    std::optional<double> commission; // sale_com, per cent; empty when not stored
    std::optional<double> salary;     // salary

    bool operator==(const Employee &) const = default;
};

// The employee register's table: what the register shows and saves of sale, on its own
// connection ("d_sale"). Every method throws DbError when the database refuses.
class SaleStore
{
public:
    // sale_no, sale_name, sale_add1, sale_add2, sale_add4, sale_zip, sale_tel, sale_com,
    // salary: the fields of Employee in order.
    static RegisterTable table();

    explicit SaleStore(const DatabaseLocation &location);

    // Every employee, in the table's stored order.
    QList<Employee> readAll();
    // Whether an employee has exactly this code.
    bool keyUsed(const QString &no) { return records.keyTaken(no); }

    // Values are checked against sale first: a value too long for its column is refused
    // before anything is written.
    void insert(const Employee &employee);
    // Rewrites the row with the employee's code.
    void update(const Employee &employee);
    // Removes the row with that code; nothing happens when there is none.
    void remove(const QString &no) { records.remove(no); }

private:
    RegisterStore records;
};
