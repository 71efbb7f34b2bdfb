#pragma once

#include "bills/billeditstore.h"

#include <QGroupBox>

#include <optional>

class Dialogs;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SupplierInvoiceBoxes;

// The header editor of the bill editing window ("แก้ไขหัวบิล", Panel4): the party and
// employee codes, the bill discount (lump-sum kinds), and the service details of
// service/sale bills, and the supplier's tax invoice of stock-in VAT bills. It reads what
// is typed into a ClosedBill; saving it is the window's.
class HeaderEditor : public QGroupBox
{
    Q_OBJECT

public:
    explicit HeaderEditor(Dialogs &dialogs, QWidget *parent = nullptr);

    // The party's caption, the discount (lump-sum kinds) and the service details
    // (service/sale kinds) follow the kind.
    void setKind(const BillKind &kind);
    // Opens on the header as shown.
    void start(const ClosedBill &shown);
    // `before` with what is typed; std::nullopt, said and the box focused, when a text is
    // too long for its column or a number or date can't be read.
    std::optional<ClosedBill> header(const ClosedBill &before);
    QString partyCaption() const;
    void focusParty();
    void focusEmployee();

signals:
    void saveClicked();
    void backClicked();

private:
    Dialogs &dialogs;
    BillKind kind;
    QLabel *partyLabel;
    QLineEdit *party;
    QLineEdit *employee;
    QLabel *discountLabel;
    QLineEdit *discount;
    QWidget *details;
    QLineEdit *status;
    QLineEdit *addIn;
    QLineEdit *damage;
    QLineEdit *appointment;
    QPlainTextEdit *remarks;
    SupplierInvoiceBoxes *supplierInvoice; // Edit24 the number, Edit25 the date
};
