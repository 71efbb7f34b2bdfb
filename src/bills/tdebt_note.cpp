/*
 * A window that writes a credit or debit note against a closed invoice. On first show,
 * FormActivate opens a NoteStore and clears the form. An invoice is loaded by pressing Enter in
 * its box or picking it from the ClosedBillSearch page, which pages through invoicePage.
 * showInvoice rebuilds the grid with a returned-units box and a price box per line, keeping
 * returnedBoxes, priceBoxes and loaded->lines on the same index, then rebuilds the Enter/Tab
 * order. Every edit calls showFigures, which turns the boxes into a NoteInput and asks the store
 * for figures and refusals. Saving works the note out again, asks for confirmation, saves, prints
 * and clears.
 */
#include "bills/tdebt_note.h"

#include "billcore/money.h"
#include "bills/closedbillsearch.h"
#include "bills/writerefusal.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "common/typednumber.h"
#include "data/dberror.h"
#include "printouts/billprint.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"
#include "widgets/menupermissions.h"
#include "widgets/thaidateedit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace formwidgets;

namespace {

// Used as the window title.
const QString Caption = QStringLiteral("ใบลดหนี้ / ใบเพิ่มหนี้");
// The text passed to tellRefusedWrite when saving fails with a database error.
const QString &Locked = LockedByAnotherUser;
// Shown in the refusal label while no invoice is loaded, and as a message when Save is pressed
// without one.
const QString NoInvoice = QStringLiteral("กรุณาระบุเลขที่ใบกำกับภาษีแล้วกด Enter หรือเลือกจากรายการ");

// The grid's columns; the last two hold the boxes typed into.
enum Column { Code, Name, Sold, ReturnedBefore, UnitPrice, LineTotal, ReturnedNow, CorrectPrice, ColumnCount };

} // namespace

// The form is built before its signals are connected, so the kindChanged call at the end of
// buildForm triggers no handlers. The store is not opened until the window is first shown.
Tdebt_note::Tdebt_note(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("Tdebt_note"));
    setWindowTitle(Caption);
    // Closing, including through ButtonClose, deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    connectControls();
}

Tdebt_note::~Tdebt_note() = default;

// ---- the form ----------------------------------------------------------------------

void Tdebt_note::buildForm()
{
    GroupKind = radioPair("GroupKind", QStringLiteral("ประเภท"), RadioCredit, "RadioCredit",
                          notekind::title(NoteKind::Credit), RadioDebit, "RadioDebit",
                          notekind::title(NoteKind::Debit), kindGroup, this);
    LabelInvoice = named(new QLabel(QStringLiteral("เลขที่ใบกำกับภาษี")), "LabelInvoice");
    EditInvoice = box("EditInvoice", 130);
    ButtonPick = button("ButtonPick", QStringLiteral("เลือกจากรายการ..."));
    LabelDate = named(new QLabel(QStringLiteral("วันที่ออก")), "LabelDate");
    PickerDate = named(new ThaiDateEdit(context.dialogs), "PickerDate");

    LabelInvoiceDate = named(new QLabel, "LabelInvoiceDate");
    LabelParty = named(new QLabel, "LabelParty");
    LabelValue = amountLabel("LabelValue", 110);

    LabelInvoiceDate->setMinimumWidth(90);
    auto *invoiceRow = new QHBoxLayout;
    invoiceRow->addWidget(LabelInvoice);
    invoiceRow->addWidget(EditInvoice);
    invoiceRow->addWidget(ButtonPick);
    invoiceRow->addStretch(1);
    invoiceRow->addWidget(LabelDate);
    invoiceRow->addWidget(PickerDate);
    auto *facts = new QHBoxLayout;
    facts->addWidget(new QLabel(QStringLiteral("ลงวันที่")));
    facts->addWidget(LabelInvoiceDate);
    facts->addSpacing(16);
    facts->addWidget(new QLabel(QStringLiteral("ลูกค้า")));
    facts->addWidget(LabelParty, 1);
    facts->addWidget(new QLabel(QStringLiteral("มูลค่าก่อนภาษีปัจจุบัน")));
    facts->addWidget(LabelValue);
    auto *invoiceRows = new QVBoxLayout;
    invoiceRows->addLayout(invoiceRow);
    invoiceRows->addLayout(facts);
    auto *top = new QHBoxLayout;
    top->addWidget(GroupKind);
    top->addLayout(invoiceRows, 1);

    PageLines = named(new QWidget, "PageLines");
    GridLines = grid("GridLines", {QStringLiteral("รหัส"), QStringLiteral("รายการ"), QStringLiteral("จำนวนที่ขาย"),
                                   QStringLiteral("รับคืนแล้ว"), QStringLiteral("ราคา/หน่วย"), QStringLiteral("รวม"),
                                   QStringLiteral("จำนวนที่รับคืน"), QStringLiteral("ราคาที่ถูกต้อง/หน่วย")});
    // Seven widths for the columns Code through ReturnedNow; no width is set here for
    // CorrectPrice.
    const int widths[] = {90, 240, 80, 80, 95, 100, 100};
    for (int i = 0; i < 7; ++i)
        GridLines->setColumnWidth(i, widths[i]);
    GridLines->setMinimumSize(900, 170);
    // Nothing is selected by clicking; entry happens only in the cell boxes.
    GridLines->setSelectionMode(QAbstractItemView::NoSelection);
    auto *linesPage = new QVBoxLayout(PageLines);
    linesPage->setContentsMargins(0, 0, 0, 0);
    linesPage->addWidget(GridLines);

    find_member = new ClosedBillSearch;
    // The search list asks this window for each page of invoice numbers, passing its bound and
    // direction straight through.
    find_member->setReader([this](const QString &bound, bool earlier) { return invoicePage(bound, earlier); });
    // Index 0 holds the lines and index 1 the invoice list; clearNote and backToLines return to
    // the lines.
    Pages = named(new QStackedWidget, "Pages");
    Pages->addWidget(PageLines);
    Pages->addWidget(find_member);

    LabelWholeBill = named(new QLabel, "LabelWholeBill");
    EditWholeBill = numberBox("EditWholeBill");
    LabelReason = named(new QLabel(QStringLiteral("เหตุผล")), "LabelReason");
    ComboReason = named(new QComboBox, "ComboReason");
    ComboReason->setMinimumWidth(220);
    ComboReason->setPlaceholderText(QStringLiteral("เลือกเหตุผล"));
    EditReasonNote = box("EditReasonNote", 420);
    EditReasonNote->setMaxLength(200);
    EditReasonNote->setPlaceholderText(QStringLiteral("รายละเอียดเพิ่มเติม (ต้องพิมพ์เมื่อเลือก \"อื่น ๆ\")"));
    auto *entry = new QGridLayout;
    entry->addWidget(LabelWholeBill, 0, 0);
    entry->addWidget(EditWholeBill, 0, 1, Qt::AlignLeft);
    entry->addWidget(LabelReason, 1, 0);
    auto *reasonRow = new QHBoxLayout;
    reasonRow->addWidget(ComboReason);
    reasonRow->addWidget(EditReasonNote, 1);
    entry->addLayout(reasonRow, 1, 1);

    LabelOldValue = amountLabel("LabelOldValue", 120);
    LabelNewValue = amountLabel("LabelNewValue", 120);
    LabelDifference = amountLabel("LabelDifference", 120);
    LabelVatCaption = named(new QLabel(QStringLiteral("ภาษีมูลค่าเพิ่ม")), "LabelVatCaption");
    LabelVat = amountLabel("LabelVat", 120);
    LabelTotal = amountLabel("LabelTotal", 120);
    QFont strong = LabelTotal->font();
    strong.setBold(true);
    LabelTotal->setFont(strong);
    auto *figures = new QGridLayout;
    int row = 0;
    // The pair type is spelled out so every entry has the same type. The caption is a QWidget*
    // because the VAT caption is a member whose text showFigures changes, while the others are
    // plain labels created here.
    for (const auto &[caption, value] :
         {std::pair<QWidget *, QLabel *>{new QLabel(QStringLiteral("มูลค่าตามใบกำกับภาษีเดิม")), LabelOldValue},
          std::pair<QWidget *, QLabel *>{new QLabel(QStringLiteral("มูลค่าที่ถูกต้อง")), LabelNewValue},
          std::pair<QWidget *, QLabel *>{new QLabel(QStringLiteral("ผลต่าง")), LabelDifference},
          std::pair<QWidget *, QLabel *>{LabelVatCaption, LabelVat},
          std::pair<QWidget *, QLabel *>{new QLabel(QStringLiteral("รวมทั้งสิ้น")), LabelTotal}}) {
        figures->addWidget(caption, row, 0, Qt::AlignRight);
        figures->addWidget(value, row++, 1);
    }
    LabelRefusal = named(new QLabel, "LabelRefusal");
    LabelRefusal->setWordWrap(true);
    LabelRefusal->setStyleSheet(QStringLiteral("color: #b00000;"));
    LabelRefusal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelRefusal->setMinimumWidth(300);
    LabelSaved = named(new QLabel, "LabelSaved");

    ButtonSave = button("ButtonSave", QStringLiteral("บัน&ทึกและพิมพ์"));
    ButtonClear = button("ButtonClear", QStringLiteral("&ล้าง"));
    ButtonClose = button("ButtonClose", QStringLiteral("เ&ลิก"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {ButtonSave, ButtonClear, ButtonClose}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *bottom = new QHBoxLayout;
    auto *notes = new QVBoxLayout;
    notes->addWidget(LabelRefusal, 1);
    notes->addWidget(LabelSaved);
    bottom->addLayout(notes, 1);
    bottom->addLayout(figures);
    bottom->addSpacing(12);
    bottom->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Pages, 1);
    layout->addLayout(entry);
    layout->addLayout(bottom);

    // Run once so the reason list and whole-bill caption match the default kind. With no store
    // yet, showFigures only shows NoInvoice.
    kindChanged();
}

void Tdebt_note::connectControls()
{
    connect(EditInvoice, &QLineEdit::returnPressed, this, &Tdebt_note::EditInvoiceKeyPressEnter);
    connect(ButtonPick, &QPushButton::clicked, this, &Tdebt_note::ButtonPickClick);
    connect(ButtonSave, &QPushButton::clicked, this, &Tdebt_note::ButtonSaveClick);
    connect(ButtonClear, &QPushButton::clicked, this, &Tdebt_note::ButtonClearClick);
    connect(ButtonClose, &QPushButton::clicked, this, &Tdebt_note::ButtonCloseClick);
    // idToggled fires for the button turned off as well as the one turned on; reacting only when
    // checked runs kindChanged once per switch.
    connect(kindGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            kindChanged();
    });
    connect(find_member, &ClosedBillSearch::backClicked, this, &Tdebt_note::backToLines);
    // A typed number that fails to load keeps the user on the list with the search focused for
    // another try; a chosen number that fails just stays on the list.
    connect(find_member, &ClosedBillSearch::numberTyped, this, [this](const QString &text) {
        if (load(text.trimmed()))
            backToLines();
        else
            find_member->focusSearch();
    });
    connect(find_member, &ClosedBillSearch::numberChosen, this, [this](const QString &number) {
        if (load(number))
            backToLines();
    });
    // The figures follow every key.
    connect(EditWholeBill, &QLineEdit::textChanged, this, &Tdebt_note::showFigures);
    // The reason, its note and the date also refresh the figures, because the refusal from workOut
    // can depend on them.
    connect(EditReasonNote, &QLineEdit::textChanged, this, &Tdebt_note::showFigures);
    connect(ComboReason, &QComboBox::currentIndexChanged, this, &Tdebt_note::showFigures);
    connect(PickerDate->edit, &QLineEdit::textChanged, this, &Tdebt_note::showFigures);
}

// ---- opening -----------------------------------------------------------------------

void Tdebt_note::showEvent(QShowEvent *event)
{
    // Called on every show; the firstActivation flag in FormActivate makes the setup run once.
    QWidget::showEvent(event);
    FormActivate();
}

void Tdebt_note::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    // Checked here too: a window opened by anything but the menu is refused all the same.
    if (!MenuPermissions::keepOpenIfAllowed(*this, QStringLiteral("Tdebt_note"), BillKind(), context.state, context.dialogs))
        return;
    try {
        // Without a store the window is disabled, and every handler that needs the store returns
        // early when it is null.
        store = std::make_unique<NoteStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        setEnabled(false);
        return;
    }
    // Clearing sets the note's date to today and focuses the invoice box.
    clearNote();
}

void Tdebt_note::ButtonCloseClick() { close(); }

// ---- the kind ----------------------------------------------------------------------

NoteKind Tdebt_note::kind() const { return RadioDebit->isChecked() ? NoteKind::Debit : NoteKind::Credit; }

void Tdebt_note::kindChanged()
{
    const bool credit = kind() == NoteKind::Credit;
    {
        // Blocked so emptying and refilling the list doesn't call showFigures for each step;
        // showFigures runs once at the end. Index −1 leaves no reason chosen.
        const QSignalBlocker quiet(ComboReason);
        ComboReason->clear();
        ComboReason->addItems(notekind::reasons(kind()));
        ComboReason->setCurrentIndex(-1);
    }
    LabelWholeBill->setText(credit ? QStringLiteral("ลดราคาทั้งใบ (ก่อนภาษี)") : QStringLiteral("เพิ่มราคาทั้งใบ (ก่อนภาษี)"));
    // Goods come back only on a credit note.
    for (QLineEdit *returned : returnedBoxes) {
        if (!credit)
            returned->clear();
        returned->setEnabled(credit);
    }
    // The Enter order is rebuilt because disabled returned-unit boxes are left out of it.
    orderFields();
    showFigures();
}

// ---- the invoice -------------------------------------------------------------------

void Tdebt_note::EditInvoiceKeyPressEnter()
{
    // On failure, load has already focused the invoice box for a refusal or shown the error.
    if (load(EditInvoice->text().trimmed()))
        focusField(firstBox());
}

QWidget *Tdebt_note::firstBox() const
{
    // With no lines, or no invoice loaded, typing starts at the whole-bill box. On a debit note
    // the returned-unit boxes are disabled, so typing starts at the first price box.
    if (priceBoxes.isEmpty())
        return EditWholeBill;
    return kind() == NoteKind::Credit ? returnedBoxes.first() : priceBoxes.first();
}

bool Tdebt_note::load(const QString &number)
{
    if (!store)
        return false;
    try {
        // loaded is replaced only when invoice() returns. After a refusal or database error, the
        // previous invoice and its grid stay as they were.
        loaded = store->invoice(number);
    } catch (const Refused &refused) {
        context.dialogs.message(refused.message());
        focusField(EditInvoice);
        return false;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    // A new invoice empties the whole-bill amount, but keeps the reason, its note, the date and
    // the kind.
    EditWholeBill->clear();
    showInvoice();
    return true;
}

void Tdebt_note::showInvoice()
{
    // With nothing loaded, the same path shows an empty invoice: it blanks the invoice box and
    // labels and leaves the grid with zero rows.
    const NoteInvoice shown = loaded.value_or(NoteInvoice());
    EditInvoice->setText(shown.billNo);
    LabelInvoiceDate->setText(loaded ? thai::DateToThai(shown.billDate) : QString());
    LabelParty->setText(loaded ? QString(shown.partyNo + QStringLiteral("  ") + shown.partyName).trimmed() : QString());
    LabelValue->setText(loaded ? FormatSatang(shown.currentValue) : QString());

    GridLines->clearContents();
    GridLines->setRowCount(int(shown.lines.size()));
    // The box lists are refilled in row order, so index i in returnedBoxes, priceBoxes and
    // loaded->lines always refers to the same line; typed() and orderFields rely on this.
    returnedBoxes.clear();
    priceBoxes.clear();
    const bool credit = kind() == NoteKind::Credit;
    for (int i = 0; i < shown.lines.size(); ++i) {
        const InvoiceLine &line = shown.lines[i];
        setCell(GridLines, i, Code, line.productNo);
        setCell(GridLines, i, Name, line.productName);
        setCell(GridLines, i, Sold, numberText(line.qty), true);
        setCell(GridLines, i, ReturnedBefore, numberText(line.returned), true);
        setCell(GridLines, i, UnitPrice, FormatNumber(line.price, Fmt::Money), true);
        setCell(GridLines, i, LineTotal, FormatNumber(line.total, Fmt::Money), true);
        QLineEdit *returned = cellBox(QStringLiteral("EditReturned%1").arg(i), GridLines);
        returned->setEnabled(credit);
        // The placeholder shows the units still returnable, never below 0.
        returned->setPlaceholderText(numberText(std::max(0.0, line.remaining())));
        QLineEdit *price = cellBox(QStringLiteral("EditPrice%1").arg(i), GridLines);
        // The placeholder is the current price, so an empty box means the price is unchanged;
        // typed() skips empty boxes.
        price->setPlaceholderText(FormatNumber(line.price, Fmt::Money));
        GridLines->setCellWidget(i, ReturnedNow, returned);
        GridLines->setCellWidget(i, CorrectPrice, price);
        connect(returned, &QLineEdit::textChanged, this, &Tdebt_note::showFigures);
        connect(price, &QLineEdit::textChanged, this, &Tdebt_note::showFigures);
        returnedBoxes.append(returned);
        priceBoxes.append(price);
    }
    orderFields();
    showFigures();
}

void Tdebt_note::orderFields()
{
    // The previous navigator is deleted first so only one is ever installed; on the first call it
    // is null, which delete allows.
    delete navigator;
    navigator = nullptr;
    QList<QWidget *> fields;
    for (int i = 0; i < priceBoxes.size(); ++i) {
        // Disabled returned-unit boxes (debit notes) are skipped, so Enter goes from price box to
        // price box.
        if (returnedBoxes[i]->isEnabled())
            fields.append(returnedBoxes[i]);
        fields.append(priceBoxes[i]);
    }
    fields << EditWholeBill << ComboReason << EditReasonNote << PickerDate->edit;
    navigator = new EnterKeyNavigator(fields, ButtonSave, this);
    // Tab walks the same way.
    QWidget *previous = EditInvoice;
    for (QWidget *field : fields) {
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, ButtonSave);
}

void Tdebt_note::ButtonPickClick()
{
    if (!store)
        return;
    // The list opens around the loaded invoice. Otherwise it asks for one number from the end;
    // value(0) gives an empty string if there are no invoices.
    QString around = loaded ? loaded->billNo : QString();
    if (around.isEmpty()) {
        // The list opens at the latest invoice.
        try {
            around = store->invoiceNumbersNextTo(QString(), 1, true).value(0);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
            return;
        }
    }
    // The page is switched before opening so the list is visible when it takes focus.
    Pages->setCurrentWidget(find_member);
    find_member->open(around);
}

QStringList Tdebt_note::invoicePage(const QString &bound, bool earlier)
{
    if (!store)
        return {};
    try {
        // A database error is shown, and the empty list ends the paging.
        return store->invoiceNumbersNextTo(bound, ClosedBillSearch::PageSize, earlier);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return {};
    }
}

void Tdebt_note::backToLines()
{
    Pages->setCurrentWidget(PageLines);
    // The cast gives both branches of ?: the same type.
    focusField(loaded ? firstBox() : static_cast<QWidget *>(EditInvoice));
}

// ---- the figures -------------------------------------------------------------------

Tdebt_note::Typed Tdebt_note::typed() const
{
    Typed typed;
    NoteInput &input = typed.input;
    input.kind = kind();
    input.billNo = loaded ? loaded->billNo : QString();
    input.date = PickerDate->date();
    // With no reason chosen (index −1), an empty reason is passed to the store.
    input.reason = ComboReason->currentIndex() >= 0 ? ComboReason->currentText() : QString();
    input.reasonNote = EditReasonNote->text();
    input.user = context.state.LoginName;
    input.now = context.clock.now();
    // The number in a box, or nothing for an empty box; a refusal names the box.
    const auto read = [&typed](QLineEdit *box, const QString &caption) -> std::optional<double> {
        // Once a problem is recorded, every later box returns nothing, so the first bad box is the
        // one reported. An empty box means no change from that box.
        if (!typed.problem.isEmpty() || box->text().trimmed().isEmpty())
            return std::nullopt;
        const std::optional<double> value =
            ParseTypedNumber(box->text(), NumberRange::nonNegativeAmount(), caption, &typed.problem);
        if (!value)
            typed.badBox = box;
        return value;
    };
    using Kind = NoteChange::Kind;
    // Each line can give up to two changes, a Return and then a Price; e.g. 2 units returned and a
    // price of 90 give two entries for the same lineId. The loop stops at whichever of
    // loaded->lines and priceBoxes is shorter.
    for (int i = 0; loaded && i < loaded->lines.size() && i < priceBoxes.size(); ++i) {
        const InvoiceLine &line = loaded->lines[i];
        if (returnedBoxes[i]->isEnabled())
            if (const auto units = read(returnedBoxes[i], QStringLiteral("จำนวนที่รับคืนของ ") + line.productName))
                input.changes.append({.kind = Kind::Return, .lineId = line.lineId, .quantity = *units});
        if (const auto price = read(priceBoxes[i], QStringLiteral("ราคาที่ถูกต้องของ ") + line.productName))
            input.changes.append({.kind = Kind::Price, .lineId = line.lineId, .newPrice = *price});
    }
    // The whole-bill amount is read last, so a bad line box is reported before it.
    if (const auto amount = read(EditWholeBill, LabelWholeBill->text()))
        input.changes.append({.kind = Kind::WholeBill, .amount = *amount});
    return typed;
}

void Tdebt_note::clearFigures()
{
    for (QLabel *label : {LabelOldValue, LabelNewValue, LabelDifference, LabelVat, LabelTotal})
        label->clear();
    // The caption is reset, dropping any rate suffix showFigures added.
    LabelVatCaption->setText(QStringLiteral("ภาษีมูลค่าเพิ่ม"));
}

void Tdebt_note::showFigures()
{
    clearFigures();
    // Without an invoice, only NoInvoice is shown and every figure stays blank.
    if (!store || !loaded) {
        LabelRefusal->setText(loaded ? QString() : NoInvoice);
        return;
    }
    const Typed now = typed();
    // If a box can't be parsed, its message replaces the figures, which stay blank.
    if (!now.problem.isEmpty()) {
        LabelRefusal->setText(now.problem);
        return;
    }
    try {
        // The labels are filled only after figures() returns, so a Refused here leaves them all
        // blank.
        const Note note = store->figures(*loaded, now.input);
        LabelOldValue->setText(FormatSatang(note.oldValue));
        LabelNewValue->setText(FormatSatang(note.newValue));
        LabelDifference->setText(FormatSatang(note.difference));
        LabelVat->setText(FormatSatang(note.vat));
        QStringList rates;
        // Distinct positive rates, compared as text, appear in line order. Rates 7, 7 and 0 give
        // the suffix "7%"; rates 7 and 10 give "7%, 10%", because the join adds "%, " between them
        // and a final '%' follows.
        for (const NoteLine &line : note.lines)
            if (line.taxRate > 0 && !rates.contains(numberText(line.taxRate)))
                rates << numberText(line.taxRate);
        if (!rates.isEmpty())
            LabelVatCaption->setText(QStringLiteral("ภาษีมูลค่าเพิ่ม ") + rates.join(QStringLiteral("%, ")) + QLatin1Char('%'));
        LabelTotal->setText(FormatSatang(note.total()));
        // What is left to choose or type before the note can be saved.
        store->workOut(*loaded, now.input);
        LabelRefusal->clear();
    } catch (const Refused &refused) {
        LabelRefusal->setText(refused.message());
    }
}

// ---- saving ------------------------------------------------------------------------

void Tdebt_note::ButtonSaveClick()
{
    if (!store)
        return;
    if (!loaded) {
        context.dialogs.message(NoInvoice);
        focusField(EditInvoice);
        return;
    }
    QDate date;
    // A blank date is passed on to the store; only non-blank text that can't be read stops here.
    if (!PickerDate->readDate(date) && !PickerDate->edit->text().trimmed().isEmpty()) {
        focusField(PickerDate->edit);
        return;
    }
    const Typed now = typed();
    if (!now.problem.isEmpty()) {
        context.dialogs.message(now.problem);
        focusField(now.badBox);
        return;
    }
    const QString title = notekind::title(now.input.kind);
    Note note;
    try {
        // Worked out again at save time to get the figures and invoice number shown in the
        // confirmation.
        note = store->workOut(*loaded, now.input);
    } catch (const Refused &refused) {
        context.dialogs.message(refused.message());
        return;
    }
    if (!context.dialogs.confirm(QStringLiteral("บันทึก%1ของใบกำกับภาษี %2\nผลต่าง %3 บาท ภาษี %4 บาท รวม %5 บาท ?")
                                     .arg(title, note.billNo, FormatSatang(note.difference), FormatSatang(note.vat), FormatSatang(note.total()))))
        return;
    Note saved;
    try {
        // Only the input goes to save, not the loaded invoice.
        saved = store->save(now.input);
    } catch (const Refused &refused) {
        // Another user's note on the invoice meanwhile: what is left is read again.
        context.dialogs.message(refused.message());
        return;
    } catch (const DbError &error) {
        tellRefusedWrite(context.dialogs, error, Locked);
        return;
    }
    try {
        // A false result means the note was saved but not printed. Either way, and after a
        // printing error too, the form clears because the note is already saved.
        if (!context.billPrinter.printNote(saved.noteNo, context.preview, BillPrinting::Issue))
            context.dialogs.message(QStringLiteral("บันทึก%1เลขที่ %2 แล้ว แต่ไม่ได้พิมพ์: "
                                                   "ยังไม่ได้เลือกรูปแบบการพิมพ์ใบสำคัญที่ตั้งค่าระบบงาน")
                                        .arg(title, saved.noteNo));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    // clearNote doesn't touch LabelSaved, so the saved number is set after it and stays until
    // Clear is pressed.
    clearNote();
    LabelSaved->setText(QStringLiteral("บันทึก%1เลขที่ %2 แล้ว").arg(title, saved.noteNo));
}

void Tdebt_note::ButtonClearClick()
{
    clearNote();
    LabelSaved->clear();
}

void Tdebt_note::clearNote()
{
    // Resetting loaded before showInvoice empties the grid and labels; the chosen kind is kept.
    loaded.reset();
    Pages->setCurrentWidget(PageLines);
    EditWholeBill->clear();
    EditReasonNote->clear();
    ComboReason->setCurrentIndex(-1);
    PickerDate->setDate(context.clock.today());
    showInvoice();
    focusField(EditInvoice);
}
