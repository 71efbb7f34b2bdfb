/*
 * Builds and drives a register window that shows one record of a code-keyed table at a time, and
 * leaves reading, writing and showing rows to the pure virtual hooks a subclass supplies.
 * buildForm lays out a toolbar above a stacked record page and search panel, and wires each button
 * to its handler. The browse position is kept in `current` and the editing state in `mode`
 * ("normal", "add" or "edit"). moveTo sets the position and shows the row only in normal mode. The
 * reads, writes and key checks that reach the store are wrapped so that a DbError is reported
 * through context.dialogs and the window stays as it was.
 */
#include "registers/codenameregister.h"

#include "registers/boxlimit.h"
#include "registers/browselist.h"
#include "widgets/enterkeynavigator.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// User messages and the two search prompts; RadioGroup1Click switches Label45 between CodePrompt
// and NamePrompt.
const QString EmptyKey = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString DuplicateKey = QStringLiteral("รหัสข้อมูลซ้ำ ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NothingToDelete = QStringLiteral("ไม่มีข้อมูลที่จะลบ ...");
const QString CodePrompt = QStringLiteral("รหัสที่ต้องการค้นหา");
const QString NamePrompt = QStringLiteral("ชื่อที่ต้องการค้นหา");

// A text-only toolbar button. The minimum width of 64 keeps short captions from shrinking their
// buttons, and the object name is the one given in the C string.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(64);
    return button;
}

// A named line edit on the given page; each caller sets its own width.
QLineEdit *box(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// WA_DeleteOnClose makes Qt delete the window once it closes, so no pointer to it may be used
// after closeEvent. The codeCaption member is kept for the save-refusal message in
// SpeedButton8Click.
CodeNameRegister::CodeNameRegister(AppContext &context, const QString &caption, const QString &codeCaption,
                                   const QString &nameCaption, const QString &codeHint, QWidget *parent)
    : QWidget(parent), context(context), codeCaption(codeCaption)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // buildForm runs inside the base constructor, before any subclass part exists, so it must not
    // call the pure virtual hooks; the first read of rows waits for FormActivate.
    buildForm(codeCaption, nameCaption, codeHint);
}

CodeNameRegister::~CodeNameRegister() = default;

void CodeNameRegister::buildForm(const QString &codeCaption, const QString &nameCaption, const QString &codeHint)
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SpeedButton1 = toolButton(Panel1, "SpeedButton1", QStringLiteral("เ&พิ่ม"), QStringLiteral("เพิ่มข้อมูล"));
    SpeedButton3 = toolButton(Panel1, "SpeedButton3", QStringLiteral("แ&ก้ไข"), QStringLiteral("แก้ไข"));
    SpeedButton4 = toolButton(Panel1, "SpeedButton4", QStringLiteral("&ลบ"), QStringLiteral("ลบ"));
    SpeedButton11 = toolButton(Panel1, "SpeedButton11", QStringLiteral("Refresh"), QStringLiteral("Refresh"));
    SpeedButton6 = toolButton(Panel1, "SpeedButton6", QStringLiteral("&ยกเลิก"), QStringLiteral("ยกเลิก"));
    SpeedButton8 = toolButton(Panel1, "SpeedButton8", QStringLiteral("&บันทึก"), QStringLiteral("บันทึก"));
    SpeedButton2 = toolButton(Panel1, "SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));

    // navigatorBar fills `navigator`, and the connects below index it 0 to 3, so the bar must be
    // built before them.
    DBNavigator1 = browselist::navigatorBar(Panel1, style(), navigator);

    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    // Toolbar order: add, edit, delete, refresh, the navigator, cancel, save and quit. The
    // trailing stretch keeps them packed to the left.
    for (QWidget *w : {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton3),
                       static_cast<QWidget *>(SpeedButton4), static_cast<QWidget *>(SpeedButton11), DBNavigator1,
                       static_cast<QWidget *>(SpeedButton6), static_cast<QWidget *>(SpeedButton8),
                       static_cast<QWidget *>(SpeedButton2)})
        bar->addWidget(w);
    bar->addStretch();

    // The record page.
    Tabsheet1 = new QWidget(this);
    Tabsheet1->setObjectName(QStringLiteral("Tabsheet1"));
    Edit2 = box(Tabsheet1, "Edit2");
    Edit3 = box(Tabsheet1, "Edit3");
    Edit4 = box(Tabsheet1, "Edit4");
    Edit5 = box(Tabsheet1, "Edit5");
    Edit6 = box(Tabsheet1, "Edit6");
    Edit7 = box(Tabsheet1, "Edit7");
    Edit8 = box(Tabsheet1, "Edit8");
    Edit9 = box(Tabsheet1, "Edit9");
    Edit10 = box(Tabsheet1, "Edit10");
    BitBtn1 = new QPushButton(QStringLiteral("?"), Tabsheet1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedWidth(32);

    // The name, the address lines and the province get room for long text, while the code and post
    // code are kept narrow.
    for (QLineEdit *wide : {Edit3, Edit4, Edit5, Edit6})
        wide->setMinimumWidth(380);
    Edit2->setFixedWidth(90);
    Edit7->setFixedWidth(90);
    Edit8->setMinimumWidth(220);

    // Kept as a member so that addField can add rows after construction; rows 0 to 6 are filled
    // here.
    fields = new QGridLayout;
    // The hint label is made only when codeHint is non-empty; otherwise addField gets nullptr and
    // puts nothing after the code.
    addField(0, codeCaption, Edit2, codeHint.isEmpty() ? nullptr : new QLabel(codeHint, Tabsheet1));
    addField(1, nameCaption, Edit3, BitBtn1);
    addField(2, QStringLiteral("ที่อยู่"), Edit4);
    // The empty caption leaves column 0 blank, so the second address line sits under the first
    // without a label of its own.
    addField(3, QString(), Edit5);
    addField(4, QStringLiteral("จังหวัด"), Edit6);
    addField(5, QStringLiteral("รหัสไปรษณีย์"), Edit7);
    addField(6, QStringLiteral("โทร."), Edit8);
    // Column 1 takes the spare width, and the stretch at the end of each addField line keeps every
    // box at its own width.
    fields->setColumnStretch(1, 1);
    // Spare height (the search panel is the taller page) goes below the boxes.
    auto *page = new QVBoxLayout(Tabsheet1);
    page->addLayout(fields);
    page->addStretch();

    // The search panel, covering the record page while it is shown.
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    RadioGroup1 = new QGroupBox(QStringLiteral("  ค้นหาโดย  "), Panel3);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    byCode = new QRadioButton(codeCaption, RadioGroup1);
    byCode->setObjectName(QStringLiteral("RadioGroup1Item0"));
    byName = new QRadioButton(nameCaption, RadioGroup1);
    byName->setObjectName(QStringLiteral("RadioGroup1Item1"));
    // Searching by name is the default, which matches the NamePrompt that Label45 starts with.
    byName->setChecked(true);
    auto *choices = new QHBoxLayout(RadioGroup1);
    choices->addWidget(byCode);
    choices->addWidget(byName);
    Label45 = new QLabel(NamePrompt, Panel3);
    Label45->setObjectName(QStringLiteral("Label45"));
    Edit1 = box(Panel3, "Edit1");
    Button1 = new QPushButton(QStringLiteral("กลับ"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The grid is read-only and selects a single whole row, so a click picks exactly one record
    // for DBGrid1CellClick.
    DBGrid1 = new QTableWidget(0, 2, Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({codeCaption, nameCaption});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 110);

    auto *searchLine = new QHBoxLayout;
    searchLine->addWidget(Label45);
    searchLine->addWidget(Edit1, 1);
    searchLine->addWidget(Button1);
    auto *search = new QVBoxLayout(Panel3);
    search->setContentsMargins(0, 0, 0, 0);
    search->addWidget(RadioGroup1);
    search->addLayout(searchLine);
    search->addWidget(DBGrid1, 1);

    auto *body = new QWidget(this);
    // Index 0 is the record page and index 1 the search panel. Only one is visible at a time, and
    // the stack is sized to fit the larger of the two.
    pages = new QStackedLayout(body);
    pages->addWidget(Tabsheet1);
    pages->addWidget(Panel3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(body);
    // With a fixed size constraint the window follows its layout's size hint, which is why
    // FormActivate calls adjustSize on the frame before centring it.
    layout->setSizeConstraint(QLayout::SetFixedSize); // a window of fixed size

    connect(SpeedButton1, &QToolButton::clicked, this, &CodeNameRegister::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &CodeNameRegister::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &CodeNameRegister::SpeedButton4Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &CodeNameRegister::SpeedButton11Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &CodeNameRegister::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &CodeNameRegister::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &CodeNameRegister::SpeedButton2Click);
    // Prior and next pass current minus or plus one unchecked and rely on moveTo to clamp. From
    // row 0, prior stays at 0; with no rows, next asks for 0 and moveTo turns it back into -1.
    connect(navigator[0], &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(navigator[1], &QToolButton::clicked, this, [this] { moveTo(current - 1); });
    connect(navigator[2], &QToolButton::clicked, this, [this] { moveTo(current + 1); });
    connect(navigator[3], &QToolButton::clicked, this, [this] { moveTo(rowCount() - 1); });
    connect(BitBtn1, &QPushButton::clicked, this, &CodeNameRegister::BitBtn1Click);
    connect(byCode, &QRadioButton::clicked, this, &CodeNameRegister::RadioGroup1Click);
    connect(byName, &QRadioButton::clicked, this, &CodeNameRegister::RadioGroup1Click);
    // Enter in Edit1 runs the search, and Enter in Edit2 checks whether the typed code is already
    // used.
    connect(Edit1, &QLineEdit::returnPressed, this, &CodeNameRegister::Edit1KeyPressEnter);
    connect(Edit2, &QLineEdit::returnPressed, this, &CodeNameRegister::Edit2KeyPressEnter);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &CodeNameRegister::DBGrid1CellClick);
    connect(Button1, &QPushButton::clicked, this, &CodeNameRegister::Button1Click);
    // Enter walks the boxes from the name and comes back to the key.
    new EnterKeyNavigator({Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}, Edit2, this);
}

// Adds one grid row: an optional caption label in column 0 and, in column 1, the box, an optional
// widget after it and a stretch.
void CodeNameRegister::addField(int at, const QString &caption, QWidget *box, QWidget *after)
{
    if (!caption.isEmpty())
        fields->addWidget(new QLabel(caption, Tabsheet1), at, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(box);
    if (after)
        line->addWidget(after);
    line->addStretch();
    fields->addLayout(line, at, 1);
}

// Hands limitBox the dialogs and the `filling` flag, which showRecord and SpeedButton1Click raise
// while the program itself sets the boxes.
void CodeNameRegister::limit(QLineEdit *box, int length, const QString &caption)
{
    limitBox(this, box, length, caption, context.dialogs, filling);
}

// Code, name, then Edit4 to Edit10. Adding clears every one of them, and setRecordReadOnly locks
// or unlocks every one.
QList<QLineEdit *> CodeNameRegister::recordBoxes() const
{
    return {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10};
}

// Runs on every show, but FormActivate does its work only on the first.
void CodeNameRegister::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void CodeNameRegister::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    // Centred in the main window's frame, or on the screen when a window of its own.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        if (QWidget *area = frame->parentWidget()) {
            frame->adjustSize();
            frame->move(std::max(0, (area->width() - frame->width()) / 2),
                        std::max(0, (area->height() - frame->height()) / 2));
        }
    } else if (QScreen *desktop = screen()) {
        // A top-level window is centred on the available geometry of its screen.
        move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // Puts the window in browse state and read-only, reads the rows, then lands on the last row.
    // If nothing was read, rowCount is 0, so moveTo sets current to -1 and showRow(-1) empties the
    // boxes.
    browseState(true);
    mode = QStringLiteral("normal");
    setRecordReadOnly(true);
    reread();
    moveTo(rowCount() - 1);
}

bool CodeNameRegister::reread()
{
    // Not connected, or a failed read, returns false with the grid and current unchanged;
    // SpeedButton11Click then stays where it is.
    if (!connected())
        return false;
    try {
        readRows();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    const int count = rowCount();
    DBGrid1->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(codeAt(i)));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(nameAt(i)));
    }
    // Keeps current inside the new count without selecting anything: 5 with 3 rows becomes 2, and
    // anything becomes -1 with 0 rows. Callers follow up with moveTo to select and show the row.
    current = std::min(current, count - 1);
    return true;
}

// Sets the position. Row 7 of 5 rows becomes 4, -1 becomes 0, and any row with no rows becomes -1,
// which leaves the grid selection untouched. enableSteps gets the new position and the count.
void CodeNameRegister::moveTo(int row)
{
    const int count = rowCount();
    current = count == 0 ? -1 : std::clamp(row, 0, count - 1);
    if (current >= 0)
        DBGrid1->selectRow(current);
    browselist::enableSteps(navigator, current, count);
    Table1AfterScroll();
}

void CodeNameRegister::Table1AfterScroll()
{
    // While adding or editing, the boxes hold what is being typed.
    if (mode == QLatin1String("normal"))
        showRecord();
}

void CodeNameRegister::showRecord()
{
    // `filling` is raised only while showRow writes the boxes, so anything watching the boxes can
    // tell program fills from typing.
    filling = true;
    showRow(current);
    filling = false;
}

// Splits the buttons into the browsing set and the cancel and save pair, and setBrowsing switches
// the two sets according to `browse`.
void CodeNameRegister::browseState(bool browse)
{
    browselist::setBrowsing({SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, BitBtn1,
                             DBNavigator1},
                            {SpeedButton6, SpeedButton8}, browse);
}

void CodeNameRegister::setRecordReadOnly(bool readOnly)
{
    for (QLineEdit *edit : recordBoxes())
        edit->setReadOnly(readOnly);
    // In edit mode the code stays locked, because update writes over the row that has this key. So
    // mode must be set before this call, as the add and edit handlers do.
    if (mode == QLatin1String("edit"))
        Edit2->setReadOnly(true);
}

void CodeNameRegister::SpeedButton1Click()
{
    // Started from the search panel too: the record is typed on the record page.
    pages->setCurrentWidget(Tabsheet1);
    browseState(false);
    mode = QStringLiteral("add");
    // Clearing and the subclass defaults run under `filling`, so they count as program fills and
    // not as typing.
    filling = true;
    for (QLineEdit *edit : recordBoxes())
        edit->clear();
    newRecordDefaults();
    filling = false;
    setRecordReadOnly(false);
    Edit2->setFocus();
}

void CodeNameRegister::SpeedButton3Click()
{
    // Editing keeps the values already shown in the boxes; only the lock on the boxes changes, and
    // the focus starts at the name.
    pages->setCurrentWidget(Tabsheet1);
    browseState(false);
    mode = QStringLiteral("edit");
    rememberedKey = current >= 0 ? codeAt(current) : QString();
    setRecordReadOnly(false);
    Edit3->setFocus();
}

void CodeNameRegister::SpeedButton8Click()
{
    // An empty code is refused before the store is touched, and focus returns to the code box.
    if (Edit2->text().isEmpty()) {
        context.dialogs.information(EmptyKey);
        Edit2->setFocus();
        return;
    }
    if (!connected())
        return;
    std::optional<QString> savedCode;
    try {
        // A nullopt result means the subclass refused a typed value and has already said why, so
        // the window stays in its mode with the typed values.
        savedCode = saveTyped(mode == QLatin1String("add"));
    } catch (const DbError &error) {
        // Not written: the window stays in its mode with what was typed.
        context.dialogs.error(browselist::saveRefusal(error, codeCaption, Edit2->text()));
        return;
    }
    if (!savedCode)
        return;
    // moveTo runs while mode is still "add" or "edit", so Table1AfterScroll does not refill the
    // boxes. If the saved code can't be found after the re-read, the last row is taken.
    reread();
    // Back on the saved row; the boxes keep what was saved.
    const int saved = rowOf(*savedCode);
    moveTo(saved >= 0 ? saved : rowCount() - 1);
    mode = QStringLiteral("normal");
    browseState(true);
    setRecordReadOnly(true);
}

void CodeNameRegister::SpeedButton4Click()
{
    // The record shown is deleted, never a code left typed in a box.
    if (current < 0) {
        context.dialogs.information(NothingToDelete);
        return;
    }
    if (!context.dialogs.confirm(DeleteQuestion))
        return;
    if (!connected())
        return;
    try {
        removeRow(codeAt(current));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    // After a delete the window always lands on the last row, not on a neighbour of the deleted
    // one.
    reread();
    moveTo(rowCount() - 1);
}

void CodeNameRegister::SpeedButton6Click()
{
    // Mode goes back to "normal" first, so that showRecord replaces the typed values with the
    // current row and setRecordReadOnly locks the code too.
    mode = QStringLiteral("normal");
    showRecord();
    setRecordReadOnly(true);
    browseState(true);
}

void CodeNameRegister::SpeedButton11Click()
{
    // Remembers the shown code so the same record can be found again after the re-read. If it is
    // gone, rowOf gives -1 and moveTo falls back to current, which reread has already clamped.
    const QString shown = current >= 0 ? codeAt(current) : QString();
    if (!reread())
        return;
    const int again = rowOf(shown);
    moveTo(again >= 0 ? again : current);
}

void CodeNameRegister::SpeedButton2Click() { close(); }

// The close is always accepted, and closeStore drops the connection before Qt deletes the window.
void CodeNameRegister::closeEvent(QCloseEvent *event)
{
    closeStore(); // closes the connection; nothing typed is written
    event->accept();
}

void CodeNameRegister::Edit2KeyPressEnter()
{
    // A free code moves the focus on to the name. A used code keeps the focus on the code box, and
    // DuplicateKey is shown only while adding, because outside add mode the code in the box
    // belongs to the shown record itself.
    if (!connected())
        return;
    bool used = false;
    try {
        used = keyUsed(Edit2->text());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (!used) {
        Edit3->setFocus();
        return;
    }
    if (mode == QLatin1String("add"))
        context.dialogs.information(DuplicateKey);
    Edit2->setFocus();
}

void CodeNameRegister::BitBtn1Click()
{
    // Shows the search panel over the record page with an empty search box; mode and browse state
    // are left as they are.
    pages->setCurrentWidget(Panel3);
    Edit1->clear();
    Edit1->setFocus();
}

void CodeNameRegister::RadioGroup1Click()
{
    // Only the prompt and the focus change; the next Enter in Edit1 searches by the choice now
    // checked.
    Label45->setText(byCode->isChecked() ? CodePrompt : NamePrompt);
    Edit1->setFocus();
}

void CodeNameRegister::Edit1KeyPressEnter()
{
    // A prefix search over the rows by code or by name. When nothing matches, the position stays
    // where it was.
    const int found = firstStartingWith(Edit1->text(), byCode->isChecked());
    if (found >= 0)
        moveTo(found);
    Button1->setFocus();
}

void CodeNameRegister::DBGrid1CellClick(int row, int)
{
    // Ignores a row outside the rows the hooks report before using it as an index.
    if (row < 0 || row >= rowCount())
        return;
    moveTo(row);
    // Copies the clicked code or name, whichever the search choice names, into the search box.
    Edit1->setText(byCode->isChecked() ? codeAt(row) : nameAt(row));
}

void CodeNameRegister::Button1Click()
{
    // Re-applies the browse state for the current mode, so returning to the record page in the
    // middle of an add or edit keeps that state.
    browseState(mode == QLatin1String("normal"));
    pages->setCurrentWidget(Tabsheet1);
}

// The button UnsavedWork is given, enabled only while a record is being added or edited.
QAbstractButton *CodeNameRegister::saveButton() const { return SpeedButton8; }
