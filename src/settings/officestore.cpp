/*
 * Loads and saves the establishment profile in crestsys. One table, Fields, pairs each text column
 * with its OfficeProfile member. read() copies every listed column into the profile, and update()
 * compares two profiles member by member so that it writes only what differs. Each method reuses
 * its own Statement and clears it before building new text.
 */
#include "settings/officestore.h"

namespace {

// The text fields of the profile and their crestsys columns.
struct Field
{
    const char *column;
    // A pointer to member, applied as profile.*member to reach the same field in any profile.
    QString OfficeProfile::*member;
};

const Field Fields[] = {{"of_name", &OfficeProfile::name},      {"of_taxid", &OfficeProfile::taxId},
                        {"of_branch", &OfficeProfile::branch},  {"of_add0", &OfficeProfile::address0},
                        {"of_add1", &OfficeProfile::address1},  {"of_add2", &OfficeProfile::address2},
                        {"of_add4", &OfficeProfile::province},  {"of_zip", &OfficeProfile::zip},
                        {"of_tel", &OfficeProfile::tel},        {"of_fax", &OfficeProfile::fax},
                        {"of_email", &OfficeProfile::email},    {"of_promptpay", &OfficeProfile::promptpay}};

} // namespace

OfficeStore::OfficeStore(const DatabaseLocation &location)
    : connection(location, QStringLiteral("office")), Query1(connection), add_edit(connection)
{
}

bool OfficeStore::read(OfficeProfile &profile)
{
    profile = OfficeProfile();
    Query1.clear();
    Query1 << QStringLiteral("select * from crestsys") << QStringLiteral(" order by of_id ");
    Query1.open();
    // Only the first row by of_id is taken; any further rows are ignored.
    const bool found = Query1.next();
    if (found) {
        profile.id = Query1.value(QStringLiteral("of_id"));
        for (const Field &field : Fields)
            profile.*field.member = Query1.value(QLatin1String(field.column)).toString();
    }
    // Let go of the result, so that this window holds nothing another program waits for.
    Query1.clear();
    return found;
}

bool OfficeStore::update(const OfficeProfile &before, const OfficeProfile &after)
{
    QStringList assignments;
    for (const Field &field : Fields)
        if (before.*field.member != after.*field.member)
            assignments.append(QStringLiteral("%1=:p%1").arg(QLatin1String(field.column)));
    // Returning here also keeps an empty set clause from reaching the database.
    if (assignments.isEmpty())
        return true;
    add_edit.clear();
    add_edit << QStringLiteral(" update crestsys ")
             << QStringLiteral(" set ")
             << QLatin1Char(' ') + assignments.join(QStringLiteral(", ")) + QLatin1Char(' ')
             << QStringLiteral(" where of_id =:pof_id ");
    add_edit.checkAgainst(QStringLiteral("crestsys")).bind(QStringLiteral("pof_id"), before.id);
    // Runs the same test as the assignment loop, so every placeholder in the set clause is bound
    // exactly once.
    for (const Field &field : Fields)
        if (before.*field.member != after.*field.member)
            add_edit.bind(QStringLiteral("p") + QLatin1String(field.column), after.*field.member);
    add_edit.execute();
    // Zero rows means no row carried before.id.
    return add_edit.rowsAffected() > 0;
}
