#pragma once

#include "bills/billeditstore.h"
#include "bills/invoicecancellation.h"
#include "bills/closedbillsearch.h"
#include "bills/headereditor.h"
#include "bills/lineeditor.h"
#include "bills/totalspanel.h"

#include <QMap>
#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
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
    void Button16Click(); // cancel the tax invoice shown
    void Edit6KeyPressEnter(const QString &text);   // a bill number typed in the search
    void DBGrid1CellClick(const QString &billNo); // a bill number chosen in the search
    void navigate(int move); // DBNavigator1: 0 first, 1 previous, 2 next, 3 last

    const BillKind &kind() const { return billKind; }
    QString billNo() const { return m_billNo; }
    // "add" or "edit" while the line editor is open, else "cancel".
    QString lineState() const;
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
    // "ยกเลิกใบกำกับภาษี": VAT service/sale bills only.
    QPushButton *Button16;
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
    // "ยกเลิกแล้ว" over a cancelled tax invoice.
    QLabel *LabelCancelled;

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
    TotalsPanel *totalsPanel; // Label16 the total, Label22 .. Label26

    // The line editor.
    LineEditor *Panel1;

    // The header editor.
    HeaderEditor *Panel4;

    // Page find_member: the bill-number search.
    ClosedBillSearch *find_member;

    // Page history: the record of changes of the bill shown ("ประวัติการแก้ไข").
    QWidget *history;
    QTableWidget *DBGrid4;
    QPushButton *Button15;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void buildMainPage();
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
    // One page of numbers before `bound`, or from `bound` on, with the deleted bills.
    QStringList searchPage(const QString &bound, bool earlier);
    void showHistory();
    void editorsClosed();
    // Whether the bill shown may take `change`; when not, the user is told why.
    bool mayChange(BillChange change);
    // The held bill issued in place of a cancelled one, in the bill entry window.
    void openReplacement(const Cancellation &done);
    // Bills deleted here stay in the list until it is re-read.
    std::optional<ClosedBill> pick(const std::optional<ClosedBill> &stored, bool after, const QString &from,
                                   bool inclusive);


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

    qint64 editLineId = 0;
    QString bookmark;
};
