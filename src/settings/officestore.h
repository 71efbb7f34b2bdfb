#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "data/statement.h"

#include <QString>
#include <QVariant>

// The establishment row of crestsys as the profile window shows and saves it.
struct OfficeProfile
{
    QVariant id;        // of_id
    QString name;       // of_name
    QString taxId;      // of_taxid
    QString branch;     // of_branch: "00000" the head office, "00001"... a branch
    QString address0;   // of_add0
    QString address1;   // of_add1
    QString address2;   // of_add2
    QString province;   // of_add4
    QString zip;        // of_zip
    QString tel;        // of_tel
    QString fax;        // of_fax
    QString email;      // of_email
    QString promptpay;  // of_promptpay: the PromptPay ID as its digits; empty for none

    bool operator==(const OfficeProfile &) const = default;
};

// The data of the establishment profile window: its own connection, the select that
// feeds the inputs (Query1) and the update statement (add_edit). Every operation throws
// DbError when the database refuses it.
class OfficeStore
{
public:
    // Throws DbError when the database can't be opened.
    explicit OfficeStore(const DatabaseLocation &location);

    // Query1: the first (only) establishment row; false, with `profile` cleared, when
    // the table holds none. Throws DbError.
    bool read(OfficeProfile &profile);

    // add_edit: writes the fields `after` changed from `before` (the profile as read)
    // into the row with its id, leaving every other column as it is stored; false when
    // no row has the id (deleted by another program, or never there), so that nothing
    // was written. Nothing changed writes nothing. Values are checked against crestsys
    // first, so an over-long value is refused (DbError Invalid) before anything is written.
    bool update(const OfficeProfile &before, const OfficeProfile &after);

private:

    Connection connection;
    Statement Query1;
    Statement add_edit;
};
