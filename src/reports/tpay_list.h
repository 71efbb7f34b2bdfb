#pragma once

#include "reports/reportwindow.h"

#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QToolButton;
class ThaiDateEdit;

// The payments received in a period ("รายการรับชำระเงิน"), a row for each bill a payment
// paid, or the tax customers withheld on them with their certificates ("หนังสือรับรอง
// การหักภาษี ณ ที่จ่าย"), by the payments' own dates; the sums below; the printout headed
// by the establishment; export. Read-only.
class Tpay_list : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tpay_list(AppContext &context, QWidget *parent = nullptr);

    void ButtonProcessClick(); // "ประมวลผล"
    void ButtonPrintClick();   // "พิมพ์รายงาน": the preview of what the grid shows
    void ExportButtonClick();
    void ButtonCloseClick();   // "เลิก"

    QGroupBox *ListBox;
    QButtonGroup *RadioList; // 0 payments, 1 tax withheld
    QLabel *LabelFrom;
    ThaiDateEdit *PickerFrom; // the first of the month at first
    QLabel *LabelTo;
    ThaiDateEdit *PickerTo;   // today at first
    QToolButton *ButtonProcess;
    QToolButton *ButtonPrint;
    QToolButton *ExportButton;
    QToolButton *ButtonClose;
    ResultGrid *Grid;
    QLabel *LabelTotal;    // "รวม"
    QLabel *LabelAmount;   // the sum received, or of the amounts tax was withheld on
    QLabel *LabelWithheld; // the sum of the tax withheld

    QSize sizeHint() const override { return {1150, 560}; }

private:
    const reports::ReportDefinition &chosen() const;
    void listChosen();

    const reports::ReportDefinition *shownList = nullptr; // the list the grid shows
    std::optional<reports::ReportChoices> shown;         // what it was read with
};
