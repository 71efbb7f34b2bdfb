/*
 * Maps Supplier to and from rows of the supply table through a RegisterStore, with the columns in
 * the order of Supplier's fields and every value read back as text.
 */
#include "registers/supplystore.h"

#include "registers/partytaxid.h"

namespace {

RegisterTable::Row row(const Supplier &s)
{
    return {s.no, s.name, s.address1, s.address2, s.province, s.zip, s.tel, s.fax, s.credit, s.grade, s.taxId, s.branch};
}

} // namespace

RegisterTable SupplyStore::table()
{
    // The problem check is given 10, the position of cust_card in the column list, so it checks
    // the tax ID the row holds there; a change to the column order must change this number too.
    return {QStringLiteral("supply"),
            QStringLiteral("d_supply"),
            {QStringLiteral("cust_no"), QStringLiteral("cust_name"), QStringLiteral("cust_add1"),
             QStringLiteral("cust_add2"), QStringLiteral("cust_add4"), QStringLiteral("cust_zip"),
             QStringLiteral("cust_tel"), QStringLiteral("cust_fax"), QStringLiteral("cust_cre"),
             QStringLiteral("cust_group"), QStringLiteral("cust_card"), QStringLiteral("cust_branch")},
            {},
            partytaxid::problemOfRow(10)};
}

SupplyStore::SupplyStore(const DatabaseLocation &location) : records(location, table()) {}

QList<Supplier> SupplyStore::readAll()
{
    return records.all<Supplier>([](const auto &value) {
        const auto text = [&value](int column) { return value(column).toString(); };
        return Supplier{text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8), text(9), text(10),
                        text(11)};
    });
}

void SupplyStore::insert(const Supplier &supplier) { records.insert(row(supplier)); }

void SupplyStore::update(const Supplier &supplier) { records.update(row(supplier)); }
