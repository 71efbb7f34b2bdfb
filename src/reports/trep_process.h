#pragma once

#include "reports/reportwindow.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class ThaiDateEdit;

// The service-status reports: service bills held ("ระหว่างบริการ") or finished whose bill
// date (Trep_process) or next appointment (Trep_appointment) falls in a period of whole
// days; grid, printing and export. Read-only.
class ServiceStateWindow : public ReportWindow
{
    Q_OBJECT

public:
    ServiceStateWindow(AppContext &context, reports::ServiceDate date, QWidget *parent = nullptr);

    void Button1Click();        // "ประมวลผล": run the selection
    void SpeedButton8Click();   // print
    void ExportButtonClick();
    void SpeedButton2Click();   // close

    QButtonGroup *RadioGroup2;  // state: in service, finished
    QButtonGroup *RadioGroup1;  // sort: customer number, date
    QGroupBox *GroupBox1;
    QLabel *Label3;
    ThaiDateEdit *DateTimePicker1;
    QLabel *Label1;
    ThaiDateEdit *DateTimePicker2;
    QPushButton *Button1;
    ResultGrid *DBGrid2;
    QWidget *DBNavigator1 = nullptr; // Trep_process only: first, previous, next, last
    QToolButton *SpeedButton8;
    QToolButton *ExportButton;
    QToolButton *SpeedButton2;

    QSize sizeHint() const override { return {860, 580}; }

private:
    void select();
    // The report of the date and state chosen, and the choices it is made with.
    const reports::ReportDefinition &definition() const;
    reports::ReportChoices choices() const;

    reports::ServiceDate dateKind;
};

class Trep_process final : public ServiceStateWindow
{
public:
    explicit Trep_process(AppContext &context, QWidget *parent = nullptr)
        : ServiceStateWindow(context, reports::ServiceDate::BillDate, parent)
    {
    }
};

class Trep_appointment final : public ServiceStateWindow
{
public:
    explicit Trep_appointment(AppContext &context, QWidget *parent = nullptr)
        : ServiceStateWindow(context, reports::ServiceDate::Appointment, parent)
    {
    }
};
