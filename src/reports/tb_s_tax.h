#pragma once

#include "reports/reportwindow.h"

class QLabel;
class QPushButton;
class QToolButton;
class ThaiDateEdit;

// The purchase tax ("0") or sales tax ("1") report, by the TaxReportKind the menu set:
// the lines of the finished VAT bills of a period with their tax, the sums of the
// rounded rows, and a detailed or per-bill printout; export. Read-only.
class Tb_s_Tax : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tb_s_Tax(AppContext &context, QWidget *parent = nullptr);

    void SpeedButton2Click(); // "ประมวลผล"
    void BitBtn4Click();      // "รายงาน"
    void BitBtn1Click();      // "รายงานสรุป"
    void ExportButtonClick();
    void SpeedButton1Click(); // "เลิก"

    QLabel *Label2;
    ThaiDateEdit *DateTimePicker1;
    QLabel *Label8;
    ThaiDateEdit *DateTimePicker2;
    QToolButton *SpeedButton2;
    QPushButton *BitBtn4;
    QPushButton *BitBtn1;
    QToolButton *ExportButton;
    QToolButton *SpeedButton1;
    ResultGrid *DBGrid1;
    QWidget *Panel1;
    QLabel *Label5, *Label6; // "ยอดรวมทั้งหมด" and the grand total
    QLabel *Label7;          // "รวม"
    QLabel *Label4;          // the sum of the values
    QLabel *Label1;          // the sum of the tax

    QSize sizeHint() const override { return {820, 580}; }

protected:
    void firstShown() override;

private:
    void preview(bool summary);

    reports::BillSide side;
    const reports::ReportDefinition &definition;
};
