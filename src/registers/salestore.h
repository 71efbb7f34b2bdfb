#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "data/statement.h"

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

// The data of the employee register: its own connection, the browse list (Table1), the
// key look-up (Query6) and the insert, update and delete statements (add_edit). Every
// method throws DbError when the database refuses.
class SaleStore
{
public:
    explicit SaleStore(const DatabaseLocation &location);

    // Table1: every employee, in the table's stored order.
    QList<Employee> readAll();
    // Query6: whether an employee has exactly this code.
    bool keyUsed(const QString &no);

    // Values are checked against sale first: a value too long for its column is refused
    // before anything is written.
    void insert(const Employee &employee);
    // Rewrites the row with the employee's code.
    void update(const Employee &employee);
    // Removes the row with that code; nothing happens when there is none.
    void remove(const QString &no);

private:
    void bindValues(const Employee &employee);

    Connection connection;
    Statement Table1;
    Statement Query6;
    Statement add_edit;
};
