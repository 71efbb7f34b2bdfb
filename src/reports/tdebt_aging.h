#pragma once

#include "reports/reportwindow.h"

#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class ThaiDateEdit;

// Receivables ("ลูกหนี้ค้างชำระ") as of a day: each bill customers owed at its end, by
// customer, with what is due aged by days overdue and the totals by age below; the
// printout with a subtotal per customer; export; and the statement ("ใบแจ้งยอดค้างชำระ")
// of the customer of the chosen row. Read-only.
class Tdebt_aging : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tdebt_aging(AppContext &context, QWidget *parent = nullptr);

    void ButtonProcessClick();   // "ประมวลผล"
    void ButtonPrintClick();     // "พิมพ์รายงาน": the preview of what the grid shows
    void ButtonStatementClick(); // "พิมพ์ใบแจ้งยอด": the chosen row's customer
    void ExportButtonClick();
    void ButtonCloseClick();     // "เลิก"

    QLabel *LabelAsOf;
    ThaiDateEdit *PickerAsOf; // today at first
    QLabel *LabelCustomer;
    QLineEdit *EditCustomer;  // one customer's number; empty for every customer
    QToolButton *ButtonProcess;
    QToolButton *ButtonPrint;
    QToolButton *ButtonStatement;
    QToolButton *ExportButton;
    QToolButton *ButtonClose;
    ResultGrid *Grid;
    QLabel *LabelTotal;   // "รวม"
    QLabel *LabelDue;     // the sum of what is due
    QLabel *LabelCurrent; // not yet due
    QLabel *Label1to30;
    QLabel *Label31to60;
    QLabel *Label61to90;
    QLabel *LabelOver90;

    QSize sizeHint() const override { return {1300, 600}; }

private:
    const reports::ReportDefinition &definition;
    const reports::ReportDefinition &statement;
    std::optional<reports::ReportChoices> shown; // what the grid shows was read with
};
