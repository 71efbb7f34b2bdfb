/*
 * Turns the finder's products into a printable report. rows builds the dataset, one row per
 * product numbered from 1, and build lays out the page header, column header, detail, page footer
 * and summary bands, whose fields name the dataset's columns. Positions and widths are in
 * millimetres within a band. A width written as end minus start, such as 192.9 - 4.2, makes the
 * element end at the first number. The summary sums cost_value over the rows.
 */
#include "registers/productreport.h"

#include "common/displayformat.h"
#include "printouts/report/items.h"

namespace productreport {

namespace {

using report::Align;
using report::BandKind;
using report::FontSpec;
using report::band;
using report::field;
using report::font;
using report::label;
using report::line;

// The band spans the printable width of the page.
constexpr double BandWidthMm = 195.8;

// A missing figure becomes a null QVariant, so the field is null rather than 0 for a product
// without a stock figure.
QVariant number(const std::optional<double> &value) { return value ? QVariant(*value) : QVariant(); }

} // namespace

report::Dataset rows(const QList<FoundProduct> &products)
{
    report::Dataset dataset;
    // The order of these names must match the order of the values appended for each row below:
    // line_no first, pro_sprice last.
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
    const FontSpec heading = font(report::Eucrosia, 14, true);
    const FontSpec plain = font(report::Eucrosia);
    const FontSpec data = font(report::MsSansSerif, 8);

    // The layout carries its own data: the dataset is built once here from the products passed in.
    report::Report layout;
    layout.name = QStringLiteral("ProductReport");
    layout.title = QStringLiteral("รายงานสินค้า");
    // Letter paper in portrait.
    layout.page = report::portrait(report::PageSetup::letter(), 10);
    // printedAt is kept in the layout, and the page header's PrintDate system value shows a date
    // on each page.
    layout.printedAt = printedAt;
    layout.data = rows(products);

    // Headers start near their detail field's left edge, for example Name at 39.4 in both bands.
    // The money columns are right-aligned, so the cost value header, its field and the summary
    // total all end at 173.3, and the sell price header ends at 194.5, near its field's 194.2.
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeader"), 23.3,
             {label(QStringLiteral("Title"), QStringLiteral("รายงานสินค้า"), 4.2, 2.0, 192.9 - 4.2, Align::Center,
                    font(report::Eucrosia, 18, true)),
              report::system(QStringLiteral("PrintDate"), report::SystemValue::Date, 166.4, 12.0, 194.4 - 166.4,
                             Align::Right, plain)}),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeader"), 12.4,
             {line(QStringLiteral("HeaderTopLine"), 0, 0, BandWidthMm),
              label(QStringLiteral("HeadLineNo"), QStringLiteral("ที่"), 6.1, 1.5, 0, Align::Left, heading),
              label(QStringLiteral("HeadCode"), QStringLiteral("รหัส"), 14.0, 1.5, 0, Align::Left, heading),
              label(QStringLiteral("HeadName"), QStringLiteral("ชื่อ"), 39.4, 1.5, 0, Align::Left, heading),
              label(QStringLiteral("HeadStock"), QStringLiteral("จำนวนคงเหลือ"), 108.0, 1.5, 0, Align::Left, heading),
              label(QStringLiteral("HeadCost"), QStringLiteral("ราคาทุน"), 137.8, 1.5, 0, Align::Left, heading),
              label(QStringLiteral("HeadCostValue"), QStringLiteral("รวมราคาทุน"), 153.7, 1.5, 173.3 - 153.7,
                    Align::Right, heading),
              label(QStringLiteral("HeadSell"), QStringLiteral("ราคาขาย"), 179.4, 1.5, 194.5 - 179.4, Align::Right,
                    heading),
              line(QStringLiteral("HeaderBottomLine"), 0, 9.0, BandWidthMm)}),
        band(BandKind::Detail, QStringLiteral("Detail"), 7.1,
             {field(QStringLiteral("LineNo"), QStringLiteral("line_no"), 1.9, 1.5, 13.0 - 1.9, Align::Center, data),
              field(QStringLiteral("Code"), QStringLiteral("pro_no"), 13.8, 1.5, 38.9 - 13.8, Align::Left, data),
              field(QStringLiteral("Name"), QStringLiteral("pro_name"), 39.4, 1.5, 111.6 - 39.4, Align::Left, data),
              field(QStringLiteral("Stock"), QStringLiteral("stock"), 114.6, 1.5, 129.4 - 114.6, Align::Right, data),
              field(QStringLiteral("Cost"), QStringLiteral("pro_bprice"), money, 132.3, 1.5, 150.6 - 132.3,
                    Align::Right, data),
              field(QStringLiteral("CostValue"), QStringLiteral("cost_value"), money, 151.6, 1.5, 173.3 - 151.6,
                    Align::Right, data),
              field(QStringLiteral("Sell"), QStringLiteral("pro_sprice"), money, 174.1, 1.5, 194.2 - 174.1,
                    Align::Right, data)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooter"), 10.6,
             {line(QStringLiteral("FooterLine"), 1.1, 1.0, 172.2),
              label(QStringLiteral("PageLabel"), QStringLiteral("หน้า"), 174.9, 2.0, 0, Align::Left, plain),
              report::system(QStringLiteral("PageNumber"), report::SystemValue::PageNumber, 182.8, 2.0, 0, Align::Left,
                             plain)}),
        band(BandKind::Summary, QStringLiteral("Summary"), 10.3,
             {line(QStringLiteral("TotalTopLine"), 0, 0.5, BandWidthMm),
              label(QStringLiteral("TotalLabel"), QStringLiteral("รวม"), 130.2, 1.5, 145.0 - 130.2, Align::Right,
                    heading),
              report::expression(QStringLiteral("TotalCostValue"), report::Expression::RunningSum,
                                 QStringLiteral("cost_value"), money, 147.4, 2.0, 173.3 - 147.4, Align::Right, data),
              line(QStringLiteral("TotalBottomLine"), 0, 9.5, BandWidthMm)}),
    };
    // An empty product list still gives a complete layout, with headers, footer and summary but no
    // detail rows.
    return layout;
}

} // namespace productreport
