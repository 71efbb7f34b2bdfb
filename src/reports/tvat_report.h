#pragma once

#include "reports/reportwindow.h"

#include <optional>

class QComboBox;
class QLabel;
class QToolButton;

// The output tax report ("รายงานภาษีขาย", Sales) or the input tax report ("รายงานภาษีซื้อ",
// Purchases) of a tax month chosen by month and Buddhist-Era year: one row per VAT
// invoice (and, for sales, per credit or debit note, with the invoice it corrects) with
// the other party's tax ID and branch, its value and VAT, and their totals; the printout
// headed by the establishment; export. Read-only.
class Tvat_report : public ReportWindow
{
    Q_OBJECT

public:
    Tvat_report(AppContext &context, reports::BillSide side, QWidget *parent = nullptr);

    void ButtonProcessClick(); // "ประมวลผล"
    void ButtonPrintClick();   // "พิมพ์รายงาน": the preview of what the grid shows
    void ExportButtonClick();
    void ButtonCloseClick();   // "เลิก"

    QLabel *LabelMonth;
    QComboBox *ComboMonth; // January first
    QLabel *LabelYear;
    QComboBox *ComboYear;  // Buddhist-Era years
    QToolButton *ButtonProcess;
    QToolButton *ButtonPrint;
    QToolButton *ExportButton;
    QToolButton *ButtonClose;
    ResultGrid *Grid;
    QLabel *LabelTotal;    // "รวมมูลค่าสินค้า/บริการ"
    QLabel *LabelValue;    // the sum of the values
    QLabel *LabelTotalVat; // "รวมภาษีมูลค่าเพิ่ม"
    QLabel *LabelVat;      // the sum of the VAT

    QSize sizeHint() const override { return {1000, 560}; }

private:
    // The month the two boxes choose.
    reports::Period chosenMonth() const;

    const reports::ReportDefinition &definition;
    std::optional<reports::ReportChoices> shown; // what the grid shows was read with
};
