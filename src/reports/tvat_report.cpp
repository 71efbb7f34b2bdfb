/*
 * Builds the monthly input or output VAT report. side picks the window name, the title, the report
 * definition and the grid's column widths. The month and year boxes together give chosenMonth(),
 * which ButtonProcessClick passes to showReport. It then sums m_value and m_vat of the loaded
 * table in satang and shows them in baht. Printing and export reuse shown and the grid.
 */
#include "reports/tvat_report.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::toolButton;

namespace {

// How many years before the current one the year box offers.
constexpr int YearsBack = 10;

} // namespace

Tvat_report::Tvat_report(AppContext &context, BillSide side, QWidget *parent)
    : ReportWindow(context, side == BillSide::Sales ? QStringLiteral("Toutput_vat") : QStringLiteral("Tinput_vat"),
                   parent),
      definition(reportNamed(side == BillSide::Sales ? QLatin1String("output-vat") : QLatin1String("input-vat")))
{
    setWindowTitle(side == BillSide::Sales ? QStringLiteral("รายงานภาษีขาย") : QStringLiteral("รายงานภาษีซื้อ"));
    const QDate today = context.clock.today();
    LabelMonth = namedLabel(this, "LabelMonth", QStringLiteral("เดือนภาษี"));
    ComboMonth = new QComboBox(this);
    ComboMonth->setObjectName(QStringLiteral("ComboMonth"));
    for (int month = 1; month <= 12; ++month)
        ComboMonth->addItem(thai::MonthName(month), month);
    // The box lists January at index 0, so the current month sits at index month - 1.
    ComboMonth->setCurrentIndex(today.month() - 1);
    LabelYear = namedLabel(this, "LabelYear", QStringLiteral("ปี พ.ศ."));
    ComboYear = new QComboBox(this);
    ComboYear->setObjectName(QStringLiteral("ComboYear"));
    // For a current year Y the entries run from Y + 1 down to Y - 10, twelve in all. Each is shown
    // as the Buddhist-Era number (year + 543) but stores the Gregorian year as its data, which
    // chosenMonth() reads.
    for (int year = today.year() + 1; year >= today.year() - YearsBack; --year)
        ComboYear->addItem(QString::number(year + 543), year);
    // Index 0 is next year, so index 1 selects the current year.
    ComboYear->setCurrentIndex(1);
    ButtonProcess = toolButton(this, "ButtonProcess", QStringLiteral("ประมวลผล"));
    ButtonPrint = toolButton(this, "ButtonPrint", QStringLiteral("พิมพ์รายงาน"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    ButtonClose = toolButton(this, "ButtonClose", QStringLiteral("เลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{LabelMonth, ComboMonth, LabelYear, ComboYear, ButtonProcess})
        top->addWidget(widget);
    top->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{ButtonPrint, ExportButton, ButtonClose})
        top->addWidget(widget);

    const QList<int> widths = side == BillSide::Sales ? QList<int>{45, 85, 110, 110, 230, 140, 105, 120, 100}
                                                      : QList<int>{45, 85, 85, 100, 95, 170, 140, 105, 120, 100};
    // The grid is filled for the default month here, so both boxes must already hold their items
    // and selections.
    Grid = resultGrid("Grid", widths, definition, {.period = chosenMonth()});

    LabelTotal = namedLabel(this, "LabelTotal", QStringLiteral("รวมมูลค่าสินค้า/บริการ"));
    // Both totals show zero until the first processing run.
    LabelValue = namedLabel(this, "LabelValue", FormatNumber(0, Fmt::MoneyWide));
    LabelTotalVat = namedLabel(this, "LabelTotalVat", QStringLiteral("รวมภาษีมูลค่าเพิ่ม"));
    LabelVat = namedLabel(this, "LabelVat", FormatNumber(0, Fmt::MoneyWide));
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    for (QLabel *label : {LabelTotal, LabelValue, LabelTotalVat, LabelVat})
        totals->addWidget(label);
    // Index 3 counts the leading stretch, so the 24-pixel gap lands after LabelValue and before
    // LabelTotalVat.
    totals->insertSpacing(3, 24);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(totals);

    new EnterKeyNavigator({ComboMonth, ComboYear}, ButtonProcess, this);
    connect(ButtonProcess, &QToolButton::clicked, this, &Tvat_report::ButtonProcessClick);
    connect(ButtonPrint, &QToolButton::clicked, this, &Tvat_report::ButtonPrintClick);
    connect(ExportButton, &QToolButton::clicked, this, &Tvat_report::ExportButtonClick);
    connect(ButtonClose, &QToolButton::clicked, this, &Tvat_report::ButtonCloseClick);
}

Period Tvat_report::chosenMonth() const
{
    const QDate first(ComboYear->currentData().toInt(), ComboMonth->currentData().toInt(), 1);
    // Stepping one month forward and one day back gives the month's last day: February of a leap
    // year ends on the 29th.
    return {first, first.addMonths(1).addDays(-1)};
}

void Tvat_report::ButtonProcessClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The return value of showReport is not checked, so the totals are summed from whatever the
    // table then holds. They are added as integer satang and converted to baht only for display.
    showReport(Grid, definition, {.period = chosenMonth()}, shown);
    const ReportTable &table = Grid->result->table();
    LabelValue->setText(FormatNumber(baht(sumSatang(table, QStringLiteral("m_value"))), Fmt::MoneyWide));
    LabelVat->setText(FormatNumber(baht(sumSatang(table, QStringLiteral("m_vat"))), Fmt::MoneyWide));
    QApplication::restoreOverrideCursor();
}

void Tvat_report::ButtonPrintClick()
{
    previewShown(definition, shown, Grid);
}

void Tvat_report::ExportButtonClick()
{
    exportShown(definition, shown, Grid);
}

void Tvat_report::ButtonCloseClick() { close(); }
