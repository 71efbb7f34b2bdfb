/*
 * One window class serves both the sales register and the purchase register, picked by the
 * BillSide given at construction. The side sets the object name, the report definition ("sales" or
 * "purchases"), the title set on first show, and whether a product-type choice exists, which only
 * sales has. select reads the period and the type, fills the grid and puts the sums of total and
 * total_rate_vat and their sum into three labels. It runs on SpeedButton3, when either calendar
 * closes, and when a type is clicked. The two print buttons stay hidden until the grid's model
 * resets with rows.
 */
#include "reports/trbuy_sale.h"

#include "widgets/appcontext.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/displayformat.h"
#include "widgets/thaidateedit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::toolButton;

BuySaleWindow::BuySaleWindow(AppContext &context, BillSide side, QWidget *parent)
    : ReportWindow(context, side == BillSide::Sales ? QStringLiteral("Trsale_care") : QStringLiteral("Trbuy_sale"),
                   parent),
      side(side), definition(reportNamed(side == BillSide::Sales ? QLatin1String("sales") : QLatin1String("purchases")))
{
    const bool sales = side == BillSide::Sales;
    placeFrameAt({10, 5});
    Label1 = namedLabel(this, "Label1", QStringLiteral("ตั้งแต่วันที่"));
    Picker1 = datePicker(this, "Picker1");
    Label2 = namedLabel(this, "Label2", QStringLiteral("ถึงวันที่"));
    Picker2 = datePicker(this, "Picker2");
    SpeedButton3 = toolButton(this, "SpeedButton3", QStringLiteral("&ประมวลผล"));
    SpeedButton4 = toolButton(this, "SpeedButton4", QStringLiteral("รายงาน"));
    SpeedButton5 = toolButton(this, "SpeedButton5", QStringLiteral("รายงานสรุป"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton1 = toolButton(this, "SpeedButton1", QStringLiteral("เ&ลิก"));
    // A second close button, placed in the totals panel; it is wired to the same slot as
    // SpeedButton1.
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เ&ลิก"));

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Picker1);
    top->addWidget(Label2);
    top->addWidget(Picker2);
    // Only the sales side builds the type choice; for purchases, select tests RadioGroup1 and uses
    // ProductType::All.
    if (sales) {
        RadioGroup1 = reportwidgets::choice(this, RadioBox1, "RadioGroup1", QStringLiteral("  ประเภท  "),
                                            {QStringLiteral("อะไหล่"), QStringLiteral("บริการ"), QStringLiteral("ทั้งหมด")});
        top->addWidget(RadioBox1);
        connect(RadioGroup1, &QButtonGroup::idClicked, this, &BuySaleWindow::select);
    }
    top->addWidget(SpeedButton3);
    top->addStretch();
    for (QToolButton *button : {SpeedButton4, SpeedButton5, ExportButton, SpeedButton1})
        top->addWidget(button);

    const QDate today = context.clock.today();
    // Eight column widths, and a period of today alone until the first selection.
    DBGrid1 = resultGrid("DBGrid1", {110, 90, 230, 60, 80, 50, 100, 110}, definition, {.period = Period{today, today}});

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label11 = namedLabel(Panel2, "Label11", QStringLiteral("รวม"));
    Label12 = namedLabel(Panel2, "Label12", QString());
    Label3 = namedLabel(Panel2, "Label3", QStringLiteral("ภาษี"));
    Label6 = namedLabel(Panel2, "Label6", QString());
    Label5 = namedLabel(Panel2, "Label5", QStringLiteral("รวมสุทธิ"));
    Label8 = namedLabel(Panel2, "Label8", QString());
    auto *totals = new QHBoxLayout(Panel2);
    totals->addStretch();
    for (QLabel *label : {Label11, Label12, Label3, Label6, Label5, Label8})
        totals->addWidget(label);
    totals->addWidget(SpeedButton2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel2);

    // All three sums start at a formatted zero, before any selection.
    for (QLabel *value : {Label12, Label6, Label8})
        value->setText(FormatNumber(0, Fmt::MoneyWide));
    connect(SpeedButton3, &QToolButton::clicked, this, &BuySaleWindow::SpeedButton3Click);
    connect(Picker1, &ThaiDateEdit::calendarClosed, this, &BuySaleWindow::select);
    connect(Picker2, &ThaiDateEdit::calendarClosed, this, &BuySaleWindow::select);
    connect(SpeedButton4, &QToolButton::clicked, this, &BuySaleWindow::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &BuySaleWindow::SpeedButton5Click);
    connect(ExportButton, &QToolButton::clicked, this, &BuySaleWindow::ExportButtonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &BuySaleWindow::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &BuySaleWindow::SpeedButton1Click);
    // The print buttons show only while the list has rows.
    connect(DBGrid1->result, &QAbstractItemModel::modelReset, this, [this] {
        const bool rows = DBGrid1->result->table().rowCount() > 0;
        SpeedButton4->setVisible(rows);
        SpeedButton5->setVisible(rows);
    });
}

void BuySaleWindow::firstShown()
{
    // The menu opens the purchase register with kind "0", its only value.
    title = side == BillSide::Sales ? QStringLiteral("รายงานบริการ - ขาย") : QStringLiteral("รายงานซื้อ");
    setWindowTitle(title);
    // Hidden at first because the grid has no rows yet; the model-reset handler shows them when
    // rows arrive.
    SpeedButton4->hide();
    SpeedButton5->hide();
}

void BuySaleWindow::select()
{
    Period period;
    if (!readPeriod(Picker1, Picker2, period))
        return;
    // The checked id is cast straight to ProductType.
    const ProductType type = RadioGroup1 ? ProductType(RadioGroup1->checkedId()) : ProductType::All;
    showRows(DBGrid1, definition, {.period = period, .productType = type});
    const ReportTable &table = DBGrid1->result->table();
    // Both sums stay in satang, and the net is added before the conversion to baht. For example,
    // 10005 + 700 = 10705 satang shows as 107.05, exactly the two figures shown added together.
    const qint64 sum = sumSatang(table, QStringLiteral("total"));
    const qint64 tax = sumSatang(table, QStringLiteral("total_rate_vat"));
    Label12->setText(FormatNumber(baht(sum), Fmt::MoneyWide));
    Label6->setText(FormatNumber(baht(tax), Fmt::MoneyWide));
    Label8->setText(FormatNumber(baht(sum + tax), Fmt::MoneyWide));
}

void BuySaleWindow::SpeedButton3Click() { select(); }

void BuySaleWindow::preview(bool summary)
{
    // SpeedButton5 passes true for the summary; SpeedButton4 passes false for the full list.
    previewReport(definition, {.summary = summary}, DBGrid1->result->table());
}

void BuySaleWindow::SpeedButton4Click() { preview(false); }

void BuySaleWindow::SpeedButton5Click() { preview(true); }

void BuySaleWindow::ExportButtonClick()
{
    // Export passes no choices and writes the table as the grid shows it.
    exportReport(definition, {}, DBGrid1->result->table());
}

void BuySaleWindow::SpeedButton1Click() { close(); }
