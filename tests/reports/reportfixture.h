/*
 * Inline helpers that insert rows by column name through bound statements on a given connection.
 * The insert helper is the single path: customer, bill, product and line each turn their arguments
 * into a column map and hand it to insert. fill() lays down the whole fixture in one go; it
 * expects the schema to exist and checks nothing that is already there.
 */
#pragma once

#include "data/statement.h"
#include "support/testdatabase.h"

#include <QDate>
#include <QMap>
#include <QVariant>

// A small service centre for the reports: bills held and closed on the day before a
// December 2026 period and on its first and last days, two customers of the same name,
// a bill of a customer without a register row, and products whose stock on hand and
// reorder quantity put them on either side of the reorder line.
namespace reportfixture {

// First and Last bound the December period the tests ask for; DayBefore lies just outside it.
inline const QDate First{2026, 12, 1};
inline const QDate Last{2026, 12, 31};
inline const QDate DayBefore{2026, 11, 30};
// Shared by two customer numbers, so a look-up by name finds the bills of both.
inline const QString SameName = QStringLiteral("สมชาย ใจดี");
// Longer than 40 characters; ReportStoreTest expects only its first 40 in a history's customer
// name.
inline const QString LongName = QStringLiteral("บริษัท รุ่งเรืองการช่างยนต์และอะไหล่ จำกัด สาขาที่หนึ่ง");

// Column names and the table name are pasted into the SQL text; only the values are bound. Each
// placeholder is ":p" plus the column, e.g. :pcust_no.
inline void insert(Connection &c, const QString &table, const QMap<QString, QVariant> &values)
{
    QStringList columns, parameters;
    // Both loops walk the same QMap in its sorted key order, so columns, placeholders and bindings
    // line up. For a customer that gives "insert into customer (cust_name,cust_no) values
    // (:pcust_name,:pcust_no)".
    for (auto it = values.begin(); it != values.end(); ++it) {
        columns << it.key();
        parameters << QStringLiteral(":p") + it.key();
    }
    Statement statement(c);
    statement << QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(u','), parameters.join(u','));
    for (auto it = values.begin(); it != values.end(); ++it)
        statement.bind(QStringLiteral(":p") + it.key(), it.value());
    statement.execute();
}

// Only the number and name are set; any other customer column is left to the table.
inline void customer(Connection &c, const QString &no, const QString &name)
{
    insert(c, QStringLiteral("customer"), {{QStringLiteral("cust_no"), no}, {QStringLiteral("cust_name"), name}});
}

// damage and remark default to empty strings and are always bound, never left out of the insert.
inline void bill(Connection &c, const QString &no, QDate date, const QString &custNo, QDate appointment,
                 const QString &damage = {}, const QString &remark = {})
{
    insert(c, QStringLiteral("g_sale"),
           {{QStringLiteral("bill_no"), no}, {QStringLiteral("bill_date"), date}, {QStringLiteral("cust_no"), custNo},
            {QStringLiteral("app_date"), appointment}, {QStringLiteral("damage"), damage}, {QStringLiteral("rem"), remark}});
}

// Every product gets the unit ชิ้น, buying price 100.0 and selling price 1250.5, which the command
// tests read back as 100.00, 1250.50 and 1250.5.
inline void product(Connection &c, const QString &no, const QString &name, const QString &type, double total,
                    double reorder, const QString &cutStock = QStringLiteral("1"))
{
    insert(c, QStringLiteral("product"),
           {{QStringLiteral("pro_no"), no}, {QStringLiteral("pro_name"), name}, {QStringLiteral("pro_type"), type},
            {QStringLiteral("pro_total"), total}, {QStringLiteral("pro_rorder"), reorder},
            {QStringLiteral("cut_stock"), cutStock}, {QStringLiteral("pro_unit"), QStringLiteral("ชิ้น")},
            {QStringLiteral("pro_bprice"), 100.0}, {QStringLiteral("pro_sprice"), 1250.5}});
}

// accessory_name is filled with the product number, not the product's name.
inline void line(Connection &c, const QString &table, const QString &billNo, QDate date, const QString &custNo,
                 const QString &productNo, double qty, double post)
{
    insert(c, table,
           {{QStringLiteral("bill_no"), billNo}, {QStringLiteral("bill_date"), date}, {QStringLiteral("cust_no"), custNo},
            {QStringLiteral("accessory_no"), productNo}, {QStringLiteral("accessory_name"), productNo},
            {QStringLiteral("qty"), qty}, {QStringLiteral("stk_post"), post}});
}

inline void fill(Connection &c)
{
    // Stands for "no appointment" on the bills below; it lies far outside December, so they never
    // match an appointment-date query.
    const QDate none{1899, 12, 30};
    customer(c, QStringLiteral("กข1234"), SameName);
    customer(c, QStringLiteral("กข5678"), SameName);
    customer(c, QStringLiteral("LONG1"), LongName);

    // Dated the first day, but its appointment, 5 January 2027, is after the period.
    bill(c, QStringLiteral("SERV2000002"), First, QStringLiteral("กข1234"), QDate(2027, 1, 5), QStringLiteral("เบรกดัง"),
         QStringLiteral("เปลี่ยนผ้าเบรก"));
    // Dated the day before the period, with its appointment on the last day, so only
    // appointment-date queries within December pick it up.
    bill(c, QStringLiteral("SERV2000001"), DayBefore, QStringLiteral("กข1234"), Last, QStringLiteral("แอร์ไม่เย็น"));
    bill(c, QStringLiteral("TEMP123456"), Last, QStringLiteral("กข5678"), Last);
    // NOREG1 has no customer row, which gives the empty customer name in historyNames.
    bill(c, QStringLiteral("SERV2000003"), Last, QStringLiteral("NOREG1"), none);
    bill(c, QStringLiteral("TEMP999"), DayBefore, QStringLiteral("กข5678"), none);
    bill(c, QStringLiteral("SERV2000004"), First, QStringLiteral("LONG1"), none);

    // P1: 5 + 10 bought - 12 sold = 3, below its reorder 4. P2 the same against 3.
    product(c, QStringLiteral("P1"), QStringLiteral("ผ้าเบรก"), QStringLiteral("0"), 5, 4);
    // Same lines as P1, so P2 also ends at 3, which equals its reorder 3 instead of falling below
    // it.
    product(c, QStringLiteral("P2"), QStringLiteral("น้ำมันเครื่อง"), QStringLiteral("0"), 5, 3);
    product(c, QStringLiteral("p1"), QStringLiteral("ผ้าเบรกหลัง"), QStringLiteral("0"), 0, 1); // no lines of its own
    product(c, QStringLiteral("S1"), QStringLiteral("ค่าแรง"), QStringLiteral("1"), 0, 0, QStringLiteral("0"));
    product(c, QStringLiteral("X1"), QStringLiteral("ผ้าเบรกพิเศษ"), QString(), 2, 0); // no type
    // The expected quantity of 3 (5 + 10 − 12) leaves out the 7 bought on the line with stk_post
    // 5, while both sales with stk_post 1 and the purchase with 2 count.
    for (const QString &no : {QStringLiteral("P1"), QStringLiteral("P2")}) {
        line(c, QStringLiteral("instock"), QStringLiteral("BUY3000001"), DayBefore, QStringLiteral("SUP01"), no, 10, 2);
        line(c, QStringLiteral("instock"), QStringLiteral("BUY3000001"), DayBefore, QStringLiteral("SUP01"), no, 7, 5);
        line(c, QStringLiteral("outstock"), QStringLiteral("SERV2000002"), First, QStringLiteral("กข1234"), no, 6, 1);
        line(c, QStringLiteral("outstock"), QStringLiteral("SERV2000002"), First, QStringLiteral("กข1234"), no, 6, 1);
    }
    // The only sale of the service S1, yet the products tests still expect its quantity to be 0.
    line(c, QStringLiteral("outstock"), QStringLiteral("TEMP123456"), Last, QStringLiteral("กข5678"), QStringLiteral("S1"), 1, 5);
}

} // namespace reportfixture
