#include "registers/tref_cust_part.h"

#include "widgets/appcontext.h"
#include "common/appstate.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "registers/browselist.h"
#include "widgets/enterkeynavigator.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const QString Normal = QStringLiteral("normal");
const QString Add = QStringLiteral("add");
const QString EditMode = QStringLiteral("edit");
const QString Cash = QStringLiteral("สด");
const QString NoKey = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString KeyTaken = QStringLiteral("รหัสข้อมูลซ้ำ ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NothingToDelete = QStringLiteral("ไม่มีข้อมูลที่จะลบ ...");
const QString KeyCaption = QStringLiteral("เลขทะเบียน");
const QString CodePrompt = QStringLiteral("รหัสที่ต้องการค้นหา");
const QString NamePrompt = QStringLiteral("ชื่อที่ต้องการค้นหา");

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

QToolButton *navigatorButton(const char *name, Qt::ArrowType arrow, const QString &hint, bool bar)
{
    auto *button = named(new QToolButton, name);
    button->setToolTip(hint);
    if (bar) {
        // First and last: an arrow against a bar, drawn as text so it needs no icon file.
        button->setText(arrow == Qt::LeftArrow ? QStringLiteral("|◀") : QStringLiteral("▶|"));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        button->setArrowType(arrow);
    }
    button->setMinimumWidth(30);
    return button;
}

// How many characters a box may hold: its customer column's width, or less where the
// box has a smaller limit of its own.
int boxLimit(const char *column, int ownLimit)
{
    const schema::Table *table = schema::find(QStringLiteral("customer"));
    const schema::Column *c = table ? table->column(QString::fromLatin1(column)) : nullptr;
    const int width = c ? c->length : ownLimit;
    return ownLimit > 0 ? std::min(width, ownLimit) : width;
}

// Refuses an edit that would make the text longer than the limit, whole: a typed
// character or a pasted text that does not fit is not taken, and nothing is cut. A
// longer text the program put there (a stored value) may still be shortened.
class LengthLimit final : public QValidator
{
public:
    LengthLimit(QLineEdit *box, int limit, std::function<bool()> quiet, std::function<void()> refused)
        : QValidator(box), limit(limit), quiet(std::move(quiet)), refused(std::move(refused))
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { accepted = text.size(); });
    }

    State validate(QString &input, int &) const override
    {
        if (input.size() <= limit)
            return Acceptable;
        if (quiet() || input.size() <= accepted)
            return Intermediate;
        refused();
        return Invalid;
    }

private:
    int limit;
    qsizetype accepted = 0;
    std::function<bool()> quiet;
    std::function<void()> refused;
};

} // namespace

TRef_Cust_Part::TRef_Cust_Part(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("TRef_Cust_Part"));
    setWindowTitle(QStringLiteral(" ทะเบียนลูกค้า"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A free window over the program's others, with close and minimise boxes only.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // Button bar.
    Panel1 = named(new QWidget, "Panel1");
    SpeedButton1 = toolButton("SpeedButton1", QStringLiteral("เ&พิ่ม"), QStringLiteral("เพิ่มข้อมูล"));
    SpeedButton3 = toolButton("SpeedButton3", QStringLiteral("แ&ก้ไข"), QStringLiteral("แก้ไข"));
    SpeedButton4 = toolButton("SpeedButton4", QStringLiteral("&ลบ"), QStringLiteral("ลบ"));
    SpeedButton11 = toolButton("SpeedButton11", QStringLiteral("Refresh"), QStringLiteral("Refresh"));
    DBNavigator1 = named(new QWidget, "DBNavigator1");
    DBNavigator1First = navigatorButton("DBNavigator1First", Qt::LeftArrow, QStringLiteral("First"), true);
    DBNavigator1Prior = navigatorButton("DBNavigator1Prior", Qt::LeftArrow, QStringLiteral("Prior"), false);
    DBNavigator1Next = navigatorButton("DBNavigator1Next", Qt::RightArrow, QStringLiteral("Next"), false);
    DBNavigator1Last = navigatorButton("DBNavigator1Last", Qt::RightArrow, QStringLiteral("Last"), true);
    auto *navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(2);
    for (QToolButton *b : {DBNavigator1First, DBNavigator1Prior, DBNavigator1Next, DBNavigator1Last})
        navigator->addWidget(b);
    SpeedButton6 = toolButton("SpeedButton6", QStringLiteral("&ยกเลิก"), QStringLiteral("ยกเลิก"));
    SpeedButton8 = toolButton("SpeedButton8", QStringLiteral("&บันทึก"), QStringLiteral("บันทึก"));
    SpeedButton2 = toolButton("SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11,
                                                       DBNavigator1, SpeedButton6, SpeedButton8, SpeedButton2})
        bar->addWidget(w);
    bar->addStretch();

    // Record page.
    Tabsheet1 = named(new QWidget, "Tabsheet1");
    const auto box = [this](const char *name, const char *column, int ownLimit, const QString &caption) {
        auto *edit = named(new QLineEdit, name);
        const int limit = boxLimit(column, ownLimit);
        limits.insert(edit, limit);
        captions.insert(edit, caption);
        edit->setValidator(new LengthLimit(
            edit, limit, [this] { return filling; }, [this, edit] { refuseOverLong(edit); }));
        // As wide as what the box may hold, within reason.
        edit->setFixedWidth(std::clamp(limit * edit->fontMetrics().averageCharWidth() + 16, 60, 380));
        return edit;
    };
    Edit2 = box("Edit2", "cust_no", 20, KeyCaption);
    Edit30 = box("Edit30", "cust_type", 50, QStringLiteral("ประเภท"));
    Edit31 = box("Edit31", "cust_brand", 0, QStringLiteral("ยี่ห้อ / รุ่น"));
    Edit3 = box("Edit3", "cust_name", 50, QStringLiteral("ชื่อเจ้าของ"));
    Edit4 = box("Edit4", "cust_add1", 0, QStringLiteral("ที่อยู่"));
    Edit5 = box("Edit5", "cust_add2", 0, QStringLiteral("ที่อยู่ (บรรทัดที่ 2)"));
    Edit6 = box("Edit6", "cust_add4", 0, QStringLiteral("จังหวัด"));
    Edit7 = box("Edit7", "cust_zip", 5, QStringLiteral("รหัสไปรษณีย์"));
    Edit8 = box("Edit8", "cust_tel", 0, QStringLiteral("โทร."));
    Edit9 = box("Edit9", "cust_fax", 0, QStringLiteral("Fax"));
    Edit10 = box("Edit10", "cust_group", 40, QStringLiteral("เกรด"));
    ComboBox1 = named(new QComboBox(Tabsheet1), "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->hide();
    ComboBox1->setEnabled(false);
    BitBtn1 = named(new QPushButton(QStringLiteral("?")), "BitBtn1");
    BitBtn1->setFixedWidth(32);

    auto *fields = new QGridLayout(Tabsheet1);
    int line = 0;
    const auto addLine = [&](const QString &label, QLineEdit *edit, QWidget *after = nullptr) {
        if (!label.isEmpty())
            fields->addWidget(new QLabel(label), line, 0);
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        if (after)
            row->addWidget(after);
        row->addStretch();
        fields->addLayout(row, line, 1);
        ++line;
    };
    addLine(QStringLiteral("เลขทะเบียน"), Edit2);
    addLine(QStringLiteral("ประเภท"), Edit30);
    addLine(QStringLiteral("ยี่ห้อ / รุ่น"), Edit31);
    addLine(QStringLiteral("ชื่อเจ้าของ"), Edit3, BitBtn1);
    addLine(QStringLiteral("ที่อยู่"), Edit4);
    addLine(QString(), Edit5);
    addLine(QStringLiteral("จังหวัด"), Edit6);
    addLine(QStringLiteral("รหัสไปรษณีย์"), Edit7);
    addLine(QStringLiteral("โทร."), Edit8);
    addLine(QStringLiteral("Fax"), Edit9);
    addLine(QStringLiteral("เกรด"), Edit10, new QLabel(QStringLiteral("( 1 หลัก )")));
    fields->setRowStretch(line, 1);
    fields->setColumnStretch(1, 1);

    // Search page.
    find_cust = named(new QWidget, "find_cust");
    RadioGroup1 = named(new QGroupBox(QStringLiteral("  ค้นหาโดย  ")), "RadioGroup1");
    RadioGroup1Code = named(new QRadioButton(QStringLiteral("รหัส")), "RadioGroup1Code");
    RadioGroup1Name = named(new QRadioButton(QStringLiteral("ชื่อ")), "RadioGroup1Name");
    RadioGroup1Name->setChecked(true);
    auto *choices = new QButtonGroup(this);
    choices->addButton(RadioGroup1Code, 0);
    choices->addButton(RadioGroup1Name, 1);
    auto *choiceRow = new QHBoxLayout(RadioGroup1);
    choiceRow->addWidget(RadioGroup1Code);
    choiceRow->addWidget(RadioGroup1Name);
    Label45 = named(new QLabel(NamePrompt), "Label45");
    Edit1 = named(new QLineEdit, "Edit1");
    Edit1->setMinimumWidth(220);
    Button1 = named(new QPushButton(QStringLiteral("กลับ")), "Button1");
    DBGrid1 = named(new QTableWidget(0, 2), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("เลขทะเบียน"), QStringLiteral("ชื่อเจ้าของ")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(0, 170);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumSize(460, 240);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(RadioGroup1);
    auto *prompt = new QVBoxLayout;
    prompt->addWidget(Label45);
    prompt->addWidget(Edit1);
    searchRow->addLayout(prompt);
    searchRow->addWidget(Button1, 0, Qt::AlignBottom);
    searchRow->addStretch();
    auto *searchPage = new QVBoxLayout(find_cust);
    searchPage->addLayout(searchRow);
    searchPage->addWidget(DBGrid1, 1);

    // Neither page shows a tab: "?" and "กลับ" switch between them.
    PageControl1 = named(new QStackedWidget, "PageControl1");
    PageControl1->addWidget(Tabsheet1);
    PageControl1->addWidget(find_cust);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(SpeedButton1, &QToolButton::clicked, this, &TRef_Cust_Part::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TRef_Cust_Part::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TRef_Cust_Part::SpeedButton4Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TRef_Cust_Part::SpeedButton11Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TRef_Cust_Part::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TRef_Cust_Part::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TRef_Cust_Part::SpeedButton2Click);
    connect(DBNavigator1First, &QToolButton::clicked, this, &TRef_Cust_Part::DBNavigator1FirstClick);
    connect(DBNavigator1Prior, &QToolButton::clicked, this, &TRef_Cust_Part::DBNavigator1PriorClick);
    connect(DBNavigator1Next, &QToolButton::clicked, this, &TRef_Cust_Part::DBNavigator1NextClick);
    connect(DBNavigator1Last, &QToolButton::clicked, this, &TRef_Cust_Part::DBNavigator1LastClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TRef_Cust_Part::BitBtn1Click);
    connect(choices, &QButtonGroup::idClicked, this, &TRef_Cust_Part::RadioGroup1Click);
    connect(Button1, &QPushButton::clicked, this, &TRef_Cust_Part::Button1Click);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TRef_Cust_Part::DBGrid1CellClick);
    // Moving in the grid with the keyboard moves the browse list too.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row != current)
            moveTo(row);
    });

    // Enter in the key box checks the key, in the search box searches; the other boxes
    // walk the order below, from the grade back to the key.
    Edit2->installEventFilter(this);
    Edit1->installEventFilter(this);
    new EnterKeyNavigator({Edit30, Edit31, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}, Edit2, this);

    FormCreate();
}

TRef_Cust_Part::~TRef_Cust_Part() = default;

QList<QLineEdit *> TRef_Cust_Part::recordBoxes() const
{
    return {Edit2, Edit30, Edit31, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10};
}

void TRef_Cust_Part::FormCreate()
{
    clearBoxes();
    ComboBox1->setEditText(Cash);
    try {
        store = std::make_unique<CustomerStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

void TRef_Cust_Part::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TRef_Cust_Part::FormActivate()
{
    // Only the first time: coming back from another window leaves an add or edit alone.
    if (!firstActivation)
        return;
    firstActivation = false;
    browseState();
    m_mode = Normal;
    setBoxesReadOnly(true);
    if (readBrowseList())
        moveTo(rows.size() - 1);
}

bool TRef_Cust_Part::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit2)
                Edit2Enter();
            else if (watched == Edit1)
                Edit1Enter();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the browse list -------------------------------------------------------------

bool TRef_Cust_Part::readBrowseList()
{
    if (!store)
        return false;
    try {
        rows = store->browse();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    current = std::min<int>(current, rows.size() - 1);
    fillGrid();
    return true;
}

void TRef_Cust_Part::fillGrid()
{
    const QSignalBlocker quiet(DBGrid1);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(rows[i].no));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(rows[i].name));
    }
}

void TRef_Cust_Part::moveTo(int row)
{
    current = rows.isEmpty() ? -1 : std::clamp(row, 0, int(rows.size()) - 1);
    {
        const QSignalBlocker quiet(DBGrid1);
        if (current >= 0)
            DBGrid1->setCurrentCell(current, DBGrid1->currentColumn() < 0 ? 0 : DBGrid1->currentColumn());
    }
    DataSource1DataChange();
}

int TRef_Cust_Part::rowOfKey(const QString &no) const
{
    return browselist::rowOfCode(rows, no);
}

void TRef_Cust_Part::DataSource1DataChange()
{
    // While adding or editing, the boxes hold what is being typed.
    if (m_mode != Normal)
        return;
    if (current < 0) {
        clearBoxes();
        return;
    }
    const Customer &c = rows[current];
    filling = true;
    Edit2->setText(c.no);
    Edit3->setText(c.name);
    Edit4->setText(c.add1);
    Edit5->setText(c.add2);
    Edit6->setText(c.add4);
    Edit7->setText(c.zip);
    Edit8->setText(c.tel);
    Edit9->setText(c.fax);
    Edit10->setText(c.group);
    Edit30->setText(c.type);
    Edit31->setText(c.brand);
    ComboBox1->setEditText(c.cre);
    filling = false;
    context.state.LastCustNo = c.no;
    context.state.LastCustName = c.name;
}

void TRef_Cust_Part::DBNavigator1FirstClick() { moveTo(0); }
void TRef_Cust_Part::DBNavigator1PriorClick() { moveTo(current - 1); }
void TRef_Cust_Part::DBNavigator1NextClick() { moveTo(current + 1); }
void TRef_Cust_Part::DBNavigator1LastClick() { moveTo(rows.size() - 1); }

// ---- states ----------------------------------------------------------------------

void TRef_Cust_Part::browseState()
{
    browselist::setBrowsing({SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, BitBtn1,
                             DBNavigator1},
                            {SpeedButton6, SpeedButton8}, true);
}

void TRef_Cust_Part::addEditState()
{
    browselist::setBrowsing({SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, BitBtn1,
                             DBNavigator1},
                            {SpeedButton6, SpeedButton8}, false);
}

void TRef_Cust_Part::setBoxesReadOnly(bool readOnly)
{
    for (QLineEdit *edit : recordBoxes())
        edit->setReadOnly(readOnly);
    // The type and the brand can always be typed in.
    Edit30->setReadOnly(false);
    Edit31->setReadOnly(false);
}

void TRef_Cust_Part::clearBoxes()
{
    filling = true;
    for (QLineEdit *edit : recordBoxes())
        edit->clear();
    filling = false;
}

Customer TRef_Cust_Part::boxValues() const
{
    Customer c;
    c.no = Edit2->text();
    c.name = Edit3->text();
    c.add1 = Edit4->text();
    c.add2 = Edit5->text();
    c.add4 = Edit6->text();
    c.zip = Edit7->text();
    c.tel = Edit8->text();
    c.fax = Edit9->text();
    c.cre = ComboBox1->currentText();
    c.group = Edit10->text();
    c.type = Edit30->text();
    c.brand = Edit31->text();
    return c;
}

void TRef_Cust_Part::refuseOverLong(QLineEdit *box)
{
    // Told once the refused edit is over, not from inside the box's own key handling.
    if (refusalPending)
        return;
    refusalPending = true;
    QTimer::singleShot(0, this, [this, box] {
        context.dialogs.warning(QStringLiteral("ข้อความในช่อง %1 ยาวเกิน %2 ตัวอักษร")
                                    .arg(captions.value(box))
                                    .arg(limits.value(box)));
        refusalPending = false;
    });
}

QLineEdit *TRef_Cust_Part::overLongBox()
{
    for (QLineEdit *edit : recordBoxes())
        if (edit->text().size() > limits.value(edit)) {
            context.dialogs.warning(QStringLiteral("ข้อความในช่อง %1 ยาวเกิน %2 ตัวอักษร")
                                        .arg(captions.value(edit))
                                        .arg(limits.value(edit)));
            return edit;
        }
    return nullptr;
}

// ---- the buttons -----------------------------------------------------------------

void TRef_Cust_Part::SpeedButton1Click()
{
    // Started from the search page too: the record is typed on the record page.
    PageControl1->setCurrentWidget(Tabsheet1);
    addEditState();
    m_mode = Add;
    clearBoxes();
    ComboBox1->setEditText(Cash);
    setBoxesReadOnly(false);
    Edit2->setFocus();
}

void TRef_Cust_Part::SpeedButton3Click()
{
    PageControl1->setCurrentWidget(Tabsheet1);
    addEditState();
    m_mode = EditMode;
    rememberedRow = current;
    rememberedKey = current >= 0 ? rows[current].no : QString();
    setBoxesReadOnly(false);
    Edit2->setReadOnly(true);
    Edit3->setFocus();
}

void TRef_Cust_Part::SpeedButton8Click()
{
    if (Edit2->text().isEmpty()) {
        context.dialogs.information(NoKey);
        Edit2->setFocus();
        return;
    }
    if (QLineEdit *tooLong = overLongBox()) {
        tooLong->setFocus();
        return;
    }
    if (!store)
        return;
    const Customer typed = boxValues();
    try {
        if (m_mode == Add)
            store->insert(typed);
        else if (m_mode == EditMode)
            store->update(typed);
    } catch (const DbError &error) {
        // Not written: the window stays as it is, with what was typed.
        context.dialogs.error(browselist::saveRefusal(error, KeyCaption, typed.no));
        return;
    }
    if (m_mode == Add) {
        context.state.LastCustNo = typed.no;
        context.state.LastCustName = typed.name;
        if (readBrowseList())
            moveTo(rows.size() - 1);
    } else if (m_mode == EditMode) {
        // The record on screen is the one just saved, so it is the one last shown.
        context.state.LastCustNo = typed.no;
        context.state.LastCustName = typed.name;
        if (readBrowseList()) {
            // Back to the same customer, wherever the re-read put it.
            const int row = rowOfKey(rememberedKey);
            moveTo(row >= 0 ? row : rememberedRow);
        }
    }
    m_mode = Normal;
    browseState();
    setBoxesReadOnly(true);
}

void TRef_Cust_Part::SpeedButton4Click()
{
    // The customer shown is deleted, never a key left typed in a box.
    if (current < 0) {
        context.dialogs.information(NothingToDelete);
        return;
    }
    if (!context.dialogs.confirm(DeleteQuestion))
        return;
    if (!store)
        return;
    try {
        store->remove(rows[current].no);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (readBrowseList())
        moveTo(rows.size() - 1);
}

void TRef_Cust_Part::SpeedButton6Click()
{
    m_mode = Normal;
    DataSource1DataChange();
    setBoxesReadOnly(true);
    browseState();
}

void TRef_Cust_Part::SpeedButton11Click()
{
    // Stays on the same customer when it is still there.
    const QString key = current >= 0 ? rows[current].no : QString();
    if (!readBrowseList())
        return;
    const int row = rowOfKey(key);
    moveTo(row >= 0 ? row : current);
}

void TRef_Cust_Part::SpeedButton2Click() { close(); }

void TRef_Cust_Part::closeEvent(QCloseEvent *event)
{
    // Whatever was being added or edited is dropped; the connection goes with the store.
    store.reset();
    event->accept();
}

// ---- key check -------------------------------------------------------------------

void TRef_Cust_Part::Edit2Enter()
{
    if (!store)
        return;
    bool taken = false;
    try {
        taken = store->keyTaken(Edit2->text());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (!taken) {
        Edit30->setFocus();
        return;
    }
    if (m_mode == Add)
        context.dialogs.information(KeyTaken);
    Edit2->setFocus();
}

// ---- search page -----------------------------------------------------------------

void TRef_Cust_Part::BitBtn1Click()
{
    PageControl1->setCurrentWidget(find_cust);
    Edit1->clear();
    Edit1->setFocus();
}

void TRef_Cust_Part::RadioGroup1Click(int index)
{
    Label45->setText(index == 0 ? CodePrompt : NamePrompt);
    Edit1->setFocus();
}

void TRef_Cust_Part::Edit1Enter()
{
    const int found = browselist::firstStartingWith(rows, Edit1->text(), RadioGroup1Code->isChecked());
    if (found >= 0)
        moveTo(found);
    Button1->setFocus();
}

void TRef_Cust_Part::DBGrid1CellClick(int row, int)
{
    if (row < 0 || row >= rows.size())
        return;
    if (row != current)
        moveTo(row);
    Edit1->setText(RadioGroup1Code->isChecked() ? rows[row].no : rows[row].name);
}

void TRef_Cust_Part::Button1Click()
{
    if (m_mode == Normal)
        browseState();
    PageControl1->setCurrentWidget(Tabsheet1);
}

QAbstractButton *TRef_Cust_Part::saveButton() const { return SpeedButton8; }
