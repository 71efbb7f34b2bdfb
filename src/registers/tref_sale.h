#pragma once

#include "registers/salestore.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

struct AppContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTableWidget;
class QToolButton;

// The employee register: one employee of sale at a time, added, edited, deleted and
// found by code or name. A child window in the main window's frame.
class TRef_Sale : public QWidget
{
    Q_OBJECT

public:
    TRef_Sale(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Sale() override;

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
    QLineEdit *Edit2;  // sale_no
    QLineEdit *Edit3;  // sale_name
    QLineEdit *Edit4;  // sale_add1
    QLineEdit *Edit5;  // sale_add2
    QLineEdit *Edit6;  // sale_add4
    QLineEdit *Edit7;  // sale_zip
    QLineEdit *Edit8;  // sale_tel
    QLineEdit *Edit9;  // sale_com, per cent
    QLineEdit *Edit10; // salary
    QPushButton *BitBtn1;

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
    bool eventFilter(QObject *watched, QEvent *event) override;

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
    QList<QLineEdit *> recordBoxes() const;
    void numberBox(QLineEdit *box, const QString &caption);
    // Leaving an empty number box while adding or editing sends the focus back to it.
    void numberBoxExit(QLineEdit *box);
    // The number in a box, or a message why there is none.
    bool numberIn(QLineEdit *box, const QString &caption, std::optional<double> &number);

    AppContext &context;
    std::unique_ptr<SaleStore> store;
    QStackedLayout *pages;
    QList<QToolButton *> navigator; // first, prior, next, last
    QList<Employee> rows;
    int current = -1;
    QString mode = QStringLiteral("normal");
    QString rememberedKey;
    bool firstActivation = true;
    bool filling = false;    // boxes being filled by the program, not typed
    bool refocusing = false; // the focus going back to an empty number box
};
