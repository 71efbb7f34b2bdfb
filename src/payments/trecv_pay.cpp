/*
 * Implements the debt-collection window. A customer is chosen by code or through the party finder,
 * their open bills fill a grid, and one payment is split over those bills before PaymentStore
 * records it and a receipt is printed. The stores are created on first show, after the permission
 * check. Edits to the total amount, a row's boxes, the tick column or the withholding checkbox
 * rewrite the other fields, then call showFigures, which rereads everything through typed() and
 * updates the totals, the refusal text and the PromptPay QR. The filling flag keeps ticks set by
 * code from re-entering tickChanged.
 */
#include "payments/trecv_pay.h"

#include "billcore/money.h"
#include "bills/billstore.h"
#include "bills/partyfinder.h"
#include "bills/writerefusal.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "common/typednumber.h"
#include "data/dberror.h"
#include "payments/paymentterms.h"
#include "payments/qrview.h"
#include "payments/receiving.h"
#include "printouts/billprint.h"
#include "registers/registerform.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"
#include "widgets/menucontrol.h"
#include "widgets/menupermissions.h"
#include "widgets/thaidateedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace formwidgets;

namespace {

const QString Caption = QStringLiteral("รับชำระหนี้");
// Passed to tellRefusedWrite when saving a payment hits a database error.
const QString &Locked = LockedByAnotherUser;
const QString NoCustomer = QStringLiteral("กรุณาระบุรหัสลูกค้าแล้วกด Enter หรือค้นหาจากรายการ");

// Column indexes of GridBills. ColumnCount is the number of columns and must match the headers and
// the widths array in buildForm.
enum Column { Tick, BillNo, BillDate, DueDate, Charged, Paid, Due, Overdue, Share, Withholding, ColumnCount };

} // namespace

Trecv_pay::Trecv_pay(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("Trecv_pay"));
    setWindowTitle(Caption);
    // The widget is deleted when the user closes it, which also releases its stores.
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls must exist before connectControls wires up their signals.
    buildForm();
    connectControls();
}

Trecv_pay::~Trecv_pay() = default;

// ---- the form ----------------------------------------------------------------------

void Trecv_pay::buildForm()
{
    EditCustomer = box("EditCustomer", 150);
    ButtonFind = button("ButtonFind", QStringLiteral("ค้นหา..."));
    LabelCustomer = named(new QLabel, "LabelCustomer");
    LabelOwed = amountLabel("LabelOwed", 110);
    LabelLimit = named(new QLabel, "LabelLimit");
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("ลูกค้า")));
    top->addWidget(EditCustomer);
    top->addWidget(ButtonFind);
    top->addWidget(LabelCustomer, 1);
    top->addWidget(new QLabel(QStringLiteral("ค้างชำระรวม")));
    top->addWidget(LabelOwed);
    top->addSpacing(12);
    top->addWidget(LabelLimit);

    GridBills = grid("GridBills", {QStringLiteral("ชำระ"), QStringLiteral("เลขที่บิล"), QStringLiteral("วันที่"),
                                   QStringLiteral("ครบกำหนด"), QStringLiteral("ยอดบิล"), QStringLiteral("ชำระแล้ว"),
                                   QStringLiteral("ค้างชำระ"), QStringLiteral("เกินกำหนด (วัน)"),
                                   QStringLiteral("ยอดรับชำระ"), QStringLiteral("หัก ณ ที่จ่าย")});
    // Holds one width per column, in Column order, ColumnCount entries in all.
    const int widths[] = {45, 115, 85, 85, 100, 100, 100, 95, 110, 110};
    for (int i = 0; i < ColumnCount; ++i)
        GridBills->setColumnWidth(i, widths[i]);
    GridBills->horizontalHeader()->setStretchLastSection(false);
    GridBills->setMinimumSize(1000, 200);
    // The bill grid and the party finder share one stacked area. Only one shows at a time; the
    // customer search and backFromFinder switch between them.
    find_member = new PartyFinder(context.dialogs);
    Pages = named(new QStackedWidget, "Pages");
    Pages->addWidget(GridBills);
    Pages->addWidget(find_member);

    EditAmount = numberBox("EditAmount");
    ComboMethod = named(new QComboBox, "ComboMethod");
    // Each item carries the method's code as its data, which typed() and showQr read back.
    for (const PayMethod method : paymethod::all())
        ComboMethod->addItem(paymethod::caption(method), paymethod::code(method));
    EditReference = box("EditReference", 200);
    EditReference->setMaxLength(30);
    PickerDate = named(new ThaiDateEdit(context.dialogs), "PickerDate");
    CheckWithholding = named(new QCheckBox(QStringLiteral("ลูกค้าหักภาษี ณ ที่จ่าย 3%")), "CheckWithholding");
    EditCertificate = box("EditCertificate", 200);
    EditCertificate->setMaxLength(30);
    auto *entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("ยอดรับชำระ")), 0, 0);
    entry->addWidget(EditAmount, 0, 1, Qt::AlignLeft);
    entry->addWidget(new QLabel(QStringLiteral("วิธีชำระ")), 1, 0);
    entry->addWidget(ComboMethod, 1, 1, Qt::AlignLeft);
    entry->addWidget(new QLabel(QStringLiteral("เลขที่อ้างอิง")), 2, 0);
    entry->addWidget(EditReference, 2, 1, Qt::AlignLeft);
    entry->addWidget(new QLabel(QStringLiteral("วันที่รับชำระ")), 3, 0);
    entry->addWidget(PickerDate, 3, 1, Qt::AlignLeft);
    entry->addWidget(CheckWithholding, 4, 1);
    entry->addWidget(new QLabel(QStringLiteral("เลขที่หนังสือรับรอง (50 ทวิ)")), 5, 0);
    entry->addWidget(EditCertificate, 5, 1, Qt::AlignLeft);
    entry->setColumnStretch(2, 1);

    QrPromptPay = new QrView;
    QrPromptPay->setObjectName(QStringLiteral("QrPromptPay"));
    QrPromptPay->setFixedSize(170, 170);
    LabelQr = named(new QLabel, "LabelQr");
    LabelQr->setAlignment(Qt::AlignCenter);
    keepPlaceWhenHidden(QrPromptPay);
    auto *qr = new QVBoxLayout;
    qr->addWidget(QrPromptPay, 0, Qt::AlignHCenter);
    qr->addWidget(LabelQr);
    qr->addStretch();

    LabelTotal = amountLabel("LabelTotal", 130);
    QFont strong = LabelTotal->font();
    strong.setBold(true);
    strong.setPointSizeF(strong.pointSizeF() * 1.3);
    LabelTotal->setFont(strong);
    LabelWithheld = amountLabel("LabelWithheld", 130);
    auto *figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("รวมรับชำระ")), 0, 0, Qt::AlignRight);
    figures->addWidget(LabelTotal, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("ภาษีหัก ณ ที่จ่าย")), 1, 0, Qt::AlignRight);
    figures->addWidget(LabelWithheld, 1, 1);
    LabelRefusal = named(new QLabel, "LabelRefusal");
    LabelRefusal->setWordWrap(true);
    LabelRefusal->setStyleSheet(QStringLiteral("color: #b00000;"));
    LabelSaved = named(new QLabel, "LabelSaved");
    auto *notes = new QVBoxLayout;
    notes->addLayout(figures);
    notes->addWidget(LabelRefusal);
    notes->addWidget(LabelSaved);
    notes->addStretch();

    ButtonSave = button("ButtonSave", QStringLiteral("บัน&ทึกและพิมพ์ใบเสร็จ"));
    ButtonClear = button("ButtonClear", QStringLiteral("&ล้าง"));
    ButtonClose = button("ButtonClose", QStringLiteral("เ&ลิก"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {ButtonSave, ButtonClear, ButtonClose}) {
        b->setMinimumWidth(150);
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *bottom = new QHBoxLayout;
    bottom->addLayout(entry, 1);
    bottom->addLayout(qr);
    bottom->addSpacing(12);
    bottom->addLayout(notes);
    bottom->addSpacing(12);
    bottom->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Pages, 1);
    layout->addLayout(bottom);
}

void Trecv_pay::connectControls()
{
    connect(EditCustomer, &QLineEdit::returnPressed, this, &Trecv_pay::EditCustomerKeyPressEnter);
    connect(ButtonFind, &QPushButton::clicked, this, &Trecv_pay::ButtonFindClick);
    connect(ButtonSave, &QPushButton::clicked, this, &Trecv_pay::ButtonSaveClick);
    connect(ButtonClear, &QPushButton::clicked, this, &Trecv_pay::ButtonClearClick);
    connect(ButtonClose, &QPushButton::clicked, this, &Trecv_pay::ButtonCloseClick);
    connect(find_member, &PartyFinder::backClicked, this, &Trecv_pay::backFromFinder);
    connect(find_member, &PartyFinder::newPartyWanted, this, [this](int column, const QString &text) {
        // A customer not in the register owes nothing yet: the register opens to add one.
        if (auto *form = qobject_cast<RegisterForm *>(context.menu.openWindow(QStringLiteral("TRef_Cust_Part"))))
            form->addRecordWith(column, text);
    });
    // Only the tick column reacts, and only to the user's clicks. filling is set whenever code
    // builds rows or sets ticks, so those changes do not run tickChanged and overwrite the boxes.
    connect(GridBills, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!filling && item->column() == Tick)
            tickChanged(item->row());
    });
    // textEdited rather than textChanged, so that showFigures(true) writing the total back through
    // setMoney does not spread it again.
    connect(EditAmount, &QLineEdit::textEdited, this, &Trecv_pay::amountEdited);
    connect(CheckWithholding, &QCheckBox::toggled, this, &Trecv_pay::withholdingToggled);
    // A change of method or certificate only refreshes the figures and the QR; the boxes keep
    // their values.
    connect(ComboMethod, &QComboBox::currentIndexChanged, this, [this] { showFigures(false); });
    connect(EditCertificate, &QLineEdit::textChanged, this, [this] { showFigures(false); });
}

// ---- opening -----------------------------------------------------------------------

void Trecv_pay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void Trecv_pay::FormActivate()
{
    // Runs only once per window: showEvent comes again whenever the window is shown after being
    // hidden, but the stores and the form reset belong to the first time.
    if (!firstActivation)
        return;
    firstActivation = false;
    // Checked here too: a window opened by anything but the menu is refused all the same.
    if (!MenuPermissions::keepOpenIfAllowed(*this, QStringLiteral("Trecv_pay"), BillKind(), context.state, context.dialogs))
        return;
    // When the permission check refuses, the stores stay null, so every handler that tests store
    // or parties does nothing. A database error here disables the whole window.
    try {
        store = std::make_unique<PaymentStore>(context.location);
        parties = std::make_unique<BillStore>(context.location, BillKind(1));
        // The PromptPay ID is read once per window and is not read again.
        shopId = paymentterms::promptPayId(store->connection());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        setEnabled(false);
        return;
    }
    find_member->setStore(parties.get(), {QStringLiteral("เลขทะเบียน"), QStringLiteral("ชื่อเจ้าของ"),
                                          QStringLiteral("ลูกค้า"), QStringLiteral("ลูกค้าใหม่")});
    PickerDate->setDate(context.clock.today());
    // forgetCustomer shows the empty grid through showBills, which also sets the tab order and the
    // no-customer message.
    forgetCustomer();
    focusField(EditCustomer);
}

void Trecv_pay::ButtonCloseClick() { close(); }

// ---- the customer ------------------------------------------------------------------

void Trecv_pay::EditCustomerKeyPressEnter()
{
    // Nothing runs before FormActivate has made the stores.
    if (!parties)
        return;
    const QString code = EditCustomer->text().trimmed();
    std::optional<BillParty> party;
    try {
        // An empty code skips the lookup and goes straight to the search.
        if (!code.isEmpty())
            party = parties->party(code);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (party) {
        load(party->no);
        return;
    }
    // Not a code of the register: the search, from the customer the text begins.
    Pages->setCurrentWidget(find_member);
    find_member->search(code, false);
}

void Trecv_pay::ButtonFindClick()
{
    if (!parties)
        return;
    Pages->setCurrentWidget(find_member);
    // The search starts from the customer already loaded, or from nothing when there is none.
    find_member->search(partyNo, false);
}

void Trecv_pay::backFromFinder()
{
    Pages->setCurrentWidget(GridBills);
    // Coming back with no party chosen keeps whatever customer and typed values were already
    // there.
    const std::optional<BillParty> chosen = find_member->currentParty();
    if (chosen)
        load(chosen->no);
    else
        focusField(EditCustomer);
}

// Returns false, and leaves the current customer, bills and typed values untouched, when the
// lookup fails or finds no one; only success replaces them.
bool Trecv_pay::load(const QString &no)
{
    if (!store || !parties)
        return false;
    std::optional<BillParty> party;
    std::optional<qint64> limit;
    QList<BillDue> owed;
    try {
        // The party, its bills and its credit limit are all read in one try, so a failure in any
        // of them changes nothing on screen.
        party = parties->party(no);
        if (party) {
            owed = store->openBills(party->no);
            limit = store->creditLimit(party->no);
        }
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    if (!party) {
        context.dialogs.message(QStringLiteral("ไม่พบลูกค้ารหัส %1 ในทะเบียน").arg(no));
        focusField(EditCustomer);
        return false;
    }
    partyNo = party->no;
    bills = owed;
    EditCustomer->setText(party->no);
    LabelCustomer->setText(party->name);
    qint64 total = 0;
    for (const BillDue &bill : std::as_const(bills))
        total += bill.due();
    LabelOwed->setText(FormatSatang(total));
    LabelLimit->setText(limit ? QStringLiteral("วงเงินเครดิต %1").arg(FormatSatang(*limit)) : QString());
    context.state.LastCustNo = party->no;
    // showBills clears the amount, reference, certificate and withholding tick, so a newly loaded
    // customer starts with nothing typed.
    showBills();
    if (bills.isEmpty()) {
        LabelRefusal->setText(QStringLiteral("ลูกค้ารหัส %1 ไม่มีบิลค้างชำระ").arg(party->no));
        focusField(EditCustomer);
    } else {
        focusField(EditAmount);
    }
    return true;
}

// The payment date and the saved-receipt note are left as they are; ButtonClearClick resets those
// too.
void Trecv_pay::forgetCustomer()
{
    partyNo.clear();
    bills.clear();
    EditCustomer->clear();
    LabelCustomer->clear();
    LabelOwed->clear();
    LabelLimit->clear();
    showBills();
}

void Trecv_pay::showBills()
{
    // filling stays set while the rows are built, so the tick items added below do not trigger
    // tickChanged through itemChanged.
    filling = true;
    Pages->setCurrentWidget(GridBills);
    GridBills->clearContents();
    GridBills->setRowCount(int(bills.size()));
    // The box lists are rebuilt below in row order, so index i always matches bills[i] and grid
    // row i.
    shareBoxes.clear();
    whtBoxes.clear();
    const QDate today = context.clock.today();
    for (int i = 0; i < bills.size(); ++i) {
        const BillDue &bill = bills[i];
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        GridBills->setItem(i, Tick, tick);
        setCell(GridBills, i, BillNo, bill.billNo);
        setCell(GridBills, i, BillDate, thai::DateToThai(bill.billDate));
        setCell(GridBills, i, DueDate, bill.dueDate.isValid() ? thai::DateToThai(bill.dueDate) : QString());
        setCell(GridBills, i, Charged, FormatSatang(bill.charged()), true);
        // Paid shows the money received plus the tax withheld, since both settle the bill.
        setCell(GridBills, i, Paid, FormatSatang(bill.paid + bill.withheld), true);
        setCell(GridBills, i, Due, FormatSatang(bill.due()), true);
        // Overdue days are counted against the clock's today, not against the payment date picked
        // below.
        const int late = receiving::daysOverdue(bill, today);
        setCell(GridBills, i, Overdue, late > 0 ? QString::number(late) : QString(), true);
        QLineEdit *share = cellBox(QStringLiteral("EditShare%1").arg(i), GridBills);
        QLineEdit *wht = cellBox(QStringLiteral("EditWht%1").arg(i), GridBills);
        // The placeholder shows the withholding offer while the box is still empty, so the user
        // can see what ticking with withholding would fill in.
        wht->setPlaceholderText(FormatSatang(receiving::withholdingOffer(bill)));
        GridBills->setCellWidget(i, Share, share);
        GridBills->setCellWidget(i, Withholding, wht);
        // Typing in either box of row i ticks or unticks that row through shareEdited; i is
        // captured by value.
        connect(share, &QLineEdit::textEdited, this, [this, i] { shareEdited(i); });
        connect(wht, &QLineEdit::textEdited, this, [this, i] { shareEdited(i); });
        shareBoxes.append(share);
        whtBoxes.append(wht);
    }
    filling = false;
    EditAmount->clear();
    EditReference->clear();
    EditCertificate->clear();
    {
        // The signal is blocked so that unticking does not run withholdingToggled over the new
        // rows.
        const QSignalBlocker quiet(CheckWithholding);
        CheckWithholding->setChecked(false);
    }
    // The tab order is rebuilt because the row boxes are new widgets.
    orderFields();
    // false, because the amount box was just cleared and must stay empty.
    showFigures(false);
}

// ---- the shares --------------------------------------------------------------------

bool Trecv_pay::ticked(int row) const
{
    // A row with no tick item counts as unticked.
    const QTableWidgetItem *item = GridBills->item(row, Tick);
    return item && item->checkState() == Qt::Checked;
}

void Trecv_pay::setTicked(int row, bool on)
{
    // Guarded by filling, so a tick set from code does not call tickChanged, which would overwrite
    // what was just typed or spread.
    filling = true;
    if (QTableWidgetItem *item = GridBills->item(row, Tick))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    filling = false;
}

void Trecv_pay::setMoney(QLineEdit *box, qint64 satang)
{
    // Zero and negative amounts leave the box empty rather than showing 0.00; typed() reads an
    // empty box as 0.
    if (satang > 0)
        box->setText(FormatSatang(satang));
    else
        box->clear();
}

qint64 Trecv_pay::room(int row) const
{
    const BillDue &bill = bills[row];
    // With withholding on, the cash a bill can take drops by its offer. Example: due 107000 satang
    // with an offer of 3000 gives a room of 104000.
    return bill.due() - (CheckWithholding->isChecked() ? receiving::withholdingOffer(bill) : 0);
}

void Trecv_pay::tickChanged(int row)
{
    // Ticked: the whole of what the bill owes; unticked: nothing of it.
    const bool on = ticked(row);
    // The withholding box is set to the offer and the share to the room, so together they make
    // exactly what the bill owes.
    setMoney(whtBoxes[row], on && CheckWithholding->isChecked() ? receiving::withholdingOffer(bills[row]) : 0);
    setMoney(shareBoxes[row], on ? room(row) : 0);
    // true: the amount box is rewritten to the new total of the shares.
    showFigures(true);
}

void Trecv_pay::shareEdited(int row)
{
    // A row counts as chosen when either box holds any text, even text that is not a number;
    // typed() reports that text later.
    const bool typedIn = !shareBoxes[row]->text().trimmed().isEmpty() || !whtBoxes[row]->text().trimmed().isEmpty();
    setTicked(row, typedIn);
    showFigures(true);
}

void Trecv_pay::amountEdited()
{
    const QString text = EditAmount->text().trimmed();
    qint64 amount = 0;
    if (!text.isEmpty()) {
        const std::optional<double> typedAmount =
            ParseTypedNumber(text, NumberRange::nonNegativeAmount(), QStringLiteral("ยอดรับชำระ"));
        // While the amount can't be read, the rows keep their earlier shares.
        if (!typedAmount) {
            showFigures(false); // says what is wrong with it
            return;
        }
        amount = rounding::satang(*typedAmount);
    }
    // The rooms are taken after withholding. Example in baht: with it on, 1000 spread over bills
    // owing 600 and 800 with offers of 18 and 24 gives rooms of 582 and 776, so the shares are 582
    // and 418.
    QList<qint64> rooms;
    for (int i = 0; i < bills.size(); ++i)
        rooms.append(room(i));
    const QList<qint64> shares = receiving::spreadOldestFirst(rooms, amount);
    for (int i = 0; i < bills.size(); ++i) {
        // A bill is ticked and given its withholding only when some of the amount reaches it. Any
        // excess over all rooms stays on the last row, whose share may then exceed its room.
        const bool on = shares[i] > 0;
        setTicked(i, on);
        setMoney(shareBoxes[i], shares[i]);
        setMoney(whtBoxes[i], on && CheckWithholding->isChecked() ? receiving::withholdingOffer(bills[i]) : 0);
    }
    // false: the amount stays exactly as the user typed it, not reformatted.
    showFigures(false);
}

void Trecv_pay::withholdingToggled(bool on)
{
    // The tax withheld settles part of each bill ticked: the money for a bill paid in
    // full comes down by it, and goes back up when the customer withholds nothing.
    const auto satangIn = [](QLineEdit *box) -> std::optional<qint64> {
        if (box->text().trimmed().isEmpty())
            return 0;
        const std::optional<double> value = ParseTypedNumber(box->text(), NumberRange::nonNegativeAmount(), QString());
        return value ? std::optional<qint64>(rounding::satang(*value)) : std::nullopt;
    };
    for (int i = 0; i < bills.size(); ++i) {
        if (!ticked(i))
            continue;
        const std::optional<qint64> share = satangIn(shareBoxes[i]);
        const std::optional<qint64> withheld = satangIn(whtBoxes[i]);
        // The withholding box is rewritten even when the share box can't be read.
        setMoney(whtBoxes[i], on ? receiving::withholdingOffer(bills[i]) : 0);
        if (!share || !withheld)
            continue; // a box that holds no number stays for the user to correct
        // A bill that was covered in full stays covered under the new room; otherwise the share is
        // only capped. Example: due 1000 baht, offer 30, share 1000 with an empty withholding box.
        // Turning withholding on gives a share of 970 with 30 withheld, and turning it off again
        // gives 1000.
        const bool inFull = *share + *withheld >= bills[i].due();
        setMoney(shareBoxes[i], inFull ? room(i) : std::min(*share, room(i)));
    }
    showFigures(true);
}

// ---- the figures -------------------------------------------------------------------

Trecv_pay::Typed Trecv_pay::typed() const
{
    // Reads every field and changes none. Only the first unreadable box is reported, because once
    // a problem is set, read returns 0 straight away.
    Typed typed;
    PaymentInput &input = typed.input;
    input.partyNo = partyNo;
    // The picked date is joined with the clock's current time of day.
    input.at = QDateTime(PickerDate->date(), context.clock.now().time());
    // An unknown method code falls back to cash.
    input.method = paymethod::fromCode(ComboMethod->currentData().toString()).value_or(PayMethod::Cash);
    input.reference = EditReference->text().trimmed();
    input.certificate = EditCertificate->text().trimmed();
    input.user = context.state.LoginName;
    const auto read = [&typed](QLineEdit *box, const QString &caption) -> qint64 {
        if (!typed.problem.isEmpty() || box->text().trimmed().isEmpty())
            return 0;
        const std::optional<double> value =
            ParseTypedNumber(box->text(), NumberRange::nonNegativeAmount(), caption, &typed.problem);
        if (!value) {
            typed.badBox = box;
            return 0;
        }
        return rounding::satang(*value);
    };
    for (int i = 0; i < bills.size() && i < shareBoxes.size(); ++i) {
        const qint64 amount = read(shareBoxes[i], QStringLiteral("ยอดรับชำระของบิล ") + bills[i].billNo);
        const qint64 withholding = read(whtBoxes[i], QStringLiteral("ภาษีหัก ณ ที่จ่ายของบิล ") + bills[i].billNo);
        // A row whose boxes read as zero in total, whether empty or unreadable, adds no share.
        if (amount + withholding > 0)
            input.shares.append({bills[i].billNo, amount, withholding});
    }
    return typed;
}

void Trecv_pay::showFigures(bool amountToo)
{
    // Problems in the row boxes come first; the amount box is checked only when those are fine.
    const Typed now = typed();
    QString problem = now.problem;
    if (problem.isEmpty() && !EditAmount->text().trimmed().isEmpty())
        ParseTypedNumber(EditAmount->text(), NumberRange::nonNegativeAmount(), QStringLiteral("ยอดรับชำระ"), &problem);
    if (!problem.isEmpty()) {
        LabelRefusal->setText(problem);
        LabelTotal->clear();
        LabelWithheld->clear();
        // Any problem hides the QR, so no code is shown for an amount that is not settled.
        showQr(0);
        return;
    }
    LabelRefusal->setText(partyNo.isEmpty() ? NoCustomer
                          : bills.isEmpty() ? QStringLiteral("ลูกค้ารหัส %1 ไม่มีบิลค้างชำระ").arg(partyNo)
                                            : QString());
    // The total and the withholding come from the PaymentInput that typed() built, so the labels
    // and the QR match what Save would send.
    const qint64 amount = now.input.amount();
    LabelTotal->setText(FormatSatang(amount));
    LabelWithheld->setText(FormatSatang(now.input.withholding()));
    if (amountToo)
        setMoney(EditAmount, amount);
    showQr(amount);
}

void Trecv_pay::showQr(qint64 amount)
{
    // A QR appears only for a transfer with a shop PromptPay ID and a positive amount, and the
    // code carries that amount.
    const bool transfer = ComboMethod->currentData().toString() == paymethod::code(PayMethod::Transfer);
    if (transfer && shopId && amount > 0) {
        QrPromptPay->setPayload(promptpay::payload(*shopId, amount));
        QrPromptPay->show();
        LabelQr->setText(QStringLiteral("สแกนจ่ายพร้อมเพย์ %1 บาท").arg(FormatSatang(amount)));
        return;
    }
    QrPromptPay->setPayload(QString());
    QrPromptPay->hide();
    // A transfer without a shop ID shows a note about the missing setting; other methods show no
    // note.
    LabelQr->setText(transfer && !shopId ? QStringLiteral("ยังไม่ได้ระบุพร้อมเพย์ที่ข้อมูลสถานประกอบการ") : QString());
}

void Trecv_pay::orderFields()
{
    // The old navigator is deleted before a new one is made, because showBills calls this on every
    // refill.
    delete navigator;
    navigator = new EnterKeyNavigator({EditAmount, ComboMethod, EditReference, PickerDate->edit, EditCertificate},
                                      ButtonSave, this);
    // Tab walks the bills' boxes after the amount, then the rest.
    QList<QWidget *> order{EditCustomer, EditAmount};
    for (int i = 0; i < shareBoxes.size(); ++i)
        order << shareBoxes[i] << whtBoxes[i];
    order << ComboMethod << EditReference << PickerDate->edit << CheckWithholding << EditCertificate << ButtonSave;
    // Each widget is chained to the next, which gives one continuous Tab path.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- saving ------------------------------------------------------------------------

void Trecv_pay::ButtonSaveClick()
{
    if (!store)
        return;
    if (partyNo.isEmpty()) {
        context.dialogs.message(NoCustomer);
        focusField(EditCustomer);
        return;
    }
    QDate date;
    // A date that can't be read stops the save before anything else is checked.
    if (!PickerDate->readDate(date))
        return;
    const Typed now = typed();
    // The first unreadable box is named in the message and given the focus.
    if (!now.problem.isEmpty()) {
        context.dialogs.message(now.problem);
        focusField(now.badBox);
        return;
    }
    const PaymentInput &input = now.input;
    QString question = QStringLiteral("รับชำระจาก %1 %2 บิล ยอด %3 บาท (%4)")
                           .arg(LabelCustomer->text())
                           .arg(input.shares.size())
                           .arg(FormatSatang(input.amount()), paymethod::caption(input.method));
    if (input.withholding() > 0)
        question += QStringLiteral("\nภาษีหัก ณ ที่จ่าย %1 บาท").arg(FormatSatang(input.withholding()));
    // A payment with no shares skips the confirmation and goes to the store as it is; a refusal
    // then shows as a message.
    if (!input.shares.isEmpty() && !context.dialogs.confirm(question + QStringLiteral(" ?")))
        return;
    Payment saved;
    try {
        saved = store->receive(input);
    } catch (const Refused &refused) {
        context.dialogs.message(refused.message());
        return;
    } catch (const DbError &error) {
        tellRefusedWrite(context.dialogs, error, Locked);
        return;
    }
    // Printing is separate from saving: the payment is already stored, so a print error is only
    // reported, and the window still reloads the customer.
    try {
        if (!context.billPrinter.printReceipt(saved.receiptNo, context.preview, BillPrinting::Issue))
            context.dialogs.message(QStringLiteral("บันทึกใบเสร็จรับเงินเลขที่ %1 แล้ว แต่ไม่ได้พิมพ์: "
                                                   "ยังไม่ได้เลือกรูปแบบการพิมพ์ใบสำคัญที่ตั้งค่าระบบงาน")
                                        .arg(saved.receiptNo));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    // What the customer still owes, for the next payment.
    load(partyNo);
    LabelSaved->setText(QStringLiteral("บันทึกใบเสร็จรับเงินเลขที่ %1 แล้ว").arg(saved.receiptNo));
}

void Trecv_pay::ButtonClearClick()
{
    // Unlike loading a customer, Clear also resets the payment date to today and removes the last
    // receipt note.
    forgetCustomer();
    PickerDate->setDate(context.clock.today());
    LabelSaved->clear();
    focusField(EditCustomer);
}
