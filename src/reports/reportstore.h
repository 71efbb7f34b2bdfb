#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "reports/reporttable.h"

#include <QDate>
#include <QPair>
#include <QStringList>

#include <optional>

namespace reports {

// A period of whole days, both included: from the first day at 00:00 up to, not
// including, the day after the last (so date-time values of the last day count too).
struct Period
{
    QDate first;
    QDate last;
};

// The one statement that gives a report's rows, and the grid columns it fills.
struct Query
{
    QStringList sql;
    QList<QPair<QString, QVariant>> parameters;
    QList<Column> columns;
    QStringList fields; // every field of a row, in the statement's order
    int nameField = -1; // the customer name, cut to nameWidth characters
    int nameWidth = 0;
};

enum class ProductType { Parts, Services, All }; // "อะไหล่" "0", "บริการ" "1", every type
enum class ProductOrder { ByCode, ByName };
enum class ServiceState { InService, Finished }; // held ("TEMP…") or numbered bills
enum class ServiceDate { BillDate, Appointment };
enum class ServiceOrder { ByCustomer, ByDate };
enum class PickList { CustomerNumbers, ProductNames, CustomerNames };

// The statements of the look-ups and reports. Each report's rows come from one statement
// with the customer name joined in and stock on hand summed by grouping; lists are in a
// stated order, the same on both engines.
namespace queries {

// Service bills of one serviced item (customer number, as typed), by bill date and number.
Query historyByItem(const QString &custNo, const std::optional<Period> &period = {});
// Sold lines of the products of that name, by bill date and number, with their bill's
// symptom and remark.
Query historyByProduct(const QString &productName, const std::optional<Period> &period = {});
// Service bills of every customer of that name, by bill date and number.
Query historyByCustomerName(const QString &name, const std::optional<Period> &period = {});
// Products of a type (every type for All) whose name contains `nameContains` (trimmed;
// every name when empty), with their stock on hand: 0 for products that keep no stock,
// none for an unknown stock flag.
Query products(ProductType type, ProductOrder order, const QString &nameContains = {});
// Products whose stock on hand is below their reorder quantity.
Query reorder(ProductOrder order);
// Service bills held or finished whose bill date or appointment falls in the period.
Query serviceState(ServiceDate date, ServiceState state, const Period &period, ServiceOrder order);

} // namespace queries

// A read-only connection for the report windows and the report command.
class ReportStore
{
public:
    // Throws DbError when the database can't be opened.
    explicit ReportStore(const DatabaseLocation &location);

    Connection &connection() { return db; }

    // Runs the query and reads every row. Throws DbError.
    ReportTable run(const Query &query);
    // The values a look-up offers to choose from, sorted. Throws DbError.
    QStringList pickList(PickList list);

private:
    Connection db;
};

} // namespace reports
