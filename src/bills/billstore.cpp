/*
 * Reads and writes the bills of one kind over one connection: parties, products and employees for
 * the bill windows, the held bill and its lines, and the closing that gives a held bill its
 * running number. A line goes through writeLine, which locks the product row, checks stock, then
 * inserts or updates. saveLine then rebuilds the totals from the stored lines and updates or
 * starts the held header. closeBill locks the number series, checks the held bill still has open
 * lines, takes the next number, renames header and lines and settles payments. Each public write
 * opens its own Transaction and commits only at its end.
 */
#include "bills/billstore.h"

#include "common/random.h"
#include "common/thaitext.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "billcore/stock.h"
#include "billcore/numberseries.h"

namespace {

// Every held bill number begins with these four characters; heldBill finds held headers by
// comparing substr(bill_no, 1, 4) with the same text.
const QString HeldHead = QStringLiteral("TEMP");
// The count of digits after a bill head, and the bound given to the random draw of held numbers.
constexpr int RunningWidth = 6;
constexpr int HighestRunning = 999999;

// Header date columns take the stored empty date instead of null, so a date that is not valid (no
// appointment, no supplier invoice date) becomes thai::EmptyDate().
QDate orEmpty(const QDate &date)
{
    return date.isValid() ? date : thai::EmptyDate();
}

} // namespace

// The kind is fixed for the store's life, so every statement it builds names that kind's tables.
BillStore::BillStore(const DatabaseLocation &location, BillKind kind)
    : billKind(kind), db(location, QStringLiteral("fill"))
{
}

QString BillStore::establishmentName()
{
    Statement query(db);
    query << QStringLiteral(" select of_name from crestsys ");
    query.open();
    // Only the first row of crestsys is read; an empty table gives a null string.
    return query.next() ? query.value(0).toString() : QString();
}

// ---------------------------------------------------------------------------------------
// Parties

namespace {

void selectParties(Statement &query, const BillKind &kind)
{
    // Both party tables are read as the same nine columns so that partyOf can take them by
    // position; supply has no brand column, so the supplier query selects '' under that name.
    query << QStringLiteral(" select cust_no , cust_name , cust_add1, cust_add2, cust_add4, ");
    query << (kind.isSale() ? QStringLiteral(" cust_zip , cust_tel, cust_fax , cust_brand from customer ")
                            : QStringLiteral(" cust_zip , cust_tel, cust_fax , '' as cust_brand from supply "));
}

BillParty partyOf(const Statement &query)
{
    const auto text = [&query](int column) { return query.value(column).toString(); };
    // The nine values in the order selectParties lists them.
    return BillParty{text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8)};
}

} // namespace

QList<BillParty> BillStore::parties()
{
    Statement query(db);
    selectParties(query, billKind);
    query.open();
    QList<BillParty> rows;
    while (query.next())
        rows.append(partyOf(query));
    return rows;
}

KeysetList BillStore::partyList(PartyOrder order, const KeysetList::Row &from) const
{
    KeysetList list;
    list.select = QStringLiteral(" select cust_no, cust_name from ") + billKind.partyTable();
    // Compared as the index is built (the column's own collation), so that both the
    // order and each page's start are read from the index.
    QStringList conditions;
    if (order == PartyOrder::ByCode) {
        list.order = {{QStringLiteral("cust_no"), PartyNo}};
        // An empty row starts the list at the first party; otherwise the page starts at the given
        // code, inclusive.
        if (!from.isEmpty()) {
            conditions << QStringLiteral("cust_no >= :pfrom_no");
            list.bindings.append({QStringLiteral("pfrom_no"), from.value(PartyNo)});
        }
    } else {
        list.order = {{QStringLiteral("cust_name"), PartyName}, {QStringLiteral("cust_no"), PartyNo}};
        // Parties with no name are left out of the name order.
        conditions << QStringLiteral("cust_name is not null");
        if (!from.isEmpty()) {
            // The single-column bound narrows the scan by name alone; the row comparison then
            // places the start exactly among equal names, so a start of ("Somchai", "C010") skips
            // ("Somchai", "C005") but keeps ("Somchai", "C011").
            conditions << QStringLiteral("cust_name >= :pfrom_name")
                       << QStringLiteral("(cust_name, cust_no) >= (:pfrom_name2, :pfrom_no)");
            // The name is bound once per placeholder, under two names, as each placeholder in the
            // condition needs its own binding.
            list.bindings.append({QStringLiteral("pfrom_name"), from.value(PartyName)});
            list.bindings.append({QStringLiteral("pfrom_name2"), from.value(PartyName)});
            list.bindings.append({QStringLiteral("pfrom_no"), from.value(PartyNo)});
        }
    }
    list.condition = conditions.join(QStringLiteral(" and "));
    return list;
}

QList<KeysetList::Row> BillStore::partyPage(const KeysetList &list, const KeysetList::Row *after, int count)
{
    return list.page(db, after, count);
}

KeysetList::Row BillStore::firstPartyBeginning(PartyOrder order, const QString &text)
{
    // Every text that begins with `text` lies between it and the text followed by the
    // highest character, in the byte order of the index: one step down the index.
    const QString column = order == PartyOrder::ByCode ? QStringLiteral("cust_no") : QStringLiteral("cust_name");
    KeysetList list = partyList(order);
    // The list's own conditions are replaced, so the page start is this range. For "AB" the range
    // is "AB" <= x < "AB" followed by U+10FFFF, which takes "AB" and "ABX" but not "AC".
    list.condition = QStringLiteral("%1 >= :pfrom and %1 < :pbeyond").arg(column);
    list.bindings = {{QStringLiteral("pfrom"), QVariant(text)},
                     {QStringLiteral("pbeyond"), QVariant(text + QString::fromUcs4(U"\U0010FFFF"))}};
    const QList<KeysetList::Row> first = list.page(db, nullptr, 1);
    // No match gives an empty Row, which the caller tells from a match by isEmpty().
    return first.isEmpty() ? KeysetList::Row{} : first.first();
}

std::optional<BillParty> BillStore::party(const QString &no)
{
    Statement query(db);
    selectParties(query, billKind);
    query << QStringLiteral(" where cust_no =:qmem_no ");
    query.bind(QStringLiteral(":qmem_no"), no);
    query.open();
    // An unknown code gives nullopt, never a row with empty fields.
    if (!query.next())
        return std::nullopt;
    return partyOf(query);
}

// ---------------------------------------------------------------------------------------
// The held bill

std::optional<HeldBill> BillStore::heldBill(const QString &partyNo)
{
    // Reads the party's held bill of this kind: a header whose number starts with TEMP. With
    // several, the lowest number in text order wins.
    Statement query(db);
    query << QStringLiteral(" select bill_id, bill_no, sale_no, discount, status, add_in, damage, app_date, rem ")
          << (billKind.keepsSupplierInvoice() ? QStringLiteral(" , sup_inv_no, sup_inv_date ") : QString())
          << QStringLiteral(" from ") + billKind.headerTable()
          << QStringLiteral(" where cust_no =:qmem_no ")
          << QStringLiteral(" and substr(bill_no, 1, 4) = 'TEMP' ")
          << QStringLiteral(" order by bill_no ");
    query.bind(QStringLiteral(":qmem_no"), partyNo);
    query.open();
    if (!query.next())
        return std::nullopt;
    HeldBill bill;
    bill.id = query.value(0).toLongLong();
    bill.billNo = query.value(1).toString();
    bill.saleNo = query.value(2).toString();
    bill.discount = query.value(3).toDouble();
    bill.status = query.value(4).toString();
    bill.addIn = query.value(5).toString();
    bill.damage = query.value(6).toString();
    bill.appDate = storedDate(query.value(7));
    bill.remarks = query.value(8).toString();
    // Columns 9 and 10 exist only when the select above added them, so this test and the one in
    // the select must stay the same call.
    if (billKind.keepsSupplierInvoice())
        bill.supplierInvoice = {query.value(9).toString(), storedDate(query.value(10))};
    return bill;
}

QString BillStore::newHeldNumber(Random &random)
{
    // Two held bills must never share a number: closing renames every line that
    // carries it. Draw again while a header or a line of this kind uses the number.
    Statement used(db);
    used << QStringLiteral(" select bill_no from ") + billKind.headerTable() + QStringLiteral(" where bill_no =:pbill_no ")
         << QStringLiteral(" union all ")
         << QStringLiteral(" select bill_no from ") + billKind.lineTable() + QStringLiteral(" where bill_no =:pbill_no2 ");
    // At most 1000 draws; the same statement is bound again and reopened on each one.
    for (int draw = 0; draw < 1000; ++draw) {
        // The draw is appended without padding, so 42 gives "TEMP42".
        const QString number = HeldHead + QString::number(random.below(HighestRunning));
        used.bind(QStringLiteral(":pbill_no"), number).bind(QStringLiteral(":pbill_no2"), number);
        used.open();
        // No row from either table means neither a header nor a line of this kind carries the
        // number.
        if (!used.next())
            return number;
    }
    // Only a table with most of the million held numbers in use gets here.
    throw DbError(EngineCondition::Other, QStringLiteral("ไม่มีเลขที่พักชั่วคราวว่าง"));
}

QList<BillLine> BillStore::heldLines(const QString &partyNo)
{
    // Takes the party's open lines (fg_clear "1") of every bill number, in the order saved. The
    // join with the party table means a party with no register row gives no lines.
    const QString party = billKind.partyTable();
    const QString lines = billKind.lineTable();
    Statement query(db);
    query << QStringLiteral(" select ") + billLineColumns(QStringLiteral("l"))
          << QStringLiteral(" from ") + party + QStringLiteral(" p , ") + lines + QStringLiteral(" l ")
          << QStringLiteral(" where p.cust_no = l.cust_no ")
          << QStringLiteral(" and p.cust_no =:qmem_no ")
          << QStringLiteral(" and l.fg_clear =:qfg_clear ")
          << QStringLiteral(" order by l.bill_id ");
    query.bind(QStringLiteral(":qmem_no"), partyNo).bind(QStringLiteral(":qfg_clear"), QStringLiteral("1"));
    query.open();
    QList<BillLine> rows;
    while (query.next())
        rows.append(billLineOf(query));
    return rows;
}

QList<LineAmount> BillStore::lineAmounts(const QString &billNo)
{
    Statement query(db);
    // Every stored line of the bill counts here, whatever its fg_clear, in bill_id order.
    query << QStringLiteral(" select total, tax_rate from ") + billKind.lineTable()
          << QStringLiteral(" where bill_no =:p_post_inv_no order by bill_id ");
    query.bind(QStringLiteral(":p_post_inv_no"), billNo);
    query.open();
    QList<LineAmount> amounts;
    while (query.next())
        amounts.append({query.value(0).toDouble(), query.value(1).toDouble()});
    return amounts;
}

BillTotals BillStore::totals(const QString &billNo, double typedDiscount)
{
    // The totals come from the lines as stored, not from any window's copy, with the typed
    // discount passed to computeTotals along with the kind.
    return computeTotals(billKind, lineAmounts(billNo), typedDiscount);
}

// ---------------------------------------------------------------------------------------
// Products and employees

QList<ProductListRow> BillStore::productsOfType(const QString &typeDigit)
{
    Statement query(db);
    query << QStringLiteral(" select pro_no, pro_name, cut_stock, tax_rate from product where pro_type =:ppro_type ");
    // The type digit is compared as text.
    query.bind(QStringLiteral(":ppro_type"), typeDigit);
    query.open();
    QList<ProductListRow> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toDouble()});
    return rows;
}

std::optional<ProductPick> BillStore::findProduct(const QString &text, bool byCode)
{
    // The exact code (or name) first, then the first that begins with the text in code
    // (or name) order; "%" and "_" typed are characters like any other.
    const QString column = byCode ? QStringLiteral("pro_no") : QStringLiteral("pro_name");
    Statement query(db);
    // The price column depends on the kind, so the pick's listPrice is the selling price for sales
    // and the buying price for stock-in.
    query << QStringLiteral(" select pro_no, pro_name, pro_type, pro_unit, cut_stock, tax_rate, ")
                 + billKind.priceColumn() + QStringLiteral(" from product ")
          << QStringLiteral(" where ") + column + QStringLiteral(" like :p_accessory escape '\\' ")
          << QStringLiteral(" order by case when ") + column + QStringLiteral(" = :p_exact then 0 else 1 end, ")
                 + column + QStringLiteral(", pro_no ")
          << QStringLiteral(" limit 1 ");
    // The pattern is the escaped text plus "%", so "A%1" finds only codes that begin with "A%1".
    // The ordering puts an exact match first, then column order, with pro_no breaking ties.
    query.bind(QStringLiteral(":p_accessory"), QString(likeLiteral(text) + QLatin1Char('%')))
        .bind(QStringLiteral(":p_exact"), text);
    query.open();
    if (!query.next())
        return std::nullopt;
    ProductPick pick;
    pick.no = query.value(0).toString();
    pick.name = query.value(1).toString();
    pick.type = query.value(2).toString();
    pick.unit = query.value(3).toString();
    pick.cutStock = query.value(4).toString();
    pick.taxRate = query.value(5).toDouble();
    pick.listPrice = query.value(6).toDouble();
    return pick;
}

double BillStore::stockOnHand(const QString &productNo)
{
    return stock::onHand(db, productNo);
}

QList<EmployeeName> BillStore::employees()
{
    Statement query(db);
    query << QStringLiteral(" select sale_no, sale_name from sale order by sale_no ");
    query.open();
    QList<EmployeeName> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

QString BillStore::employeeNoOf(const QString &name)
{
    Statement query(db);
    query << QStringLiteral("select sale_no, sale_name from sale where sale_name =:q_t_name order by sale_name ");
    query.bind(QStringLiteral(":q_t_name"), name);
    query.open();
    // A name no employee has gives an empty code.
    return query.next() ? query.value(0).toString() : QString();
}

QString BillStore::employeeNameOf(const QString &no)
{
    Statement query(db);
    query << QStringLiteral("select sale_no, sale_name from sale where sale_no =:q_t_no order by sale_no ");
    query.bind(QStringLiteral(":q_t_no"), no);
    query.open();
    // An unknown code gives an empty name.
    return query.next() ? query.value(1).toString() : QString();
}

// ---------------------------------------------------------------------------------------
// Writing a bill

namespace {

// Whether the stock on hand covers a line, and when not, the quantity limit that would
// (see BillStore::LineResult::limit). A product with an unknown stock flag never passes.
bool stockCovers(Connection &db, const BillKind &kind, const LineInput &line, bool checkStockIn, double &limit)
{
    limit = 0;
    // Products not counted in stock ("0") pass at once with limit 0.
    if (line.cutStock == QLatin1String("0"))
        return true;
    if (line.cutStock != QLatin1String("1"))
        return false;
    // A stock-in line is checked only when checkStockIn is set; saveLine passes false.
    if (!kind.isSale() && !checkStockIn)
        return true;
    const double onHand = stock::onHand(db, line.productNo);
    double given = 0; // what the edited line already counts in the stock on hand
    // The edited line's old quantity counts only when the stored row names the same product with
    // the same stk_post, so it was counted in stock the same way. A line moved from another
    // product, or an id no longer found, gets no credit.
    if (line.lineId != 0) {
        Statement old(db);
        old << QStringLiteral(" select accessory_no, qty, stk_post from ") + kind.lineTable()
            << QStringLiteral(" where bill_id =:pbill_id ");
        old.bind(QStringLiteral(":pbill_id"), line.lineId);
        old.open();
        if (old.next() && old.value(0).toString() == line.productNo && old.value(2).toInt() == kind.stockPost(line.cutStock))
            given = old.value(1).toDouble();
    }
    if (kind.isSale()) {
        // Example: on hand 3, the edited line held 2 of the same product, so the limit is 5: a
        // quantity of 5 passes, 6 fails.
        limit = onHand + given;
        return line.qty <= limit;
    }
    // Stock after the change is onHand - given + qty, which must not fall below zero. Example: the
    // line bought 10 and 4 are on hand, so the limit is 6, and lowering the line below 6 is
    // refused.
    limit = given - onHand;
    return line.qty >= limit;
}

// Product names are longer than the line keeps of them; the line takes what fits.
int accessoryNameWidth(const BillKind &kind)
{
    // The product name is cut with left() to this length before it is bound.
    return schema::find(kind.lineTable())->column(QStringLiteral("accessory_name"))->length;
}

// What both the insert and the update of a line write: the values the bill windows show
// and take.
void bindLine(Statement &statement, const BillKind &kind, const LineInput &line)
{
    statement.checkAgainst(kind.lineTable())
        .bind(QStringLiteral(":pbill_no"), line.billNo)
        .bind(QStringLiteral(":pbill_date"), line.today)
        .bind(QStringLiteral(":pcust_no"), line.partyNo)
        .bind(QStringLiteral(":paccessory_no"), line.productNo)
        .bind(QStringLiteral(":paccessory_name"), line.productName.left(accessoryNameWidth(kind)))
        .bind(QStringLiteral(":paccessory_type"), line.accessoryType)
        .bind(QStringLiteral(":pproj_type"), line.productType)
        .bind(QStringLiteral(":pqty"), line.qty)
        .bind(QStringLiteral(":punit_name"), line.productUnit)
        .bind(QStringLiteral(":pprice"), line.price)
        .bind(QStringLiteral(":pdisc_rate"), line.discRate)
        .bind(QStringLiteral(":ptax_status"), line.taxStatus)
        .bind(QStringLiteral(":ptax_rate"), line.taxRate)
        .bind(QStringLiteral(":ptotal"), line.total)
        .bind(QStringLiteral(":pfg_clear"), line.closed ? QStringLiteral("0") : QStringLiteral("1"))
        .bind(QStringLiteral(":pstk_post"), kind.stockPost(line.cutStock))
        .bind(QStringLiteral(":psale_no"), line.saleNo);
}

void insertLine(Connection &db, const BillKind &kind, const LineInput &line)
{
    Statement insert(db);
    insert << QStringLiteral(" insert into ") + kind.lineTable() + QLatin1Char(' ')
           << QStringLiteral(" (bill_no, bill_date, cust_no, accessory_no, accessory_name, accessory_type, accessory_sn,")
           << QStringLiteral(" proj_no , proj_type , qty , unit_name , price, disc_rate , tax_status , tax_rate , ")
           << QStringLiteral(" warn_term , warn_date , total , p_bill , ")
           << QStringLiteral(" fg_clear , fg_end , stk_post , sale_no ) ")
           << QStringLiteral(" values ")
           << QStringLiteral(" (:pbill_no,:pbill_date,:pcust_no, ")
           << QStringLiteral(" :paccessory_no,:paccessory_name,:paccessory_type,:paccessory_sn, ")
           << QStringLiteral(" :pproj_no,:pproj_type,:pqty,:punit_name,:pprice,:pdisc_rate,:ptax_status,:ptax_rate, ")
           << QStringLiteral(" :pwarn_term,:pwarn_date,:ptotal,:pp_bill,:pfg_clear,:pfg_end,:pstk_post,:psale_no ) ");
    bindLine(insert, kind, line);
    // The serial number and the warranty a new line starts with; no bill window shows them.
    insert.bind(QStringLiteral(":paccessory_sn"), QString(line.serialNo.isNull() ? QStringLiteral("") : line.serialNo))
        .bind(QStringLiteral(":pproj_no"), QString(""))
        .bind(QStringLiteral(":pwarn_term"), QString(""))
        .bind(QStringLiteral(":pwarn_date"), QString(""))
        .bind(QStringLiteral(":pp_bill"), QString(""))
        .bind(QStringLiteral(":pfg_end"), QString(""));
    insert.execute();
}

// A corrected line keeps what the windows neither show nor take: its serial number
// (accessory_sn), warranty (warn_term, warn_date), p_bill, proj_no and fg_end.
void updateLine(Connection &db, const BillKind &kind, const LineInput &line)
{
    Statement update(db);
    update << QStringLiteral(" update ") + kind.lineTable() + QLatin1Char(' ')
           << QStringLiteral(" set ")
           << QStringLiteral(" bill_no=:pbill_no,bill_date=:pbill_date, ")
           << QStringLiteral(" cust_no=:pcust_no,accessory_no=:paccessory_no,accessory_name=:paccessory_name,accessory_type=:paccessory_type, ")
           << QStringLiteral(" proj_type=:pproj_type,qty=:pqty, ")
           << QStringLiteral(" unit_name=:punit_name,price=:pprice, ")
           << QStringLiteral(" disc_rate=:pdisc_rate,tax_status=:ptax_status, ")
           << QStringLiteral(" tax_rate=:ptax_rate, ")
           << QStringLiteral(" total=:ptotal,fg_clear=:pfg_clear, ")
           << QStringLiteral(" stk_post=:pstk_post,sale_no=:psale_no ")
           << QStringLiteral(" where bill_id =:pbill_id ");
    bindLine(update, kind, line);
    // The row is picked by bill_id alone; bill_no is rewritten too, so an update can move the line
    // to another bill number.
    update.bind(QStringLiteral(":pbill_id"), line.lineId);
    update.execute();
}

} // namespace

BillStore::LineResult BillStore::writeLine(const LineInput &line, bool checkStockIn)
{
    LineResult result;
    // The stock is checked and the line written under a lock of the product (SQLite's
    // write lock, PostgreSQL's row lock), so two counters can't both sell the last unit.
    // The line follows the stock flag of the product it names, whatever row of the
    // window's list the flag was last taken from.
    LineInput saved = line;
    Statement flag(db);
    // The lock lasts until the caller's transaction ends; inside saveLine that is its commit.
    flag << QStringLiteral(" select cut_stock from product where pro_no =:ppro_no ") + db.dialect().lockRowSuffix();
    flag.bind(QStringLiteral(":ppro_no"), line.productNo);
    flag.open();
    // A product with no row keeps the flag the window sent; stockCovers then refuses any flag
    // other than "0" or "1".
    if (flag.next())
        saved.cutStock = flag.value(0).toString();
    // On refusal nothing is written, and result.limit holds the quantity bound the stock allows.
    if (!stockCovers(db, billKind, saved, checkStockIn, result.limit)) {
        result.status = LineSaved::NotEnoughStock;
        return result;
    }
    // lineId 0 inserts a new line; any other id updates that row.
    if (saved.lineId == 0)
        insertLine(db, billKind, saved);
    else
        updateLine(db, billKind, saved);
    return result;
}

BillStore::LineResult BillStore::saveLine(const LineInput &line, const HeaderInput &header)
{
    // The line, the totals rebuilt from the stored lines and the held header are written in one
    // transaction.
    Transaction transaction(db);
    LineResult result = writeLine(line, false);
    // A refused line returns before commit, so nothing of this call is committed.
    if (result.status != LineSaved::Saved)
        return result;
    // The totals include the line just written, because they are read back from the stored lines.
    result.totals = totals(line.billNo, header.discount);
    writeHeldHeader(line.billNo, header, result.totals);

    Statement id(db);
    id << QStringLiteral(" select bill_id , bill_no from ") + billKind.headerTable()
       << QStringLiteral(" where  bill_no =:p_bill_no ");
    id.bind(QStringLiteral(":p_bill_no"), line.billNo);
    id.open();
    // A header that is not found gives headerId 0.
    result.headerId = id.next() ? id.value(0).toLongLong() : 0;
    transaction.commit();
    return result;
}

void BillStore::writeHeldHeader(const QString &heldNo, const HeaderInput &header, const BillTotals &totals)
{
    // The held number is both the number written and the one matched, fg_paid is "1", the discount
    // is the one computeTotals settled on, and a missing header is started.
    writeHeader(heldNo, heldNo, header, totals, totals.discount, QStringLiteral("1"), HeaderMissing::Start);
}

void BillStore::deleteHeldLine(qint64 lineId)
{
    Transaction transaction(db);
    // Only sale kinds check payments, and only when the line is the last one its bill number still
    // has.
    if (billKind.isSale()) {
        Statement line(db);
        line << QStringLiteral(" select l.bill_no, (select count(*) from ") + billKind.lineTable()
                    + QStringLiteral(" o where o.bill_no = l.bill_no) ")
             << QStringLiteral(" from ") + billKind.lineTable() + QStringLiteral(" l where l.bill_id = :pbill_id ");
        line.bind(QStringLiteral(":pbill_id"), lineId);
        line.open();
        // A count of 1 means the line is the bill's last; an id that is not found gives no check,
        // and the delete then removes nothing.
        const bool last = line.next() && line.value(1).toInt() == 1;
        const QString billNo = last ? line.value(0).toString() : QString();
        if (last)
            PaymentStore::refuseIfPaid(db, billNo, QStringLiteral("ลบรายการสุดท้ายของบิลที่รับมัดจำ"));
    }
    // Runs inside this transaction, so a refusal from refuseIfPaid leaves the line in place.
    deleteLine(lineId);
    transaction.commit();
}

void BillStore::deleteLine(qint64 lineId)
{
    Statement remove(db);
    // Deletes by bill_id only and opens no transaction of its own; it runs in the caller's.
    remove << QStringLiteral(" delete from ") + billKind.lineTable() << QStringLiteral(" where bill_id =:q_bill_id ");
    remove.bind(QStringLiteral(":q_bill_id"), lineId);
    remove.execute();
}

void BillStore::writeHeader(const QString &billNo, const QString &heldNo, const HeaderInput &header,
                            const BillTotals &totals, double discount, const QString &paid, HeaderMissing missing)
{
    const QString table = billKind.headerTable();
    Statement write(db);
    // The bindings are collected in one lambda so that the update and the insert after
    // write.clear() are bound with the same values.
    const auto bindAll = [&] {
        write.checkAgainst(table)
            .bind(QStringLiteral(":pbill_no"), billNo)
            .bind(QStringLiteral(":pbill_date"), header.billDate)
            .bind(QStringLiteral(":pcust_no"), header.partyNo)
            .bind(QStringLiteral(":pbeg_date"), thai::EmptyDate())
            .bind(QStringLiteral(":pdue_date"), thai::EmptyDate())
            .bind(QStringLiteral(":pend_date"), header.now)
            .bind(QStringLiteral(":papp_date"), orEmpty(header.appDate))
            .bind(QStringLiteral(":ptotal"), totals.total)
            .bind(QStringLiteral(":pdiscount"), discount)
            .bind(QStringLiteral(":pgrand_total"), totals.grandTotal)
            .bind(QStringLiteral(":psale_no"), header.saleNo)
            .bind(QStringLiteral(":pvat"), totals.vat)
            .bind(QStringLiteral(":pfg_paid"), paid)
            .bind(QStringLiteral(":pstatus"), header.status)
            .bind(QStringLiteral(":padd_in"), header.addIn)
            .bind(QStringLiteral(":pdamage"), header.damage)
            .bind(QStringLiteral(":pmeter"), QString(""))
            .bind(QStringLiteral(":prem"), header.remarks);
        if (billKind.keepsSupplierInvoice())
            write.bind(QStringLiteral(":psup_inv_no"), header.supplierInvoice.no)
                .bind(QStringLiteral(":psup_inv_date"), orEmpty(header.supplierInvoice.date));
    };
    const bool invoice = billKind.keepsSupplierInvoice();
    // Matches heldNo but sets bill_no to billNo, so the same update renames the header when
    // closeBill passes the new number.
    write << QStringLiteral(" update ") + table + QLatin1Char(' ')
          << QStringLiteral(" set ")
          << QStringLiteral(" bill_no=:pbill_no,bill_date=:pbill_date, ")
          << QStringLiteral(" cust_no=:pcust_no,beg_date=:pbeg_date, ")
          << QStringLiteral(" due_date=:pdue_date,end_date=:pend_date, ")
          << QStringLiteral(" app_date=:papp_date,total=:ptotal,discount=:pdiscount, ")
          << QStringLiteral(" grand_total=:pgrand_total,sale_no=:psale_no,vat=:pvat, ")
          << QStringLiteral(" fg_paid=:pfg_paid, ")
          << QStringLiteral(" status=:pstatus,add_in=:padd_in, ")
          << QStringLiteral(" damage=:pdamage,meter=:pmeter,rem=:prem ")
          << (invoice ? QStringLiteral(" ,sup_inv_no=:psup_inv_no,sup_inv_date=:psup_inv_date ") : QString())
          << QStringLiteral(" where bill_no =:pbill_no_temp ");
    bindAll();
    write.bind(QStringLiteral(":pbill_no_temp"), heldNo);
    write.execute();
    // A matched row means the header existed and is now rewritten.
    if (write.rowsAffected() > 0)
        return;
    // Holding and closing refuse a missing header; only writeHeldHeader (HeaderMissing::Start)
    // goes on to insert one.
    if (missing == HeaderMissing::Refuse)
        throw DbError(EngineCondition::Other, QStringLiteral("ไม่พบบิล %1").arg(heldNo));

    // The bill's first line: its header row starts here.
    write.clear();
    write << QStringLiteral(" insert into ") + table + QLatin1Char(' ')
          << QStringLiteral(" (bill_no,bill_date,cust_no,beg_date,due_date,end_date, ")
          << QStringLiteral(" app_date,total,discount,grand_total,sale_no,vat,fg_paid, ")
          << QStringLiteral(" status,add_in,damage,meter,rem ")
          << (invoice ? QStringLiteral(" ,sup_inv_no,sup_inv_date ") : QString())
          << QStringLiteral(" ) values ")
          << QStringLiteral(" (:pbill_no,:pbill_date,:pcust_no,:pbeg_date,:pdue_date,:pend_date, ")
          << QStringLiteral(" :papp_date,:ptotal,:pdiscount,:pgrand_total,:psale_no,:pvat,:pfg_paid, ")
          << QStringLiteral(" :pstatus,:padd_in,:pdamage,:pmeter,:prem ")
          << (invoice ? QStringLiteral(" ,:psup_inv_no,:psup_inv_date ") : QString())
          << QStringLiteral(" ) ");
    bindAll();
    write.execute();
}

void BillStore::renameLines(const QString &heldNo, const QString &billNo, const QString &clear)
{
    Statement rename(db);
    // Every line carrying the held number is renamed and gets the new fg_clear, whatever its flag
    // was. holdBill passes the same number with "1", changing flags only; closeBill passes the new
    // number with "0".
    rename << QStringLiteral(" update ") + billKind.lineTable() + QLatin1Char(' ')
           << QStringLiteral(" set ")
           << QStringLiteral(" bill_no=:pbill_no,fg_clear=:pfg_clear ")
           << QStringLiteral(" where bill_no =:pbill_no_temp ");
    rename.checkAgainst(billKind.lineTable())
        .bind(QStringLiteral(":pbill_no"), billNo)
        .bind(QStringLiteral(":pfg_clear"), clear)
        .bind(QStringLiteral(":pbill_no_temp"), heldNo);
    rename.execute();
}

void BillStore::refuseWithoutLines(const QString &heldNo)
{
    Statement own(db);
    // Only open lines (fg_clear "1") count, so a held number whose lines are all closed throws
    // NothingToClose like one with no lines.
    own << QStringLiteral(" select count(*) from ") + billKind.lineTable()
        << QStringLiteral(" where bill_no =:pbill_no and fg_clear =:pfg_clear ");
    own.bind(QStringLiteral(":pbill_no"), heldNo).bind(QStringLiteral(":pfg_clear"), QStringLiteral("1"));
    own.open();
    if (!own.next() || own.value(0).toLongLong() == 0)
        throw NothingToClose("the held bill has no lines of its own");
}

void BillStore::holdBill(const QString &heldNo, const HeaderInput &header, const BillTotals &totals)
{
    Transaction transaction(db);
    refuseWithoutLines(heldNo);
    // The typed discount is written, fg_paid becomes empty, and the header must already exist.
    writeHeader(heldNo, heldNo, header, totals, header.discount, QString(""), HeaderMissing::Refuse);
    renameLines(heldNo, heldNo, QStringLiteral("1"));
    transaction.commit();
}

// ---------------------------------------------------------------------------------------
// Numbering

bool BillStore::isRunningNumber(const QString &text)
{
    // Exactly six ASCII digits: "000123" passes, "12345" and "12a456" fail.
    if (text.size() != RunningWidth)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString BillStore::billHead()
{
    Statement query(db);
    // The first row of sys_sys gives the prefix; no row leaves the kind digit alone as the head.
    // Example: prefix "INV" and kind 2 give "INV2".
    query << QStringLiteral(" select ") + billKind.prefixColumn() + QStringLiteral(" from sys_sys ");
    query.open();
    const QString prefix = query.next() ? query.value(0).toString() : QString();
    return prefix + billKind.digit();
}

bool BillStore::headHasBills()
{
    return lastGivenNumber(billHead()).has_value();
}

std::optional<QString> BillStore::lastGivenNumber(const QString &head)
{
    // The highest number stored under the head in this kind's tables is passed to
    // numberseries::lastGiven along with the head and width.
    return numberseries::lastGiven(db, head, RunningWidth, lastNumberOfHead(head));
}

std::optional<QString> BillStore::lastNumberOfHead(const QString &head)
{
    // Headers count too, so a number whose lines were all removed is never given again.
    std::optional<QString> last;
    // Both numbers share the head and six-digit width, so comparing them as strings orders them as
    // values: "INV2000123" comes before "INV2000124".
    for (const QString &table : {billKind.lineTable(), billKind.headerTable()}) {
        const std::optional<QString> number = numberseries::highestStored(db, table, QStringLiteral("bill_no"), head, RunningWidth);
        if (number && (!last || *number > *last))
            last = number;
    }
    return last;
}

QString BillStore::closeBill(const QString &heldNo, const HeaderInput &header, const BillTotals &totals,
                             const QString &firstRunning, const Settlement *settlement)
{
    Transaction transaction(db);
    // The last number read below stays the last until this bill is renamed and committed.
    numberseries::lock(db);
    // Under that lock: the lines can no longer be moved to another bill meanwhile.
    refuseWithoutLines(heldNo);

    const QString head = billHead();
    QString number;
    // With a last number, the next one follows it; with none, the typed first running number
    // starts the head: "000001" under "INV2" gives "INV2000001".
    if (const std::optional<QString> last = lastGivenNumber(head)) {
        const std::optional<QString> next = numberseries::following(head, RunningWidth, *last);
        if (!next)
            throw NumberingError("no running number follows " + last->toStdString());
        number = *next;
    } else {
        if (!isRunningNumber(firstRunning))
            throw NumberingError("the first running number of the head is missing");
        number = head + firstRunning;
    }

    Statement record(db);
    // The update has no where clause, so every row of que takes the new number in this kind's
    // field.
    record << QStringLiteral(" update que set ") + billKind.numberField() + QStringLiteral(" =:pnumber ");
    record.bind(QStringLiteral(":pnumber"), number);
    record.execute();
    numberseries::keep(db, head, number);

    // writeHeader's update renames the held header to the new number; Refuse throws when the held
    // header is gone, and the whole transaction then stays uncommitted.
    writeHeader(number, heldNo, header, totals, header.discount, QString(""), HeaderMissing::Refuse);
    renameLines(heldNo, number, QStringLiteral("0"));
    // Only the g_sale table carries settlements; PaymentStore::settleClosing gets both the held
    // and the new number inside this transaction.
    if (billKind.headerTable() == QLatin1String("g_sale"))
        PaymentStore::settleClosing(db, heldNo, number, settlement);
    transaction.commit();
    return number;
}
