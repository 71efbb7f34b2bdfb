#pragma once

#include "data/connection.h"
#include "payments/promptpay.h"

#include <QString>

#include <optional>

// What taking a payment needs to know beyond what the bill owes: where transfers go
// and what the customer's terms are. Read in the caller's connection.
namespace paymentterms {

// The customer's side of a payment.
struct PartyTerms
{
    int creditDays = 0;     // from cust_cre: what "ขายเชื่อ" gives before the bill falls due
    bool withholds = false; // a company (a tax ID of a juristic person, from "0"): it may
                            // withhold tax on services and hand over a 50 ทวิ certificate
};

// The shop's PromptPay ID (crestsys.of_promptpay); none when it has none or it is not
// a usable ID.
std::optional<promptpay::Id> promptPayId(Connection &db);

// The customer's terms; a party not in the customer register has none.
PartyTerms partyTerms(Connection &db, const QString &partyNo);

// Whether a tax ID (cust_card) is a juristic person's: 13 digits from "0".
bool isCompanyTaxId(const QString &taxId);

} // namespace paymentterms
