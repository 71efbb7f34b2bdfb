#pragma once

#include "reports/reportwindow.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Customer ("0") or supplier ("1") labels and list, by the ReportKind the menu set: the
// records selected by a range of codes, fifth address fields or grades, or by a prefix
// of names or provinces; address labels two across a page or a numbered list; export.
// Read-only.
class TCust_Supp_Label : public ReportWindow
{
    Q_OBJECT

public:
    explicit TCust_Supp_Label(AppContext &context, QWidget *parent = nullptr);

    void RadioGroup1Click();   // a criterion: empties both ends and shows its pick list
    void DBGrid1CellClick();   // names and provinces: the value goes into Edit2
    void Button1Click();       // "เริ่มต้น": Edit1 = the pick list's value
    void Button2Click();       // "สิ้นสุด"/"ค้นหา": Edit2 = the value, then the selection
    void Button3Click();       // "สร้างรายงาน" (and Enter in Edit2): the selection
    void Button4Click();       // "แสดงข้อมูลทั้งหมด": the pick list in the grid
    void Button5Click();       // "แสดงเฉพาะข้อมูลที่เลือก": the selection in the grid
    void Button6Click();       // "พิมพ์ป้ายชื่อ"
    void Button8Click();       // "รายงาน"
    void ExportButtonClick();
    void Button7Click();       // close

    QButtonGroup *RadioGroup1;
    QGroupBox *RadioBox1;
    ResultGrid *DBGrid1;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QLineEdit *Edit2;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;
    QPushButton *Button6;
    QPushButton *Button8;
    QToolButton *ExportButton;
    QPushButton *Button7;

    // The last selection, whatever the grid shows.
    const reports::ReportTable &selection() const { return selected; }

    QSize sizeHint() const override { return {820, 600}; }

protected:
    void firstShown() override;

private:
    reports::PartyCriterion criterion() const;
    bool isPrefix() const;
    QString pickedValue() const;

    reports::Party party;
    const reports::ReportDefinition &definition;
    reports::ReportTable pickList;
    reports::ReportTable selected;
};
