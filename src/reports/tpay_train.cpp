/*
 * A commission window that lists the rows of the "commission" report for a period and for all
 * employees or one, and totals their m_commision column in Label13. The employee combo is filled
 * once in firstShown from the report store. Each employee item carries the code as its data, while
 * the first item, "ทั้งหมด", carries none. select runs when the user picks from the combo, when
 * either calendar closes, or on Button2. Both previews and export use whatever table the grid
 * holds at that moment.
 */
#include "reports/tpay_train.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "data/dberror.h"
#include "widgets/thaidateedit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::pushButton;

TPay_Train::TPay_Train(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("TPay_Train"), parent), definition(reportNamed(QLatin1String("commission")))
{
    setWindowTitle(QStringLiteral(" เปอร์เซ็นต์พนักงาน"));
    placeFrameAt({15, 5});
    Label2 = namedLabel(this, "Label2", QStringLiteral("พนักงาน"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(200);
    Label5 = namedLabel(this, "Label5", QStringLiteral("ตั้งแต่วันที่"));
    DateTimePicker1 = datePicker(this, "DateTimePicker1");
    Label6 = namedLabel(this, "Label6", QStringLiteral("ถึงวันที่"));
    DateTimePicker2 = datePicker(this, "DateTimePicker2");
    Button2 = pushButton(this, "Button2", QStringLiteral("ประมวลผล"));
    Button3 = pushButton(this, "Button3", QStringLiteral("รายงาน"));
    Button4 = pushButton(this, "Button4", QStringLiteral("รายงานสรุป"));
    ExportButton = reportwidgets::toolButton(this, "ExportButton", QStringLiteral("ส่งออก"),
                                             QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    Button1 = pushButton(this, "Button1", QStringLiteral("เ&ลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{Label2, ComboBox1, Label5, DateTimePicker1, Label6,
                                                            DateTimePicker2, Button2})
        top->addWidget(widget);
    top->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{Button3, Button4, ExportButton, Button1})
        top->addWidget(widget);

    const QDate today = context.clock.today();
    // Six column widths, and a period of today alone until the first selection.
    DBGrid1 = resultGrid("DBGrid1", {110, 90, 220, 110, 80, 110}, definition, {.period = Period{today, today}});

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = namedLabel(Panel1, "Label1", QStringLiteral("รหัส"));
    Label3 = namedLabel(Panel1, "Label3", QStringLiteral("ทั้งหมด"));
    Label12 = namedLabel(Panel1, "Label12", QStringLiteral("ค่าคอมมิสชั่น"));
    Label13 = namedLabel(Panel1, "Label13", FormatNumber(0, Fmt::Money));
    Label14 = namedLabel(Panel1, "Label14", QStringLiteral("บาท"));
    auto *totals = new QHBoxLayout(Panel1);
    totals->addWidget(Label1);
    totals->addWidget(Label3);
    totals->addStretch();
    for (QLabel *label : {Label12, Label13, Label14})
        totals->addWidget(label);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);

    // activated fires only on a choice made by the user, so the setCurrentIndex(0) in firstShown
    // does not run a selection.
    connect(ComboBox1, &QComboBox::activated, this, &TPay_Train::ComboBox1Change);
    connect(DateTimePicker1, &ThaiDateEdit::calendarClosed, this, &TPay_Train::select);
    connect(DateTimePicker2, &ThaiDateEdit::calendarClosed, this, &TPay_Train::select);
    connect(Button2, &QPushButton::clicked, this, &TPay_Train::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TPay_Train::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TPay_Train::Button4Click);
    connect(ExportButton, &QToolButton::clicked, this, &TPay_Train::ExportButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TPay_Train::Button1Click);
}

void TPay_Train::firstShown()
{
    // Added with no data, so currentData() is invalid for it; ComboBox1Change and select read that
    // as all employees.
    ComboBox1->addItem(QStringLiteral("ทั้งหมด"));
    // With no store, only "ทั้งหมด" is listed. A DbError stops the loop and shows its text, and
    // any employees added before the error stay in the list.
    if (ReportStore *store = connection.get()) {
        try {
            for (const Employee &employee : store->employees())
                ComboBox1->addItem(employee.name, employee.code);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    ComboBox1->setCurrentIndex(0);
}

void TPay_Train::ComboBox1Change()
{
    // Label3 shows the chosen code, or "ทั้งหมด" when the item has no data.
    const QVariant code = ComboBox1->currentData();
    Label3->setText(code.isValid() ? code.toString() : QStringLiteral("ทั้งหมด"));
    select();
}

void TPay_Train::select()
{
    Period period;
    // When the period cannot be read, the grid and the total keep their previous contents.
    if (!readPeriod(DateTimePicker1, DateTimePicker2, period))
        return;
    // "ทั้งหมด" puts no condition: bills without an employee are listed too.
    const QVariant code = ComboBox1->currentData();
    showRows(DBGrid1, definition,
             {.period = period, .employee = code.isValid() ? std::optional(code.toString()) : std::nullopt});
    // The commission is summed in satang and then shown in baht, from the table the grid holds
    // after showRows.
    Label13->setText(FormatNumber(baht(sumSatang(DBGrid1->result->table(), QStringLiteral("m_commision"))), Fmt::Money));
}

void TPay_Train::Button2Click() { select(); }

void TPay_Train::preview(bool grouped)
{
    // Button4 passes true for the per-employee summary; Button3 passes false for the plain list.
    previewReport(definition, {.grouped = grouped}, DBGrid1->result->table());
}

void TPay_Train::Button3Click() { preview(false); }

void TPay_Train::Button4Click() { preview(true); }

void TPay_Train::ExportButtonClick()
{
    // Export passes no choices and writes the table as the grid shows it.
    exportReport(definition, {}, DBGrid1->result->table());
}

void TPay_Train::Button1Click() { close(); }
