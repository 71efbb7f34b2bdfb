#include "registers/productreport.h"

#include "common/displayformat.h"

namespace productreport {

namespace {

using report::Align;
using report::BandKind;
using report::FontSpec;
using report::Item;
using report::ItemKind;

// The band spans the printable width of the page.
constexpr double BandWidthMm = 195.8;

FontSpec heading(double pointSize = 14, bool bold = true)
{
    return {QStringLiteral("EucrosiaUPC"), pointSize, bold, false};
}

FontSpec data() { return {QStringLiteral("Microsoft Sans Serif"), 8, false, false}; }

Item text(const QString &name, ItemKind kind, double left, double right, double top, Align align,
          const FontSpec &font)
{
    Item item;
    item.name = name;
    item.kind = kind;
    item.left = left;
    item.top = top;
    item.width = right > left ? right - left : 0;
    item.align = align;
    item.font = font;
    return item;
}

// A fixed text from left to right (right 0: as wide as the text).
Item label(const QString &name, const QString &caption, double left, double right, double top,
           Align align = Align::Left, const FontSpec &font = heading())
{
    Item item = text(name, ItemKind::Label, left, right, top, align, font);
    item.text = caption;
    return item;
}

Item field(const QString &name, const QString &column, double left, double right, double top,
           Align align = Align::Left, const QString &format = {})
{
    Item item = text(name, ItemKind::DataText, left, right, top, align, data());
    item.field = column;
    item.format = format;
    return item;
}

Item horizontalLine(const QString &name, double left, double length, double top)
{
    Item item;
    item.name = name;
    item.kind = ItemKind::Line;
    item.left = left;
    item.top = top;
    item.width = length;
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

QVariant number(const std::optional<double> &value) { return value ? QVariant(*value) : QVariant(); }

} // namespace

report::Dataset rows(const QList<FoundProduct> &products)
{
    report::Dataset dataset;
    dataset.fields = {QStringLiteral("line_no"),    QStringLiteral("pro_no"),     QStringLiteral("pro_name"),
                      QStringLiteral("stock"),      QStringLiteral("pro_bprice"), QStringLiteral("cost_value"),
                      QStringLiteral("pro_sprice")};
    int lineNo = 0;
    for (const FoundProduct &product : products)
        dataset.rows.append({++lineNo, product.no, product.name, number(product.stock), product.costPrice,
                             number(product.costValue()), product.sellPrice});
    return dataset;
}

report::Report build(const QList<FoundProduct> &products, const QDateTime &printedAt)
{
    const QString money = Fmt::MoneyWide; // "###,###,##0.00"

    report::Report layout;
    layout.name = QStringLiteral("ProductReport");
    layout.title = QStringLiteral("รายงานสินค้า");
    layout.page.paperMm = report::PageSetup::letter();
    layout.page.orientation = QPageLayout::Portrait;
    layout.page.topMm = layout.page.bottomMm = layout.page.leftMm = layout.page.rightMm = 10;
    layout.printedAt = printedAt;
    layout.data = rows(products);

    Item printDate = text(QStringLiteral("PrintDate"), ItemKind::SystemData, 166.4, 194.4, 12.0, Align::Right,
                          heading(14, false));
    printDate.system = report::SystemValue::Date;

    Item pageNumber = text(QStringLiteral("PageNumber"), ItemKind::SystemData, 182.8, 0, 2.0, Align::Left,
                           heading(14, false));
    pageNumber.system = report::SystemValue::PageNumber;

    Item total = text(QStringLiteral("TotalCostValue"), ItemKind::Expression, 147.4, 173.3, 2.0, Align::Right,
                      data());
    total.expression = report::Expression::RunningSum;
    total.field = QStringLiteral("cost_value");
    total.format = money;

    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeader"), 23.3,
             {label(QStringLiteral("Title"), QStringLiteral("รายงานสินค้า"), 4.2, 192.9, 2.0, Align::Center,
                    heading(18)),
              printDate}),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeader"), 12.4,
             {horizontalLine(QStringLiteral("HeaderTopLine"), 0, BandWidthMm, 0),
              label(QStringLiteral("HeadLineNo"), QStringLiteral("ที่"), 6.1, 0, 1.5),
              label(QStringLiteral("HeadCode"), QStringLiteral("รหัส"), 14.0, 0, 1.5),
              label(QStringLiteral("HeadName"), QStringLiteral("ชื่อ"), 39.4, 0, 1.5),
              label(QStringLiteral("HeadStock"), QStringLiteral("จำนวนคงเหลือ"), 108.0, 0, 1.5),
              label(QStringLiteral("HeadCost"), QStringLiteral("ราคาทุน"), 137.8, 0, 1.5),
              label(QStringLiteral("HeadCostValue"), QStringLiteral("รวมราคาทุน"), 153.7, 173.3, 1.5, Align::Right),
              label(QStringLiteral("HeadSell"), QStringLiteral("ราคาขาย"), 179.4, 194.5, 1.5, Align::Right),
              horizontalLine(QStringLiteral("HeaderBottomLine"), 0, BandWidthMm, 9.0)}),
        band(BandKind::Detail, QStringLiteral("Detail"), 7.1,
             {field(QStringLiteral("LineNo"), QStringLiteral("line_no"), 1.9, 13.0, 1.5, Align::Center),
              field(QStringLiteral("Code"), QStringLiteral("pro_no"), 13.8, 38.9, 1.5),
              field(QStringLiteral("Name"), QStringLiteral("pro_name"), 39.4, 111.6, 1.5),
              field(QStringLiteral("Stock"), QStringLiteral("stock"), 114.6, 129.4, 1.5, Align::Right),
              field(QStringLiteral("Cost"), QStringLiteral("pro_bprice"), 132.3, 150.6, 1.5, Align::Right, money),
              field(QStringLiteral("CostValue"), QStringLiteral("cost_value"), 151.6, 173.3, 1.5, Align::Right,
                    money),
              field(QStringLiteral("Sell"), QStringLiteral("pro_sprice"), 174.1, 194.2, 1.5, Align::Right, money)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooter"), 10.6,
             {horizontalLine(QStringLiteral("FooterLine"), 1.1, 172.2, 1.0),
              label(QStringLiteral("PageLabel"), QStringLiteral("หน้า"), 174.9, 0, 2.0, Align::Left,
                    heading(14, false)),
              pageNumber}),
        band(BandKind::Summary, QStringLiteral("Summary"), 10.3,
             {horizontalLine(QStringLiteral("TotalTopLine"), 0, BandWidthMm, 0.5),
              label(QStringLiteral("TotalLabel"), QStringLiteral("รวม"), 130.2, 145.0, 1.5, Align::Right),
              total,
              horizontalLine(QStringLiteral("TotalBottomLine"), 0, BandWidthMm, 9.5)}),
    };
    return layout;
}

} // namespace productreport
