#include "reports/trep_product.h"

#include "widgets/appcontext.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "printouts/report/preview.h"
#include "reports/reportlayouts.h"
#include "widgets/enterkeynavigator.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::choice;
using reportwidgets::toolButton;

namespace {
const QString Caption = QStringLiteral(" รายงานทะเบียนสินค้า อะไหล่ บริการ");
}

Trep_product::Trep_product(AppContext &context, QWidget *parent)
    : QWidget(parent), exporter(context, this), context(context)
{
    setObjectName(QStringLiteral("Trep_product"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(QStringLiteral("ชื่อที่ต้องการค้นหา"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("ดูรายการทั้งหมด"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    QGroupBox *sortBox, *typeBox;
    RadioGroup1 = choice(this, sortBox, "RadioGroup1", QStringLiteral("  จัดเรียงโดย  "),
                         {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    RadioGroup2 = choice(this, typeBox, "RadioGroup2", QStringLiteral("  ประเภท    "),
                         {QStringLiteral("อะไหล่"), QStringLiteral("บริการ"), QStringLiteral("ทั้งหมด")});
    DBGrid2 = new ResultGrid(this, "DBGrid2", {120, 260, 80, 80, 100, 100});
    DBGrid2->result->setTable({queries::products(ProductType::All, ProductOrder::ByCode).columns, {}});
    SpeedButton8 = toolButton(this, "SpeedButton8", QStringLiteral("พิมพ์"), QStringLiteral("บันทึก"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));

    auto *searchRow = new QHBoxLayout;
    auto *prompt = new QVBoxLayout;
    prompt->addWidget(Label1);
    prompt->addWidget(Edit1);
    prompt->addWidget(Button1);
    searchRow->addLayout(prompt);
    searchRow->addWidget(sortBox);
    searchRow->addWidget(typeBox);
    searchRow->addStretch();
    searchRow->addWidget(SpeedButton8);
    searchRow->addWidget(ExportButton);
    searchRow->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(DBGrid2, 1);

    connect(Edit1, &QLineEdit::returnPressed, this, &Trep_product::Edit1ReturnPressed);
    connect(Button1, &QPushButton::clicked, this, &Trep_product::Button1Click);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &Trep_product::RadioGroupClick);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, &Trep_product::RadioGroupClick);
    connect(DBGrid2, &QTableView::clicked, this, &Trep_product::DBGrid2CellClick);
    connect(SpeedButton8, &QToolButton::clicked, this, &Trep_product::SpeedButton8Click);
    connect(ExportButton, &QToolButton::clicked, this, &Trep_product::ExportButtonClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &Trep_product::SpeedButton2Click);
}

Trep_product::~Trep_product() = default;

void Trep_product::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!firstActivation)
        return;
    firstActivation = false;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(2, 2);
    if (context.state.ReportKind == QLatin1String("0"))
        setWindowTitle(Caption);
    connection.open();
}

void Trep_product::list(const QString &nameContains)
{
    const Query query = queries::products(ProductType(RadioGroup2->checkedId()), ProductOrder(RadioGroup1->checkedId()),
                                          nameContains);
    connection.show(DBGrid2, query);
}

void Trep_product::Edit1ReturnPressed() { list(Edit1->text()); }

void Trep_product::Button1Click()
{
    Edit1->clear();
    list({});
}

void Trep_product::RadioGroupClick() { list({}); }

void Trep_product::DBGrid2CellClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    Edit1->setText(DBGrid2->result->table().value(index.row(), QStringLiteral("pro_name")).toString());
    focusField(Edit1);
}

report::Report Trep_product::layout() const { return layouts::products(DBGrid2->result->table(), context.clock.now()); }

void Trep_product::SpeedButton8Click()
{
    report::Report printout = layout();
    context.preview.show(printout);
}

void Trep_product::ExportButtonClick() { exporter.save(DBGrid2->result->table(), layout()); }

void Trep_product::SpeedButton2Click() { close(); }

void Trep_product::closeEvent(QCloseEvent *event)
{
    connection.close();
    event->accept();
}
