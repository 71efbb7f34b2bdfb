#pragma once

#include "common/refused.h"
#include "data/connection.h"
#include "data/location.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A credit note (ใบลดหนี้) lowers what a closed VAT service/sale bill charged, a debit
// note (ใบเพิ่มหนี้) raises it; the tax invoice itself stays as issued.
enum class NoteKind { Credit, Debit };

namespace notekind {
QString code(NoteKind kind);  // note_kind: "C" or "D"
QString title(NoteKind kind); // "ใบลดหนี้" or "ใบเพิ่มหนี้"
std::optional<NoteKind> fromCode(const QString &code);
// The prefix column of sys_sys that heads the kind's numbers.
QString prefixColumn(NoteKind kind);
// The reasons a user picks from; the last, "อื่น ๆ", needs a text of its own.
QStringList reasons(NoteKind kind);
QString otherReason();
} // namespace notekind

// One line of the invoice a note starts from.
struct InvoiceLine
{
    qint64 lineId = 0; // outstock.bill_id
    QString productNo;
    QString productName;
    QString unit;
    double qty = 0;
    double price = 0;
    double discRate = 0;
    double total = 0;
    double taxRate = 0;
    bool countedInStock = false; // taken out of stock when sold (stk_post 1)
    double returned = 0;         // units returned on earlier credit notes

    double remaining() const { return qty - returned; }
};

// A closed VAT service/sale bill as a note starts from it.
struct NoteInvoice
{
    QString billNo;
    QDate billDate;
    QString partyNo;
    QString partyName;
    QList<InvoiceLine> lines;
    qint64 invoiceValue = 0; // satang: the value before VAT as printed on the invoice
    qint64 currentValue = 0; // satang: that value as the notes issued on it so far left it
};

// One change a note makes to the invoice.
struct NoteChange
{
    enum class Kind { Return, Price, WholeBill };
    Kind kind = Kind::Return;
    qint64 lineId = 0;   // Return, Price: the invoice line
    double quantity = 0; // Return: the units returned
    double newPrice = 0; // Price: the correct unit price (the units not returned are repriced)
    double amount = 0;   // WholeBill: the amount off (credit) or on (debit), before VAT
};

struct NoteInput
{
    NoteKind kind = NoteKind::Credit;
    QString billNo;
    QDate date;
    QString reason;     // one of notekind::reasons()
    QString reasonNote; // free text; required with the "other" reason
    QString user;
    QDateTime now;
    QList<NoteChange> changes;
};

// A line of a note. line_kind "R" goods returned, "P" a price changed, "B" the whole bill.
struct NoteLine
{
    QString lineKind;
    qint64 sourceId = 0; // the invoice line, 0 for the whole bill
    QString productNo;
    QString productName;
    QString unit;
    double qty = 0;
    double price = 0; // per unit: the price of a returned unit, or the price change
    double discRate = 0;
    double total = 0; // the line's part of the difference, before VAT
    double taxRate = 0;
    int stockPost = 5; // 2: a returned part back in stock; 5: no stock moves
};

struct Note
{
    QString noteNo; // empty until saved
    NoteKind kind = NoteKind::Credit;
    QDate date;
    QString billNo;
    QDate billDate;
    QString partyNo;
    // In satang: the invoice's value before this note, the correct value, their
    // difference (always positive) and the VAT on the difference.
    qint64 oldValue = 0;
    qint64 newValue = 0;
    qint64 difference = 0;
    qint64 vat = 0;
    QString reason;
    QString reasonNote;
    QString user;
    QDateTime savedAt;
    QList<NoteLine> lines;

    qint64 total() const { return difference + vat; }
    // The reason as printed: the choice and the text typed with it.
    QString reasonText() const;
};

// Credit and debit notes of closed VAT service/sale bills: the invoice a note starts
// from, the note worked out and checked, and saving it under its own running number.
// Methods throw Refused for what the user can put right and DbError when the
// database refuses.
class NoteStore
{
public:
    explicit NoteStore(const DatabaseLocation &location);

    Connection &connection() { return db; }

    // The closed VAT service/sale bill of that number with its lines and what earlier
    // notes took; refused when there is none, it is held, of another kind or cancelled.
    NoteInvoice invoice(const QString &billNo);

    // The note the input makes of the invoice as stored now, checked, not saved.
    Note workOut(const NoteInput &input);
    // The same of an invoice read earlier (a window works the note out again at every
    // key without reading the invoice again; saving reads it under the lock).
    Note workOut(const NoteInvoice &invoice, const NoteInput &input) const;
    // Only the lines and values the changes make, checked against what the invoice has
    // left; the reason and the date are not looked at. A window shows these figures
    // while the note is still being typed.
    Note figures(const NoteInvoice &invoice, const NoteInput &input) const;

    // Up to `count` numbers of the closed VAT service/sale bills a note may start from
    // (not held, not cancelled), just before `bound` or from `bound` on, in number order:
    // the pages of the list a user picks an invoice from. An empty bound before: the last ones.
    QStringList invoiceNumbersNextTo(const QString &bound, int count, bool earlier);

    // Works the note out again and saves it in one transaction under the numbering
    // lock: the next number of its kind's prefix, the note and its lines (returned parts
    // back in stock through the stock sums). Returns the note as saved.
    Note save(const NoteInput &input);

    std::optional<Note> note(const QString &noteNo);
    // The notes of an invoice in number order (without their lines).
    QList<Note> notesOf(const QString &billNo);

    // Width of a note's running number after its four-character prefix.
    static constexpr int RunningWidth = 7;

private:
    QString nextNumber(NoteKind kind);
    void insert(const Note &note);
    QList<Note> readNotes(const QString &condition, const QString &parameter, const QString &value);

    Connection db;
};
