#include "reports/reportstore.h"

#include "data/statement.h"
#include "registers/stock.h"

namespace reports {

namespace {

using report::Align;

Column column(const QString &field, const QString &title, ColumnKind kind = ColumnKind::Text,
              Align align = Align::Left)
{
    return {field, title, kind, align};
}

// Restricts `dateColumn` to the period's whole days.
void addPeriod(Query &query, const QString &dateColumn, const Period &period)
{
    query.sql << QStringLiteral(" and ") + dateColumn + QStringLiteral(" >= :pbegin ")
              << QStringLiteral(" and ") + dateColumn + QStringLiteral(" < :pend ");
    query.parameters += {{QStringLiteral(":pbegin"), period.first}, {QStringLiteral(":pend"), period.last.addDays(1)}};
}

void setNameField(Query &query, int width)
{
    query.nameField = int(query.fields.indexOf(QStringLiteral("mcust_name")));
    query.nameWidth = width;
}

// Bill headers with their customer's name: the history by item and by customer name.
Query billHistory(const QString &condition, const QString &parameter, const QString &value,
                  const std::optional<Period> &period)
{
    Query query;
    query.fields = {QStringLiteral("bill_no"), QStringLiteral("bill_date"), QStringLiteral("cust_no"),
                    QStringLiteral("mcust_name"), QStringLiteral("damage"), QStringLiteral("rem")};
    query.columns = {column(QStringLiteral("bill_no"), QStringLiteral("เลขที่ใบสำคัญ"), ColumnKind::Text, Align::Center),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่บริการ"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("cust_no"), QStringLiteral("เลขทะเบียน")),
                     column(QStringLiteral("mcust_name"), QStringLiteral("ชื่อลูกค้า")),
                     column(QStringLiteral("damage"), QStringLiteral("อาการ"))};
    query.sql << QStringLiteral(" select g.bill_no, g.bill_date, g.cust_no, c.cust_name, g.damage, g.rem ")
              << QStringLiteral(" from g_sale g left join customer c on c.cust_no = g.cust_no ")
              << condition;
    query.parameters.append({parameter, value});
    if (period)
        addPeriod(query, QStringLiteral("g.bill_date"), *period);
    query.sql << QStringLiteral(" order by g.bill_date, g.bill_no ");
    setNameField(query, 40);
    return query;
}

} // namespace

namespace queries {

Query historyByItem(const QString &custNo, const std::optional<Period> &period)
{
    return billHistory(QStringLiteral(" where g.cust_no = :pcust_no "), QStringLiteral(":pcust_no"), custNo, period);
}

Query historyByCustomerName(const QString &name, const std::optional<Period> &period)
{
    return billHistory(QStringLiteral(" where c.cust_name = :pcust_name "), QStringLiteral(":pcust_name"), name,
                       period);
}

Query historyByProduct(const QString &productName, const std::optional<Period> &period)
{
    Query query;
    query.fields = {QStringLiteral("bill_no"),      QStringLiteral("bill_date"),      QStringLiteral("cust_no"),
                    QStringLiteral("accessory_no"), QStringLiteral("accessory_name"), QStringLiteral("mcust_name"),
                    QStringLiteral("damage"),       QStringLiteral("rem")};
    query.columns = {column(QStringLiteral("bill_no"), QStringLiteral("เลขที่ใบสำคัญ")),
                     column(QStringLiteral("bill_date"), QStringLiteral("วันที่บริการ"), ColumnKind::Date, Align::Center),
                     column(QStringLiteral("cust_no"), QStringLiteral("เลขทะเบียน")),
                     column(QStringLiteral("accessory_no"), QStringLiteral("รหัสสินค้า - อะไหล่ - บริการ")),
                     column(QStringLiteral("accessory_name"), QStringLiteral("อะไหล่ - บริการ"))};
    query.sql << QStringLiteral(" select o.bill_no, o.bill_date, o.cust_no, o.accessory_no, o.accessory_name, ")
              << QStringLiteral("        c.cust_name, g.damage, g.rem ")
              << QStringLiteral(" from outstock o ")
              << QStringLiteral(" left join customer c on c.cust_no = o.cust_no ")
              << QStringLiteral(" left join g_sale g on g.bill_no = o.bill_no ")
              << QStringLiteral(" where o.accessory_no in (select pro_no from product where pro_name = :ppro_name) ");
    query.parameters.append({QStringLiteral(":ppro_name"), productName});
    if (period)
        addPeriod(query, QStringLiteral("o.bill_date"), *period);
    query.sql << QStringLiteral(" order by o.bill_date, o.bill_no, o.bill_id ");
    setNameField(query, 40);
    return query;
}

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
        query.parameters.append({QStringLiteral(":ppro_type"), type == ProductType::Parts ? QStringLiteral("0")
                                                                                          : QStringLiteral("1")});
    }
    const QString name = nameContains.trimmed();
    if (!name.isEmpty()) {
        query.sql << QStringLiteral(" and p.pro_name like :ppro_name escape '\\' ");
        query.parameters.append({QStringLiteral(":ppro_name"), QString(QLatin1Char('%') + likeLiteral(name) + QLatin1Char('%'))});
    }
    query.sql << (order == ProductOrder::ByCode ? QStringLiteral(" order by p.pro_no ")
                                                : QStringLiteral(" order by p.pro_name, p.pro_no "));
    return query;
}

Query reorder(ProductOrder order)
{
    Query query;
    query.fields = {QStringLiteral("pro_no"), QStringLiteral("pro_name"), QStringLiteral("pro_rorder"),
                    QStringLiteral("quantity")};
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
    if (appointment)
        query.columns.append(column(QStringLiteral("app_date"), QStringLiteral("วันที่นัด"), ColumnKind::Date,
                                    Align::Center));
    query.sql << QStringLiteral(" select g.bill_no, g.bill_date, g.cust_no, c.cust_name, g.app_date ")
              << QStringLiteral(" from g_sale g left join customer c on c.cust_no = g.cust_no ")
              << (state == ServiceState::InService ? QStringLiteral(" where substr(g.bill_no, 1, 4) = 'TEMP' ")
                                                   : QStringLiteral(" where substr(g.bill_no, 1, 4) <> 'TEMP' "));
    const QString dateColumn = appointment ? QStringLiteral("g.app_date") : QStringLiteral("g.bill_date");
    addPeriod(query, dateColumn, period);
    const QString sort = order == ServiceOrder::ByCustomer ? QStringLiteral("g.cust_no, ") + dateColumn
                                                           : dateColumn + QStringLiteral(", g.cust_no");
    query.sql << QStringLiteral(" order by ") + sort + QStringLiteral(", g.bill_no ");
    setNameField(query, 50);
    return query;
}

} // namespace queries

ReportStore::ReportStore(const DatabaseLocation &location) : db(location, QStringLiteral("reports")) {}

ReportTable ReportStore::run(const Query &query)
{
    Statement statement(db);
    for (const QString &line : query.sql)
        statement << line;
    for (const auto &[name, value] : query.parameters)
        statement.bind(name, value);
    statement.open();

    ReportTable table;
    table.columns = query.columns;
    table.data.fields = query.fields;
    // Dates come as dates from one engine and as ISO text from the other.
    QList<bool> isDate;
    for (const QString &field : query.fields)
        isDate.append(field.endsWith(QLatin1String("_date")));
    const int fieldCount = int(query.fields.size());
    while (statement.next()) {
        QVariantList row;
        row.reserve(fieldCount);
        for (int i = 0; i < fieldCount; ++i) {
            QVariant value = statement.value(i);
            if (isDate[i] && !value.isNull())
                value = dateOf(value);
            else if (i == query.nameField)
                value = value.toString().left(query.nameWidth);
            row.append(value);
        }
        table.data.rows.append(row);
    }
    return table;
}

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

} // namespace reports
