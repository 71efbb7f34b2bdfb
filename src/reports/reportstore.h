#pragma once

#include "billcore/billkind.h"
#include "data/connection.h"
#include "data/location.h"
#include "reports/reporttable.h"
#include "reports/rowsink.h"

#include <QDate>
#include <QPair>
#include <QStringList>

#include <functional>
#include <optional>

namespace reports {

// A period of whole days, both included (the last may be the last day there is).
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
    // Works out a row's computed fields as it is read (amounts rounded to the satang,
    // composed texts).
    std::function<void(QVariantList &row)> finish;
    // Fields read only for `finish` to work others out: rows are handed on without them.
    QStringList inputs;
};

// Written after a text column in a comparison or an order: the engine compares that
// text byte by byte (UTF-8), the same on both engines.
inline const QString Bytewise = QStringLiteral(" /*bytewise*/ ");

// A column a later version added (schema::Column::addedLater), written into a statement
// as `qualified` ("p.cust_branch"): the store reads null in its place from a database
// that still lacks it, which the read-only commands accept as it is.
QString laterColumn(const QString &table, const QString &column, const QString &qualified);
// A table a later version added (schema::Table::addedLater), written into a statement
// where its name goes: the store reads an empty table of the same columns in its place
// from a database that still lacks it.
QString laterTable(const QString &table);
// A condition, written after an "and", that holds where the database has that later
// table and fails where it still lacks it: what only that table's records can mean
// (a bill owed, which only payments settle) is then not read from an older database.
QString laterTableKept(const QString &table);

enum class ProductType { Parts, Services, All }; // "อะไหล่" "0", "บริการ" "1", every type
enum class ProductOrder { ByCode, ByName };
enum class ServiceState { InService, Finished }; // held ("TEMP…") or numbered bills
enum class ServiceDate { BillDate, Appointment };
enum class ServiceOrder { ByCustomer, ByDate };
enum class PickList { CustomerNumbers, ProductNames, CustomerNames };
using ::BillSide; // stock-in bills or service/sale bills
enum class Party { Customers, Suppliers };
// How the label window selects: a range of codes, a prefix of names or provinces, a
// range of the fifth address field or of grades.
enum class PartyCriterion { Code, Name, Province, Add5, Grade };

// The establishment a tax report is kept for, as its profile holds it (the first row of
// crestsys).
struct Establishment
{
    QString name;
    QString taxId;
    QString branch; // as stored: "00000" for the head office, "00001"... for a branch
};

// An employee of the register: chosen by code, shown by name.
struct Employee
{
    QString code;
    QString name;
};

// The statements of the look-ups and reports. Each report's rows come from one statement
// with the customer name joined in and stock on hand summed by grouping; lists are in a
// stated order, the same on both engines.
namespace queries {

// Service bills of one serviced item (customer number, as typed), by bill date and number.
Query historyByItem(const QString &custNo, const std::optional<Period> &period = {});
// Sold lines of the products of that name whose bill is dated in the period, by the
// bill's date and number, with their bill's symptom and remark.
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

// Cancelled service/sale bills count in none of the sums below but the output tax
// report's, where they keep their place with nothing in value and VAT; credit and
// debit notes, kept in their own tables, are in none of the registers.

// Every line of the finished bills of one side dated in the period, by bill number and
// line, with its tax (on VAT bills only) and its amount with tax, each rounded to the
// satang. Parts and Services restrict the line type.
Query billLines(BillSide side, ProductType type, const Period &period);
// The lines of the finished bills of the side's VAT kind whose bill is dated in the
// period, by the bill's date and number, with their tax and the bill's party name.
Query taxLines(BillSide side, const Period &period);
// The finished service/sale bills of the period by date and number (of one employee
// when `saleNo` is given), with the amount after the bill discount, the employee's
// commission rate (0 when none) and the commission.
Query commission(const Period &period, const std::optional<QString> &saleNo);
// One row: the sums of the stock-in lines ("purchases") and of the service/sale lines
// ("sales") of the bills dated in the period, held bills too, cancelled ones not; the
// credit and debit notes dated in the period ("notes": their differences, credit notes
// taken off, debit notes added); and "profit" = sales + notes - purchases.
Query profit(const Period &period);
// The values a criterion offers to pick from, in byte order.
Query partyPickList(Party party, PartyCriterion criterion);
// The customers or suppliers a criterion selects: a range between `first` and `last`
// (either order, compared byte by byte; an end not given leaves that side open) for
// Code, Add5 and Grade; names or provinces
// beginning with `last` (letter case counts; every record when empty) for the others.
// Each row carries the label's lines: m_name, m_line1, m_line2, m_line3, and m_address
// (the first two address lines run together, as the list prints them).
Query parties(Party party, PartyCriterion criterion, const std::optional<QString> &first,
              const std::optional<QString> &last);

// The output tax (Sales) or input tax (Purchases) report: one row per closed bill of the
// side's VAT kind whose header is dated in the period, by date and number, with its
// running number, the other party's name, tax ID and branch text, and the bill's value
// and VAT as the bill prints them (billcore/money.h: the lines added unrounded, the
// header's discount taken off, then each rounded once). Purchases also carry the
// supplier's own invoice number and date. Sales also hold the credit notes (negative)
// and debit notes (positive) dated in the period, among the invoices by date and number,
// each with the invoice it corrects ("ref_bill_no") and that invoice's party; a cancelled
// invoice keeps its row, its number in the sequence, with "ยกเลิก" for the party and
// nothing in value and VAT.
Query vatInvoices(BillSide side, const Period &period);
// The credit and debit notes dated in the period, by date and number: the note's number,
// date and kind, the invoice's number and date, the party, the difference, the VAT and
// their total (negative on a credit note), and the reason.
Query notes(const Period &period);
// The goods report: for each product kept in stock (cut_stock "1"), or the one of that
// code, a row with the quantity brought forward at the start of the period, a row for
// each posted line of a bill dated in the period (in or out, by the bill header's date,
// then stock-in first, bill number and line) and each part returned on a credit note
// dated in the period (in, by the note's date and number, after the day's bills) with
// the running balance, and a row with
// the quantity left at the period's end, which is the stock on hand (billcore/stock.h)
// less the lines dated after it. Products by code, byte by byte.
Query stockCard(const Period &period, const std::optional<QString> &productNo);

// What customers owed at the end of `asOf` (of one customer when `custNo` is given): each
// closed service/sale bill dated on or before it, not cancelled, that payments leave
// owed ("fg_paid" "0", or "1" when paid only later; bills of before payments, "fg_paid"
// empty, count as paid), by customer name and number, then bill date and number. Each
// row: what the bill charges with the notes dated up to then, what was paid and
// withheld on it by payments dated up to then, what is due, the days overdue (from the
// due date, or the bill date when it has none) and the amount due again in its column
// by age: not yet due, 1-30, 31-60, 61-90 or over 90 days. A database without the
// payments' tables owes nothing.
Query receivables(const QDate &asOf, const std::optional<QString> &custNo = {});
// What each payment received in the period (by its own date) paid: one row per bill it
// paid, by date and receipt number, with the method, reference, amount and withheld tax.
Query payments(const Period &period);
// The tax customers withheld on payments of the period (by the payment's date): one row
// per bill withheld on, with the certificate (50 ทวิ), the customer's tax ID, the value
// before VAT the tax was worked on (with the notes dated up to the payment) and the tax.
Query withholding(const Period &period);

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
    // Runs the query and hands each row to `sink` as it is read, keeping none. Throws
    // DbError (and whatever the sink throws).
    void walk(const Query &query, RowSink &sink);
    // The values a look-up offers to choose from, sorted. Throws DbError.
    QStringList pickList(PickList list);
    // Every employee by name, then code. Throws DbError.
    QList<Employee> employees();
    // The establishment's name, tax ID and branch (empty ones when there is no profile).
    // Throws DbError.
    Establishment establishment();

private:
    Connection db;
};

} // namespace reports
