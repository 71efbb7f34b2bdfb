#pragma once

#include "data/connection.h"
#include "data/location.h"

class Clock;

// A small service centre to try the program with: the establishment profile, three
// employees with commission rates, about twenty customers (vehicles and appliances, two
// owners of the same name, titles that match the given name), five suppliers, parts
// and services, and three months of bills of all four kinds up to today (each month
// selling more than it buys, symptoms of the customer's kind of item; a tax invoice of
// three days ago cancelled and issued again today under a new number), three bills of
// earlier days still held and due back today, two held bills of today and three
// waiting queue tickets. Most bills are paid on closing (in cash, now and then by
// transfer or card, some after a deposit); a garage on 30 days' credit with a credit
// limit pays some bills late, one in part, and owes others of several ages; a company
// on 30 days' credit pays each bill 25 days on, withholding 3 % with a certificate; a
// held bill carries a deposit; the profile has a PromptPay ID. The registers are
// written through the register stores, every bill through the bill store and every
// payment through the payment store, as the windows would: stock on hand, bill and
// receipt numbers and totals are the program's own. Parts are bought in by stock-in bills before they are sold;
// all keep some stock, one stays below its reorder quantity.
namespace sampleshop {

// Fills an installed database whose registers and bills are still empty; bill dates
// run up to the clock's today. Throws DbError (an Invalid one when the database holds
// registers or bills already; nothing is written then).
void build(const DatabaseLocation &location, const Clock &clock);

// A new database at `location` (nothing there yet, an empty file or an empty database on
// a server) with its first administrator and the sample shop. A SQLite database is built
// in a temporary file beside its name and renamed into place only when complete, so a
// run that fails or is killed leaves no half shop in the way of the next one (which
// removes what a killed run left). On a server the database is marked unfinished until
// the shop is complete (see clearUnfinished()). Throws DbError.
void createDatabase(const DatabaseLocation &location, const QString &adminName, const QString &adminPassword,
                    const Clock &clock);

// When the installed database on `connection` is one createDatabase() did not finish,
// drops its tables (in one transaction) so that a new one can be made, and returns true;
// any other database is left alone (false). Throws DbError.
bool clearUnfinished(Connection &connection);

} // namespace sampleshop
