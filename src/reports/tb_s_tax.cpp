/*
 * A window for the sales or purchase tax report; which one is fixed at construction from the
 * shared state's TaxReportKind. Process reads a period and fills the grid through showRows. It
 * enables the two printouts only when rows came back and shows sums of the value and tax columns.
 * The detailed printout, the summary printout and export all use the table the grid currently
 * holds, so they reflect the last processed period rather than reading again.
 */
#include "reports/tb_s_tax.h"

#include "widgets/appcontext.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/displayformat.h"
#include "widgets/thaidateedit.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::toolButton;

Tb_s_Tax::Tb_s_Tax(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("Tb_s_Tax"), parent),
      side(context.state.TaxReportKind == QLatin1String("1") ? BillSide::Sales : BillSide::Purchases),
      definition(reportNamed(side == BillSide::Sales ? QLatin1String("sales-tax") : QLatin1String("purchase-tax")))
{
    Label2 = namedLabel(this, "Label2", QStringLiteral("ตั้งแต่"));
    DateTimePicker1 = datePicker(this, "DateTimePicker1");
    Label8 = namedLabel(this, "Label8", QStringLiteral("ถึงวันที่"));
    DateTimePicker2 = datePicker(this, "DateTimePicker2");
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("ประมวลผล"));
    BitBtn4 = reportwidgets::pushButton(this, "BitBtn4", QStringLiteral("รายงาน"));
    BitBtn1 = reportwidgets::pushButton(this, "BitBtn1", QStringLiteral("รายงานสรุป"));
    // Both printouts stay off until a processing run returns rows.
    BitBtn4->setEnabled(false);
    BitBtn1->setEnabled(false);
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton1 = toolButton(this, "SpeedButton1", QStringLiteral("เลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{Label2, DateTimePicker1, Label8, DateTimePicker2, SpeedButton2})
        top->addWidget(widget);
    top->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{BitBtn4, BitBtn1, ExportButton, SpeedButton1})
        top->addWidget(widget);

    const QDate today = context.clock.today();
    // The grid is set up with a one-day period of today as its choices.
    DBGrid1 = resultGrid("DBGrid1", {90, 110, 260, 140, 120}, definition, {.period = Period{today, today}});

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label5 = namedLabel(Panel1, "Label5", QStringLiteral("ยอดรวมทั้งหมด"));
    Label6 = namedLabel(Panel1, "Label6", FormatNumber(0, Fmt::MoneyWide));
    Label7 = namedLabel(Panel1, "Label7", QStringLiteral("รวม"));
    Label4 = namedLabel(Panel1, "Label4", QString());
    Label1 = namedLabel(Panel1, "Label1", QString());
    auto *totals = new QHBoxLayout(Panel1);
    for (QLabel *label : {Label5, Label6})
        totals->addWidget(label);
    totals->addStretch();
    for (QLabel *label : {Label7, Label4, Label1})
        totals->addWidget(label);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);

    connect(SpeedButton2, &QToolButton::clicked, this, &Tb_s_Tax::SpeedButton2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tb_s_Tax::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tb_s_Tax::BitBtn1Click);
    connect(ExportButton, &QToolButton::clicked, this, &Tb_s_Tax::ExportButtonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tb_s_Tax::SpeedButton1Click);
}

void Tb_s_Tax::firstShown()
{
    setWindowTitle(side == BillSide::Sales ? QStringLiteral("รายงานภาษีขาย") : QStringLiteral("รายงานภาษีซื้อ"));
}

void Tb_s_Tax::SpeedButton2Click()
{
    Period period;
    // An unreadable period returns before the cursor changes, leaving the grid and sums as they
    // were.
    if (!readPeriod(DateTimePicker1, DateTimePicker2, period))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showRows(DBGrid1, definition, {.period = period});
    const ReportTable &table = DBGrid1->result->table();
    // Both buttons follow the latest run, so an empty period turns them off again.
    const bool rows = table.rowCount() > 0;
    BitBtn4->setEnabled(rows);
    BitBtn1->setEnabled(rows);
    // Both sums are kept in satang so that the grand total can be added without rounding twice.
    const qint64 values = sumSatang(table, QStringLiteral("total"));
    const qint64 tax = sumSatang(table, QStringLiteral("m_tax"));
    Label4->setText(FormatNumber(baht(values), Fmt::TwoDigits));
    Label1->setText(FormatNumber(baht(tax), Fmt::TwoDigits));
    // The grand total is added in satang before conversion, so it always agrees with the two shown
    // sums. For example, 100000 satang of value plus 7000 of tax gives 107000, shown as 1,070.00.
    Label6->setText(FormatNumber(baht(values + tax), Fmt::TwoDigits));
    QApplication::restoreOverrideCursor();
}

void Tb_s_Tax::preview(bool summary)
{
    // Only the summary flag differs between the two printouts; both use the grid's table as it
    // stands.
    previewReport(definition, {.summary = summary}, DBGrid1->result->table());
}

void Tb_s_Tax::BitBtn4Click() { preview(false); }

void Tb_s_Tax::BitBtn1Click() { preview(true); }

void Tb_s_Tax::ExportButtonClick()
{
    // Export takes default choices and the grid's current table.
    exportReport(definition, {}, DBGrid1->result->table());
}

void Tb_s_Tax::SpeedButton1Click() { close(); }
