/*
 * Shows the product register. A name box, a sort choice and a type choice feed list(), which
 * reloads the grid through the single products report definition held from construction. Enter
 * searches by the typed text. The show-all button clears the box and lists without text, and a
 * radio click also lists without text but leaves the box as it is. Clicking a row copies that
 * product's name back into the box. Printing and export pass empty choices with the rows currently
 * in the grid.
 */
#include "reports/trep_product.h"

#include "widgets/appcontext.h"
#include "common/appstate.h"
#include "widgets/enterkeynavigator.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::choice;
using reportwidgets::toolButton;

namespace {
// Used both at construction and by firstShown, so the two titles stay identical.
const QString Caption = QStringLiteral(" รายงานทะเบียนสินค้า อะไหล่ บริการ");
}

Trep_product::Trep_product(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("Trep_product"), parent), definition(reportNamed(QLatin1String("products")))
{
    setWindowTitle(Caption);
    placeFrameAt({2, 2});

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
    // The grid starts with default choices, before the user has typed or clicked anything.
    DBGrid2 = resultGrid("DBGrid2", {120, 260, 80, 80, 100, 100}, definition, {});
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

void Trep_product::firstShown()
{
    // The title is reset only when the shared state's ReportKind is the text "0". Otherwise the
    // window keeps whatever title it already has.
    if (context.state.ReportKind == QLatin1String("0"))
        setWindowTitle(Caption);
}

void Trep_product::list(const QString &nameContains)
{
    // The checked ids are cast to ProductType and ProductOrder, so the radio entries must line up
    // with those enums' values.
    showRows(DBGrid2, definition,
             {.text = nameContains,
              .productType = ProductType(RadioGroup2->checkedId()),
              .productOrder = ProductOrder(RadioGroup1->checkedId())});
}

void Trep_product::Edit1ReturnPressed() { list(Edit1->text()); }

void Trep_product::Button1Click()
{
    // The box is cleared first so that what it shows matches the list that is not filtered by
    // name.
    Edit1->clear();
    list({});
}

void Trep_product::RadioGroupClick() { list({}); }

void Trep_product::DBGrid2CellClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The clicked view row is used directly as the table row to read pro_name. focusField then
    // moves to the box, so pressing Enter searches by that name.
    Edit1->setText(DBGrid2->result->table().value(index.row(), QStringLiteral("pro_name")).toString());
    focusField(Edit1);
}

void Trep_product::SpeedButton8Click() { previewReport(definition, {}, DBGrid2->result->table()); }

void Trep_product::ExportButtonClick() { exportReport(definition, {}, DBGrid2->result->table()); }

void Trep_product::SpeedButton2Click() { close(); }
