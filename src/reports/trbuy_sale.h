#pragma once

#include "reports/reportwindow.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QToolButton;
class ThaiDateEdit;

// The purchase register (Trbuy_sale) and the service/sale register (Trsale_care): every
// line of the finished bills of a period with its tax, the totals of the rounded lines,
// and a detailed or summary printout; export. Read-only.
class BuySaleWindow : public ReportWindow
{
    Q_OBJECT

public:
    BuySaleWindow(AppContext &context, reports::BillSide side, QWidget *parent = nullptr);

    void SpeedButton3Click();  // "&ประมวลผล"
    void SpeedButton4Click();  // "รายงาน": detailed printout
    void SpeedButton5Click();  // "รายงานสรุป": one line per bill
    void ExportButtonClick();
    void SpeedButton1Click();  // close

    QLabel *Label1;
    ThaiDateEdit *Picker1;
    QLabel *Label2;
    ThaiDateEdit *Picker2;
    QButtonGroup *RadioGroup1 = nullptr; // Trsale_care: parts, services, all
    QGroupBox *RadioBox1 = nullptr;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton5;
    QToolButton *ExportButton;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    ResultGrid *DBGrid1;
    QWidget *Panel2;
    QLabel *Label11, *Label12; // "รวม" and the sum of the lines
    QLabel *Label3, *Label6;   // "ภาษี" and the tax
    QLabel *Label5, *Label8;   // "รวมสุทธิ" and the net total

    QSize sizeHint() const override { return {900, 600}; }

protected:
    void firstShown() override;

private:
    void select();
    void preview(bool summary);

    reports::BillSide side;
    const reports::ReportDefinition &definition;
    QString title;
};

class Trbuy_sale final : public BuySaleWindow
{
public:
    explicit Trbuy_sale(AppContext &context, QWidget *parent = nullptr)
        : BuySaleWindow(context, reports::BillSide::Purchases, parent)
    {
    }
};

class Trsale_care final : public BuySaleWindow
{
public:
    explicit Trsale_care(AppContext &context, QWidget *parent = nullptr)
        : BuySaleWindow(context, reports::BillSide::Sales, parent)
    {
    }
};
