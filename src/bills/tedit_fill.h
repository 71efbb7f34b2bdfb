#pragma once

#include "bills/billeditstore.h"
#include "common/typednumber.h"

#include <QMap>
#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

// The window for correcting closed bills of one kind: the bills one at a time with their
// header, lines and totals; lines added, changed and deleted (the last one takes the
// bill with it), the header changed, the bill printed again, and the record of every
// change. Every statement goes through the window's own BillEditStore. The kind is
// given when the window is created; only one exists at a time
// (BillEditOpen). The bill list is walked in number order, never read as a whole.
class Tedit_fill : public QWidget
{
    Q_OBJECT

public:
    Tedit_fill(AppContext &context, const BillKind &kind, QWidget *parent = nullptr);
    ~Tedit_fill() override;

    void Button1Click();  // back from the bill-number search
    void Button2Click();  // search a bill number
    void Button3Click();  // close
    void Button4Click();  // print the bill shown
    void Button5Click();  // add a line
    void Button6Click();  // edit the selected line
    void Button7Click();  // delete the selected line
    void Button8Click();  // cancel the line editor
    void Button9Click();  // save the line
    void Button10Click(); // re-read the bill list, to its last bill
    void Button11Click(); // edit the header
    void Button12Click(); // save the header
    void Button13Click(); // back without saving the header
    void Button14Click(); // the record of changes
    void Button15Click(); // back from the record of changes
    void Edit6KeyPressEnter();
    void Edit7KeyPressEnter();
    void DBGrid1CellClick(int row, int column);
    void DBGrid3CellClick(int row, int column);
    void RadioGroup2Click(int index);
    void RadioGroup3Click(int index);
    void MaskEdit14KeyPressEnter();
    void navigate(int move); // DBNavigator1: 0 first, 1 previous, 2 next, 3 last

    const BillKind &kind() const { return billKind; }
    QString billNo() const { return m_billNo; }
    QString lineState() const { return m_lineState; }
    const BillTotals &totals() const { return m_totals; }

    // Tool bar.
    QWidget *Panel3;
    QPushButton *Button2;
    QPushButton *Button4;
    QWidget *DBNavigator1;
    QToolButton *NavFirst;
    QToolButton *NavPrior;
    QToolButton *NavNext;
    QToolButton *NavLast;
    QPushButton *Button14;
    QPushButton *Button3;

    // Header display.
    QWidget *Panel5;
    QLineEdit *Edit16;
    QLineEdit *Edit19;
    QLabel *Label1;
    QLineEdit *Edit17;
    QLineEdit *Edit18;
    QLabel *Label36;
    QLineEdit *Edit20;
    QPushButton *Button11;

    // Service details.
    QStackedWidget *PageControl2;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QPlainTextEdit *Memo1;

    QStackedWidget *PageControl1;
    // Page main: lines, totals, editors.
    QWidget *main;
    QTableWidget *DBGrid2;
    QWidget *Panel2;
    QPushButton *Button10;
    QPushButton *Button5;
    QPushButton *Button6;
    QPushButton *Button7;
    QLabel *Label16;
    QLabel *Label23;
    QLabel *Label22;
    QLabel *Label21;
    QLabel *Label24;
    QLabel *Label26;

    QWidget *Panel1;
    QGroupBox *RadioGroup2;
    QRadioButton *RadioGroup2Code;
    QRadioButton *RadioGroup2Name;
    QGroupBox *RadioGroup3;
    QRadioButton *RadioGroup3Part;
    QRadioButton *RadioGroup3Service;
    QLineEdit *Edit7;
    QTableWidget *DBGrid3;
    QLineEdit *Edit9;
    QLineEdit *Edit10;
    QLabel *Label4;
    QLineEdit *MaskEdit11;
    QLabel *Label10;
    QLineEdit *MaskEdit12;
    QLineEdit *MaskEdit13;
    QLineEdit *MaskEdit14;
    QLineEdit *MaskEdit15;
    QPushButton *Button9;
    QPushButton *Button8;

    QWidget *Panel4;
    QWidget *Panel4Lower;
    QLabel *Label38;
    QLineEdit *Edit13;
    QLineEdit *Edit14;
    QLabel *Label40;
    QLineEdit *Edit15;
    QLineEdit *Edit5;
    QLineEdit *Edit8;
    QLineEdit *Edit11;
    QLineEdit *Edit12;
    QPlainTextEdit *Memo2;
    QPushButton *Button12;
    QPushButton *Button13;

    // Page find_member.
    QWidget *find_member;
    QLabel *Label5;
    QLineEdit *Edit6;
    QTableWidget *DBGrid1;
    QPushButton *Button1;

    // Page history: the record of changes of the bill shown ("ประวัติการแก้ไข").
    QWidget *history;
    QTableWidget *DBGrid4;
    QPushButton *Button15;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildMainPage();
    void buildLineEditor();
    void buildHeaderEditor();
    void buildSearchPage();
    void buildHistoryPage();
    void connectControls();
    void FormActivate();
    void applyKind();
    void roomForEditor();

    // The bill list and the bill shown.
    void showBill(const std::optional<ClosedBill> &bill);
    // The bill shown read again as stored, after a change of its lines or a refused
    // header change.
    void showStoredBill();
    void readLines();
    void showTotals();
    // The search list: the kind's bills in number order, read a page at a time around
    // `around` (selected) and further pages as the list is scrolled to either end.
    void fillSearchGrid(const QString &around);
    void extendSearchGrid(bool earlier);
    // One page of numbers before `bound`, or from `bound` on, with the deleted bills.
    QStringList searchPage(const QString &bound, bool earlier);
    void showHistory();
    void editorsClosed();
    // Bills deleted here stay in the list until it is re-read.
    std::optional<ClosedBill> pick(const std::optional<ClosedBill> &stored, bool after, const QString &from,
                                   bool inclusive);

    // The line editor.
    void readProductList();
    void takeProduct(const ProductPick &pick, bool fromGrid);
    void showStockBoxes();
    void computeLine();
    std::optional<double> numberIn(QLineEdit *box, const QString &caption, const NumberRange &range);
    bool fits(QWidget *box, const QString &text, const QString &table, const char *column, const QString &caption);

    template <typename F>
    bool guarded(F &&work);

    AppContext &context;
    std::unique_ptr<BillEditStore> store;
    BillKind billKind;
    bool firstActivation = true;

    std::optional<ClosedBill> m_bill; // the bill shown, as loaded or last saved
    QString m_billNo;
    QMap<QString, ClosedBill> removed; // deleted here, still listed until Refresh
    QList<ClosedLine> lineRows;
    BillTotals m_totals;
    QStringList searchRows;
    bool searchAtStart = true;
    bool searchAtEnd = true;

    QString m_lineState = QStringLiteral("cancel");
    qint64 editLineId = 0;
    double oldQty = 0;
    std::optional<ProductPick> product;
    double stockOnHand = 0;
    QList<ProductListRow> productRows;
    QString bookmark;

    QButtonGroup *searchBy;
    QButtonGroup *productType;
};
