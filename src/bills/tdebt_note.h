#pragma once

#include "bills/notestore.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

struct AppContext;
class ClosedBillSearch;
class EnterKeyNavigator;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class ThaiDateEdit;

// The window for credit and debit notes ("ใบลดหนี้ / ใบเพิ่มหนี้") of closed VAT
// service/sale bills: the invoice typed or picked from a list, its lines with the units
// returned and the correct unit price typed per line, or one amount off or on the whole
// bill, the reason and the note's date. The note's figures follow what is typed; saving
// numbers the note, prints it as the bill's tax invoice prints and clears the window for
// the next one. Every rule is the NoteStore's; the window reads and shows.
class Tdebt_note : public QWidget
{
    Q_OBJECT

public:
    explicit Tdebt_note(AppContext &context, QWidget *parent = nullptr);
    ~Tdebt_note() override;

    void EditInvoiceKeyPressEnter(); // loads the invoice of the number typed
    void ButtonPickClick();          // the list of invoices to pick from
    void ButtonSaveClick();          // saves and prints the note
    void ButtonClearClick();         // starts again
    void ButtonCloseClick();

    // The invoice the note is for, as loaded (not the text left in its box).
    const std::optional<NoteInvoice> &invoice() const { return loaded; }

    QGroupBox *GroupKind;
    QRadioButton *RadioCredit;
    QRadioButton *RadioDebit;
    QLabel *LabelInvoice;
    QLineEdit *EditInvoice;
    QPushButton *ButtonPick;
    QLabel *LabelDate;
    ThaiDateEdit *PickerDate; // the note's date

    // The invoice loaded.
    QLabel *LabelInvoiceDate;
    QLabel *LabelParty;
    QLabel *LabelValue; // its value before VAT as the notes so far left it

    QStackedWidget *Pages;
    QWidget *PageLines;
    // Code, name, qty sold, returned so far, unit price, total, and two boxes per line:
    // EditReturnedN (units returned, credit notes only) and EditPriceN (the correct unit
    // price), N the row.
    QTableWidget *GridLines;
    ClosedBillSearch *find_member; // the list of invoices

    QLabel *LabelWholeBill;
    QLineEdit *EditWholeBill; // an amount off (credit) or on (debit) the whole bill, before VAT
    QLabel *LabelReason;
    QComboBox *ComboReason;
    QLineEdit *EditReasonNote;

    // The note's figures as typed, and what keeps it from being saved.
    QLabel *LabelOldValue;
    QLabel *LabelNewValue;
    QLabel *LabelDifference;
    QLabel *LabelVatCaption;
    QLabel *LabelVat;
    QLabel *LabelTotal;
    QLabel *LabelRefusal;
    QLabel *LabelSaved; // the number of the note saved last

    QPushButton *ButtonSave;
    QPushButton *ButtonClear;
    QPushButton *ButtonClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void connectControls();
    void FormActivate();
    NoteKind kind() const;
    void kindChanged();
    bool load(const QString &number);
    void showInvoice();
    void clearNote();
    void backToLines();
    // Where typing starts on an invoice loaded: its first line's first box.
    QWidget *firstBox() const;
    QStringList invoicePage(const QString &bound, bool earlier);

    // What is typed as the store's input. A box whose text is not a number gives a
    // refusal naming it, and `badBox` points at it.
    struct Typed
    {
        NoteInput input;
        QString problem;
        QLineEdit *badBox = nullptr;
    };
    Typed typed() const;
    void showFigures();
    void clearFigures();
    // The boxes Enter walks through, in order, once an invoice is loaded.
    void orderFields();

    AppContext &context;
    std::unique_ptr<NoteStore> store;
    bool firstActivation = true;
    std::optional<NoteInvoice> loaded;
    QList<QLineEdit *> returnedBoxes;
    QList<QLineEdit *> priceBoxes;
    QButtonGroup *kindGroup = nullptr;
    EnterKeyNavigator *navigator = nullptr;
};
