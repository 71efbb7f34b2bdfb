#pragma once

#include "payments/paymentstore.h"
#include "payments/paymentterms.h"

#include <QDate>
#include <QDialog>

#include <optional>

class Dialogs;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QrView;

// What the counter knows of a bill when money is taken on it (satang).
struct PaymentFacts
{
    qint64 grandTotal = 0; // as keyed
    qint64 paidBefore = 0; // deposits already taken on it
    qint64 beforeVat = 0;  // what withholding is worked on
    QDate billDate;
    paymentterms::PartyTerms terms;
    std::optional<promptpay::Id> promptPay;

    qint64 due() const { return grandTotal - paidBefore; }
};

// Asks how money is paid at the counter: at closing ("รับชำระเงิน": the grand total,
// what was paid before, the amount due, the amount received with its method, the change
// for cash, credit with its due date, withholding with its certificate, whether the bill
// is the receipt) or as a deposit on a held bill ("รับมัดจำ": an amount and its method
// only). Enter accepts what the boxes propose (at closing: the full amount in cash); Esc
// cancels. Amounts typed are read through the shared number parser; what can't be taken
// is said through the dialogs and the dialog stays open.
class ClosingPaymentDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Purpose { Closing, Deposit };

    ClosingPaymentDialog(Purpose purpose, const PaymentFacts &facts, Dialogs &dialogs, QWidget *parent = nullptr);

    // How the bill is paid, as accepted (user and time left to the caller).
    const Settlement &settlement() const { return chosen; }

    void accept() override;

    QLabel *LabelTotal;
    QLabel *LabelPaidBefore;
    QLabel *LabelDue;
    QCheckBox *CheckCredit;
    QLabel *LabelDueDate;
    QCheckBox *CheckWithholding;
    QLineEdit *EditWithholding;
    QLineEdit *EditCertificate;
    QComboBox *ComboMethod;
    QLineEdit *EditReceived;
    QLineEdit *EditReference;
    QLabel *LabelChangeCaption;
    QLabel *LabelChange;
    QLabel *LabelNote;
    QCheckBox *CheckReceiptOnBill;
    QrView *Qr;      // the PromptPay QR, shown for a transfer when the shop has an ID
    QLabel *LabelQr; // what the QR asks for
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;

private:
    void build();
    PayMethod method() const;
    // The withholding typed, 0 when none is taken or it can't be read (satang).
    qint64 withholdingNow() const;
    // What is to be paid now: the amount due less the withholding.
    qint64 payableNow() const;
    // The amount typed, when it can be read (satang).
    std::optional<qint64> receivedNow() const;
    // Puts the proposed amount in the box, selected: nothing on credit, else all of it.
    void proposeAmount();
    // The change, the part left owing, the due date, the QR and the boxes that follow
    // the method, shown for what is typed now.
    void showFigures();

    Purpose purpose;
    PaymentFacts facts;
    Dialogs &dialogs;
    Settlement chosen;
    bool receiptOnBillWanted = true; // the bill as the receipt, when paid in full at once
};
