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
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace

SaleStore::SaleStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("d_sale")), Table1(connection), Query6(connection), add_edit(connection)
{
}

QList<Employee> SaleStore::readAll()
{
    Table1.clear();
    Table1 << QStringLiteral("select * from  sale");
    Table1.open();
    QList<Employee> employees;
    const auto text = [this](const char *column) { return Table1.value(QLatin1String(column)).toString(); };
    while (Table1.next())
        employees.append({text("sale_no"), text("sale_name"), text("sale_add1"), text("sale_add2"),
                          text("sale_add4"), text("sale_zip"), text("sale_tel"),
                          number(Table1.value(QStringLiteral("sale_com"))),
                          number(Table1.value(QStringLiteral("salary")))});
    // Hold no result open between reads, so no other program waits on this window.
    Table1.clear();
    return employees;
}

bool SaleStore::keyUsed(const QString &no)
{
    Query6.clear();
    Query6 << QStringLiteral("select sale_no, sale_name from  sale") << QStringLiteral(" where sale_no = :psale_no ");
    Query6.bind(QStringLiteral("psale_no"), no);
    Query6.open();
    const bool found = Query6.next();
    Query6.clear();
    return found;
}

void SaleStore::bindValues(const Employee &employee)
{
    add_edit.checkAgainst(QStringLiteral("sale"))
        .bind(QStringLiteral("psale_no"), employee.no)
        .bind(QStringLiteral("psale_name"), employee.name)
        .bind(QStringLiteral("psale_add1"), employee.address1)
        .bind(QStringLiteral("psale_add2"), employee.address2)
        .bind(QStringLiteral("psale_add4"), employee.province)
        .bind(QStringLiteral("psale_zip"), employee.zip)
        .bind(QStringLiteral("psale_tel"), employee.tel)
        .bind(QStringLiteral("psale_com"), stored(employee.commission))
        .bind(QStringLiteral("psalary"), stored(employee.salary));
}

void SaleStore::insert(const Employee &employee)
{
    add_edit.clear();
    add_edit << QStringLiteral(" insert into sale ")
             << QStringLiteral(" (sale_no,sale_name, ")
             << QStringLiteral(" sale_add1,sale_add2,sale_add4, ")
             << QStringLiteral(" sale_zip,sale_tel, ")
             << QStringLiteral(" sale_com,salary ) ")
             << QStringLiteral(" values ")
             << QStringLiteral(" (:psale_no,:psale_name, ")
             << QStringLiteral(" :psale_add1,:psale_add2,:psale_add4, ")
             << QStringLiteral(" :psale_zip,:psale_tel, ")
             << QStringLiteral(" :psale_com,:psalary )");
    bindValues(employee);
    add_edit.execute();
}

void SaleStore::update(const Employee &employee)
{
    add_edit.clear();
    add_edit << QStringLiteral(" update sale ")
             << QStringLiteral(" set ")
             << QStringLiteral(" sale_no=:psale_no,sale_name=:psale_name, ")
             << QStringLiteral(" sale_add1=:psale_add1,sale_add2=:psale_add2,sale_add4=:psale_add4, ")
             << QStringLiteral(" sale_zip=:psale_zip,sale_tel=:psale_tel, ")
             << QStringLiteral(" sale_com=:psale_com,salary=:psalary ")
             << QStringLiteral(" where sale_no =:psale_no ");
    bindValues(employee);
    add_edit.execute();
}

void SaleStore::remove(const QString &no)
{
    add_edit.clear();
    add_edit << QStringLiteral(" delete from sale ") << QStringLiteral(" where sale_no =:psale_no ");
    add_edit.bind(QStringLiteral("psale_no"), no);
    add_edit.execute();
}
