#pragma once

#include "data/statement.h"
#include "support/windowcontext.h"

#include <QVariant>

// The services a window is given, with fakes, over a test database.
using FinderContext = WindowContext;

// Writes the rows the finder reads.
namespace finderrows {

// A null name is stored as NULL.
inline void product(Connection &c, const QString &no, const QString &name, const QString &group,
                    const QString &cutStock, double base, double cost, double sell = 0,
                    const QString &unit = QStringLiteral("ชิ้น"))
{
    Statement insert(c);
    insert << QStringLiteral(" insert into product (pro_no, pro_name, pro_group, cut_stock, pro_total, ")
           << QStringLiteral("   pro_bprice, pro_sprice, pro_unit) ")
           << QStringLiteral(" values (:ppro_no, :ppro_name, :ppro_group, :pcut_stock, :ppro_total, ")
           << QStringLiteral("   :ppro_bprice, :ppro_sprice, :ppro_unit) ");
    insert.bind(QStringLiteral(":ppro_no"), no)
        .bind(QStringLiteral(":ppro_name"), name.isNull() ? QVariant() : QVariant(name))
        .bind(QStringLiteral(":ppro_group"), group)
        .bind(QStringLiteral(":pcut_stock"), cutStock)
        .bind(QStringLiteral(":ppro_total"), base)
        .bind(QStringLiteral(":ppro_bprice"), cost)
        .bind(QStringLiteral(":ppro_sprice"), sell)
        .bind(QStringLiteral(":ppro_unit"), unit);
    insert.execute();
}

// A bill line of `table` ("instock" or "outstock"); stk_post 2 (stock-in) and 1
// (service/sale) count in stock, other values do not.
inline void line(Connection &c, const QString &table, const QString &no, double qty, double post)
{
    Statement insert(c);
    insert << QStringLiteral(" insert into %1 (bill_no, accessory_no, qty, stk_post) ").arg(table)
           << QStringLiteral(" values ('B', :paccessory_no, :pqty, :pstk_post) ");
    insert.bind(QStringLiteral(":paccessory_no"), no)
        .bind(QStringLiteral(":pqty"), qty)
        .bind(QStringLiteral(":pstk_post"), post);
    insert.execute();
}

// The products most tests search, with their stock on hand:
//   9     "Brake pad"        BRK  counted      5 + 10 + 2 - 4 = 13, cost 100
//   10    "Brake cable"      BRK  counted      1 - 1.5     = -0.5, cost 40
//   A1    "Oil filter"       ENG  not counted  0 (whatever moved),  cost 50
//   S1    "ค่าแรง ซ่อมเบรก"   SV   flag "2"     no stock figure,   cost 300
//   N1    (no name)          ENG  counted      3,                 cost 10
//   W\1   "C:\Tools"         ENG  counted      2,                 cost 1
inline void standardProducts(Connection &c)
{
    product(c, QStringLiteral("9"), QStringLiteral("Brake pad"), QStringLiteral("BRK"), QStringLiteral("1"), 5, 100,
            150);
    product(c, QStringLiteral("10"), QStringLiteral("Brake cable"), QStringLiteral("BRK"), QStringLiteral("1"), 1,
            40, 60.5);
    product(c, QStringLiteral("A1"), QStringLiteral("Oil filter"), QStringLiteral("ENG"), QStringLiteral("0"), 8, 50,
            80);
    product(c, QStringLiteral("S1"), QStringLiteral("ค่าแรง ซ่อมเบรก"), QStringLiteral("SV"), QStringLiteral("2"), 4,
            300, 350, QStringLiteral("ครั้ง"));
    product(c, QStringLiteral("N1"), QString(), QStringLiteral("ENG"), QStringLiteral("1"), 3, 10, 20);
    product(c, QStringLiteral("W\\1"), QStringLiteral("C:\\Tools"), QStringLiteral("ENG"), QStringLiteral("1"), 2, 1,
            2);

    const QString in = QStringLiteral("instock"), out = QStringLiteral("outstock");
    line(c, in, QStringLiteral("9"), 10, 2);
    line(c, in, QStringLiteral("9"), 2, 2);
    line(c, in, QStringLiteral("9"), 7, 5);   // not posted to stock
    line(c, out, QStringLiteral("9"), 4, 1);
    line(c, out, QStringLiteral("9"), 3, 0);  // not posted to stock
    line(c, out, QStringLiteral("10"), 1.5, 1);
    line(c, in, QStringLiteral("A1"), 9, 2);  // not counted in stock at all
    line(c, in, QStringLiteral("S1"), 9, 2);
}

} // namespace finderrows
