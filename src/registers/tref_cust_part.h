#pragma once

#include "registers/customerstore.h"
#include "widgets/unsavedwork.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

struct AppContext;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

// The customer register: one customer (a serviced item and its owner) at a time, with
// add, edit, delete, refresh and stepping through the rows, and a search page that finds
// a customer by code or by name. Changes are written by explicit statements through the
// window's store; the boxes are never bound to the data.
//
// A free window of fixed size that stays on top of the program's other windows.
class TRef_Cust_Part : public QWidget, public UnsavedWork
{
    Q_OBJECT

public:
    // The save button: enabled while a record is being added or edited.
    QAbstractButton *saveButton() const override;
    TRef_Cust_Part(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Cust_Part() override;

    void SpeedButton1Click();  // add
    void SpeedButton3Click();  // edit
    void SpeedButton4Click();  // delete
    void SpeedButton11Click(); // refresh
    void SpeedButton6Click();  // cancel
    void SpeedButton8Click();  // save
    void SpeedButton2Click();  // quit
    void DBNavigator1FirstClick();
    void DBNavigator1PriorClick();
    void DBNavigator1NextClick();
    void DBNavigator1LastClick();
    void BitBtn1Click();             // "?": to the search page
    void RadioGroup1Click(int index); // 0 code, 1 name
    void Edit1Enter();               // search
    void DBGrid1CellClick(int row, int column);
    void Button1Click();             // back to the record page
    void Edit2Enter();               // key check

    // "normal", "add" or "edit".
    QString mode() const { return m_mode; }

    QWidget *Panel1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton11;
    QWidget *DBNavigator1;
    QToolButton *DBNavigator1First;
    QToolButton *DBNavigator1Prior;
    QToolButton *DBNavigator1Next;
    QToolButton *DBNavigator1Last;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;

    QStackedWidget *PageControl1;
    QWidget *Tabsheet1;
    QLineEdit *Edit2;  // cust_no
    QLineEdit *Edit30; // cust_type
    QLineEdit *Edit31; // cust_brand
    QLineEdit *Edit3;  // cust_name
    QLineEdit *Edit4;  // cust_add1
    QLineEdit *Edit5;  // cust_add2
    QLineEdit *Edit6;  // cust_add4
    QLineEdit *Edit7;  // cust_zip
    QLineEdit *Edit8;  // cust_tel
    QLineEdit *Edit9;  // cust_fax
    QLineEdit *Edit10; // cust_group
    QComboBox *ComboBox1; // cust_cre, hidden
    QPushButton *BitBtn1;

    QWidget *find_cust;
    QGroupBox *RadioGroup1;
    QRadioButton *RadioGroup1Code;
    QRadioButton *RadioGroup1Name;
    QLabel *Label45;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QTableWidget *DBGrid1;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    // The current row of the browse list changed (or was re-read).
    void DataSource1DataChange();

    // Re-reads the browse list; false (after an error box) when it could not be read.
    bool readBrowseList();
    void moveTo(int row);
    int rowOfKey(const QString &no) const;
    void fillGrid();

    void browseState();
    void addEditState();
    void setBoxesReadOnly(bool readOnly);
    void clearBoxes();
    Customer boxValues() const;
    // The first box holding more than it may, with a message; nullptr when all fit.
    QLineEdit *overLongBox();
    void refuseOverLong(QLineEdit *box);
    QList<QLineEdit *> recordBoxes() const;

    AppContext &context;
    std::unique_ptr<CustomerStore> store;
    QList<Customer> rows;     // Table1
    int current = -1;         // current row of Table1, -1 when empty
    QString m_mode = QStringLiteral("normal");
    QString rememberedKey;    // the row being edited, to come back to after saving
    int rememberedRow = -1;
    bool firstActivation = true;
    bool filling = false;     // boxes being filled by the program, not typed in
    bool refusalPending = false;
    QHash<QLineEdit *, QString> captions; // how a message names a box
    QHash<QLineEdit *, int> limits;       // characters a box may hold
};
