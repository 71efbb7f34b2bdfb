#include "settings/officestore.h"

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
    const bool found = Query1.next();
    if (found) {
        const auto text = [this](const char *column) { return Query1.value(QLatin1String(column)).toString(); };
        profile.id = Query1.value(QStringLiteral("of_id"));
        profile.name = text("of_name");
        profile.taxId = text("of_taxid");
        profile.address0 = text("of_add0");
        profile.address1 = text("of_add1");
        profile.address2 = text("of_add2");
        profile.province = text("of_add4");
        profile.zip = text("of_zip");
        profile.tel = text("of_tel");
        profile.fax = text("of_fax");
        profile.email = text("of_email");
    }
    // Let go of the result, so that this window holds nothing another program waits for.
    Query1.clear();
    return found;
}

bool OfficeStore::update(const OfficeProfile &profile)
{
    add_edit.clear();
    add_edit << QStringLiteral(" update crestsys ")
             << QStringLiteral(" set ")
             << QStringLiteral(" of_name=:pof_name, of_taxid=:pof_taxid, ")
             << QStringLiteral(" of_add0=:pof_add0, of_add1=:pof_add1, of_add2=:pof_add2, ")
             << QStringLiteral(" of_add4=:pof_add4,of_zip=:pof_zip,of_tel=:pof_tel, ")
             << QStringLiteral(" of_fax=:pof_fax,of_email=:pof_email ")
             << QStringLiteral(" where of_id =:pof_id ");
    add_edit.checkAgainst(QStringLiteral("crestsys"))
        .bind(QStringLiteral("pof_id"), profile.id)
        .bind(QStringLiteral("pof_name"), profile.name)
        .bind(QStringLiteral("pof_taxid"), profile.taxId)
        .bind(QStringLiteral("pof_add0"), profile.address0)
        .bind(QStringLiteral("pof_add1"), profile.address1)
        .bind(QStringLiteral("pof_add2"), profile.address2)
        .bind(QStringLiteral("pof_add4"), profile.province)
        .bind(QStringLiteral("pof_zip"), profile.zip)
        .bind(QStringLiteral("pof_tel"), profile.tel)
        .bind(QStringLiteral("pof_fax"), profile.fax)
        .bind(QStringLiteral("pof_email"), profile.email);
    add_edit.execute();
    return add_edit.rowsAffected() > 0;
}
