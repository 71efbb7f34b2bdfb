#include "reports/tpay_train.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "data/dberror.h"
#include "printouts/report/preview.h"
#include "reports/reportlayouts.h"
#include "reports/thaidateedit.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::namedLabel;
using reportwidgets::pushButton;

TPay_Train::TPay_Train(AppContext &context, QWidget *parent)
    : QWidget(parent), exporter(context, this), context(context), connection(context)
{
    setObjectName(QStringLiteral("TPay_Train"));
    setWindowTitle(QStringLiteral(" เปอร์เซ็นต์พนักงาน"));
    setAttribute(Qt::WA_DeleteOnClose);
    Label2 = namedLabel(this, "Label2", QStringLiteral("พนักงาน"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(200);
    Label5 = namedLabel(this, "Label5", QStringLiteral("ตั้งแต่วันที่"));
    DateTimePicker1 = new ThaiDateEdit(context.dialogs, this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    Label6 = namedLabel(this, "Label6", QStringLiteral("ถึงวันที่"));
    DateTimePicker2 = new ThaiDateEdit(context.dialogs, this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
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
    DBGrid1 = new ResultGrid(this, "DBGrid1", {110, 90, 220, 110, 80, 110});
    DBGrid1->result->setTable({queries::commission({today, today}, std::nullopt).columns, {}});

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

    connect(ComboBox1, &QComboBox::activated, this, &TPay_Train::ComboBox1Change);
    connect(DateTimePicker1, &ThaiDateEdit::calendarClosed, this, &TPay_Train::select);
    connect(DateTimePicker2, &ThaiDateEdit::calendarClosed, this, &TPay_Train::select);
    connect(Button2, &QPushButton::clicked, this, &TPay_Train::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TPay_Train::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TPay_Train::Button4Click);
    connect(ExportButton, &QToolButton::clicked, this, &TPay_Train::ExportButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TPay_Train::Button1Click);
}

void TPay_Train::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!firstActivation)
        return;
    firstActivation = false;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(15, 5);
    const QDate today = context.clock.today();
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
    connection.open();
    ComboBox1->addItem(QStringLiteral("ทั้งหมด"));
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
    const QVariant code = ComboBox1->currentData();
    Label3->setText(code.isValid() ? code.toString() : QStringLiteral("ทั้งหมด"));
    select();
}

void TPay_Train::select()
{
    Period period;
    if (!reportwidgets::readPeriod(context.dialogs, DateTimePicker1, DateTimePicker2, period))
        return;
    // "ทั้งหมด" puts no condition: bills without an employee are listed too.
    const QVariant code = ComboBox1->currentData();
    connection.show(DBGrid1, queries::commission(period, code.isValid() ? std::optional(code.toString()) : std::nullopt));
    Label13->setText(FormatNumber(baht(sumSatang(DBGrid1->result->table(), QStringLiteral("m_commision"))), Fmt::Money));
}

void TPay_Train::Button2Click() { select(); }

void TPay_Train::preview(bool grouped)
{
    report::Report printout = layouts::commission(grouped, DBGrid1->result->table(), context.clock.now());
    context.preview.show(printout);
}

void TPay_Train::Button3Click() { preview(false); }

void TPay_Train::Button4Click() { preview(true); }

void TPay_Train::ExportButtonClick()
{
    exporter.save(DBGrid1->result->table(), layouts::commission(false, DBGrid1->result->table(), context.clock.now()));
}

void TPay_Train::Button1Click() { close(); }

void TPay_Train::closeEvent(QCloseEvent *event)
{
    connection.close();
    event->accept();
}
