/*
 * Builds the service-status window shared by Trep_process and Trep_appointment: a state choice, a
 * sort choice, a from/to date pair and a result grid. A click on Button1, a closed calendar or a
 * radio click runs select(). select() reads the period, adds it to choices() and reloads the grid
 * with definition(). definition() depends on the date kind and, for bill dates, on the checked
 * state. Printing and export pair the current definition() and choices() with whatever rows the
 * grid holds at that moment.
 */
#include "reports/trep_process.h"

#include "widgets/appcontext.h"
#include "common/clock.h"
#include "widgets/thaidateedit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace reports;
using reportwidgets::choice;
using reportwidgets::toolButton;

ServiceStateWindow::ServiceStateWindow(AppContext &context, ServiceDate date, QWidget *parent)
    : ReportWindow(context,
                   date == ServiceDate::Appointment ? QStringLiteral("Trep_appointment") : QStringLiteral("Trep_process"),
                   parent),
      dateKind(date)
{
    // The date kind picks the title, the sort label and the period box caption here, and decides
    // whether the navigator row is built below.
    const bool appointment = date == ServiceDate::Appointment;
    setWindowTitle(appointment ? QStringLiteral(" รายงานการนัดให้บริการครั้งต่อไป") : QStringLiteral(" รายงานสถานะการให้บริการ"));
    placeFrameAt({2, 2});

    QGroupBox *stateBox, *sortBox;
    // Both radio groups must exist before the grid is built, because definition() at the
    // resultGrid call reads RadioGroup2's checked id for the bill-date window.
    RadioGroup2 = choice(this, stateBox, "RadioGroup2", QStringLiteral("  สถานะ  "),
                         {QStringLiteral("ระหว่างบริการ"), QStringLiteral("ให้บริการเสร็จแล้ว")});
    RadioGroup1 = choice(this, sortBox, "RadioGroup1", QStringLiteral("  จัดเรียงโดย  "),
                         {QStringLiteral("เลขทะเบียน"), appointment ? QStringLiteral("วันที่นัด") : QStringLiteral("วันที่")});
    GroupBox1 = new QGroupBox(appointment ? QStringLiteral(" วันที่นัดให้บริการระหว่างวันที่  ") : QStringLiteral(" ระหว่างวันที่  "),
                              this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label3 = new QLabel(QStringLiteral("วันที่เริ่มต้น"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    DateTimePicker1 = datePicker(GroupBox1, "DateTimePicker1");
    Label1 = new QLabel(QStringLiteral("วันที่สิ้นสุด"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    DateTimePicker2 = datePicker(GroupBox1, "DateTimePicker2");
    Button1 = new QPushButton(QStringLiteral("ประมวลผล"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto *period = new QGridLayout(GroupBox1);
    period->addWidget(Label3, 0, 0);
    period->addWidget(DateTimePicker1, 0, 1);
    period->addWidget(Label1, 1, 0);
    period->addWidget(DateTimePicker2, 1, 1);
    period->addWidget(Button1, 0, 2, 2, 1);

    const QDate today = context.clock.today();
    // The grid is first filled for the single day today, using whichever report the default state
    // choice selects.
    DBGrid2 = resultGrid("DBGrid2", {120, 90, 140, 260, 90}, definition(), {.period = Period{today, today}});
    SpeedButton8 = toolButton(this, "SpeedButton8", QStringLiteral("พิมพ์"), QStringLiteral("บันทึก"));
    ExportButton = toolButton(this, "ExportButton", QStringLiteral("ส่งออก"), QStringLiteral("บันทึกเป็น CSV, XLSX หรือ PDF"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));

    auto *top = new QHBoxLayout;
    auto *choices = new QVBoxLayout;
    choices->addWidget(stateBox);
    choices->addWidget(sortBox);
    top->addLayout(choices);
    top->addWidget(GroupBox1);
    top->addStretch();
    top->addWidget(SpeedButton8);
    top->addWidget(ExportButton);
    top->addWidget(SpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid2, 1);

    // Only the bill-date window gets the navigator row. DBNavigator1 stays null in the appointment
    // window, so any code that touches it must check first.
    if (!appointment) {
        DBNavigator1 = new QWidget(this);
        DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
        auto *buttons = new QHBoxLayout(DBNavigator1);
        buttons->setContentsMargins(0, 0, 0, 0);
        // Each button moves to a row: first, previous, next, last.
        enum Move { First, Previous, Next, Last };
        const QList<std::pair<QString, Move>> moves{{QStringLiteral("|◀"), First},
                                                    {QStringLiteral("◀"), Previous},
                                                    {QStringLiteral("▶"), Next},
                                                    {QStringLiteral("▶|"), Last}};
        for (const auto &[text, move] : moves) {
            auto *button = new QToolButton(DBNavigator1);
            button->setText(text);
            buttons->addWidget(button);
            // move is copied into the lambda through an init-capture, so each button keeps its own
            // direction after the loop ends.
            connect(button, &QToolButton::clicked, this, [this, move = move] {
                // Last first fetches every remaining batch, so rows - 1 is the true last row and
                // not just the end of the rows loaded so far.
                if (move == Last)
                    while (DBGrid2->result->canFetchMore({}))
                        DBGrid2->result->fetchMore({});
                // With no rows there is nothing to select, and an invalid current index counts as
                // row 0. Example with 5 rows and row 4 current: Next gives min(4, 5) = 4, Previous
                // gives 3, First gives 0 and Last gives 4.
                const int rows = DBGrid2->result->rowCount();
                if (rows == 0)
                    return;
                const int row = DBGrid2->currentIndex().isValid() ? DBGrid2->currentIndex().row() : 0;
                const int target = move == First      ? 0
                                   : move == Previous ? std::max(0, row - 1)
                                   : move == Next     ? std::min(rows - 1, row + 1)
                                                      : rows - 1;
                DBGrid2->setCurrentIndex(DBGrid2->result->index(target, 0));
            });
        }
        buttons->addStretch();
        layout->addWidget(DBNavigator1);
    }

    // select() runs again when a calendar closes and when either radio group is clicked, so the
    // grid follows each of those choices without Button1.
    connect(Button1, &QPushButton::clicked, this, &ServiceStateWindow::Button1Click);
    connect(DateTimePicker1, &ThaiDateEdit::calendarClosed, this, &ServiceStateWindow::select);
    connect(DateTimePicker2, &ThaiDateEdit::calendarClosed, this, &ServiceStateWindow::select);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &ServiceStateWindow::select);
    connect(RadioGroup2, &QButtonGroup::idClicked, this, &ServiceStateWindow::select);
    connect(SpeedButton8, &QToolButton::clicked, this, &ServiceStateWindow::SpeedButton8Click);
    connect(ExportButton, &QToolButton::clicked, this, &ServiceStateWindow::ExportButtonClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &ServiceStateWindow::SpeedButton2Click);
}

const ReportDefinition &ServiceStateWindow::definition() const
{
    // Appointments always use one report. The bill-date window picks the finished or in-service
    // report from the state group, so changing the state changes the report used as well as the
    // filter.
    if (dateKind == ServiceDate::Appointment)
        return reportNamed(QLatin1String("appointments"));
    return reportNamed(ServiceState(RadioGroup2->checkedId()) == ServiceState::Finished ? QLatin1String("finished")
                                                                                     : QLatin1String("in-service"));
}

ReportChoices ServiceStateWindow::choices() const
{
    // The checked ids are cast straight to ServiceState and ServiceOrder, so the ids given by
    // choice() must match those enums' values.
    return {.serviceState = ServiceState(RadioGroup2->checkedId()),
            .serviceOrder = ServiceOrder(RadioGroup1->checkedId())};
}

void ServiceStateWindow::select()
{
    // If readPeriod rejects the two dates, the grid keeps its previous rows. Otherwise the period
    // joins the state and sort choices and the grid is reloaded.
    ReportChoices chosen = choices();
    Period period;
    if (!readPeriod(DateTimePicker1, DateTimePicker2, period))
        return;
    chosen.period = period;
    showRows(DBGrid2, definition(), chosen);
}

void ServiceStateWindow::Button1Click() { select(); }

// Printing and export pass choices() without any period, together with the rows already in the
// grid.
void ServiceStateWindow::SpeedButton8Click() { previewReport(definition(), choices(), DBGrid2->result->table()); }

void ServiceStateWindow::ExportButtonClick() { exportReport(definition(), choices(), DBGrid2->result->table()); }

void ServiceStateWindow::SpeedButton2Click() { close(); }
