#pragma once

#include "reports/reportwindow.h"

#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class ThaiDateEdit;

// The goods report ("รายงานสินค้าและวัตถุดิบ") of a period: for each product kept in stock,
// or the one whose code is typed, the quantity brought forward, every line in or out
// with the running balance, and the quantity left; the printout headed by the
// establishment; export. Read-only.
class Tstock_card : public ReportWindow
{
    Q_OBJECT

public:
    explicit Tstock_card(AppContext &context, QWidget *parent = nullptr);

    void ButtonProcessClick(); // "ประมวลผล"
    void ButtonPrintClick();   // "พิมพ์รายงาน": the preview of what the grid shows
    void ExportButtonClick();
    void ButtonCloseClick();   // "เลิก"

    QLabel *LabelFrom;
    ThaiDateEdit *PickerFrom;
    QLabel *LabelTo;
    ThaiDateEdit *PickerTo;
    QLabel *LabelProduct;
    QLineEdit *EditProduct; // a product's code, or empty for every product
    QToolButton *ButtonProcess;
    QToolButton *ButtonPrint;
    QToolButton *ExportButton;
    QToolButton *ButtonClose;
    ResultGrid *Grid;

    QSize sizeHint() const override { return {980, 560}; }

private:
    const reports::ReportDefinition &definition;
    std::optional<reports::ReportChoices> shown; // what the grid shows was read with
};
