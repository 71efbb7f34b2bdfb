/*
 * A window that lists customers or suppliers; which one is fixed at construction from ReportKind.
 * It holds two tables. The pick list is read again whenever the sort criterion changes. The
 * selection is what the report statement returns for the criterion and the two edits' texts. The
 * grid shows one table or the other. Values are picked from its current row only while it shows
 * the pick list, and the labels, the list report and export always use the selection.
 */
#include "reports/tcust_supp_label.h"

#include "widgets/appcontext.h"
#include "common/appstate.h"
#include "widgets/enterkeynavigator.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::pushButton;

TCust_Supp_Label::TCust_Supp_Label(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("TCust_Supp_Label"), parent),
      party(context.state.ReportKind == QLatin1String("1") ? Party::Suppliers : Party::Customers),
      definition(reportNamed(party == Party::Customers ? QLatin1String("customers") : QLatin1String("suppliers")))
{
    setWindowTitle(party == Party::Customers ? QStringLiteral("ทะเบียนลูกค้า") : QStringLiteral("ทะเบียนผู้ขาย"));

    // criterion() reads the checked button's id as a PartyCriterion, so these choices must stay in
    // the order the ids are given.
    RadioGroup1 = reportwidgets::choice(this, RadioBox1, "RadioGroup1", QStringLiteral("เรียงลำดับโดย"),
                                        {QStringLiteral("รหัส"), QStringLiteral("ชื่อ"), QStringLiteral("จังหวัด"),
                                         QStringLiteral("-----"), QStringLiteral("เกรด")});
    DBGrid1 = new ResultGrid(this, "DBGrid1", {120, 240, 200, 140, 100, 80, 50});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Button1 = pushButton(this, "Button1", QStringLiteral("เริ่มต้น"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Button2 = pushButton(this, "Button2", QStringLiteral("สิ้นสุด"));
    Button3 = pushButton(this, "Button3", QStringLiteral("สร้างรายงาน"));
    Button4 = pushButton(this, "Button4", QStringLiteral("แสดงข้อมูลทั้งหมด"));
    Button5 = pushButton(this, "Button5", QStringLiteral("แสดงเฉพาะข้อมูลที่เลือก"));
    Button6 = pushButton(this, "Button6", QStringLiteral("พิมพ์ป้ายชื่อ"));
    Button8 = pushButton(this, "Button8", QStringLiteral("รายงาน"));
    ExportButton = reportwidgets::toolButton(this, "ExportButton", QStringLiteral("ส่งออก"),
                                             QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    Button7 = pushButton(this, "Button7", QStringLiteral("เ&ลิก"));

    auto *ends = new QGridLayout;
    ends->addWidget(Edit1, 0, 0);
    ends->addWidget(Button1, 0, 1);
    ends->addWidget(Edit2, 1, 0);
    ends->addWidget(Button2, 1, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(RadioBox1);
    top->addLayout(ends);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{Button3, Button4, Button5, Button6, Button8, ExportButton})
        buttons->addWidget(widget);
    buttons->addStretch();
    buttons->addWidget(Button7);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);

    // The clicked id is not passed on; RadioGroup1Click reads checkedId() itself.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TCust_Supp_Label::RadioGroup1Click);
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TCust_Supp_Label::DBGrid1CellClick);
    connect(Button1, &QPushButton::clicked, this, &TCust_Supp_Label::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TCust_Supp_Label::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TCust_Supp_Label::Button3Click);
    // Enter in Edit2 runs the selection just as Button3 does.
    connect(Edit2, &QLineEdit::returnPressed, this, &TCust_Supp_Label::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TCust_Supp_Label::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TCust_Supp_Label::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TCust_Supp_Label::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &TCust_Supp_Label::Button8Click);
    connect(ExportButton, &QToolButton::clicked, this, &TCust_Supp_Label::ExportButtonClick);
    connect(Button7, &QPushButton::clicked, this, &TCust_Supp_Label::Button7Click);
}

// The first showing runs the criterion handler, so a pick list is read and shown before anything
// can be picked.
void TCust_Supp_Label::firstShown() { RadioGroup1Click(); }

PartyCriterion TCust_Supp_Label::criterion() const { return PartyCriterion(RadioGroup1->checkedId()); }

bool TCust_Supp_Label::isPrefix() const
{
    // Names and provinces are matched by a prefix typed into Edit2 alone; the other criteria take
    // a range from Edit1 to Edit2.
    return criterion() == PartyCriterion::Name || criterion() == PartyCriterion::Province;
}

void TCust_Supp_Label::RadioGroup1Click()
{
    // The old ends belong to the previous criterion, so both are emptied.
    Edit1->clear();
    Edit2->clear();
    const bool prefix = isPrefix();
    // For prefix criteria the start edit and its button are disabled, and the end button becomes a
    // search.
    Edit1->setEnabled(!prefix);
    Button1->setEnabled(!prefix);
    Button2->setText(prefix ? QStringLiteral("ค้นหา") : QStringLiteral("สิ้นสุด"));
    if (prefix)
        focusField(Edit2);
    const Query query = queries::partyPickList(party, criterion());
    // If the run gives no table, an empty one with the query's columns keeps the grid's headings.
    pickList = connection.run(query).value_or(ReportTable{query.columns, {}});
    Button4Click();
}

// The criterion's value in the pick list's current row (names for "ชื่อ").
QString TCust_Supp_Label::pickedValue() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // The grid is known to show the pick list when its fields equal the pick list's; otherwise, or
    // with no current row, the value is empty.
    if (!current.isValid() || DBGrid1->result->table().data.fields != pickList.data.fields)
        return {};
    const QString field = criterion() == PartyCriterion::Name ? QStringLiteral("cust_name")
                                                              : pickList.data.fields.value(0);
    return pickList.value(current.row(), field).toString();
}

void TCust_Supp_Label::DBGrid1CellClick()
{
    // For range criteria a click only moves the current row; Button1 and Button2 take its value.
    if (isPrefix())
        Edit2->setText(pickedValue());
}

void TCust_Supp_Label::Button1Click() { Edit1->setText(pickedValue()); }

void TCust_Supp_Label::Button2Click()
{
    // If the grid shows the selection, pickedValue is empty, so Edit2 is cleared before the run.
    Edit2->setText(pickedValue());
    Button3Click();
}

void TCust_Supp_Label::Button3Click()
{
    // For prefix criteria Edit1 was emptied and disabled, so only Edit2's text constrains the
    // statement.
    const Query query = definition.statement({.criterion = criterion(), .first = Edit1->text(), .last = Edit2->text()});
    // A failed run leaves an empty selection that keeps the statement's columns.
    selected = connection.run(query).value_or(ReportTable{query.columns, {}});
    // The new selection is shown in the grid at once.
    Button5Click();
}

void TCust_Supp_Label::Button4Click()
{
    DBGrid1->result->setTable(pickList);
    // Making the first row current lets Button1 and Button2 take a value without a click.
    if (pickList.rowCount() > 0)
        DBGrid1->setCurrentIndex(DBGrid1->result->index(0, 0));
}

void TCust_Supp_Label::Button5Click() { DBGrid1->result->setTable(selected); }

// Labels and the list report differ only in the labels flag; both print the selection, whatever
// the grid shows.
void TCust_Supp_Label::Button6Click() { previewReport(definition, {.labels = true}, selected); }

void TCust_Supp_Label::Button8Click() { previewReport(definition, {}, selected); }

void TCust_Supp_Label::ExportButtonClick() { exportReport(definition, {}, selected); }

void TCust_Supp_Label::Button7Click() { close(); }
