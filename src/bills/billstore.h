#pragma once

#include "billcore/billkind.h"
#include "billcore/money.h"
#include "bills/billline.h"
#include "data/connection.h"
#include "data/keysetlist.h"
#include "data/location.h"
#include "payments/paymentstore.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

class Random;

// A customer (service/sale bills) or supplier (stock-in bills) as the bill window shows it.
struct BillParty
{
    QString no;       // cust_no
    QString name;     // cust_name
    QString address1; // cust_add1
    QString address2; // cust_add2
    QString province; // cust_add4
    QString zip;      // cust_zip
    QString tel;      // cust_tel
    QString fax;      // cust_fax
    QString brand;    // cust_brand (customers only)
};

// The supplier's tax invoice a stock-in VAT bill records (sup_inv_no, sup_inv_date).
struct SupplierInvoice
{
    QString no;
    QDate date; // null: none typed (stored as the empty date)

    bool operator==(const SupplierInvoice &) const = default;
};

// The header of a bill still being keyed (bill_no "TEMP..."), as resumed.
struct HeldBill
{
    qint64 id = 0;   // bill_id
    QString billNo;
    QString saleNo;
    double discount = 0;
    QString status;  // condition of the item
    QString addIn;   // items brought along
    QString damage;  // symptom
    QDate appDate;   // next appointment; null when none (the stored empty date)
    QString remarks; // rem
    SupplierInvoice supplierInvoice; // stock-in VAT bills
};

// One row of the product list of a type.
struct ProductListRow
{
    QString no;
    QString name;
    QString cutStock;
    double taxRate = 0;
};

// The product a search found (the first row in the table's order).
struct ProductPick
{
    QString no;
    QString name;
    QString type;      // pro_type
    QString unit;      // pro_unit
    QString cutStock;  // "1" counted in stock, "0" not
    double taxRate = 0;
    double listPrice = 0; // pro_sprice for sales, pro_bprice for stock-in
};

struct EmployeeName
{
    QString no;
    QString name;
};

// What a line save writes into the line row.
struct LineInput
{
    qint64 lineId = 0;      // the line being edited; 0 adds a line
    QString billNo;         // the held number
    QString partyNo;
    QDate today;            // the line's bill_date
    QString productNo;
    QString productName;
    QString productUnit;
    QString productType;    // proj_type
    QString accessoryType;  // "0" or "1"
    QString serialNo;       // accessory_sn of a new line: the serial number of the item
                            // sold (the bill windows leave it empty; an edited line
                            // keeps its own)
    QString cutStock;       // decides the stock check and stk_post
    double qty = 0;
    double price = 0;
    double discRate = 0;
    double total = 0;
    QString taxStatus;
    double taxRate = 0;
    QString saleNo;
    bool closed = false;    // a line of a closed bill (fg_clear "0"), not a held one
};

// What a line save, a hold or a close writes into the header row.
struct HeaderInput
{
    QDate billDate;
    QString partyNo;
    QDateTime now;          // end_date
    QDate appDate;          // null: no appointment (stored as the empty date)
    double discount = 0;    // the bill discount typed (lump-sum kinds)
    QString saleNo;
    QString status;
    QString addIn;
    QString damage;
    QString remarks;
    SupplierInvoice supplierInvoice; // written for stock-in VAT bills only
};

// Numbering could not give the bill a number; the bill stays held.
class NumberingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Holding or closing found no lines under the held number: nothing was written.
class NothingToClose : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The data of one bill entry window: its own connection, the look-ups it shows, and the
// writes of a bill being keyed: saving and deleting lines, holding and closing under a
// final number. Every write runs in one transaction, so a failure leaves nothing half
// written. Methods throw DbError when the database refuses.
class BillStore
{
public:
    BillStore(const DatabaseLocation &location, BillKind kind);

    const BillKind &kind() const { return billKind; }
    Connection &connection() { return db; }

    // The establishment name for the window title (empty when none is stored).
    QString establishmentName();

    // Parties of the kind (customers or suppliers), in the table's stored order.
    QList<BillParty> parties();

    // The party search's list, read a page at a time: code and name of the parties of
    // the kind in code order, or of those with a name in name order (equal names by
    // code). With `from` (a row of that list) it starts at that party.
    enum class PartyOrder { ByCode, ByName };
    enum PartyField { PartyNo, PartyName };
    KeysetList partyList(PartyOrder order, const KeysetList::Row &from = {}) const;
    QList<KeysetList::Row> partyPage(const KeysetList &list, const KeysetList::Row *after, int count);
    // The first party in that order whose code (or name) begins with the text, letter
    // case as typed, read through the column's index; an empty row when none does.
    KeysetList::Row firstPartyBeginning(PartyOrder order, const QString &text);
    std::optional<BillParty> party(const QString &no);

    // The first held bill of the party in bill number order, if any.
    std::optional<HeldBill> heldBill(const QString &partyNo);
    // "TEMP" and a random number below 999999 that no bill of this kind carries yet.
    QString newHeldNumber(Random &random);
    // The lines grid: every held line (fg_clear "1") of the party, in the order saved.
    QList<BillLine> heldLines(const QString &partyNo);
    // The bill totals of one bill's lines, with the typed bill discount.
    BillTotals totals(const QString &billNo, double typedDiscount);

    // Products of type "0" (parts) or "1" (services).
    QList<ProductListRow> productsOfType(const QString &typeDigit);
    // The product of exactly that code (or name), else the first in code (or name)
    // order whose code (or name) begins with the text.
    std::optional<ProductPick> findProduct(const QString &text, bool byCode);
    double stockOnHand(const QString &productNo);

    // Employees in code order; the code of a name and the name of a code (empty when
    // none has it).
    QList<EmployeeName> employees();
    QString employeeNoOf(const QString &name);
    QString employeeNameOf(const QString &no);

    enum class LineSaved { Saved, NotEnoughStock };
    struct LineResult
    {
        LineSaved status = LineSaved::Saved;
        qint64 headerId = 0;
        BillTotals totals; // the bill's totals with the saved line
        // When refused: the largest quantity a service/sale line may have (the
        // smallest a stock-in line may have) for the stock on hand to stay at 0 or more.
        double limit = 0;
    };
    // Saves (adds or rewrites) one line and writes the header with the new totals, in
    // one transaction. The stock flag is the product's own (line.cutStock only stands
    // for a product that is not in the register). A service/sale line of a product
    // counted in stock is refused
    // when the stock on hand (plus what the edited line already took of the same
    // product) is smaller than its quantity; nothing is written then.
    LineResult saveLine(const LineInput &line, const HeaderInput &header);
    // Removes one line; stock on hand follows at once.
    void deleteLine(qint64 lineId);
    // Removes one line of the bill being keyed, in its own transaction; Refused when it
    // is the last line of a bill a deposit was taken on (the deposit would pay nothing).
    void deleteHeldLine(qint64 lineId);

    // The line part of a save, inside a transaction the caller holds: locks the
    // product, takes its stock flag, checks the stock and adds or rewrites the line.
    // The stock-in lines are checked only when checkStockIn is set (a stock-in line
    // of a closed bill may not take the stock on hand below 0; one being keyed may).
    // An edited line gives back what it took (or brought in) only when it keeps its
    // product: another product's own stock on hand decides.
    LineResult writeLine(const LineInput &line, bool checkStockIn);
    // The header part of a line save, inside a transaction the caller holds: writes the
    // held bill's header with the totals given, starting it when it is not there yet.
    void writeHeldHeader(const QString &heldNo, const HeaderInput &header, const BillTotals &totals);

    // Rewrites the held bill's header (it stays held). Throws NothingToClose when no
    // held line carries the number.
    void holdBill(const QString &heldNo, const HeaderInput &header, const BillTotals &totals);

    // The head of this kind's numbers: its prefix followed by the kind digit.
    QString billHead();
    // Whether a bill of this head was numbered before (even one deleted since); when
    // not, the first running number must be asked for.
    bool headHasBills();
    // Numbers the held bill and closes it, in one transaction that holds the write
    // lock: the number after the highest ever given for the head (or head +
    // firstRunning for the first bill of a head), the number records, the header and
    // every line renamed (fg_clear "0").
    // Returns the final number. Throws NumberingError when no valid number follows
    // (after 999999, or the head has no bills and firstRunning is not 6 digits), and
    // NothingToClose when no held line carries the number: no bill is numbered without
    // lines. Holding and closing only rewrite a header that is there, never start one.
    // A service/sale bill's deposits follow it to the final number in the same
    // transaction; with a settlement (how it is paid) the payment taken at closing, the
    // paid flag and the due date are written there too (payments/paymentstore.h).
    // Without one the bill is closed as bills were before payments were kept.
    QString closeBill(const QString &heldNo, const HeaderInput &header, const BillTotals &totals,
                      const QString &firstRunning, const Settlement *settlement = nullptr);

    // Whether a typed first running number is usable: exactly six digits.
    static bool isRunningNumber(const QString &text);

private:
    // The highest number of the head still stored in a header or line.
    std::optional<QString> lastNumberOfHead(const QString &head);
    // The highest number ever given for the head: the one kept in bill_number (a bill
    // deleted since keeps its number given) or the highest stored, whichever is higher
    // (bills numbered before the record was kept).
    std::optional<QString> lastGivenNumber(const QString &head);
    // Rewrites the header of heldNo under billNo. When there is none yet, a line save
    // starts it; holding and closing have no bill to write (DbError).
    enum class HeaderMissing { Start, Refuse };
    void writeHeader(const QString &billNo, const QString &heldNo, const HeaderInput &header,
                     const BillTotals &totals, double discount, const QString &paid, HeaderMissing missing);
    void refuseWithoutLines(const QString &heldNo);
    void renameLines(const QString &heldNo, const QString &billNo, const QString &clear);
    QList<LineAmount> lineAmounts(const QString &billNo);

    BillKind billKind;
    Connection db;
};
