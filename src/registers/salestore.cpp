/*
 * Maps Employee to and from rows of the sale table through a RegisterStore, with the columns in
 * the order of Employee's fields. The two numeric fields travel as optional doubles, where a null
 * in the database means empty.
 */
#include "registers/salestore.h"

namespace {

std::optional<double> number(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QVariant stored(const std::optional<double> &value)
{
    // An empty value becomes a null of type Double, so the column is written as null rather than
    // as 0.
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

RegisterTable::Row row(const Employee &e)
{
    return {e.no, e.name, e.address1, e.address2, e.province, e.zip, e.tel, stored(e.commission), stored(e.salary)};
}

} // namespace

RegisterTable SaleStore::table()
{
    // No insert defaults and no problem check, so bindRow skips the check for this table.
    return {QStringLiteral("sale"),
            QStringLiteral("d_sale"),
            {QStringLiteral("sale_no"), QStringLiteral("sale_name"), QStringLiteral("sale_add1"),
             QStringLiteral("sale_add2"), QStringLiteral("sale_add4"), QStringLiteral("sale_zip"),
             QStringLiteral("sale_tel"), QStringLiteral("sale_com"), QStringLiteral("salary")},
            {},
            {}};
}

SaleStore::SaleStore(const DatabaseLocation &location) : records(location, table()) {}

QList<Employee> SaleStore::readAll()
{
    return records.all<Employee>([](const auto &value) {
        const auto text = [&value](int column) { return value(column).toString(); };
        return Employee{text(0), text(1), text(2), text(3), text(4), text(5), text(6), number(value(7)),
                        number(value(8))};
    });
}

void SaleStore::insert(const Employee &employee) { records.insert(row(employee)); }

void SaleStore::update(const Employee &employee) { records.update(row(employee)); }
