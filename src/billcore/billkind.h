#pragma once

#include <QString>

// The two sides of the bills: stock-in bills (suppliers, g_buy, instock) and
// service/sale bills (customers, g_sale, outstock).
enum class BillSide { Purchases, Sales };

// The tables the bills of one side are kept in.
struct BillTables
{
    QString header; // g_sale / g_buy
    QString line;   // outstock / instock
    QString party;  // customer / supply
};

// The four kinds of bill and what follows from each: 1 service/sale with lump-sum tax,
// 2 service/sale with VAT, 3 stock-in with lump-sum tax, 4 stock-in with VAT.
// A window keeps the kind it was opened with, so its statements never follow another
// window's kind.
class BillKind
{
public:
    // "1".."4"; any other text gives the unknown kind 0, which reads and writes the
    // service/sale tables, adds no tax and prints nothing.
    static BillKind fromMode(const QString &billMode);
    // The kind a bill number carries: its fifth character, the digit after the
    // four-character prefix. Any other character, or a number too short to have one,
    // gives the unknown kind. Held numbers ("TEMP" and a drawn number) carry no kind:
    // whatever digit follows "TEMP" means nothing.
    static BillKind fromBillNumber(const QString &billNo);
    // The same digit in SQL, of the bill number in `numberColumn`, to compare with a
    // kind's digit().
    static QString digitInSql(const QString &numberColumn);
    // The lump-sum or VAT kind of a side.
    static BillKind of(BillSide side, bool vat);
    static BillTables tablesOf(BillSide side);

    explicit BillKind(int number = 0);

    int number() const { return kind; }
    bool known() const { return kind >= 1 && kind <= 4; }
    QString digit() const { return QString::number(kind); }
    // Stock-in kinds (3, 4) are purchases; every other kind, the unknown one too, sales.
    BillSide side() const { return kind == 3 || kind == 4 ? BillSide::Purchases : BillSide::Sales; }
    // Service/sale bills (customers, g_sale, outstock) as opposed to stock-in bills
    // (suppliers, g_buy, instock).
    bool isSale() const { return side() == BillSide::Sales; }
    bool isVat() const { return kind == 2 || kind == 4; }
    // Stock-in VAT bills record the supplier's tax invoice (its number and date), the
    // document their input tax is claimed on.
    bool keepsSupplierInvoice() const { return kind == 4; }

    BillTables tables() const { return tablesOf(side()); }
    QString headerTable() const { return tables().header; }
    QString lineTable() const { return tables().line; }
    QString partyTable() const { return tables().party; }
    // The field of the number record (que) that keeps this kind's last number.
    QString numberField() const;
    // The prefix column of sys_sys (prefix1..prefix4).
    QString prefixColumn() const;
    // The product price a new line proposes: selling price for sales, buying price for stock-in.
    QString priceColumn() const;
    // stk_post of a line: 5 for a product not counted in stock (cut_stock "0"), else
    // 1 (sold, subtracted) or 2 (bought in, added).
    int stockPost(const QString &cutStock) const;
    // stk_post of a sold line (1) once its bill is cancelled: kept, counted nowhere.
    static constexpr int CancelledStockPost = 7;

    bool operator==(const BillKind &) const = default;

private:
    int kind;
};
