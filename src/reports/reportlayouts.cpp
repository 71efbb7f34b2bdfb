#include "reports/reportlayouts.h"

namespace reports::layouts {

namespace {

using report::Align;
using report::BandKind;
using report::FontSpec;
using report::Item;
using report::ItemKind;

constexpr double UpcMarginMm = 9.906;

FontSpec font(const QString &family, double pointSize = 14, bool bold = false)
{
    return {family, pointSize, bold, false};
}

Item place(const QString &name, ItemKind kind, double left, double top, double width, Align align, const FontSpec &spec)
{
    Item item;
    item.name = name;
    item.kind = kind;
    item.left = left;
    item.top = top;
    item.width = width;
    item.align = align;
    item.font = spec;
    return item;
}

Item label(const QString &name, const QString &caption, double left, double top, double width, Align align,
           const FontSpec &spec)
{
    Item item = place(name, ItemKind::Label, left, top, width, align, spec);
    item.text = caption;
    return item;
}

// A label right-aligned so that it ends at `right`.
Item labelEndingAt(const QString &name, const QString &caption, double right, double top, const FontSpec &spec)
{
    return label(name, caption, right - 40, top, 40, Align::Right, spec);
}

Item field(const QString &name, const QString &column, double left, double top, double width, Align align,
           const FontSpec &spec)
{
    Item item = place(name, ItemKind::DataText, left, top, width, align, spec);
    item.field = column;
    return item;
}

Item line(const QString &name, double left, double top, double width)
{
    Item item;
    item.name = name;
    item.kind = ItemKind::Line;
    item.left = left;
    item.top = top;
    item.width = width;
    return item;
}

Item system(const QString &name, report::SystemValue value, double left, double top, double width, Align align,
            const FontSpec &spec)
{
    Item item = place(name, ItemKind::SystemData, left, top, width, align, spec);
    item.system = value;
    return item;
}

report::Band band(BandKind kind, const QString &name, double height, const QList<Item> &items)
{
    report::Band b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    b.items = items;
    return b;
}

report::Report letter(const QString &name, const QString &title, double marginMm, const ReportTable &table,
                      const QDateTime &printedAt)
{
    report::Report layout;
    layout.name = name;
    layout.title = title;
    layout.page.paperMm = report::PageSetup::letter();
    layout.page.orientation = QPageLayout::Portrait;
    layout.page.topMm = layout.page.bottomMm = layout.page.leftMm = layout.page.rightMm = marginMm;
    layout.data = table.data;
    layout.printedAt = printedAt;
    return layout;
}

} // namespace

report::Report history(History kind, const ReportTable &table, const QDateTime &printedAt)
{
    const QString title = QStringLiteral("ประวัติการบริการ ");
    const QString family = QStringLiteral("EucrosiaUPC");
    const FontSpec plain = font(family);
    FontSpec heading = font(family, 14, true);
    report::Report layout = letter(QStringLiteral("QHistory"), title.trimmed(), UpcMarginMm, table, printedAt);

    QList<Item> headings{label(QStringLiteral("QRLabel1"), title, 83.1, 7.4, 0, Align::Left, font(family, 16, true))};
    QList<Item> detail;
    if (kind == History::ByProduct) {
        headings += {label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขที่ใบสำคัญ"), 2.6, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadDate"), QStringLiteral("วันที่"), 42.1, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadCustNo"), QStringLiteral("เลขทะเบียน"), 59.3, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadCode"), QStringLiteral("รหัส"), 105.0, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadName"), QStringLiteral("ชื่อสินค้า - อะไหล่ - บริการ"), 141.3, 23.0, 0,
                           Align::Left, heading)};
        detail = {field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 2.4, 0.8, 28.3, Align::Left, plain),
                  field(QStringLiteral("BillDate"), QStringLiteral("bill_date"), 32.0, 0.8, 25.9, Align::Center, plain),
                  field(QStringLiteral("CustNo"), QStringLiteral("cust_no"), 59.5, 0.8, 44.7, Align::Left, plain),
                  field(QStringLiteral("ProductNo"), QStringLiteral("accessory_no"), 105.3, 0.8, 35.2, Align::Left, plain),
                  field(QStringLiteral("ProductName"), QStringLiteral("accessory_name"), 141.3, 0.8, 53.4, Align::Left,
                        plain)};
    } else {
        headings += {label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขที่ใบสำคัญ"), 2.6, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadDate"), QStringLiteral("วันที่"), 53.2, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadCustNo"), QStringLiteral("เลขทะเบียน"), 81.5, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadCustName"), QStringLiteral("ชื่อลูกค้า"), 137.3, 23.0, 0, Align::Left,
                           heading)};
        detail = {field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 2.4, 0.8, 28.3, Align::Left, plain),
                  field(QStringLiteral("BillDate"), QStringLiteral("bill_date"), 43.9, 0.8, 25.9, Align::Center, plain),
                  field(QStringLiteral("CustNo"), QStringLiteral("cust_no"), 81.5, 0.8, 44.7, Align::Left, plain),
                  field(QStringLiteral("CustName"), QStringLiteral("mcust_name"), 137.6, 0.8, 57.4, Align::Left, plain)};
    }
    detail += {label(QStringLiteral("DamageLabel"), QStringLiteral("อาการ"), 2.4, 7.1, 0, Align::Left, plain),
               field(QStringLiteral("Damage"), QStringLiteral("damage"), 14.3, 7.1, 178.9, Align::Left, plain)};
    // The headings are underlined on the original; the engine draws a rule under them.
    headings.append(line(QStringLiteral("HeadLine"), 2.4, 29.0, 192.0));

    layout.bands = {band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 29.6, headings),
                    band(BandKind::Detail, QStringLiteral("DetailBand1"), 16.1, detail),
                    band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 5.3,
                         {line(QStringLiteral("QRShape1"), 0.5, 1.3, 195.0)})};
    return layout;
}

report::Report products(const ReportTable &table, const QDateTime &printedAt)
{
    const QString family = QStringLiteral("CordiaUPC");
    const QString title = QStringLiteral("รายงานทะเบียนสินค้า อะไหล่ บริการ");
    const FontSpec plain = font(family);
    const FontSpec heading = font(family, 14, true);
    report::Report layout = letter(QStringLiteral("QRep_product"), title, UpcMarginMm, table, printedAt);
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 24.0,
             {label(QStringLiteral("QRLabel1"), title, 42.3, 4.0, 152.6 - 42.3, Align::Center, font(family, 16, true)),
              label(QStringLiteral("HeadCode"), QStringLiteral("รหัส"), 1.6, 17.2, 0, Align::Left, heading),
              label(QStringLiteral("HeadName"), QStringLiteral("ชื่อ"), 31.5, 17.2, 0, Align::Left, heading),
              labelEndingAt(QStringLiteral("HeadQuantity"), QStringLiteral("จำนวนคงเหลือ"), 124.1, 17.2, heading),
              label(QStringLiteral("HeadUnit"), QStringLiteral("หน่วย"), 132.8, 17.2, 141.5 - 132.8, Align::Center, heading),
              labelEndingAt(QStringLiteral("HeadBuy"), QStringLiteral("ราคาซื้อ"), 169.3, 17.2, heading),
              labelEndingAt(QStringLiteral("HeadSell"), QStringLiteral("ราคาขาย"), 193.7, 17.2, heading),
              line(QStringLiteral("HeadLine"), 1.6, 23.5, 192.4)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 6.6,
             {field(QStringLiteral("Code"), QStringLiteral("pro_no"), 1.6, 0.5, 28.0, Align::Left, plain),
              field(QStringLiteral("Name"), QStringLiteral("pro_name"), 31.5, 0.5, 69.1, Align::Left, plain),
              field(QStringLiteral("Quantity"), QStringLiteral("quantity"), 102.1, 0.5, 22.0, Align::Right, plain),
              field(QStringLiteral("Unit"), QStringLiteral("pro_unit"), 128.6, 0.5, 18.5, Align::Center, plain),
              field(QStringLiteral("Buy"), QStringLiteral("pro_bprice"), 150.5, 0.5, 19.6, Align::Right, plain),
              field(QStringLiteral("Sell"), QStringLiteral("pro_sprice"), 173.8, 0.5, 19.8, Align::Right, plain)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 5.3,
             {line(QStringLiteral("QRShape1"), 2.6, 1.3, 192.4)})};
    return layout;
}

report::Report reorder(const ReportTable &table, const QDateTime &printedAt)
{
    const QString family = QStringLiteral("EucrosiaUPC");
    const QString title = QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ");
    const FontSpec plain = font(family);
    const FontSpec heading = font(family, 14, true);
    report::Report layout = letter(QStringLiteral("QPoint"), title, 10.0, table, printedAt);
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 15.3,
             {label(QStringLiteral("QRLabel1"), title, 76.2, 2.1, 0, Align::Left, font(family, 18, true))}),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 11.1,
             {line(QStringLiteral("HeadTopLine"), 0, 0.8, 196.0),
              label(QStringLiteral("HeadCode"), QStringLiteral("รหัสสินค้า"), 3.2, 2.6, 0, Align::Left, heading),
              label(QStringLiteral("HeadName"), QStringLiteral("ชื่อสินค้า"), 46.3, 2.6, 0, Align::Left, heading),
              labelEndingAt(QStringLiteral("HeadReorder"), QStringLiteral("จำนวนต่ำสุด"), 162.2, 2.6, heading),
              labelEndingAt(QStringLiteral("HeadQuantity"), QStringLiteral("จำนวนที่มี"), 192.1, 2.6, heading),
              line(QStringLiteral("HeadBottomLine"), 0, 10.0, 196.0)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 7.4,
             {field(QStringLiteral("Code"), QStringLiteral("pro_no"), 3.2, 0.5, 35.2, Align::Left, plain),
              field(QStringLiteral("Name"), QStringLiteral("pro_name"), 46.0, 0.5, 79.6, Align::Left, plain),
              field(QStringLiteral("Reorder"), QStringLiteral("pro_rorder"), 146.1, 0.5, 16.1, Align::Right, plain),
              field(QStringLiteral("Quantity"), QStringLiteral("quantity"), 174.9, 0.5, 17.5, Align::Right, plain)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 10.6, {})};
    return layout;
}

report::Report serviceState(ServiceDate date, ServiceState state, const ReportTable &table,
                            const QDateTime &printedAt)
{
    const bool appointment = date == ServiceDate::Appointment;
    const QString family = QStringLiteral("CordiaUPC");
    const QString title = state == ServiceState::InService ? QStringLiteral("รายงานสถานะอยู่ระหว่างบริการ")
                                                           : QStringLiteral("รายงานสถานะให้บริการเสร็จแล้ว");
    const FontSpec plain = font(family);
    const FontSpec heading = font(family, 14, true);
    report::Report layout = letter(appointment ? QStringLiteral("QRep_appointment") : QStringLiteral("QRep_process"),
                                   title, UpcMarginMm, table, printedAt);

    QList<Item> headings{label(QStringLiteral("QRLabel1"), title, 42.3, 4.8, 152.6 - 42.3, Align::Center,
                               font(family, 16, true)),
                         line(QStringLiteral("HeadTopLine"), 1.1, 24.9, 193.7),
                         label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขใบสำคัญ"), 2.1, 26.5, 0, Align::Left, heading)};
    QList<Item> detail{field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 1.9, 0.5, 28.0, Align::Left, plain)};
    if (appointment) {
        headings += {label(QStringLiteral("HeadDate"), QStringLiteral("วันที่บริการ"), 36.5, 26.5, 0, Align::Left, heading),
                     labelEndingAt(QStringLiteral("HeadCustNo"), QStringLiteral("เลขทะเบียน"), 81.5, 26.5, heading),
                     label(QStringLiteral("HeadCustName"), QStringLiteral("ชื่อเจ้าของ"), 110.1, 26.5, 125.2 - 110.1,
                           Align::Center, heading),
                     label(QStringLiteral("HeadAppDate"), QStringLiteral("วันที่นัดครั้งต่อไป"), 168.0, 26.5, 0,
                           Align::Left, heading)};
        detail += {field(QStringLiteral("BillDate"), QStringLiteral("bill_date"), 32.3, 0.5, 24.6, Align::Center, plain),
                   field(QStringLiteral("CustNo"), QStringLiteral("cust_no"), 63.8, 0.5, 41.5, Align::Left, plain),
                   field(QStringLiteral("CustName"), QStringLiteral("mcust_name"), 110.6, 0.5, 55.8, Align::Left, plain),
                   field(QStringLiteral("AppDate"), QStringLiteral("app_date"), 168.5, 0.5, 24.6, Align::Right, plain)};
    } else {
        headings += {label(QStringLiteral("HeadDate"), QStringLiteral("วันที่"), 56.1, 26.5, 0, Align::Left, heading),
                     labelEndingAt(QStringLiteral("HeadCustNo"), QStringLiteral("เลขทะเบียน"), 105.3, 26.5, heading),
                     label(QStringLiteral("HeadCustName"), QStringLiteral("ชื่อเจ้าของ"), 135.2, 26.5, 150.3 - 135.2,
                           Align::Center, heading)};
        detail += {field(QStringLiteral("BillDate"), QStringLiteral("bill_date"), 45.0, 0.5, 29.9, Align::Center, plain),
                   field(QStringLiteral("CustNo"), QStringLiteral("cust_no"), 87.0, 0.5, 40.5, Align::Left, plain),
                   field(QStringLiteral("CustName"), QStringLiteral("mcust_name"), 135.5, 0.5, 58.5, Align::Center, plain)};
    }
    headings.append(line(QStringLiteral("HeadBottomLine"), 1.1, 33.0, 193.7));

    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 34.9, headings),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 6.6, detail),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 13.5,
             {label(QStringLiteral("PageLabel"), QStringLiteral("หน้า"), 2.1, 3.0, 0, Align::Left, plain),
              system(QStringLiteral("PageNumber"), report::SystemValue::PageNumber, 11.1, 3.0, 12.0, Align::Left, plain),
              line(QStringLiteral("FooterLine"), 25.4, 3.2, 146.8),
              system(QStringLiteral("PrintDate"), report::SystemValue::Date, 193.5 - 30.0, 3.0, 30.0, Align::Right,
                     plain)})};
    return layout;
}

} // namespace reports::layouts
