/*
 * Prints the employee list as a report. The constructor lays out the bands once through build.
 * Each preview first reads the employees into the layout's data, then stamps the time and shows
 * the pages, so every preview shows the table as it is then.
 */
#include "registers/trepsale.h"

#include "data/connection.h"
#include "data/statement.h"
#include "printouts/report/items.h"
#include "printouts/report/preview.h"

namespace {

using report::Align;
using report::BandKind;
using report::FontSpec;
using report::band;
using report::field;
using report::font;
using report::label;
using report::line;

} // namespace

TrepSale::TrepSale(const DatabaseLocation &location) : location(location)
{
    build();
}

void TrepSale::build()
{
    const FontSpec plain = font(report::Eucrosia);
    layout.name = QStringLiteral("TrepSale");
    layout.title = QStringLiteral("รายงานพนักงาน");
    layout.page = report::portrait(report::PageSetup::letter(), 10);
    // Five bands: page header, column headers, one detail line per employee, page footer with the
    // page number, and an empty summary. Some widths are written as end minus start, for example
    // 20.9 - 4.5 = 16.4 for the line number.
    layout.bands = {
        band(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 14.0,
             {label(QStringLiteral("QRLabel1"), QStringLiteral("รายงานพนักงาน"), 79.4, 2.4, 0, Align::Left,
                    font(report::Eucrosia, 18, true))}),
        band(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 10.6,
             {label(QStringLiteral("QRLabel2"), QStringLiteral("ที่"), 11.4, 1.0),
              label(QStringLiteral("QRLabel3"), QStringLiteral("รหัส"), 27.3, 1.0),
              label(QStringLiteral("QRLabel4"), QStringLiteral("ชื่อพนักงาน"), 41.3, 1.0),
              label(QStringLiteral("QRLabel5"), QStringLiteral("โทรศัพท์"), 114.3, 1.0),
              label(QStringLiteral("QRLabel6"), QStringLiteral("คอมมิสขั่น"), 174.6, 1.0),
              line(QStringLiteral("QRShape1"), 6.6, 7.4, 185.5)}),
        band(BandKind::Detail, QStringLiteral("DetailBand1"), 7.4,
             // The running line number: the count of detail rows placed so far, this one included.
             {report::expression(QStringLiteral("QRExpr1"), report::Expression::RecordCount, {}, {}, 4.5, 0.5,
                                 20.9 - 4.5, Align::Center, plain),
              field(QStringLiteral("QRDBText1"), QStringLiteral("SALE_NO"), 23.3, 0.5, 38.4 - 23.3, Align::Center, plain),
              field(QStringLiteral("QRDBText2"), QStringLiteral("SALE_NAME"), 41.3, 0.5, 71.2, Align::Left, plain),
              field(QStringLiteral("QRDBText3"), QStringLiteral("SALE_TEL"), 114.3, 0.5, 57.4, Align::Left, plain),
              field(QStringLiteral("QRDBText4"), QStringLiteral("SALE_COM"), 173.6, 0.5, 191.9 - 173.6, Align::Center,
                    plain)}),
        band(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 10.6,
             {line(QStringLiteral("QRShape2"), 5.3, 4.2, 161.1),
              label(QStringLiteral("QRLabel7"), QStringLiteral("หน้า"), 170.4, 4.8),
              report::system(QStringLiteral("QRSysData1"), report::SystemValue::PageNumber, 179.1, 4.8, 12.2,
                             Align::Right, plain)}),
        band(BandKind::Summary, QStringLiteral("SummaryBand1"), 10.6),
    };
}

void TrepSale::readEmployees()
{
    report::Dataset rows;
    // Detail fields look values up by these names. Each row below appends its values in the same
    // order.
    rows.fields = {QStringLiteral("SALE_NO"), QStringLiteral("SALE_NAME"), QStringLiteral("SALE_TEL"),
                   QStringLiteral("SALE_COM")};
    {
        // Opened for this printing only and closed before the pages are shown.
        Connection connection(location, QStringLiteral("rep_sale"));
        Statement R_sale(connection);
        // Sorted by employee name, not by code.
        R_sale << QStringLiteral("select * from Sale order by sale_Name");
        R_sale.open();
        while (R_sale.next())
            rows.rows.append({R_sale.value(QStringLiteral("sale_no")), R_sale.value(QStringLiteral("sale_name")),
                              R_sale.value(QStringLiteral("sale_tel")), R_sale.value(QStringLiteral("sale_com"))});
    }
    // Replaces the data of any earlier preview.
    layout.data = rows;
}

void TrepSale::preview(Preview &preview)
{
    readEmployees();
    // Stamped at each preview, not at construction.
    layout.printedAt = QDateTime::currentDateTime();
    preview.show(layout);
}
