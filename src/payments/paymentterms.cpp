/*
 * Reads what a payment needs from the caller's connection: the shop's PromptPay ID from crestsys,
 * and a customer's credit days and whether they are a company from the customer table.
 * isCompanyTaxId is a pure text check that partyTerms uses on cust_card.
 */
#include "payments/paymentterms.h"

#include "data/statement.h"
#include "payments/paymentstore.h"

#include <QRegularExpression>

namespace paymentterms {

std::optional<promptpay::Id> promptPayId(Connection &db)
{
    // When the column is absent, no query runs and the shop simply has no ID.
    if (!db.hasColumn(QStringLiteral("crestsys"), QStringLiteral("of_promptpay")))
        return std::nullopt;
    Statement query(db);
    query << QStringLiteral(" select of_promptpay from crestsys ");
    query.open();
    // Every row is tried in turn, so an unusable value in one row does not hide a valid ID in a
    // later one.
    while (query.next()) {
        if (const std::optional<promptpay::Id> id = promptpay::parseId(query.value(0).toString()))
            return id;
    }
    return std::nullopt;
}

PartyTerms partyTerms(Connection &db, const QString &partyNo)
{
    PartyTerms terms;
    Statement query(db);
    query << QStringLiteral(" select cust_cre, cust_card from customer where cust_no = :pcust_no ");
    query.bind(QStringLiteral(":pcust_no"), partyNo);
    query.open();
    // A party with no customer row keeps the defaults: zero credit days and no withholding.
    if (query.next()) {
        terms.creditDays = creditDays(query.value(0).toString());
        terms.withholds = isCompanyTaxId(query.value(1).toString());
    }
    return terms;
}

bool isCompanyTaxId(const QString &taxId)
{
    // Example: " 0123456789012 " trims to thirteen digits from 0 and matches; "1123456789012" or a
    // twelve-digit value does not.
    static const QRegularExpression juristic(QStringLiteral("^0\\d{12}$"));
    return juristic.match(taxId.trimmed()).hasMatch();
}

} // namespace paymentterms
