/*
 * Writes and reads back the rows that bill tests need, over one connection the fixture opens when
 * built and holds until destroyed. Each BillFixture member builds one Statement, binds named
 * parameters and runs it, with BillKind::tablesOf(side) picking the header, line or party table,
 * so the same helpers serve both sides. Held rows carry the columns the bill window sets, while
 * Header and Line rows carry those the printouts read; lines and headers flatten a table into
 * pipe-joined strings. The billfixture helpers insert reference rows through a caller's Connection
 * and build the LineInput and HeaderInput a BillStore takes.
 */
#pragma once

#include "billcore/billkind.h"
#include "bills/billstore.h"
#include "common/thaitext.h"
#include "data/statement.h"
#include "support/testdatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

// The rows bill tests stand on, written and read with the statements the program uses:
// the printing settings, the establishment, parties, held bills as the bill window
// leaves them, closed bills as the printouts read them, and the tables read back.
// It has a connection of its own, as another window of the program would.
class BillFixture
{
public:
    // The connection comes from database.connect under the name "bill-fixture" and is owned here,
    // so it closes with the fixture; the unique_ptr member also makes the fixture movable but not
    // copyable.
    explicit BillFixture(TestDatabase &database) : connection(database.connect(QStringLiteral("bill-fixture"))) {}

    // The reference is valid only while this fixture lives, and statements run on it share the
    // fixture's connection.
    Connection &db() { return *connection; }

    // Sets the on-hand quantity of one product row; a product number that matches no row changes
    // nothing.
    void setBaseStock(const QString &productNo, double quantity)
    {
        Statement q(*connection);
        q << QStringLiteral(" update product set pro_total = :ptotal where pro_no = :pno ");
        // bind returns the statement itself, which is what lets these calls chain.
        q.bind(QStringLiteral(":ptotal"), quantity).bind(QStringLiteral(":pno"), productNo);
        q.execute();
    }

    // The form printed bills take: "0" delivery note, "1" tax invoice, "2" set.
    void setBillForm(const QString &billDefault)
    {
        Statement q(*connection);
        // The update has no where clause, so every sys_sys row gets the form; a later settings()
        // call overwrites it, since that also writes bill_default.
        q << QStringLiteral(" update sys_sys set bill_default = :pbill_default ");
        q.bind(QStringLiteral(":pbill_default"), billDefault);
        q.execute();
    }

    // A held bill's header as the bill window leaves it; only the fields set here vary, because
    // heldHeader binds a fixed bill date.
    struct Held
    {
        QString billNo;
        QString partyNo;
        QString saleNo;
        double discount = 0;
        QString status, addIn, damage, remarks;
        // Defaults to thai::EmptyDate() rather than a null QDate, so app_date gets whatever that
        // helper returns.
        QDate appDate = thai::EmptyDate();
    };

    void heldHeader(const Held &h, BillSide side = BillSide::Sales)
    {
        Statement q(*connection);
        // Only the table name is spliced into the text; every value goes through a named
        // parameter.
        q << QStringLiteral(" insert into ") + BillKind::tablesOf(side).header
          << QStringLiteral(" (bill_no, bill_date, cust_no, sale_no, discount, status, add_in, damage, app_date, rem) ")
          << QStringLiteral(" values (:pbill_no, :pbill_date, :pcust_no, :psale_no, :pdiscount, :pstatus, :padd_in, ")
          << QStringLiteral(" :pdamage, :papp_date, :prem) ");
        q.bind(QStringLiteral(":pbill_no"), h.billNo)
            .bind(QStringLiteral(":pbill_date"), QDate(2026, 12, 1))
            .bind(QStringLiteral(":pcust_no"), h.partyNo)
            .bind(QStringLiteral(":psale_no"), h.saleNo)
            .bind(QStringLiteral(":pdiscount"), h.discount)
            .bind(QStringLiteral(":pstatus"), h.status)
            .bind(QStringLiteral(":padd_in"), h.addIn)
            .bind(QStringLiteral(":pdamage"), h.damage)
            .bind(QStringLiteral(":papp_date"), h.appDate)
            .bind(QStringLiteral(":prem"), h.remarks);
        q.execute();
    }

    // A held line; the defaults give one unit at price 0, tax rate 0, accessory type "0" and
    // stockPost 1.
    struct HeldLine
    {
        QString productNo;
        QString productName;
        double qty = 1;
        double price = 0;
        double taxRate = 0;
        QString accessoryType = QStringLiteral("0");
        // Written to stk_post.
        int stockPost = 1;
    };

    void heldLine(const QString &billNo, const QString &partyNo, const HeldLine &l, BillSide side = BillSide::Sales)
    {
        Statement q(*connection);
        q << QStringLiteral(" insert into ") + BillKind::tablesOf(side).line
          << QStringLiteral(" (bill_no, bill_date, cust_no, accessory_no, accessory_name, accessory_type, qty, price, ")
          << QStringLiteral(" disc_rate, tax_rate, total, fg_clear, stk_post) ")
          << QStringLiteral(" values (:pbill_no, :pbill_date, :pcust_no, :paccessory_no, :paccessory_name, ")
          << QStringLiteral(" :paccessory_type, :pqty, :pprice, :pdisc_rate, :ptax_rate, :ptotal, :pfg_clear, :pstk_post) ");
        // total is bound as qty x price whatever the other fields hold, so qty 2 at 150 writes
        // 300; disc_rate is always 0 and fg_clear always "1".
        q.bind(QStringLiteral(":pbill_no"), billNo)
            .bind(QStringLiteral(":pbill_date"), QDate(2026, 12, 1))
            .bind(QStringLiteral(":pcust_no"), partyNo)
            .bind(QStringLiteral(":paccessory_no"), l.productNo)
            .bind(QStringLiteral(":paccessory_name"), l.productName)
            .bind(QStringLiteral(":paccessory_type"), l.accessoryType)
            .bind(QStringLiteral(":pqty"), l.qty)
            .bind(QStringLiteral(":pprice"), l.price)
            .bind(QStringLiteral(":pdisc_rate"), 0.0)
            .bind(QStringLiteral(":ptax_rate"), l.taxRate)
            .bind(QStringLiteral(":ptotal"), l.qty * l.price)
            .bind(QStringLiteral(":pfg_clear"), QStringLiteral("1"))
            .bind(QStringLiteral(":pstk_post"), l.stockPost);
        q.execute();
    }

    // Every line of a line table as "bill_no|accessory_no|qty|price|disc_rate|total|
    // tax_status|tax_rate|stk_post|fg_clear|accessory_type", in the order saved.
    QStringList lines(const QString &table = QStringLiteral("outstock"))
    {
        Statement q(*connection);
        q << QStringLiteral(" select bill_no, accessory_no, qty, price, disc_rate, total, tax_status, tax_rate, ")
          << QStringLiteral(" stk_post, fg_clear, accessory_type from ") + table + QStringLiteral(" order by bill_id ");
        // open() runs the select; next() then steps through the rows in bill_id order.
        q.open();
        QStringList rows;
        while (q.next()) {
            QStringList values;
            // The eleven columns are read by position; indexes 2 to 8 except 6 (qty, price,
            // disc_rate, total, tax_rate, stk_post) go through QString::number, so 10.0 prints as
            // "10" and 2.5 as "2.5", and a null number prints as "0"; tax_status and the text
            // columns keep toString.
            for (int i = 0; i < 11; ++i) {
                const QVariant v = q.value(i);
                values.append(i >= 2 && i <= 8 && i != 6 ? QString::number(v.toDouble()) : v.toString());
            }
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    }

    // Every header of a header table as "bill_no|cust_no|total|discount|vat|grand_total|
    // sale_no|status|add_in|damage|app_date|rem".
    QStringList headers(const QString &table = QStringLiteral("g_sale"))
    {
        Statement q(*connection);
        q << QStringLiteral(" select bill_no, cust_no, total, discount, vat, grand_total, sale_no, status, add_in, ")
          << QStringLiteral(" damage, app_date, rem from ") + table + QStringLiteral(" order by bill_id ");
        q.open();
        QStringList rows;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < 12; ++i) {
                const QVariant v = q.value(i);
                // Indexes 2 to 5 (total, discount, vat, grand_total) print as numbers in the same
                // way as in lines().
                if (i >= 2 && i <= 5)
                    values.append(QString::number(v.toDouble()));
                else if (i == 10)
                    values.append(v.toDate().toString(Qt::ISODate));
                else
                    values.append(v.toString());
            }
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    }

    // Reads one column of the first que row as text; field is spliced into the select, and an
    // empty que table gives an empty QString.
    QString numberRecord(const QString &field)
    {
        Statement q(*connection);
        q << QStringLiteral(" select ") + field + QStringLiteral(" from que ");
        q.open();
        return q.next() ? q.value(0).toString() : QString();
    }

    // Printing settings written together by settings(); the defaults choose bill form "1", preview
    // and logo "0" and margins of 0.
    struct Settings
    {
        QString billDefault = QStringLiteral("1");
        QString view1 = QStringLiteral("1");
        QString view5 = QStringLiteral("1");
        QString prnPreview = QStringLiteral("0");
        QString prnLogo = QStringLiteral("0");
        double prnTop = 0;
        double prnLeft = 0;
    };

    void settings(const Settings &s)
    {
        Statement q(*connection);
        // Like setBillForm this updates every sys_sys row, here writing all seven fields at once.
        q << QStringLiteral(" update sys_sys set bill_default = :pbill_default , view1 = :pview1 , view5 = :pview5 , ")
          << QStringLiteral(" prn_preview = :pprn_preview , prn_logo = :pprn_logo , prn_top = :pprn_top , prn_left = :pprn_left ");
        q.bind(QStringLiteral(":pbill_default"), s.billDefault)
            .bind(QStringLiteral(":pview1"), s.view1)
            .bind(QStringLiteral(":pview5"), s.view5)
            .bind(QStringLiteral(":pprn_preview"), s.prnPreview)
            .bind(QStringLiteral(":pprn_logo"), s.prnLogo)
            .bind(QStringLiteral(":pprn_top"), s.prnTop)
            .bind(QStringLiteral(":pprn_left"), s.prnLeft);
        q.execute();
    }

    struct Establishment
    {
        // Each field goes to the crestsys column of_ plus its name, with taxId written to
        // of_taxid.
        QString name, add1, add2, add4, zip, tel, fax, email, taxId;
    };

    void establishment(const Establishment &e)
    {
        Statement q(*connection);
        // Every crestsys row gets the same values, as there is no where clause.
        q << QStringLiteral(" update crestsys set of_name = :pof_name , of_add1 = :pof_add1 , of_add2 = :pof_add2 , ")
          << QStringLiteral(" of_add4 = :pof_add4 , of_zip = :pof_zip , of_tel = :pof_tel , of_fax = :pof_fax , ")
          << QStringLiteral(" of_email = :pof_email , of_taxid = :pof_taxid ");
        q.bind(QStringLiteral(":pof_name"), e.name)
            .bind(QStringLiteral(":pof_add1"), e.add1)
            .bind(QStringLiteral(":pof_add2"), e.add2)
            .bind(QStringLiteral(":pof_add4"), e.add4)
            .bind(QStringLiteral(":pof_zip"), e.zip)
            .bind(QStringLiteral(":pof_tel"), e.tel)
            .bind(QStringLiteral(":pof_fax"), e.fax)
            .bind(QStringLiteral(":pof_email"), e.email)
            .bind(QStringLiteral(":pof_taxid"), e.taxId);
        q.execute();
    }

    struct Party
    {
        // Written to the cust_ columns on either side; only the table changes with side.
        QString no, name, add1, add2, add4, zip, tel;
    };

    // A customer, or a supplier on the stock-in side.
    void party(const Party &p, BillSide side = BillSide::Sales)
    {
        Statement q(*connection);
        // tablesOf(side).party picks the customer table on the sales side and the supplier table
        // on the stock-in side.
        q << QStringLiteral(" insert into ") + BillKind::tablesOf(side).party
          << QStringLiteral(" (cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_zip, cust_tel) ")
          << QStringLiteral(" values (:pcust_no, :pcust_name, :pcust_add1, :pcust_add2, :pcust_add4, :pcust_zip, :pcust_tel) ");
        q.bind(QStringLiteral(":pcust_no"), p.no)
            .bind(QStringLiteral(":pcust_name"), p.name)
            .bind(QStringLiteral(":pcust_add1"), p.add1)
            .bind(QStringLiteral(":pcust_add2"), p.add2)
            .bind(QStringLiteral(":pcust_add4"), p.add4)
            .bind(QStringLiteral(":pcust_zip"), p.zip)
            .bind(QStringLiteral(":pcust_tel"), p.tel);
        q.execute();
    }

    // A closed bill's header: the constructor takes the three fields every bill needs, and saleNo,
    // discount and appDate keep their defaults unless a test changes them.
    struct Header
    {
        Header(const QString &billNo, QDate billDate, const QString &custNo)
            : billNo(billNo), billDate(billDate), custNo(custNo)
        {
        }
        QString billNo;
        QDate billDate;
        QString custNo;
        QString saleNo = QStringLiteral("E01");
        double discount = 0;
        // Unlike Held, the default here is a fixed QDate and not thai::EmptyDate().
        QDate appDate = QDate(1899, 12, 30);
    };

    // A closed bill's header in the side's header table.
    void header(const Header &h, BillSide side = BillSide::Sales)
    {
        Statement q(*connection);
        // status, add_in, damage and rem are left out of the insert, so they take whatever the
        // table gives omitted columns.
        q << QStringLiteral(" insert into ") + BillKind::tablesOf(side).header
          << QStringLiteral(" (bill_no, bill_date, cust_no, sale_no, discount, app_date) ")
          << QStringLiteral(" values (:pbill_no, :pbill_date, :pcust_no, :psale_no, :pdiscount, :papp_date) ");
        q.bind(QStringLiteral(":pbill_no"), h.billNo)
            .bind(QStringLiteral(":pbill_date"), h.billDate)
            .bind(QStringLiteral(":pcust_no"), h.custNo)
            .bind(QStringLiteral(":psale_no"), h.saleNo)
            .bind(QStringLiteral(":pdiscount"), h.discount)
            .bind(QStringLiteral(":papp_date"), h.appDate);
        q.execute();
    }

    // A closed bill's line: the constructor takes number, name, quantity, price and an optional
    // tax rate; serial stays empty, discRate 0 and unit the default string.
    struct Line
    {
        Line(const QString &no, const QString &name, double qty, double price, double taxRate = 0)
            : no(no), name(name), qty(qty), price(price), taxRate(taxRate)
        {
        }
        QString no;
        QString name;
        double qty;
        double price;
        double taxRate;
        QString serial;
        double discRate = 0;
        QString unit = QStringLiteral("ชิ้น");
    };

    // A closed bill's line in the side's line table; its total is qty x price.
    void line(const QString &billNo, const Line &l, BillSide side = BillSide::Sales)
    {
        Statement q(*connection);
        q << QStringLiteral(" insert into ") + BillKind::tablesOf(side).line
          << QStringLiteral(" (bill_no, accessory_no, accessory_name, accessory_sn, qty, unit_name, price, disc_rate, tax_rate, total) ")
          << QStringLiteral(" values (:pbill_no, :paccessory_no, :paccessory_name, :paccessory_sn, :pqty, :punit_name, ")
          << QStringLiteral(" :pprice, :pdisc_rate, :ptax_rate, :ptotal) ");
        // total is qty x price without discRate, so 3 at 10 with discRate 5 still writes 30.
        q.bind(QStringLiteral(":pbill_no"), billNo)
            .bind(QStringLiteral(":paccessory_no"), l.no)
            .bind(QStringLiteral(":paccessory_name"), l.name)
            .bind(QStringLiteral(":paccessory_sn"), l.serial)
            .bind(QStringLiteral(":pqty"), l.qty)
            .bind(QStringLiteral(":punit_name"), l.unit)
            .bind(QStringLiteral(":pprice"), l.price)
            .bind(QStringLiteral(":pdisc_rate"), l.discRate)
            .bind(QStringLiteral(":ptax_rate"), l.taxRate)
            .bind(QStringLiteral(":ptotal"), l.qty * l.price);
        q.execute();
    }

    // A service bill with `count` lines "P001".."Pnnn" at 10.00 each.
    void manyLines(const QString &billNo, int count, BillSide side = BillSide::Sales)
    {
        // Every bill made here has customer "C1", the default sale number and discount 0.
        header(Header(billNo, {2024, 3, 5}, QStringLiteral("C1")), side);
        // The number is padded to three digits, so i = 7 gives "P007" and 12 gives "P012"; past
        // 999 it simply grows, and count 0 writes the header alone. Each line is one unit at 10,
        // so the bill totals count x 10.
        for (int i = 1; i <= count; ++i)
            line(billNo, {QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("รายการ %1").arg(i), 1, 10},
                 side);
    }

private:
    // The connection every BillFixture member writes and reads through.
    std::unique_ptr<Connection> connection;
};

// Rows a bill store test needs around it: a customer, a supplier, an employee, a
// stock-tracked part P1 (5 on hand, VAT 7 %) and a service SV not counted in stock
// (VAT 7 %), and the line and header inputs the stores take.
namespace billfixture {

// Builds the column list and one ":column" parameter for each pair, so {{"cust_no", x},
// {"cust_name", y}} on customer gives "insert into customer (cust_no,cust_name) values
// (:cust_no,:cust_name)"; each value is then bound under its column name.
inline void insert(Connection &c, const QString &table,
                   std::initializer_list<std::pair<QString, QVariant>> values)
{
    QStringList columns, parameters;
    for (const auto &[column, value] : values) {
        columns << column;
        parameters << QLatin1Char(':') + column;
    }
    Statement statement(c);
    statement << QStringLiteral(" insert into %1 (%2) values (%3) ")
                     .arg(table, columns.join(QLatin1Char(',')), parameters.join(QLatin1Char(',')));
    for (const auto &[column, value] : values)
        statement.bind(column, value);
    statement.execute();
}

// Each table gets one row with only the listed columns set, leaving the rest to the table.
inline void addParties(Connection &c)
{
    insert(c, QStringLiteral("customer"), {{QStringLiteral("cust_no"), QStringLiteral("กข1234")},
                                           {QStringLiteral("cust_name"), QStringLiteral("สมศรี ใจดี")},
                                           {QStringLiteral("cust_brand"), QStringLiteral("Honda Wave")}});
    insert(c, QStringLiteral("supply"), {{QStringLiteral("cust_no"), QStringLiteral("S01")},
                                         {QStringLiteral("cust_name"), QStringLiteral("ร้านอะไหล่ดี")}});
    insert(c, QStringLiteral("sale"), {{QStringLiteral("sale_no"), QStringLiteral("01")},
                                       {QStringLiteral("sale_name"), QStringLiteral("สมชาย")}});
}

// pro_name is the fixed prefix followed by no, so "P1" gets that prefix plus "P1".
inline void addProduct(Connection &c, const QString &no, const QString &type, const QString &cutStock,
                       double onHand, double salePrice, double buyPrice, double taxRate)
{
    insert(c, QStringLiteral("product"), {{QStringLiteral("pro_no"), no},
                                          {QStringLiteral("pro_name"), QString(QStringLiteral("สินค้า ") + no)},
                                          {QStringLiteral("pro_type"), type},
                                          {QStringLiteral("pro_unit"), QStringLiteral("ชิ้น")},
                                          {QStringLiteral("cut_stock"), cutStock},
                                          {QStringLiteral("pro_total"), onHand},
                                          {QStringLiteral("pro_sprice"), salePrice},
                                          {QStringLiteral("pro_bprice"), buyPrice},
                                          {QStringLiteral("tax_rate"), taxRate}});
}

inline void addProducts(Connection &c)
{
    // pro_type and cut_stock are set as opposites, "0" with "1" and "1" with "0", which is the
    // pairing line() derives.
    addProduct(c, QStringLiteral("P1"), QStringLiteral("0"), QStringLiteral("1"), 5, 100, 60, 7);
    addProduct(c, QStringLiteral("SV"), QStringLiteral("1"), QStringLiteral("0"), 0, 300, 0, 7);
}

// One value read back with a query.
inline QVariant scalar(Connection &c, const QString &sql, const QVariant &parameter = {})
{
    // A parameter is bound as ":p" only when it is valid, so the default {} runs sql with no bind;
    // with no row the result is an invalid QVariant, which isValid() tells apart from a stored
    // value.
    Statement query(c);
    query << sql;
    if (parameter.isValid())
        query.bind(QStringLiteral(":p"), parameter);
    query.open();
    return query.next() ? query.value(0) : QVariant();
}

inline LineInput line(const BillStore &store, const QString &billNo, const QString &partyNo,
                      const QString &product, const QString &cutStock, double qty, double price)
{
    LineInput in;
    in.billNo = billNo;
    in.partyNo = partyNo;
    // today is the same fixed day that header() gives billDate and now, so lines and headers
    // agree.
    in.today = QDate(2026, 12, 12);
    in.productNo = product;
    in.productName = QStringLiteral("สินค้า ") + product;
    in.productUnit = QStringLiteral("ชิ้น");
    // The product type mirrors cut_stock as addProducts sets it: "0" (not counted in stock) gives
    // type "1", anything else type "0"; accessoryType copies it.
    in.productType = cutStock == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    in.accessoryType = in.productType;
    in.cutStock = cutStock;
    in.qty = qty;
    in.price = price;
    // Total is qty x price, so 2 of P1 at 100 gives 200.
    in.total = qty * price;
    // On a VAT kind the line carries rate 7 and an empty tax status; otherwise rate 0 and status
    // "0".
    in.taxRate = store.kind().isVat() ? 7 : 0;
    in.taxStatus = store.kind().isVat() ? QString() : QStringLiteral("0");
    in.saleNo = QStringLiteral("01");
    return in;
}

inline HeaderInput header(const QString &partyNo, double discount = 0)
{
    HeaderInput h;
    h.billDate = QDate(2026, 12, 12);
    h.partyNo = partyNo;
    // now falls on the same day as billDate.
    h.now = QDateTime(QDate(2026, 12, 12), QTime(10, 30));
    h.discount = discount;
    // saleNo "01" matches the sale row that addParties inserts.
    h.saleNo = QStringLiteral("01");
    h.status = QStringLiteral("ไฟหน้าไม่ติด");
    return h;
}

} // namespace billfixture
