#pragma once

#include "bills/billstore.h"
#include "bills/lineeditor.h"
#include "bills/partyfinder.h"
#include "bills/partypanel.h"
#include "bills/servicedetails.h"
#include "bills/supplierinvoiceboxes.h"
#include "bills/totalspanel.h"
#include "data/dberror.h"
#include "payments/closingpaymentdialog.h"
#include "payments/paymentstore.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

struct AppContext;
class QComboBox;
class SerialPorts;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The counter's bill entry window: choose a customer (service/sale bills) or supplier
// (stock-in bills), key the bill's lines, watch the totals, then hold the bill or close
// it under its final number and preview its printout. Each line save writes the held
// bill at once, so closing the window loses nothing.
//
// The bill kind is given when the window is created and kept; every statement goes
// through the window's own BillStore of that kind. A child window
// of fixed size in the main window's frame; only one exists at a time (BillEntryOpen).
class Tfill : public QWidget
{
    Q_OBJECT

public:
    Tfill(AppContext &context, const BillKind &kind, QWidget *parent = nullptr);
    ~Tfill() override;

    void Button1Click();  // take the party search's current row as the party
    void Button3Click();  // close the window
    void Button4Click();  // search the party
    void Button8Click();  // save the line
    void Button9Click();  // edit the selected line
    void Button10Click(); // add a line
    void Button12Click(); // delete the selected line
    void Button13Click(); // hold the bill
    void Button14Click(); // close the bill
    void Button15Click(); // new party: the register window
    void Button16Click(); // the work queue
    void ButtonDepositClick(); // take a deposit on the held bill
    void Edit1KeyPressEnter(const QString &code);
    void Edit9KeyPressEnter();
    void Edit9Exit();

    // Takes the party of that code with its held bill, as if it were chosen in the party
    // search: another window hands a held bill over this way. False, with the user told
    // why, when the party can't be read or is not in the register.
    bool chooseParty(const QString &partyNo);

    // Selected items of the radio groups.
    int radioGroup1Index() const; // 0 by code, 1 by name
    int radioGroup2Index() const; // 0 by code, 1 by name
    int radioGroup3Index() const; // 0 parts, 1 services

    // The kind the window works in (0 for an unknown kind).
    const BillKind &kind() const { return billKind; }
    // "edit" while a line of the bill is changed, else "add".
    QString lineState() const;
    // The bill being keyed: its held number, and the number the next write uses.
    QString heldBillNo() const { return m_heldBillNo; }
    QString billNo() const { return m_billNo; }
    QString partyNo() const { return m_partyNo; }
    const BillTotals &totals() const { return m_totals; }

    // Runs the payment dialog of closing or of a deposit and returns its result
    // (QDialog::Accepted or Rejected): exec() unless set otherwise, as a test does to
    // act on the dialog itself.
    std::function<int(ClosingPaymentDialog &)> runPaymentDialog;
    // The serial ports the cash drawer may hang on: this computer's unless set otherwise.
    const SerialPorts *cashDrawerPorts;

    // Top bar.
    QWidget *Panel1;
    QPushButton *Button16;
    QLabel *Label32;
    QPushButton *ButtonDeposit; // รับมัดจำ, service/sale bills
    QPushButton *Button13;
    QPushButton *Button14;
    QPushButton *Button3;

    // Party: Edit1 the code with Button4 and Button15, Edit2 .. Edit5 as shown.
    PartyPanel *partyPanel;

    // Service details, remarks, picture.
    ServiceDetails *PageControl2; // the service details, remarks and picture

    // Bill header.
    QWidget *Panel4;
    QLineEdit *Edit8;
    QLineEdit *Edit11;
    QComboBox *ComboBox1;
    QLabel *Label17;
    QLineEdit *Edit9;
    // The supplier's tax invoice, stock-in VAT bills only: Edit22 its number, Edit23 its date.
    SupplierInvoiceBoxes *supplierInvoice;

    // Work area.
    QStackedWidget *PageControl1;
    QWidget *all;
    QTableWidget *DBGrid4;
    QPushButton *Button10;
    QPushButton *Button9;
    QPushButton *Button12;
    TotalsPanel *totalsPanel; // Label20 the total, Label22 .. Label26
    QLabel *LabelDeposit;     // what was paid on the held bill before closing

    // The party search, page "find_member".
    PartyFinder *find_member;

    // The line editor, page "free".
    LineEditor *free;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QWidget *buildHeaderBar();
    void buildLinesPage();
    void buildEditorPage();
    void connectControls();

    void FormActivate();
    void applyKind();
    void loadEmployees();
    void showPage(QWidget *page);

    // The party search opened with the text; typed: the text was typed as the code.
    void searchParty(const QString &searchText, bool typed);
    // The kind's party register; with a text, a new party is started with it in the
    // code (column 0) or the name (column 1).
    void openPartyRegister(int column, const QString &text);
    // The party chosen: shown, with its held bill (or a new held number) and lines.
    void takeParty(const BillParty &party);
    void findOrStartHeldBill();
    void readLines();
    void showLines();
    // No bill chosen: the bill's working values, its lines and the line buttons gone.
    void forgetBill();
    // Back to no party: forgetBill, and the boxes, the totals and the ticket cleared.
    void clearBill();

    // The line editor closed, back to the lines.
    void closeEditor();

    // Totals: re-read for the held bill and shown.
    void recomputeTotals();
    void showTotals();

    // Reading boxes: the number or date typed, or a message naming the box and nothing.
    std::optional<double> billDiscount();
    std::optional<QDate> billDate();
    std::optional<HeaderInput> headerValues(const QString &partyNo, const QString &saleNo);
    std::optional<QString> employeeNo();

    // Holding and closing.
    void holdOrClose(bool close);
    void printBill(const QString &billNo);

    // Payments: the store opened on first use (service/sale bills only).
    PaymentStore *paymentStore();
    // What the counter knows of the held bill for taking money on it; none when it
    // can't be read (said).
    std::optional<PaymentFacts> paymentFacts(const QDate &billDate);
    // How the bill being closed is paid, asked in the payment dialog and checked against
    // the customer's credit limit; none when cancelled or refused (the bill stays held).
    std::optional<Settlement> askSettlement(const QDate &billDate);
    // Whether owing what the settlement leaves unpaid may go beyond the customer's
    // credit limit: asked of a user who may edit bills, refused to any other.
    bool creditLimitAllows(const Settlement &settlement, const PaymentFacts &facts);
    // After a bill closed with a payment: the drawer for cash, the receipt when the bill
    // is not it.
    void afterPayment(const QString &finalNo, const Settlement &settlement);
    void openCashDrawer();
    void printReceipt(const QString &receiptNo);
    // The deposits of the held bill, shown under the totals.
    void showDeposits();

    AppContext &context;
    std::unique_ptr<BillStore> store;
    std::unique_ptr<PaymentStore> payments;
    BillKind billKind;
    bool firstActivation = true;
    bool switchingPages = false; // a page change moves the focus; not the user leaving a box

    QList<BillLine> lineRows;   // the lines grid, DBGrid4
    QList<EmployeeName> employeeRows;

    QString m_partyNo;
    QString m_heldBillNo;
    QString m_billNo;
    qint64 headerId = 0;
    qint64 editLineId = 0;
    QString saleNo;
    BillTotals m_totals;

};
