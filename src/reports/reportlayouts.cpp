/*
 * Builds the page layouts (report::Report) of the printouts from ReportTables, placing items in
 * millimetres on bands. Every builder starts from letter(), which sets the page, the data and the
 * print time, and then fills layout.bands in print order; the header, footer and establishment
 * helpers give the pieces several layouts share. Where a report has a summary or grouped mode, the
 * builder first puts in every band and then removes bands by position or turns items off with
 * enable(), so band order and those positions must stay in step. taxList is shared by the
 * landscape tax and payment lists. The file also holds the row transforms the layouts and exports
 * use: per-bill summary sinks, commission rows sorted and grouped by employee, and the profit pie
 * drawn as an image.
 */
#include "reports/reportlayouts.h"

#include "common/displayformat.h"
#include "common/taxid.h"
#include "common/thaitext.h"
#include "printouts/report/items.h"

#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace reports::layouts {

namespace {

using report::Align;
using report::BandKind;
using report::Cordia;
using report::Eucrosia;
using report::FontSpec;
using report::Item;
using report::band;
using report::enable;
using report::field;
using report::font;
using report::groupBand;
using report::label;
using report::labelEndingAt;
using report::line;
using report::system;

// The margin passed to letter() by the history, product, service-state, label and party-list
// layouts; every other layout here passes 10 mm.
constexpr double UpcMarginMm = 9.906;

// Every layout starts here: a portrait letter page with the given margin on each side, named and
// titled, printing the rows of `table` and carrying the print time given by the caller.
report::Report letter(const QString &name, const QString &title, double marginMm, const ReportTable &table,
                      const QDateTime &printedAt)
{
    report::Report layout;
    layout.name = name;
    layout.title = title;
    layout.page = report::portrait(report::PageSetup::letter(), marginMm);
    // The layout takes the table's data by value, so the caller's table may be dropped once the
    // layout is built.
    layout.data = table.data;
    layout.printedAt = printedAt;
    return layout;
}

// The page header of the registers and tax reports: title, print date and time.
QList<Item> titleAndPrintTime(const QString &title, double titlePoints, double titleLeft, double titleWidth,
                              double titleTop, const QString &family)
{
    // The title uses the caller's size and weight, while the date and time stay at 12 points in
    // the same family.
    const FontSpec small = font(family, 12);
    // The print date box runs from 154 to 179 (191 - 12 - 25, 25 wide) and the time box from 180
    // to 191, so both end 1 mm apart at the right edge. taxReport renames the first item, the
    // title, so callers rely on it staying first.
    return {label(QStringLiteral("QRLabel11"), title, titleLeft, titleTop, titleWidth, Align::Center,
                  font(family, titlePoints, true)),
            system(QStringLiteral("PrintDate"), report::SystemValue::Date, 191.0 - 12.0 - 25.0, 13.0, 25.0, Align::Right,
                   small),
            system(QStringLiteral("PrintTime"), report::SystemValue::Time, 191.0 - 11.0, 13.0, 11.0, Align::Right, small)};
}

// The page-number footer: the word for page at labelLeft, and a 12 mm right-aligned number box
// whose right edge is numberEnd; with the defaults the box runs from 179 to 191.
QList<Item> pageNumberFooter(const QString &family, double labelLeft = 173.0, double numberEnd = 191.0)
{
    const FontSpec plain = font(family);
    return {label(QStringLiteral("PageLabel"), QStringLiteral("หน้า"), labelLeft, 2.0, 0, Align::Left, plain),
            system(QStringLiteral("PageNumber"), report::SystemValue::PageNumber, numberEnd - 12.0, 2.0, 12.0,
                   Align::Right, plain)};
}

// The establishment a tax report is kept for, under its title: the operator's name and
// tax ID, and its head office or branch.
QList<Item> establishmentLines(const Establishment &establishment, double top, double width)
{
    // Labels are bold at 14 points and values plain at the family's default size, as in the other
    // tax headers.
    const FontSpec plain = font(Cordia);
    const FontSpec bold = font(Cordia, 14, true);
    // The tax-ID and branch column starts at 60% of the width. For a width of 200 that is 120: the
    // operator and place names get 82 mm (120 - 38), the tax ID starts at 165 and fills the
    // remaining 35.
    const double right = width * 0.6;
    // The operator name and the place name both print establishment.name; the second line puts the
    // branch text under the tax ID.
    return {label(QStringLiteral("OperatorLabel"), QStringLiteral("ชื่อผู้ประกอบการ"), 0, top, 0, Align::Left, bold),
            label(QStringLiteral("OperatorName"), establishment.name, 36.0, top, right - 38.0, Align::Left, plain),
            label(QStringLiteral("TaxIdLabel"), QStringLiteral("เลขประจำตัวผู้เสียภาษีอากร"), right, top, 0, Align::Left, bold),
            label(QStringLiteral("TaxId"), establishment.taxId, right + 45.0, top, width - right - 45.0, Align::Left, plain),
            label(QStringLiteral("PlaceLabel"), QStringLiteral("ชื่อสถานประกอบการ"), 0, top + 6.5, 0, Align::Left, bold),
            label(QStringLiteral("PlaceName"), establishment.name, 36.0, top + 6.5, right - 38.0, Align::Left, plain),
            label(QStringLiteral("Branch"), taxid::branchText(establishment.branch), right, top + 6.5,
                  width - right, Align::Left, plain)};
}

// The page number at the top right corner of a page `width` wide.
QList<Item> pageNumberAtRight(double width)
{
    // Used by the headers whose title spans the whole width, so the page number sits at the far
    // right on the same first line.
    const FontSpec plain = font(Cordia, 12);
    // The word for page ends 12 mm before the right edge and the number takes the last 11 mm,
    // leaving a 1 mm gap between them.
    return {labelEndingAt(QStringLiteral("PageLabel"), QStringLiteral("หน้า"), width - 12.0, 0, plain),
            system(QStringLiteral("PageNumber"), report::SystemValue::PageNumber, width - 11.0, 0, 11.0, Align::Right,
                   plain)};
}

} // namespace

// The service history of bills: ByProduct puts the product code and name on each bill's line; the
// other kind puts the customer name there. Both add a second line for the damage text.
report::Report history(History kind, const ReportTable &table, const QDateTime &printedAt)
{
    // The title keeps a trailing space in the printed heading; only layout.title is trimmed.
    const QString title = QStringLiteral("ประวัติการบริการ ");
    const QString family = QStringLiteral("EucrosiaUPC");
    const FontSpec plain = font(family);
    FontSpec heading = font(family, 14, true);
    // Portrait letter with the shared narrower margin, titled without the trailing space.
    report::Report layout = letter(QStringLiteral("QHistory"), title.trimmed(), UpcMarginMm, table, printedAt);

    // Column headings are added to the page header itself, so they repeat on every page without a
    // column-header band.
    QList<Item> headings{label(QStringLiteral("QRLabel1"), title, 83.1, 7.4, 0, Align::Left, font(family, 16, true))};
    QList<Item> detail;
    // Each heading's left edge roughly matches the field under it; the two kinds space the date
    // and registration columns differently because the last column differs.
    if (kind == History::ByProduct) {
        headings += {label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขที่ใบสำคัญ"), 2.6, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadDate"), QStringLiteral("วันที่"), 42.1, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadCustNo"), QStringLiteral("เลขทะเบียน"), 59.3, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadCode"), QStringLiteral("รหัส"), 105.0, 23.0, 0, Align::Left, heading),
                     label(QStringLiteral("HeadName"), QStringLiteral("ชื่อสินค้า - อะไหล่ - บริการ"), 141.3, 23.0, 0,
                           Align::Left, heading)};
        // Detail fields sit 0.8 mm into the 16.1 mm band; the damage line below them starts at
        // 7.1, so each bill takes two printed lines.
        detail = {field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 2.4, 0.8, 28.3, Align::Left, plain),
                  field(QStringLiteral("BillDate"), QStringLiteral("bill_date"), 32.0, 0.8, 25.9, Align::Center, plain),
                  field(QStringLiteral("CustNo"), QStringLiteral("cust_no"), 59.5, 0.8, 44.7, Align::Left, plain),
                  field(QStringLiteral("ProductNo"), QStringLiteral("accessory_no"), 105.3, 0.8, 35.2, Align::Left, plain),
                  field(QStringLiteral("ProductName"), QStringLiteral("accessory_name"), 141.3, 0.8, 53.4, Align::Left,
                        plain)};
    } else {
        // Without product columns the date and registration move right and the customer name takes
        // the last column.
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
    // The damage row spans nearly the whole line (14.3 + 178.9 = 193.2 mm) so that a long
    // description is not cut by the columns above.
    detail += {label(QStringLiteral("DamageLabel"), QStringLiteral("อาการ"), 2.4, 7.1, 0, Align::Left, plain),
               field(QStringLiteral("Damage"), QStringLiteral("damage"), 14.3, 7.1, 178.9, Align::Left, plain)};
    // The headings are underlined on the original; the engine draws a rule under them.
    headings.append(line(QStringLiteral("HeadLine"), 2.4, 29.0, 192.0));

    // The page header is 29.6 mm high, leaving room for the rule drawn at 29.0; the footer holds
    // only a rule.
    layout.bands = {band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 29.6, headings),
                    band(BandKind::Detail, QStringLiteral("DetailBand1"), 16.1, detail),
                    band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 5.3,
                         {line(QStringLiteral("QRShape1"), 0.5, 1.3, 195.0)})};
    return layout;
}

// The product register: code, name, stock on hand, unit and buying and selling prices, one line
// per row.
report::Report products(const ReportTable &table, const QDateTime &printedAt)
{
    const QString family = QStringLiteral("CordiaUPC");
    const QString title = QStringLiteral("รายงานทะเบียนสินค้า อะไหล่ บริการ");
    const FontSpec plain = font(family);
    const FontSpec heading = font(family, 14, true);
    // The layout name, the title and the shared margin; the rows print in the table's order.
    report::Report layout = letter(QStringLiteral("QRep_product"), title, UpcMarginMm, table, printedAt);
    // Right-aligned headings end where their fields end: the quantity field runs from 102.1 for 22
    // mm to 124.1, the point HeadQuantity ends at.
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

// Products at or below their reorder point, with the minimum and the current quantity side by
// side.
report::Report reorder(const ReportTable &table, const QDateTime &printedAt)
{
    const QString family = QStringLiteral("EucrosiaUPC");
    const QString title = QStringLiteral("รายงานสินค้าถึงจุดสั่งซื้อ");
    const FontSpec plain = font(family);
    const FontSpec heading = font(family, 14, true);
    // This report uses a 10 mm margin, unlike the product register.
    report::Report layout = letter(QStringLiteral("QPoint"), title, 10.0, table, printedAt);
    // The column headings sit in their own band between two rules. The reorder field ends at 146.1
    // + 16.1 = 162.2, where its heading ends, and the empty 10.6 mm page footer keeps that much
    // space at the foot of each page.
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

// A list of bills by service state. `date` picks the layout name and the columns: the appointment
// variant adds the next appointment date. `state` only picks the title.
report::Report serviceState(ServiceDate date, ServiceState state, const ReportTable &table,
                            const QDateTime &printedAt)
{
    // Used for both the layout name and the extra column, so the two always agree.
    const bool appointment = date == ServiceDate::Appointment;
    const QString family = QStringLiteral("CordiaUPC");
    // Any state other than InService gets the finished title.
    const QString title = state == ServiceState::InService ? QStringLiteral("รายงานสถานะอยู่ระหว่างบริการ")
                                                           : QStringLiteral("รายงานสถานะให้บริการเสร็จแล้ว");
    const FontSpec plain = font(family);
    const FontSpec heading = font(family, 14, true);
    // The layout name varies with the date kind, not with the state.
    report::Report layout = letter(appointment ? QStringLiteral("QRep_appointment") : QStringLiteral("QRep_process"),
                                   title, UpcMarginMm, table, printedAt);

    // Title, top rule and bill-number heading are common to both variants; the rest of the
    // headings follow from `appointment`.
    QList<Item> headings{label(QStringLiteral("QRLabel1"), title, 42.3, 4.8, 152.6 - 42.3, Align::Center,
                               font(family, 16, true)),
                         line(QStringLiteral("HeadTopLine"), 1.1, 24.9, 193.7),
                         label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขใบสำคัญ"), 2.1, 26.5, 0, Align::Left, heading)};
    // The bill number is the first detail field in both variants.
    QList<Item> detail{field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 1.9, 0.5, 28.0, Align::Left, plain)};
    // Four columns after the bill number: service date, registration, owner and next appointment,
    // the last right-aligned at 168.5 for 24.6 mm.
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
    // The bottom rule is added after either branch so it always comes last in the header, below
    // every heading at 26.5.
    headings.append(line(QStringLiteral("HeadBottomLine"), 1.1, 33.0, 193.7));

    // The footer prints the page word and number at the left, a rule from 25.4 mm and the print
    // date in a 30 mm box ending at 193.5.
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

namespace {

// A right-aligned money column for the summary sinks' sum fields.
Column moneyColumn(const QString &field, const QString &title)
{
    return {field, title, ColumnKind::Money, Align::Right};
}

// The rows a summary sink makes of a table's rows, kept in a table.
ReportTable perGroup(const ReportTable &lines, std::unique_ptr<RowSink> (*summary)(RowSink &))
{
    // Collects whatever rows the summary sink forwards into a plain table.
    TableSink table;
    // The sink returned by summary(table) is a temporary destroyed at the end of this statement,
    // so it is gone before the collected table is moved out on the next line.
    replay(lines, *summary(table));
    // The table is moved out of the sink to avoid copying its rows.
    return std::move(table.table);
}

} // namespace

// Wraps `file` in a per-bill summary: rows are grouped by bill_no with total, total_rate_vat and
// total_vat summed, and the file gets the fixed five columns below instead of the line columns.
std::unique_ptr<RowSink> billRegisterSummary(RowSink &file)
{
    return std::make_unique<GroupSummarySink>(
        file, QStringLiteral("bill_no"),
        QStringList{QStringLiteral("total"), QStringLiteral("total_rate_vat"), QStringLiteral("total_vat")},
        [](const QList<Column> &) {
            // The lambda ignores the line columns. Its sum fields are named "sum_" plus each
            // summed field, the same names the register's group footer prints.
            return QList<Column>{{QStringLiteral("bill_no"), QStringLiteral("เลขใบสำคัญ"), ColumnKind::Text, Align::Center},
                                 {QStringLiteral("bill_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center},
                                 moneyColumn(QStringLiteral("sum_total"), QStringLiteral("เป็นเงิน")),
                                 moneyColumn(QStringLiteral("sum_total_rate_vat"), QStringLiteral("ภาษี")),
                                 moneyColumn(QStringLiteral("sum_total_vat"), QStringLiteral("รวมทั้งสิ้น"))};
        });
}

// Passing billRegisterSummary picks the RowSink overload above, since it is the only one that
// matches perGroup's function-pointer parameter.
ReportTable billRegisterSummary(const ReportTable &lines) { return perGroup(lines, billRegisterSummary); }

// The purchase or sales register. Detailed mode prints each line and a total under every bill;
// summary mode prints only the per-bill footer with its bill number and date.
report::Report billRegister(BillSide side, bool summary, const ReportTable &lines, const QDateTime &printedAt)
{
    const QString title = side == BillSide::Purchases ? QStringLiteral("รายงานซื้อ") : QStringLiteral("รายงานบริการ - ขาย");
    const FontSpec plain = font(Cordia);
    const FontSpec bold = font(Cordia, 14, true);
    // The group footer reads sum_total, sum_total_rate_vat and sum_total_vat, so the table is
    // rebuilt with per-bill sums of those three fields before it becomes the layout's data.
    const ReportTable grouped = withGroupSums(
        lines, QStringLiteral("bill_no"),
        {QStringLiteral("total"), QStringLiteral("total_rate_vat"), QStringLiteral("total_vat")});
    // The grouped table, not `lines`, is what prints.
    report::Report layout = letter(QStringLiteral("QRbuy_sale"), title, 10.0, grouped, printedAt);
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 21.4,
             titleAndPrintTime(title, 18, 4.2, 192.8 - 4.2, 5.6, Cordia)),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 10.6,
             {label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขใบสำคัญ"), 2.6, 3.2, 0, Align::Left, bold),
              label(QStringLiteral("HeadDate"), QStringLiteral("วันที่"), 33.9, 3.2, 0, Align::Left, bold),
              label(QStringLiteral("HeadName"), QStringLiteral("รายการ"), 48.2, 3.2, 0, Align::Left, bold),
              labelEndingAt(QStringLiteral("HeadQty"), QStringLiteral("จำนวน"), 115.3, 3.2, bold),
              labelEndingAt(QStringLiteral("HeadTotal"), QStringLiteral("เป็นเงิน"), 141.5, 3.2, bold),
              labelEndingAt(QStringLiteral("HeadTax"), QStringLiteral("ภาษี"), 163.8, 3.2, bold),
              labelEndingAt(QStringLiteral("HeadNet"), QStringLiteral("รวมทั้งสิ้น"), 191.3, 3.2, bold)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 7.7,
             {field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 1.3, 0.5, 25.1, Align::Center, plain),
              field(QStringLiteral("BillDate"), QStringLiteral("bill_date"), 27.3, 0.5, 19.6, Align::Center, plain),
              field(QStringLiteral("Name"), QStringLiteral("accessory_name"), 48.2, 0.5, 50.0, Align::Left, plain),
              field(QStringLiteral("Qty"), QStringLiteral("qty"), Fmt::Money, 99.0, 0.5, 16.7, Align::Right, plain),
              field(QStringLiteral("Total"), QStringLiteral("total"), Fmt::Money, 116.7, 0.5, 25.1, Align::Right, plain),
              field(QStringLiteral("Tax"), QStringLiteral("total_rate_vat"), Fmt::Money, 142.6, 0.5, 22.0, Align::Right, plain),
              field(QStringLiteral("Net"), QStringLiteral("total_vat"), Fmt::Money, 165.6, 0.5, 25.7, Align::Right, plain)}),
        groupBand(BandKind::GroupFooter, QStringLiteral("GroupFooterBand1"), 12.7, QStringLiteral("bill_no"),
                  {line(QStringLiteral("SumTopLine"), 114.3, 0.0, 77.3),
                   label(QStringLiteral("SumBillNoLabel"), QStringLiteral("เลขใบสำคัญ"), 2.6, 1.6, 0, Align::Left, bold),
                   field(QStringLiteral("SumBillNo"), QStringLiteral("bill_no"), 24.3, 1.6, 28.0, Align::Left, plain),
                   labelEndingAt(QStringLiteral("SumDateLabel"), QStringLiteral("วันที่"), 64.8, 1.6, bold),
                   field(QStringLiteral("SumBillDate"), QStringLiteral("bill_date"), 67.2, 1.6, 25.0, Align::Left, plain),
                   labelEndingAt(QStringLiteral("SumLabel"), QStringLiteral("รวม "), 111.4, 1.6, bold),
                   field(QStringLiteral("SumTotal"), QStringLiteral("sum_total"), Fmt::Money, 115.9, 1.6, 25.7, Align::Right, plain),
                   field(QStringLiteral("SumTax"), QStringLiteral("sum_total_rate_vat"), Fmt::Money, 142.6, 1.6, 21.7, Align::Right, plain),
                   field(QStringLiteral("SumNet"), QStringLiteral("sum_total_vat"), Fmt::Money, 165.6, 1.6, 25.7, Align::Right, plain),
                   line(QStringLiteral("SumBottomLine"), 114.3, 8.2, 77.3)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 10.6, pageNumberFooter(Cordia))};
    // The mode switch: summary prints no lines, only each bill's footer with its number.
    if (summary)
        layout.bands.removeAt(2);
    // Band order above is PageHeader, ColumnHeader, Detail, GroupFooter, PageFooter, so removing
    // index 2 drops the detail band. In summary mode the headings of the line-only columns are
    // turned off; the money headings stay, since the footer's sums sit under them.
    enable(*layout.band(BandKind::ColumnHeader),
           {QStringLiteral("HeadBillNo"), QStringLiteral("HeadDate"), QStringLiteral("HeadName"), QStringLiteral("HeadQty")},
           !summary);
    // The bill number and date in the footer show only in summary mode, where no detail line names
    // the bill.
    enable(*layout.band(BandKind::GroupFooter),
           {QStringLiteral("SumBillNoLabel"), QStringLiteral("SumBillNo"), QStringLiteral("SumDateLabel"),
            QStringLiteral("SumBillDate")},
           summary);
    return layout;
}

// Same as billRegisterSummary, but summing total and m_tax per bill and keeping one of the line
// columns.
std::unique_ptr<RowSink> taxSummary(RowSink &file)
{
    return std::make_unique<GroupSummarySink>(
        file, QStringLiteral("bill_no"), QStringList{QStringLiteral("total"), QStringLiteral("m_tax")},
        [](const QList<Column> &lineColumns) {
            // lineColumns.value(2) copies the third line column into the summary; with fewer than
            // three columns QList::value gives a default-constructed Column.
            return QList<Column>{{QStringLiteral("bill_date"), QStringLiteral("วันที่"), ColumnKind::Date, Align::Center},
                                 {QStringLiteral("bill_no"), QStringLiteral("เลขที่"), ColumnKind::Text, Align::Center},
                                 lineColumns.value(2),
                                 moneyColumn(QStringLiteral("sum_total"), QStringLiteral("มูลค่าสินค้า/บริการ")),
                                 moneyColumn(QStringLiteral("sum_m_tax"), QStringLiteral("ภาษีมูลค่าเพิ่ม"))};
        });
}

// The function-pointer argument again selects the RowSink overload of taxSummary.
ReportTable taxSummary(const ReportTable &lines) { return perGroup(lines, taxSummary); }

// The tax reference report, purchase or sales side. The same band list serves both modes; one band
// is removed by position afterwards.
report::Report taxReport(BillSide side, bool summary, const ReportTable &lines, const QDateTime &printedAt)
{
    const bool purchases = side == BillSide::Purchases;
    const QString title = purchases ? QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีซื้อ")
                                    : QStringLiteral("เอกสารอ้างอิงบัญชีรายงานภาษีขาย");
    const FontSpec plain = font(Cordia);
    const FontSpec bold = font(Cordia, 14, true);
    const FontSpec heading = font(Cordia, 16, true);
    // The group footer prints sum_total and sum_m_tax, so these per-bill sums are added before the
    // table becomes the layout's data.
    const ReportTable grouped =
        withGroupSums(lines, QStringLiteral("bill_no"), {QStringLiteral("total"), QStringLiteral("m_tax")});
    // Only the data is grouped; the grand totals below are summed from `lines` directly.
    report::Report layout = letter(QStringLiteral("QRb_s_Tax"), title, 10.0, grouped, printedAt);
    // A 20-point title at the top across 195 mm.
    QList<Item> header = titleAndPrintTime(title, 20, 0, 195.0, 0.5, Cordia);
    // The title is the first item titleAndPrintTime returns.
    header.first().name = QStringLiteral("QRLabel15");
    // A note under the title, right-aligned within 65.6–129.6 mm.
    header.append(label(QStringLiteral("QRLabelNote"), QStringLiteral("(ใช้อ้างอิงเท่านั้น ไม่สามารถยื่นหน่วยราชการโดยตรงได้)"),
                        65.6, 9.3, 129.6 - 65.6, Align::Right, font(Cordia, 12)));
    // The report adds the same rounded rows as the window.
    const QString allTotal = FormatNumber(baht(sumSatang(lines, QStringLiteral("total"))), Fmt::MoneyWide);
    const QString allTax = FormatNumber(baht(sumSatang(lines, QStringLiteral("m_tax"))), Fmt::MoneyWide);
    // Band order is PageHeader, ColumnHeader, Detail, GroupFooter, Summary, PageFooter: index 2 is
    // the detail band and 3 the per-bill footer. Detailed mode therefore has no per-bill totals;
    // both modes keep the grand-total summary.
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 21.4, header),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 10.6,
             {label(QStringLiteral("HeadDate"), QStringLiteral("วัน/เดือน/ปี"), 2.4, 2.6, 0, Align::Left, heading),
              label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขใบสำคัญ"), 28.6, 2.6, 0, Align::Left, heading),
              label(QStringLiteral("HeadParty"), purchases ? QStringLiteral("ผู้ขาย") : QStringLiteral("ลูกค้า"), 53.4,
                    2.6, 0, Align::Left, heading),
              label(QStringLiteral("HeadTotal"), QStringLiteral("มูลค่าสินค้า/บริการ"), 113.0, 2.6, 0, Align::Left, heading),
              label(QStringLiteral("HeadTax"), QStringLiteral("ภาษีมูลค่าเพิ่ม"), 169.9, 2.6, 0, Align::Left, heading)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 7.7,
             {field(QStringLiteral("BillDate"), QStringLiteral("bill_date"), 0.3, 0.5, 23.5, Align::Center, plain),
              field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 25.4, 0.5, 26.2, Align::Center, plain),
              field(QStringLiteral("Party"), QStringLiteral("m_cust_name"), 53.4, 0.5, 59.8, Align::Left, plain),
              field(QStringLiteral("Total"), QStringLiteral("total"), Fmt::MoneyWide, 114.8, 0.5, 29.9, Align::Right, plain),
              field(QStringLiteral("Tax"), QStringLiteral("m_tax"), Fmt::MoneyWide, 167.2, 0.5, 25.9, Align::Right, plain)}),
        groupBand(BandKind::GroupFooter, QStringLiteral("GroupFooterBand1"), 10.8, QStringLiteral("bill_no"),
                  {label(QStringLiteral("SumBillNoLabel"), QStringLiteral("เลขใบสำคัญ"), 2.6, 1.0, 0, Align::Left, bold),
                   field(QStringLiteral("SumBillNo"), QStringLiteral("bill_no"), 24.3, 1.0, 28.0, Align::Left, plain),
                   labelEndingAt(QStringLiteral("SumDateLabel"), QStringLiteral("วันที่"), 64.8, 1.0, bold),
                   field(QStringLiteral("SumBillDate"), QStringLiteral("bill_date"), 67.2, 1.0, 25.0, Align::Left, plain),
                   labelEndingAt(QStringLiteral("SumLabel"), QStringLiteral("รวม "), 113.3, 1.0, bold),
                   field(QStringLiteral("SumTotal"), QStringLiteral("sum_total"), Fmt::MoneyWide, 114.8, 1.0, 30.2, Align::Right, plain),
                   labelEndingAt(QStringLiteral("SumTaxLabel"), QStringLiteral("ภาษี"), 164.1, 1.0, bold),
                   field(QStringLiteral("SumTax"), QStringLiteral("sum_m_tax"), Fmt::MoneyWide, 165.1, 1.0, 28.3, Align::Right, plain)}),
        band(BandKind::Summary, QStringLiteral("SummaryBand1"), 11.1,
             {line(QStringLiteral("SummaryTopLine"), 0, 0.3, 195.0),
              labelEndingAt(QStringLiteral("AllTotalLabel"), QStringLiteral("รวมมูลคาสินค้า / บริการ"), 113.2, 2.0, bold),
              label(QStringLiteral("AllTotal"), allTotal, 115.1, 2.0, 30.2, Align::Right, plain),
              labelEndingAt(QStringLiteral("AllTaxLabel"), QStringLiteral("รวมภาษี"), 164.1, 2.0, bold),
              label(QStringLiteral("AllTax"), allTax, 165.1, 2.0, 28.3, Align::Right, plain),
              line(QStringLiteral("SummaryBottomLine"), 0, 10.0, 195.0)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 10.6,
             QList<Item>{line(QStringLiteral("FooterLine"), 2.1, 3.2, 167.5)} + pageNumberFooter(Cordia))};
    // The mode switch: detailed prints the lines, summary one footer per bill under an
    // empty column header.
    layout.bands.removeAt(summary ? 2 : 3);
    // The column headings belong to the lines, so they are turned off when the lines are removed.
    enable(*layout.band(BandKind::ColumnHeader),
           {QStringLiteral("HeadDate"), QStringLiteral("HeadBillNo"), QStringLiteral("HeadParty"),
            QStringLiteral("HeadTotal"), QStringLiteral("HeadTax")},
           !summary);
    return layout;
}

namespace {

// A column of a tax-month list: its heading, field, left edge, width and alignment.
struct Place
{
    // A Latin-1 name that becomes the detail field's name and, with "Head" or "Total" in front,
    // its heading and total labels.
    const char *name;
    QString heading;
    QString field;
    // Both in millimetres; a width of 0 means the column reaches the right margin.
    double left, width;
    Align align;
    // The number format of the detail field; left empty for text and plain numbers.
    QString format = {};
};

// A list kept for the tax authority, on landscape letter: the title and what it covers,
// the establishment, a row per document in `places`, and the sums of the `totalled`
// columns (each printed under its column as "Total" + its name).
report::Report taxList(const QString &name, const QString &title, const QString &covers,
                       const Establishment &establishment, const QList<Place> &places, const QStringList &totalled,
                       const ReportTable &rows, const QDateTime &printedAt)
{
    // The landscape lists print their rows at 13 points and their headings and totals bold at 12.
    const FontSpec plain = font(Cordia, 13);
    const FontSpec bold = font(Cordia, 12, true);
    // A 10 mm margin on each side, which is why 20 mm is taken from the paper size below.
    report::Report layout = letter(name, title, 10.0, rows, printedAt);
    layout.page.orientation = QPageLayout::Landscape;
    // Landscape turns the page, so the printable width comes from the paper's height. With paper
    // 279.4 mm long, width would be 259.4.
    const double width = layout.page.paperMm.height() - 20.0;

    QList<Item> heading{label(QStringLiteral("Title"), title, 0, 0, width, Align::Center, font(Cordia, 18, true)),
                        label(QStringLiteral("TaxMonth"), covers, 0, 8.0, width, Align::Center, font(Cordia, 14, true))};
    heading += pageNumberAtRight(width);
    heading += establishmentLines(establishment, 16.0, width);
    QList<Item> columnHeads{line(QStringLiteral("HeadTopLine"), 0, 0, width)};
    QList<Item> detail;
    for (const Place &place : places) {
        const QString name = QString::fromLatin1(place.name);
        // A place with width 0 takes the rest of the line: for width 259.4 a column at 235 gets
        // 24.4 mm.
        const double placeWidth = place.width > 0 ? place.width : width - place.left;
        // Right-aligned columns get right-aligned headings; left and centred ones get centred
        // headings.
        columnHeads.append(label(QStringLiteral("Head") + name, place.heading, place.left, 1.5, placeWidth,
                                 place.align == Align::Right ? Align::Right : Align::Center, bold));
        detail.append(field(name, place.field, place.format, place.left, 0.5, placeWidth, place.align, plain));
    }
    columnHeads.append(line(QStringLiteral("HeadBottomLine"), 0, 9.0, width));

    // The summary band starts with only its top rule; the totals follow in the order of `places`.
    QList<Item> summary{line(QStringLiteral("SummaryTopLine"), 0, 0.5, width)};
    for (const Place &place : places) {
        if (!totalled.contains(place.field))
            continue;
        const double placeWidth = place.width > 0 ? place.width : width - place.left;
        // Size 1 means only the rule is there yet, so the total label is placed once, ending 2 mm
        // before the first totalled column.
        if (summary.size() == 1)
            summary.append(labelEndingAt(QStringLiteral("TotalLabel"), QStringLiteral("รวม"), place.left - 2.0, 2.0, bold));
        // The sum of the column over all rows, from rounded satang turned back to baht, so the
        // printed total matches the rounded rows.
        const QString total = FormatNumber(baht(sumSatang(rows, place.field)), Fmt::MoneyWide);
        // Each total's box starts 10 mm further left with 10 mm more width, keeping the column's
        // right edge while leaving room for a longer number. A totalled field that no place names
        // prints nothing.
        summary.append(label(QStringLiteral("Total") + QString::fromLatin1(place.name), total, place.left - 10.0, 2.0,
                             placeWidth + 10.0, Align::Right, bold));
    }
    summary.append(line(QStringLiteral("SummaryBottomLine"), 0, 9.5, width));
    // No page footer: the page number is at the top right of the header.
    layout.bands = {band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 30.0, heading),
                    band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 10.0, columnHeads),
                    band(BandKind::Detail, QStringLiteral("DetailBand1"), 6.6, detail),
                    band(BandKind::Summary, QStringLiteral("SummaryBand1"), 12.0, summary)};
    return layout;
}

} // namespace

// The monthly input or output VAT list for the tax month `month`, one row per invoice.
report::Report vatReport(BillSide side, const Establishment &establishment, const Period &month,
                         const ReportTable &invoices, const QDateTime &printedAt)
{
    const bool purchases = side == BillSide::Purchases;
    const QString title = purchases ? QStringLiteral("รายงานภาษีซื้อ") : QStringLiteral("รายงานภาษีขาย");
    // Widths of 0 reach the right margin.
    QList<Place> places;
    // The purchase side lists the supplier's invoice date and number and our bill number; the
    // sales side lists our invoice number and the invoice a note refers to.
    if (purchases)
        places = {{"No", QStringLiteral("ลำดับ"), QStringLiteral("m_no"), 0, 10, Align::Center},
                  {"Date", QStringLiteral("วันที่"), QStringLiteral("bill_date"), 10, 18, Align::Center},
                  {"InvoiceDate", QStringLiteral("วันที่ใบกำกับ"), QStringLiteral("sup_inv_date"), 28, 18, Align::Center},
                  {"InvoiceNo", QStringLiteral("เลขที่ใบกำกับภาษี"), QStringLiteral("sup_inv_no"), 46, 26, Align::Center},
                  {"BillNo", QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("bill_no"), 72, 24, Align::Center},
                  {"Party", QStringLiteral("ชื่อผู้ขายสินค้า/ผู้ให้บริการ"), QStringLiteral("cust_name"), 97, 49, Align::Left},
                  {"PartyTaxId", QStringLiteral("เลขประจำตัวผู้เสียภาษี"), QStringLiteral("cust_card"), 146, 36, Align::Center},
                  {"PartyBranch", QStringLiteral("สถานประกอบการ"), QStringLiteral("m_branch"), 182, 27, Align::Center},
                  {"Value", QStringLiteral("มูลค่าสินค้า/บริการ"), QStringLiteral("m_value"), 209, 26, Align::Right, Fmt::Money},
                  {"Vat", QStringLiteral("ภาษีมูลค่าเพิ่ม"), QStringLiteral("m_vat"), 235, 0, Align::Right, Fmt::Money}};
    else
        // A note's row names the invoice it corrects beside its own number.
        places = {{"No", QStringLiteral("ลำดับ"), QStringLiteral("m_no"), 0, 10, Align::Center},
                  {"Date", QStringLiteral("วันที่"), QStringLiteral("bill_date"), 10, 20, Align::Center},
                  {"InvoiceNo", QStringLiteral("เลขที่ใบกำกับภาษี"), QStringLiteral("bill_no"), 30, 27, Align::Center},
                  {"ReferenceNo", QStringLiteral("อ้างอิงใบกำกับภาษี"), QStringLiteral("ref_bill_no"), 57, 27, Align::Center},
                  {"Party", QStringLiteral("ชื่อผู้ซื้อสินค้า/ผู้รับบริการ"), QStringLiteral("cust_name"), 85, 61, Align::Left},
                  {"PartyTaxId", QStringLiteral("เลขประจำตัวผู้เสียภาษี"), QStringLiteral("cust_card"), 146, 32, Align::Center},
                  {"PartyBranch", QStringLiteral("สถานประกอบการ"), QStringLiteral("m_branch"), 178, 27, Align::Center},
                  {"Value", QStringLiteral("มูลค่าสินค้า/บริการ"), QStringLiteral("m_value"), 205, 28, Align::Right, Fmt::Money},
                  {"Vat", QStringLiteral("ภาษีมูลค่าเพิ่ม"), QStringLiteral("m_vat"), 233, 0, Align::Right, Fmt::Money}};
    // Only the month of the period's first day is used. The year printed is the Buddhist-era year:
    // a Gregorian year Y prints as Y + 543.
    const QString month_ = QStringLiteral("เดือนภาษี %1  ปี %2").arg(thai::MonthName(month.first.month())).arg(month.first.year() + 543);
    return taxList(purchases ? QStringLiteral("QInputVat") : QStringLiteral("QOutputVat"), title, month_, establishment,
                   places, {QStringLiteral("m_value"), QStringLiteral("m_vat")}, invoices, printedAt);
}

// Credit and debit notes for a period, each with the invoice it refers to, the difference, VAT,
// amount and reason.
report::Report notes(const Establishment &establishment, const Period &period, const ReportTable &rows,
                     const QDateTime &printedAt)
{
    const QList<Place> places{
        {"NoteNo", QStringLiteral("เลขที่"), QStringLiteral("note_no"), 0, 25, Align::Center},
        {"NoteDate", QStringLiteral("วันที่"), QStringLiteral("note_date"), 25, 19, Align::Center},
        {"Kind", QStringLiteral("ประเภท"), QStringLiteral("m_kind"), 44, 18, Align::Left},
        {"InvoiceNo", QStringLiteral("ใบกำกับภาษีเลขที่"), QStringLiteral("bill_no"), 62, 25, Align::Center},
        {"InvoiceDate", QStringLiteral("ลงวันที่"), QStringLiteral("bill_date"), 87, 19, Align::Center},
        {"Party", QStringLiteral("ชื่อลูกค้า"), QStringLiteral("cust_name"), 107, 44, Align::Left},
        {"Difference", QStringLiteral("มูลค่าส่วนต่าง"), QStringLiteral("m_diff"), 151, 25, Align::Right, Fmt::Money},
        {"Vat", QStringLiteral("ภาษีมูลค่าเพิ่ม"), QStringLiteral("m_vat"), 176, 23, Align::Right, Fmt::Money},
        {"Amount", QStringLiteral("รวมเงิน"), QStringLiteral("m_total"), 199, 22, Align::Right, Fmt::Money},
        {"Reason", QStringLiteral("เหตุผล"), QStringLiteral("m_reason"), 225, 0, Align::Left}};
    // Three columns are totalled; the reason column takes the rest of the line from 225 mm.
    return taxList(QStringLiteral("QNotes"), QStringLiteral("รายการใบลดหนี้ / ใบเพิ่มหนี้"),
                   QStringLiteral("ตั้งแต่วันที่ %1 ถึงวันที่ %2").arg(thai::DateToThai(period.first), thai::DateToThai(period.last)),
                   establishment, places, {QStringLiteral("m_diff"), QStringLiteral("m_vat"), QStringLiteral("m_total")},
                   rows, printedAt);
}

// The stock card: a movement list per product with received, issued and balance, on portrait
// letter.
report::Report stockCard(const Establishment &establishment, const Period &period, const ReportTable &rows,
                         const QDateTime &printedAt)
{
    const QString title = QStringLiteral("รายงานสินค้าและวัตถุดิบ");
    const FontSpec plain = font(Cordia);
    const FontSpec bold = font(Cordia, 14, true);
    report::Report layout = letter(QStringLiteral("QStockCard"), title, 10.0, rows, printedAt);
    // Portrait, so the width is the paper's width less the two 10 mm margins.
    const double width = layout.page.paperMm.width() - 20.0;
    QList<Item> heading{label(QStringLiteral("Title"), title, 0, 0, width, Align::Center, font(Cordia, 18, true)),
                        label(QStringLiteral("Period"),
                              QStringLiteral("ตั้งแต่วันที่ %1 ถึงวันที่ %2")
                                  .arg(thai::DateToThai(period.first), thai::DateToThai(period.last)),
                              0, 8.0, width, Align::Center, font(Cordia, 14, true))};
    heading += pageNumberAtRight(width);
    heading += establishmentLines(establishment, 16.0, width);
    // Headings end where their fields end: received 108 + 25 = 133, issued 136 + 25 = 161, and the
    // balance at the full width. The group bands keyed on pro_no print the product line before
    // each product's movements and a rule after them.
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 30.0, heading),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 10.0,
             {line(QStringLiteral("HeadTopLine"), 0, 0, width),
              label(QStringLiteral("HeadDate"), QStringLiteral("วันที่"), 0, 1.5, 25.0, Align::Center, bold),
              label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขที่เอกสาร"), 25.0, 1.5, 35.0, Align::Center, bold),
              label(QStringLiteral("HeadEntry"), QStringLiteral("รายการ"), 62.0, 1.5, 0, Align::Left, bold),
              labelEndingAt(QStringLiteral("HeadIn"), QStringLiteral("รับ"), 133.0, 1.5, bold),
              labelEndingAt(QStringLiteral("HeadOut"), QStringLiteral("จ่าย"), 161.0, 1.5, bold),
              labelEndingAt(QStringLiteral("HeadBalance"), QStringLiteral("คงเหลือ"), width, 1.5, bold),
              line(QStringLiteral("HeadBottomLine"), 0, 9.0, width)}),
        groupBand(BandKind::GroupHeader, QStringLiteral("GroupHeaderBand1"), 8.0, QStringLiteral("pro_no"),
                  {label(QStringLiteral("ProductLabel"), QStringLiteral("รหัสสินค้า"), 0, 1.0, 0, Align::Left, bold),
                   field(QStringLiteral("ProductNo"), QStringLiteral("pro_no"), 18.0, 1.0, 32.0, Align::Left, plain),
                   field(QStringLiteral("ProductName"), QStringLiteral("pro_name"), 52.0, 1.0, 110.0, Align::Left, bold),
                   label(QStringLiteral("UnitLabel"), QStringLiteral("หน่วย"), 165.0, 1.0, 0, Align::Left, bold),
                   field(QStringLiteral("Unit"), QStringLiteral("pro_unit"), 175.0, 1.0, width - 175.0, Align::Left, plain)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 6.6,
             {field(QStringLiteral("MoveDate"), QStringLiteral("move_date"), 0, 0.5, 25.0, Align::Center, plain),
              field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 25.0, 0.5, 35.0, Align::Center, plain),
              field(QStringLiteral("Entry"), QStringLiteral("m_entry"), 62.0, 0.5, 45.0, Align::Left, plain),
              field(QStringLiteral("In"), QStringLiteral("qty_in"), 108.0, 0.5, 25.0, Align::Right, plain),
              field(QStringLiteral("Out"), QStringLiteral("qty_out"), 136.0, 0.5, 25.0, Align::Right, plain),
              field(QStringLiteral("Balance"), QStringLiteral("balance"), 164.0, 0.5, width - 164.0, Align::Right, plain)}),
        groupBand(BandKind::GroupFooter, QStringLiteral("GroupFooterBand1"), 4.0, QStringLiteral("pro_no"),
                  {line(QStringLiteral("GroupLine"), 0, 1.5, width)})};
    return layout;
}

// Orders the commission rows by employee code, then bill date, then bill number, adds an
// m_employee column for the group header, and adds per-employee sums of m_commision.
ReportTable commissionByEmployee(const ReportTable &bills)
{
    ReportTable sorted = bills;
    const QStringList &fields = sorted.data.fields;
    // Column positions are looked up once, before the new column is appended; the appended column
    // goes at the end, so these positions stay valid.
    const int saleNo = int(fields.indexOf(QStringLiteral("sale_no")));
    const int date = int(fields.indexOf(QStringLiteral("bill_date")));
    const int billNo = int(fields.indexOf(QStringLiteral("bill_no")));
    // A stable sort keeps rows whose three keys are all equal in their incoming order. Each
    // employee's bills end up consecutive, as the sale_no group bands need.
    std::stable_sort(sorted.data.rows.begin(), sorted.data.rows.end(), [&](const QVariantList &a, const QVariantList &b) {
        // Employee codes compare as strings, so "10" sorts before "9".
        const int byEmployee = a[saleNo].toString().compare(b[saleNo].toString());
        if (byEmployee != 0)
            return byEmployee < 0;
        if (a[date].toDate() != b[date].toDate())
            return a[date].toDate() < b[date].toDate();
        return a[billNo].toString() < b[billNo].toString();
    });
    // The group header: the employee's code and name.
    sorted.data.fields.append(QStringLiteral("m_employee"));
    // Looked up in the extended field list; each row gets its value appended below, in the same
    // position.
    const int name = int(sorted.data.fields.indexOf(QStringLiteral("m_sale_name")));
    // Code and name joined with "  :  ", for example code A and name B give "A  :  B".
    for (QVariantList &row : sorted.data.rows)
        row.append(QString(row[saleNo].toString() + QStringLiteral("  :  ") + row[name].toString()));
    // The group footer reads sum_m_commision, so per-employee sums of m_commision are added,
    // grouped on the same sale_no the sort ordered by.
    return withGroupSums(std::move(sorted), QStringLiteral("sale_no"), {QStringLiteral("m_commision")});
}

// Commission per bill, either as one list or grouped by employee with a total under each.
report::Report commission(bool grouped, const ReportTable &bills, const QDateTime &printedAt)
{
    const QString title = QStringLiteral("เปอร์เซ็นต์พนักงาน");
    const FontSpec plain = font(Cordia);
    const FontSpec bold = font(Cordia, 14, true);
    // Only the grouped mode sorts and adds sums; the list mode prints the bills in the order
    // given.
    report::Report layout = letter(QStringLiteral("QRPay_Train"), title, 10.0,
                                   grouped ? commissionByEmployee(bills) : bills, printedAt);
    // The grand total comes from the original bills; sorting does not change the sum.
    const QString all = FormatNumber(baht(sumSatang(bills, QStringLiteral("m_commision"))), Fmt::Money);
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 26.2,
             {label(QStringLiteral("QRLabel1"), title, 82.0, 2.9, 0, Align::Left, font(Cordia, 16, true)),
              line(QStringLiteral("HeadTopLine"), 1.3, 15.9, 193.9),
              label(QStringLiteral("HeadBillNo"), QStringLiteral("เลขใบสำคัญ"), 4.8, 18.3, 0, Align::Left, plain),
              label(QStringLiteral("HeadSaleNo"), QStringLiteral("รหัสพนักงาน"), 38.1, 18.3, 60.3 - 38.1, Align::Center, plain),
              label(QStringLiteral("HeadName"), QStringLiteral("ชื่อพนักงาน"), 70.4, 18.3, 0, Align::Left, plain),
              label(QStringLiteral("HeadAmount"), QStringLiteral("จำนวนเงิน"), 128.6, 18.3, 0, Align::Left, plain),
              label(QStringLiteral("HeadRate"), QStringLiteral("อัตราคอม %"), 151.1, 18.3, 0, Align::Left, plain),
              labelEndingAt(QStringLiteral("HeadCommission"), QStringLiteral("ค่าคอม/บาท"), 193.1, 18.3, plain),
              line(QStringLiteral("HeadBottomLine"), 1.3, 24.3, 193.9)}),
        groupBand(BandKind::GroupHeader, QStringLiteral("GroupHeaderBand1"), 8.7, QStringLiteral("sale_no"),
                  {label(QStringLiteral("GroupLabel"), QStringLiteral("รหัสพนักงาน"), 4.2, 1.0, 0, Align::Left, plain),
                   field(QStringLiteral("GroupEmployee"), QStringLiteral("m_employee"), 28.8, 1.0, 120.0, Align::Left,
                         plain)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 8.2,
             {field(QStringLiteral("BillNo"), QStringLiteral("bill_no"), 4.2, 0.5, 28.6, Align::Left, plain),
              field(QStringLiteral("SaleNo"), QStringLiteral("sale_no"), 40.5, 0.5, 18.0, Align::Center, plain),
              field(QStringLiteral("SaleName"), QStringLiteral("m_sale_name"), 70.6, 0.5, 52.1, Align::Left, plain),
              field(QStringLiteral("Amount"), QStringLiteral("m_after_discount"), Fmt::Money, 124.6, 0.5, 18.8, Align::Right, plain),
              field(QStringLiteral("Rate"), QStringLiteral("m_com_per"), 150.0, 0.5, 18.8, Align::Right, plain),
              field(QStringLiteral("Commission"), QStringLiteral("m_commision"), Fmt::Money, 174.9, 0.5, 18.3, Align::Right, plain)}),
        groupBand(BandKind::GroupFooter, QStringLiteral("GroupFooterBand1"), 12.7, QStringLiteral("sale_no"),
                  {labelEndingAt(QStringLiteral("GroupSumLabel"), QStringLiteral("รวม"), 170.6, 1.0, bold),
                   field(QStringLiteral("GroupSum"), QStringLiteral("sum_m_commision"), Fmt::Money, 172.5, 1.0, 20.6, Align::Right, plain),
                   line(QStringLiteral("GroupLine"), 1.3, 9.3, 193.9)}),
        band(BandKind::Summary, QStringLiteral("SummaryBand1"), 10.6,
             {labelEndingAt(QStringLiteral("AllLabel"), QStringLiteral("รวมทั้งสิ้น"), 170.6, 1.0, bold),
              label(QStringLiteral("AllCommission"), all, 172.5, 1.0, 20.6, Align::Right, plain)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 10.6,
             {line(QStringLiteral("FooterLine"), 1.6, 2.1, 168.5),
              system(QStringLiteral("PrintDate"), report::SystemValue::Date, 192.3 - 30.0, 3.0, 30.0, Align::Right,
                     plain)})};
    // The mode switch: the list prints no employee groups.
    if (!grouped)
        layout.bands.erase(std::remove_if(layout.bands.begin(), layout.bands.end(), [](const report::Band &b) {
                               // The list mode drops both group bands, so no employee header or
                               // subtotal is printed; the summary keeps the grand total.
                               return b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter;
                           }), layout.bands.end());
    return layout;
}

// Draws a two-slice pie of purchases against sales on a white image, each slice marked with its
// name and value outside its middle.
QImage profitPie(double purchases, double sales, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pie is a square no wider than 3/5 of the image or taller than 4/5, centred. At 1200 ×
    // 900 both limits give 720, leaving room around it for the marks.
    const int side = std::min(size.width() * 3 / 5, size.height() * 4 / 5);
    const QRectF pie((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    // Slices are sized by absolute values, so a negative amount still gets a slice, while its mark
    // shows the signed value.
    const double whole = std::abs(purchases) + std::abs(sales);
    const QList<std::tuple<QString, QColor, double>> slices{{QStringLiteral("Buy"), Qt::blue, purchases},
                                                            {QStringLiteral("Sale"), Qt::yellow, sales}};
    QFont text = painter.font();
    text.setPixelSize(std::max(10, size.height() / 18));
    painter.setFont(text);
    // QPainter angles are sixteenths of a degree, counter-clockwise from three o'clock; 90 × 16
    // starts the first slice at twelve o'clock.
    int start = 90 * 16;
    for (const auto &[name, colour, value] : slices) {
        // Purchases 300 and sales 100 give a whole of 400, so spans of 0.75 × 5760 = 4320 (270°)
        // and 1440 (90°). When both are zero, each slice takes half the circle.
        const int span = whole > 0 ? int(std::lround(std::abs(value) / whole * 360 * 16)) : 180 * 16;
        painter.setPen(Qt::black);
        painter.setBrush(colour);
        painter.drawPie(pie, start, span);
        // The slice's mark outside its middle: name and value.
        const double middle = (start + span / 2.0) / 16.0 * M_PI / 180.0;
        // The mark sits on the ray through the slice's middle angle.
        const QPointF centre = pie.center();
        // The mark sits 1.5 text heights beyond the rim: with a 720 pie and 50-pixel text (900 /
        // 18), that is 360 + 75 = 435 pixels from the centre.
        const double reach = side / 2.0 + text.pixelSize() * 1.5;
        // The y term is subtracted because image y grows downward while the angles turn
        // counter-clockwise.
        const QPointF at(centre.x() + reach * std::cos(middle), centre.y() - reach * std::sin(middle));
        const QString mark = name + QStringLiteral(" ") + FormatNumber(value, QStringLiteral("#,##0.##"));
        // The text is centred in a box half the image wide and two text heights tall around that
        // point, so a long mark can spread to both sides.
        const QRectF box(at.x() - size.width() / 4.0, at.y() - text.pixelSize(), size.width() / 2.0, text.pixelSize() * 2.0);
        painter.drawText(box, Qt::AlignCenter, mark);
        // The next slice starts where this one ends, so the two spans share the circle.
        start += span;
    }
    return image;
}

// Profit and loss for a period: purchases, sales, notes and profit as fields of the first row of
// `amounts`, with the pie under them in the title band.
report::Report profit(const ReportTable &amounts, const Period &period, const QDateTime &printedAt)
{
    const QString title = QStringLiteral("กำไร - ขาดทุน");
    const FontSpec plain = font(Cordia, 16);
    const FontSpec bold = font(Cordia, 16, true);
    report::Report layout = letter(QStringLiteral("QRprofit"), title, 10.0, amounts, printedAt);
    // Only the first row of `amounts` is read; a missing value reads as 0.
    const double purchases = amounts.value(0, QStringLiteral("purchases")).toDouble();
    // The pie's sales are what the bills charged with the notes' corrections.
    const double sales = amounts.value(0, QStringLiteral("sales")).toDouble() + amounts.value(0, QStringLiteral("notes")).toDouble();
    // The chart is a picture on the page; its folder lives as long as the layout.
    auto folder = std::make_shared<QTemporaryDir>();
    // The chart file name within the temporary folder.
    const QString chart = folder->filePath(QStringLiteral("profit.png"));
    // The 1200 × 900 image has the same 4:3 proportions as the 120 × 90 mm image item below, so it
    // is not distorted.
    profitPie(purchases, sales, QSize(1200, 900)).save(chart);
    // The callback does nothing; capturing `folder` keeps a copy of the shared pointer, and
    // QTemporaryDir removes its folder when the last copy is destroyed.
    layout.beforePrint = [folder](report::Report &) {};
    const QString period_ = QStringLiteral("ตั้งแต่วันที่ %1 ถึงวันที่ %2")
                                .arg(thai::DateToThai(period.first), thai::DateToThai(period.last));
    layout.bands = {
        band(BandKind::Title, QStringLiteral("TitleBand1"), 160.0,
             {label(QStringLiteral("QRLabel1"), title, 0, 2.0, 195.9, Align::Center, font(Cordia, 20, true)),
              label(QStringLiteral("Period"), period_, 0, 12.0, 195.9, Align::Center, plain),
              label(QStringLiteral("Label4"), QStringLiteral("รายการซื้อ"), 50.0, 25.0, 0, Align::Left, bold),
              field(QStringLiteral("Label7"), QStringLiteral("purchases"), Fmt::MoneyWide, 100.0, 25.0, 45.0, Align::Right, plain),
              label(QStringLiteral("Label3"), QStringLiteral("รายการขาย"), 50.0, 34.0, 0, Align::Left, bold),
              field(QStringLiteral("Label6"), QStringLiteral("sales"), Fmt::MoneyWide, 100.0, 34.0, 45.0, Align::Right, plain),
              label(QStringLiteral("Label9"), QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้"), 50.0, 43.0, 0, Align::Left, bold),
              field(QStringLiteral("Label10"), QStringLiteral("notes"), Fmt::MoneyWide, 100.0, 43.0, 45.0, Align::Right, plain),
              label(QStringLiteral("Label5"), QStringLiteral("กำไร - ขาดทุน"), 50.0, 52.0, 0, Align::Left, bold),
              field(QStringLiteral("Label8"), QStringLiteral("profit"), Fmt::MoneyWide, 100.0, 52.0, 45.0, Align::Right, plain),
              report::image(QStringLiteral("Chart1"), chart, 35.0, 64.0, 120.0, 90.0)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 10.6,
             {system(QStringLiteral("PrintDate"), report::SystemValue::Date, 192.3 - 30.0, 3.0, 30.0, Align::Right,
                     font(Cordia))})};
    return layout;
}

// Address labels, two across the page: each detail row prints one label, with cutting marks.
report::Report partyLabels(const ReportTable &parties, const QDateTime &printedAt)
{
    const FontSpec plain = font(Eucrosia);
    report::Report layout = letter(QStringLiteral("QRLabels"), QStringLiteral("ป้ายชื่อ"), UpcMarginMm, parties, printedAt);
    // Two labels of 97.9 mm across the printable width, the rest between them.
    constexpr double LabelWidth = 97.9;
    // The width inside the two margins.
    const double printable = layout.page.paperMm.width() - 2 * UpcMarginMm;
    // The detail band prints in two columns; the 97.9 mm labels leave the rest as the gap between
    // them. With a printable width of 196 that gap is 196 - 195.8 = 0.2 mm.
    layout.page.columns = 2;
    layout.page.columnSpaceMm = printable - 2 * LabelWidth;
    // The left edge of the second label.
    const double secondColumn = LabelWidth + layout.page.columnSpaceMm;
    constexpr double Mark = 3.0;
    // Cutting marks above and below the two columns: at both edges of each column.
    auto columnMarks = [&](const QString &prefix, double top) {
        // The marks are numbered 1 to 4 from the list's size as each is added, after `prefix`.
        QList<Item> marks;
        // The marks are drawn at the left and right edges of both labels.
        for (const double x : {0.0, LabelWidth, secondColumn, secondColumn + LabelWidth})
            marks.append(line(prefix + QString::number(marks.size() + 1), x, top, 0, Mark));
        return marks;
    };
    // The top marks start at 15.6 - 3 = 12.6, so they end at the bottom edge of the 15.6 mm
    // header; the bottom marks start at the top of the footer. Each label also draws a corner mark
    // at its own top left.
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 15.6,
             QList<Item>{label(QStringLiteral("PageLabel"), QStringLiteral("หน้า"), 160.9, 2.0, 0, Align::Left, plain),
                         system(QStringLiteral("PageNumber"), report::SystemValue::PageNumber, 169.3, 2.0, 12.0,
                                Align::Left, plain)}
                 + columnMarks(QStringLiteral("TopMark"), 15.6 - Mark)),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 38.6,
             {line(QStringLiteral("CornerMarkH"), 0, 0, Mark), line(QStringLiteral("CornerMarkV"), 0, 0, 0, Mark),
              label(QStringLiteral("SendTo"), QStringLiteral("กรุณาส่ง"), 1.9, 1.9, 0, Align::Left, plain),
              field(QStringLiteral("Name"), QStringLiteral("m_name"), 6.9, 9.5, 87.8, Align::Left, plain),
              field(QStringLiteral("Line1"), QStringLiteral("m_line1"), 6.9, 15.9, 87.8, Align::Left, plain),
              field(QStringLiteral("Line2"), QStringLiteral("m_line2"), 6.9, 22.2, 87.8, Align::Left, plain),
              field(QStringLiteral("Line3"), QStringLiteral("m_line3"), 6.9, 28.6, 87.8, Align::Left, plain)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 11.9, columnMarks(QStringLiteral("BottomMark"), 0))};
    return layout;
}

// A numbered list of customers or suppliers: name, address and a third line per row.
report::Report partyList(Party party, const ReportTable &parties, const QDateTime &printedAt)
{
    const QString title = party == Party::Customers ? QStringLiteral("รายงานข้อมูลลูกค้า") : QStringLiteral("รายงานข้อมูลผู้ขาย");
    const FontSpec plain = font(Eucrosia);
    report::Report layout = letter(QStringLiteral("QRList"), title, UpcMarginMm, parties, printedAt);
    // A running record number, centred in the column from 1.1 to 17.5 mm at the left of each
    // entry.
    const Item number = report::expression(QStringLiteral("RecordNo"), report::Expression::RecordCount, {}, {}, 1.1,
                                           3.2, 17.5 - 1.1, Align::Center, plain);
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 15.3,
             {label(QStringLiteral("QRLabel1"), title, 50.8, 3.2, 131.5 - 50.8, Align::Center, font(Eucrosia, 18)),
              label(QStringLiteral("DateLabel"), QStringLiteral("วันที่"), 152.4, 7.4, 0, Align::Left, plain),
              system(QStringLiteral("PrintDate"), report::SystemValue::Date, 160.9, 7.4, 30.0, Align::Left, plain),
              line(QStringLiteral("HeadLine"), 0, 12.4, 196.0)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 24.1,
             {number, field(QStringLiteral("Name"), QStringLiteral("m_name"), 18.0, 3.4, 177.0, Align::Left, plain),
              field(QStringLiteral("Address"), QStringLiteral("m_address"), 18.0, 9.8, 177.0, Align::Left, plain),
              field(QStringLiteral("Line3"), QStringLiteral("m_line3"), 17.7, 15.6, 177.0, Align::Left, plain)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 10.6,
             {label(QStringLiteral("PageLabel"), QStringLiteral("หน้า"), 167.2, 2.0, 0, Align::Left, plain),
              system(QStringLiteral("PageNumber"), report::SystemValue::PageNumber, 175.7, 2.0, 12.0, Align::Left,
                     plain)})};
    return layout;
}

namespace {

// The covered period as a sentence with both dates in Thai form, used by the payment and
// withholding lists.
QString periodText(const Period &period)
{
    return QStringLiteral("ตั้งแต่วันที่ %1 ถึงวันที่ %2").arg(thai::DateToThai(period.first), thai::DateToThai(period.last));
}

// The same form for a single "as of" date.
QString asOfText(const QDate &asOf) { return QStringLiteral("ณ วันที่ %1").arg(thai::DateToThai(asOf)); }

} // namespace

// Outstanding bills as of `asOf`, grouped by customer with aging buckets: a sum under each
// customer and a grand total at the end, on landscape letter.
report::Report receivables(const Establishment &establishment, const QDate &asOf, const ReportTable &rows,
                           const QDateTime &printedAt)
{
    const QString title = QStringLiteral("รายงานลูกหนี้ค้างชำระ");
    const QList<Place> places{
        {"BillNo", QStringLiteral("เลขที่บิล"), QStringLiteral("bill_no"), 0, 24, Align::Center},
        {"BillDate", QStringLiteral("วันที่"), QStringLiteral("bill_date"), 24, 17, Align::Center},
        {"DueDate", QStringLiteral("ครบกำหนด"), QStringLiteral("due_date"), 41, 17, Align::Center},
        {"Charged", QStringLiteral("ยอดตามบิล"), QStringLiteral("m_charged"), 58, 22, Align::Right, Fmt::Money},
        {"Paid", QStringLiteral("ชำระแล้ว"), QStringLiteral("m_paid"), 80, 20, Align::Right, Fmt::Money},
        {"Withheld", QStringLiteral("หัก ณ ที่จ่าย"), QStringLiteral("m_withheld"), 100, 20, Align::Right, Fmt::Money},
        {"Due", QStringLiteral("ค้างชำระ"), QStringLiteral("m_due"), 120, 22, Align::Right, Fmt::Money},
        {"Days", QStringLiteral("เกิน (วัน)"), QStringLiteral("m_days"), 143, 14, Align::Right},
        {"Current", QStringLiteral("ยังไม่ถึงกำหนด"), QStringLiteral("m_current"), 158, 24, Align::Right, Fmt::Money},
        {"Days1to30", QStringLiteral("1–30 วัน"), QStringLiteral("m_1_30"), 182, 19, Align::Right, Fmt::Money},
        {"Days31to60", QStringLiteral("31–60 วัน"), QStringLiteral("m_31_60"), 201, 19, Align::Right, Fmt::Money},
        {"Days61to90", QStringLiteral("61–90 วัน"), QStringLiteral("m_61_90"), 220, 19, Align::Right, Fmt::Money},
        {"Over90", QStringLiteral("เกิน 90 วัน"), QStringLiteral("m_over_90"), 239, 0, Align::Right, Fmt::Money}};
    // Every money column is summed; the bill and due dates and the overdue days are not.
    const QStringList summed{QStringLiteral("m_charged"), QStringLiteral("m_paid"),  QStringLiteral("m_withheld"),
                             QStringLiteral("m_due"),     QStringLiteral("m_current"), QStringLiteral("m_1_30"),
                             QStringLiteral("m_31_60"),   QStringLiteral("m_61_90"), QStringLiteral("m_over_90")};
    const FontSpec plain = font(Cordia, 13);
    const FontSpec bold = font(Cordia, 12, true);
    // The customer footer reads "sum_" fields, so per-customer sums of `summed` are added to the
    // table the layout prints.
    report::Report layout = letter(QStringLiteral("QReceivables"), title, 10.0,
                                   withGroupSums(rows, QStringLiteral("cust_no"), summed), printedAt);
    layout.page.orientation = QPageLayout::Landscape;
    // Landscape as in taxList: the long side of the paper less the two 10 mm margins.
    const double width = layout.page.paperMm.height() - 20.0;

    QList<Item> heading{label(QStringLiteral("Title"), title, 0, 0, width, Align::Center, font(Cordia, 18, true)),
                        label(QStringLiteral("AsOf"), asOfText(asOf), 0, 8.0, width, Align::Center, font(Cordia, 14, true))};
    heading += pageNumberAtRight(width);
    heading += establishmentLines(establishment, 16.0, width);
    QList<Item> columnHeads{line(QStringLiteral("HeadTopLine"), 0, 0, width)};
    QList<Item> detail, customerSums, allSums;
    for (const Place &place : places) {
        const QString name = QString::fromLatin1(place.name);
        // The last column, width 0, stretches to the right margin.
        const double placeWidth = place.width > 0 ? place.width : width - place.left;
        columnHeads.append(label(QStringLiteral("Head") + name, place.heading, place.left, 1.5, placeWidth,
                                 place.align == Align::Right ? Align::Right : Align::Center, bold));
        detail.append(field(name, place.field, place.format, place.left, 0.5, placeWidth, place.align, plain));
        // Unsummed columns get a heading and a detail field but no sums.
        if (!summed.contains(place.field))
            continue;
        // The customer sum box is moved 4 mm left and widened 4 mm, keeping its right edge: for
        // the charged column 58–80 it becomes 54–80.
        customerSums.append(field(QStringLiteral("Sum") + name, QStringLiteral("sum_") + place.field, Fmt::Money,
                                  place.left - 4.0, 1.0, placeWidth + 4.0, Align::Right, bold));
        // The grand totals come from the ungrouped rows, in boxes widened 6 mm to the left, for
        // example 52–80.
        allSums.append(label(QStringLiteral("Total") + name,
                             FormatNumber(baht(sumSatang(rows, place.field)), Fmt::Money), place.left - 6.0, 2.0,
                             placeWidth + 6.0, Align::Right, bold));
    }
    columnHeads.append(line(QStringLiteral("HeadBottomLine"), 0, 9.0, width));
    // The label goes first, before the sum fields.
    customerSums.prepend(label(QStringLiteral("SumLabel"), QStringLiteral("รวมลูกค้ารายนี้"), 0, 1.0, 0, Align::Left, bold));
    customerSums.append(line(QStringLiteral("SumLine"), 0, 7.5, width));
    // These two prepends leave the top rule first and the label second, ahead of the totals
    // appended in the loop.
    allSums.prepend(label(QStringLiteral("TotalLabel"), QStringLiteral("รวมทั้งสิ้น"), 0, 2.0, 0, Align::Left, bold));
    allSums.prepend(line(QStringLiteral("SummaryTopLine"), 0, 0.5, width));
    allSums.append(line(QStringLiteral("SummaryBottomLine"), 0, 9.5, width));
    // No page footer; the page number is in the header. The group bands keyed on cust_no print
    // each customer's number and name, then that customer's sums.
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 30.0, heading),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 10.0, columnHeads),
        groupBand(BandKind::GroupHeader, QStringLiteral("GroupHeaderBand1"), 7.0, QStringLiteral("cust_no"),
                  {field(QStringLiteral("CustomerNo"), QStringLiteral("cust_no"), 0, 1.0, 40.0, Align::Left, bold),
                   field(QStringLiteral("CustomerName"), QStringLiteral("cust_name"), 42.0, 1.0, 120.0, Align::Left, bold)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 6.6, detail),
        groupBand(BandKind::GroupFooter, QStringLiteral("GroupFooterBand1"), 9.0, QStringLiteral("cust_no"), customerSums),
        band(BandKind::Summary, QStringLiteral("SummaryBand1"), 12.0, allSums)};
    return layout;
}

// A statement of what one customer owes as of `asOf`, addressed from the first row's customer
// fields, with the total in figures and in words.
report::Report statement(const Establishment &establishment, const QDate &asOf, const QString &custNo,
                         const ReportTable &rows, const QDateTime &printedAt)
{
    const QString title = QStringLiteral("ใบแจ้งยอดค้างชำระ");
    const FontSpec plain = font(Cordia, 14);
    const FontSpec bold = font(Cordia, 14, true);
    report::Report layout = letter(QStringLiteral("QStatement"), title, 10.0, rows, printedAt);
    const double width = layout.page.paperMm.width() - 20.0;

    // The customer as the register holds them; with nothing owed no row names them.
    const bool owed = rows.rowCount() > 0;
    // Reads a field of the first row, trimmed; only called when there is a row.
    const auto first = [&](const char *fieldName) { return rows.value(0, QString::fromLatin1(fieldName)).toString().trimmed(); };
    // With no rows the name stays empty, and the header falls back to custNo.
    const QString name = owed ? first("cust_name") : QString();
    QStringList address;
    if (owed) {
        // The third address part joins cust_add4 and cust_zip with a space and is trimmed, so if
        // one of the two is empty no stray space remains.
        address << first("cust_add1") << first("cust_add2")
                << QStringList{first("cust_add4"), first("cust_zip")}.join(QLatin1Char(' ')).trimmed();
        // Empty parts are dropped so the joined address has no double spaces.
        address.removeAll(QString());
    }
    // The amount due summed in satang over all rows; zero when there are none.
    const qint64 total = sumSatang(rows, QStringLiteral("m_due"));

    // The shop block is left-aligned at the top; the tax-ID line prints nothing when the
    // establishment has no tax ID.
    QList<Item> heading{
        label(QStringLiteral("ShopName"), establishment.name, 0, 0, width, Align::Left, font(Cordia, 16, true)),
        label(QStringLiteral("ShopTaxId"),
              establishment.taxId.isEmpty() ? QString()
                                            : QStringLiteral("เลขประจำตัวผู้เสียภาษีอากร %1  %2")
                                                  .arg(establishment.taxId, taxid::branchText(establishment.branch)),
              0, 7.0, width, Align::Left, plain),
        label(QStringLiteral("Title"), title, 0, 15.0, width, Align::Center, font(Cordia, 20, true)),
        label(QStringLiteral("AsOf"), asOfText(asOf), 0, 24.0, width, Align::Right, plain),
        label(QStringLiteral("ToLabel"), QStringLiteral("เรียน"), 0, 24.0, 0, Align::Left, bold),
        label(QStringLiteral("CustomerName"), name.isEmpty() ? custNo : name, 14.0, 24.0, 120.0, Align::Left, plain),
        label(QStringLiteral("CustomerAddress"), address.join(QLatin1Char(' ')), 14.0, 30.5, 150.0, Align::Left, plain),
        label(QStringLiteral("CustomerNoLabel"), QStringLiteral("รหัสลูกค้า"), 0, 37.0, 0, Align::Left, bold),
        label(QStringLiteral("CustomerNo"), custNo, 20.0, 37.0, 60.0, Align::Left, plain)};
    heading += pageNumberAtRight(width);
    const QList<Place> places{
        {"BillNo", QStringLiteral("เลขที่บิล"), QStringLiteral("bill_no"), 0, 30, Align::Center},
        {"BillDate", QStringLiteral("วันที่"), QStringLiteral("bill_date"), 30, 22, Align::Center},
        {"DueDate", QStringLiteral("ครบกำหนด"), QStringLiteral("due_date"), 52, 22, Align::Center},
        {"Charged", QStringLiteral("ยอดตามบิล"), QStringLiteral("m_charged"), 74, 27, Align::Right, Fmt::Money},
        {"Paid", QStringLiteral("ชำระแล้ว"), QStringLiteral("m_paid"), 101, 25, Align::Right, Fmt::Money},
        {"Withheld", QStringLiteral("หัก ณ ที่จ่าย"), QStringLiteral("m_withheld"), 126, 22, Align::Right, Fmt::Money},
        {"Due", QStringLiteral("ค้างชำระ"), QStringLiteral("m_due"), 148, 27, Align::Right, Fmt::Money},
        {"Days", QStringLiteral("เกิน (วัน)"), QStringLiteral("m_days"), 175, 0, Align::Right}};
    QList<Item> columnHeads{line(QStringLiteral("HeadTopLine"), 0, 0, width)};
    QList<Item> detail;
    for (const Place &place : places) {
        const QString itemName = QString::fromLatin1(place.name);
        const double placeWidth = place.width > 0 ? place.width : width - place.left;
        columnHeads.append(label(QStringLiteral("Head") + itemName, place.heading, place.left, 1.5, placeWidth,
                                 place.align == Align::Right ? Align::Right : Align::Center, bold));
        detail.append(field(itemName, place.field, place.format, place.left, 0.5, placeWidth, place.align, plain));
    }
    columnHeads.append(line(QStringLiteral("HeadBottomLine"), 0, 9.0, width));
    // The summary label says whether anything is owed; the total in figures is right-aligned
    // within 140–175 mm, ending where the due column ends.
    const QList<Item> summary{
        line(QStringLiteral("SummaryTopLine"), 0, 0.5, width),
        label(QStringLiteral("TotalLabel"), owed ? QStringLiteral("รวมยอดค้างชำระ") : QStringLiteral("ไม่มียอดค้างชำระ"),
              0, 2.0, 0, Align::Left, bold),
        label(QStringLiteral("TotalDue"), FormatNumber(baht(total), Fmt::Money), 140.0, 2.0, 35.0, Align::Right, bold),
        label(QStringLiteral("TotalWords"), QStringLiteral("(%1)").arg(thai::BahtText(total * 100)), 0, 9.0, width,
              Align::Left, plain),
        line(QStringLiteral("SummaryBottomLine"), 0, 16.0, width),
        label(QStringLiteral("Request"),
              QStringLiteral("กรุณาชำระยอดค้างตามรายการข้างต้น หากท่านชำระแล้ว ขออภัยและขอขอบคุณมา ณ โอกาสนี้"), 0, 19.0,
              width, Align::Left, plain)};
    // The header is 45 mm, room for the shop block, the title and the customer lines down to 37
    // mm.
    layout.bands = {band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 45.0, heading),
                    band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 10.0, columnHeads),
                    band(BandKind::Detail, QStringLiteral("DetailBand1"), 7.0, detail),
                    band(BandKind::Summary, QStringLiteral("SummaryBand1"), 28.0, summary)};
    return layout;
}

// Payments received in a period, one row per receipt and bill, with the amount and withholding
// totalled through taxList.
report::Report payments(const Establishment &establishment, const Period &period, const ReportTable &rows,
                        const QDateTime &printedAt)
{
    const QList<Place> places{
        {"ReceiptNo", QStringLiteral("เลขที่ใบเสร็จ"), QStringLiteral("rcpt_no"), 0, 26, Align::Center},
        {"PayDate", QStringLiteral("วันที่"), QStringLiteral("pay_date"), 26, 19, Align::Center},
        {"PartyNo", QStringLiteral("รหัสลูกค้า"), QStringLiteral("cust_no"), 46, 24, Align::Left},
        {"Party", QStringLiteral("ชื่อลูกค้า"), QStringLiteral("cust_name"), 70, 52, Align::Left},
        {"BillNo", QStringLiteral("บิลเลขที่"), QStringLiteral("bill_no"), 122, 26, Align::Center},
        {"Method", QStringLiteral("ชำระโดย"), QStringLiteral("m_method"), 149, 24, Align::Left},
        {"Reference", QStringLiteral("อ้างอิง"), QStringLiteral("ref"), 173, 36, Align::Left},
        {"Amount", QStringLiteral("จำนวนเงิน"), QStringLiteral("m_amount"), 209, 26, Align::Right, Fmt::Money},
        {"Withheld", QStringLiteral("หัก ณ ที่จ่าย"), QStringLiteral("m_wht"), 235, 0, Align::Right, Fmt::Money}};
    return taxList(QStringLiteral("QPayments"), QStringLiteral("รายการรับชำระเงิน"), periodText(period), establishment,
                   places, {QStringLiteral("m_amount"), QStringLiteral("m_wht")}, rows, printedAt);
}

// Withholding tax certificates received in a period, totalling the amounts paid and the tax
// withheld, laid out by taxList.
report::Report withholding(const Establishment &establishment, const Period &period, const ReportTable &rows,
                           const QDateTime &printedAt)
{
    const QList<Place> places{
        {"PayDate", QStringLiteral("วันที่"), QStringLiteral("pay_date"), 0, 19, Align::Center},
        {"ReceiptNo", QStringLiteral("เลขที่ใบเสร็จ"), QStringLiteral("rcpt_no"), 19, 26, Align::Center},
        {"Party", QStringLiteral("ผู้จ่ายเงิน (ลูกค้า)"), QStringLiteral("cust_name"), 46, 62, Align::Left},
        {"PartyTaxId", QStringLiteral("เลขประจำตัวผู้เสียภาษี"), QStringLiteral("cust_card"), 108, 32, Align::Center},
        {"Certificate", QStringLiteral("เลขที่หนังสือรับรอง"), QStringLiteral("wht_cert"), 141, 36, Align::Left},
        {"BillNo", QStringLiteral("บิลเลขที่"), QStringLiteral("bill_no"), 177, 26, Align::Center},
        {"Base", QStringLiteral("จำนวนเงินที่จ่าย"), QStringLiteral("m_base"), 203, 30, Align::Right, Fmt::Money},
        {"Withheld", QStringLiteral("ภาษีที่หักไว้"), QStringLiteral("m_wht"), 233, 0, Align::Right, Fmt::Money}};
    return taxList(QStringLiteral("QWithholding"), QStringLiteral("รายการหนังสือรับรองการหักภาษี ณ ที่จ่าย"),
                   periodText(period), establishment, places, {QStringLiteral("m_base"), QStringLiteral("m_wht")}, rows,
                   printedAt);
}

} // namespace reports::layouts
