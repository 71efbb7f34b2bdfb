/*
 * A window that lists either the payments received in a period or the tax withheld on them, as
 * picked in RadioList; the pick decides which report definition ("payments" or "withholding")
 * supplies the grid's columns and rows. Processing reads the period, fills the grid through
 * showReport and sums two money columns into the labels below. The list and choices last shown are
 * kept in shownList and shown, so print and export follow what the grid holds. Picking another
 * list clears both, and print and export then fall back to the currently chosen list.
 */
#include "reports/tpay_list.h"

#include "common/clock.h"
#include "common/displayformat.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/thaidateedit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::toolButton;

Tpay_list::Tpay_list(AppContext &context, QWidget *parent) : ReportWindow(context, QStringLiteral("Tpay_list"), parent)
{
    setWindowTitle(QStringLiteral("รายการรับชำระเงิน / ภาษีถูกหัก ณ ที่จ่าย"));
    // Read once from the context clock; it gives the default first date and the one-day period the
    // grid is built with.
    const QDate today = context.clock.today();
    RadioList = reportwidgets::choice(this, ListBox, "RadioList", QStringLiteral("  รายการ  "),
                                      {QStringLiteral("รับชำระเงิน"), QStringLiteral("ภาษีถูกหัก ณ ที่จ่าย (50 ทวิ)")});
    LabelFrom = namedLabel(this, "LabelFrom", QStringLiteral("ตั้งแต่วันที่"));
    PickerFrom = datePicker(this, "PickerFrom");
    // Moves back to the first of the month: on the 17th, 1 - 17 = -16 days gives the 1st; on the
    // 1st the shift is zero.
    PickerFrom->setDate(today.addDays(1 - today.day()));
    LabelTo = namedLabel(this, "LabelTo", QStringLiteral("ถึงวันที่"));
    PickerTo = datePicker(this, "PickerTo");
    ButtonProcess = toolButton(this, "ButtonProcess", QStringLiteral("ประมวลผล"));
    ButtonPrint = toolButton(this, "ButtonPrint", QStringLiteral("พิมพ์รายงาน"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    ButtonClose = toolButton(this, "ButtonClose", QStringLiteral("เลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{ListBox, LabelFrom, PickerFrom, LabelTo, PickerTo, ButtonProcess})
        top->addWidget(widget);
    top->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{ButtonPrint, ExportButton, ButtonClose})
        top->addWidget(widget);

    // Built from whatever list chosen() returns at this point, with nine column widths and a
    // period of today alone.
    Grid = resultGrid("Grid", {105, 85, 100, 200, 105, 110, 120, 105, 105}, chosen(), {.period = Period{today, today}});

    // Formatted once and used as the starting text of both sum labels.
    const QString zero = FormatNumber(0, Fmt::MoneyWide);
    LabelTotal = namedLabel(this, "LabelTotal", QStringLiteral("รวม"));
    LabelAmount = namedLabel(this, "LabelAmount", zero);
    LabelWithheld = namedLabel(this, "LabelWithheld", zero);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    for (QLabel *label : {LabelTotal, LabelAmount, LabelWithheld}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The caption gets 40 pixels and each sum 110, so the two money figures keep a steady
        // width.
        label->setMinimumWidth(label == LabelTotal ? 40 : 110);
        totals->addWidget(label);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(totals);

    // The Enter key steps through the two pickers and ends at ButtonProcess.
    new EnterKeyNavigator({PickerFrom, PickerTo}, ButtonProcess, this);
    connect(RadioList, &QButtonGroup::idClicked, this, &Tpay_list::listChosen);
    connect(ButtonProcess, &QToolButton::clicked, this, &Tpay_list::ButtonProcessClick);
    connect(ButtonPrint, &QToolButton::clicked, this, &Tpay_list::ButtonPrintClick);
    connect(ExportButton, &QToolButton::clicked, this, &Tpay_list::ExportButtonClick);
    connect(ButtonClose, &QToolButton::clicked, this, &Tpay_list::ButtonCloseClick);
}

const ReportDefinition &Tpay_list::chosen() const
{
    // Only id 1 picks the withholding list; any other id, including -1 when no button is checked,
    // gives payments.
    return reportNamed(RadioList->checkedId() == 1 ? QLatin1String("withholding") : QLatin1String("payments"));
}

// Another list: its columns, empty until processed.
void Tpay_list::listChosen()
{
    // With both cleared, print and export use chosen() until the next processing; the columns come
    // from an empty period and the table has no rows.
    shown.reset();
    shownList = nullptr;
    Grid->result->setTable({chosen().columns({.period = Period{}}), {}});
    for (QLabel *label : {LabelAmount, LabelWithheld})
        label->setText(FormatNumber(0, Fmt::MoneyWide));
}

void Tpay_list::ButtonProcessClick()
{
    Period period;
    if (!readPeriod(PickerFrom, PickerTo, period))
        return;
    const ReportDefinition &list = chosen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // shownList points at the list only when showReport succeeds; otherwise it is null and print
    // and export fall back to chosen().
    shownList = showReport(Grid, list, {.period = period}, shown) ? &list : nullptr;
    const ReportTable &table = Grid->result->table();
    // The payments list sums m_amount, the withholding list sums m_base; both sum m_wht. The sums
    // are taken in satang and then turned into baht, from whatever table the grid holds after the
    // call.
    const bool payments = list.name == QLatin1String("payments");
    LabelAmount->setText(FormatNumber(baht(sumSatang(table, payments ? QStringLiteral("m_amount") : QStringLiteral("m_base"))),
                                      Fmt::MoneyWide));
    LabelWithheld->setText(FormatNumber(baht(sumSatang(table, QStringLiteral("m_wht"))), Fmt::MoneyWide));
    // No return sits between setting and restoring the wait cursor, so it is always restored once
    // processing has started.
    QApplication::restoreOverrideCursor();
}

void Tpay_list::ButtonPrintClick()
{
    // Previews the list and choices the grid was last filled with, or the chosen list when nothing
    // has been processed.
    previewShown(shownList ? *shownList : chosen(), shown, Grid);
}

void Tpay_list::ExportButtonClick()
{
    exportShown(shownList ? *shownList : chosen(), shown, Grid);
}

void Tpay_list::ButtonCloseClick() { close(); }
