#pragma once

#include "reports/reportwindow.h"

class QChartView;
class QLabel;
class QPieSeries;
class QToolButton;
class ThaiDateEdit;

// Profit and loss (" กำไร - ขาดทุน"): the sums of the stock-in and of the service/sale
// lines of a period, the credit and debit notes of the period, the profit or loss, and a
// pie of purchases and sales after the notes; export (the PDF holds the pie). Read-only.
class Tprofit : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tprofit(AppContext &context, QWidget *parent = nullptr);

    void Picker1Click();       // the last date moves to the month end of the first
    void Picker1CloseUp();     // the last date becomes the day chosen as the first
    void SpeedButton3Click();  // "&ประมวลผล": computes
    void ExportButtonClick();
    void SpeedButton1Click();  // close

    QLabel *Label1;
    ThaiDateEdit *Picker1;
    QLabel *Label2;
    ThaiDateEdit *Picker2;
    QToolButton *SpeedButton3;
    QToolButton *ExportButton;
    QToolButton *SpeedButton1;
    QLabel *Label4, *Label7; // "รายการซื้อ" and the purchases
    QLabel *Label3, *Label6; // "รายการขาย" and the sales
    QLabel *Label9, *Label10; // "ใบลดหนี้ / ใบเพิ่มหนี้" and what the notes take off or add
    QLabel *Label5, *Label8; // "กำไร - ขาดทุน" and the profit or loss
    QChartView *Chart1;
    QPieSeries *Series1;

    QSize sizeHint() const override { return {720, 560}; }

protected:
    void firstShown() override;

private:
    const reports::ReportDefinition &definition;
    reports::ReportTable amounts;
    reports::Period computed;
};
