/*
 * Builds each report's Query and runs it through ReportStore. A Query carries the fields a
 * statement selects, the printed columns, the SQL as a list of lines, the bound parameters, an
 * optional `finish` that rewrites each raw row, and `inputs`: fields that `finish` uses and that
 * are then dropped. Lines may hold the Bytewise placeholder and marks from laterColumn(),
 * laterTable() and laterTableKept(); walk() resolves them for the open connection before running
 * the statement. walk() then turns date fields into dates, cuts the name field to its width, calls
 * `finish` and hands the remaining fields to a RowSink; run() collects them into a ReportTable.
 * Several `finish` functions keep a counter or a running balance across rows, so they depend on
 * rows arriving in the statement's `order by`.
 */
#include "reports/reportstore.h"

#include "data/statement.h"
#include "billcore/money.h"
#include "billcore/stock.h"
#include "bills/notestore.h"
#include "payments/paymentstore.h"
#include "common/taxid.h"
#include "data/schema.h"

#include <QRegularExpression>

#include <memory>

namespace reports {

// Returns a mark that walk() replaces with db.columnOrNull(table, column, qualified), for a column
// the database may lack. The mark's pattern captures each argument as a run of non-space
// characters, so none of the three may contain a space. The spaces around the mark are part of the
// pattern and are put back around the replacement, so the tokens on either side stay apart.
QString laterColumn(const QString &table, const QString &column, const QString &qualified)
{
    return QStringLiteral(" /*later %1 %2 %3*/ ").arg(table, column, qualified);
}

// Returns a mark that walk() replaces with the table's name when the database has it, or otherwise
// with a subselect of the table's columns that yields no rows. The mark stands where a table name
// would go, so an alias may follow it, as in "from <mark> n".
QString laterTable(const QString &table) { return QStringLiteral(" /*latertable %1*/ ").arg(table); }

// Returns a mark that walk() replaces with the condition " 1 = 1 " when the table exists and " 1 =
// 0 " when it does not. In receivables() it follows an "and", so without a pay_bill table that
// query keeps no bills at all.
QString laterTableKept(const QString &table) { return QStringLiteral(" /*hastable %1*/ ").arg(table); }

namespace {

// laterColumn()'s mark: the table, the column and the qualified column.
const QRegularExpression &laterColumnMark()
{
    // Built once, on the first call, as a function-local static. The pattern needs the single
    // space before and after the comment, exactly as laterColumn() writes them.
    static const QRegularExpression mark(QStringLiteral(R"( /\*later (\S+) (\S+) (\S+)\*/ )"));
    return mark;
}

// laterTable()'s mark: the table.
const QRegularExpression &laterTableMark()
{
    // Same form as laterColumnMark(), with the table as the only capture.
    static const QRegularExpression mark(QStringLiteral(R"( /\*latertable (\S+)\*/ )"));
    return mark;
}

// laterTableKept()'s mark: the table.
const QRegularExpression &laterTableKeptMark()
{
    // Same form again; only the keyword differs, so the three marks never match one another.
    static const QRegularExpression mark(QStringLiteral(R"( /\*hastable (\S+)\*/ )"));
    return mark;
}

// A type both engines cast a null to, of the column's kind (so that sums and
// comparisons over the empty table are typed as over the real one).
QString nullOfType(const schema::Column &column)
{
    using schema::Type;
    // Each schema type maps to one cast. For example, a Text column of length 20 becomes
    // "cast(null as varchar(20))", and the three integer kinds share "integer".
    switch (column.type) {
    case Type::Text: return QStringLiteral("cast(null as varchar(%1))").arg(column.length);
    case Type::Integer:
    case Type::SmallInt:
    case Type::AutoInc: return QStringLiteral("cast(null as integer)");
    case Type::Float: return QStringLiteral("cast(null as double precision)");
    case Type::Date: return QStringLiteral("cast(null as date)");
    case Type::DateTime: return QStringLiteral("cast(null as timestamp)");
    case Type::Memo:
    case Type::Picture: break;
    }
    // Memo and Picture break out of the switch to reach this line, and so does any value outside
    // the enum.
    return QStringLiteral("cast(null as text)");
}

// The table as a statement names it: itself where the database has it, otherwise a
// table of its columns without rows.
QString tableOrEmpty(Connection &db, const QString &table)
{
    // When the table is present, the statement reads its real rows under the name as given.
    if (db.hasTable(table))
        return table;
    const schema::Table *described = schema::find(table);
    Q_ASSERT_X(described, "laterTable", "a table the schema does not describe");
    QStringList columns;
    for (const schema::Column &column : described->columns)
        columns << nullOfType(column) + QStringLiteral(" as ") + column.name;
    // There is no from clause, and "where 1 = 0" makes the result empty while it keeps one typed
    // column per schema column. For example, "(select cast(null as integer) as note_no, ... where
    // 1 = 0)" can then take an alias like any table.
    return QStringLiteral("(select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" where 1 = 0)");
}

// A statement's line with the marks of later tables and columns resolved for `db`.
QString resolveLaterMarks(Connection &db, QString line)
{
    // Each loop matches the line again from its start after every replacement, because a
    // replacement changes the length of the text and moves every later offset. Column marks are
    // resolved first, then table marks, then the kept-table conditions.
    for (QRegularExpressionMatch mark = laterColumnMark().match(line); mark.hasMatch();
         mark = laterColumnMark().match(line))
        line.replace(mark.capturedStart(), mark.capturedLength(),
                     QLatin1Char(' ') + db.columnOrNull(mark.captured(1), mark.captured(2), mark.captured(3))
                         + QLatin1Char(' '));
    // A table mark becomes either the bare name or the empty subselect, padded with spaces so the
    // alias that follows it stays a separate token.
    for (QRegularExpressionMatch mark = laterTableMark().match(line); mark.hasMatch();
         mark = laterTableMark().match(line))
        line.replace(mark.capturedStart(), mark.capturedLength(),
                     QLatin1Char(' ') + tableOrEmpty(db, mark.captured(1)) + QLatin1Char(' '));
    // The kept-table mark turns into a condition that is always true or always false, depending
    // only on whether the table exists.
    for (QRegularExpressionMatch mark = laterTableKeptMark().match(line); mark.hasMatch();
         mark = laterTableKeptMark().match(line))
        line.replace(mark.capturedStart(), mark.capturedLength(),
                     db.hasTable(mark.captured(1)) ? QStringLiteral(" 1 = 1 ") : QStringLiteral(" 1 = 0 "));
    // The returned line holds none of the three marks, unless an argument contained a space and so
    // never matched.
    return line;
}

// A note's amount `column` as it counts in sales: taken off on a credit note, added on
// a debit note (note `n`).
QString signedByNoteKind(const QString &column)
{
    // This expects the note's alias to be `n`. For example, a credit note with a diff of 100 gives
    // -100 and a debit note gives +100, so a sum over the notes nets them.
    return QStringLiteral("case when n.note_kind = '") + notekind::code(NoteKind::Credit) + QStringLiteral("' then -")
           + column + QStringLiteral(" else ") + column + QStringLiteral(" end");
}

// g_sale.fg_cancel of a cancelled service/sale bill.
const QString Cancelled = QStringLiteral("1");

// The condition, after a "where", that keeps the bills of the side that count in sums:
// a cancelled service/sale bill (header `alias`) counts nowhere.
QString counted(BillSide side, const QString &alias)
{
    // Purchases add no condition: the empty string leaves the caller's "where" as it is.
    if (side != BillSide::Sales)
        return {};
    // Starts with " and ", so the caller must already have a "where". A null fg_cancel is
    // coalesced to '0' and therefore counts; only a flag equal to Cancelled is left out.
    return QStringLiteral(" and coalesce(")
           + laterColumn(BillKind::tablesOf(side).header, QStringLiteral("fg_cancel"), alias + QStringLiteral(".fg_cancel"))
           + QStringLiteral(", '0') <> '") + Cancelled + QStringLiteral("' ");
}

using report::Align;

// Text, left-aligned, unless the caller says otherwise.
Column column(const QString &field, const QString &title, ColumnKind kind = ColumnKind::Text,
              Align align = Align::Left)
{
    return {field, title, kind, align};
}

// Restricts `dateColumn`, a date, to the period's days.
void addPeriod(Query &query, const QString &dateColumn, const Period &period)
{
    // Both ends are inclusive. For a period from 1 to 31 March, bills dated on the 1st and on the
    // 31st are both kept. The clause starts with " and ", so a "where" must come before it.
    query.sql << QStringLiteral(" and ") + dateColumn + QStringLiteral(" >= :pbegin ")
              << QStringLiteral(" and ") + dateColumn + QStringLiteral(" <= :pend ");
    // The parameter names are fixed, so a query may call addPeriod() only once; queries that need
    // the period twice, such as profit() and vatInvoices(), bind names of their own.
    query.parameters += {{QStringLiteral(":pbegin"), period.first}, {QStringLiteral(":pend"), period.last}};
}

// indexOf gives -1 when the query has no "mcust_name", and walk() never truncates in that case,
// because no field index equals -1.
void setNameField(Query &query, int width)
{
    query.nameField = int(query.fields.indexOf(QStringLiteral("mcust_name")));
    query.nameWidth = width;
}

// Bill headers with their customer's name: the history by item and by customer name.
Query billHistory(const QString &condition, const QString &parameter, const QString &value,
                  const std::optional<Period> &period)
{
    // The fields follow the select's order one for one. "rem" is fetched and handed on but has no
    // printed column.
    Query query;
    query.fields = {QStringLiteral("bill_no"), QStringLiteral("bill_date"), QStringLiteral("cust_no"),
                    QStringLiteral("mcust_name"), QStringLiteral("damage"), QStringLiteral("rem")};
    query.columns = {column(QStringLiteral("bill_no"), QStringLiteral("เลขที่ใบสำคัญ"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่บริการ"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("cust_no"), QStringLiteral("เลขทะเบียน")),
                     column(QStringLiteral("mcust_name"), QStringLiteral("ชื่อลูกค้า")),
                     column(QStringLiteral("damage"), QStringLiteral("อาการ"))};
    // The condition must begin with "where", since addPeriod() and the ordering follow it
    // directly.
    query.sql << QStringLiteral(" select g.bill_no, g.bill_date, g.cust_no, c.cust_name, g.damage, g.rem ")
              << QStringLiteral(" from g_sale g left join customer c on c.cust_no = g.cust_no ")
              << condition;
    query.parameters.append({parameter, value});
    if (period)
        addPeriod(query, QStringLiteral("g.bill_date"), *period);
    query.sql << QStringLiteral(" order by g.bill_date, g.bill_no ");
    // Customer names reach the sink cut to their first 40 characters.
    setNameField(query, 40);
    return query;
}

// " from <header> h join <lines> l ..." of a side's bills.
QString headersWithLines(BillSide side)
{
    // The header of a side's bills and its line table, as BillKind gives them for that side.
    const BillTables tables = BillKind::tablesOf(side);
    // The header is aliased `h` and its lines `l`. Every caller relies on these two aliases.
    return QStringLiteral(" from ") + tables.header + QStringLiteral(" h join ") + tables.line
           + QStringLiteral(" l on l.bill_no = h.bill_no ");
}

} // namespace

namespace queries {

Query historyByItem(const QString &custNo, const std::optional<Period> &period)
{
    // Every bill of one customer number, optionally within a period, oldest first.
    return billHistory(QStringLiteral(" where g.cust_no = :pcust_no "), QStringLiteral(":pcust_no"), custNo, period);
}

Query historyByCustomerName(const QString &name, const std::optional<Period> &period)
{
    // The name must match the stored name exactly; there is no partial match.
    return billHistory(QStringLiteral(" where c.cust_name = :pcust_name "), QStringLiteral(":pcust_name"), name,
                       period);
}

Query historyByProduct(const QString &productName, const std::optional<Period> &period)
{
    // Lists the outstock lines of every product with the given name. A product name can belong to
    // several codes, which is why the lookup goes through a subselect on product.
    Query query;
    query.fields = {QStringLiteral("bill_no"),      QStringLiteral("bill_date"),      QStringLiteral("cust_no"),
                    QStringLiteral("accessory_no"), QStringLiteral("accessory_name"), QStringLiteral("mcust_name"),
                    QStringLiteral("damage"),       QStringLiteral("rem")};
    query.columns = {column(QStringLiteral("bill_no"), QStringLiteral("เลขที่ใบสำคัญ")),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่บริการ"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("cust_no"), QStringLiteral("เลขทะเบียน")),
                     column(QStringLiteral("accessory_no"), QStringLiteral("รหัสสินค้า - อะไหล่ - บริการ")),
                     column(QStringLiteral("accessory_name"), QStringLiteral("อะไหล่ - บริการ"))};
    // A line is dated by its bill (the day it was keyed only when the bill has no header).
    const QString billDate = QStringLiteral("coalesce(g.bill_date, o.bill_date)");
    // The left join on g_sale keeps a line whose bill has no header: its damage and rem come back
    // null, and its date falls back to the line's own bill_date.
    query.sql << QStringLiteral(" select o.bill_no, ") + billDate + QStringLiteral(", o.cust_no, o.accessory_no, o.accessory_name, ")
              << QStringLiteral("        c.cust_name, g.damage, g.rem ")
              << QStringLiteral(" from outstock o ")
              << QStringLiteral(" left join customer c on c.cust_no = o.cust_no ")
              << QStringLiteral(" left join g_sale g on g.bill_no = o.bill_no ")
              << QStringLiteral(" where o.accessory_no in (select pro_no from product where pro_name = :ppro_name) ");
    // The name is bound once, while the subselect may match several product codes.
    query.parameters.append({QStringLiteral(":ppro_name"), productName});
    if (period)
        addPeriod(query, billDate, *period);
    // Sorted by the same derived date the period filter uses, then by bill, then by the order of
    // the lines within the bill.
    query.sql << QStringLiteral(" order by ") + billDate + QStringLiteral(", o.bill_no, o.bill_id ");
    setNameField(query, 40);
    return query;
}

// Lists the product register, optionally narrowed by type and by a name fragment, ordered by code
// or by name.
Query products(ProductType type, ProductOrder order, const QString &nameContains)
{
    Query query;
    query.fields = {QStringLiteral("pro_no"),     QStringLiteral("pro_name"),   QStringLiteral("quantity"),
                    QStringLiteral("pro_unit"),   QStringLiteral("pro_bprice"), QStringLiteral("pro_sprice"),
                    QStringLiteral("cut_stock")};
    query.columns = {column(QStringLiteral("pro_no"), QStringLiteral("รหัส"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("pro_name"), QStringLiteral("ชื่อ")),
                     column(QStringLiteral("quantity"), QStringLiteral("จำนวน"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("pro_unit"), QStringLiteral("หน่วยนับ"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("pro_bprice"), QStringLiteral("ราคาซื้อ"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("pro_sprice"), QStringLiteral("ราคาขาย"), ColumnKind::Money, Align::Right)};
    // Products keeping stock ("1") or none ("0") have a figure; any other flag has none.
    query.sql << QStringLiteral(" select p.pro_no, p.pro_name, ")
              << QStringLiteral("   case when p.cut_stock = '0' or p.cut_stock = '1' then ") + stock::onHandExpression()
                     + QStringLiteral(" end, ")
              << QStringLiteral("   p.pro_unit, p.pro_bprice, p.pro_sprice, p.cut_stock ")
              << QStringLiteral(" from product p ") << stock::groupedJoins() << QStringLiteral(" where 1 = 1 ");
    if (type != ProductType::All) {
        query.sql << QStringLiteral(" and p.pro_type = :ppro_type ");
        // Parts are stored with pro_type "0"; any other type besides All selects "1".
        query.parameters.append({QStringLiteral(":ppro_type"), type == ProductType::Parts ? QStringLiteral("0")
                                                                                          : QStringLiteral("1")});
    }
    // The fragment is trimmed, and one made only of spaces adds no filter.
    const QString name = nameContains.trimmed();
    if (!name.isEmpty()) {
        query.sql << QStringLiteral(" and p.pro_name like :ppro_name escape '\\' ");
        // Wrapped in % on both sides, so "oil" becomes "%oil%" and matches anywhere in the name.
        // The escape clause makes a backslash in the pattern quote the character that follows it.
        query.parameters.append({QStringLiteral(":ppro_name"), QString(QLatin1Char('%') + likeLiteral(name) + QLatin1Char('%'))});
    }
    // Ordering by name adds the code, so products with the same name keep a fixed order.
    query.sql << (order == ProductOrder::ByCode ? QStringLiteral(" order by p.pro_no ")
                                                : QStringLiteral(" order by p.pro_name, p.pro_no "));
    return query;
}

// Lists products whose stock on hand is below their minimum (pro_rorder).
Query reorder(ProductOrder order)
{
    Query query;
    query.fields = {QStringLiteral("pro_no"), QStringLiteral("pro_name"), QStringLiteral("pro_rorder"),
                    QStringLiteral("quantity")};
    // All four fields are printed, so the inputs list stays empty.
    query.columns = {column(QStringLiteral("pro_no"), QStringLiteral("รหัสสินค้า")),
                     column(QStringLiteral("pro_name"), QStringLiteral("ชื่อสินค้า")),
                     column(QStringLiteral("pro_rorder"), QStringLiteral("จำนวนต่ำสุด"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("quantity"), QStringLiteral("จำนวนที่มี"), ColumnKind::Number, Align::Right)};
    // Line codes match product codes exactly: codes differing in letter case are two
    // products. Sums are read afresh each time.
    query.sql << QStringLiteral(" select s.pro_no, s.pro_name, s.pro_rorder, s.quantity from ( ")
              << QStringLiteral("   select p.pro_no, p.pro_name, p.pro_rorder, ") + stock::onHandExpression()
                     + QStringLiteral(" as quantity ")
              << QStringLiteral("   from product p ") << stock::groupedJoins() << QStringLiteral(" ) s ")
              << QStringLiteral(" where s.quantity < s.pro_rorder ")
              << (order == ProductOrder::ByCode ? QStringLiteral(" order by s.pro_no ")
                                                : QStringLiteral(" order by s.pro_name, s.pro_no "));
    return query;
}

// Lists service bills either still in service or finished, within a period of either their bill
// date or their appointment date.
Query serviceState(ServiceDate date, ServiceState state, const Period &period, ServiceOrder order)
{
    const bool appointment = date == ServiceDate::Appointment;
    Query query;
    query.fields = {QStringLiteral("bill_no"), QStringLiteral("bill_date"), QStringLiteral("cust_no"),
                    QStringLiteral("mcust_name"), QStringLiteral("app_date")};
    query.columns = {column(QStringLiteral("bill_no"), QStringLiteral("เลขใบสำคัญ")),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("cust_no"), QStringLiteral("เลขทะเบียน")),
                     column(QStringLiteral("mcust_name"), QStringLiteral("เจ้าของ"))};
    // The appointment column is printed only when the period is taken on appointment dates;
    // otherwise app_date is fetched but not shown.
    if (appointment)
        query.columns.append(column(QStringLiteral("app_date"), QStringLiteral("วันที่นัด"), ColumnKind::Date,
                                    Align::Center));
    // A bill whose number begins with "TEMP" counts as in service; every other bill counts as
    // finished.
    query.sql << QStringLiteral(" select g.bill_no, g.bill_date, g.cust_no, c.cust_name, g.app_date ")
              << QStringLiteral(" from g_sale g left join customer c on c.cust_no = g.cust_no ")
              << (state == ServiceState::InService ? QStringLiteral(" where substr(g.bill_no, 1, 4) = 'TEMP' ")
                                                   : QStringLiteral(" where substr(g.bill_no, 1, 4) <> 'TEMP' "));
    // The same column serves both for the period and for the sort.
    const QString dateColumn = appointment ? QStringLiteral("g.app_date") : QStringLiteral("g.bill_date");
    addPeriod(query, dateColumn, period);
    // For example, ByCustomer on appointment dates sorts by "g.cust_no, g.app_date, g.bill_no".
    const QString sort = order == ServiceOrder::ByCustomer ? QStringLiteral("g.cust_no, ") + dateColumn
                                                           : dateColumn + QStringLiteral(", g.cust_no");
    query.sql << QStringLiteral(" order by ") + sort + QStringLiteral(", g.bill_no ");
    // Owner names are cut to 50 characters.
    setNameField(query, 50);
    return query;
}


// Lists each counted, non-TEMP line of a side's bills in a period, optionally of one type. The
// last two selected values are zeros that `finish` replaces with the rounded tax and the line's
// total with tax.
Query billLines(BillSide side, ProductType type, const Period &period)
{
    Query query;
    query.fields = {QStringLiteral("bill_no"),   QStringLiteral("bill_date"), QStringLiteral("accessory_name"),
                    QStringLiteral("qty"),       QStringLiteral("price"),     QStringLiteral("disc_rate"),
                    QStringLiteral("total"),     QStringLiteral("tax_rate"),  QStringLiteral("accessory_type"),
                    QStringLiteral("total_rate_vat"), QStringLiteral("total_vat")};
    // "total" and "tax_rate" are fetched but not printed; "total" is still handed on in its
    // rounded form for the register's sums.
    query.columns = {column(QStringLiteral("bill_no"), QStringLiteral("เลขใบสำคัญ"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("accessory_name"), QStringLiteral("รายการสินค้า")),
                     column(QStringLiteral("qty"), QStringLiteral("จำนวน"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("price"), QStringLiteral("ราคา/หน่วย"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("disc_rate"), QStringLiteral("ลด%"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("total_rate_vat"), QStringLiteral("มูลค่าภาษี"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("total_vat"), QStringLiteral("รวม"), ColumnKind::Money, Align::Right)};
    // Nine real columns and two zero placeholders, in the order of `fields`: `finish` addresses
    // them by position.
    query.sql << QStringLiteral(" select h.bill_no, h.bill_date, l.accessory_name, l.qty, l.price, l.disc_rate, ")
              << QStringLiteral("        l.total, l.tax_rate, l.accessory_type, 0, 0 ")
              << headersWithLines(side) << QStringLiteral(" where substr(h.bill_no, 1, 4) <> 'TEMP' ")
              << counted(side, QStringLiteral("h"));
    addPeriod(query, QStringLiteral("h.bill_date"), period);
    if (type != ProductType::All) {
        query.sql << QStringLiteral(" and l.accessory_type = :ptype ");
        query.parameters.append({QStringLiteral(":ptype"), type == ProductType::Parts ? QStringLiteral("0")
                                                                                     : QStringLiteral("1")});
    }
    // Lines of one bill stay together in the order they were keyed, so a sink can close a bill
    // when its number changes.
    query.sql << QStringLiteral(" order by h.bill_no, l.bill_id ");
    // The rounding rule depends on the bill's kind, which fromBillNumber reads from the bill's
    // number. The line's amount replaces the stored total, so every sum is taken over rounded
    // lines.
    query.finish = [](QVariantList &row) {
        // Fields: 0 bill_no, 6 total, 7 tax_rate, 9 total_rate_vat, 10 total_vat.
        const BillKind kind = BillKind::fromBillNumber(row[0].toString());
        const rounding::RoundedLine line = rounding::roundedLine(row[6].toDouble(), row[7].toDouble(), kind);
        row[6] = baht(line.amount);
        row[9] = baht(line.tax);
        row[10] = baht(line.withTax());
    };
    // tax_rate is used by `finish` and accessory_type only by the filter; both are dropped from
    // the rows handed on.
    query.inputs = {QStringLiteral("tax_rate"), QStringLiteral("accessory_type")};
    return query;
}

// Lists the lines of a side's VAT bills in a period, with the party's name and each line's rounded
// amount and tax.
Query taxLines(BillSide side, const Period &period)
{
    const bool purchases = side == BillSide::Purchases;
    Query query;
    query.fields = {QStringLiteral("bill_date"), QStringLiteral("bill_no"),  QStringLiteral("cust_no"),
                    QStringLiteral("total"),     QStringLiteral("tax_rate"), QStringLiteral("m_cust_name"),
                    QStringLiteral("m_tax")};
    query.columns = {column(QStringLiteral("bill_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("bill_no"), QStringLiteral("เลขที่"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("m_cust_name"), purchases ? QStringLiteral("ผู้ขาย") : QStringLiteral("ลูกค้า")),
                     column(QStringLiteral("total"), QStringLiteral("มูลค่าสินค้า/บริการ"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_tax"), QStringLiteral("ภาษีมูลค่าเพิ่ม"), ColumnKind::Money, Align::Right)};
    // The bill's date and party are its header's: a line keeps the day it was keyed,
    // which for a bill held overnight is not the day of the tax invoice.
    const BillKind vatKind = BillKind::of(side, true);
    // The trailing 0 is m_tax, filled by `finish`. The party table is the one that belongs to the
    // VAT kind of the side.
    query.sql << QStringLiteral(" select h.bill_date, h.bill_no, h.cust_no, l.total, l.tax_rate, p.cust_name, 0 ")
              << headersWithLines(side)
              << QStringLiteral(" left join ") + vatKind.partyTable() + QStringLiteral(" p on p.cust_no = h.cust_no ")
              << QStringLiteral(" where ") + BillKind::digitInSql(QStringLiteral("h.bill_no")) + QStringLiteral(" = :pkind ")
              << QStringLiteral(" and substr(h.bill_no, 1, 4) <> 'TEMP' ") << counted(side, QStringLiteral("h"));
    // Only bills whose number carries the VAT kind's digit are kept.
    query.parameters.append({QStringLiteral(":pkind"), vatKind.digit()});
    addPeriod(query, QStringLiteral("h.bill_date"), period);
    // A bill's lines stay together: one group per bill in the printout.
    query.sql << QStringLiteral(" order by h.bill_date, h.bill_no, l.bill_id ");
    // Index 5 is m_cust_name in `fields`; the number must move if that list is reordered.
    query.nameField = 5;
    query.nameWidth = 40;
    // Rounds with the side's VAT kind. Index 3 is the total, 4 the tax rate and 6 m_tax.
    query.finish = [vatKind](QVariantList &row) {
        const rounding::RoundedLine line = rounding::roundedLine(row[3].toDouble(), row[4].toDouble(), vatKind);
        row[3] = baht(line.amount);
        row[6] = baht(line.tax);
    };
    // The rate is dropped once it has been used; the rounded total and tax are handed on.
    query.inputs = {QStringLiteral("tax_rate")};
    return query;
}

// Lists counted service/sale bills in a period, optionally of one employee, with each bill's
// amount after discount and the commission on it.
Query commission(const Period &period, const std::optional<QString> &saleNo)
{
    Query query;
    query.fields = {QStringLiteral("bill_no"),    QStringLiteral("bill_date"),        QStringLiteral("cust_no"),
                    QStringLiteral("sale_no"),    QStringLiteral("m_sale_name"),      QStringLiteral("total"),
                    QStringLiteral("discount"),   QStringLiteral("m_com_per"),        QStringLiteral("m_after_discount"),
                    QStringLiteral("m_commision")};
    query.columns = {column(QStringLiteral("bill_no"), QStringLiteral("เลขใบสำคัญ"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("sale_no"), QStringLiteral("รหัสพนักงาน"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("m_sale_name"), QStringLiteral("ชื่อพนักงาน")),
                     column(QStringLiteral("m_after_discount"), QStringLiteral("รวมเงิน"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_com_per"), QStringLiteral("อัตราคอมฯ"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("m_commision"), QStringLiteral("ค่าคอมฯ/บาท"), ColumnKind::Money, Align::Right)};
    // The two zeros are m_after_discount and m_commision, computed in `finish` from total,
    // discount and the employee's rate.
    query.sql << QStringLiteral(" select g.bill_no, g.bill_date, g.cust_no, g.sale_no, s.sale_name, g.total, ")
              << QStringLiteral("        g.discount, s.sale_com, 0, 0 ")
              << QStringLiteral(" from g_sale g left join sale s on s.sale_no = g.sale_no ")
              << QStringLiteral(" where substr(g.bill_no, 1, 4) <> 'TEMP' ") << counted(BillSide::Sales, QStringLiteral("g"));
    addPeriod(query, QStringLiteral("g.bill_date"), period);
    if (saleNo) {
        query.sql << QStringLiteral(" and g.sale_no = :psale_no ");
        query.parameters.append({QStringLiteral(":psale_no"), *saleNo});
    }
    query.sql << QStringLiteral(" order by g.bill_date, g.bill_no ");
    // Index 4 is m_sale_name, cut to 40 characters.
    query.nameField = 4;
    query.nameWidth = 40;
    // For example, a total of 1,000, a discount of 50 and a rate of 3 give an amount of 950.00 and
    // a commission of 950 × 3 / 100 = 28.50. An employee without a rate, or a bill without an
    // employee, gets a rate of 0.
    query.finish = [](QVariantList &row) {
        const double amount = row[5].toDouble() - row[6].toDouble();
        const double rate = row[7].isNull() ? 0.0 : row[7].toDouble();
        row[7] = rate;
        row[8] = baht(satang(amount));
        row[9] = baht(satang(amount * rate / 100.0));
    };
    // Only the discount is dropped; the raw total and the rate stay in the rows handed on.
    query.inputs = {QStringLiteral("discount")};
    return query;
}

// A single row: purchase lines, counted sale lines and signed notes in the period, with the profit
// worked out in `finish`.
Query profit(const Period &period)
{
    Query query;
    query.fields = {QStringLiteral("purchases"), QStringLiteral("sales"), QStringLiteral("notes"),
                    QStringLiteral("profit")};
    query.columns = {column(QStringLiteral("purchases"), QStringLiteral("รายการซื้อ"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("sales"), QStringLiteral("รายการขาย"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("notes"), QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("profit"), QStringLiteral("กำไร - ขาดทุน"), ColumnKind::Money, Align::Right)};
    // Lines count in the period of their bill's date, notes in that of their own date.
    query.sql << QStringLiteral(" select (select sum(l.total) ") + headersWithLines(BillSide::Purchases)
              << QStringLiteral("          where h.bill_date >= :pbegin1 and h.bill_date <= :pend1), ")
              << QStringLiteral("        (select sum(l.total) ") + headersWithLines(BillSide::Sales)
              << QStringLiteral("          where h.bill_date >= :pbegin2 and h.bill_date <= :pend2 ")
                     + counted(BillSide::Sales, QStringLiteral("h")) + QStringLiteral("), ")
              << QStringLiteral("        (select sum(") + signedByNoteKind(QStringLiteral("n.diff")) + QStringLiteral(") from ")
                     + laterTable(QStringLiteral("debt_note"))
                     + QStringLiteral(" n where n.note_date >= :pbegin3 and n.note_date <= :pend3), 0 ");
    // All three sums share the period's inclusive first and last day.
    const QDate end = period.last;
    query.parameters += {{QStringLiteral(":pbegin1"), period.first}, {QStringLiteral(":pend1"), end},
                         {QStringLiteral(":pbegin2"), period.first}, {QStringLiteral(":pend2"), end},
                         {QStringLiteral(":pbegin3"), period.first}, {QStringLiteral(":pend3"), end}};
    // A sum over no rows comes back null and reads as 0. The profit is computed in satang:
    // purchases of 10,000, sales of 15,000 and notes of -500 give 4,500.00.
    query.finish = [](QVariantList &row) {
        const qint64 purchases = satang(row[0].toDouble());
        const qint64 sales = satang(row[1].toDouble());
        const qint64 notes = satang(row[2].toDouble());
        // The row is replaced as a whole, so the printed fields depend only on this order.
        row = {baht(purchases), baht(sales), baht(notes), baht(sales + notes - purchases)};
    };
    return query;
}

// Lists the values a party filter can pick from: numbers with names, or the distinct provinces,
// cust_add5 values or grades of customers or suppliers.
Query partyPickList(Party party, PartyCriterion criterion)
{
    const QString table = party == Party::Customers ? QStringLiteral(" from customer ") : QStringLiteral(" from supply ");
    Query query;
    switch (criterion) {
    case PartyCriterion::Code:
    case PartyCriterion::Name: {
        const bool code = criterion == PartyCriterion::Code;
        query.fields = {QStringLiteral("cust_no"), QStringLiteral("cust_name")};
        query.columns = {column(QStringLiteral("cust_no"), QStringLiteral("รหัส")),
                         column(QStringLiteral("cust_name"), QStringLiteral("ชื่อ"))};
        // Bytewise is a placeholder that walk() swaps for the dialect's bytewise collation, so the
        // sort does not depend on each engine's own text order.
        query.sql << QStringLiteral(" select cust_no, cust_name ") + table
                  << (code ? QString(QStringLiteral(" order by cust_no ") + Bytewise)
                           : QString(QStringLiteral(" order by cust_name ") + Bytewise + QStringLiteral(", cust_no ") + Bytewise));
        break;
    }
    case PartyCriterion::Province:
    case PartyCriterion::Add5:
    case PartyCriterion::Grade: {
        // Province, Add5 and Grade each list one column's distinct values, sorted bytewise.
        const QString field = criterion == PartyCriterion::Province ? QStringLiteral("cust_add4")
                              : criterion == PartyCriterion::Add5   ? QStringLiteral("cust_add5")
                                                                    : QStringLiteral("cust_group");
        const QString title = criterion == PartyCriterion::Province ? QStringLiteral("จังหวัด")
                              : criterion == PartyCriterion::Add5   ? QStringLiteral("-----")
                                                                    : QStringLiteral("เกรด");
        query.fields = {field};
        query.columns = {column(field, title)};
        query.sql << QStringLiteral(" select distinct ") + field + table
                  << QStringLiteral(" order by ") + field + Bytewise;
        break;
    }
    }
    return query;
}

// Lists customers or suppliers filtered on the criterion's field, with address lines for labels
// composed by `finish`.
Query parties(Party party, PartyCriterion criterion, const std::optional<QString> &first,
              const std::optional<QString> &last)
{
    Query query;
    query.fields = {QStringLiteral("cust_no"),   QStringLiteral("cust_name"), QStringLiteral("cust_add1"),
                    QStringLiteral("cust_add2"), QStringLiteral("cust_add4"), QStringLiteral("cust_add5"),
                    QStringLiteral("cust_zip"),  QStringLiteral("cust_group"), QStringLiteral("m_name"),
                    QStringLiteral("m_line1"),   QStringLiteral("m_line2"),   QStringLiteral("m_line3"),
                    QStringLiteral("m_address")};
    query.columns = {column(QStringLiteral("cust_no"), QStringLiteral("รหัส")),
                     column(QStringLiteral("cust_name"), QStringLiteral("ชื่อ")),
                     column(QStringLiteral("cust_add1"), QStringLiteral("ที่อยู่")),
                     column(QStringLiteral("cust_add2"), QStringLiteral("ที่อยู่ (ต่อ)")),
                     column(QStringLiteral("cust_add4"), QStringLiteral("จังหวัด")),
                     column(QStringLiteral("cust_zip"), QStringLiteral("รหัสไปรษณีย์")),
                     column(QStringLiteral("cust_group"), QStringLiteral("เกรด"))};
    // The five empty strings are m_name, m_line1 to m_line3 and m_address, filled in by `finish`.
    query.sql << QStringLiteral(" select cust_no, cust_name, cust_add1, cust_add2, cust_add4, cust_add5, cust_zip, ")
              << QStringLiteral("        cust_group, '', '', '', '', '' ")
              << (party == Party::Customers ? QStringLiteral(" from customer ") : QStringLiteral(" from supply "))
              << QStringLiteral(" where 1 = 1 ");
    // Name and Province filter on a prefix. Code, Add5 and Grade filter on a range.
    const bool prefix = criterion == PartyCriterion::Name || criterion == PartyCriterion::Province;
    const QString field = criterion == PartyCriterion::Code       ? QStringLiteral("cust_no")
                          : criterion == PartyCriterion::Name     ? QStringLiteral("cust_name")
                          : criterion == PartyCriterion::Province ? QStringLiteral("cust_add4")
                          : criterion == PartyCriterion::Add5     ? QStringLiteral("cust_add5")
                                                                  : QStringLiteral("cust_group");
    if (prefix) {
        // A prefix matches as typed, letter case included; an empty one matches all.
        const QString text = last.value_or(QString());
        if (!text.isEmpty()) {
            // Compares the field's first :plength characters with the text. For example, a prefix
            // of "Ban" binds a length of 3.
            query.sql << QStringLiteral(" and substr(") + field + QStringLiteral(", 1, :plength) = :pprefix ");
            query.parameters += {{QStringLiteral(":plength"), int(text.size())}, {QStringLiteral(":pprefix"), text}};
        }
    } else {
        // Ends given the wrong way round are swapped; an end not given leaves that side open.
        std::optional<QString> low = first, high = last;
        // The ends are compared as UTF-8 bytes, in step with the bytewise ordering the SQL
        // applies. For example, "Z" to "A" becomes "A" to "Z".
        if (low && high && low->toUtf8() > high->toUtf8())
            std::swap(low, high);
        if (low) {
            query.sql << QStringLiteral(" and ") + field + Bytewise + QStringLiteral(" >= :pbegin ");
            query.parameters.append({QStringLiteral(":pbegin"), *low});
        }
        if (high) {
            query.sql << QStringLiteral(" and ") + field + Bytewise + QStringLiteral(" <= :pend ");
            query.parameters.append({QStringLiteral(":pend"), *high});
        }
    }
    // The criterion's field comes first and the number second, both bytewise, so equal values keep
    // a fixed order.
    query.sql << QStringLiteral(" order by ") + field + Bytewise + QStringLiteral(", cust_no ") + Bytewise;
    // For example, a province of "X" and a zip of "10110" give m_line3 "X  10110". m_address joins
    // add1 and the trimmed add2 with nothing between them.
    query.finish = [](QVariantList &row) {
        // Fields: 1 name, 2 add1, 3 add2, 4 add4, 6 zip; 8.. the composed lines.
        const QString line2 = row[3].toString().trimmed();
        row[8] = row[1].toString();
        row[9] = row[2].toString();
        row[10] = line2;
        row[11] = QString(row[4].toString().trimmed() + QStringLiteral("  ") + row[6].toString().trimmed());
        row[12] = QString(row[2].toString() + line2);
    };
    return query;
}

// Lists the VAT invoices of one side in a tax month; on the sales side, the credit and debit notes
// of the month are joined in with a union. Each row gets a running number and its value and tax.
Query vatInvoices(BillSide side, const Period &period)
{
    const bool purchases = side == BillSide::Purchases;
    const BillKind vatKind = BillKind::of(side, true);
    const BillTables tables = vatKind.tables();
    Query query;
    query.fields = {QStringLiteral("m_no"), QStringLiteral("bill_date"), QStringLiteral("bill_no")};
    // The fields differ by side: purchases carry the supplier's invoice date and number, sales
    // carry the referenced invoice. Lookups by name therefore yield -1 for a field the side lacks.
    if (purchases)
        query.fields += {QStringLiteral("sup_inv_date"), QStringLiteral("sup_inv_no")};
    else
        query.fields += {QStringLiteral("ref_bill_no")};
    query.fields += {QStringLiteral("cust_name"), QStringLiteral("cust_card"), QStringLiteral("cust_branch"),
                     QStringLiteral("m_branch"),  QStringLiteral("discount"),  QStringLiteral("m_lines_total"),
                     QStringLiteral("m_lines_tax"), QStringLiteral("m_cancelled"), QStringLiteral("m_value"),
                     QStringLiteral("m_vat")};
    query.columns = {column(QStringLiteral("m_no"), QStringLiteral("ลำดับ"), ColumnKind::Number, Align::Center),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center)};
    if (purchases)
        query.columns += {column(QStringLiteral("sup_inv_date"), QStringLiteral("วันที่ใบกำกับภาษี"), ColumnKind::Date,
                                 Align::Center),
                          column(QStringLiteral("sup_inv_no"), QStringLiteral("เลขที่ใบกำกับภาษี")),
                          column(QStringLiteral("bill_no"), QStringLiteral("เลขที่ใบสำคัญ"), ColumnKind::Text, Align::Center)};
    else
        query.columns += {column(QStringLiteral("bill_no"), QStringLiteral("เลขที่ใบกำกับภาษี"), ColumnKind::Text,
                                 Align::Center),
                          column(QStringLiteral("ref_bill_no"), QStringLiteral("อ้างอิงใบกำกับภาษี"), ColumnKind::Text,
                                 Align::Center)};
    query.columns += {column(QStringLiteral("cust_name"), purchases ? QStringLiteral("ชื่อผู้ขายสินค้า/ผู้ให้บริการ")
                                                                      : QStringLiteral("ชื่อผู้ซื้อสินค้า/ผู้รับบริการ")),
                      column(QStringLiteral("cust_card"), QStringLiteral("เลขประจำตัวผู้เสียภาษี"), ColumnKind::Text,
                             Align::Center),
                      column(QStringLiteral("m_branch"), QStringLiteral("สถานประกอบการ"), ColumnKind::Text, Align::Center),
                      column(QStringLiteral("m_value"), QStringLiteral("มูลค่าสินค้า/บริการ"), ColumnKind::Money, Align::Right),
                      column(QStringLiteral("m_vat"), QStringLiteral("ภาษีมูลค่าเพิ่ม"), ColumnKind::Money,
                             Align::Right)};
    // The party's branch column may be absent from the database, in which case it resolves through
    // columnOrNull.
    const QString branch = laterColumn(tables.party, QStringLiteral("cust_branch"), QStringLiteral("p.cust_branch"));
    // The bill's own amounts, by the bill's rule: every line of the bill added as it is
    // stored (a line's tax unrounded), the way its printout adds them.
    const QString linesOfBill = QStringLiteral(" from ") + tables.line + QStringLiteral(" l where l.bill_no = h.bill_no) ");
    // Wrapped in an outer select so the union's rows can be sorted together under the alias `r`.
    query.sql << QStringLiteral(" select * from ( select 0 as m_no, h.bill_date as bill_date, h.bill_no as bill_no, ");
    if (purchases)
        query.sql << laterColumn(tables.header, QStringLiteral("sup_inv_date"), QStringLiteral("h.sup_inv_date"))
                         + QStringLiteral(", ")
                  << laterColumn(tables.header, QStringLiteral("sup_inv_no"), QStringLiteral("h.sup_inv_no"))
                         + QStringLiteral(", ");
    else
        query.sql << QStringLiteral(" null as ref_bill_no, ");
    // Purchases select null for the cancel flag, so a purchase never matches Cancelled.
    query.sql << QStringLiteral(" p.cust_name, p.cust_card, ") + branch + QStringLiteral(", '', h.discount, ")
              << QStringLiteral(" (select sum(l.total) ") + linesOfBill + QStringLiteral(", ")
              << QStringLiteral(" (select sum(") + lineTaxInSql(QStringLiteral("l.total"), QStringLiteral("l.tax_rate"))
                     + QStringLiteral(") ") + linesOfBill + QStringLiteral(", ")
              << (purchases ? QStringLiteral("null")
                            : laterColumn(tables.header, QStringLiteral("fg_cancel"), QStringLiteral("h.fg_cancel")))
                     + QStringLiteral(", 0, 0 ")
              << QStringLiteral(" from ") + tables.header + QStringLiteral(" h ")
              << QStringLiteral(" left join ") + tables.party + QStringLiteral(" p on p.cust_no = h.cust_no ")
              << QStringLiteral(" where ") + BillKind::digitInSql(QStringLiteral("h.bill_no")) + QStringLiteral(" = :pkind ")
              << QStringLiteral(" and substr(h.bill_no, 1, 4) <> 'TEMP' ");
    query.parameters.append({QStringLiteral(":pkind"), vatKind.digit()});
    addPeriod(query, QStringLiteral("h.bill_date"), period);
    // Each note row fills the invoice columns: the note's number is used as bill_no, the invoice
    // it corrects as ref_bill_no, the discount is 0, and the signed diff and VAT take the places
    // of the lines' total and tax. The cancel flag is null.
    if (!purchases) {
        // The notes of the tax month, with the party of the invoice they correct.
        query.sql << QStringLiteral(" union all ")
                  << QStringLiteral(" select 0, n.note_date, n.note_no, n.bill_no, p.cust_name, p.cust_card, ") + branch
                         + QStringLiteral(", '', 0, ") + signedByNoteKind(QStringLiteral("n.diff")) + QStringLiteral(", ")
                         + signedByNoteKind(QStringLiteral("n.vat")) + QStringLiteral(", null, 0, 0 ")
                  << QStringLiteral(" from ") + laterTable(QStringLiteral("debt_note")) + QStringLiteral(" n ")
                  << QStringLiteral(" left join ") + tables.party + QStringLiteral(" p on p.cust_no = n.cust_no ")
                  << QStringLiteral(" where n.note_date >= :pnotes_begin and n.note_date <= :pnotes_end ");
        query.parameters += {{QStringLiteral(":pnotes_begin"), period.first}, {QStringLiteral(":pnotes_end"), period.last}};
    }
    // Notes and invoices are merged into one order by date, then by number bytewise.
    query.sql << QStringLiteral(" ) r order by r.bill_date, r.bill_no ") + Bytewise;

    // Indexes are looked up by name because the list of fields depends on the side.
    const auto at = [&query](const char *field) { return int(query.fields.indexOf(QLatin1String(field))); };
    struct Fields
    {
        int no, supplierInvoiceDate, name, card, branch, branchText, discount, linesTotal, linesTax, cancelled, value, vat;
    };
    const Fields f{at("m_no"),      at("sup_inv_date"), at("cust_name"),     at("cust_card"),
                   at("cust_branch"), at("m_branch"),   at("discount"),      at("m_lines_total"),
                   at("m_lines_tax"), at("m_cancelled"), at("m_value"),      at("m_vat")};
    // The counter is shared by every copy of `finish` and never reset by walk(), so the first row
    // the function sees is numbered 1, the next 2, and so on.
    auto number = std::make_shared<int>(0);
    query.finish = [f, number](QVariantList &row) {
        row[f.no] = ++*number;
        // A supplier's invoice without a date (the empty date) shows none.
        if (f.supplierInvoiceDate >= 0 && !row[f.supplierInvoiceDate].toDate().isValid())
            row[f.supplierInvoiceDate] = QVariant();
        // A cancelled invoice keeps its number and date but is shown with no party and with zero
        // value and tax.
        if (row[f.cancelled].toString() == Cancelled) {
            // Kept for its number: no party, no value.
            row[f.name] = QStringLiteral("ยกเลิก");
            row[f.card] = row[f.branch] = QString();
            row[f.discount] = row[f.linesTotal] = row[f.linesTax] = 0.0;
        }
        row[f.branchText] = taxid::branchText(row[f.branch].toString());
        const double discount = row[f.discount].toDouble();
        // The value is the lines' total less the bill's discount, rounded to the satang; lines
        // totalling 1,070.00 with a discount of 70.00 give 1,000.00.
        row[f.value] = baht(satang(row[f.linesTotal].toDouble() - discount));
        // The tax is the sum of the unrounded line taxes, rounded once per bill.
        row[f.vat] = baht(satang(row[f.linesTax].toDouble()));
    };
    // The raw amounts, the branch code and the cancel flag are dropped; m_branch, m_value and
    // m_vat carry them in printed form.
    query.inputs = {QStringLiteral("cust_branch"), QStringLiteral("discount"), QStringLiteral("m_lines_total"),
                    QStringLiteral("m_lines_tax"), QStringLiteral("m_cancelled")};
    return query;
}

// Lists credit and debit notes in a period, with their amounts signed and their kind and reason in
// words.
Query notes(const Period &period)
{
    Query query;
    query.fields = {QStringLiteral("note_no"),     QStringLiteral("note_date"), QStringLiteral("m_kind"),
                    QStringLiteral("bill_no"),     QStringLiteral("bill_date"), QStringLiteral("cust_name"),
                    QStringLiteral("m_diff"),      QStringLiteral("m_vat"),     QStringLiteral("m_total"),
                    QStringLiteral("m_reason"),    QStringLiteral("note_kind"), QStringLiteral("diff"),
                    QStringLiteral("vat"),         QStringLiteral("reason"),    QStringLiteral("reason_note")};
    query.columns = {column(QStringLiteral("note_no"), QStringLiteral("เลขที่"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("note_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("m_kind"), QStringLiteral("ประเภท")),
                     column(QStringLiteral("bill_no"), QStringLiteral("ใบกำกับภาษีเลขที่"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("bill_date"), QStringLiteral("ลงวันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("cust_name"), QStringLiteral("ชื่อลูกค้า")),
                     column(QStringLiteral("m_diff"), QStringLiteral("มูลค่าส่วนต่าง"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_vat"), QStringLiteral("ภาษีมูลค่าเพิ่ม"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_total"), QStringLiteral("รวมเงิน"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_reason"), QStringLiteral("เหตุผล"))};
    // The zeros and empty strings are m_kind, m_diff, m_vat, m_total and m_reason, filled by
    // `finish` from the raw fields that follow them.
    query.sql << QStringLiteral(" select n.note_no, n.note_date, '', n.bill_no, n.bill_date, c.cust_name, 0, 0, 0, '', ")
              << QStringLiteral("        n.note_kind, n.diff, n.vat, n.reason, n.reason_note ")
              << QStringLiteral(" from ") + laterTable(QStringLiteral("debt_note")) + QStringLiteral(" n ")
              << QStringLiteral(" left join customer c on c.cust_no = n.cust_no where 1 = 1 ");
    addPeriod(query, QStringLiteral("n.note_date"), period);
    // Notes sort by date, then by number bytewise.
    query.sql << QStringLiteral(" order by n.note_date, n.note_no ") + Bytewise;
    query.finish = [](QVariantList &row) {
        // Fields: 2 kind, 6-8 amounts, 9 reason; 10 note_kind, 11 diff, 12 vat, 13-14 reason.
        Note note;
        // An unknown kind code is treated as a credit note.
        note.kind = notekind::fromCode(row[10].toString()).value_or(NoteKind::Credit);
        note.difference = satang(row[11].toDouble());
        note.vat = satang(row[12].toDouble());
        note.reason = row[13].toString();
        note.reasonNote = row[14].toString();
        // For example, a credit note with a diff of 200.00 and VAT of 14.00 prints -200.00 and
        // -14.00, and its total() negated; a debit note keeps the positive signs.
        const int sign = note.kind == NoteKind::Credit ? -1 : 1;
        row[2] = notekind::title(note.kind);
        row[6] = baht(sign * note.difference);
        row[7] = baht(sign * note.vat);
        row[8] = baht(sign * note.total());
        row[9] = note.reasonText();
    };
    // The raw kind, amounts and reasons are dropped after use.
    query.inputs = {QStringLiteral("note_kind"), QStringLiteral("diff"), QStringLiteral("vat"), QStringLiteral("reason"),
                    QStringLiteral("reason_note")};
    return query;
}

// Builds a stock card per stocked product: a brought-forward row, the posted moves in the period,
// and a closing row. Both balances are derived backwards from today's stock on hand.
Query stockCard(const Period &period, const std::optional<QString> &productNo)
{
    Query query;
    query.fields = {QStringLiteral("pro_no"),  QStringLiteral("pro_name"), QStringLiteral("pro_unit"),
                    QStringLiteral("m_part"),  QStringLiteral("move_date"), QStringLiteral("bill_no"),
                    QStringLiteral("m_side"),  QStringLiteral("m_line"),   QStringLiteral("m_entry"),
                    QStringLiteral("qty_in"),  QStringLiteral("qty_out"),  QStringLiteral("balance")};
    query.columns = {column(QStringLiteral("pro_no"), QStringLiteral("รหัสสินค้า")),
                     column(QStringLiteral("pro_name"), QStringLiteral("ชื่อสินค้า")),
                     column(QStringLiteral("pro_unit"), QStringLiteral("หน่วย"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("move_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("bill_no"), QStringLiteral("เลขที่เอกสาร"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("m_entry"), QStringLiteral("รายการ")),
                     column(QStringLiteral("qty_in"), QStringLiteral("รับ"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("qty_out"), QStringLiteral("จ่าย"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("balance"), QStringLiteral("คงเหลือ"), ColumnKind::Number, Align::Right)};
    // The posted lines of both sides dated on or after the first day (a line is dated by
    // its bill's header; by the day it was keyed only when the bill has none). Each side
    // is read through its date index: headers by date, then lines with no header.
    QStringList moves;
    // Every select needs parameter names of its own, so a counter numbers them :pfrom1 to :pfrom4.
    int parameter = 0;
    for (const BillSide side : {BillSide::Purchases, BillSide::Sales}) {
        const BillTables tables = BillKind::tablesOf(side);
        const bool in = side == BillSide::Purchases;
        // Only lines whose stk_post equals the value the side's non-VAT kind gives for "1" are
        // taken as posted.
        const QString posted = QString::number(BillKind::of(side, false).stockPost(QStringLiteral("1")));
        // Purchases put the quantity in qty_in and sales in qty_out; a null quantity counts as 0.
        const QString quantities = in ? QStringLiteral("coalesce(l.qty, 0), 0 ") : QStringLiteral("0, coalesce(l.qty, 0) ");
        const QString sideNo = in ? QStringLiteral("0") : QStringLiteral("1");
        const QString byHeader = QStringLiteral(":pfrom%1").arg(++parameter);
        const QString byLine = QStringLiteral(":pfrom%1").arg(++parameter);
        // The first select dates lines by their header. The second takes only lines with no header
        // and dates them by the line's own date.
        moves << QStringLiteral(" select l.accessory_no, h.bill_date as move_date, l.bill_no, %1 as side, l.bill_id, %2 "
                                " from %3 h join %4 l on l.bill_no = h.bill_no "
                                " where h.bill_date >= %5 and l.stk_post = %6 ")
                     .arg(sideNo, quantities, tables.header, tables.line, byHeader, posted)
              << QStringLiteral(" select l.accessory_no, l.bill_date, l.bill_no, %1, l.bill_id, %2 from %3 l "
                                " where l.bill_date >= %4 and l.stk_post = %5 "
                                " and not exists (select 1 from %6 h where h.bill_no = l.bill_no) ")
                     .arg(sideNo, quantities, tables.line, byLine, posted, tables.header);
        // Both selects start at the period's first day.
        query.parameters += {{byHeader, period.first}, {byLine, period.first}};
    }
    // Parts returned on credit notes come back in on the note's date, after the day's
    // bills (side 2).
    moves << QStringLiteral(" select l.accessory_no, n.note_date, n.note_no, 2, l.line_id, coalesce(l.qty, 0), 0 "
                            " from %1 n join %2 l on l.note_no = n.note_no "
                            " where n.note_date >= :pfrom_notes and l.stk_post = 2 ")
                 .arg(laterTable(QStringLiteral("debt_note")), laterTable(QStringLiteral("debt_line")));
    // Note returns also start at the first day; there is no upper bound here, because later_moves
    // needs the moves after the last day too.
    query.parameters.append({QStringLiteral(":pfrom_notes"), period.first});
    const QString row = QStringLiteral(" s.pro_no, s.pro_name, s.pro_unit, ");
    // later_moves gives each product its net movement from the first day on (from_first) and its
    // net movement after the last day (after_last).
    query.sql << QStringLiteral(" with moves (accessory_no, move_date, bill_no, side, bill_id, qty_in, qty_out) as ( ")
              << moves.join(QStringLiteral(" union all "))
              << QStringLiteral(" ), ")
              // Per product, the lines from the first day on, and those after the last day.
              << QStringLiteral(" later_moves as (select accessory_no, sum(qty_in - qty_out) as from_first, ")
              << QStringLiteral("   sum(case when move_date > :plast1 then qty_in - qty_out else 0 end) as after_last ")
              << QStringLiteral("   from moves group by accessory_no), ")
              << QStringLiteral(" stocked as (select p.pro_no, p.pro_name, p.pro_unit, ") + stock::onHandExpression()
                     + QStringLiteral(" as on_hand from product p ") + stock::groupedJoins()
              << QStringLiteral("   where p.cut_stock = '1' ");
    // When a product number is given, the card covers that product only.
    if (productNo) {
        query.sql << QStringLiteral(" and p.pro_no = :pproduct ");
        query.parameters.append({QStringLiteral(":pproduct"), *productNo});
    }
    // Parts 0, 1 and 2 are the brought-forward row, the moves up to the last day, and the closing
    // row. For example, with 50 on hand, +20 and -5 within the period and +10 after it, from_first
    // is 25 and after_last is 10: the card opens at 25, runs to 45 and then 40, and closes at 50 -
    // 10 = 40.
    query.sql << QStringLiteral(" ) ")
              << QStringLiteral(" select * from ( ")
              << QStringLiteral("   select ") + row + QStringLiteral(" 0 as part, null as move_date, null as bill_no, ")
              << QStringLiteral("     null as side, null as bill_id, '' as entry, null as qty_in, null as qty_out, ")
              << QStringLiteral("     s.on_hand - coalesce(a.from_first, 0) as balance ")
              << QStringLiteral("   from stocked s left join later_moves a on a.accessory_no = s.pro_no ")
              << QStringLiteral("   union all ")
              << QStringLiteral("   select ") + row + QStringLiteral(" 1, m.move_date, m.bill_no, m.side, m.bill_id, '', ")
              << QStringLiteral("     m.qty_in, m.qty_out, null ")
              << QStringLiteral("   from stocked s join moves m on m.accessory_no = s.pro_no where m.move_date <= :plast2 ")
              << QStringLiteral("   union all ")
              << QStringLiteral("   select ") + row + QStringLiteral(" 2, null, null, null, null, '', null, null, ")
              << QStringLiteral("     s.on_hand - coalesce(a.after_last, 0) ")
              << QStringLiteral("   from stocked s left join later_moves a on a.accessory_no = s.pro_no ")
              << QStringLiteral(" ) r order by r.pro_no ") + Bytewise
                     + QStringLiteral(", r.part, r.move_date, r.side, r.bill_no ") + Bytewise + QStringLiteral(", r.bill_id ");
    // The two placeholders for the last day bind the same date.
    query.parameters += {{QStringLiteral(":plast1"), period.last}, {QStringLiteral(":plast2"), period.last}};

    // The running balance: from the quantity brought forward, each line in and out.
    auto balance = std::make_shared<double>(0);
    // Row order makes the running balance work: each product's part 0 comes first and resets it.
    // Index 3 is m_part, 4 the date, 6 m_side, 8 the entry text, 9 and 10 the quantities, 11 the
    // balance.
    query.finish = [period, balance](QVariantList &row) {
        switch (row[3].toInt()) {
        case 0:
            *balance = row[11].toDouble();
            row[4] = period.first;
            row[8] = QStringLiteral("ยอดยกมา");
            break;
        case 1:
            *balance += row[9].toDouble() - row[10].toDouble();
            row[11] = *balance;
            // A line is either out (service/sale, side 1) or in: the other column stays blank.
            row[row[6].toInt() == 1 ? 9 : 10] = QVariant();
            if (row[6].toInt() == 2)
                row[8] = QStringLiteral("รับคืนตามใบลดหนี้");
            break;
        default:
            // The closing row keeps the balance the SQL computed, which matches the running one
            // when no moves are missing.
            row[4] = period.last;
            row[8] = QStringLiteral("ยอดคงเหลือ");
            break;
        }
    };
    // The part, side and line id only steer the order and `finish`, so they are dropped.
    query.inputs = {QStringLiteral("m_part"), QStringLiteral("m_side"), QStringLiteral("m_line")};
    return query;
}


namespace {

// The end of a period's last day, for a date and time compared with it.
QDateTime endOfDay(const QDate &day) { return QDateTime(day, QTime(23, 59, 59, 999)); }

// A field's place in a query's fields.
std::function<int(const char *)> placeIn(const Query &query)
{
    // The fields are copied into the lambda, so the lookup stays usable after the query has moved
    // on.
    return [fields = query.fields](const char *field) { return int(fields.indexOf(QLatin1String(field))); };
}

} // namespace

// Lists unpaid service/sale bills as of a date, optionally for one customer, with the amount due
// and its age bucket.
Query receivables(const QDate &asOf, const std::optional<QString> &custNo)
{
    Query query;
    query.fields = {QStringLiteral("cust_no"),    QStringLiteral("cust_name"),  QStringLiteral("bill_no"),
                    QStringLiteral("bill_date"),  QStringLiteral("due_date"),   QStringLiteral("m_charged"),
                    QStringLiteral("m_paid"),     QStringLiteral("m_withheld"), QStringLiteral("m_due"),
                    QStringLiteral("m_days"),     QStringLiteral("m_current"),  QStringLiteral("m_1_30"),
                    QStringLiteral("m_31_60"),    QStringLiteral("m_61_90"),    QStringLiteral("m_over_90"),
                    QStringLiteral("cust_add1"),  QStringLiteral("cust_add2"),  QStringLiteral("cust_add4"),
                    QStringLiteral("cust_zip")};
    query.columns = {column(QStringLiteral("cust_no"), QStringLiteral("รหัสลูกค้า")),
                     column(QStringLiteral("cust_name"), QStringLiteral("ชื่อลูกค้า")),
                     column(QStringLiteral("bill_no"), QStringLiteral("เลขที่บิล"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("due_date"), QStringLiteral("ครบกำหนด"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("m_charged"), QStringLiteral("ยอดตามบิล"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_paid"), QStringLiteral("ชำระแล้ว"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_withheld"), QStringLiteral("ภาษีถูกหัก ณ ที่จ่าย"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_due"), QStringLiteral("ค้างชำระ"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_days"), QStringLiteral("เกินกำหนด (วัน)"), ColumnKind::Number, Align::Right),
                     column(QStringLiteral("m_current"), QStringLiteral("ยังไม่ถึงกำหนด"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_1_30"), QStringLiteral("1–30 วัน"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_31_60"), QStringLiteral("31–60 วัน"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_61_90"), QStringLiteral("61–90 วัน"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_over_90"), QStringLiteral("เกิน 90 วัน"), ColumnKind::Money, Align::Right)};
    // Payments count up to the end of the day, whatever the hour they were taken.
    const QString paidBy = QStringLiteral(" from ") + laterTable(QStringLiteral("pay_bill")) + QStringLiteral(" s join ")
                           + laterTable(QStringLiteral("payment"))
                           + QStringLiteral(" p on p.rcpt_no = s.rcpt_no where s.bill_no = h.bill_no and p.pay_date <= :ppaid_by) ");
    query.sql << QStringLiteral(" select * from ( select h.cust_no as cust_no, c.cust_name as cust_name, ")
              << QStringLiteral(" h.bill_no as bill_no, h.bill_date as bill_date, h.due_date as due_date, ")
              << QStringLiteral(" h.grand_total + coalesce((select sum(") + signedByNoteKind(QStringLiteral("(n.diff + n.vat)"))
                     + QStringLiteral(") from ") + laterTable(QStringLiteral("debt_note"))
                     + QStringLiteral(" n where n.bill_no = h.bill_no and n.note_date <= :pnoted_by), 0) as m_charged, ")
              << QStringLiteral(" coalesce((select sum(s.amount) ") + paidBy + QStringLiteral(", 0) as m_paid, ")
              << QStringLiteral(" coalesce((select sum(s.wht) ") + paidBy + QStringLiteral(", 0) as m_withheld, ")
              << QStringLiteral(" 0 as m_due, 0 as m_days, 0 as m_current, 0 as m_1_30, 0 as m_31_60, 0 as m_61_90, ")
              << QStringLiteral(" 0 as m_over_90, c.cust_add1 as cust_add1, c.cust_add2 as cust_add2, ")
              << QStringLiteral(" c.cust_add4 as cust_add4, c.cust_zip as cust_zip ")
              << QStringLiteral(" from g_sale h left join customer c on c.cust_no = h.cust_no ")
              << QStringLiteral(" where substr(h.bill_no, 1, 4) <> 'TEMP' and h.bill_date <= :pas_of ")
              << QStringLiteral(" and h.fg_paid in ('0', '1') and ") + laterTableKept(QStringLiteral("pay_bill"))
              << counted(BillSide::Sales, QStringLiteral("h"));
    if (custNo)
        query.sql << QStringLiteral(" and h.cust_no = :pcust_no ");
    // Less than a satang left is paid.
    query.sql << QStringLiteral(" ) r where r.m_charged - r.m_paid - r.m_withheld >= 0.005 ")
              << QStringLiteral(" order by r.cust_name ") + Bytewise + QStringLiteral(", r.cust_no ") + Bytewise
                     + QStringLiteral(", r.bill_date, r.bill_no ") + Bytewise;
    // Payments are compared with a date and time; notes and bills with the date itself.
    query.parameters += {{QStringLiteral(":ppaid_by"), endOfDay(asOf)},
                         {QStringLiteral(":pnoted_by"), asOf},
                         {QStringLiteral(":pas_of"), asOf}};
    if (custNo)
        query.parameters.append({QStringLiteral(":pcust_no"), *custNo});

    const auto at = placeIn(query);
    struct Fields
    {
        int billDate, dueDate, charged, paid, withheld, due, days, firstBucket;
    };
    const Fields f{at("bill_date"), at("due_date"), at("m_charged"), at("m_paid"),
                   at("m_withheld"), at("m_due"),    at("m_days"),    at("m_current")};
    // Amounts are worked in satang, so the amount due is exact: 1,000.00 charged, 700.00 paid and
    // 30.00 withheld leave 270.00.
    query.finish = [f, asOf](QVariantList &row) {
        const qint64 charged = satang(row[f.charged].toDouble());
        const qint64 paid = satang(row[f.paid].toDouble());
        const qint64 withheld = satang(row[f.withheld].toDouble());
        row[f.charged] = baht(charged);
        row[f.paid] = baht(paid);
        row[f.withheld] = baht(withheld);
        row[f.due] = baht(charged - paid - withheld);
        const QDate due = dateOf(row[f.dueDate]);
        // Age is counted from the due date, or from the bill date when there is no due date. A
        // positive count means overdue.
        const qint64 days = (due.isValid() ? due : dateOf(row[f.billDate])).daysTo(asOf);
        row[f.days] = days > 0 ? QVariant(days) : QVariant();
        // For example, 45 days overdue falls in bucket 2 (31–60). Zero or fewer days go to the
        // current bucket and leave m_days blank.
        const int bucket = days <= 0 ? 0 : days <= 30 ? 1 : days <= 60 ? 2 : days <= 90 ? 3 : 4;
        // The five bucket fields must stay consecutive from m_current in `fields`; only the chosen
        // bucket holds the amount due.
        for (int i = 0; i < 5; ++i)
            row[f.firstBucket + i] = i == bucket ? row[f.due] : QVariant();
    };
    return query;
}

// Lists each bill share of each payment received in a period, with how it was paid.
Query payments(const Period &period)
{
    Query query;
    query.fields = {QStringLiteral("rcpt_no"), QStringLiteral("pay_date"), QStringLiteral("cust_no"),
                    QStringLiteral("cust_name"), QStringLiteral("bill_no"), QStringLiteral("m_method"),
                    QStringLiteral("ref"), QStringLiteral("m_amount"), QStringLiteral("m_wht"),
                    QStringLiteral("method")};
    query.columns = {column(QStringLiteral("rcpt_no"), QStringLiteral("เลขที่ใบเสร็จ"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("pay_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("cust_no"), QStringLiteral("รหัสลูกค้า")),
                     column(QStringLiteral("cust_name"), QStringLiteral("ชื่อลูกค้า")),
                     column(QStringLiteral("bill_no"), QStringLiteral("บิลเลขที่"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("m_method"), QStringLiteral("ชำระโดย")),
                     column(QStringLiteral("ref"), QStringLiteral("อ้างอิง")),
                     column(QStringLiteral("m_amount"), QStringLiteral("จำนวนเงิน"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_wht"), QStringLiteral("ภาษีหัก ณ ที่จ่าย"), ColumnKind::Money, Align::Right)};
    query.sql << QStringLiteral(" select p.rcpt_no, p.pay_date, p.cust_no, c.cust_name, s.bill_no, '', p.ref, ")
              << QStringLiteral(" s.amount, s.wht, p.method ")
              << QStringLiteral(" from ") + laterTable(QStringLiteral("payment")) + QStringLiteral(" p join ")
                     + laterTable(QStringLiteral("pay_bill")) + QStringLiteral(" s on s.rcpt_no = p.rcpt_no ")
              << QStringLiteral(" left join customer c on c.cust_no = p.cust_no ")
              << QStringLiteral(" where p.pay_date >= :pbegin and p.pay_date <= :pend ")
              << QStringLiteral(" order by p.pay_date, p.rcpt_no ") + Bytewise + QStringLiteral(", s.share_id ");
    // The end is the last day's final millisecond, so payments taken on that day at any hour are
    // included.
    query.parameters += {{QStringLiteral(":pbegin"), period.first}, {QStringLiteral(":pend"), endOfDay(period.last)}};
    const auto at = placeIn(query);
    const int methodText = at("m_method"), method = at("method"), amount = at("m_amount"), wht = at("m_wht");
    query.finish = [=](QVariantList &row) {
        // An unknown method code is shown as it is stored.
        const std::optional<PayMethod> how = paymethod::fromCode(row[method].toString());
        row[methodText] = how ? paymethod::caption(*how) : row[method].toString();
        row[amount] = baht(satang(row[amount].toDouble()));
        row[wht] = baht(satang(row[wht].toDouble()));
    };
    // The raw method code is dropped once m_method holds its caption.
    query.inputs = {QStringLiteral("method")};
    return query;
}

// Lists each bill share of a payment that had tax withheld in a period, with the base the tax was
// withheld from.
Query withholding(const Period &period)
{
    Query query;
    query.fields = {QStringLiteral("pay_date"), QStringLiteral("rcpt_no"), QStringLiteral("cust_name"),
                    QStringLiteral("cust_card"), QStringLiteral("wht_cert"), QStringLiteral("bill_no"),
                    QStringLiteral("m_base"), QStringLiteral("m_wht")};
    query.columns = {column(QStringLiteral("pay_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("rcpt_no"), QStringLiteral("เลขที่ใบเสร็จ"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("cust_name"), QStringLiteral("ผู้จ่ายเงิน (ลูกค้า)")),
                     column(QStringLiteral("cust_card"), QStringLiteral("เลขประจำตัวผู้เสียภาษี"), ColumnKind::Text,
                            Align::Center),
                     column(QStringLiteral("wht_cert"), QStringLiteral("เลขที่หนังสือรับรอง")),
                     column(QStringLiteral("bill_no"), QStringLiteral("บิลเลขที่"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("m_base"), QStringLiteral("จำนวนเงินที่จ่าย"), ColumnKind::Money, Align::Right),
                     column(QStringLiteral("m_wht"), QStringLiteral("ภาษีที่หักไว้"), ColumnKind::Money, Align::Right)};
    // The base is the bill's total without VAT, adjusted by the signed diffs of the bill's notes
    // dated up to the payment's date.
    query.sql << QStringLiteral(" select p.pay_date, p.rcpt_no, c.cust_name, c.cust_card, p.wht_cert, s.bill_no, ")
              << QStringLiteral(" h.grand_total - h.vat + coalesce((select sum(") + signedByNoteKind(QStringLiteral("n.diff"))
                     + QStringLiteral(") from ") + laterTable(QStringLiteral("debt_note"))
                     + QStringLiteral(" n where n.bill_no = s.bill_no and n.note_date <= p.pay_date), 0), s.wht ")
              << QStringLiteral(" from ") + laterTable(QStringLiteral("payment")) + QStringLiteral(" p join ")
                     + laterTable(QStringLiteral("pay_bill")) + QStringLiteral(" s on s.rcpt_no = p.rcpt_no ")
              << QStringLiteral(" left join g_sale h on h.bill_no = s.bill_no ")
              << QStringLiteral(" left join customer c on c.cust_no = p.cust_no ")
              << QStringLiteral(" where s.wht > 0 and p.pay_date >= :pbegin and p.pay_date <= :pend ")
              << QStringLiteral(" order by p.pay_date, p.rcpt_no ") + Bytewise + QStringLiteral(", s.share_id ");
    // As in payments(), the end covers the whole last day.
    query.parameters += {{QStringLiteral(":pbegin"), period.first}, {QStringLiteral(":pend"), endOfDay(period.last)}};
    const auto at = placeIn(query);
    const int base = at("m_base"), wht = at("m_wht");
    query.finish = [=](QVariantList &row) {
        row[base] = baht(satang(row[base].toDouble()));
        row[wht] = baht(satang(row[wht].toDouble()));
    };
    return query;
}

} // namespace queries

// Opens the store's own connection under the name "reports".
ReportStore::ReportStore(const DatabaseLocation &location) : db(location, QStringLiteral("reports")) {}

// Runs the query and returns every row handed on, in statement order.
ReportTable ReportStore::run(const Query &query)
{
    TableSink rows;
    walk(query, rows);
    return std::move(rows.table);
}

// Builds, binds and opens the statement, then streams each finished row to `sink` between begin()
// and end().
void ReportStore::walk(const Query &query, RowSink &sink)
{
    Statement statement(db);
    for (QString line : query.sql) {
        // Every occurrence of the Bytewise placeholder is replaced before the marks are resolved.
        line.replace(Bytewise, db.dialect().bytewiseCollation());
        statement << resolveLaterMarks(db, line);
    }
    // Names bound here must all appear in the SQL; each query gives names of its own to every
    // repeated use.
    for (const auto &[name, value] : query.parameters)
        statement.bind(name, value);
    statement.open();

    // The fields handed on: every one but the inputs of `finish`.
    QStringList handedOn;
    QList<int> handedOnAt;
    // Fields listed in `inputs` are read by `finish` and then left out; the others keep their
    // order.
    for (int i = 0; i < query.fields.size(); ++i)
        if (!query.inputs.contains(query.fields[i])) {
            handedOn.append(query.fields[i]);
            handedOnAt.append(i);
        }
    sink.begin(handedOn, query.columns);
    // Dates come as dates from one engine and as ISO text from the other.
    QList<bool> isDate;
    // Date fields are known only by the "_date" suffix of their name.
    for (const QString &field : query.fields)
        isDate.append(field.endsWith(QLatin1String("_date")));
    const int fieldCount = int(query.fields.size());
    // Rows in order share their dates in runs: each date column keeps its last reading.
    QList<QPair<QVariant, QVariant>> lastDates(fieldCount);
    QVariantList row;
    while (statement.next()) {
        row.clear();
        row.reserve(fieldCount);
        for (int i = 0; i < fieldCount; ++i) {
            QVariant value = statement.value(i);
            if (isDate[i] && !value.isNull()) {
                if (value != lastDates[i].first)
                    lastDates[i] = {value, dateOf(value)};
                value = lastDates[i].second;
            } else if (i == query.nameField) {
                value = value.toString().left(query.nameWidth);
            }
            row.append(std::move(value));
        }
        // `finish` sees every field, its inputs included, before any are dropped.
        if (query.finish)
            query.finish(row);
        QVariantList handed;
        handed.reserve(handedOnAt.size());
        // Values are moved out of `row`, which is cleared at the top of the next pass.
        for (const int at : std::as_const(handedOnAt))
            handed.append(std::move(row[at]));
        sink.take(std::move(handed));
    }
    // end() is called even when the statement returned no rows, so layouts still print their
    // headings.
    sink.end();
}

// Reads the first establishment row by of_id. With no row, it returns a default Establishment.
Establishment ReportStore::establishment()
{
    Statement statement(db);
    // The branch column may be missing, in which case it resolves through columnOrNull.
    statement << QStringLiteral(" select of_name, of_taxid, ")
                     + db.columnOrNull(QStringLiteral("crestsys"), QStringLiteral("of_branch"), QStringLiteral("of_branch"))
              << QStringLiteral(" from crestsys order by of_id ");
    statement.open();
    if (!statement.next())
        return {};
    return {statement.value(0).toString().trimmed(), statement.value(1).toString().trimmed(),
            statement.value(2).toString().trimmed()};
}

// Each list holds distinct values sorted by the engine's own order, not by the bytewise collation.
QStringList ReportStore::pickList(PickList list)
{
    Statement statement(db);
    switch (list) {
    case PickList::CustomerNumbers:
        statement << QStringLiteral(" select distinct cust_no from customer order by cust_no ");
        break;
    case PickList::ProductNames:
        statement << QStringLiteral(" select distinct pro_name from product order by pro_name ");
        break;
    case PickList::CustomerNames:
        statement << QStringLiteral(" select distinct cust_name from customer order by cust_name ");
        break;
    }
    statement.open();
    QStringList values;
    while (statement.next())
        values.append(statement.value(0).toString());
    return values;
}

// Sorted by name, with the number as a tie-break for equal names.
QList<Employee> ReportStore::employees()
{
    Statement statement(db);
    statement << QStringLiteral(" select sale_no, sale_name from sale order by sale_name, sale_no ");
    statement.open();
    QList<Employee> list;
    while (statement.next())
        list.append({statement.value(0).toString(), statement.value(1).toString()});
    return list;
}

} // namespace reports
