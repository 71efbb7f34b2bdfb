/*
 * Writes rows into a test database through one connection that the constructor opens under the
 * name "bill-fixture", so every statement from one fixture shares it. Each method builds a single
 * SQL statement with Statement, binds named parameters from a plain struct and executes it at
 * once. settings and establishment update every row of sys_sys and crestsys, with no where clause,
 * so they change nothing while those tables are empty. party, header and line insert one row each,
 * and a flag picks the table. manyLines calls header once and then line for each row.
 */
#pragma once

#include "data/statement.h"
#include "support/testdatabase.h"

#include <QDate>
#include <QString>

// Writes what a bill printout reads: the printing settings, the establishment, parties
// and saved bills (header and lines), with the same statements the program uses.
class BillFixture
{
public:
    // The connection is owned for the fixture's whole life, so rows written through it and rows
    // read by the printer go to the same database location.
    explicit BillFixture(TestDatabase &database) : connection(database.connect(QStringLiteral("bill-fixture"))) {}

    // Option values are text, as the settings columns hold them; only the two printer offsets are
    // numbers. Aggregate initialisation follows the field order.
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

    // A whole Settings is written each time, so any field left at its default resets what an
    // earlier call stored. Tests that change one option therefore keep and reuse the same Settings
    // object.
    void settings(const Settings &s)
    {
        Statement q(*connection);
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

    // Brace initialisation follows this field order (name, add1, add2, add4, zip, tel, fax, email,
    // taxId), and the tests fill it positionally.
    struct Establishment
    {
        QString name, add1, add2, add4, zip, tel, fax, email, taxId;
    };

    // Every crestsys row is overwritten with these nine columns. Other columns such as of_branch
    // keep whatever they held.
    void establishment(const Establishment &e)
    {
        Statement q(*connection);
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

    // Field order no, name, add1, add2, add4, zip, tel is the order the tests' brace lists use.
    struct Party
    {
        QString no, name, add1, add2, add4, zip, tel;
    };

    // A customer, or a supplier when `supplier`.
    void party(const Party &p, bool supplier = false)
    {
        Statement q(*connection);
        // Both tables take the same cust_ column names, so only the table name changes between
        // customer and supplier.
        q << (supplier ? QStringLiteral(" insert into supply ") : QStringLiteral(" insert into customer "))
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

    // Only the number, date and customer are required. The sale code defaults to "E01", the
    // discount to 0, and the appointment date to 1899-12-30, which the printouts treat as no
    // appointment.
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
        QDate appDate = QDate(1899, 12, 30);
    };

    // A header in g_sale, or in g_buy when `stockIn`.
    void header(const Header &h, bool stockIn = false)
    {
        Statement q(*connection);
        // The same column list serves both header tables, so a stock-in header differs from a sale
        // header only by table.
        q << (stockIn ? QStringLiteral(" insert into g_buy ") : QStringLiteral(" insert into g_sale "))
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

    // taxRate defaults to 0, so a line is untaxed unless given a rate. The serial starts empty,
    // the discount rate at 0, and the unit name has a fixed default.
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

    // A line in outstock, or in instock when `stockIn`; its total is qty x price.
    void line(const QString &billNo, const Line &l, bool stockIn = false)
    {
        Statement q(*connection);
        // The stored total is qty times price alone. disc_rate and tax_rate are stored beside it
        // but take no part in it, so qty 2 at price 100 stores 200 whatever the rates.
        q << (stockIn ? QStringLiteral(" insert into instock ") : QStringLiteral(" insert into outstock "))
          << QStringLiteral(" (bill_no, accessory_no, accessory_name, accessory_sn, qty, unit_name, price, disc_rate, tax_rate, total) ")
          << QStringLiteral(" values (:pbill_no, :paccessory_no, :paccessory_name, :paccessory_sn, :pqty, :punit_name, ")
          << QStringLiteral(" :pprice, :pdisc_rate, :ptax_rate, :ptotal) ");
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
    void manyLines(const QString &billNo, int count, bool stockIn = false)
    {
        // The header is dated 2024-03-05 for customer C1, and no customer row is written here.
        header(Header(billNo, {2024, 3, 5}, QStringLiteral("C1")), stockIn);
        // Codes are padded to three digits: i = 7 gives "P007" and i = 60 gives "P060". Each line
        // is qty 1 at 10, so 60 lines total 600. A count of 0 or less writes the header only.
        for (int i = 1; i <= count; ++i)
            line(billNo, {QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("รายการ %1").arg(i), 1, 10},
                 stockIn);
    }

private:
    std::unique_ptr<Connection> connection;
};
