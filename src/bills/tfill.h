#pragma once

#include "bills/billstore.h"
#include "data/dberror.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class PagedTableModel;
class QStackedWidget;
class QTableView;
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

    void Button1Click();  // take the party list's current row as the party
    void Button3Click();  // close the window
    void Button4Click();  // search the party
    void Button5Click();  // cancel the line editor ("Refresh")
    void Button6Click();  // remarks page
    void Button7Click();  // cancel the line editor
    void Button8Click();  // save the line
    void Button9Click();  // edit the selected line
    void Button10Click(); // add a line
    void Button11Click(); // back from the remarks page
    void Button12Click(); // delete the selected line
    void Button13Click(); // hold the bill
    void Button14Click(); // close the bill
    void Button15Click(); // new party: the register window
    void Button16Click(); // the work queue
    void Edit1KeyPressEnter();
    void Edit6KeyPressEnter();
    void Edit7KeyPressEnter();
    void Edit7Exit();
    void Edit9KeyPressEnter();
    void Edit9Exit();
    void MaskEdit8KeyPressEnter();
    void MaskEdit9KeyPressEnter();
    void MaskEdit13KeyPressEnter();
    void MaskEdit11KeyPressEnter();
    void DBGrid1CellClick(int row, int column);
    void DBGrid1KeyPressEnter();
    void DBGrid3CellClick(int row, int column);
    void RadioGroup1Click(int index);
    void RadioGroup2Click(int index);
    void RadioGroup3Click(int index);

    // Selected items of the radio groups.
    int radioGroup1Index() const; // 0 by code, 1 by name
    int radioGroup2Index() const; // 0 by code, 1 by name
    int radioGroup3Index() const; // 0 parts, 1 services

    // The kind the window works in (0 for an unknown kind).
    const BillKind &kind() const { return billKind; }
    // "add" or "edit".
    QString lineState() const { return m_lineState; }
    // The bill being keyed: its held number, and the number the next write uses.
    QString heldBillNo() const { return m_heldBillNo; }
    QString billNo() const { return m_billNo; }
    QString partyNo() const { return m_partyNo; }
    const BillTotals &totals() const { return m_totals; }

    // Top bar.
    QWidget *Panel1;
    QPushButton *Button16;
    QLabel *Label32;
    QPushButton *Button13;
    QPushButton *Button14;
    QPushButton *Button3;

    // Party.
    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *Button4;
    QPushButton *Button15;
    QLabel *Label2;
    QLineEdit *Edit2;
    QLabel *Label3;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLabel *Label4;
    QLineEdit *Edit5;

    // Service details, remarks, picture.
    QStackedWidget *PageControl2;
    QWidget *tab_out;
    QLineEdit *Edit17;
    QLineEdit *Edit10;
    QLineEdit *Edit13;
    QLineEdit *Edit15;
    QLineEdit *Edit16;
    QPushButton *Button6;
    QWidget *Tab_Rem;
    QPlainTextEdit *Memo1;
    QPushButton *Button11;
    QWidget *tab_in;
    QLabel *Image1;

    // Bill header.
    QWidget *Panel4;
    QLineEdit *Edit8;
    QLineEdit *Edit11;
    QComboBox *ComboBox1;
    QLabel *Label17;
    QLineEdit *Edit9;

    // Work area.
    QStackedWidget *PageControl1;
    QWidget *all;
    QTableWidget *DBGrid4;
    QPushButton *Button10;
    QPushButton *Button9;
    QPushButton *Button12;
    QLabel *Label20; // total
    QLabel *Label23; // "หลังส่วนลด"
    QLabel *Label22; // after discount
    QLabel *Label21; // "ภาษี"
    QLabel *Label24; // tax
    QLabel *Label26; // grand total

    QWidget *find_member;
    QGroupBox *RadioGroup2;
    QRadioButton *RadioGroup2Code;
    QRadioButton *RadioGroup2Name;
    QLabel *Label5;
    QLineEdit *Edit6;
    QTableView *DBGrid1;
    QPushButton *Button1;

    QWidget *free;
    QGroupBox *RadioGroup1;
    QRadioButton *RadioGroup1Code;
    QRadioButton *RadioGroup1Name;
    QGroupBox *RadioGroup3;
    QRadioButton *RadioGroup3Part;
    QRadioButton *RadioGroup3Service;
    QLineEdit *Edit7;
    QTableWidget *DBGrid3;
    QLabel *Label6;
    QLineEdit *Edit14;
    QLabel *Label9;
    QLineEdit *MaskEdit8;  // quantity
    QLineEdit *MaskEdit9;  // unit price
    QLineEdit *MaskEdit13; // discount per cent
    QLineEdit *MaskEdit11; // line total
    QPushButton *Button8;
    QPushButton *Button7;
    QPushButton *Button5;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QWidget *buildPartyArea();
    QWidget *buildHeaderBar();
    void buildLinesPage();
    void buildPartyPage();
    void buildEditorPage();
    void connectControls();

    void FormActivate();
    void applyKind();
    void loadEmployees();
    void showPage(QWidget *page);

    // The party: list, search, choice.
    // typed: the text was typed in Edit1, and a code nothing begins is said so.
    void searchParty(const QString &searchText, bool typed);
    // The party list in that order, from its start or from the given party on, with its
    // first row current; false (said) when it can't be read.
    bool showParties(BillStore::PartyOrder order, const KeysetList::Row &from = {});
    // Shows the list from the first party whose code (or name) begins with the text, as
    // its current row. Nothing begins so: the list stays as it was.
    enum class Located { Found, NotFound, Failed };
    Located locateParty(BillStore::PartyOrder order, const QString &text);
    void moveParty(int row);
    // The list shows no current party: "กลับ" takes none.
    void forgetPartyRow();
    // Says that no party's code (or name) begins with the text and offers the new-party
    // register with the text filled in.
    void nothingFound(BillStore::PartyOrder order, const QString &text);
    // The kind's party register; with a text, a new party is started with it in the
    // code (column 0) or the name (column 1).
    void openPartyRegister(int column, const QString &text);
    void findOrStartHeldBill();
    void readLines();
    void showLines();
    // No bill chosen: the bill's working values, its lines and the line buttons gone.
    void forgetBill();
    // Back to no party: forgetBill, and the boxes, the totals and the ticket cleared.
    void clearBill();

    // The line editor.
    void readProductList(const QString &typeDigit);
    void selectProductType(int index);
    void moveProduct(const QString &productNo);
    void searchProduct();
    void showStock();
    void showStockBoxes();
    void proposePrice();
    bool computeLine();
    void clearEditor();
    // No product picked: a save has nothing to write until a search finds one.
    void forgetProduct();

    // Totals: re-read for the held bill and shown.
    void recomputeTotals();
    void showTotals();

    // Reading boxes: the number or date typed, or a message naming the box and nothing.
    std::optional<double> numberIn(QLineEdit *box);
    std::optional<QDate> billDate();
    std::optional<QDate> appointmentDate();
    std::optional<HeaderInput> headerValues(const QString &partyNo, const QString &saleNo);
    std::optional<QString> employeeNo();

    // Holding and closing.
    void holdOrClose(bool close);
    std::optional<QString> askFirstRunningNumber();
    void printBill(const QString &billNo);
    void refuseWrite(const DbError &error);

    AppContext &context;
    std::unique_ptr<BillStore> store;
    BillKind billKind;
    bool firstActivation = true;
    bool switchingPages = false; // a page change moves the focus; not the user leaving a box
    bool enterInEdit7 = false;   // Enter searched already; leaving the box needn't again

    PagedTableModel *partyRows; // the party list, DBGrid1, read as it scrolls
    int partyRow = -1;
    QList<BillLine> lineRows;   // the lines grid, DBGrid4
    QList<ProductListRow> productRows; // DBGrid3
    QList<EmployeeName> employeeRows;

    QString m_partyNo;
    QString m_heldBillNo;
    QString m_billNo;
    qint64 headerId = 0;
    QString m_lineState = QStringLiteral("add");
    qint64 editLineId = 0;
    ProductPick product;        // the product the line editor last picked
    QString cutStock;           // "1" counted in stock, "0" not: decides the stock check
    QString lineTaxStatus;
    double lineTaxRate = 0;
    double stockOnHand = 0;
    QString saleNo;
    BillTotals m_totals;

    QButtonGroup *partySearchBy;
    QButtonGroup *productSearchBy;
    QButtonGroup *productType;
};
