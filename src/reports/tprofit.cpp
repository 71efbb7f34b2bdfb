/*
 * A profit and loss window: processing runs the "profit" statement for the period and keeps the
 * one-row result in amounts, with the period in computed. The row's purchases, sales, notes and
 * profit go into the labels and a two-slice pie. Export uses the kept table and period, so it
 * reflects the last successful processing, not the pickers' current dates. Clicking Picker1's drop
 * button and closing its calendar both rewrite Picker2.
 */
#include "reports/tprofit.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "widgets/thaidateedit.h"

#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::toolButton;

Tprofit::Tprofit(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("Tprofit"), parent), definition(reportNamed(QLatin1String("profit")))
{
    setWindowTitle(QStringLiteral(" กำไร - ขาดทุน"));
    Label1 = namedLabel(this, "Label1", QStringLiteral("ตั้งแต่วันที่"));
    Picker1 = datePicker(this, "Picker1");
    Label2 = namedLabel(this, "Label2", QStringLiteral("ถึงวันที่"));
    Picker2 = datePicker(this, "Picker2");
    const QDate today = context.clock.today();
    // amounts starts empty, so export refuses until a processing succeeds, whatever computed
    // holds.
    computed = {today, today};
    SpeedButton3 = toolButton(this, "SpeedButton3", QStringLiteral("&ประมวลผล"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton1 = toolButton(this, "SpeedButton1", QStringLiteral("เ&ลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{Label1, Picker1, Label2, Picker2, SpeedButton3})
        top->addWidget(widget);
    top->addStretch();
    top->addWidget(ExportButton);
    top->addWidget(SpeedButton1);

    const QString zero = FormatNumber(0, Fmt::MoneyWide);
    Label4 = namedLabel(this, "Label4", QStringLiteral("รายการซื้อ"));
    Label7 = namedLabel(this, "Label7", zero);
    Label3 = namedLabel(this, "Label3", QStringLiteral("รายการขาย"));
    Label6 = namedLabel(this, "Label6", zero);
    Label9 = namedLabel(this, "Label9", QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้"));
    Label10 = namedLabel(this, "Label10", zero);
    Label5 = namedLabel(this, "Label5", QStringLiteral("กำไร - ขาดทุน"));
    Label8 = namedLabel(this, "Label8", zero);
    auto *figures = new QGridLayout;
    int row = 0;
    // Each caption goes in column 0 and its value in column 1 of rows 0 to 3. The stretch on
    // column 2 keeps both columns at their natural width on the left.
    for (const auto &[name, value] : {std::pair{Label4, Label7}, std::pair{Label3, Label6}, std::pair{Label9, Label10},
                                     std::pair{Label5, Label8}}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(name, row, 0);
        figures->addWidget(value, row++, 1);
    }
    figures->setColumnStretch(2, 1);

    Series1 = new QPieSeries(this);
    Series1->setObjectName(QStringLiteral("Series1"));
    auto *chart = new QChart;
    chart->addSeries(Series1);
    // The legend is hidden; each slice's label carries its name and value.
    chart->legend()->hide();
    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setMinimumSize(360, 280);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(figures);
    layout->addWidget(Chart1, 1);

    connect(Picker1->dropButton, &QToolButton::clicked, this, &Tprofit::Picker1Click);
    connect(Picker1, &ThaiDateEdit::calendarClosed, this, &Tprofit::Picker1CloseUp);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tprofit::SpeedButton3Click);
    connect(ExportButton, &QToolButton::clicked, this, &Tprofit::ExportButtonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tprofit::SpeedButton1Click);
}

// Runs on first show and leaves the pie empty until processing.
void Tprofit::firstShown() { Series1->clear(); }

void Tprofit::Picker1Click()
{
    const QDate first = Picker1->date();
    // The last date moves to the end of the first date's month; from the 10th of a 30-day month,
    // 30 - 10 = 20 days gives the 30th. An invalid date leaves Picker2 alone.
    if (first.isValid())
        Picker2->setDate(first.addDays(first.daysInMonth() - first.day()));
}

void Tprofit::Picker1CloseUp()
{
    const QDate first = Picker1->date();
    // After the calendar closes, the last date becomes the first date itself, a single-day period.
    if (first.isValid())
        Picker2->setDate(first);
}

void Tprofit::SpeedButton3Click()
{
    Period period;
    if (!readPeriod(Picker1, Picker2, period))
        return;
    // On a failed run nothing changes: amounts, computed, the labels and the pie keep their
    // previous values.
    std::optional<ReportTable> result = connection.run(definition.statement({.period = period}));
    if (!result)
        return;
    amounts = std::move(*result);
    computed = period;
    const double purchases = amounts.value(0, QStringLiteral("purchases")).toDouble();
    const double sales = amounts.value(0, QStringLiteral("sales")).toDouble();
    const double notes = amounts.value(0, QStringLiteral("notes")).toDouble();
    Series1->clear();
    // The Sale slice combines sales with the notes; sales of 10,000 and notes of -1,500 give "Sale
    // 8,500".
    for (const auto &[name, colour, value] : {std::tuple{QStringLiteral("Buy"), QColor(Qt::blue), purchases},
                                              std::tuple{QStringLiteral("Sale"), QColor(Qt::yellow), sales + notes}}) {
        // Up to two decimals in the label. The slice size is the absolute value, because a pie
        // slice cannot be negative, while the label keeps the sign.
        QPieSlice *slice = Series1->append(name + QStringLiteral(" ") + FormatNumber(value, QStringLiteral("#,##0.##")),
                                           std::abs(value));
        slice->setColor(colour);
        slice->setLabelVisible(true);
    }
    Label7->setText(FormatNumber(purchases, Fmt::MoneyWide));
    Label6->setText(FormatNumber(sales, Fmt::MoneyWide));
    Label10->setText(FormatNumber(notes, Fmt::MoneyWide));
    // The profit comes from the statement's own column and is not worked out from the three
    // figures here.
    Label8->setText(FormatNumber(amounts.value(0, QStringLiteral("profit")).toDouble(), Fmt::MoneyWide));
}

void Tprofit::ExportButtonClick()
{
    // No rows means nothing has been processed yet, or the statement returned no row.
    if (amounts.rowCount() == 0) {
        context.dialogs.warning(QStringLiteral("ยังไม่ได้ประมวลผล จึงยังไม่มีข้อมูลให้ส่งออก"));
        return;
    }
    exportReport(definition, {.period = computed}, amounts);
}

void Tprofit::SpeedButton1Click() { close(); }
