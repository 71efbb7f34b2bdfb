#pragma once

#include <QString>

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
    explicit BillKind(int number = 0);

    int number() const { return kind; }
    bool known() const { return kind >= 1 && kind <= 4; }
    QString digit() const { return QString::number(kind); }
    // Service/sale bills (customers, g_sale, outstock) as opposed to stock-in bills
    // (suppliers, g_buy, instock).
    bool isSale() const { return kind != 3 && kind != 4; }
    bool isVat() const { return kind == 2 || kind == 4; }

    QString headerTable() const;
    QString lineTable() const;
    QString partyTable() const;
    // The field of the number record (que) that keeps this kind's last number.
    QString numberField() const;
    // The prefix column of sys_sys (prefix1..prefix4).
    QString prefixColumn() const;
    // The product price a new line proposes: selling price for sales, buying price for stock-in.
    QString priceColumn() const;
    // stk_post of a line: 5 for a product not counted in stock (cut_stock "0"), else
    // 1 (sold, subtracted) or 2 (bought in, added).
    int stockPost(const QString &cutStock) const;

private:
    int kind;
};
