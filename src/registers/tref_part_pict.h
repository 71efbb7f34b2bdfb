#pragma once

#include "registers/productstore.h"
#include "widgets/unsavedwork.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

struct AppContext;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

// The product, part and service register: one product at a time, with its type by
// name, its stock on hand and its picture; adds, edits and deletes products. A child
// window of the main window's frame.
class TRef_Part_Pict : public QWidget, public UnsavedWork
{
    Q_OBJECT

public:
    // The save button: enabled while a record is being added or edited.
    QAbstractButton *saveButton() const override;
    TRef_Part_Pict(AppContext &context, QWidget *parent = nullptr);
    ~TRef_Part_Pict() override;

    void SpeedButton1Click();  // add
    void SpeedButton3Click();  // edit
    void SpeedButton4Click();  // delete
    void SpeedButton7Click();  // picture chooser
    void SpeedButton11Click(); // refresh
    void SpeedButton6Click();  // cancel
    void SpeedButton8Click();  // save
    void SpeedButton2Click();  // quit
    void SpeedButton5Click();  // search page
    void SpeedButton10Click(); // type picker
    void FileListBox1Click();
    void Button2Click();       // back, using the chosen picture
    void Button4Click();       // back, keeping the picture
    void Button5Click();       // type chosen
    void RadioGroup1Click();
    void Edit115KeyEnter();
    void DBGrid4CellClick(int row);
    void Button12Click();      // back from the search page

    QString mode() const { return Mode; }
    // The picture name the window holds (saved by Save), whatever the label shows.
    QString pictureName() const { return heldPicture; }

    // Button bar
    QWidget *Panel1;
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton7;
    QToolButton *SpeedButton11;
    QWidget *DBNavigator1;
    QToolButton *nbFirst;
    QToolButton *nbPrior;
    QToolButton *nbNext;
    QToolButton *nbLast;
    QToolButton *SpeedButton6;
    QToolButton *SpeedButton8;
    QToolButton *SpeedButton2;

    QStackedWidget *PageControl1;

    // Record page
    QWidget *Tabsheet1;
    QLineEdit *Edit1;  // pro_no
    QToolButton *SpeedButton5; // search
    QLineEdit *Edit2;  // pro_name
    QLineEdit *Edit3;  // type name
    QToolButton *SpeedButton10; // type picker
    QLineEdit *Edit4;  // pro_unit
    QLineEdit *Edit5;  // pro_group
    QLineEdit *Edit9;  // attrib
    QLineEdit *Edit10; // pro_bprice
    QLineEdit *Edit11; // pro_sprice
    QLineEdit *Edit12; // tax_rate
    QLineEdit *Edit13; // cut_stock
    QLineEdit *Edit14; // pro_rorder
    QPlainTextEdit *Memo1; // pro_memo
    QLabel *Image1;
    QLabel *Label20;   // picture name
    QLabel *Label19;   // stock on hand

    // Picture chooser
    QWidget *TabSheet2;
    QListWidget *FileListBox1;
    QLabel *Image2;
    QPushButton *Button2;
    QPushButton *Button4;

    // Type picker
    QWidget *Tab_Type;
    QTableWidget *DBGrid1;
    QPushButton *Button5;

    // Search page
    QWidget *TabSheet4;
    QGroupBox *RadioGroup1;
    QRadioButton *RadioGroup1Code;
    QRadioButton *RadioGroup1Name;
    QLineEdit *Edit115;
    QTableWidget *DBGrid4;
    QPushButton *Button12;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildButtonBar();
    void buildRecordPage();
    void buildPictureChooser();
    void buildTypePicker();
    void buildSearchPage();

    void FormActivate();
    // Table6 re-read; the current row is kept where it can be.
    bool reread();
    void moveTo(int row);
    void showRecord();
    void showPicture(const QString &name);
    void clearRecord();
    void browseState();
    void addEditState();
    void setRecordReadOnly(bool readOnly);
    // The boxes as a product; false, with the reason shown, when a number box holds no number.
    bool collect(Product &product);
    int rowOf(const QString &productNo) const;

    AppContext &context;
    std::unique_ptr<ProductStore> store;
    QList<Product> rows; // Table6
    int current = -1;
    QString Mode = QStringLiteral("normal");
    QString heldPicture;
    QString pictureBeforeChooser;
    QString chosenPicture;
    bool firstActivation = true;
};
