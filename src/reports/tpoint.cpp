/*
 * A reorder-point report window whose connection opens at creation. Each click on SpeedButton1
 * reads the rows again in the chosen sort order, fills the grid and previews them. Export writes
 * whatever the grid currently holds.
 */
#include "reports/tpoint.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::choice;
using reportwidgets::toolButton;

TPoint::TPoint(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("TPoint"), parent, OpenConnection::AtCreation),
      definition(reportNamed(QLatin1String("reorder")))
{
    setWindowTitle(QStringLiteral(" รายงานสินค้าถึงจุดสั่งซื้อ"));

    // Filled in by choice() and placed in the top row below.
    QGroupBox *sortBox;
    RadioGroup1 = choice(this, sortBox, "RadioGroup1", QStringLiteral("  จัดเรียงลำดับโดย  "),
                         {QStringLiteral("รหัสสินค้า / อะไหล่"), QStringLiteral("ชื่อสินค้า / อะไหล่")});
    SpeedButton1 = toolButton(this, "SpeedButton1", QStringLiteral("&รายงาน"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เ&ลิก"));
    // Four column widths and no choices: the report takes no period.
    DBGrid2 = resultGrid("DBGrid2", {140, 300, 100, 100}, definition, {});

    auto *top = new QHBoxLayout;
    top->addWidget(sortBox);
    top->addStretch();
    top->addWidget(SpeedButton1);
    top->addWidget(ExportButton);
    top->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid2, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, &TPoint::SpeedButton1Click);
    connect(ExportButton, &QToolButton::clicked, this, &TPoint::ExportButtonClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TPoint::SpeedButton2Click);
}

void TPoint::SpeedButton1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The checked id is cast straight to ProductOrder (0 code, 1 name). The wait cursor is
    // restored before the result is tested, so a failed read does not leave it set.
    const bool shown = showRows(DBGrid2, definition, {.productOrder = ProductOrder(RadioGroup1->checkedId())});
    QApplication::restoreOverrideCursor();
    // A failed read shows no preview.
    if (!shown)
        return;
    previewReport(definition, {}, DBGrid2->result->table());
}

void TPoint::ExportButtonClick()
{
    exportReport(definition, {}, DBGrid2->result->table());
}

void TPoint::SpeedButton2Click() { close(); }
