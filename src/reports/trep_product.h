#pragma once

#include "reports/reportwindow.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The product register report: products of a type, or whose name contains a text, with
// their stock on hand and prices; printing and export. Read-only.
class Trep_product : public ReportWindow
{
    Q_OBJECT

public:
    explicit Trep_product(AppContext &context, QWidget *parent = nullptr);

    void Edit1ReturnPressed();  // search by name, within the type chosen
    void Button1Click();        // "ดูรายการทั้งหมด": every product of the type
    void RadioGroupClick();
    void DBGrid2CellClick(const QModelIndex &index);
    void SpeedButton8Click();   // print
    void ExportButtonClick();
    void SpeedButton2Click();   // close

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QButtonGroup *RadioGroup1;  // sort: code, name
    QButtonGroup *RadioGroup2;  // type: parts, services, every type
    ResultGrid *DBGrid2;
    QToolButton *SpeedButton8;
    QToolButton *ExportButton;
    QToolButton *SpeedButton2;

    QSize sizeHint() const override { return {860, 560}; }

protected:
    void firstShown() override;

private:
    void list(const QString &nameContains);

    const reports::ReportDefinition &definition;
};
