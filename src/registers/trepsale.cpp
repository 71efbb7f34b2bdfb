#include "registers/trepsale.h"

#include "data/connection.h"
#include "data/statement.h"
#include "printouts/report/preview.h"

namespace {

using report::Align;
using report::FontSpec;
using report::Item;
using report::ItemKind;

FontSpec font(double pointSize = 14, bool bold = false)
{
    FontSpec spec;
    spec.family = QStringLiteral("EucrosiaUPC");
    spec.pointSize = pointSize;
    spec.bold = bold;
    return spec;
}

Item label(const QString &name, double left, double top, const QString &text, const FontSpec &spec = font())
{
    Item item;
    item.name = name;
    item.kind = ItemKind::Label;
    item.left = left;
    item.top = top;
    item.text = text;
    item.font = spec;
    return item;
}

Item field(const QString &name, double left, double top, double width, const QString &column, Align align)
{
    Item item;
    item.name = name;
    item.kind = ItemKind::DataText;
    item.left = left;
    item.top = top;
    item.width = width;
    item.field = column;
    item.align = align;
    item.font = font();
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

} // namespace

TrepSale::TrepSale(const DatabaseLocation &location) : location(location)
{
    build();
}

void TrepSale::build()
{
    layout.name = QStringLiteral("TrepSale");
    layout.title = QStringLiteral("รายงานพนักงาน");
    layout.page.paperMm = report::PageSetup::letter();
    layout.page.orientation = QPageLayout::Portrait;
    layout.page.topMm = layout.page.bottomMm = layout.page.leftMm = layout.page.rightMm = 10;

    report::Band header;
    header.kind = report::BandKind::PageHeader;
    header.name = QStringLiteral("PageHeaderBand1");
    header.height = 14.0;
    header.items = {label(QStringLiteral("QRLabel1"), 79.4, 2.4, QStringLiteral("รายงานพนักงาน"), font(18, true))};

    report::Band columns;
    columns.kind = report::BandKind::ColumnHeader;
    columns.name = QStringLiteral("ColumnHeaderBand1");
    columns.height = 10.6;
    columns.items = {label(QStringLiteral("QRLabel2"), 11.4, 1.0, QStringLiteral("ที่")),
                     label(QStringLiteral("QRLabel3"), 27.3, 1.0, QStringLiteral("รหัส")),
                     label(QStringLiteral("QRLabel4"), 41.3, 1.0, QStringLiteral("ชื่อพนักงาน")),
                     label(QStringLiteral("QRLabel5"), 114.3, 1.0, QStringLiteral("โทรศัพท์")),
                     label(QStringLiteral("QRLabel6"), 174.6, 1.0, QStringLiteral("คอมมิสขั่น")),
                     line(QStringLiteral("QRShape1"), 6.6, 7.4, 185.5)};

    // The running line number: the count of detail rows placed so far, this one included.
    Item lineNumber;
    lineNumber.name = QStringLiteral("QRExpr1");
    lineNumber.kind = ItemKind::Expression;
    lineNumber.expression = report::Expression::RecordCount;
    lineNumber.left = 4.5;
    lineNumber.top = 0.5;
    lineNumber.width = 20.9 - 4.5;
    lineNumber.align = Align::Center;
    lineNumber.font = font();

    report::Band detail;
    detail.kind = report::BandKind::Detail;
    detail.name = QStringLiteral("DetailBand1");
    detail.height = 7.4;
    detail.items = {lineNumber,
                    field(QStringLiteral("QRDBText1"), 23.3, 0.5, 38.4 - 23.3, QStringLiteral("SALE_NO"), Align::Center),
                    field(QStringLiteral("QRDBText2"), 41.3, 0.5, 71.2, QStringLiteral("SALE_NAME"), Align::Left),
                    field(QStringLiteral("QRDBText3"), 114.3, 0.5, 57.4, QStringLiteral("SALE_TEL"), Align::Left),
                    field(QStringLiteral("QRDBText4"), 173.6, 0.5, 191.9 - 173.6, QStringLiteral("SALE_COM"),
                          Align::Center)};

    Item pageNumber;
    pageNumber.name = QStringLiteral("QRSysData1");
    pageNumber.kind = ItemKind::SystemData;
    pageNumber.system = report::SystemValue::PageNumber;
    pageNumber.left = 179.1;
    pageNumber.top = 4.8;
    pageNumber.width = 12.2;
    pageNumber.align = Align::Right;
    pageNumber.font = font();

    report::Band footer;
    footer.kind = report::BandKind::PageFooter;
    footer.name = QStringLiteral("PageFooterBand1");
    footer.height = 10.6;
    footer.items = {line(QStringLiteral("QRShape2"), 5.3, 4.2, 161.1),
                    label(QStringLiteral("QRLabel7"), 170.4, 4.8, QStringLiteral("หน้า")), pageNumber};

    report::Band summary;
    summary.kind = report::BandKind::Summary;
    summary.name = QStringLiteral("SummaryBand1");
    summary.height = 10.6;

    layout.bands = {header, columns, detail, footer, summary};
}

void TrepSale::readEmployees()
{
    report::Dataset rows;
    rows.fields = {QStringLiteral("SALE_NO"), QStringLiteral("SALE_NAME"), QStringLiteral("SALE_TEL"),
                   QStringLiteral("SALE_COM")};
    {
        // Opened for this printing only and closed before the pages are shown.
        Connection connection(location, QStringLiteral("rep_sale"));
        Statement R_sale(connection);
        R_sale << QStringLiteral("select * from Sale order by sale_Name");
        R_sale.open();
        while (R_sale.next())
            rows.rows.append({R_sale.value(QStringLiteral("sale_no")), R_sale.value(QStringLiteral("sale_name")),
                              R_sale.value(QStringLiteral("sale_tel")), R_sale.value(QStringLiteral("sale_com"))});
    }
    layout.data = rows;
}

void TrepSale::preview(Preview &preview)
{
    readEmployees();
    layout.printedAt = QDateTime::currentDateTime();
    preview.show(layout);
}
