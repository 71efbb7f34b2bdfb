#pragma once

#include "payments/paymentstore.h"
#include "payments/promptpay.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class BillStore;
class EnterKeyNavigator;
class PartyFinder;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QrView;
class ThaiDateEdit;

// The window "รับชำระหนี้": a customer's owed bills, oldest first, and one payment over
// one or several of them. A bill is ticked to pay what it owes, or an amount typed is
// spread over the oldest first; each bill's share and the tax withheld on it (3 % of its
// value before VAT offered, with the certificate's number) stay editable. Saving gives
// the payment its receipt number and prints the receipt. A transfer shows the shop's
// PromptPay QR for the amount. Every rule is the PaymentStore's; the window reads and
// shows, and acts on the customer loaded, never on text left in the customer box.
class Trecv_pay : public QWidget
{
    Q_OBJECT

public:
    explicit Trecv_pay(AppContext &context, QWidget *parent = nullptr);
    ~Trecv_pay() override;

    void EditCustomerKeyPressEnter(); // the customer of the code typed, or the search
    void ButtonFindClick();           // the customer search
    void ButtonSaveClick();           // saves the payment and prints its receipt
    void ButtonClearClick();
    void ButtonCloseClick();

    // The customer whose bills are shown.
    const QString &customer() const { return partyNo; }

    QLineEdit *EditCustomer;
    QPushButton *ButtonFind;
    QLabel *LabelCustomer;
    QLabel *LabelOwed;  // what the customer owes over the bills shown
    QLabel *LabelLimit; // the customer's credit limit, when there is one

    QStackedWidget *Pages;
    // Tick ("ชำระ"), bill, date, due date, charged, paid, due, days overdue, and two boxes
    // per row: EditShareN (what is paid) and EditWhtN (the tax withheld), N the row.
    QTableWidget *GridBills;
    PartyFinder *find_member;

    QLineEdit *EditAmount; // spread over the bills oldest first
    QComboBox *ComboMethod;
    QLineEdit *EditReference;
    ThaiDateEdit *PickerDate; // the date of payment
    QCheckBox *CheckWithholding;
    QLineEdit *EditCertificate; // the withholding tax certificate (50 ทวิ)

    QrView *QrPromptPay;
    QLabel *LabelQr;

    QLabel *LabelTotal;       // received, the shares added up
    QLabel *LabelWithheld;    // withheld, added up
    QLabel *LabelRefusal;     // a box that holds no number
    QLabel *LabelSaved;       // the receipt saved last

    QPushButton *ButtonSave;
    QPushButton *ButtonClear;
    QPushButton *ButtonClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void connectControls();
    void FormActivate();
    bool load(const QString &partyNo);
    void backFromFinder();
    void showBills();
    void forgetCustomer();

    // A row's room: what it owes less the tax withheld on it now.
    qint64 room(int row) const;
    void setMoney(QLineEdit *box, qint64 satang);
    void tickChanged(int row);
    void shareEdited(int row);
    void amountEdited();
    void withholdingToggled(bool on);
    void setTicked(int row, bool ticked);
    bool ticked(int row) const;

    // What is typed as the store's input; a box that holds no number gives a refusal
    // naming it, and `badBox` points at it.
    struct Typed
    {
        PaymentInput input;
        QString problem;
        QLineEdit *badBox = nullptr;
    };
    Typed typed() const;
    // Totals, the amount box (unless the user is typing in it), the QR and the refusal.
    void showFigures(bool amountToo);
    void showQr(qint64 amount);
    void orderFields();

    AppContext &context;
    std::unique_ptr<PaymentStore> store;
    std::unique_ptr<BillStore> parties;
    std::optional<promptpay::Id> shopId;
    bool firstActivation = true;
    QString partyNo;
    QList<BillDue> bills;
    QList<QLineEdit *> shareBoxes;
    QList<QLineEdit *> whtBoxes;
    EnterKeyNavigator *navigator = nullptr;
    bool filling = false; // boxes being filled by the window, not typed
};
