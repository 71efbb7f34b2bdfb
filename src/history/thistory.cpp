/*
 * Runs one of three history look-ups in a report window. The Kind picks the window's object name,
 * the report definition, the captions, the pick list, the grid widths and which columns feed the
 * search box and the owner box. Pressing Enter in the search box, or confirming a value from the
 * side panel list, runs the report with the typed text. Each change of the current grid row fills
 * the owner, symptom and remark boxes from that row. Printing and export both use the result table
 * the grid currently shows.
 */
#include "history/thistory.h"

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "widgets/enterkeynavigator.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::toolButton;

namespace {

// The captions and pick list that differ by kind, chosen by textsOf.
struct Texts
{
    QString caption;
    QString prompt;
    QString pickTitle;
    PickList pickList;
};

// ByItem breaks out of the switch, and there is no default, so ByItem and any value outside the
// enum both give "history-item".
const char *reportName(HistoryWindow::Kind kind)
{
    switch (kind) {
    case HistoryWindow::Kind::ByProduct: return "history-product";
    case HistoryWindow::Kind::ByCustomerName: return "history-customer";
    case HistoryWindow::Kind::ByItem: break;
    }
    return "history-item";
}

// Follows the same pattern as reportName, with ByItem taking the fallback after the switch.
Texts textsOf(HistoryWindow::Kind kind)
{
    switch (kind) {
    case HistoryWindow::Kind::ByProduct:
        return {QStringLiteral("ประวัติการบริการ ( โดยสินค้า - อะไหล่ - บริการ )"),
                QStringLiteral("ชื่อสินค้า อะไหล่ บริการ ที่ต้องการค้นหา"), QStringLiteral("ชื่อสินค้า - อะไหล่ - บริการ"),
                PickList::ProductNames};
    case HistoryWindow::Kind::ByCustomerName:
        return {QStringLiteral("ประวัติการบริการ ( โดยชื่อลูกค้า )"), QStringLiteral("ชื่อลูกค้า ที่ต้องการค้นหา"),
                QStringLiteral("ชื่อลูกค้า"), PickList::CustomerNames};
    case HistoryWindow::Kind::ByItem: break;
    }
    return {QStringLiteral("ประวัติการบริการ ( โดยเลขทะเบียน หรือ SN)"), QStringLiteral("เลขทะเบียน / SN ที่ต้องการค้นหา"),
            QStringLiteral("เลขทะเบียน"), PickList::CustomerNumbers};
}

// Returns the same pointer it was given, so creating and naming a widget fit in one expression.
template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

HistoryWindow::HistoryWindow(AppContext &context, Kind kind, QWidget *parent)
    : ReportWindow(context,
                   kind == Kind::ByItem      ? QStringLiteral("Thistory_sn")
                   : kind == Kind::ByProduct ? QStringLiteral("Thistory_pt")
                                             : QStringLiteral("Thistory_na"),
                   parent),
      kind(kind), definition(reportNamed(QLatin1String(reportName(kind))))
{
    const Texts texts = textsOf(kind);
    setWindowTitle(texts.caption);
    placeFrameAt({1, 1});

    Label1 = named(new QLabel(texts.prompt, this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Label1->setBuddy(Edit1);
    // Each kind gets five column widths; ByProduct differs only in its fourth and fifth widths.
    DBGrid2 = resultGrid("DBGrid2",
                         kind == Kind::ByProduct ? QList<int>{110, 90, 130, 140, 240} : QList<int>{110, 90, 130, 240, 220},
                         definition, {});
    Label2 = named(new QLabel(QStringLiteral("เจ้าของ"), this), "Label2");
    Edit2 = named(new QLineEdit(this), "Edit2");
    Label3 = named(new QLabel(QStringLiteral("อาการ"), this), "Label3");
    Edit3 = named(new QLineEdit(this), "Edit3");
    Label4 = named(new QLabel(QStringLiteral("หมายเหตุ"), this), "Label4");
    memo1 = named(new QPlainTextEdit(this), "memo1");
    memo1->setMaximumHeight(80);
    // The detail boxes are read-only and are filled only by rowChanged.
    for (QLineEdit *box : {Edit2, Edit3})
        box->setReadOnly(true);
    memo1->setReadOnly(true);
    Button1 = named(new QPushButton(QStringLiteral("ดูทั้งหมด"), this), "Button1");

    Panel2 = named(new QFrame(this), "Panel2");
    Panel2->setFrameShape(QFrame::StyledPanel);
    DBGrid1 = named(new QListWidget(Panel2), "DBGrid1");
    auto *pickTitle = new QLabel(texts.pickTitle, Panel2);
    Button2 = named(new QPushButton(QStringLiteral("กลับ"), Panel2), "Button2");
    auto *panelLayout = new QVBoxLayout(Panel2);
    panelLayout->addWidget(pickTitle);
    panelLayout->addWidget(DBGrid1, 1);
    panelLayout->addWidget(Button2);
    Panel2->setMinimumWidth(240);

    SpeedButton8 = toolButton(this, "SpeedButton8", QStringLiteral("พิมพ์"), QStringLiteral("บันทึก"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(Label1);
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(Button1);
    searchRow->addStretch();
    searchRow->addWidget(SpeedButton8);
    searchRow->addWidget(ExportButton);
    searchRow->addWidget(SpeedButton2);

    auto *details = new QGridLayout;
    details->addWidget(Label2, 0, 0);
    details->addWidget(Edit2, 0, 1);
    details->addWidget(Label3, 1, 0);
    details->addWidget(Edit3, 1, 1);
    details->addWidget(Label4, 2, 0, Qt::AlignTop);
    details->addWidget(memo1, 2, 1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(DBGrid2, 1);
    middle->addWidget(Panel2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addLayout(middle, 1);
    layout->addLayout(details);

    connect(Edit1, &QLineEdit::returnPressed, this, &HistoryWindow::Edit1ReturnPressed);
    connect(DBGrid2, &QTableView::clicked, this, &HistoryWindow::DBGrid2CellClick);
    // Watching the selection model means keyboard moves refresh the details as well as clicks.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &HistoryWindow::rowChanged);
    connect(Button1, &QPushButton::clicked, this, &HistoryWindow::Button1Click);
    connect(DBGrid1, &QListWidget::itemClicked, this, &HistoryWindow::DBGrid1Click);
    connect(Button2, &QPushButton::clicked, this, &HistoryWindow::Button2Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &HistoryWindow::SpeedButton8Click);
    connect(ExportButton, &QToolButton::clicked, this, &HistoryWindow::ExportButtonClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &HistoryWindow::SpeedButton2Click);
}

void HistoryWindow::firstShown()
{
    // The pick panel stays hidden until Button1 opens it.
    Panel2->hide();
    focusField(Edit1);
}

bool HistoryWindow::openStore()
{
    connection.open();
    return connection.get() != nullptr;
}

void HistoryWindow::search()
{
    if (!openStore())
        return;
    // The text exactly as typed: a blank after a number is part of what is searched.
    showRows(DBGrid2, definition, {.text = Edit1->text()});
    // Called directly so the details match the new result even when no row-change signal fires.
    rowChanged();
}

void HistoryWindow::rowChanged()
{
    // A missing current index, or a row beyond the result table, clears the three boxes.
    const int row = DBGrid2->currentIndex().isValid() ? DBGrid2->currentIndex().row() : -1;
    const ReportTable &table = DBGrid2->result->table();
    if (row < 0 || row >= table.rowCount()) {
        Edit2->clear();
        Edit3->clear();
        memo1->clear();
        return;
    }
    // ByProduct shows mcust_name in the owner box; the other kinds show cust_no.
    Edit2->setText(table.value(row, kind == Kind::ByProduct ? QStringLiteral("mcust_name") : QStringLiteral("cust_no"))
                       .toString());
    Edit3->setText(table.value(row, QStringLiteral("damage")).toString());
    memo1->setPlainText(table.value(row, QStringLiteral("rem")).toString());
}

void HistoryWindow::Edit1ReturnPressed() { search(); }

void HistoryWindow::DBGrid2CellClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // This only fills the search box; the search runs when Enter is pressed or a value is picked.
    Edit1->setText(DBGrid2->result->table()
                       .value(index.row(), kind == Kind::ByProduct ? QStringLiteral("accessory_no")
                                                                   : QStringLiteral("cust_no"))
                       .toString());
}

void HistoryWindow::Button1Click()
{
    if (!openStore())
        return;
    Panel2->show();
    DBGrid1->clear();
    // A DbError is shown to the user, and the panel stays open with an empty list.
    try {
        DBGrid1->addItems(connection.get()->pickList(textsOf(kind).pickList));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    // The first entry is preselected, so Button2 has a value to use right away.
    if (DBGrid1->count() > 0)
        DBGrid1->setCurrentRow(0);
}

// Focus moves to Button2, which confirms the pick and runs the search.
void HistoryWindow::DBGrid1Click() { Button2->setFocus(); }

void HistoryWindow::Button2Click()
{
    // With no current item the search box keeps its text, and the search still runs.
    if (QListWidgetItem *picked = DBGrid1->currentItem())
        Edit1->setText(picked->text());
    Panel2->hide();
    search();
}

// Printing uses no parameters and the table the grid currently shows.
void HistoryWindow::SpeedButton8Click() { previewReport(definition, {}, DBGrid2->result->table()); }

void HistoryWindow::ExportButtonClick() { exportReport(definition, {}, DBGrid2->result->table()); }

void HistoryWindow::SpeedButton2Click() { close(); }
