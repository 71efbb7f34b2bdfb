#include "reports/tpoint.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "printouts/report/preview.h"
#include "reports/reportlayouts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::choice;
using reportwidgets::toolButton;

TPoint::TPoint(AppContext &context, QWidget *parent) : QWidget(parent), exporter(context, this), context(context)
{
    setObjectName(QStringLiteral("TPoint"));
    setWindowTitle(QStringLiteral(" รายงานสินค้าถึงจุดสั่งซื้อ"));
    setAttribute(Qt::WA_DeleteOnClose);

    QGroupBox *sortBox;
    RadioGroup1 = choice(this, sortBox, "RadioGroup1", QStringLiteral("  จัดเรียงลำดับโดย  "),
                         {QStringLiteral("รหัสสินค้า / อะไหล่"), QStringLiteral("ชื่อสินค้า / อะไหล่")});
    SpeedButton1 = toolButton(this, "SpeedButton1", QStringLiteral("&รายงาน"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เ&ลิก"));
    DBGrid2 = new ResultGrid(this, "DBGrid2", {140, 300, 100, 100});
    DBGrid2->result->setTable({queries::reorder(ProductOrder::ByCode).columns, {}});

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

    connection.open();
}

TPoint::~TPoint() = default;

void TPoint::SpeedButton1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool shown = connection.show(DBGrid2, queries::reorder(ProductOrder(RadioGroup1->checkedId())));
    QApplication::restoreOverrideCursor();
    if (!shown)
        return;
    report::Report printout = layouts::reorder(DBGrid2->result->table(), context.clock.now());
    context.preview.show(printout);
}

void TPoint::ExportButtonClick()
{
    exporter.save(DBGrid2->result->table(), layouts::reorder(DBGrid2->result->table(), context.clock.now()));
}

void TPoint::SpeedButton2Click() { close(); }

void TPoint::closeEvent(QCloseEvent *event)
{
    connection.close();
    event->accept();
}
