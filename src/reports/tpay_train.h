#pragma once

#include "reports/reportwindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class ThaiDateEdit;

// The employee commission (" เปอร์เซ็นต์พนักงาน"): the finished service/sale bills of a
// period, of one employee (chosen by code, listed by name) or of all, each with its
// amount after the bill discount and the employee's commission; the total, and a
// list or per-employee printout; export. Read-only.
class TPay_Train : public ReportWindow
{
    Q_OBJECT

public:
    explicit TPay_Train(AppContext &context, QWidget *parent = nullptr);

    void ComboBox1Change();  // a choice: shows the code and runs the selection
    void Button2Click();     // "ประมวลผล"
    void Button3Click();     // "รายงาน": the list
    void Button4Click();     // "รายงานสรุป": grouped by employee
    void ExportButtonClick();
    void Button1Click();     // close

    QLabel *Label2;
    QComboBox *ComboBox1;    // "ทั้งหมด", then every employee by name; the item data is the code
    QLabel *Label5;
    ThaiDateEdit *DateTimePicker1;
    QLabel *Label6;
    ThaiDateEdit *DateTimePicker2;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QToolButton *ExportButton;
    QPushButton *Button1;
    ResultGrid *DBGrid1;
    QWidget *Panel1;
    QLabel *Label1, *Label3;             // "รหัส" and the employee code or "ทั้งหมด"
    QLabel *Label12, *Label13, *Label14; // "ค่าคอมมิสชั่น", the total, "บาท"

    QSize sizeHint() const override { return {860, 580}; }

protected:
    void firstShown() override;

private:
    void select();
    void preview(bool grouped);

    const reports::ReportDefinition &definition;
};
