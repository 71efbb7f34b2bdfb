/*
 * Runs the bill entry window for one bill kind. Choosing a party finds that party's held bill, or
 * starts a new one. The user then adds, edits and deletes its lines in the embedded line editor,
 * and either holds the bill or closes it into a numbered bill. Bill data goes through a BillStore
 * made on first show; payments go through a PaymentStore made on first use. The pages all,
 * find_member and free share PageControl1, and showPage switches them. State shared by the
 * handlers is the party number, held bill number, header id, employee number, read lines and last
 * totals, which forgetBill resets. Closing a service/sale bill asks how it is paid and checks the
 * credit limit before closeBill writes anything, then may open the cash drawer and prints the bill
 * and its receipt.
 */
#include "bills/tfill.h"

#include "bills/firstnumberquestion.h"
#include "bills/writerefusal.h"
#include "billcore/money.h"
#include "common/refused.h"
#include "payments/paymentterms.h"
#include "settings/cashdrawer.h"
#include "settings/serialports.h"
#include "widgets/menupermissions.h"
#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "common/typednumber.h"
#include "printouts/billprint.h"
#include "queue/tque_work.h"
#include "registers/registerform.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace formwidgets;

namespace {

// Put into the bill discount box when a party has no held bill yet.
const QString Zero = QStringLiteral("0");
// A held number starting with this head, closed while the store reports no bills under the head,
// makes holdOrClose ask for the first running number.
const QString HeldHead = QStringLiteral("TEMP");
const QString NotEnoughStock = QStringLiteral("จำนวนไม่เพียงพอ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NoLines = QStringLiteral("ไม่มีรายการให้ปิดบัญชี... ");
const QString ConfirmBill = QStringLiteral("ยืนยันทำรายการนี้ หรือไม่ ?");
// Shown when closeBill throws NumberingError; the bill stays held, so the user can close it again
// later.
const QString NumberingFailed =
    QStringLiteral(" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง");
// Passed to tellRefusedWrite on each failed write: saving a line, holding, closing and taking a
// deposit.
const QString Locked = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
// Loaded into PageControl2 once, on first activation.
const QString PictureFile = QStringLiteral("my_logo2.jpg");
// ButtonDepositClick shows this when the bill has no lines or no held number, and NothingLeft when
// the amount still due is zero or less.
const QString NoDepositLines = QStringLiteral("ยังไม่มีรายการในบิล รับมัดจำไม่ได้");
const QString NothingLeft = QStringLiteral("บิลนี้ได้รับชำระครบแล้ว");

// A function-local static, built on the first call and then shared by every Tfill as the default
// cashDrawerPorts.
const SerialPorts &systemPorts()
{
    static const SystemSerialPorts ports;
    return ports;
}

// What changes with the bill kind (1..4).
struct KindLook
{
    QString title;       // followed by the establishment name
    QString partyCode;
    QString partyName;
    QString newParty;
    QString closeButton; // Button14
};

// Kinds other than 2, 3 and 4 get the kind-1 title. The party captions and the close caption
// depend only on isSale.
KindLook lookOf(const BillKind &kind)
{
    const bool sale = kind.isSale();
    KindLook look;
    switch (kind.number()) {
    case 2: look.title = QStringLiteral(" การบริการ VAT ... สำหรับ "); break;
    case 3: look.title = QStringLiteral(" การนำเข้า No VAT ... สำหรับ "); break;
    case 4: look.title = QStringLiteral(" การนำเข้า VAT ... สำหรับ "); break;
    default: look.title = QStringLiteral(" การบริการ No VAT ... สำหรับ "); break;
    }
    look.partyCode = sale ? QStringLiteral("เลขทะเบียน") : QStringLiteral("รหัสผู้ขาย");
    look.partyName = sale ? QStringLiteral("ชื่อเจ้าของ") : QStringLiteral("ชื่อผู้ขาย");
    look.newParty = sale ? QStringLiteral("ลูกค้าใหม่") : QStringLiteral("ผู้ขายใหม่");
    look.closeButton = sale ? QStringLiteral("ปิดบัญชี / ส่งคืน") : QStringLiteral("ปิดบัญชี");
    return look;
}

// The function keys that hold and close the bill from anywhere in the window.
constexpr Qt::Key HoldKey = Qt::Key_F8;
constexpr Qt::Key CloseKey = Qt::Key_F9;

// Shows the key after the caption and lets it press the button.
void setKeyedCaption(QPushButton *button, const QString &caption, Qt::Key functionKey)
{
    // The caption reads as the text followed by the key's native name in brackets, and the same
    // key becomes the button's shortcut.
    const QKeySequence key(functionKey);
    button->setText(QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    // After the text: setting a text replaces the shortcut by the text's own mnemonic.
    button->setShortcut(key);
}

} // namespace

// The dialog runner and the drawer ports are members, so the modal payment dialog and the serial
// ports can be replaced. The store is not made here but in FormActivate.
Tfill::Tfill(AppContext &context, const BillKind &kind, QWidget *parent)
    : QWidget(parent), runPaymentDialog([](ClosingPaymentDialog &dialog) { return dialog.exec(); }),
      cashDrawerPorts(&systemPorts()), context(context), billKind(kind)
{
    setObjectName(QStringLiteral("Tfill"));
    // Closing deletes the window, so the destructor runs after closeEvent and clears BillEntryOpen
    // a second time.
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    connectControls();
    context.state.BillEntryOpen = true;
}

Tfill::~Tfill()
{
    // Gone without a close (the program ending): the menu may open another one.
    context.state.BillEntryOpen = false;
}

// ---- the form ----------------------------------------------------------------------

void Tfill::buildForm()
{
    // Top bar. The captions of kind 1 are the designed ones; the kind sets its own.
    const KindLook designed = lookOf(BillKind(1));
    // Button16, Label32 and ButtonDeposit are built for every kind; applyKind hides them for
    // stock-in kinds.
    Panel1 = named(new QWidget, "Panel1");
    Button16 = button("Button16", QStringLiteral("คิว"));
    Label32 = named(new QLabel, "Label32");
    // Label32 shows the queue ticket that Tque_work writes into it, at 1.6 times the normal size
    // and in bold.
    QFont queueFont = Label32->font();
    queueFont.setPointSizeF(queueFont.pointSizeF() * 1.6);
    queueFont.setBold(true);
    Label32->setFont(queueFont);
    Label32->setMinimumWidth(70);
    ButtonDeposit = button("ButtonDeposit", QStringLiteral("รับมัดจำ"));
    Button13 = button("Button13", QString());
    // Hold is on F8 and close is on F9, so both work from anywhere in the window.
    setKeyedCaption(Button13, QStringLiteral("พักชั่วคราว"), HoldKey);
    Button14 = button("Button14", QString());
    setKeyedCaption(Button14, designed.closeButton, CloseKey);
    Button3 = button("Button3", QStringLiteral("เ&ลิก"));
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(Button16);
    bar->addWidget(Label32);
    bar->addStretch();
    for (QPushButton *b : {ButtonDeposit, Button13, Button14, Button3}) {
        b->setMinimumWidth(110);
        bar->addWidget(b);
    }

    auto *upper = new QHBoxLayout;
    partyPanel = new PartyPanel;
    partyPanel->setCaptions(designed.partyCode, designed.partyName, designed.newParty);
    // The party panel, the supplier invoice boxes and the service details sit in one row above the
    // header bar.
    upper->addWidget(partyPanel, 0, Qt::AlignTop);
    // The supplier's tax invoice beside the supplier it comes from.
    supplierInvoice = new SupplierInvoiceBoxes(context.dialogs, "Edit22", "Edit23", Qt::Vertical);
    upper->addWidget(supplierInvoice, 0, Qt::AlignTop);

    // Service details, remarks and the stock-in picture share the area right of the party.
    PageControl2 = new ServiceDetails(context.dialogs);
    upper->addWidget(PageControl2, 1);

    // buildLinesPage creates `all` and buildEditorPage creates `free`, so both must run before the
    // addWidget calls. showPage switches by widget, never by index.
    PageControl1 = named(new QStackedWidget, "PageControl1");
    buildLinesPage();
    find_member = new PartyFinder(context.dialogs);
    buildEditorPage();
    PageControl1->addWidget(all);
    PageControl1->addWidget(find_member);
    PageControl1->addWidget(free);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(upper);
    layout->addWidget(buildHeaderBar());
    layout->addWidget(PageControl1);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a window of fixed size
}

// Label17 and Edit9 hold the bill discount; applyKind shows them only for non-VAT kinds.
QWidget *Tfill::buildHeaderBar()
{
    Panel4 = named(new QWidget, "Panel4");
    Edit8 = box("Edit8", 130, true);
    Edit11 = box("Edit11", 100);
    ComboBox1 = named(new QComboBox, "ComboBox1");
    // Editable without insertion: a typed name is never added to the list, and employeeNo turns
    // whatever text is current into a number through the store.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(200);
    Label17 = named(new QLabel(QStringLiteral("ส่วนลดรวม/บาท")), "Label17");
    Edit9 = numberBox("Edit9");
    auto *bar = new QHBoxLayout(Panel4);
    bar->setContentsMargins(0, 4, 0, 4);
    bar->addWidget(new QLabel(QStringLiteral("เลขใบสำคัญ")));
    bar->addWidget(Edit8);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("วันที่")));
    bar->addWidget(Edit11);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("ชื่อพนักงาน")));
    bar->addWidget(ComboBox1);
    bar->addStretch();
    bar->addWidget(Label17);
    bar->addWidget(Edit9);
    return Panel4;
}

void Tfill::buildLinesPage()
{
    all = named(new QWidget, "all");
    // Column 5, the line total, keeps the grid's default width.
    DBGrid4 = grid("DBGrid4", {QStringLiteral("รหัส"), QStringLiteral("ชื่อสินค้า - บริการ"), QStringLiteral("จำนวน"),
                               QStringLiteral("ราคา"), QStringLiteral("ลด %"), QStringLiteral("รวม")});
    DBGrid4->setColumnWidth(0, 110);
    DBGrid4->setColumnWidth(1, 330);
    DBGrid4->setColumnWidth(2, 80);
    DBGrid4->setColumnWidth(3, 110);
    DBGrid4->setColumnWidth(4, 60);
    DBGrid4->setMinimumSize(820, 250);
    Button10 = button("Button10", QStringLiteral("เพิ่มรายการ"));
    Button9 = button("Button9", QStringLiteral("แก้ไข"));
    Button12 = button("Button12", QStringLiteral("ลบ"));
    auto *lineButtons = new QVBoxLayout;
    for (QPushButton *b : {Button10, Button9, Button12}) {
        b->setMinimumWidth(100);
        lineButtons->addWidget(b);
    }
    lineButtons->addStretch();

    totalsPanel = new TotalsPanel("Label20", 130);
    LabelDeposit = named(new QLabel, "LabelDeposit");
    LabelDeposit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont depositFont = LabelDeposit->font();
    depositFont.setBold(true);
    LabelDeposit->setFont(depositFont);
    // Stays hidden until showDeposits finds an amount already paid on the held bill.
    LabelDeposit->hide();

    auto *page = new QGridLayout(all);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(DBGrid4, 0, 0);
    page->addLayout(lineButtons, 0, 1);
    page->addWidget(totalsPanel, 1, 0, 1, 2);
    page->addWidget(LabelDeposit, 2, 0, 1, 2);
}

// Widget names are passed so the editor's controls keep the designed object names. The habits turn
// on searching when the search box is left, reading the price again on a quantity change, and
// focus passing to the total.
void Tfill::buildEditorPage()
{
    LineEditor::Look look;
    look.name = "free";
    look.searchBy = "RadioGroup1";
    look.productType = "RadioGroup3";
    look.productTypeCaption = QStringLiteral("  ประเภทสินค้า   ");
    look.partCaption = QStringLiteral("1 อะไหล่");
    look.search = "Edit7";
    look.searchWidth = 330;
    look.list = "DBGrid3";
    look.listSize = QSize(470, 190);
    look.stockCaption = "Label6";
    look.stockText = QStringLiteral("จำนวนคงเหลือ");
    look.stock = "Edit14";
    look.quantityCaption = "Label9";
    look.quantity = "MaskEdit8";
    look.price = "MaskEdit9";
    look.priceCaption = QStringLiteral("ราคา / หน่วย");
    look.rate = "MaskEdit13";
    look.rateCaption = QStringLiteral("ส่วนลด %");
    look.total = "MaskEdit11";
    look.save = "Button8";
    look.saveCaption = QStringLiteral("บันทึก");
    look.cancel = "Button7";
    look.cancelCaption = QStringLiteral("ยกเลิก");
    look.refresh = "Button5";
    LineEditor::Habits habits;
    habits.searchOnLeave = true;
    habits.priceAgainOnQuantity = true;
    habits.totalTakesFocus = true;
    free = new LineEditor(look, habits, context.dialogs);
}

void Tfill::connectControls()
{
    connect(find_member, &PartyFinder::backClicked, this, &Tfill::Button1Click);
    // The chosen party number is remembered in LastCustNo, which Button4Click checks before
    // searching by LastCustName.
    connect(find_member, &PartyFinder::foundByCode, this,
            [this](const QString &partyNo) { context.state.LastCustNo = partyNo; });
    // The search page passes a column and a text, so the register can open with a record holding
    // what was typed.
    connect(find_member, &PartyFinder::newPartyWanted, this, &Tfill::openPartyRegister);
    connect(Button3, &QPushButton::clicked, this, &Tfill::Button3Click);
    connect(partyPanel, &PartyPanel::codeEntered, this, &Tfill::Edit1KeyPressEnter);
    connect(partyPanel, &PartyPanel::searchClicked, this, &Tfill::Button4Click);
    connect(partyPanel, &PartyPanel::newPartyClicked, this, &Tfill::Button15Click);
    connect(free, &LineEditor::saveClicked, this, &Tfill::Button8Click);
    // Cancelling returns to `all`, and showPage then calls free->finish, so the line being typed
    // is given up.
    connect(free, &LineEditor::cancelClicked, this, &Tfill::closeEditor);
    connect(Button9, &QPushButton::clicked, this, &Tfill::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &Tfill::Button10Click);
    connect(Button12, &QPushButton::clicked, this, &Tfill::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &Tfill::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &Tfill::Button14Click);
    connect(Button16, &QPushButton::clicked, this, &Tfill::Button16Click);
    connect(ButtonDeposit, &QPushButton::clicked, this, &Tfill::ButtonDepositClick);
    // The filter catches Enter and focus-out on the discount box; both recompute the totals.
    Edit9->installEventFilter(this);
    // The service details are filled in one after the other.
    new EnterKeyNavigator(QList<QWidget *>{Edit11, ComboBox1, supplierInvoice->number, supplierInvoice->date}
                              + PageControl2->enterOrder(),
                          Button10, this);
}

// Enter in Edit9 recomputes the totals and is consumed by returning true. Other keys, other
// widgets and other events go on to QWidget.
bool Tfill::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QWidget::eventFilter(watched, event);
        if (watched != Edit9)
            return QWidget::eventFilter(watched, event);
        Edit9KeyPressEnter();
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == Edit9) {
        // Focus taken by a message box or another program, or moved by a page change,
        // is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // switchingPages is true only inside showPage, so a focus loss caused by changing pages
        // does not recompute.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !switchingPages)
            Edit9Exit();
    }
    return QWidget::eventFilter(watched, event);
}

int Tfill::radioGroup1Index() const { return free->searchByIndex(); }
int Tfill::radioGroup2Index() const { return find_member->searchByIndex(); }
int Tfill::radioGroup3Index() const { return free->productTypeIndex(); }

// Returns "add" whenever the editor is not in Editing mode, including when it is closed; it never
// returns "cancel".
QString Tfill::lineState() const
{
    return free->mode() == LineEditor::Mode::Editing ? QStringLiteral("edit") : QStringLiteral("add");
}

// Every switch away from the editor calls finish, even when the editor is not showing. The flag
// stays set only around setCurrentWidget, for eventFilter to read.
void Tfill::showPage(QWidget *page)
{
    // A line left unsaved is given up with its page.
    if (page != free)
        free->finish();
    switchingPages = true;
    PageControl1->setCurrentWidget(page);
    switchingPages = false;
}

// ---- opening and closing -----------------------------------------------------------

void Tfill::showEvent(QShowEvent *event)
{
    // showEvent can come more than once, for example on a re-show after minimising; FormActivate
    // acts only the first time.
    QWidget::showEvent(event);
    FormActivate();
}

void Tfill::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    // At the main window's top-left corner.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        frame->adjustSize();
        frame->move(0, 0);
    }
    showPage(all);

    try {
        // When the store can't be made it stays null. The editor and the search page get a null
        // store, and the handlers that check store return early.
        store = std::make_unique<BillStore>(context.location, billKind);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    free->setStore(store.get());
    const KindLook look = lookOf(billKind);
    // The captions are the party code, the party name, the word for the party (customer or
    // supplier) and the new-party caption.
    find_member->setStore(store.get(),
                          {look.partyCode, look.partyName,
                           billKind.isSale() ? QStringLiteral("ลูกค้า") : QStringLiteral("ผู้ขาย"), look.newParty});
    applyKind();

    // clearBill runs after applyKind, so the blank screen already shows the kind's captions and
    // visibility.
    clearBill();
    context.state.LastCustNo.clear();
    PageControl2->loadPicture(PictureFile);
    loadEmployees();
    partyPanel->focusCode();
}

// An unknown kind gets a blank title and nothing else, so the designed kind-1 captions stay.
void Tfill::applyKind()
{
    if (!billKind.known()) {
        setWindowTitle(QStringLiteral("  "));
        return;
    }
    const KindLook look = lookOf(billKind);
    QString establishment;
    if (store) {
        try {
            // If the name can't be read, the error is shown and the title is the kind's text
            // alone.
            establishment = store->establishmentName();
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    setWindowTitle(look.title + establishment);
    partyPanel->setCaptions(look.partyCode, look.partyName, look.newParty);
    free->setKind(billKind);
    setKeyedCaption(Button14, look.closeButton, CloseKey);
    // Lump-sum kinds take a bill discount; VAT kinds show the tax instead.
    const bool vat = billKind.isVat();
    // Written as an explicit initializer_list because a braced list of a QLabel* and a QLineEdit*
    // can't be deduced as one type for the range-for.
    for (QWidget *w : std::initializer_list<QWidget *>{Label17, Edit9})
        w->setVisible(!vat);
    totalsPanel->showKind(vat);
    // The queue is for service bills; stock-in bills show the picture instead of the
    // service details.
    const bool sale = billKind.isSale();
    Button16->setVisible(sale);
    Label32->setVisible(sale);
    ButtonDeposit->setVisible(sale);
    PageControl2->showKind(sale);
    // The supplier invoice boxes show only for kinds that keep a supplier invoice, and only those
    // kinds read them in headerValues.
    supplierInvoice->setVisible(billKind.keepsSupplierInvoice());
}

// Without a store, or on a read error, the combo stays empty. Otherwise the first employee is
// selected, or none (-1) when the list is empty.
void Tfill::loadEmployees()
{
    ComboBox1->clear();
    if (!store)
        return;
    try {
        employeeRows = store->employees();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    for (const EmployeeName &employee : employeeRows)
        ComboBox1->addItem(employee.name);
    ComboBox1->setCurrentIndex(employeeRows.isEmpty() ? -1 : 0);
}

void Tfill::Button3Click() { close(); }

// The editor and the search page are detached before store.reset, so neither keeps a pointer to
// the deleted store. The payment store is released as well.
void Tfill::closeEvent(QCloseEvent *event)
{
    // A held bill stays in the database; the connection goes with the store.
    context.state.BillEntryOpen = false;
    free->setStore(nullptr);
    find_member->setStore(nullptr, {});
    store.reset();
    payments.reset();
    event->accept();
}

// Column 0 with an empty text, so the register opens without adding a record.
void Tfill::Button15Click() { openPartyRegister(0, QString()); }

// Sale kinds open the customer register and the others the supplier register. LastCustNo is
// cleared first. With a text, the opened RegisterForm adds a record holding it in `column`.
void Tfill::openPartyRegister(int column, const QString &text)
{
    context.state.LastCustNo.clear();
    QWidget *opened =
        context.menu.openWindow(billKind.isSale() ? QStringLiteral("TRef_Cust_Part") : QStringLiteral("TRef_Supply"));
    if (auto *form = qobject_cast<RegisterForm *>(opened); form && !text.isEmpty())
        form->addRecordWith(column, text);
}

void Tfill::Button16Click()
{
    // A free window over the others; it writes the ticket taken into Label32.
    auto *queue = new Tque_work(context, Label32);
    // Parenting to the top-level window with the Window flag keeps the queue window over the
    // others and ties its lifetime to that window, unless it is closed sooner.
    queue->setParent(window(), Qt::Window | Qt::WindowStaysOnTopHint);
    queue->setAttribute(Qt::WA_DeleteOnClose);
    queue->show();
}

// ---- the party ---------------------------------------------------------------------

void Tfill::Edit1KeyPressEnter(const QString &code) { searchParty(code, true); }

// The search uses LastCustName only when LastCustNo was set by a code found on the search page;
// otherwise it searches with an empty text.
void Tfill::Button4Click()
{
    searchParty(context.state.LastCustNo.isEmpty() ? QString() : context.state.LastCustName, false);
}

// The shown bill number is cleared, and the new-party button stays disabled until Button1Click or
// takeParty enables it again.
void Tfill::searchParty(const QString &searchText, bool typed)
{
    showPage(find_member);
    partyPanel->setNewPartyEnabled(false);
    m_billNo.clear();
    find_member->search(searchText, typed);
}

void Tfill::Button1Click()
{
    // Whatever bill was on screen is left; a party that can't be read leaves none chosen.
    // Back without a party taken: the box names the party of the bill still shown.
    std::optional<BillParty> chosen = find_member->currentParty();
    if (!chosen || !store) {
        showPage(all);
        partyPanel->setNewPartyEnabled(true);
        if (!m_partyNo.isEmpty())
            partyPanel->showCode(m_partyNo);
        return;
    }
    BillParty party = *chosen;
    // The bill is forgotten before the details are read. A lookup that returns nothing keeps the
    // search row as the party.
    forgetBill();
    try {
        if (const std::optional<BillParty> details = store->party(party.no))
            party = *details;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        // On a read error the window stays on the search page with no party or bill, and only the
        // new-party button is enabled again.
        partyPanel->setNewPartyEnabled(true);
        return;
    }
    takeParty(party);
}

// Looks the party up by number, tells the user when it is not registered, and otherwise replaces
// the current bill with that party's held bill.
bool Tfill::chooseParty(const QString &partyNo)
{
    if (!store)
        return false;
    std::optional<BillParty> party;
    try {
        party = store->party(partyNo);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    if (!party) {
        context.dialogs.message(QStringLiteral("ไม่พบ %1 ในทะเบียน").arg(partyNo));
        return false;
    }
    forgetBill();
    takeParty(*party);
    return true;
}

// m_partyNo is set first because findOrStartHeldBill and readLines look up the held bill and its
// lines by party number.
void Tfill::takeParty(const BillParty &party)
{
    m_partyNo = party.no;
    partyPanel->showParty(party);
    if (billKind.isSale())
        PageControl2->showBrand(party.brand);
    showPage(all);
    partyPanel->setNewPartyEnabled(true);

    try {
        findOrStartHeldBill();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        // With the held number cleared, Button8Click returns at once and holdOrClose shows the
        // no-lines message, so nothing is written for this party.
        m_heldBillNo.clear();
        m_billNo.clear();
        return;
    }
    Edit8->setText(m_billNo);
    Edit11->setText(thai::DateToThai(context.clock.today()));
    // A held bill with an employee number selects that employee by name. findText gives -1 for a
    // name not in the list, and setEditText still shows the name.
    if (saleNo.isEmpty()) {
        ComboBox1->setCurrentIndex(employeeRows.isEmpty() ? -1 : 0);
    } else {
        QString name;
        try {
            name = store->employeeNameOf(saleNo);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
        ComboBox1->setCurrentIndex(ComboBox1->findText(name));
        ComboBox1->setEditText(name);
    }
    // The line buttons appear only once a party's held bill is in place; forgetBill hides them.
    for (QPushButton *b : {Button9, Button10, Button12})
        b->show();
}

// Each party has at most one held bill, found by party number. A new one gets a number from the
// store, headerId 0 and an empty employee. DbError is left for takeParty to handle.
void Tfill::findOrStartHeldBill()
{
    const std::optional<HeldBill> held = store->heldBill(m_partyNo);
    if (held) {
        m_heldBillNo = held->billNo;
        headerId = held->id;
        saleNo = held->saleNo;
        Edit9->setText(numberText(held->discount));
    } else {
        m_heldBillNo = store->newHeldNumber(context.random);
        headerId = 0;
        saleNo.clear();
        Edit9->setText(Zero);
    }
    PageControl2->showHeld(held);
    supplierInvoice->showInvoice(held ? held->supplierInvoice : SupplierInvoice());
    m_billNo = m_heldBillNo;
    readLines();
    recomputeTotals();
}

// Lines are read by party number, not by bill number. Without a store or a party, the grid is
// emptied.
void Tfill::readLines()
{
    if (!store || m_partyNo.isEmpty()) {
        lineRows.clear();
    } else {
        try {
            lineRows = store->heldLines(m_partyNo);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
            lineRows.clear();
        }
    }
    showLines();
}

// The grid is rebuilt from lineRows each time, so row i always matches lineRows[i]; Button9Click
// and Button12Click rely on this.
void Tfill::showLines()
{
    DBGrid4->clearContents();
    DBGrid4->setRowCount(int(lineRows.size()));
    for (int i = 0; i < lineRows.size(); ++i) {
        const BillLine &line = lineRows[i];
        setCell(DBGrid4, i, 0, line.productNo);
        setCell(DBGrid4, i, 1, line.productName);
        setCell(DBGrid4, i, 2, numberText(line.qty), true);
        setCell(DBGrid4, i, 3, FormatNumber(line.price, Fmt::Money), true);
        setCell(DBGrid4, i, 4, numberText(line.discRate), true);
        setCell(DBGrid4, i, 5, FormatNumber(line.total, Fmt::Money), true);
    }
}

// Resets the bill state and the grid but not the header boxes; clearBill does both.
void Tfill::forgetBill()
{
    m_partyNo.clear();
    m_heldBillNo.clear();
    m_billNo.clear();
    headerId = 0;
    saleNo.clear();
    m_totals = BillTotals();
    lineRows.clear();
    showLines();
    for (QPushButton *b : {Button9, Button10, Button12})
        b->hide();
}

void Tfill::clearBill()
{
    forgetBill();
    showPage(all);
    partyPanel->clear();
    for (QLineEdit *edit : {Edit8, Edit11, Edit9})
        edit->clear();
    PageControl2->clear();
    supplierInvoice->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    Label32->clear();
    // Shows the zero totals left by forgetBill; with no held number, showDeposits also hides the
    // deposit label.
    showTotals();
    partyPanel->focusCode();
}

// ---- the line editor ---------------------------------------------------------------

void Tfill::Button10Click()
{
    showPage(free);
    free->startNew();
}

// editLineId is kept so Button8Click can select the same line again after the lines are read back.
void Tfill::Button9Click()
{
    const int row = DBGrid4->currentRow();
    if (row < 0 || row >= lineRows.size() || !store)
        return;
    editLineId = lineRows[row].id;
    showPage(free);
    free->startEdit(lineRows[row]);
}

void Tfill::closeEditor() { showPage(all); }

// ---- totals ------------------------------------------------------------------------

void Tfill::Edit9KeyPressEnter() { recomputeTotals(); }

void Tfill::Edit9Exit() { recomputeTotals(); }

// Without a store or held bill, the totals show zero. VAT kinds use a discount of 0 because their
// discount box is hidden. When the typed discount can't be read, the old totals stay on screen.
void Tfill::recomputeTotals()
{
    if (!store || m_heldBillNo.isEmpty()) {
        m_totals = BillTotals();
        showTotals();
        return;
    }
    double discount = 0;
    if (!billKind.isVat()) {
        const std::optional<double> typed = billDiscount();
        if (!typed)
            return;
        discount = *typed;
    }
    try {
        // The store works the totals out from the stored lines of the held bill, so they follow
        // only what has been saved.
        m_totals = store->totals(m_heldBillNo, discount);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    showTotals();
}

void Tfill::showTotals()
{
    totalsPanel->showTotals(m_totals);
    showDeposits();
}

// Amounts are in satang. For example, 50000 paid against a grand total of 1070.00 (107000) shows
// 500.00 paid and 570.00 left. A Refused read means the bill is not in the ledger yet, so the
// amount shown stays zero.
void Tfill::showDeposits()
{
    qint64 paid = 0;
    if (billKind.isSale() && !m_heldBillNo.isEmpty() && !lineRows.isEmpty()) {
        // For sale bills with lines, showing totals can create the payment store.
        if (PaymentStore *ledger = paymentStore()) {
            try {
                paid = ledger->bill(m_heldBillNo).paid;
            } catch (const Refused &) {
                // Not written yet: nothing taken on it.
            } catch (const DbError &error) {
                context.dialogs.error(error.text());
            }
        }
    }
    LabelDeposit->setVisible(paid != 0);
    LabelDeposit->setText(paid == 0 ? QString()
                                    : QStringLiteral("รับมัดจำแล้ว %1 บาท   คงเหลือ %2 บาท")
                                          .arg(FormatSatang(paid), FormatSatang(rounding::satang(m_totals.grandTotal) - paid)));
}

// ---- reading the boxes -------------------------------------------------------------

std::optional<double> Tfill::billDiscount()
{
    // The label's text names the box in whatever message typedNumber gives for a bad entry.
    return typedNumber(Edit9, Label17->text(), NumberRange::amount(), context.dialogs);
}

std::optional<QDate> Tfill::billDate()
{
    const std::optional<QDate> date =
        thai::ThaiToOptionalDate(Edit11->text(), context.dialogs, thai::BlankDate::Refused);
    if (!date)
        return std::nullopt;
    // Typed out, the empty date is the bill's date as it is stored.
    return date->isNull() ? thai::EmptyDate() : *date;
}

// Needs a non-null store; both callers check store first.
std::optional<QString> Tfill::employeeNo()
{
    try {
        return store->employeeNoOf(ComboBox1->currentText());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return std::nullopt;
    }
}

// Each check can stop the header with nullopt, in this order: the service details must fit the
// kind's header table, then the bill date, the appointment date and the supplier invoice. The
// discount is left for the caller to set.
std::optional<HeaderInput> Tfill::headerValues(const QString &partyNo, const QString &employee)
{
    if (!PageControl2->fits(billKind.headerTable()))
        return std::nullopt;
    HeaderInput header;
    const std::optional<QDate> date = billDate();
    if (!date)
        return std::nullopt;
    const std::optional<QDate> appointment = PageControl2->appointment();
    if (!appointment)
        return std::nullopt;
    header.billDate = *date;
    header.appDate = *appointment;
    header.partyNo = partyNo;
    header.now = context.clock.now();
    header.saleNo = employee;
    PageControl2->fill(header);
    if (billKind.keepsSupplierInvoice()) {
        const std::optional<SupplierInvoice> invoice = supplierInvoice->typed();
        if (!invoice)
            return std::nullopt;
        header.supplierInvoice = *invoice;
    }
    return header;
}

// ---- writing: lines ----------------------------------------------------------------

void Tfill::Button8Click()
{
    // Every value is read and checked before anything is written, so a bad entry stops the save
    // with nothing changed.
    if (!store || m_heldBillNo.isEmpty())
        return;
    std::optional<LineInput> line = free->line();
    if (!line)
        return;
    double discount = 0;
    if (!billKind.isVat()) {
        const std::optional<double> typed = billDiscount();
        if (!typed)
            return;
        discount = *typed;
    }
    const std::optional<QString> employee = employeeNo();
    if (!employee)
        return;
    std::optional<HeaderInput> header = headerValues(m_partyNo, *employee);
    if (!header)
        return;
    header->discount = discount;
    line->billNo = m_heldBillNo;
    line->partyNo = m_partyNo;
    line->today = context.clock.today();
    line->saleNo = *employee;

    BillStore::LineResult result;
    try {
        // The header goes with every line, so the first saved line also writes the held bill's
        // header, and its id comes back in the result.
        result = store->saveLine(*line, *header);
    } catch (const DbError &error) {
        // Nothing written: the editor keeps what was typed for another try.
        tellRefusedWrite(context.dialogs, error, Locked);
        recomputeTotals();
        return;
    }
    // When stock is short nothing is saved and the editor stays open with the quantity box
    // focused.
    if (result.status == BillStore::LineSaved::NotEnoughStock) {
        context.dialogs.information(NotEnoughStock);
        free->focusQuantity();
        return;
    }
    saleNo = *employee;
    headerId = result.headerId;
    m_billNo = m_heldBillNo;
    // A line from the editor with a non-zero id is an edit. An edited line is selected again by
    // its id, and a new line by selecting the last row.
    const bool edited = line->lineId != 0;
    showPage(all);
    readLines();
    for (int i = 0; i < lineRows.size(); ++i)
        if (edited && lineRows[i].id == editLineId)
            DBGrid4->selectRow(i);
    if (!edited && !lineRows.isEmpty())
        DBGrid4->selectRow(int(lineRows.size()) - 1);
    recomputeTotals();
}

// Lines are read back even when the delete failed. The totals are recomputed even when the user
// declined.
void Tfill::Button12Click()
{
    const int row = DBGrid4->currentRow();
    if (!store || row < 0 || row >= lineRows.size())
        return;
    if (context.dialogs.confirmDelete(DeleteQuestion)) {
        try {
            store->deleteHeldLine(lineRows[row].id);
        } catch (const Refused &refused) {
            context.dialogs.message(refused.message());
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
        readLines();
    }
    recomputeTotals();
}

// ---- writing: hold and close -------------------------------------------------------

void Tfill::Button13Click() { holdOrClose(false); }

void Tfill::Button14Click() { holdOrClose(true); }

// A bill with no lines or no held number shows the no-lines message and the screen is cleared.
// Otherwise the user confirms before the discount, employee and header are read.
void Tfill::holdOrClose(bool close)
{
    if (!store)
        return;
    if (lineRows.isEmpty() || m_heldBillNo.isEmpty()) {
        context.dialogs.message(NoLines);
        clearBill();
        return;
    }
    if (!context.dialogs.confirm(ConfirmBill))
        return;
    // Read for every kind, VAT included, from the box set when the held bill was found.
    const std::optional<double> discount = billDiscount();
    if (!discount)
        return;
    const std::optional<QString> employee = employeeNo();
    if (!employee)
        return;
    // The bill stays with the party it was keyed for, whatever code is typed meanwhile.
    std::optional<HeaderInput> header = headerValues(m_partyNo, *employee);
    if (!header)
        return;
    header->discount = *discount;

    if (!close) {
        try {
            // The totals passed are those last computed by recomputeTotals.
            store->holdBill(m_heldBillNo, *header, m_totals);
        } catch (const NothingToClose &) {
            context.dialogs.message(NoLines);
            clearBill();
            return;
        } catch (const DbError &error) {
            tellRefusedWrite(context.dialogs, error, Locked);
            partyPanel->focusCode();
            return;
        }
        // After a hold the screen is cleared and LastCustNo forgotten, ready for the next party.
        clearBill();
        context.state.LastCustNo.clear();
        return;
    }

    QString firstRunning;
    try {
        // The first running number is asked only for a held number with the held head, when the
        // store has no bill under that head yet.
        if (m_heldBillNo.startsWith(HeldHead) && !store->headHasBills()) {
            const std::optional<QString> answer = askFirstRunningNumber(context.dialogs);
            if (!answer) // not closed: the bill stays held
                return;
            firstRunning = *answer;
        }
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    // Service/sale bills are paid: how is asked before anything is written.
    std::optional<Settlement> settlement;
    // Only service/sale bills are paid at closing; other kinds pass a null settlement to
    // closeBill.
    if (billKind.isSale()) {
        settlement = askSettlement(header->billDate);
        if (!settlement)
            return;
    }
    QString finalNo;
    try {
        finalNo = store->closeBill(m_heldBillNo, *header, m_totals, firstRunning, settlement ? &*settlement : nullptr);
    } catch (const Refused &refused) {
        context.dialogs.message(refused.message());
        return;
    } catch (const NumberingError &) {
        context.dialogs.message(NumberingFailed);
        return;
    } catch (const NothingToClose &) {
        context.dialogs.message(NoLines);
        clearBill();
        return;
    } catch (const DbError &error) {
        tellRefusedWrite(context.dialogs, error, Locked);
        partyPanel->focusCode();
        return;
    }
    m_billNo = finalNo;
    // The drawer opens only for a cash payment with an amount above zero.
    if (settlement && settlement->method == PayMethod::Cash && settlement->amount > 0)
        openCashDrawer();
    printBill(finalNo);
    if (settlement)
        afterPayment(finalNo, *settlement);
    clearBill();
    context.state.LastCustNo.clear();
}

// Prints in Issue mode, with context.preview deciding on preview. Print errors are shown but don't
// undo the close.
void Tfill::printBill(const QString &billNo)
{
    try {
        context.billPrinter.printBill(billKind, billNo, context.preview, BillPrinting::Issue);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

// ---- payments ----------------------------------------------------------------------

PaymentStore *Tfill::paymentStore()
{
    if (!payments) {
        try {
            payments = std::make_unique<PaymentStore>(context.location);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    return payments.get();
}

std::optional<PaymentFacts> Tfill::paymentFacts(const QDate &billDate)
{
    PaymentStore *ledger = paymentStore();
    if (!ledger)
        return std::nullopt;
    PaymentFacts facts;
    // Both totals are turned into satang, the unit the payment store and the dialog work in.
    facts.grandTotal = rounding::satang(m_totals.grandTotal);
    facts.beforeVat = rounding::satang(m_totals.afterDiscount);
    facts.billDate = billDate;
    try {
        try {
            // The inner catch covers only a bill not yet written; any DbError, here or from the
            // terms lookups, gives nullopt.
            facts.paidBefore = ledger->bill(m_heldBillNo).paid;
        } catch (const Refused &) {
            // Not written yet: nothing taken on it.
        }
        facts.terms = paymentterms::partyTerms(ledger->connection(), m_partyNo);
        facts.promptPay = paymentterms::promptPayId(ledger->connection());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return std::nullopt;
    }
    return facts;
}

// The dialog runs through runPaymentDialog. The accepted settlement is stamped with the login name
// and the time, then checked against the credit limit.
std::optional<Settlement> Tfill::askSettlement(const QDate &billDate)
{
    const std::optional<PaymentFacts> facts = paymentFacts(billDate);
    if (!facts)
        return std::nullopt;
    ClosingPaymentDialog dialog(ClosingPaymentDialog::Purpose::Closing, *facts, context.dialogs, this);
    if (runPaymentDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    Settlement settlement = dialog.settlement();
    settlement.user = context.state.LoginName;
    settlement.at = context.clock.now();
    if (!creditLimitAllows(settlement, *facts))
        return std::nullopt;
    return settlement;
}

// Called only after paymentFacts, so payments is not null. For example, 100000 due with 30000 paid
// leaves 70000. A party already owing 90000 then owes 160000, which is over a 150000 limit. A
// party with no limit always passes.
bool Tfill::creditLimitAllows(const Settlement &settlement, const PaymentFacts &facts)
{
    const qint64 leftOwing = facts.due() - settlement.amount - settlement.withholding;
    if (leftOwing <= 0)
        return true;
    std::optional<qint64> limit;
    qint64 owed = 0;
    try {
        limit = payments->creditLimit(m_partyNo);
        if (!limit)
            return true;
        owed = payments->owedBy(m_partyNo) + leftOwing;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    if (owed <= *limit)
        return true;
    const QString over = QStringLiteral("ยอดค้างชำระของลูกค้ารวมบิลนี้ %1 บาท เกินวงเงินเครดิต %2 บาท")
                             .arg(FormatSatang(owed), FormatSatang(*limit));
    // Going beyond the limit is for those who may also correct bills.
    if (MenuPermissions::mayOpen(QStringLiteral("Tedit_fill"), billKind, context.state))
        return context.dialogs.warningYesNo(over + QStringLiteral("\nต้องการปิดบิลโดยค้างชำระต่อหรือไม่ ?"));
    // The message lists each user level, 1 to 5, for which the bill-correcting window is enabled
    // for this kind.
    const QString item = MenuPermissions::windowItem(QStringLiteral("Tedit_fill"), billKind);
    QStringList levels;
    for (int level = 1; level <= 5; ++level)
        if (MenuPermissions::enabled(item, level, false))
            levels.append(QString::number(level));
    context.dialogs.message(over + QStringLiteral("\nต้องให้ผู้ใช้ที่มีสิทธิ์แก้ไขบิล (ระดับ %1) เป็นผู้อนุมัติ")
                                       .arg(levels.join(QStringLiteral(", "))));
    return false;
}

// Nothing taken now means no receipt. Payments must exist because a settlement came through
// paymentFacts.
void Tfill::afterPayment(const QString &finalNo, const Settlement &settlement)
{
    if (settlement.amount + settlement.withholding <= 0)
        return;
    QList<Payment> paid;
    try {
        paid = payments->paymentsOf(finalNo);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    // The payment taken now is the last; deposits printed their receipts when taken.
    if (!paid.isEmpty() && !paid.last().onBill)
        printReceipt(paid.last().receiptNo);
}

// A non-empty text from openAfterPayment is a problem with the drawer and is shown as a message.
void Tfill::openCashDrawer()
{
    // The payment is saved whatever the drawer does: a drawer that won't open is only said.
    try {
        const QString problem = cashdrawer::openAfterPayment(context.location, *cashDrawerPorts);
        if (!problem.isEmpty())
            context.dialogs.message(problem);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void Tfill::printReceipt(const QString &receiptNo)
{
    try {
        context.billPrinter.printReceipt(receiptNo, context.preview, BillPrinting::Issue);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

// Only sale kinds with saved lines and a held number can take a deposit, and the bill date must
// read cleanly. When paymentFacts succeeds, payments is not null for the receive call.
void Tfill::ButtonDepositClick()
{
    if (!store || !billKind.isSale())
        return;
    if (lineRows.isEmpty() || m_heldBillNo.isEmpty()) {
        context.dialogs.message(NoDepositLines);
        return;
    }
    const std::optional<QDate> date = billDate();
    if (!date)
        return;
    const std::optional<PaymentFacts> facts = paymentFacts(*date);
    if (!facts)
        return;
    if (facts->due() <= 0) {
        context.dialogs.message(NothingLeft);
        return;
    }
    ClosingPaymentDialog dialog(ClosingPaymentDialog::Purpose::Deposit, *facts, context.dialogs, this);
    if (runPaymentDialog(dialog) != QDialog::Accepted)
        return;
    const Settlement &chosen = dialog.settlement();
    PaymentInput input;
    input.partyNo = m_partyNo;
    input.at = context.clock.now();
    input.method = chosen.method;
    input.reference = chosen.reference;
    input.user = context.state.LoginName;
    // The whole amount is one share on the held bill number, which closeBill later carries into
    // the final bill.
    input.shares = {{m_heldBillNo, chosen.amount, 0}};
    Payment payment;
    try {
        payment = payments->receive(input);
    } catch (const Refused &refused) {
        context.dialogs.message(refused.message());
        return;
    } catch (const DbError &error) {
        tellRefusedWrite(context.dialogs, error, Locked);
        return;
    }
    // Unlike closing, the drawer opens for any cash deposit. Afterwards the receipt is printed and
    // the deposit label is refreshed.
    if (chosen.method == PayMethod::Cash)
        openCashDrawer();
    printReceipt(payment.receiptNo);
    showDeposits();
}
