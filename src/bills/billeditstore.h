#pragma once

#include "bills/billstore.h"
#include "common/refused.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The header of a closed bill as the editing window shows and changes it.
struct ClosedBill
{
    QString billNo;
    QDate billDate;
    QString partyNo;  // cust_no
    QString saleNo;   // employee code
    double discount = 0;
    QString status;   // condition
    QString addIn;    // items brought along
    QString damage;   // symptom
    QDate appDate;    // null: no appointment (the stored empty date)
    QString remarks;  // rem
    SupplierInvoice supplierInvoice; // stock-in VAT bills
    bool cancelled = false; // fg_cancel "1": a cancelled tax invoice, kept as it was

    bool operator==(const ClosedBill &) const = default;
};

// What a correction changes of a closed bill: its lines (adding, changing, deleting, the
// last line taking the bill with it), its party, or only details the bill does not print
// as a tax invoice (appointment, remarks, employee, service details).
enum class BillChange { Lines, Party, Details };

// A correction the bill does not allow.
class EditRefused : public Refused
{
public:
    using Refused::Refused;
};

// One line of a closed bill with the name of its party (empty when the party has no
// register row).
struct ClosedLine
{
    BillLine line;
    QString partyNo;
    QString partyName;
    QString saleNo;
    QString clear; // fg_clear
};

// One row of the record of changes made to closed bills.
struct BillLogRow
{
    QDateTime when;
    QString user;
    QString billNo;
    QString kind;
    QString action;
    QString before;
    QString after;
};

// The data of the bill editing window: the closed bills of one kind (those whose number
// starts with the kind's head), their lines, and the corrections: lines added, changed
// and deleted (the last one with its header), the header changed. Each correction is
// one transaction that holds the bill's header row, rewrites the header's totals from
// the stored lines and records the change in bill_log. Lines go through BillStore, so
// stock and totals follow the same rules as in bill entry. Methods throw DbError.
//
// Several users may correct one bill at once. A line change works from the header as
// stored, never from the copy a window read earlier: the line takes the stored party,
// date and employee, and the header gets only its new totals (stored lines, stored
// discount). A header change is refused when the stored header is no longer the one the
// window read, so that nobody writes over a change they have not seen.
//
// A cancelled tax invoice takes no correction at all, and when the working-system
// setting edit_vat is "0" a closed VAT service/sale bill keeps what it printed: each
// write checks refusal() against the header as stored and throws EditRefused.
class BillEditStore
{
public:
    BillEditStore(const DatabaseLocation &location, BillKind kind, const QString &userName);

    BillStore &bills() { return store; }
    const BillKind &kind() const { return store.kind(); }

    // The kind's head (prefix and kind digit), read once.
    QString head();

    // Moving through the list in bill number order, one indexed look-up each.
    std::optional<ClosedBill> firstBill();
    std::optional<ClosedBill> lastBill();
    std::optional<ClosedBill> billAfter(const QString &billNo);
    std::optional<ClosedBill> billBefore(const QString &billNo);
    // The first bill whose number begins with the text (case-sensitive).
    std::optional<ClosedBill> billStartingWith(const QString &text);
    std::optional<ClosedBill> bill(const QString &billNo);
    // Up to `count` bill numbers from `from` on (inclusive), for the search grid.
    QStringList billNumbersFrom(const QString &from, int count);
    // Up to `count` bill numbers just before `before` (exclusive), in number order.
    QStringList billNumbersBefore(const QString &before, int count);

    // Every closed line of the bill, in the order saved.
    QList<ClosedLine> lines(const QString &billNo);

    // Saves one line of the bill (line.lineId 0 adds it) and rewrites the header's
    // totals. The line's party, date and employee are the stored header's, whatever
    // `line` says. Throws DbError (RecordDeleted) when the bill or the edited line is gone.
    BillStore::LineResult saveLine(LineInput line, const QString &billNo, const QDateTime &now);

    struct Deleted
    {
        BillTotals totals;
        bool billDeleted = false; // it was the last line: the header went with it
    };
    // Deletes one line and rewrites the header's totals, or deletes the header with the
    // last line. Throws DbError (RecordDeleted) when the bill or the line is gone.
    Deleted deleteLine(const ClosedLine &line, const QString &billNo, const QDateTime &now);

    // Why `change` may not be made to the bill (as given: the window's copy, or the header
    // as stored under lock), or empty when it may.
    QString refusal(const ClosedBill &bill, BillChange change);

    // Changed: the stored header is no longer `before` (another user saved it since it
    // was read); nothing was written.
    enum class HeaderSaved { Saved, UnknownParty, UnknownEmployee, Changed };
    // Writes the changed header with the totals under its discount. `before` is the
    // header as the window read it. The party code must be in the kind's register and
    // the employee code in `sale` (or empty); a new party code moves the bill's lines
    // to it too.
    HeaderSaved saveHeader(const ClosedBill &before, const ClosedBill &after, const QDateTime &now,
                           BillTotals *totals = nullptr);

    // The record of changes of one bill, oldest first.
    QList<BillLogRow> log(const QString &billNo);
    // Whether a header of any kind carries the number.
    bool billExists(const QString &billNo);

    // Holds the bill's header row until the transaction ends and returns it as stored;
    // DbError (RecordDeleted) when there is none.
    ClosedBill lockHeader(const QString &billNo);
    // Adds a row to the record of changes, in the caller's transaction.
    void record(const QDateTime &now, const QString &billNo, const QString &action, const QString &before,
                const QString &after);

private:
    // Up to `count` of the head's numbers after (from `bound` on) or before `bound`, in
    // number order.
    QStringList billNumbersNextTo(const QString &bound, int count, bool before);
    // Bill numbers `lowerOp lower` and `upperOp upper`; a null bound is the head's own
    // first or last number.
    struct BillRange
    {
        QString lowerOp = QStringLiteral(">=");
        QString lower;
        QString upperOp = QStringLiteral("<=");
        QString upper;
    };
    std::optional<ClosedBill> oneBill(const BillRange &range, bool descending);
    // The columns a header is read with (see billOf in the source).
    QString headerColumns();
    // The setting "แก้ไขใบกำกับภาษีที่ออกแล้ว": false when edit_vat is "0".
    bool issuedInvoicesEditable();
    // refusal() of the header as stored, thrown.
    void refuseUnless(const ClosedBill &stored, BillChange change);
    // The stored line of the bill with that id; DbError (RecordDeleted) when none.
    BillLine storedLine(const QString &billNo, qint64 lineId);
    void writeHeader(const ClosedBill &header, const BillTotals &totals, const QDateTime &now);
    void writeTotals(const QString &billNo, const BillTotals &totals, const QDateTime &now);
    QString describe(const BillLine &line) const;
    QString describe(const ClosedBill &header, const BillTotals &totals) const;

    BillStore store;
    QString user;
    QString billHead;
    bool headRead = false;
};
