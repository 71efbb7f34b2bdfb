/*
 * Drives a register window from a RegisterDescription. The constructor builds the toolbar, the
 * record page of line edits and the search page, then opens a RegisterStore; the first show sets
 * up Enter navigation and shows the first or last record. The form is in one of three modes held
 * in m_mode: browsing, adding or editing. browseState and setBoxesReadOnly switch the controls,
 * and SpeedButton8Click reads the boxes back into a Row and inserts or updates it. Boxes reach row
 * positions through RegisterBox::column; position 0 is the key that every step, reload and delete
 * go by. recordShown, newRecord, completeRow and firstActivation are called at fixed points of
 * these steps.
 */
#include "registers/registerform.h"

#include "common/appstate.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "common/taxid.h"
#include "registers/partytaxid.h"
#include "widgets/appcontext.h"
#include "widgets/branchbox.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/pagedtablemodel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QScreen>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Mode values kept in m_mode; Editing makes a save an update, Adding an insert.
const QString Normal = QStringLiteral("normal");
const QString Adding = QStringLiteral("add");
const QString Editing = QStringLiteral("edit");
const QString NoKey = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString KeyTaken = QStringLiteral("รหัสข้อมูลซ้ำ ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NothingToDelete = QStringLiteral("ไม่มีข้อมูลที่จะลบ ...");

// Returns the widget so it can be built and named in one expression; box() later finds the edits
// by these names.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QToolButton *toolButton(const char *name, const QString &caption, const QString &hint)
{
    auto *button = named(new QToolButton, name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(64);
    return button;
}

// Refuses an edit that would make the text longer than the limit, whole: a typed
// character or a pasted text that does not fit is not taken, and nothing is cut. A
// longer text the program put there (a stored value) is shown whole and may be shortened.
class LengthLimit final : public QValidator
{
public:
    // Parented to the box, so it goes with it. accepted follows the text after each change, so a
    // box holding an over-long stored value may be edited as long as the text does not grow.
    LengthLimit(QLineEdit *box, int limit, std::function<bool()> quiet, std::function<void()> refused)
        : QValidator(box), limit(limit), quiet(std::move(quiet)), refused(std::move(refused))
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { accepted = text.size(); });
    }

    // Example with limit 5 and a stored text of 8 characters: deleting one gives 7, not more than
    // accepted, so Intermediate lets it through; typing at 8 gives 9 and is refused. While quiet()
    // returns true, as it does while the form fills its boxes, nothing is refused.
    State validate(QString &input, int &) const override
    {
        if (input.size() <= limit)
            return Acceptable;
        if (quiet() || input.size() <= accepted)
            return Intermediate;
        // refused only tells the user; the Invalid result is what makes the line edit drop the
        // edit.
        refused();
        return Invalid;
    }

private:
    int limit;
    qsizetype accepted = 0;
    std::function<bool()> quiet;
    std::function<void()> refused;
};

// What the user is told when the database refuses a save: a code another record
// already has (the table's unique key, in any letter case), or a record another program
// deleted while it was being edited, named with the box's caption; any other refusal
// in the engine's own words.
QString saveRefusal(const DbError &error, const QString &codeCaption, const QString &code)
{
    if (error.condition() == EngineCondition::Constraint)
        return QStringLiteral("รหัสข้อมูลซ้ำ : %1 \"%2\" มีอยู่แล้ว ...").arg(codeCaption, code);
    if (error.condition() == EngineCondition::RecordDeleted)
        return QStringLiteral("ไม่ได้บันทึก ไม่พบ%1 \"%2\" ในฐานข้อมูล (อาจถูกลบโดยผู้ใช้คนอื่น) ...").arg(codeCaption, code);
    return error.text();
}

} // namespace

// records stays null when the database can't be opened; the actions that read or write check it
// and then do nothing.
RegisterForm::RegisterForm(AppContext &context, RegisterDescription registerDescription, QWidget *parent)
    : QWidget(parent), context(context), description(std::move(registerDescription))
{
    setObjectName(QString::fromLatin1(description.objectName));
    setWindowTitle(description.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    // buildBar runs first: the record page and addEditButton rely on Panel1 and its layout.
    buildBar();
    PageControl1 = named(new QStackedWidget, "PageControl1");
    buildRecordPage();
    buildSearchPage();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a window of fixed size

    try {
        records = std::make_unique<RegisterStore>(context.location, description.table);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

RegisterForm::~RegisterForm() = default;

void RegisterForm::buildBar()
{
    Panel1 = named(new QWidget, "Panel1");
    SpeedButton1 = toolButton("SpeedButton1", QStringLiteral("เ&พิ่ม"), QStringLiteral("เพิ่มข้อมูล"));
    SpeedButton3 = toolButton("SpeedButton3", QStringLiteral("แ&ก้ไข"), QStringLiteral("แก้ไข"));
    SpeedButton4 = toolButton("SpeedButton4", QStringLiteral("&ลบ"), QStringLiteral("ลบ"));
    SpeedButton11 = toolButton("SpeedButton11", QStringLiteral("Refresh"), QStringLiteral("Refresh"));
    SpeedButton6 = toolButton("SpeedButton6", QStringLiteral("&ยกเลิก"), QStringLiteral("ยกเลิก"));
    SpeedButton8 = toolButton("SpeedButton8", QStringLiteral("&บันทึก"), QStringLiteral("บันทึก"));
    SpeedButton2 = toolButton("SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));
    // editControls are on only while adding or editing; addEditButton appends to them.
    editControls = {SpeedButton6, SpeedButton8};

    // The navigator: first, prior, next and last, with the style's media icons.
    DBNavigator1 = named(new QWidget, "DBNavigator1");
    auto *navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(0);
    // These arrays and description.steps line up by index: first, previous, next, last. showRecord
    // relies on the same order when it enables steps 0 and 1 together and 2 and 3 together.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                            QStyle::SP_MediaSeekForward, QStyle::SP_MediaSkipForward};
    const QString hints[] = {QStringLiteral("รายการแรก"), QStringLiteral("รายการก่อน"), QStringLiteral("รายการถัดไป"),
                             QStringLiteral("รายการสุดท้าย")};
    const RegisterStore::Step moves[] = {RegisterStore::Step::First, RegisterStore::Step::Previous,
                                         RegisterStore::Step::Next, RegisterStore::Step::Last};
    for (int i = 0; i < 4; ++i) {
        auto *button = named(new QToolButton, description.steps.value(i));
        button->setIcon(style()->standardIcon(icons[i]));
        button->setToolTip(hints[i]);
        button->setMinimumSize(32, 28);
        navigator->addWidget(button);
        steps.append(button);
        // Each button captures its own move, so one step() handles all four.
        connect(button, &QToolButton::clicked, this, [this, move = moves[i]] { step(move); });
    }

    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11,
                                                       DBNavigator1, SpeedButton6, SpeedButton8, SpeedButton2})
        bar->addWidget(w);
    bar->addStretch();

    connect(SpeedButton1, &QToolButton::clicked, this, &RegisterForm::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &RegisterForm::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &RegisterForm::SpeedButton4Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &RegisterForm::SpeedButton11Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &RegisterForm::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &RegisterForm::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &RegisterForm::SpeedButton2Click);
}

QToolButton *RegisterForm::addEditButton(const char *name, const QString &caption, const QString &hint,
                                         QWidget *before)
{
    QToolButton *button = toolButton(name, caption, hint);
    // The cast holds because buildBar gave Panel1 a QHBoxLayout.
    auto *bar = static_cast<QHBoxLayout *>(Panel1->layout());
    // Inserted just before `before`; when `before` is not in the bar, indexOf gives -1 and the
    // button goes at the end.
    bar->insertWidget(bar->indexOf(before), button);
    editControls.append(button);
    return button;
}

void RegisterForm::buildRecordPage()
{
    Tabsheet1 = named(new QWidget, "Tabsheet1");
    searchButton = named(new QPushButton(QStringLiteral("?")), description.searchButton);
    searchButton->setFixedWidth(32);
    connect(searchButton, &QPushButton::clicked, this, &RegisterForm::searchClick);

    // table is dereferenced for any box with a column, so the description's table must be in the
    // schema.
    const schema::Table *table = schema::find(description.table.table);
    fields = new QGridLayout;
    int line = 0;
    for (const RegisterBox &b : description.boxes) {
        auto *edit = named(new QLineEdit, b.name);
        // A box takes no more than its column holds, nor more than it is meant to show.
        int limit = b.limit > 0 ? b.limit : INT_MAX;
        // Only a text column caps the box by its length; a box with a negative column has no
        // column to look at.
        if (const schema::Column *c = b.column >= 0 ? table->column(description.table.columns[b.column]) : nullptr;
            c && c->type == schema::Type::Text)
            limit = std::min(limit, c->length);
        // Number boxes get no length validator and so are not checked by overLong.
        if (b.number) {
            edit->setAlignment(Qt::AlignRight);
            edit->setFixedWidth(120);
        } else if (limit < INT_MAX) {
            // limits feeds overLong and the refusal message with each box's limit.
            limits.insert(edit, limit);
            edit->setValidator(new LengthLimit(
                edit, limit, [this] { return filling; }, [this, edit] { refuseOverLong(edit); }));
            // As wide as what the box may hold, within reason.
            edit->setFixedWidth(std::clamp(limit * edit->fontMetrics().averageCharWidth() + 16, 60, 380));
        } else {
            edit->setFixedWidth(380);
        }
        if (!b.label.isEmpty())
            fields->addWidget(new QLabel(b.label), line, 0);
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        // The search button sits on the row of the box that the description names.
        if (qstrcmp(b.name, description.searchBeside) == 0)
            row->addWidget(searchButton);
        if (description.taxIdColumn >= 0 && b.column == description.taxIdColumn) {
            // The branch beside the tax ID, as a tax invoice prints them; only a party
            // with a tax ID has one.
            branchBox = new BranchBox("ComboBox2", "Edit33");
            row->addWidget(branchBox);
            branchBox->setEnabled(false);
            connect(edit, &QLineEdit::textChanged, branchBox,
                    [this](const QString &text) { branchBox->setEnabled(!text.isEmpty()); });
        }
        if (!b.hint.isEmpty())
            row->addWidget(new QLabel(b.hint));
        row->addStretch();
        fields->addLayout(row, line++, 1);
        // Only the first box, the key, gets the filter; Enter there runs keyEnter.
        if (qstrcmp(b.name, description.boxes.first().name) == 0)
            edit->installEventFilter(this); // the key check
    }
    // ComboBox1 carries the hidden column: it is never shown, but showRecord fills it and a save
    // writes it back at hiddenColumn.
    if (description.hiddenColumn >= 0) {
        ComboBox1 = named(new QComboBox(Tabsheet1), "ComboBox1");
        ComboBox1->setEditable(true);
        ComboBox1->hide();
        ComboBox1->setEnabled(false);
    }
    fields->setColumnStretch(1, 1);
    auto *page = new QVBoxLayout(Tabsheet1);
    page->addLayout(fields);
    page->addStretch();
    PageControl1->addWidget(Tabsheet1);
}

// Searches every child by object name; null when no edit has that name.
QLineEdit *RegisterForm::box(const char *name) const { return findChild<QLineEdit *>(QString::fromLatin1(name)); }

QList<QLineEdit *> RegisterForm::boxes() const
{
    QList<QLineEdit *> all;
    for (const RegisterBox &b : description.boxes)
        all.append(box(b.name));
    return all;
}

QLineEdit *RegisterForm::taxIdBox() const
{
    for (const RegisterBox &b : description.boxes)
        if (b.column == description.taxIdColumn)
            return box(b.name);
    return nullptr;
}

// True when there is nothing to check, that is, no branch box or no tax ID box. Otherwise the
// branch goes into the column right after the tax ID, empty when there is no tax ID. False stops
// the save: the tax ID is refused (said here), or the branch box gives no value.
bool RegisterForm::takeTaxId(Row &row)
{
    QLineEdit *taxBox = taxIdBox();
    if (!branchBox || !taxBox)
        return true;
    const QString taxId = taxBox->text();
    if (const QString problem = taxid::problem(taxId, partytaxid::Caption); !problem.isEmpty()) {
        context.dialogs.error(problem);
        focusField(taxBox);
        return false;
    }
    QString branch;
    if (!taxId.isEmpty()) {
        const std::optional<QString> typed = branchBox->stored(partytaxid::BranchCaption, context.dialogs);
        if (!typed)
            return false;
        branch = *typed;
    }
    row[description.taxIdColumn + 1] = branch;
    return true;
}

// The caption used in messages, or the label when the box has no caption; empty for an edit not in
// the description.
QString RegisterForm::captionOf(QLineEdit *edit) const
{
    for (const RegisterBox &b : description.boxes)
        if (edit->objectName() == QLatin1String(b.name))
            return b.caption.isEmpty() ? b.label : b.caption;
    return {};
}

QString RegisterForm::plainNumber(const QVariant &value)
{
    // Plain decimal text: no grouping, no fixed decimals (12, 2.5, -3).
    if (value.isNull())
        return {};
    const double number = value.toDouble();
    // A zero is turned into 0.0 so that -0 shows as "0". With 'g' and 15 digits, 2.5 gives "2.5",
    // 12 gives "12" and 1e16 gives "1e+16".
    return QString::number(number == 0 ? 0.0 : number, 'g', 15);
}

void RegisterForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void RegisterForm::FormActivate()
{
    // Only the first time: coming back from another window leaves an add or edit alone.
    if (activated)
        return;
    activated = true;
    // Every box exists now, the register's own ones too.
    QList<QWidget *> order;
    for (const char *name : description.enterOrder)
        order.append(findChild<QWidget *>(QString::fromLatin1(name)));
    // The Enter chain ends on enterLast when the description names one, otherwise on the save
    // button.
    QWidget *last = description.enterLast ? findChild<QWidget *>(QString::fromLatin1(description.enterLast)) : saveButton();
    new EnterKeyNavigator(order, last, this);
    if (description.centred) {
        // In the main window's frame, or on the screen when a window of its own.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            if (QWidget *area = frame->parentWidget()) {
                frame->adjustSize();
                // Clamped to 0 so that a frame larger than the area keeps its top-left corner in
                // view.
                frame->move(std::max(0, (area->width() - frame->width()) / 2),
                            std::max(0, (area->height() - frame->height()) / 2));
            }
        } else if (QScreen *desktop = screen()) {
            move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        }
    }
    // Runs before the first record is stepped to, so whatever it sets up is in place for that
    // first showRecord.
    firstActivation();
    browseState(true);
    m_mode = Normal;
    setBoxesReadOnly(true);
    PageControl1->setCurrentWidget(Tabsheet1);
    step(description.opensAtLast ? RegisterStore::Step::Last : RegisterStore::Step::First);
}

bool RegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is only watched here: the result of QWidget::eventFilter is returned, so the event
    // still goes on its way.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == searchBox)
                searchEnter();
            else if (watched == box(description.boxes.first().name))
                keyEnter();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the record shown ----------------------------------------------------------

void RegisterForm::showRecord(const std::optional<Row> &row)
{
    // filling keeps the length validators quiet while stored values are put in, so a longer stored
    // value is shown whole.
    shownRow = row;
    filling = true;
    for (const RegisterBox &b : description.boxes) {
        // Boxes without a column are not touched here.
        if (b.column < 0)
            continue;
        const QVariant value = row ? row->value(b.column) : QVariant();
        box(b.name)->setText(b.number ? plainNumber(value) : value.toString());
    }
    if (ComboBox1)
        ComboBox1->setEditText(row ? row->value(description.hiddenColumn).toString() : QString());
    if (branchBox)
        branchBox->setStored(row ? row->value(description.taxIdColumn + 1).toString() : QString());
    // recordShown gets null when nothing is shown, for example in an empty table.
    recordShown(row ? &*row : nullptr);
    filling = false;
    // With handsOverParty, the shown key and name are written to LastCustNo and LastCustName of
    // the shared state.
    if (row && description.handsOverParty) {
        context.state.LastCustNo = row->value(0).toString();
        context.state.LastCustName = row->value(1).toString();
    }
    // The steps that lead somewhere.
    bool before = false, after = false;
    // Each shown record costs two more reads to learn whether neighbours exist; a failed read
    // leaves all four steps off.
    if (row && records) {
        try {
            const QString key = row->value(0).toString();
            before = records->step(RegisterStore::Step::Previous, key).has_value();
            after = records->step(RegisterStore::Step::Next, key).has_value();
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    steps[0]->setEnabled(before);
    steps[1]->setEnabled(before);
    steps[2]->setEnabled(after);
    steps[3]->setEnabled(after);
}

void RegisterForm::step(RegisterStore::Step move)
{
    if (!records)
        return;
    try {
        // With no record shown the step starts from an empty key.
        const QString key = shownRow ? shownRow->value(0).toString() : QString();
        const std::optional<Row> row = records->step(move, key);
        // Past either end the record stays; an empty table shows nothing.
        if (row || !shownRow)
            showRecord(row);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

// ---- states --------------------------------------------------------------------

void RegisterForm::browseState(bool browse)
{
    // browse true turns the browsing buttons on and editControls off; false does the opposite.
    for (QWidget *control : {static_cast<QWidget *>(SpeedButton1), static_cast<QWidget *>(SpeedButton3),
                             static_cast<QWidget *>(SpeedButton4), static_cast<QWidget *>(SpeedButton11),
                             static_cast<QWidget *>(SpeedButton2), static_cast<QWidget *>(searchButton),
                             DBNavigator1})
        control->setEnabled(browse);
    for (QWidget *control : std::as_const(editControls))
        control->setEnabled(!browse);
}

void RegisterForm::setBoxesReadOnly(bool readOnly)
{
    for (const RegisterBox &b : description.boxes)
        box(b.name)->setReadOnly(readOnly && !b.alwaysEditable);
    if (branchBox)
        branchBox->setReadOnly(readOnly);
    setOwnControlsReadOnly(readOnly);
}

void RegisterForm::refuseOverLong(QLineEdit *edit)
{
    // Told once the refused edit is over, not from inside the box's own key handling.
    if (refusalPending.contains(edit))
        return;
    // refusalPending allows one waiting warning per box, however many keys are refused meanwhile,
    // such as a held key.
    refusalPending.insert(edit);
    // The zero delay runs this after the current event, so the dialog does not open inside the
    // validator's call.
    QTimer::singleShot(0, this, [this, edit] {
        context.dialogs.warning(
            QStringLiteral("ช่อง \"%1\" รับได้ไม่เกิน %2 ตัวอักษร").arg(captionOf(edit)).arg(limits.value(edit)));
        refusalPending.remove(edit);
    });
}

bool RegisterForm::overLong()
{
    // A stored value longer than its box takes is shown whole; it is not saved so.
    for (auto it = limits.cbegin(); it != limits.cend(); ++it)
        if (it.key()->text().size() > it.value()) {
            context.dialogs.warning(
                QStringLiteral("ข้อความในช่อง %1 ยาวเกิน %2 ตัวอักษร").arg(captionOf(it.key())).arg(it.value()));
            it.key()->setFocus(); // to be shortened, not typed again: the text is left unselected
            return true;
        }
    return false;
}

// ---- the buttons ---------------------------------------------------------------

void RegisterForm::SpeedButton1Click()
{
    // Started from the search page too: the record is typed on the record page.
    PageControl1->setCurrentWidget(Tabsheet1);
    browseState(false);
    m_mode = Adding;
    filling = true;
    for (const RegisterBox &b : description.boxes) {
        QLineEdit *edit = box(b.name);
        // keepOnAdd boxes keep what they hold and take b.start only when empty; every other box is
        // reset to b.start.
        if (!b.keepOnAdd || edit->text().isEmpty())
            edit->setText(b.start);
    }
    if (ComboBox1)
        ComboBox1->setEditText(description.hiddenStart);
    if (branchBox)
        branchBox->setStored(QString());
    // newRecord runs while filling is still true, so whatever it puts in the boxes is not refused
    // by the length validators.
    newRecord();
    filling = false;
    setBoxesReadOnly(false);
    focusField(box(description.boxes.first().name));
}

// Starts an add and puts `text` in the box of that column; when no box has that column, only the
// add starts.
void RegisterForm::addRecordWith(int column, const QString &text)
{
    SpeedButton1Click();
    QLineEdit *keyBox = box(description.boxes.first().name);
    for (const RegisterBox &b : description.boxes) {
        if (b.column != column)
            continue;
        QLineEdit *filled = box(b.name);
        // Shown whole even when longer than the box takes: saving then says so.
        filling = true;
        filled->setText(text);
        filling = false;
        // A key goes through the key check, as Enter in its box does; after a name
        // the key is still to be typed.
        if (filled == keyBox)
            keyEnter();
        else
            focusField(keyBox);
        return;
    }
}

void RegisterForm::SpeedButton3Click()
{
    PageControl1->setCurrentWidget(Tabsheet1);
    browseState(false);
    m_mode = Editing;
    setBoxesReadOnly(false);
    // The key can't change in an edit, since the update goes by it.
    box(description.boxes.first().name)->setReadOnly(true);
    for (const RegisterBox &b : description.boxes)
        if (b.column == 1)
            box(b.name)->setFocus(); // the name, to be corrected where the cursor is put
}

void RegisterForm::SpeedButton8Click()
{
    QLineEdit *keyBox = box(description.boxes.first().name);
    // An empty key stops the save before anything else is checked.
    if (keyBox->text().isEmpty()) {
        context.dialogs.information(NoKey);
        focusField(keyBox);
        return;
    }
    // overLong has already warned and put the focus on the box when it returns true.
    if (overLong() || !records)
        return;
    // An add starts from an empty row as wide as the table's column list; an edit starts from the
    // shown row, so columns without a box keep their stored values.
    Row row(description.table.columns.size());
    if (shownRow && m_mode == Editing)
        row = *shownRow;
    for (const RegisterBox &b : description.boxes) {
        if (b.column < 0)
            continue;
        QLineEdit *edit = box(b.name);
        if (!b.number) {
            row[b.column] = edit->text();
            continue;
        }
        // A mayBeEmpty number box left blank stores a null double instead of being parsed.
        if (b.mayBeEmpty && edit->text().trimmed().isEmpty()) {
            row[b.column] = QVariant(QMetaType::fromType<double>());
            continue;
        }
        QString problem;
        const std::optional<double> number = ParseTypedNumber(edit->text(), *b.number, captionOf(edit), &problem);
        if (!number) {
            context.dialogs.error(problem);
            focusField(edit);
            return;
        }
        row[b.column] = *number;
    }
    if (ComboBox1)
        row[description.hiddenColumn] = ComboBox1->currentText();
    if (!takeTaxId(row))
        return;
    // Kept for the refusal message and for reading the saved record back.
    const QString key = keyBox->text();
    try {
        // completeRow may stop the save; it runs inside the try, so a DbError it throws is
        // reported like one from the write.
        if (!completeRow(row))
            return;
        if (m_mode == Adding)
            records->insert(row);
        else
            records->update(row);
    } catch (const DbError &error) {
        // Not written: the window stays as it is, with what was typed.
        context.dialogs.error(saveRefusal(error, description.keyCaption, key));
        return;
    }
    m_mode = Normal;
    browseState(true);
    setBoxesReadOnly(true);
    // The record just saved, as the database holds it.
    try {
        // Reading the record back by its key shows the values as stored, columns the form does not
        // show included.
        showRecord(records->row(key));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void RegisterForm::SpeedButton4Click()
{
    // The record shown is deleted, never a key left typed in a box.
    if (!shownRow) {
        context.dialogs.information(NothingToDelete);
        return;
    }
    if (!context.dialogs.confirmDelete(DeleteQuestion) || !records)
        return;
    // The key is taken before the delete, since the neighbours are looked up from it afterwards.
    const QString key = shownRow->value(0).toString();
    try {
        records->remove(key);
        // The record after it, or before it at the end.
        std::optional<Row> next = records->step(RegisterStore::Step::Next, key);
        // When the table is empty after the delete, nothing is shown and the steps turn off.
        showRecord(next ? next : records->step(RegisterStore::Step::Previous, key));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void RegisterForm::SpeedButton6Click()
{
    // Cancel shows the kept shownRow again, dropping what was typed; an add is dropped the same
    // way.
    m_mode = Normal;
    showRecord(shownRow);
    setBoxesReadOnly(true);
    browseState(true);
}

void RegisterForm::SpeedButton11Click()
{
    if (!records)
        return;
    // The same record read again, or its neighbour when another program deleted it.
    try {
        if (!shownRow) {
            // With nothing shown, a refresh is the same as opening: the first or last record.
            step(description.opensAtLast ? RegisterStore::Step::Last : RegisterStore::Step::First);
            return;
        }
        const QString key = shownRow->value(0).toString();
        std::optional<Row> row = records->row(key);
        if (!row)
            row = records->step(RegisterStore::Step::Next, key);
        if (!row)
            row = records->step(RegisterStore::Step::Previous, key);
        // When the record and both neighbours are gone, nothing is shown.
        showRecord(row);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void RegisterForm::SpeedButton2Click() { close(); }

void RegisterForm::closeEvent(QCloseEvent *event)
{
    // Whatever was being added or edited is dropped; the connection goes with the store.
    gridRows->clear();
    records.reset();
    event->accept();
}

QAbstractButton *RegisterForm::saveButton() const { return SpeedButton8; }

// ---- key check -----------------------------------------------------------------

void RegisterForm::keyEnter()
{
    // A register without afterKeyCheck has no key check.
    if (!description.afterKeyCheck || !records)
        return;
    QLineEdit *keyBox = box(description.boxes.first().name);
    bool taken = false;
    try {
        // Asks the database whether a record already has the typed key.
        taken = records->keyTaken(keyBox->text());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (!taken) {
        focusField(box(description.afterKeyCheck));
        return;
    }
    // While editing, the key is the record's own, so only an add tells the user it is taken;
    // either way the focus goes back to the key box.
    if (m_mode == Adding)
        context.dialogs.information(KeyTaken);
    focusField(keyBox);
}
