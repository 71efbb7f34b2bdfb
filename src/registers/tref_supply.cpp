#include "registers/tref_supply.h"

#include "app/appcontext.h"
#include "common/appstate.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "registers/boxlimit.h"
#include "registers/browselist.h"
#include "widgets/enterkeynavigator.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral(" ทะเบียนผู้ขาย");
const QString EmptyKey = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString DuplicateKey = QStringLiteral("รหัสข้อมูลซ้ำ ...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString Cash = QStringLiteral("สด");
const QString CodePrompt = QStringLiteral("รหัสที่ต้องการค้นหา");
const QString NamePrompt = QStringLiteral("ชื่อที่ต้องการค้นหา");

int columnWidth(const char *column)
{
    const schema::Column *c = schema::find(QStringLiteral("supply"))->column(QString::fromLatin1(column));
    return c ? c->length : 0;
}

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

QLineEdit *box(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TRef_Supply::TRef_Supply(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("TRef_Supply"));
    setWindowTitle(Caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    buildForm();
    try {
        store = std::make_unique<SupplyStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

TRef_Supply::~TRef_Supply() = default;

void TRef_Supply::buildForm()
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

    DBNavigator1 = browselist::navigatorBar(Panel1, style(), navigator);

    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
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
    // A box takes no more than its column holds, and the key and name no more than
    // they are meant to show, whichever is less.
    const auto limit = [this](QLineEdit *edit, int length, const QString &caption) {
        limitBox(this, edit, length, caption, context.dialogs, filling);
    };
    limit(Edit2, std::min(5, columnWidth("cust_no")), QStringLiteral("รหัสผู้ขาย"));
    limit(Edit3, std::min(50, columnWidth("cust_name")), QStringLiteral("ชื่อผู้ขาย"));
    limit(Edit4, columnWidth("cust_add1"), QStringLiteral("ที่อยู่"));
    limit(Edit5, columnWidth("cust_add2"), QStringLiteral("ที่อยู่"));
    limit(Edit6, columnWidth("cust_add4"), QStringLiteral("จังหวัด"));
    limit(Edit7, std::min(5, columnWidth("cust_zip")), QStringLiteral("รหัสไปรษณีย์"));
    limit(Edit8, columnWidth("cust_tel"), QStringLiteral("โทร."));
    limit(Edit9, columnWidth("cust_fax"), QStringLiteral("Fax"));
    limit(Edit10, std::min(40, columnWidth("cust_group")), QStringLiteral("เกรด"));

    BitBtn1 = new QPushButton(QStringLiteral("?"), Tabsheet1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedWidth(32);
    ComboBox1 = new QComboBox(Tabsheet1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItem(Cash);
    ComboBox1->hide();
    ComboBox1->setEnabled(false);

    for (QLineEdit *wide : {Edit3, Edit4, Edit5, Edit6})
        wide->setMinimumWidth(380);
    Edit2->setFixedWidth(90);
    Edit7->setFixedWidth(90);
    Edit10->setFixedWidth(40);
    for (QLineEdit *contact : {Edit8, Edit9})
        contact->setMinimumWidth(220);

    auto *fields = new QGridLayout;
    const auto row = [&](int at, const QString &caption, QWidget *edit, QWidget *after = nullptr) {
        if (!caption.isEmpty())
            fields->addWidget(new QLabel(caption, Tabsheet1), at, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(edit);
        if (after)
            line->addWidget(after);
        line->addStretch();
        fields->addLayout(line, at, 1);
    };
    row(0, QStringLiteral("รหัสผู้ขาย"), Edit2, new QLabel(QStringLiteral("( ไม่เกิน 5 หลัก )"), Tabsheet1));
    row(1, QStringLiteral("ชื่อผู้ขาย"), Edit3, BitBtn1);
    row(2, QStringLiteral("ที่อยู่"), Edit4);
    row(3, QString(), Edit5);
    row(4, QStringLiteral("จังหวัด"), Edit6);
    row(5, QStringLiteral("รหัสไปรษณีย์"), Edit7);
    row(6, QStringLiteral("โทร."), Edit8);
    row(7, QStringLiteral("Fax"), Edit9);
    row(8, QStringLiteral("เกรด"), Edit10, new QLabel(QStringLiteral("( 1 หลัก )"), Tabsheet1));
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
    byCode = new QRadioButton(QStringLiteral("รหัสผู้ขาย"), RadioGroup1);
    byCode->setObjectName(QStringLiteral("RadioGroup1Item0"));
    byName = new QRadioButton(QStringLiteral("ชื่อผู้ขาย"), RadioGroup1);
    byName->setObjectName(QStringLiteral("RadioGroup1Item1"));
    byName->setChecked(true);
    auto *choices = new QHBoxLayout(RadioGroup1);
    choices->addWidget(byCode);
    choices->addWidget(byName);
    Label45 = new QLabel(NamePrompt, Panel3);
    Label45->setObjectName(QStringLiteral("Label45"));
    Edit1 = box(Panel3, "Edit1");
    Button1 = new QPushButton(QStringLiteral("กลับ"), Panel3);
    Button1->setObjectName(QStringLiteral("Button1"));
    DBGrid1 = new QTableWidget(0, 2, Panel3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("รหัสผู้ขาย"), QStringLiteral("ชื่อผู้ขาย")});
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
    pages = new QStackedLayout(body);
    pages->addWidget(Tabsheet1);
    pages->addWidget(Panel3);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(body);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a window of fixed size

    connect(SpeedButton1, &QToolButton::clicked, this, &TRef_Supply::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TRef_Supply::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TRef_Supply::SpeedButton4Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TRef_Supply::SpeedButton11Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TRef_Supply::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TRef_Supply::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TRef_Supply::SpeedButton2Click);
    connect(navigator[0], &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(navigator[1], &QToolButton::clicked, this, [this] { moveTo(current - 1); });
    connect(navigator[2], &QToolButton::clicked, this, [this] { moveTo(current + 1); });
    connect(navigator[3], &QToolButton::clicked, this, [this] { moveTo(int(rows.size()) - 1); });
    connect(BitBtn1, &QPushButton::clicked, this, &TRef_Supply::BitBtn1Click);
    connect(byCode, &QRadioButton::clicked, this, &TRef_Supply::RadioGroup1Click);
    connect(byName, &QRadioButton::clicked, this, &TRef_Supply::RadioGroup1Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TRef_Supply::Edit1KeyPressEnter);
    connect(Edit2, &QLineEdit::returnPressed, this, &TRef_Supply::Edit2KeyPressEnter);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TRef_Supply::DBGrid1CellClick);
    connect(Button1, &QPushButton::clicked, this, &TRef_Supply::Button1Click);
    // Enter walks the boxes from the name and comes back to the key.
    new EnterKeyNavigator({Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}, Edit2, this);
}

QList<QLineEdit *> TRef_Supply::recordBoxes() const
{
    return {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10};
}

void TRef_Supply::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TRef_Supply::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    if (QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    browseState(true);
    mode = QStringLiteral("normal");
    setRecordReadOnly(true);
    reread();
    moveTo(int(rows.size()) - 1);
}

bool TRef_Supply::reread()
{
    if (!store)
        return false;
    try {
        rows = store->readAll();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(rows[i].no));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(rows[i].name));
    }
    current = std::min(current, int(rows.size()) - 1);
    return true;
}

int TRef_Supply::rowOf(const QString &no) const
{
    return browselist::rowOfCode(rows, no);
}

void TRef_Supply::moveTo(int row)
{
    current = rows.isEmpty() ? -1 : std::clamp(row, 0, int(rows.size()) - 1);
    if (current >= 0)
        DBGrid1->selectRow(current);
    browselist::enableSteps(navigator, current, int(rows.size()));
    Table1AfterScroll();
}

void TRef_Supply::Table1AfterScroll()
{
    // While adding or editing, the boxes hold what is being typed.
    if (mode == QLatin1String("normal"))
        showRecord();
}

void TRef_Supply::showRecord()
{
    filling = true;
    const Supplier shown = current >= 0 ? rows[current] : Supplier();
    Edit2->setText(shown.no);
    Edit3->setText(shown.name);
    Edit4->setText(shown.address1);
    Edit5->setText(shown.address2);
    Edit6->setText(shown.province);
    Edit7->setText(shown.zip);
    Edit8->setText(shown.tel);
    Edit9->setText(shown.fax);
    Edit10->setText(shown.grade);
    ComboBox1->setCurrentText(shown.credit);
    filling = false;
    if (current >= 0) {
        context.state.LastCustNo = shown.no;
        context.state.LastCustName = shown.name;
    }
}

void TRef_Supply::browseState(bool browse)
{
    browselist::setBrowsing({SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, BitBtn1,
                             DBNavigator1},
                            {SpeedButton6, SpeedButton8}, browse);
}

void TRef_Supply::setRecordReadOnly(bool readOnly)
{
    for (QLineEdit *edit : recordBoxes())
        edit->setReadOnly(readOnly);
    if (mode == QLatin1String("edit"))
        Edit2->setReadOnly(true);
}

Supplier TRef_Supply::typed() const
{
    return {Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text(), Edit6->text(),
            Edit7->text(), Edit8->text(), Edit9->text(), ComboBox1->currentText(), Edit10->text()};
}

void TRef_Supply::SpeedButton1Click()
{
    browseState(false);
    mode = QStringLiteral("add");
    filling = true;
    for (QLineEdit *edit : recordBoxes())
        edit->clear();
    ComboBox1->setCurrentText(Cash);
    filling = false;
    setRecordReadOnly(false);
    Edit2->setFocus();
}

void TRef_Supply::SpeedButton3Click()
{
    browseState(false);
    mode = QStringLiteral("edit");
    rememberedKey = current >= 0 ? rows[current].no : QString();
    setRecordReadOnly(false);
    Edit3->setFocus();
}

void TRef_Supply::SpeedButton8Click()
{
    if (Edit2->text().isEmpty()) {
        context.dialogs.information(EmptyKey);
        Edit2->setFocus();
        return;
    }
    if (!store)
        return;
    const Supplier supplier = typed();
    try {
        if (mode == QLatin1String("add"))
            store->insert(supplier);
        else
            store->update(supplier);
    } catch (const DbError &error) {
        // Not written: the window stays in its mode with what was typed.
        context.dialogs.error(error.text());
        return;
    }
    if (mode == QLatin1String("add")) {
        // The bill window's search finds the supplier just added.
        context.state.LastCustNo = supplier.no;
        context.state.LastCustName = supplier.name;
    }
    reread();
    // Back on the saved row; the boxes keep what was saved.
    const int saved = rowOf(supplier.no);
    moveTo(saved >= 0 ? saved : int(rows.size()) - 1);
    mode = QStringLiteral("normal");
    browseState(true);
    setRecordReadOnly(true);
}

void TRef_Supply::SpeedButton4Click()
{
    if (!context.dialogs.confirm(DeleteQuestion))
        return;
    if (!store)
        return;
    try {
        store->remove(Edit2->text());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    reread();
    moveTo(int(rows.size()) - 1);
}

void TRef_Supply::SpeedButton6Click()
{
    mode = QStringLiteral("normal");
    showRecord();
    setRecordReadOnly(true);
    browseState(true);
}

void TRef_Supply::SpeedButton11Click()
{
    const QString shown = current >= 0 ? rows[current].no : QString();
    if (!reread())
        return;
    const int again = rowOf(shown);
    moveTo(again >= 0 ? again : current);
}

void TRef_Supply::SpeedButton2Click() { close(); }

void TRef_Supply::closeEvent(QCloseEvent *event)
{
    store.reset(); // closes the connection; nothing typed is written
    event->accept();
}

void TRef_Supply::Edit2KeyPressEnter()
{
    if (!store)
        return;
    bool used = false;
    try {
        used = store->keyUsed(Edit2->text());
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

void TRef_Supply::BitBtn1Click()
{
    pages->setCurrentWidget(Panel3);
    Edit1->clear();
    Edit1->setFocus();
}

void TRef_Supply::RadioGroup1Click()
{
    Label45->setText(byCode->isChecked() ? CodePrompt : NamePrompt);
    Edit1->setFocus();
}

void TRef_Supply::Edit1KeyPressEnter()
{
    const int found = browselist::firstStartingWith(rows, Edit1->text(), byCode->isChecked());
    if (found >= 0)
        moveTo(found);
    Button1->setFocus();
}

void TRef_Supply::DBGrid1CellClick(int row, int)
{
    if (row < 0 || row >= rows.size())
        return;
    moveTo(row);
    Edit1->setText(byCode->isChecked() ? rows[row].no : rows[row].name);
}

void TRef_Supply::Button1Click()
{
    browseState(true);
    pages->setCurrentWidget(Tabsheet1);
}
