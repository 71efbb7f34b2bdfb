#include "data/schema.h"

#include <cmath>

#include <QDate>
#include <QDateTime>

namespace schema {

namespace {

Column text(const char *name, int length) { return {QString::fromLatin1(name), Type::Text, length}; }
Column of(const char *name, Type type) { return {QString::fromLatin1(name), type, 0}; }
Column later(Column column)
{
    column.addedLater = true;
    return column;
}

void texts(QList<Column> &columns, const char *stem, int from, int to, int length)
{
    for (int i = from; i <= to; ++i)
        columns.append({QString::fromLatin1(stem) + QString::number(i), Type::Text, length});
}

// The establishment columns that crestsys and sys_sys share, from of_id to of_logo.
QList<Column> establishmentColumns()
{
    QList<Column> c{of("of_id", Type::AutoInc), text("of_name", 80),  text("of_add0", 20),
                    text("of_add1", 80),        text("of_add2", 80),  text("of_add3", 80),
                    text("of_add4", 80),        text("of_zip", 5),    text("of_add5", 1),
                    text("of_taxid", 13),       text("of_tel", 25),   text("of_fax", 25),
                    text("of_email", 50),       of("of_menu", Type::Picture), text("of_phead", 1),
                    text("of_state", 1)};
    texts(c, "prefix", 1, 9, 4);
    texts(c, "line", 1, 5, 1);
    texts(c, "view", 1, 4, 1);
    texts(c, "head", 1, 4, 80);
    texts(c, "foot", 1, 4, 80);
    c.append(of("of_logo", Type::Picture));
    return c;
}

Table crestsys()
{
    Table t{QStringLiteral("crestsys"), establishmentColumns(), QStringLiteral("of_id"), {}};
    t.columns += {text("prn_type", 1),    of("prn_top", Type::Float),  of("prn_left", Type::Float),
                  text("prn_preview", 1), text("prn_logo", 1),         text("tax_status", 1),
                  text("com_port", 1),
                  // "00000" for the head office, "00001"... for a branch.
                  later(text("of_branch", 5)),
                  // The PromptPay ID payments are made to: a mobile number (10 digits), a
                  // tax ID (13) or an e-wallet ID (15); empty when the shop has none.
                  later(text("of_promptpay", 15))};
    t.indices = {{QStringLiteral("crestsys_of_name"), {QStringLiteral("of_name")}, true}};
    return t;
}

Table sysSys()
{
    Table t{QStringLiteral("sys_sys"), establishmentColumns(), QStringLiteral("of_id"), {}};
    t.columns += {text("bill_default", 1), text("prn_type", 1),   of("prn_top", Type::Float),
                  of("prn_left", Type::Float), text("prn_preview", 1), text("prn_logo", 1),
                  text("tax_status", 1),   of("tax_rate", Type::Float), text("com_port", 1),
                  text("skin1", 1),        text("skin2", 1)};
    texts(t.columns, "view", 5, 10, 1);
    // The pages a closed VAT bill prints: "0" the original only, "1" (or null) the
    // original and a copy.
    t.columns.append(later(text("prn_copy", 1)));
    // Whether the bill editing window may change a closed VAT service/sale bill (a tax
    // invoice issued): "0" not (it is put right by a credit or debit note or cancelled),
    // "1" (or null) it may.
    t.columns.append(later(text("edit_vat", 1)));
    t.indices = {{QStringLiteral("sys_sys_of_name"), {QStringLiteral("of_name")}, true}};
    return t;
}

Table que()
{
    Table t{QStringLiteral("que"), {}, {}, {}};
    for (const char *series : {"srv", "ord", "quo", "inv", "quo2", "ren", "ret"})
        for (const char *regime : {"_n", "_v"})
            t.columns.append({QStringLiteral("que_") + QLatin1String(series) + QLatin1String(regime),
                              Type::Text, 11});
    return t;
}

Table market()
{
    // passwd holds a salted hash of the password, never the password itself.
    Table t{QStringLiteral("market"),
            {text("usrname", 16), text("passwd", 128), text("name", 40), text("position", 20)},
            QStringLiteral("usrname"),
            {{QStringLiteral("market_usrname"), {QStringLiteral("usrname")}, true, true}}};
    for (int i = 1; i <= 30; ++i)
        t.columns.append({QStringLiteral("ac") + QString::number(i), Type::SmallInt, 0});
    return t;
}

QList<Column> partyColumns(int keyLength)
{
    return {text("cust_no", keyLength), text("cust_flag", 1),  text("cust_head", 6),
            text("cust_name", 100),     text("cust_card", 13), text("cust_birth", 10),
            text("cust_attn", 50),      text("cust_add1", 80), text("cust_add2", 80),
            text("cust_add4", 80),      text("cust_add5", 1),  text("cust_zip", 5),
            text("cust_tel", 25),       text("cust_fax", 25)};
}

Table customer()
{
    Table t{QStringLiteral("customer"), partyColumns(20), QStringLiteral("cust_no"), {}};
    t.columns += {text("cust_email", 80),  text("cust_cre", 6),      of("cust_disc", Type::Float),
                  text("cust_group", 1),   text("cust_brand", 40),   text("cust_type", 40),
                  text("cust_status", 100), text("cust_add_in", 100), text("cust_damage", 100),
                  text("cust_meter", 20),  of("cust_rem", Type::Memo),
                  // The branch of a party with a tax ID (cust_card): "00000" for its head office.
                  later(text("cust_branch", 5)),
                  // The most the customer may owe on credit sales, in baht; null or 0: no limit.
                  later(of("cust_limit", Type::Float))};
    t.indices = {{QStringLiteral("customer_cust_no"), {QStringLiteral("cust_no")}, true},
                 {QStringLiteral("customer_cust_name"), {QStringLiteral("cust_name")}}};
    return t;
}

Table supply()
{
    Table t{QStringLiteral("supply"), partyColumns(5), QStringLiteral("cust_no"), {}};
    t.columns += {text("cust_cre", 6), of("cust_disc", Type::Float), text("cust_group", 1),
                  later(text("cust_branch", 5))};
    t.indices = {{QStringLiteral("supply_cust_no"), {QStringLiteral("cust_no")}, true}};
    return t;
}

Table sale()
{
    return {QStringLiteral("sale"),
            {text("sale_no", 5), text("sale_name", 80), of("sale_com", Type::Float),
             text("sale_add1", 80), text("sale_add2", 80), text("sale_add4", 80),
             text("sale_zip", 5), text("sale_tel", 25), of("salary", Type::Float)},
            QStringLiteral("sale_no"),
            {{QStringLiteral("sale_sale_no"), {QStringLiteral("sale_no")}, true}}};
}

Table type()
{
    return {QStringLiteral("type"),
            {text("type_no", 5), text("type_name", 30)},
            QStringLiteral("type_no"),
            {{QStringLiteral("type_type_no"), {QStringLiteral("type_no")}, true}}};
}

Table product()
{
    Table t{QStringLiteral("product"),
            {text("pro_no", 15),     text("pro_name", 50),  text("pro_type", 3),
             text("animal", 30),     text("pro_pict", 16),  text("pro_unit", 10),
             text("pro_group", 5),   text("father", 50),    text("mother", 50),
             of("birth", Type::Date), text("sex", 6),       text("color", 20),
             text("attrib", 40),     of("pro_bprice", Type::Float), of("pro_sprice", Type::Float)},
            QStringLiteral("pro_no"),
            {}};
    for (int i = 2; i <= 5; ++i)
        t.columns.append({QStringLiteral("pro_sp") + QString::number(i), Type::Float, 0});
    t.columns += {of("earn", Type::Float),      text("fg_vat", 1),     text("tax_status", 1),
                  of("tax_rate", Type::Float),  text("cut_stock", 1),  text("warn_term", 10),
                  of("pro_total", Type::Float), text("pro_pack", 15),  of("pro_rorder", Type::Float),
                  of("pro_memo", Type::Memo),   text("fp", 1)};
    // product_name_key serves the finder's pages by name: it orders by the name with
    // nameless products first, then by code, in one index walk on both engines.
    t.indices = {{QStringLiteral("product_pro_no"), {QStringLiteral("pro_no")}, true},
                 {QStringLiteral("product_pro_name"), {QStringLiteral("pro_name")}},
                 {QStringLiteral("product_name_key"), {QStringLiteral("(coalesce(pro_name, ''))"), QStringLiteral("pro_no")}}};
    return t;
}

Table billHeader(const char *name)
{
    const QString n = QString::fromLatin1(name);
    return {n,
            {of("bill_id", Type::AutoInc), text("bill_no", 11),     of("bill_date", Type::Date),
             text("cust_no", 20),          text("credit_rate", 20), of("beg_date", Type::Date),
             of("due_date", Type::Date),   of("end_date", Type::DateTime), of("total", Type::Float),
             of("discount", Type::Float),  of("aft_discount", Type::Float), of("vat", Type::Float),
             of("grand_total", Type::Float), text("sale_no", 5),    text("fg_paid", 1),
             of("app_date", Type::Date),   text("app_for", 100),    text("status", 100),
             text("add_in", 100),          text("damage", 100),     text("meter", 20),
             of("rem", Type::Memo)},
            QStringLiteral("bill_id"),
            {{n + QStringLiteral("_bill_no"), {QStringLiteral("bill_no")}, true},
             {n + QStringLiteral("_bill_date"), {QStringLiteral("bill_date")}},
             {n + QStringLiteral("_cust_no"), {QStringLiteral("cust_no")}},
             {n + QStringLiteral("_app_date"), {QStringLiteral("app_date")}}}};
}

// A service/sale bill may be cancelled (a tax invoice issued with wrong particulars):
// fg_cancel "1" keeps it, its number and lines, out of every sum. The bill issued in
// its place names it in `replaces`.
Table saleHeader()
{
    Table t = billHeader("g_sale");
    t.columns += {later(text("fg_cancel", 1)), later(text("replaces", 11))};
    return t;
}

// Stock-in bills also keep the supplier's own tax invoice: its number and date.
Table purchaseHeader()
{
    Table t = billHeader("g_buy");
    t.columns += {later(text("sup_inv_no", 20)), later(of("sup_inv_date", Type::Date))};
    return t;
}

Table billLines(const char *name)
{
    const QString n = QString::fromLatin1(name);
    return {n,
            {of("bill_id", Type::AutoInc), text("bill_no", 11),        of("bill_date", Type::Date),
             text("cust_no", 20),          text("accessory_no", 15),   text("accessory_name", 45),
             text("accessory_type", 1),    text("accessory_sn", 40),   of("qty", Type::Float),
             text("unit_name", 10),        of("price", Type::Float),   of("disc_rate", Type::Float),
             text("tax_status", 1),        of("tax_rate", Type::Float), text("warn_term", 10),
             text("warn_date", 10),        of("total", Type::Float),   text("p_bill", 11),
             text("fg_clear", 1),          text("fg_end", 1),          of("stk_post", Type::Float),
             text("proj_no", 10),          text("sale_no", 5),         text("staff_no", 5),
             text("cut_stock", 1),         text("proj_type", 3)},
            QStringLiteral("bill_id"),
            {{n + QStringLiteral("_bill_no"), {QStringLiteral("bill_no")}},
             // qty in the index lets stock sums be read from the index alone.
             {n + QStringLiteral("_stock"), {QStringLiteral("accessory_no"), QStringLiteral("stk_post"), QStringLiteral("qty")}},
             {n + QStringLiteral("_bill_date"), {QStringLiteral("bill_date")}},
             // A party's held lines (fg_clear "1") without reading its whole history.
             {n + QStringLiteral("_cust_held"), {QStringLiteral("cust_no"), QStringLiteral("fg_clear")}}}};
}

// Credit notes (note_kind "C") and debit notes ("D") of closed VAT service/sale bills:
// the note's own number and date, the invoice it corrects (number, date, party), the
// invoice's value before the note (old_value), the correct value (new_value), their
// difference and the VAT on it, all in baht rounded to the satang, and why.
Table debtNote()
{
    Table t{QStringLiteral("debt_note"),
            {of("note_id", Type::AutoInc), text("note_no", 11),   text("note_kind", 1),
             of("note_date", Type::Date),  text("bill_no", 11),   of("bill_date", Type::Date),
             text("cust_no", 20),          of("old_value", Type::Float), of("new_value", Type::Float),
             of("diff", Type::Float),      of("vat", Type::Float), text("reason", 60),
             text("reason_note", 200),     text("usrname", 16),   of("end_date", Type::DateTime)},
            QStringLiteral("note_id"),
            {{QStringLiteral("debt_note_note_no"), {QStringLiteral("note_no")}, true},
             {QStringLiteral("debt_note_bill_no"), {QStringLiteral("bill_no")}},
             {QStringLiteral("debt_note_note_date"), {QStringLiteral("note_date")}}}};
    t.addedLater = true;
    return t;
}

// The lines of a note: goods returned (line_kind "R"), a price changed on a line of the
// invoice ("P", qty units by `price` each) or an amount off or on the whole invoice
// ("B"). src_id is the invoice line's bill_id (none for "B"). A returned part counted in
// stock has stk_post 2: it is back in stock through the stock sums; any other line 5.
Table debtLine()
{
    Table t{QStringLiteral("debt_line"),
            {of("line_id", Type::AutoInc), text("note_no", 11),      text("line_kind", 1),
             of("src_id", Type::Integer),  text("accessory_no", 15), text("accessory_name", 45),
             text("unit_name", 10),        of("qty", Type::Float),   of("price", Type::Float),
             of("disc_rate", Type::Float), of("total", Type::Float), of("tax_rate", Type::Float),
             of("stk_post", Type::Float)},
            QStringLiteral("line_id"),
            {{QStringLiteral("debt_line_note_no"), {QStringLiteral("note_no")}},
             {QStringLiteral("debt_line_src_id"), {QStringLiteral("src_id")}},
             {QStringLiteral("debt_line_stock"), {QStringLiteral("accessory_no"), QStringLiteral("stk_post"), QStringLiteral("qty")}}}};
    t.addedLater = true;
    return t;
}

// Money received from a customer, one row per receipt (rcpt_no): when, how (method
// "1" cash, "2" transfer or PromptPay, "3" card, "4" cheque, with its reference), the
// amount received (change given back is not counted), the tax the customer withheld
// with its certificate number (50 ทวิ), and who received it. pay_bill shares it out.
Table payment()
{
    Table t{QStringLiteral("payment"),
            {of("pay_id", Type::AutoInc), text("rcpt_no", 11),  of("pay_date", Type::DateTime),
             text("cust_no", 20),         of("amount", Type::Float), text("method", 1),
             text("ref", 40),             of("wht", Type::Float), text("wht_cert", 30),
             text("usrname", 16),         text("on_bill", 1)},
            QStringLiteral("pay_id"),
            {{QStringLiteral("payment_rcpt_no"), {QStringLiteral("rcpt_no")}, true},
             {QStringLiteral("payment_cust_no"), {QStringLiteral("cust_no"), QStringLiteral("pay_date")}},
             {QStringLiteral("payment_pay_date"), {QStringLiteral("pay_date")}}}};
    t.addedLater = true;
    return t;
}

// What one payment paid of each bill: the amount and the tax withheld on it. A deposit
// taken on a held bill carries the held number until the bill is closed, when it takes
// the final number in the closing's transaction.
Table payBill()
{
    Table t{QStringLiteral("pay_bill"),
            {of("share_id", Type::AutoInc), text("rcpt_no", 11), text("bill_no", 11),
             of("amount", Type::Float),     of("wht", Type::Float)},
            QStringLiteral("share_id"),
            {{QStringLiteral("pay_bill_rcpt_no"), {QStringLiteral("rcpt_no")}},
             {QStringLiteral("pay_bill_bill_no"), {QStringLiteral("bill_no")}}}};
    t.addedLater = true;
    return t;
}

// Per product, the sums of the posted lines: stock-in (instock, stk_post 2, and goods
// returned on credit notes, debt_line stk_post 2) and out (outstock, stk_post 1). Kept by triggers on the line tables in the transaction of
// every line write (data/stocksums.h); the lines stay the truth and Repair rebuilds it.
Table stockSum()
{
    Table t{QStringLiteral("stock_sum"),
            {text("accessory_no", 15), of("in_qty", Type::Float), of("out_qty", Type::Float)},
            QStringLiteral("accessory_no"),
            {{QStringLiteral("stock_sum_accessory_no"), {QStringLiteral("accessory_no")}, true}}};
    t.derived = true;
    return t;
}

// Per head of bill numbers (prefix and kind digit), the highest number ever given, so
// that the number of a bill deleted since is not given again. Written with the number
// in the transaction of every closing; a head without a row counts on from its highest
// stored bill, which is how a database of an earlier version starts.
Table billNumber()
{
    Table t{QStringLiteral("bill_number"),
            {text("head", 5), text("last_no", 11)},
            QStringLiteral("head"),
            {{QStringLiteral("bill_number_head"), {QStringLiteral("head")}, true}}};
    t.derived = true;
    return t;
}

// One row: when the planner statistics were last brought up to date (data/statistics.h).
Table upkeep()
{
    Table t{QStringLiteral("upkeep"), {of("stats_date", Type::Date)}, {}, {}};
    t.derived = true;
    return t;
}

Table queWork()
{
    return {QStringLiteral("que_work"),
            {of("que_id", Type::AutoInc), of("que_no", Type::Integer), of("que_beg", Type::DateTime),
             text("que_live", 1)},
            QStringLiteral("que_id"),
            {{QStringLiteral("que_work_que_no"), {QStringLiteral("que_no")}, true},
             {QStringLiteral("que_work_que_live"), {QStringLiteral("que_live"), QStringLiteral("que_no")}}}};
}

// One row per change made to a closed bill in the bill editing window: when, by whom,
// which bill and kind, what was changed, and the values before and after as text.
Table billLog()
{
    return {QStringLiteral("bill_log"),
            {of("log_id", Type::AutoInc), of("log_time", Type::DateTime), text("usrname", 16),
             text("bill_no", 11),         text("kind", 1),                text("action", 40),
             of("before_text", Type::Memo), of("after_text", Type::Memo)},
            QStringLiteral("log_id"),
            {{QStringLiteral("bill_log_bill_no"), {QStringLiteral("bill_no"), QStringLiteral("log_id")}}}};
}

bool isWholeNumber(const QVariant &value, qint64 low, qint64 high)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number == static_cast<qint64>(number) && number >= low && number <= high;
}

} // namespace

const Column *Table::column(const QString &wanted) const
{
    for (const Column &c : columns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Column *Table::autoIncrement() const
{
    for (const Column &c : columns)
        if (c.type == Type::AutoInc)
            return &c;
    return nullptr;
}

const QList<Table> &tables()
{
    static const QList<Table> all{crestsys(), sysSys(), que(), market(), customer(), supply(),
                                  sale(), type(), product(), saleHeader(),
                                  billLines("outstock"), purchaseHeader(),
                                  billLines("instock"), queWork(), billLog(), debtNote(), debtLine(), payment(), payBill(),
                                  stockSum(),
                                  upkeep(), billNumber()};
    return all;
}

QStringList retiredIndices()
{
    // Replaced by <lines>_cust_held, which serves every look-up by cust_no as well.
    return {QStringLiteral("outstock_cust_no"), QStringLiteral("instock_cust_no")};
}

QString missingFrom(const QMap<QString, QStringList> &found)
{
    QMap<QString, QStringList> lower;
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        for (const QString &column : it.value())
            lower[it.key().toLower()].append(column.toLower());
    QStringList missing;
    for (const Table &table : tables()) {
        const auto present = lower.constFind(table.name.toLower());
        if ((table.derived || table.addedLater) && present == lower.cend())
            continue;
        if (present == lower.cend()) {
            missing << table.name;
            continue;
        }
        for (const Column &column : table.columns)
            if (!column.addedLater && !present->contains(column.name.toLower()))
                missing << table.name + QLatin1Char('.') + column.name;
    }
    return missing.join(QStringLiteral("; "));
}

const Table *find(const QString &name)
{
    for (const Table &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString checkValue(const QString &table, const Column &column, const QVariant &value)
{
    if (value.isNull())
        return {};
    const QString where = table.toUpper() + QLatin1Char('.') + column.name.toUpper();
    switch (column.type) {
    case Type::Text:
        if (value.toString().size() > column.length)
            return QStringLiteral("ข้อความในช่อง %1 ยาวเกิน %2 ตัวอักษร").arg(where).arg(column.length);
        return {};
    case Type::Float: {
        bool ok = false;
        const double number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
                                      || value.typeId() == QMetaType::LongLong
                                  ? (ok = true, value.toDouble())
                                  : value.toString().toDouble(&ok);
        // Nothing non-finite is ever stored, whatever a caller passes.
        return ok && std::isfinite(number) ? QString() : QStringLiteral("ช่อง %1 ต้องเป็นตัวเลข").arg(where);
    }
    case Type::Integer:
    case Type::AutoInc:
        return isWholeNumber(value, INT32_MIN, INT32_MAX)
                   ? QString() : QStringLiteral("ช่อง %1 ต้องเป็นเลขจำนวนเต็ม").arg(where);
    case Type::SmallInt:
        return isWholeNumber(value, INT16_MIN, INT16_MAX)
                   ? QString() : QStringLiteral("ช่อง %1 ต้องเป็นเลขจำนวนเต็ม").arg(where);
    case Type::Date:
        if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
            return {};
        if (value.typeId() == QMetaType::QString && value.toString().size() == 10
            && QDate::fromString(value.toString(), Qt::ISODate).isValid())
            return {};
        return QStringLiteral("ช่อง %1 ต้องเป็นวันที่").arg(where);
    case Type::DateTime:
        if (value.toDateTime().isValid())
            return {};
        return QStringLiteral("ช่อง %1 ต้องเป็นวันที่และเวลา").arg(where);
    case Type::Memo:
    case Type::Picture:
        return {};
    }
    return {};
}

} // namespace schema
