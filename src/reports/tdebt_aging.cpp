/*
 * A receivables-aging window. Process reads an as-of day and an optional customer number and fills
 * the grid through showReport, which also records in shown the choices the rows were read with. It
 * then sums six amount columns into the labels under the grid. Print and export pass those
 * recorded choices with the grid to previewShown and exportShown. The statement button reuses the
 * recorded choices with the current row's customer to run the second definition and preview its
 * rows.
 */
#include "reports/tdebt_aging.h"

#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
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

Tdebt_aging::Tdebt_aging(AppContext &context, QWidget *parent)
    : ReportWindow(context, QStringLiteral("Tdebt_aging"), parent),
      definition(reportNamed(QLatin1String("receivables"))), statement(reportNamed(QLatin1String("statement")))
{
    setWindowTitle(QStringLiteral("ลูกหนี้ค้างชำระ"));
    const QDate today = context.clock.today();
    LabelAsOf = namedLabel(this, "LabelAsOf", QStringLiteral("ณ วันที่"));
    PickerAsOf = datePicker(this, "PickerAsOf");
    LabelCustomer = namedLabel(this, "LabelCustomer", QStringLiteral("รหัสลูกค้า"));
    EditCustomer = new QLineEdit(this);
    EditCustomer->setObjectName(QStringLiteral("EditCustomer"));
    EditCustomer->setMaxLength(20);
    EditCustomer->setPlaceholderText(QStringLiteral("ทุกราย"));
    ButtonProcess = toolButton(this, "ButtonProcess", QStringLiteral("ประมวลผล"));
    ButtonPrint = toolButton(this, "ButtonPrint", QStringLiteral("พิมพ์รายงาน"));
    ButtonStatement = toolButton(this, "ButtonStatement", QStringLiteral("พิมพ์ใบแจ้งยอด"),
                                 QStringLiteral("ใบแจ้งยอดค้างชำระของลูกค้าในแถวที่เลือก"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    ButtonClose = toolButton(this, "ButtonClose", QStringLiteral("เลิก"));

    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{LabelAsOf, PickerAsOf, LabelCustomer, EditCustomer, ButtonProcess})
        top->addWidget(widget);
    top->addStretch();
    for (QWidget *widget : std::initializer_list<QWidget *>{ButtonPrint, ButtonStatement, ExportButton, ButtonClose})
        top->addWidget(widget);

    // The grid is set up with today as its as-of day.
    Grid = resultGrid("Grid", {90, 150, 95, 75, 75, 80, 75, 80, 80, 55, 85, 75, 75, 75, 75}, definition,
                      {.asOf = today});

    const QString zero = FormatNumber(0, Fmt::Money);
    LabelTotal = namedLabel(this, "LabelTotal", QStringLiteral("รวมค้างชำระ"));
    LabelDue = namedLabel(this, "LabelDue", zero);
    LabelCurrent = namedLabel(this, "LabelCurrent", zero);
    Label1to30 = namedLabel(this, "Label1to30", zero);
    Label31to60 = namedLabel(this, "Label31to60", zero);
    Label61to90 = namedLabel(this, "Label61to90", zero);
    LabelOver90 = namedLabel(this, "LabelOver90", zero);
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    // The due amount has no caption of its own; it stands next to LabelTotal's caption.
    const QList<std::pair<QLabel *, QString>> captioned{
        {LabelDue, {}}, {LabelCurrent, QStringLiteral("ยังไม่ถึงกำหนด")}, {Label1to30, QStringLiteral("1–30 วัน")},
        {Label31to60, QStringLiteral("31–60 วัน")}, {Label61to90, QStringLiteral("61–90 วัน")},
        {LabelOver90, QStringLiteral("เกิน 90 วัน")}};
    totals->addWidget(LabelTotal);
    // Each age caption comes before its amount, which is right-aligned in at least 70 pixels and
    // followed by a 20-pixel gap.
    for (const auto &[label, caption] : captioned) {
        if (!caption.isEmpty())
            totals->addWidget(new QLabel(caption, this));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(70);
        totals->addWidget(label);
        totals->addSpacing(20);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Grid, 1);
    layout->addLayout(totals);

    // Enter moves through the as-of day and the customer number and then reaches Process.
    new EnterKeyNavigator({PickerAsOf, EditCustomer}, ButtonProcess, this);
    connect(ButtonProcess, &QToolButton::clicked, this, &Tdebt_aging::ButtonProcessClick);
    connect(ButtonPrint, &QToolButton::clicked, this, &Tdebt_aging::ButtonPrintClick);
    connect(ButtonStatement, &QToolButton::clicked, this, &Tdebt_aging::ButtonStatementClick);
    connect(ExportButton, &QToolButton::clicked, this, &Tdebt_aging::ExportButtonClick);
    connect(ButtonClose, &QToolButton::clicked, this, &Tdebt_aging::ButtonCloseClick);
}

void Tdebt_aging::ButtonProcessClick()
{
    ReportChoices choices;
    // An unreadable date returns before anything changes.
    if (!PickerAsOf->readDate(choices.asOf))
        return;
    const QString customer = EditCustomer->text().trimmed();
    // A blank or spaces-only entry leaves customer unset, meaning every customer; otherwise the
    // trimmed number is used.
    if (!customer.isEmpty())
        choices.customer = customer;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The labels are summed from whatever the grid holds afterwards, whether or not the read
    // succeeded.
    const bool read = showReport(Grid, definition, choices, shown);
    const ReportTable &table = Grid->result->table();
    for (const auto &[label, field] : {std::pair{LabelDue, "m_due"}, std::pair{LabelCurrent, "m_current"},
                                       std::pair{Label1to30, "m_1_30"}, std::pair{Label31to60, "m_31_60"},
                                       std::pair{Label61to90, "m_61_90"}, std::pair{LabelOver90, "m_over_90"}})
        label->setText(FormatNumber(baht(sumSatang(table, QString::fromLatin1(field))), Fmt::Money));
    QApplication::restoreOverrideCursor();
    // The message appears only when one customer was asked for, the read succeeded and no row came
    // back.
    if (read && choices.customer && table.rowCount() == 0)
        context.dialogs.message(QStringLiteral("ลูกค้ารหัส %1 ไม่มียอดค้างชำระ ณ วันที่ %2")
                                    .arg(customer, thai::DateToThai(choices.asOf)));
}

void Tdebt_aging::ButtonPrintClick()
{
    // The printout uses the choices recorded at the last processing, not the inputs as they stand
    // now.
    previewShown(definition, shown, Grid);
}

void Tdebt_aging::ButtonStatementClick()
{
    const int row = Grid->currentIndex().row();
    // This needs a processed result and a current row inside the table; with no current index, the
    // row is -1.
    if (!shown || row < 0 || row >= Grid->result->table().rowCount()) {
        context.dialogs.warning(QStringLiteral("กรุณาประมวลผลแล้วเลือกแถวของลูกค้าที่จะพิมพ์ใบแจ้งยอด"));
        return;
    }
    // The statement is of the chosen row's customer as of the day the grid was read for.
    ReportChoices choices = *shown;
    // Only the customer changes. The as-of day stays the one the grid was read for, even if the
    // picker has changed since.
    choices.customer = Grid->result->table().value(row, QStringLiteral("cust_no")).toString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<ReportTable> rows = connection.run(statement.statement(choices));
    // The cursor is restored before the preview opens. If the run gives no table, nothing is
    // previewed.
    QApplication::restoreOverrideCursor();
    if (rows)
        previewReport(statement, choices, *rows);
}

void Tdebt_aging::ExportButtonClick()
{
    exportShown(definition, shown, Grid);
}

void Tdebt_aging::ButtonCloseClick() { close(); }
