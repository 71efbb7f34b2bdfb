#pragma once

#include "reports/reportwindow.h"

#include <optional>

class QLabel;
class QToolButton;
class ThaiDateEdit;

// The list of credit and debit notes ("รายการใบลดหนี้ / ใบเพิ่มหนี้") dated in a period:
// each note with the invoice it corrects, the party, the difference, the VAT and their
// total (credit notes negative) and the reason; the sums below; the printout headed by
// the establishment; export. Read-only.
class Tdebt_notes : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tdebt_notes(AppContext &context, QWidget *parent = nullptr);

    void ButtonProcessClick(); // "ประมวลผล"
    void ButtonPrintClick();   // "พิมพ์รายงาน": the preview of what the grid shows
    void ExportButtonClick();
    void ButtonCloseClick();   // "เลิก"

    QLabel *LabelFrom;
    ThaiDateEdit *PickerFrom; // the first of the month at first
    QLabel *LabelTo;
    ThaiDateEdit *PickerTo;   // today at first
    QToolButton *ButtonProcess;
    QToolButton *ButtonPrint;
    QToolButton *ExportButton;
    QToolButton *ButtonClose;
    ResultGrid *Grid;
    QLabel *LabelTotal;      // "รวม"
    QLabel *LabelDifference; // the sum of the differences
    QLabel *LabelVat;        // the sum of the VAT
    QLabel *LabelAmount;     // the sum of the totals

    QSize sizeHint() const override { return {1100, 560}; }

private:
    const reports::ReportDefinition &definition;
    std::optional<reports::ReportChoices> shown; // what the grid shows was read with
};
