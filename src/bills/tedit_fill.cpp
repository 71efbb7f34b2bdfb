/*
 * Corrects stored bills of one bill kind, one bill at a time, with its lines, totals and change
 * log. The store opens on the first show. showBill sets m_bill and m_billNo, then readLines reads
 * that bill's lines and works out its totals. Each change asks the store through mayChange before
 * an editor opens. A save writes through the store and then re-reads the bill with showStoredBill.
 * A bill whose last line is deleted here is kept in removed, so navigation and search still reach
 * it until Refresh clears that map. context.state.BillEditOpen stays true from construction until
 * the window closes or is destroyed.
 */
#include "bills/tedit_fill.h"

#include "bills/tfill.h"
#include "bills/writerefusal.h"
#include "widgets/appcontext.h"
#include "widgets/menupermissions.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "printouts/billprint.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/formwidgets.h"
#include "widgets/menucontrol.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace formwidgets;

namespace {

// Prefix of the stock warning; saveLine's limit is appended to it when a quantity is too large.
const QString NotEnoughStock = QStringLiteral("จำนวนไม่พอ... ");
const QString NoData = QStringLiteral("ไม่พบข้อมูลนี้...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
// Alias of the shared lock message, passed to tellRefusedWrite when a line write fails with a
// database error.
const QString &LineLocked = LockedByAnotherUser;
// Passed to tellRefusedWrite when a header save or a tax invoice cancellation fails with a
// database error.
const QString HeaderLocked = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
// %1 is filled with the bill number when saveHeader reports that the stored header changed while
// it was open.
const QString HeaderChanged = QStringLiteral(
    "หัวบิล %1 ถูกผู้ใช้อื่นแก้ไขไปแล้วระหว่างที่เปิดดูอยู่ การแก้ไขครั้งนี้จึงยังไม่ได้บันทึก\n"
    "หน้าจอแสดงหัวบิลล่าสุดแล้ว ตรวจดูแล้วแก้ไขใหม่อีกครั้ง");
// Shared by the employee box's label and the unknown-employee error, so both use the same wording.
const QString EmployeeCaption = QStringLiteral("รหัสพนักงาน");
const QString DiscountCaption = QStringLiteral("ส่วนลดรวม");
const QString AppointmentCaption = QStringLiteral("วันนัด");

// The window title and the caption for the party code, both chosen by bill kind.
struct KindLook
{
    QString title;
    QString partyCode;
};

// Kind numbers 1 to 4 each get their own title and any other number gets a blank one; the party
// caption depends only on whether the kind is a sale.
KindLook lookOf(const BillKind &kind)
{
    KindLook look;
    switch (kind.number()) {
    case 1: look.title = QStringLiteral(" แก้ไขการบริการ No VAT ... สำหรับ "); break;
    case 2: look.title = QStringLiteral(" แก้ไขการบริการ VAT ... สำหรับ "); break;
    case 3: look.title = QStringLiteral(" แก้ไขการนำเข้า No VAT ... สำหรับ "); break;
    case 4: look.title = QStringLiteral(" แก้ไขการนำเข้า VAT ... สำหรับ "); break;
    default: look.title = QStringLiteral("  "); break;
    }
    look.partyCode = kind.isSale() ? QStringLiteral("เลขทะเบียน") : QStringLiteral("รหัสผู้ขาย");
    return look;
}

// An invalid date, such as the default one used when no bill or no appointment is shown, gives
// empty text instead of a converted date.
QString dateText(const QDate &date) { return date.isValid() ? thai::DateToThai(date) : QString(); }

} // namespace

// Only widgets and connections are made here; the store is opened on first activation, after the
// permission check.
Tedit_fill::Tedit_fill(AppContext &context, const BillKind &kind, QWidget *parent)
    : QWidget(parent), context(context), billKind(kind)
{
    setObjectName(QStringLiteral("Tedit_fill"));
    // Closing deletes the widget, so the destructor runs soon after closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    connectControls();
    context.state.BillEditOpen = true;
}

// Clears the open flag again, which covers deletion that happens without a close event.
Tedit_fill::~Tedit_fill() { context.state.BillEditOpen = false; }

// ---- the form ----------------------------------------------------------------------

void Tedit_fill::buildForm()
{
    // Kind 1's captions are used only for the first layout; applyKind sets the real kind's
    // captions on first activation.
    const KindLook designed = lookOf(BillKind(1));
    Panel3 = named(new QWidget, "Panel3");
    Button2 = button("Button2", QStringLiteral("ค้นหาเลขที่ใบสำคัญ"));
    Button4 = button("Button4", QStringLiteral("พิมพ์ใบสำคัญ"));
    DBNavigator1 = named(new QWidget, "DBNavigator1");
    auto *nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    // Each navigator button passes its move code to navigate: 0 first, 1 prior, 2 next, 3 last.
    const auto navButton = [this, nav](const char *name, const QString &text, const QString &tip, int move) {
        auto *b = named(new QToolButton, name);
        b->setText(text);
        b->setToolTip(tip);
        b->setMinimumWidth(32);
        nav->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, move] { navigate(move); });
        return b;
    };
    NavFirst = navButton("NavFirst", QStringLiteral("|◀"), QStringLiteral("ใบแรก"), 0);
    NavPrior = navButton("NavPrior", QStringLiteral("◀"), QStringLiteral("ใบก่อน"), 1);
    NavNext = navButton("NavNext", QStringLiteral("▶"), QStringLiteral("ใบถัดไป"), 2);
    NavLast = navButton("NavLast", QStringLiteral("▶|"), QStringLiteral("ใบสุดท้าย"), 3);
    Button14 = button("Button14", QStringLiteral("ประวัติการแก้ไข"));
    Button16 = button("Button16", QStringLiteral("ยกเลิกใบกำกับภาษี"));
    Button3 = button("Button3", QStringLiteral("เ&ลิก"));
    auto *bar = new QHBoxLayout(Panel3);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(Button2);
    bar->addWidget(Button4);
    bar->addWidget(Button14);
    bar->addWidget(Button16);
    bar->addSpacing(12);
    bar->addWidget(DBNavigator1);
    bar->addStretch();
    bar->addWidget(Button3);
    // Button2Click hides these two while the search page is open, and Button1Click shows them
    // again.
    for (QWidget *w : std::initializer_list<QWidget *>{Button2, DBNavigator1})
        keepPlaceWhenHidden(w);

    Panel5 = named(new QWidget, "Panel5");
    Edit16 = box("Edit16", 120, true);
    Edit19 = box("Edit19", 100, true);
    Label1 = named(new QLabel(designed.partyCode), "Label1");
    Edit17 = box("Edit17", 170, true);
    Edit18 = box("Edit18", 70, true);
    Label36 = named(new QLabel(DiscountCaption), "Label36");
    Edit20 = numberBox("Edit20", true);
    Button11 = button("Button11", QStringLiteral("แก้ไข"));
    LabelCancelled = named(new QLabel(QStringLiteral("ยกเลิกแล้ว")), "LabelCancelled");
    LabelCancelled->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    LabelCancelled->hide();
    auto *head = new QGridLayout(Panel5);
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(new QLabel(QStringLiteral("เลขใบสำคัญ")), 0, 0);
    head->addWidget(Edit16, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("วันที่")), 0, 2);
    head->addWidget(Edit19, 0, 3);
    // Shares row 2 with the employee box; showBill shows it only for a cancelled bill.
    head->addWidget(LabelCancelled, 2, 3, Qt::AlignRight);
    head->addWidget(Label1, 1, 0);
    head->addWidget(Edit17, 1, 1, 1, 3);
    head->addWidget(new QLabel(EmployeeCaption), 2, 0);
    head->addWidget(Edit18, 2, 1);
    head->addWidget(Label36, 3, 0);
    head->addWidget(Edit20, 3, 1);
    head->addWidget(Button11, 3, 3, Qt::AlignRight);
    // Hidden while the line or header editor is open, and shown again by editorsClosed.
    keepPlaceWhenHidden(Button11);
    head->setRowStretch(4, 1);

    // applyKind shows TabSheet2, the service details, for sale kinds and the empty TabSheet1 for
    // the rest.
    PageControl2 = named(new QStackedWidget, "PageControl2");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    Edit1 = box("Edit1", 300, true);
    Edit2 = box("Edit2", 300, true);
    Edit3 = box("Edit3", 300, true);
    Edit4 = box("Edit4", 100, true);
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(300, 60);
    auto *details = new QGridLayout(TabSheet2);
    details->setContentsMargins(8, 0, 0, 0);
    int row = 0;
    // Each caption and widget pair takes the next row, from 0 to 4, with the caption aligned to
    // the top for the multi-line remarks box.
    for (const auto &[caption, w] : {std::pair<QString, QWidget *>{QStringLiteral("สภาพ"), Edit1},
                                     std::pair<QString, QWidget *>{QStringLiteral("สิ่งที่ติดมา"), Edit2},
                                     std::pair<QString, QWidget *>{QStringLiteral("อาการ"), Edit3},
                                     std::pair<QString, QWidget *>{AppointmentCaption, Edit4},
                                     std::pair<QString, QWidget *>{QStringLiteral("หมายเหตุ"), Memo1}}) {
        details->addWidget(new QLabel(caption), row, 0, Qt::AlignTop);
        details->addWidget(w, row++, 1);
    }
    PageControl2->addWidget(TabSheet2);
    PageControl2->addWidget(TabSheet1);

    auto *upper = new QHBoxLayout;
    upper->addWidget(Panel5, 0, Qt::AlignTop);
    upper->addWidget(PageControl2, 1, Qt::AlignTop);

    // Pages are chosen with setCurrentWidget, never by index, so the order they are added in does
    // not matter.
    PageControl1 = named(new QStackedWidget, "PageControl1");
    buildMainPage();
    find_member = new ClosedBillSearch;
    // The search page gets its pages of bill numbers from searchPage, starting at bound and going
    // earlier or later.
    find_member->setReader([this](const QString &bound, bool earlier) { return searchPage(bound, earlier); });
    buildHistoryPage();
    PageControl1->addWidget(main);
    PageControl1->addWidget(find_member);
    PageControl1->addWidget(history);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel3);
    layout->addLayout(upper);
    layout->addWidget(PageControl1, 1);
}

void Tedit_fill::buildMainPage()
{
    main = named(new QWidget, "main");
    DBGrid2 = grid("DBGrid2", {QStringLiteral("เลขที่ใบสำคัญ"), QStringLiteral("วันที่"),
                               QStringLiteral("ชื่อผลิตภัณฑ์ - บริการ"), QStringLiteral("จำนวน"),
                               QStringLiteral("ราคา/หน่วย"), QStringLiteral("ลด %"), QStringLiteral("รวม"),
                               QStringLiteral("Paid")});
    // Widths cover the first seven columns; the eighth, Paid, keeps the table's default width.
    const int widths[] = {110, 90, 280, 70, 100, 50, 110};
    for (int i = 0; i < 7; ++i)
        DBGrid2->setColumnWidth(i, widths[i]);
    DBGrid2->setMinimumSize(880, 180);

    Panel2 = named(new QWidget, "Panel2");
    Button10 = button("Button10", QStringLiteral("&Refresh"));
    Button5 = button("Button5", QStringLiteral("เ&พิ่ม"));
    Button6 = button("Button6", QStringLiteral("แ&ก้ไข"));
    Button7 = button("Button7", QStringLiteral("ล&บ"));
    auto *lineButtons = new QVBoxLayout(Panel2);
    lineButtons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {Button10, Button5, Button6, Button7}) {
        b->setMinimumWidth(90);
        lineButtons->addWidget(b);
    }
    lineButtons->addStretch();
    // readLines decides whether these three are visible, from whether a bill is shown and whether
    // it has lines.
    for (QWidget *w : std::initializer_list<QWidget *>{Button5, Button6, Button7})
        keepPlaceWhenHidden(w);

    totalsPanel = new TotalsPanel("Label16", 120);

    // Names the line editor's child widgets and sets their captions.
    LineEditor::Look look;
    look.name = "Panel1";
    look.searchBy = "RadioGroup2";
    look.productType = "RadioGroup3";
    look.productTypeCaption = QStringLiteral("  ประเภท  ");
    look.partCaption = QStringLiteral("1 ผลิตภัณฑ์");
    look.search = "Edit7";
    look.list = "DBGrid3";
    look.listSize = QSize(430, 150);
    look.codeBox = "Edit9";
    look.nameBox = "Edit10";
    look.stockCaption = "Label4";
    look.stockText = QStringLiteral("จำนวนที่มี");
    look.stock = "MaskEdit11";
    look.quantityCaption = "Label10";
    look.quantity = "MaskEdit12";
    look.price = "MaskEdit13";
    look.priceCaption = QStringLiteral("ราคาหน่วยละ");
    look.rate = "MaskEdit14";
    look.rateCaption = QStringLiteral("ลด %");
    look.total = "MaskEdit15";
    look.save = "Button9";
    look.saveCaption = QStringLiteral("บัน&ทึก");
    look.cancel = "Button8";
    look.cancelCaption = QStringLiteral("&ยกเลิก");
    // The line editor starts without a store; FormActivate attaches the store's bills and
    // closeEvent detaches them.
    Panel1 = new LineEditor(look, LineEditor::Habits(), context.dialogs);
    Panel4 = new HeaderEditor(context.dialogs);

    auto *page = new QGridLayout(main);
    page->setContentsMargins(0, 0, 0, 0);
    // Both editors sit outside the lines grid, and only row 1 stretches, so an open editor takes
    // its room from the grid.
    page->addWidget(Panel4, 0, 0, 1, 2);
    page->addWidget(DBGrid2, 1, 0);
    page->addWidget(Panel2, 1, 1);
    page->addWidget(totalsPanel, 2, 0, 1, 2);
    page->addWidget(Panel1, 3, 0, 1, 2);
    page->setRowStretch(1, 1);
}

void Tedit_fill::buildHistoryPage()
{
    history = named(new QWidget, "history");
    DBGrid4 = grid("DBGrid4", {QStringLiteral("เวลา"), QStringLiteral("ผู้ใช้"), QStringLiteral("การแก้ไข"),
                               QStringLiteral("ก่อนแก้ไข"), QStringLiteral("หลังแก้ไข")});
    DBGrid4->setColumnWidth(0, 140);
    DBGrid4->setColumnWidth(1, 80);
    DBGrid4->setColumnWidth(2, 100);
    DBGrid4->setColumnWidth(3, 300);
    // Word wrap, together with resizeRowsToContents in showHistory, lets long before and after
    // texts span several lines.
    DBGrid4->setWordWrap(true);
    Button15 = button("Button15", QStringLiteral("กลับ"));
    auto *page = new QVBoxLayout(history);
    page->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("ประวัติการแก้ไข"));
    QFont strong = title->font();
    strong.setBold(true);
    title->setFont(strong);
    auto *top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(Button15);
    page->addLayout(top);
    page->addWidget(DBGrid4, 1);
}

void Tedit_fill::connectControls()
{
    // Signals from the search page: back returns to the main page, a typed number goes to the
    // prefix search, and a listed number goes to the direct open.
    connect(find_member, &ClosedBillSearch::backClicked, this, &Tedit_fill::Button1Click);
    connect(find_member, &ClosedBillSearch::numberTyped, this, &Tedit_fill::Edit6KeyPressEnter);
    connect(find_member, &ClosedBillSearch::numberChosen, this, &Tedit_fill::DBGrid1CellClick);
    connect(Button2, &QPushButton::clicked, this, &Tedit_fill::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tedit_fill::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tedit_fill::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tedit_fill::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tedit_fill::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tedit_fill::Button7Click);
    // The line editor's and header editor's own buttons are handled here like the form's buttons.
    connect(Panel1, &LineEditor::cancelClicked, this, &Tedit_fill::Button8Click);
    connect(Panel1, &LineEditor::saveClicked, this, &Tedit_fill::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &Tedit_fill::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &Tedit_fill::Button11Click);
    connect(Panel4, &HeaderEditor::saveClicked, this, &Tedit_fill::Button12Click);
    connect(Panel4, &HeaderEditor::backClicked, this, &Tedit_fill::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &Tedit_fill::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &Tedit_fill::Button15Click);
    connect(Button16, &QPushButton::clicked, this, &Tedit_fill::Button16Click);
}

// ---- opening and closing -----------------------------------------------------------

void Tedit_fill::showEvent(QShowEvent *event)
{
    // Runs on every show; FormActivate does its setup only once.
    QWidget::showEvent(event);
    FormActivate();
}

void Tedit_fill::FormActivate()
{
    // Makes sure setup runs only the first time, even when the window is shown again later.
    if (!firstActivation)
        return;
    firstActivation = false;
    // Checked here too: a window opened by anything but the menu is refused all the same.
    if (!MenuPermissions::keepOpenIfAllowed(*this, QStringLiteral("Tedit_fill"), billKind, context.state, context.dialogs))
        return;
    // If the store cannot be opened, the error is shown and store stays null; every handler checks
    // store, so the form stays empty and does nothing.
    try {
        store = std::make_unique<BillEditStore>(context.location, billKind, context.state.LoginName);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    // Gives the line editor the store's bills, or nothing when the store failed to open.
    Panel1->setStore(store ? &store->bills() : nullptr);
    applyKind();
    PageControl1->setCurrentWidget(main);
    Panel1->hide();
    Panel4->hide();
    // Opens on the first stored bill; without a store, showBill gets no bill and blanks the
    // fields.
    guarded([this] { showBill(store ? store->firstBill() : std::nullopt); });
    // Sized with the line and header editors hidden, so that the totals stay on screen;
    // the editors take their room from the lines grid when they open.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        frame->adjustSize();
        if (QMdiArea *area = frame->mdiArea())
            frame->resize(frame->size().boundedTo(area->viewport()->size() - QSize(15, 5)));
        frame->move(15, 5);
    }
}

// Called after an editor has been shown and before it starts.
void Tedit_fill::roomForEditor()
{
    // The window grows, within the main window, to the room the opened editor needs
    // rather than squeezing it; it keeps that size when the editor closes.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    // Brings the layout up to date so minimumSizeHint already counts the editor that was just
    // shown.
    layout()->activate();
    const QRect room = area->viewport()->rect();
    // The window grows to at least its minimum hint but never beyond the viewport; a 600 by 400
    // window whose hint is 900 by 650 becomes 900 by 650 in a 1000 by 700 viewport.
    frame->resize(frame->size().expandedTo(frame->minimumSizeHint()).boundedTo(room.size()));
    QRect placed = frame->geometry();
    // If the grown window sticks out below or to the right, it is moved up or left by that amount;
    // its size stays the same.
    placed.moveBottom(qMin(placed.bottom(), room.bottom()));
    placed.moveRight(qMin(placed.right(), room.right()));
    frame->move(placed.topLeft());
}

void Tedit_fill::applyKind()
{
    const KindLook look = lookOf(billKind);
    QString establishment;
    // The establishment name is read only with a store and a known kind; a read error is shown and
    // the title then goes without the name.
    if (store && billKind.known())
        guarded([&] { establishment = store->bills().establishmentName(); });
    setWindowTitle(billKind.known() ? look.title + establishment : look.title);
    Label1->setText(look.partyCode);
    Panel4->setKind(billKind);
    Panel1->setKind(billKind);
    const bool vat = billKind.isVat();
    // The total discount box and its label appear only for non-VAT kinds.
    for (QWidget *w : std::initializer_list<QWidget *>{Edit20, Label36})
        w->setVisible(!vat);
    totalsPanel->showKind(vat);
    PageControl2->setCurrentWidget(billKind.isSale() ? TabSheet2 : TabSheet1);
    // Only tax invoices are cancelled; other bills are corrected here.
    Button16->setVisible(billKind == BillKind(2));
}

void Tedit_fill::Button3Click() { close(); }

// The line editor is detached before the store is reset, so it holds no pointer into a destroyed
// store.
void Tedit_fill::closeEvent(QCloseEvent *event)
{
    context.state.BillEditOpen = false;
    Panel1->setStore(nullptr);
    store.reset();
    event->accept();
}

// Runs a read; a database error is shown and the step abandoned.
template <typename F>
bool Tedit_fill::guarded(F &&work)
{
    // Returns true when the work finishes; only DbError is caught, so any other exception passes
    // on to the caller.
    try {
        work();
        return true;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
}

// ---- the bill shown ----------------------------------------------------------------

void Tedit_fill::showBill(const std::optional<ClosedBill> &bill)
{
    // Keeps the optional as given, but fills the fields from a default bill when there is none, so
    // they show blank.
    m_bill = bill;
    const ClosedBill shown = bill.value_or(ClosedBill());
    m_billNo = shown.billNo;
    Edit16->setText(shown.billNo);
    // Date and discount stay empty without a bill instead of showing a default date or 0.
    Edit19->setText(bill ? dateText(shown.billDate) : QString());
    Edit17->setText(shown.partyNo);
    Edit18->setText(shown.saleNo);
    Edit20->setText(bill ? numberText(shown.discount) : QString());
    Edit1->setText(shown.status);
    Edit2->setText(shown.addIn);
    Edit3->setText(shown.damage);
    Edit4->setText(dateText(shown.appDate));
    Memo1->setPlainText(shown.remarks);
    LabelCancelled->setVisible(shown.cancelled);
    // readLines reads by m_billNo, so that number has to be set first.
    readLines();
    // The log is re-read only while its page is the one shown.
    if (PageControl1->currentWidget() == history)
        showHistory();
}

void Tedit_fill::readLines()
{
    lineRows.clear();
    // Lines are read only with a store and a bill number; if the read fails the list is emptied,
    // so the grid never shows partial rows.
    if (store && !m_billNo.isEmpty() && !guarded([this] { lineRows = store->lines(m_billNo); }))
        lineRows.clear();
    DBGrid2->clearContents();
    DBGrid2->setRowCount(int(lineRows.size()));
    QList<LineAmount> amounts;
    for (int i = 0; i < lineRows.size(); ++i) {
        const BillLine &line = lineRows[i].line;
        setCell(DBGrid2, i, 0, line.billNo);
        setCell(DBGrid2, i, 1, dateText(line.billDate));
        setCell(DBGrid2, i, 2, line.productName);
        setCell(DBGrid2, i, 3, numberText(line.qty), true);
        setCell(DBGrid2, i, 4, FormatNumber(line.price, Fmt::Money), true);
        setCell(DBGrid2, i, 5, numberText(line.discRate), true);
        setCell(DBGrid2, i, 6, FormatNumber(line.total, Fmt::Money), true);
        setCell(DBGrid2, i, 7, lineRows[i].clear);
        // Each line's total and tax rate are kept for computeTotals below.
        amounts.append({line.total, line.taxRate});
    }
    if (!lineRows.isEmpty())
        DBGrid2->selectRow(0);
    // The totals of the lines shown, with the discount shown (the header's).
    m_totals = computeTotals(billKind, amounts, m_bill ? m_bill->discount : 0);
    showTotals();
    const bool hasLines = !lineRows.isEmpty();
    Button6->setVisible(hasLines);
    Button7->setVisible(hasLines);
    // A bill deleted here (or none at all) takes no new line and no header change.
    const bool billThere = m_bill && !removed.contains(m_billNo);
    // Adding a line and editing the header both need a shown bill that was not deleted here;
    // editing and deleting a line need lines.
    Button5->setVisible(billThere);
    Button11->setEnabled(billThere);
}

void Tedit_fill::showTotals() { totalsPanel->showTotals(m_totals); }

// Merges the store's answer with bills deleted here. A null from means no bound, as for first and
// last. When after is true the lowest qualifying number wins, otherwise the highest. For example,
// if the store's next bill after B005 is B009 and B007 was deleted here, B007 is chosen.
std::optional<ClosedBill> Tedit_fill::pick(const std::optional<ClosedBill> &stored, bool after, const QString &from,
                                           bool inclusive)
{
    // The nearest bill deleted here in the same direction competes with the stored one.
    std::optional<ClosedBill> best = stored;
    for (auto it = removed.cbegin(); it != removed.cend(); ++it) {
        const QString &no = it.key();
        // Numbers are compared as text, so with prefix B, B10 sorts before B9; inclusive also
        // counts a deleted bill equal to from.
        const bool beyond = from.isNull() || (after ? (inclusive ? no >= from : no > from)
                                                    : (inclusive ? no <= from : no < from));
        if (!beyond)
            continue;
        // With no stored bill, the first qualifying deleted bill is taken and later ones replace
        // it only if they are nearer.
        if (!best || (after ? no < best->billNo : no > best->billNo))
            best = it.value();
    }
    return best;
}

void Tedit_fill::navigate(int move)
{
    if (!store)
        return;
    std::optional<ClosedBill> next;
    // On a read error nothing is shown or changed.
    const bool ok = guarded([&] {
        switch (move) {
        case 0: next = pick(store->firstBill(), true, QString(), true); break;
        case 1: next = pick(store->billBefore(m_billNo), false, m_billNo, false); break;
        case 2: next = pick(store->billAfter(m_billNo), true, m_billNo, false); break;
        default: next = pick(store->lastBill(), false, QString(), true); break;
        }
    });
    if (!ok)
        return;
    // Past either end the list stays where it is.
    if (next || move == 0 || move == 3)
        showBill(next);
}

// Forgets the bills deleted here, so they drop out of navigation and search, and shows the last
// stored bill.
void Tedit_fill::Button10Click()
{
    removed.clear();
    if (store)
        guarded([this] { showBill(store->lastBill()); });
}

// ---- the bill-number search --------------------------------------------------------

void Tedit_fill::Button2Click()
{
    Button2->hide();
    DBNavigator1->hide();
    PageControl1->setCurrentWidget(find_member);
    // Opens the search page around the number of the bill now shown.
    find_member->open(m_billNo);
}

QStringList Tedit_fill::searchPage(const QString &bound, bool earlier)
{
    QStringList numbers;
    // With no store or a failed read, the page is empty.
    if (!store || !guarded([&] {
            numbers = earlier ? store->billNumbersBefore(bound, ClosedBillSearch::PageSize)
                              : store->billNumbersFrom(bound, ClosedBillSearch::PageSize);
        }))
        return {};
    // Bills deleted here stay listed until the list is re-read; a short page reached
    // the end of the list, so everything past it belongs to the page too.
    const bool whole = numbers.size() < ClosedBillSearch::PageSize;
    for (auto it = removed.cbegin(); it != removed.cend(); ++it) {
        const QString &number = it.key();
        const bool inPage = earlier ? number < bound && (whole || number > numbers.first())
                                    : number >= bound && (whole || number < numbers.last());
        if (inPage && !numbers.contains(number))
            numbers.append(number);
    }
    // Re-sorted as text so that added deleted numbers fall into place.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void Tedit_fill::Edit6KeyPressEnter(const QString &text)
{
    if (!store)
        return;
    std::optional<ClosedBill> found;
    // Looks for the nearest number at or after the typed text, counting bills deleted here.
    if (!guarded([&] { found = pick(store->billStartingWith(text), true, text, true); }))
        return;
    // The nearest number may not start with the text: typing B1 when the next bill is B2 finds B2,
    // and that match is dropped here.
    if (found && !found->billNo.startsWith(text))
        found.reset();
    // With no match, the shown bill stays and focus goes back to the search box.
    if (!found) {
        find_member->focusSearch();
        return;
    }
    showBill(found);
    find_member->showAround(found->billNo);
    find_member->focusBack();
}

void Tedit_fill::DBGrid1CellClick(const QString &number)
{
    if (!store)
        return;
    // Bills deleted here are no longer in the store, so they are taken from removed first.
    std::optional<ClosedBill> chosen = removed.contains(number) ? std::optional(removed.value(number)) : std::nullopt;
    if (!chosen && !guarded([&] { chosen = store->bill(number); }))
        return;
    // When the store has no such bill the shown bill stays the same, but the list still marks the
    // chosen number.
    if (chosen)
        showBill(chosen);
    find_member->showChosen(number);
}

void Tedit_fill::Button1Click()
{
    Button2->show();
    DBNavigator1->show();
    PageControl1->setCurrentWidget(main);
}

// ---- the record of changes ---------------------------------------------------------

void Tedit_fill::Button14Click()
{
    PageControl1->setCurrentWidget(history);
    Panel3->setEnabled(true);
    showHistory();
}

void Tedit_fill::Button15Click() { PageControl1->setCurrentWidget(main); }

// Read errors are shown and leave the log grid empty.
void Tedit_fill::showHistory()
{
    QList<BillLogRow> rows;
    if (store && !m_billNo.isEmpty())
        guarded([&] { rows = store->log(m_billNo); });
    DBGrid4->clearContents();
    DBGrid4->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const BillLogRow &r = rows[i];
        // The date converted by thai::DateToThai, then a 24-hour time.
        setCell(DBGrid4, i, 0, thai::DateToThai(r.when.date()) + QLatin1Char(' ') + r.when.time().toString(QStringLiteral("HH:mm:ss")));
        setCell(DBGrid4, i, 1, r.user);
        setCell(DBGrid4, i, 2, r.action);
        setCell(DBGrid4, i, 3, r.before);
        setCell(DBGrid4, i, 4, r.after);
    }
    DBGrid4->resizeRowsToContents();
}

// ---- the line editor ---------------------------------------------------------------

QString Tedit_fill::lineState() const
{
    switch (Panel1->mode()) {
    case LineEditor::Mode::Adding: return QStringLiteral("add");
    case LineEditor::Mode::Editing: return QStringLiteral("edit");
    case LineEditor::Mode::Closed: break;
    }
    return QStringLiteral("cancel");
}

// Used after either editor closes; it ends the line editor even when the header editor was the one
// open, and shows the form's controls again.
void Tedit_fill::editorsClosed()
{
    Panel1->finish();
    Panel1->hide();
    Panel4->hide();
    Panel2->show();
    Panel3->show();
    Button11->show();
}

// True only with a store, a shown bill and an empty refusal. A read error, already shown by
// guarded, counts as no; a refusal is shown as a warning.
bool Tedit_fill::mayChange(BillChange change)
{
    if (!store || !m_bill)
        return false;
    QString problem;
    if (!guarded([&] { problem = store->refusal(*m_bill, change); }))
        return false;
    if (problem.isEmpty())
        return true;
    context.dialogs.warning(problem);
    return false;
}

void Tedit_fill::Button5Click()
{
    if (!mayChange(BillChange::Lines))
        return;
    Panel3->hide();
    Panel2->hide();
    Panel1->show();
    roomForEditor();
    // The editor starts only after roomForEditor has sized the window for it.
    Panel1->startNew();
}

void Tedit_fill::Button6Click()
{
    const int row = DBGrid2->currentRow();
    // The row and store are checked before permission, so an empty grid gets the no-data message,
    // not a refusal.
    if (row < 0 || row >= lineRows.size() || !store) {
        context.dialogs.message(NoData);
        return;
    }
    if (!mayChange(BillChange::Lines))
        return;
    // Remembered so the same line can be selected again after it is saved.
    editLineId = lineRows[row].line.id;
    Panel3->hide();
    Panel2->hide();
    Button11->hide();
    Panel1->show();
    roomForEditor();
    Panel1->startEdit(lineRows[row].line);
}

void Tedit_fill::Button8Click()
{
    editorsClosed();
    // Focus goes to the add button when the bill has no lines, otherwise to the edit button.
    focusField(lineRows.isEmpty() ? Button5 : Button6);
}

void Tedit_fill::Button9Click()
{
    if (!store || !m_bill)
        return;
    // The party, date and employee come from the header as stored.
    const std::optional<LineInput> line = Panel1->line();
    // When the editor gives no line, nothing is saved and the editor stays open.
    if (!line)
        return;
    BillStore::LineResult result;
    try {
        result = store->saveLine(*line, m_billNo, context.clock.now());
    } catch (const Refused &refused) {
        // Cancelled, or the setting changed, since the editor opened: nothing written.
        context.dialogs.warning(refused.message());
        editorsClosed();
        showStoredBill();
        return;
    } catch (const DbError &error) {
        // Nothing written: the editor stays open with what was typed, for another try
        // or a cancel.
        tellRefusedWrite(context.dialogs, error, LineLocked);
        return;
    }
    // The editor stays open and focus goes to the quantity, with the stock limit shown in the
    // message.
    if (result.status == BillStore::LineSaved::NotEnoughStock) {
        context.dialogs.message(NotEnoughStock + numberText(result.limit));
        Panel1->focusQuantity();
        return;
    }
    const qint64 edited = editLineId;
    // A new line has lineId 0 and is taken to be the last row after re-reading; an edited line is
    // found again by its id.
    const bool added = line->lineId == 0;
    editorsClosed();
    showStoredBill();
    // If no row matches, readLines' selection of row 0 remains.
    for (int i = 0; i < lineRows.size(); ++i)
        if ((added && i == lineRows.size() - 1) || (!added && lineRows[i].line.id == edited))
            DBGrid2->selectRow(i);
    if (PageControl1->currentWidget() == history)
        showHistory();
    focusField(Button6);
}

void Tedit_fill::Button7Click()
{
    const int row = DBGrid2->currentRow();
    if (!store || !m_bill || row < 0 || row >= lineRows.size())
        return;
    if (!mayChange(BillChange::Lines))
        return;
    // Declining the question still ends in readLines, which re-reads the lines.
    if (context.dialogs.confirmDelete(DeleteQuestion)) {
        try {
            const BillEditStore::Deleted result = store->deleteLine(lineRows[row], m_billNo, context.clock.now());
            // The last line took the bill with it; the bill is kept in removed so navigation and
            // search still reach it, and readLines then shows it with no lines and no add or
            // header-edit button.
            if (result.billDeleted) {
                removed.insert(m_billNo, *m_bill);
            } else {
                showStoredBill();
                return;
            }
        } catch (const Refused &refused) {
            context.dialogs.warning(refused.message());
            showStoredBill();
            return;
        } catch (const DbError &error) {
            // After the message, control falls through to readLines, which re-reads the lines as
            // stored.
            tellRefusedWrite(context.dialogs, error, LineLocked);
        }
    }
    readLines();
}

void Tedit_fill::showStoredBill()
{
    // Another user may have changed the header meanwhile: the totals shown are worked
    // out with the discount stored, as they were written.
    std::optional<ClosedBill> stored;
    // If the re-read fails or the bill is gone, only the lines are re-read and the header shown
    // stays.
    if (store && guarded([&] { stored = store->bill(m_billNo); }) && stored)
        showBill(stored);
    else
        readLines();
}

// ---- the header editor -------------------------------------------------------------

void Tedit_fill::Button11Click()
{
    if (!m_bill || !mayChange(BillChange::Details))
        return;
    // The number is kept so the saved header can be re-read by it.
    bookmark = m_billNo;
    Panel2->hide();
    Panel3->hide();
    Button11->hide();
    Panel4->show();
    roomForEditor();
    Panel4->start(*m_bill);
}

void Tedit_fill::Button12Click()
{
    if (!store || !m_bill)
        return;
    // The editor builds the edited header on top of the shown bill; no header means the input was
    // not taken and the editor stays open.
    const std::optional<ClosedBill> typed = Panel4->header(*m_bill);
    if (!typed)
        return;
    const ClosedBill &after = *typed;
    // Changing the party needs its own permission; a refusal keeps the editor open with focus on
    // the party field.
    if (after.partyNo != m_bill->partyNo && !mayChange(BillChange::Party)) {
        Panel4->focusParty();
        return;
    }

    BillEditStore::HeaderSaved saved = BillEditStore::HeaderSaved::Saved;
    try {
        saved = store->saveHeader(*m_bill, after, context.clock.now());
    } catch (const Refused &refused) {
        context.dialogs.warning(refused.message());
        return;
    } catch (const DbError &error) {
        tellRefusedWrite(context.dialogs, error, HeaderLocked);
        return;
    }
    // The message names the party caption, the typed code and the register: customer for sale
    // kinds, supplier otherwise.
    if (saved == BillEditStore::HeaderSaved::UnknownParty) {
        context.dialogs.error(QStringLiteral("ไม่พบ \"%1\" %2 ในทะเบียน%3")
                                  .arg(Panel4->partyCaption(), after.partyNo,
                                       billKind.isSale() ? QStringLiteral("ลูกค้า") : QStringLiteral("ผู้ขาย")));
        Panel4->focusParty();
        return;
    }
    if (saved == BillEditStore::HeaderSaved::UnknownEmployee) {
        context.dialogs.error(QStringLiteral("ไม่พบ \"%1\" %2 ในทะเบียนพนักงาน").arg(EmployeeCaption, after.saleNo));
        Panel4->focusEmployee();
        return;
    }
    // Another user changed the header: the editor closes and the stored header replaces what was
    // typed.
    if (saved == BillEditStore::HeaderSaved::Changed) {
        context.dialogs.warning(HeaderChanged.arg(m_billNo));
        editorsClosed();
        showStoredBill();
        focusField(Button11);
        return;
    }
    std::optional<ClosedBill> reread;
    // A failed re-read is shown and the typed header is shown instead.
    guarded([&] { reread = store->bill(bookmark); });
    editorsClosed();
    showBill(reread ? reread : std::optional(after));
    focusField(Button11);
}

// Leaves the header editor; the shown bill is shown again from m_bill, so typed changes are
// dropped.
void Tedit_fill::Button13Click()
{
    editorsClosed();
    showBill(m_bill);
}

// ---- printing ----------------------------------------------------------------------

void Tedit_fill::Button4Click()
{
    // Nothing is printed while no bill is shown.
    if (m_billNo.isEmpty())
        return;
    try {
        // A bill printed again is a copy: its original went out when it was closed.
        context.billPrinter.printBill(billKind, m_billNo, context.preview, BillPrinting::Reprint);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

// ---- cancelling a tax invoice ------------------------------------------------------

void Tedit_fill::Button16Click()
{
    // A bill deleted here, or no bill at all, gets the no-data message.
    if (!store || !m_bill || removed.contains(m_billNo)) {
        context.dialogs.message(NoData);
        return;
    }
    // Copied so the messages below name the bill that was cancelled.
    const QString billNo = m_billNo;
    try {
        InvoiceCancellation cancellation(context.location, context.state.LoginName);
        // Refused before the reason is asked for, where the bill itself is the cause.
        if (const QString problem = cancellation.refusal(billNo); !problem.isEmpty()) {
            context.dialogs.warning(problem);
            return;
        }
        QString reason;
        // A false return means the question was dismissed, and nothing is cancelled.
        if (!context.dialogs.input(InvoiceCancellation::actionName(),
                                   QStringLiteral("เหตุผลที่ยกเลิกใบกำกับภาษี %1").arg(billNo), reason))
            return;
        // A reason that is blank or only spaces is refused.
        if (reason.trimmed().isEmpty()) {
            context.dialogs.message(QStringLiteral("กรุณาระบุเหตุผลที่ยกเลิกใบกำกับภาษี ยังไม่ได้ยกเลิก"));
            return;
        }
        // Asks whether to issue a replacement invoice; yes makes cancel create a replacement bill
        // with the same lines.
        const bool replace = context.dialogs.confirm(
            QStringLiteral("ออกใบกำกับภาษีฉบับใหม่แทนฉบับเดิม %1 หรือไม่ ?\n"
                           "(บิลใหม่พักไว้ที่ลูกค้าเดิมพร้อมรายการเดิม ให้แก้ไขแล้วปิดบิลที่หน้าจอบันทึกการขาย)")
                .arg(billNo));
        const Cancellation done = cancellation.cancel(billNo, reason, replace, context.random, context.clock.now());
        // Re-reads the bill so the cancelled label and the log reflect the cancellation.
        showStoredBill();
        if (PageControl1->currentWidget() == history)
            showHistory();
        context.dialogs.information(
            done.replacementNo.isEmpty()
                ? QStringLiteral("ยกเลิกใบกำกับภาษี %1 แล้ว").arg(billNo)
                : QStringLiteral("ยกเลิกใบกำกับภาษี %1 แล้ว\nบิลใหม่ %2 พักไว้ที่ลูกค้า %3").arg(billNo, done.replacementNo,
                                                                                              done.partyNo));
        // Only when a replacement was made is it opened for entry.
        if (!done.replacementNo.isEmpty())
            openReplacement(done);
    } catch (const CancelRefused &refused) {
        context.dialogs.warning(refused.message());
    } catch (const DbError &error) {
        tellRefusedWrite(context.dialogs, error, HeaderLocked);
    }
}

void Tedit_fill::openReplacement(const Cancellation &done)
{
    // One bill entry window at a time: an open one takes the customer from its search.
    if (context.state.BillEntryOpen) {
        context.dialogs.message(QStringLiteral("หน้าจอบันทึกการขายเปิดอยู่ เลือกลูกค้า %1 ที่หน้าจอนั้น "
                                               "เพื่อแก้ไขและปิดบิลใหม่ %2")
                                    .arg(done.partyNo, done.replacementNo));
        return;
    }
    // Opens the kind-2 bill entry window through the menu; if what comes back is not a Tfill, the
    // party is not chosen.
    if (auto *entry = qobject_cast<Tfill *>(context.menu.openBillWindow(QStringLiteral("Tfill"), BillKind(2))))
        entry->chooseParty(done.partyNo);
}
