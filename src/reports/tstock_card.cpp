/*
 * Runs the stock card report over a chosen date range, either for one product code or for every
 * product. ButtonProcessClick checks the period and builds the choices. It then fills the grid
 * under a wait cursor, passing shown to showReport. Printing and export hand shown and the grid to
 * previewShown and exportShown, so they work from what the grid was read with, not from the
 * current pickers.
 */
#include "reports/tstock_card.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/thaidateedit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::toolButton;

Tstock_card::Tstock_card(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("Tstock_card"), parent), definition(reportNamed(QLatin1String("stock-card")))
{
    setWindowTitle(QStringLiteral("รายงานสินค้าและวัตถุดิบ"));
    LabelFrom = namedLabel(this, "LabelFrom", QStringLiteral("ตั้งแต่วันที่"));
    PickerFrom = datePicker(this, "PickerFrom");
    const QDate today = context.clock.today();
    // Moving back day - 1 days gives the first of the month: on the 17th, 1 - 17 = -16 days lands
    // on the 1st.
    PickerFrom->setDate(today.addDays(1 - today.day()));
    LabelTo = namedLabel(this, "LabelTo", QStringLiteral("ถึงวันที่"));
    PickerTo = datePicker(this, "PickerTo");
    LabelProduct = namedLabel(this, "LabelProduct", QStringLiteral("รหัสสินค้า"));
    EditProduct = new QLineEdit(this);
    EditProduct->setObjectName(QStringLiteral("EditProduct"));
    EditProduct->setMaxLength(15);
    EditProduct->setPlaceholderText(QStringLiteral("ทุกรายการ"));
    ButtonProcess = toolButton(this, "ButtonProcess", QStringLiteral("ประมวลผล"));
    ButtonPrint = toolButton(this, "ButtonPrint", QStringLiteral("พิมพ์รายงาน"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    ButtonClose = toolButton(this, "ButtonClose", QStringLiteral("เลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{LabelFrom, PickerFrom, LabelTo, PickerTo, LabelProduct,
                                                            EditProduct, ButtonProcess})
        top->addWidget(widget);
    top->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{ButtonPrint, ExportButton, ButtonClose})
        top->addWidget(widget);

    // The first rows cover only today, even though PickerFrom already shows the first of the
    // month.
    Grid = resultGrid("Grid", {100, 220, 60, 90, 110, 100, 80, 80, 90}, definition, {.period = Period{today, today}});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);

    new EnterKeyNavigator({PickerFrom, PickerTo, EditProduct}, ButtonProcess, this);
    connect(ButtonProcess, &QToolButton::clicked, this, &Tstock_card::ButtonProcessClick);
    connect(ButtonPrint, &QToolButton::clicked, this, &Tstock_card::ButtonPrintClick);
    connect(ExportButton, &QToolButton::clicked, this, &Tstock_card::ExportButtonClick);
    connect(ButtonClose, &QToolButton::clicked, this, &Tstock_card::ButtonCloseClick);
}

void Tstock_card::ButtonProcessClick()
{
    Period period;
    if (!readPeriod(PickerFrom, PickerTo, period))
        return;
    ReportChoices choices{.period = period};
    // The code is trimmed, so a box holding only spaces counts as empty. In that case
    // choices.product stays unset and every product is read.
    const QString product = EditProduct->text().trimmed();
    if (!product.isEmpty())
        choices.product = product;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored whether or not showReport succeeds. read is kept for the warning
    // check that follows.
    const bool read = showReport(Grid, definition, choices, shown);
    QApplication::restoreOverrideCursor();
    // A code that names no product kept in stock gives no rows: say so.
    if (read && choices.product && Grid->result->rowCount() == 0)
        context.dialogs.warning(QStringLiteral("ไม่พบสินค้ารหัส %1 ที่ตัดสต็อก").arg(product));
}

void Tstock_card::ButtonPrintClick()
{
    // Uses shown and not the pickers, so the printout matches the grid even if the dates were
    // changed afterwards.
    previewShown(definition, shown, Grid);
}

void Tstock_card::ExportButtonClick()
{
    exportShown(definition, shown, Grid);
}

void Tstock_card::ButtonCloseClick() { close(); }
