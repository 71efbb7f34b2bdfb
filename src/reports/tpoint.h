#pragma once

#include "reports/reportwindow.h"

class QButtonGroup;
class QToolButton;

// The reorder-point report: the products whose stock on hand is below their reorder
// quantity, read afresh each time it is made (a bill saved meanwhile counts), shown in
// the grid and the preview; export. Read-only.
class TPoint : public ReportWindow
{
    Q_OBJECT

public:
    explicit TPoint(AppContext &context, QWidget *parent = nullptr);

    void SpeedButton1Click();   // "&รายงาน": make the report and preview it
    void ExportButtonClick();
    void SpeedButton2Click();   // close

    QButtonGroup *RadioGroup1;  // sort: code, name
    QToolButton *SpeedButton1;
    QToolButton *ExportButton;
    QToolButton *SpeedButton2;
    ResultGrid *DBGrid2;

    QSize sizeHint() const override { return {760, 520}; }

private:
    const reports::ReportDefinition &definition;
};
