#pragma once

#include "reports/reportlayouts.h"
#include "reports/reportwindow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The service-history look-ups: the service bills (or sold lines) of one serviced item,
// of the products of one name or of every customer of one name, with the symptom and
// remark of the chosen bill, a pick list of the values to search for, printing and
// export. Read-only, on a connection of its own.
class HistoryWindow : public ReportWindow
{
    Q_OBJECT

public:
    using Kind = reports::layouts::History;

    HistoryWindow(AppContext &context, Kind kind, QWidget *parent = nullptr);

    void Edit1ReturnPressed();   // search
    void DBGrid2CellClick(const QModelIndex &index);
    void Button1Click();         // "ดูทั้งหมด": the pick list
    void DBGrid1Click();
    void Button2Click();         // "กลับ": search for the picked value
    void SpeedButton8Click();    // print
    void ExportButtonClick();
    void SpeedButton2Click();    // close

    QLabel *Label1;
    QLineEdit *Edit1;
    ResultGrid *DBGrid2;
    QLabel *Label2;
    QLineEdit *Edit2;
    QLabel *Label3;
    QLineEdit *Edit3;
    QLabel *Label4;
    QPlainTextEdit *memo1;
    QPushButton *Button1;
    QFrame *Panel2;
    QListWidget *DBGrid1;
    QPushButton *Button2;
    QToolButton *SpeedButton8;
    QToolButton *ExportButton;
    QToolButton *SpeedButton2;

    QSize sizeHint() const override { return {860, 600}; }

protected:
    void firstShown() override;

private:
    void search();
    void rowChanged();
    // The connection, opened again if it could not be before; false (the user told
    // why) when it still can't.
    bool openStore();

    Kind kind;
    const reports::ReportDefinition &definition;
};

class Thistory_sn final : public HistoryWindow
{
public:
    explicit Thistory_sn(AppContext &context, QWidget *parent = nullptr) : HistoryWindow(context, Kind::ByItem, parent) {}
};

class Thistory_pt final : public HistoryWindow
{
public:
    explicit Thistory_pt(AppContext &context, QWidget *parent = nullptr)
        : HistoryWindow(context, Kind::ByProduct, parent)
    {
    }
};

class Thistory_na final : public HistoryWindow
{
public:
    explicit Thistory_na(AppContext &context, QWidget *parent = nullptr)
        : HistoryWindow(context, Kind::ByCustomerName, parent)
    {
    }
};
