#pragma once

#include "registers/supplystore.h"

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
class QStackedLayout;
class QTableWidget;
class QToolButton;

// The supplier register: one supplier of supply at a time, added, edited, deleted and
// found by code or name. A free window that stays on top of the program's others.
class TRef_Supply : public QWidget
{
    Q_OBJECT

public:
    TRef_Supply(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Supply() override;

    void SpeedButton1Click();  // add
    void SpeedButton3Click();  // edit
    void SpeedButton4Click();  // delete
    void SpeedButton11Click(); // refresh
    void SpeedButton6Click();  // cancel
    void SpeedButton8Click();  // save
    void SpeedButton2Click();  // quit
    void BitBtn1Click();       // "?": the search panel
    void RadioGroup1Click();
    void Edit1KeyPressEnter();
    void Edit2KeyPressEnter(); // the key check
    void DBGrid1CellClick(int row, int column);
    void Button1Click();       // back from the search panel

    QWidget *Panel1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton11;
    QWidget *DBNavigator1;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;

    QWidget *Tabsheet1;
    QLineEdit *Edit2;  // cust_no
    QLineEdit *Edit3;  // cust_name
    QLineEdit *Edit4;  // cust_add1
    QLineEdit *Edit5;  // cust_add2
    QLineEdit *Edit6;  // cust_add4
    QLineEdit *Edit7;  // cust_zip
    QLineEdit *Edit8;  // cust_tel
    QLineEdit *Edit9;  // cust_fax
    QLineEdit *Edit10; // cust_group
    QPushButton *BitBtn1;
    QComboBox *ComboBox1; // cust_cre, hidden

    QWidget *Panel3;
    QGroupBox *RadioGroup1;
    QRadioButton *byCode;
    QRadioButton *byName;
    QLabel *Label45;
    QLineEdit *Edit1;
    QPushButton *Button1;
    QTableWidget *DBGrid1;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void FormActivate();
    // The browse list (Table1): re-read, moved, and the record shown when it moves.
    bool reread();
    void moveTo(int row);
    int rowOf(const QString &no) const;
    void Table1AfterScroll();
    void showRecord();
    void browseState(bool browse);
    void setRecordReadOnly(bool readOnly);
    Supplier typed() const;
    QList<QLineEdit *> recordBoxes() const;

    AppContext &context;
    std::unique_ptr<SupplyStore> store;
    QStackedLayout *pages;
    QList<QToolButton *> navigator; // first, prior, next, last
    QList<Supplier> rows;
    int current = -1;
    QString mode = QStringLiteral("normal");
    QString rememberedKey;
    bool firstActivation = true;
    bool filling = false; // boxes being filled by the program, not typed
};
