/*
 * Maps the Customer struct onto the customer register's columns, and supplies the row check that
 * runs before a write. table() names the table, the connection and the 15 columns in Customer's
 * field order. Its check returns the first problem it finds: the tax ID and branch, then the
 * credit term, then a negative limit. browse, insert and update convert between Customer and
 * positional rows, so each index must match its place in the column list.
 */
#include "registers/customerstore.h"

#include "registers/partytaxid.h"

#include <QRegularExpression>

namespace {

// A term longer than this skips the format check below.
constexpr int CreditTermWidth = 6; // cust_cre

RegisterTable::Row row(const Customer &c)
{
    // A null limit becomes a typed null double, so it stays null instead of turning into 0.
    return {c.no,   c.name,  c.add1, c.add2,  c.add4,  c.zip,    c.tel,  c.fax,
            c.cre,  c.group, c.type, c.brand, c.taxId, c.branch,
            c.limit.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(c.limit.toDouble())};
}

} // namespace

RegisterTable CustomerStore::table()
{
    return {QStringLiteral("customer"),
            QStringLiteral("d_cust"),
            {QStringLiteral("cust_no"), QStringLiteral("cust_name"), QStringLiteral("cust_add1"),
             QStringLiteral("cust_add2"), QStringLiteral("cust_add4"), QStringLiteral("cust_zip"),
             QStringLiteral("cust_tel"), QStringLiteral("cust_fax"), QStringLiteral("cust_cre"),
             QStringLiteral("cust_group"), QStringLiteral("cust_type"), QStringLiteral("cust_brand"),
             QStringLiteral("cust_card"), QStringLiteral("cust_branch"), QStringLiteral("cust_limit")},
            {},
            [taxId = partytaxid::problemOfRow(12)](const RegisterTable::Row &row) {
                // Column 12 holds cust_card; problemOfRow also reads column 13, cust_branch, right
                // after it.
                if (QString problem = taxId(row); !problem.isEmpty())
                    return problem;
                // A term longer than its column is refused by the column's own check.
                const QString term = row.value(8).toString();
                // "30" and an empty term pass and "abc" is refused, but a 9-character term gets no
                // message here.
                if (QString problem = creditTermProblem(term); !problem.isEmpty() && term.size() <= CreditTermWidth)
                    return problem;
                // A null limit converts to 0 and passes.
                if (row.value(14).toDouble() < 0)
                    return QStringLiteral("วงเงินเครดิตต้องไม่ติดลบ");
                return QString();
            }};
}

QString CustomerStore::creditTermProblem(const QString &term)
{
    // Allows an empty term, the cash word, or up to three digits with an optional day word, with
    // spaces around them. " 45 " passes, and "1000" fails because it has four digits.
    static const QRegularExpression allowed(QStringLiteral("^\\s*(สด|\\d{1,3}\\s*(วัน)?)?\\s*$"));
    if (allowed.match(term).hasMatch())
        return {};
    return QStringLiteral("เครดิต (วัน) ต้องเป็น \"สด\" หรือจำนวนวัน เช่น 30");
}

CustomerStore::CustomerStore(const DatabaseLocation &location) : records(location, table()) {}

QList<Customer> CustomerStore::browse()
{
    // The indexes follow table()'s column order; a null limit stays null instead of turning into
    // 0.
    return records.all<Customer>([](const auto &value) {
        const auto text = [&value](int column) { return value(column).toString(); };
        return Customer{text(0), text(1), text(2),  text(3),  text(4),  text(5),  text(6),  text(7),
                        text(8), text(9), text(10), text(11), text(12), text(13),
                        value(14).isNull() ? QVariant() : QVariant(value(14).toDouble())};
    });
}

void CustomerStore::insert(const Customer &customer) { records.insert(row(customer)); }

void CustomerStore::update(const Customer &customer) { records.update(row(customer)); }
