/*
 * A window that lists the credit and debit notes of a period. Process reads the two dates and
 * fills the grid through showReport, which records in shown the choices the rows were read with.
 * It then sums three amount columns into the labels under the grid. Print and export pass those
 * recorded choices with the grid to previewShown and exportShown, so they follow the last
 * processed period. Nothing is written.
 */
#include "reports/tdebt_notes.h"

#include "common/clock.h"
#include "common/displayformat.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/thaidateedit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::toolButton;

Tdebt_notes::Tdebt_notes(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("Tdebt_notes"), parent), definition(reportNamed(QLatin1String("notes")))
{
    setWindowTitle(QStringLiteral("รายการใบลดหนี้ / ใบเพิ่มหนี้"));
    const QDate today = context.clock.today();
    LabelFrom = namedLabel(this, "LabelFrom", QStringLiteral("ตั้งแต่วันที่"));
    PickerFrom = datePicker(this, "PickerFrom");
    // This moves back to the first of the month; for example, on the 17th, addDays(1 - 17) goes
    // back 16 days to the 1st.
    PickerFrom->setDate(today.addDays(1 - today.day()));
    LabelTo = namedLabel(this, "LabelTo", QStringLiteral("ถึงวันที่"));
    PickerTo = datePicker(this, "PickerTo");
    ButtonProcess = toolButton(this, "ButtonProcess", QStringLiteral("ประมวลผล"));
    ButtonPrint = toolButton(this, "ButtonPrint", QStringLiteral("พิมพ์รายงาน"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    ButtonClose = toolButton(this, "ButtonClose", QStringLiteral("เลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{LabelFrom, PickerFrom, LabelTo, PickerTo, ButtonProcess})
        top->addWidget(widget);
    top->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{ButtonPrint, ExportButton, ButtonClose})
        top->addWidget(widget);

    // The grid starts with today's one-day period, while PickerFrom already shows the month's
    // first day.
    Grid = resultGrid("Grid", {105, 85, 80, 105, 85, 200, 105, 95, 105, 200}, definition,
                      {.period = Period{today, today}});

    const QString zero = FormatNumber(0, Fmt::MoneyWide);
    LabelTotal = namedLabel(this, "LabelTotal", QStringLiteral("รวม"));
    LabelDifference = namedLabel(this, "LabelDifference", zero);
    LabelVat = namedLabel(this, "LabelVat", zero);
    LabelAmount = namedLabel(this, "LabelAmount", zero);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    for (QLabel *label : {LabelTotal, LabelDifference, LabelVat, LabelAmount}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The caption gets 40 pixels; each of the three amounts gets at least 110.
        label->setMinimumWidth(label == LabelTotal ? 40 : 110);
        totals->addWidget(label);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(totals);

    // Enter moves from the first date to the second and then reaches Process.
    new EnterKeyNavigator({PickerFrom, PickerTo}, ButtonProcess, this);
    connect(ButtonProcess, &QToolButton::clicked, this, &Tdebt_notes::ButtonProcessClick);
    connect(ButtonPrint, &QToolButton::clicked, this, &Tdebt_notes::ButtonPrintClick);
    connect(ExportButton, &QToolButton::clicked, this, &Tdebt_notes::ExportButtonClick);
    connect(ButtonClose, &QToolButton::clicked, this, &Tdebt_notes::ButtonCloseClick);
}

void Tdebt_notes::ButtonProcessClick()
{
    Period period;
    // An unreadable period returns before the cursor changes, leaving the grid and sums as they
    // were.
    if (!readPeriod(PickerFrom, PickerTo, period))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // showReport's result is not checked; the sums below are taken from whatever the grid then
    // holds.
    showReport(Grid, definition, {.period = period}, shown);
    const ReportTable &table = Grid->result->table();
    for (const auto &[label, field] : {std::pair{LabelDifference, "m_diff"}, std::pair{LabelVat, "m_vat"},
                                       std::pair{LabelAmount, "m_total"}})
        label->setText(FormatNumber(baht(sumSatang(table, QString::fromLatin1(field))), Fmt::MoneyWide));
    QApplication::restoreOverrideCursor();
}

void Tdebt_notes::ButtonPrintClick()
{
    // The printout follows the choices recorded at the last processing.
    previewShown(definition, shown, Grid);
}

void Tdebt_notes::ExportButtonClick()
{
    // Export uses the same recorded choices and grid as the printout.
    exportShown(definition, shown, Grid);
}

void Tdebt_notes::ButtonCloseClick() { close(); }
