#include "bills/tedit_fill.h"

#include "widgets/appcontext.h"
#include "widgets/menupermissions.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "data/schema.h"
#include "printouts/billprint.h"
#include "widgets/enterkeynavigator.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Add = QStringLiteral("add");
const QString EditLine = QStringLiteral("edit");
const QString Cancel = QStringLiteral("cancel");
const QString NotEnoughStock = QStringLiteral("จำนวนไม่พอ... ");
const QString NoData = QStringLiteral("ไม่พบข้อมูลนี้...");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString LineLocked = QStringLiteral("ยังไม่สามารถบันทึกได้ตอนนี้ มี USER อื่น กำลัง Lock ข้อมูลอยู่ สักครู่ .. ลองใหม่...");
const QString HeaderLocked = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
const QString NoProduct = QStringLiteral("ยังไม่ได้เลือกสินค้า ค้นหาสินค้าในช่อง \"รายการที่ค้นหา\" ก่อน");
const QString HeaderChanged = QStringLiteral(
    "หัวบิล %1 ถูกผู้ใช้อื่นแก้ไขไปแล้วระหว่างที่เปิดดูอยู่ การแก้ไขครั้งนี้จึงยังไม่ได้บันทึก\n"
    "หน้าจอแสดงหัวบิลล่าสุดแล้ว ตรวจดูแล้วแก้ไขใหม่อีกครั้ง");
const QString QuantityCaption = QStringLiteral("จำนวน");
const QString PriceCaption = QStringLiteral("ราคาหน่วยละ");
const QString RateCaption = QStringLiteral("ลด %");
const QString EmployeeCaption = QStringLiteral("รหัสพนักงาน");
const QString DiscountCaption = QStringLiteral("ส่วนลดรวม");
const QString AppointmentCaption = QStringLiteral("วันนัด");
constexpr int SearchPage = 100;

struct KindLook
{
    QString title;
    QString partyCode;
    QString quantity;
};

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
    look.quantity = kind.isSale() ? QStringLiteral("จำนวน") : QStringLiteral("จำนวนนำเข้า");
    return look;
}

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit *box(const char *name, int width, bool readOnly = false)
{
    auto *edit = named(new QLineEdit, name);
    edit->setFixedWidth(width);
    edit->setReadOnly(readOnly);
    return edit;
}

QLineEdit *numberBox(const char *name, bool readOnly = false)
{
    QLineEdit *edit = box(name, 110, readOnly);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QPushButton *button(const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption), name);
    b->setAutoDefault(false);
    return b;
}

QLabel *amountLabel(const char *name)
{
    auto *label = named(new QLabel, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    label->setMargin(2);
    return label;
}

QTableWidget *grid(const char *name, const QStringList &headers)
{
    auto *table = named(new QTableWidget(0, int(headers.size())), name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setTabKeyNavigation(false); // Tab goes on to the next control
    return table;
}

QGroupBox *radioGroup(const char *name, const QString &caption, QRadioButton *&first, const char *firstName,
                      const QString &firstCaption, QRadioButton *&second, const char *secondName,
                      const QString &secondCaption, QButtonGroup *&group, QObject *owner)
{
    auto *groupBox = named(new QGroupBox(caption), name);
    first = named(new QRadioButton(firstCaption), firstName);
    second = named(new QRadioButton(secondCaption), secondName);
    group = new QButtonGroup(owner);
    group->addButton(first, 0);
    group->addButton(second, 1);
    auto *row = new QHBoxLayout(groupBox);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    first->setChecked(true);
    return groupBox;
}

// The widget keeps its room when hidden, so that the buttons beside it stay where the
// mouse is instead of moving into its place.
void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QString numberText(double value) { return QString::number(value, 'g', 15); }

void setCell(QTableWidget *table, int row, int column, const QString &text, bool number = false)
{
    auto *item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

QString dateText(const QDate &date) { return date.isValid() ? thai::DateToThai(date) : QString(); }

} // namespace

Tedit_fill::Tedit_fill(AppContext &context, const BillKind &kind, QWidget *parent)
    : QWidget(parent), context(context), billKind(kind)
{
    setObjectName(QStringLiteral("Tedit_fill"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    connectControls();
    context.state.BillEditOpen = true;
}

Tedit_fill::~Tedit_fill() { context.state.BillEditOpen = false; }

// ---- the form ----------------------------------------------------------------------

void Tedit_fill::buildForm()
{
    const KindLook designed = lookOf(BillKind(1));
    Panel3 = named(new QWidget, "Panel3");
    Button2 = button("Button2", QStringLiteral("ค้นหาเลขที่ใบสำคัญ"));
    Button4 = button("Button4", QStringLiteral("พิมพ์ใบสำคัญ"));
    DBNavigator1 = named(new QWidget, "DBNavigator1");
    auto *nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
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
    Button3 = button("Button3", QStringLiteral("เ&ลิก"));
    auto *bar = new QHBoxLayout(Panel3);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(Button2);
    bar->addWidget(Button4);
    bar->addWidget(Button14);
    bar->addSpacing(12);
    bar->addWidget(DBNavigator1);
    bar->addStretch();
    bar->addWidget(Button3);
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
    auto *head = new QGridLayout(Panel5);
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(new QLabel(QStringLiteral("เลขใบสำคัญ")), 0, 0);
    head->addWidget(Edit16, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("วันที่")), 0, 2);
    head->addWidget(Edit19, 0, 3);
    head->addWidget(Label1, 1, 0);
    head->addWidget(Edit17, 1, 1, 1, 3);
    head->addWidget(new QLabel(EmployeeCaption), 2, 0);
    head->addWidget(Edit18, 2, 1);
    head->addWidget(Label36, 3, 0);
    head->addWidget(Edit20, 3, 1);
    head->addWidget(Button11, 3, 3, Qt::AlignRight);
    keepPlaceWhenHidden(Button11);
    head->setRowStretch(4, 1);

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

    PageControl1 = named(new QStackedWidget, "PageControl1");
    buildMainPage();
    buildSearchPage();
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
    for (QWidget *w : std::initializer_list<QWidget *>{Button5, Button6, Button7})
        keepPlaceWhenHidden(w);

    Label16 = amountLabel("Label16");
    Label23 = named(new QLabel(QStringLiteral("หลังส่วนลด")), "Label23");
    Label22 = amountLabel("Label22");
    Label21 = named(new QLabel(QStringLiteral("ภาษี")), "Label21");
    Label24 = amountLabel("Label24");
    Label26 = amountLabel("Label26");
    QFont strong = Label26->font();
    strong.setBold(true);
    Label26->setFont(strong);
    auto *figures = new QHBoxLayout;
    figures->addStretch();
    figures->addWidget(new QLabel(QStringLiteral("รวม")));
    figures->addWidget(Label16);
    figures->addWidget(Label23);
    figures->addWidget(Label22);
    figures->addWidget(Label21);
    figures->addWidget(Label24);
    auto *grand = new QLabel(QStringLiteral("รวมทั้งสิ้น"));
    grand->setFont(strong);
    figures->addWidget(grand);
    figures->addWidget(Label26);

    buildLineEditor();
    buildHeaderEditor();

    auto *page = new QGridLayout(main);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(Panel4, 0, 0, 1, 2);
    page->addWidget(DBGrid2, 1, 0);
    page->addWidget(Panel2, 1, 1);
    page->addLayout(figures, 2, 0, 1, 2);
    page->addWidget(Panel1, 3, 0, 1, 2);
    page->setRowStretch(1, 1);
}

void Tedit_fill::buildLineEditor()
{
    Panel1 = named(new QWidget, "Panel1");
    RadioGroup2 = radioGroup("RadioGroup2", QStringLiteral("  ค้นหาโดย  "), RadioGroup2Code, "RadioGroup2Code",
                             QStringLiteral("รหัส"), RadioGroup2Name, "RadioGroup2Name", QStringLiteral("ชื่อ"),
                             searchBy, this);
    RadioGroup3 = radioGroup("RadioGroup3", QStringLiteral("  ประเภท  "), RadioGroup3Part, "RadioGroup3Part",
                             QStringLiteral("1 ผลิตภัณฑ์"), RadioGroup3Service, "RadioGroup3Service",
                             QStringLiteral("2 บริการ"), productType, this);
    Edit7 = box("Edit7", 300);
    DBGrid3 = grid("DBGrid3", {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    DBGrid3->setColumnWidth(0, 110);
    DBGrid3->setMinimumSize(430, 150);
    Edit9 = box("Edit9", 140);
    Edit10 = box("Edit10", 300);
    Label4 = named(new QLabel(QStringLiteral("จำนวนที่มี")), "Label4");
    MaskEdit11 = numberBox("MaskEdit11", true);
    Label10 = named(new QLabel(lookOf(BillKind(1)).quantity), "Label10");
    MaskEdit12 = numberBox("MaskEdit12");
    MaskEdit13 = numberBox("MaskEdit13");
    MaskEdit14 = numberBox("MaskEdit14");
    MaskEdit15 = numberBox("MaskEdit15", true);
    Button9 = button("Button9", QStringLiteral("บัน&ทึก"));
    Button8 = button("Button8", QStringLiteral("&ยกเลิก"));

    auto *search = new QVBoxLayout;
    auto *choices = new QHBoxLayout;
    choices->addWidget(RadioGroup2);
    choices->addWidget(RadioGroup3);
    search->addLayout(choices);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("รายการที่ค้นหา")));
    searchRow->addWidget(Edit7);
    searchRow->addStretch();
    search->addLayout(searchRow);
    search->addWidget(DBGrid3, 1);

    auto *amounts = new QGridLayout;
    int row = 0;
    for (const auto &[caption, edit] :
         {std::pair<QLabel *, QLineEdit *>{new QLabel(QStringLiteral("รหัส")), Edit9},
          std::pair<QLabel *, QLineEdit *>{new QLabel(QStringLiteral("ชื่อ")), Edit10},
          std::pair<QLabel *, QLineEdit *>{Label4, MaskEdit11}, std::pair<QLabel *, QLineEdit *>{Label10, MaskEdit12},
          std::pair<QLabel *, QLineEdit *>{new QLabel(PriceCaption), MaskEdit13},
          std::pair<QLabel *, QLineEdit *>{new QLabel(RateCaption), MaskEdit14},
          std::pair<QLabel *, QLineEdit *>{new QLabel(QStringLiteral("เป็นเงิน")), MaskEdit15}}) {
        amounts->addWidget(caption, row, 0);
        amounts->addWidget(edit, row++, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button9);
    buttons->addWidget(Button8);
    buttons->addStretch();
    amounts->addLayout(buttons, row++, 0, 1, 2);
    amounts->setRowStretch(row, 1);

    auto *editor = new QHBoxLayout(Panel1);
    editor->setContentsMargins(0, 4, 0, 0);
    editor->addLayout(search, 1);
    editor->addSpacing(12);
    editor->addLayout(amounts);
}

void Tedit_fill::buildHeaderEditor()
{
    Panel4 = named(new QGroupBox(QStringLiteral("แก้ไขหัวบิล")), "Panel4");
    Label38 = named(new QLabel(lookOf(BillKind(1)).partyCode), "Label38");
    Edit13 = box("Edit13", 200);
    Edit14 = box("Edit14", 80);
    Label40 = named(new QLabel(DiscountCaption), "Label40");
    Edit15 = numberBox("Edit15");
    Edit5 = box("Edit5", 300);
    Edit8 = box("Edit8", 300);
    Edit11 = box("Edit11", 300);
    Edit12 = box("Edit12", 100);
    Edit12->setToolTip(QStringLiteral("วว/ดด/ปปปป พ.ศ."));
    Memo2 = named(new QPlainTextEdit, "Memo2");
    Memo2->setTabChangesFocus(true);
    Memo2->setFixedSize(300, 60);
    Button12 = button("Button12", QStringLiteral("กลับ บันทึก"));
    Button13 = button("Button13", QStringLiteral("กลับ ไม่บันทึก"));

    auto *upper = new QGridLayout;
    upper->addWidget(Label38, 0, 0);
    upper->addWidget(Edit13, 0, 1);
    upper->addWidget(new QLabel(EmployeeCaption), 0, 2);
    upper->addWidget(Edit14, 0, 3);
    upper->addWidget(Label40, 0, 4);
    upper->addWidget(Edit15, 0, 5);
    upper->setColumnStretch(6, 1);

    Panel4Lower = named(new QWidget, "Panel4Lower");
    auto *lower = new QGridLayout(Panel4Lower);
    lower->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const auto &[caption, w] : {std::pair<QString, QWidget *>{QStringLiteral("สภาพ"), Edit5},
                                     std::pair<QString, QWidget *>{QStringLiteral("สิ่งที่ติดมา"), Edit8},
                                     std::pair<QString, QWidget *>{QStringLiteral("อาการ"), Edit11},
                                     std::pair<QString, QWidget *>{AppointmentCaption, Edit12},
                                     std::pair<QString, QWidget *>{QStringLiteral("หมายเหตุ"), Memo2}}) {
        lower->addWidget(new QLabel(caption), row, 0, Qt::AlignTop);
        lower->addWidget(w, row++, 1);
    }
    lower->setColumnStretch(2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button12);
    buttons->addWidget(Button13);

    // No taller than its fields: the stock-in kinds show the upper part only.
    Panel4->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *panel = new QVBoxLayout(Panel4);
    panel->addLayout(upper);
    panel->addWidget(Panel4Lower);
    panel->addLayout(buttons);
}

void Tedit_fill::buildSearchPage()
{
    find_member = named(new QWidget, "find_member");
    Label5 = named(new QLabel(QStringLiteral("เลขใบสำคัญที่ต้องการค้นหา")), "Label5");
    Edit6 = box("Edit6", 200);
    DBGrid1 = grid("DBGrid1", {QStringLiteral("เลขใบสำคัญ")});
    DBGrid1->setMinimumSize(260, 200);
    Button1 = button("Button1", QStringLiteral("กลับ"));
    Button1->setMinimumWidth(90);
    auto *row = new QHBoxLayout;
    row->addWidget(Label5);
    row->addWidget(Edit6);
    row->addWidget(Button1);
    row->addStretch();
    auto *page = new QVBoxLayout(find_member);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(row);
    page->addWidget(DBGrid1, 1, Qt::AlignLeft);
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
    connect(Button1, &QPushButton::clicked, this, &Tedit_fill::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tedit_fill::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tedit_fill::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tedit_fill::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tedit_fill::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tedit_fill::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tedit_fill::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &Tedit_fill::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &Tedit_fill::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &Tedit_fill::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &Tedit_fill::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &Tedit_fill::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &Tedit_fill::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &Tedit_fill::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &Tedit_fill::Button15Click);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &Tedit_fill::DBGrid1CellClick);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &Tedit_fill::DBGrid1CellClick);
    connect(DBGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The next rows of the list only when the user scrolls to the end.
        if (value == DBGrid1->verticalScrollBar()->maximum())
            extendSearchGrid(false);
        else if (value == DBGrid1->verticalScrollBar()->minimum())
            extendSearchGrid(true);
    });
    connect(DBGrid3, &QTableWidget::cellClicked, this, &Tedit_fill::DBGrid3CellClick);
    connect(searchBy, &QButtonGroup::idClicked, this, &Tedit_fill::RadioGroup2Click);
    connect(productType, &QButtonGroup::idClicked, this, &Tedit_fill::RadioGroup3Click);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit6, DBGrid1, Edit7, MaskEdit14})
        w->installEventFilter(this);
    new EnterKeyNavigator({MaskEdit11, MaskEdit12, MaskEdit13, MaskEdit14}, Button9, this);
    new EnterKeyNavigator({Edit13, Edit14, Edit15, Edit5, Edit8, Edit11, Edit12, Memo2}, Button12, this);
}

bool Tedit_fill::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edit6) {
                Edit6KeyPressEnter();
                return true;
            }
            if (watched == DBGrid1) {
                DBGrid1CellClick(DBGrid1->currentRow(), 0);
                return true;
            }
            if (watched == Edit7) {
                Edit7KeyPressEnter();
                return true;
            }
            if (watched == MaskEdit14) {
                MaskEdit14KeyPressEnter();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- opening and closing -----------------------------------------------------------

void Tedit_fill::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void Tedit_fill::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    // Checked here too: a window opened by anything but the menu is refused all the same.
    if (!MenuPermissions::mayOpen(QStringLiteral("Tedit_fill"), billKind, context.state)) {
        context.dialogs.message(MenuPermissions::notAllowedText());
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        setEnabled(false);
        return;
    }
    try {
        store = std::make_unique<BillEditStore>(context.location, billKind, context.state.LoginName);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    applyKind();
    PageControl1->setCurrentWidget(main);
    Panel1->hide();
    Panel4->hide();
    readProductList();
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

void Tedit_fill::roomForEditor()
{
    // The window grows, within the main window, to the room the opened editor needs
    // rather than squeezing it; it keeps that size when the editor closes.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    layout()->activate();
    const QRect room = area->viewport()->rect();
    frame->resize(frame->size().expandedTo(frame->minimumSizeHint()).boundedTo(room.size()));
    QRect placed = frame->geometry();
    placed.moveBottom(qMin(placed.bottom(), room.bottom()));
    placed.moveRight(qMin(placed.right(), room.right()));
    frame->move(placed.topLeft());
}

void Tedit_fill::applyKind()
{
    const KindLook look = lookOf(billKind);
    QString establishment;
    if (store && billKind.known())
        guarded([&] { establishment = store->bills().establishmentName(); });
    setWindowTitle(billKind.known() ? look.title + establishment : look.title);
    Label1->setText(look.partyCode);
    Label38->setText(look.partyCode);
    Label10->setText(look.quantity);
    const bool vat = billKind.isVat();
    for (QWidget *w : std::initializer_list<QWidget *>{Edit20, Label36, Edit15, Label40, Label22, Label23})
        w->setVisible(!vat);
    for (QWidget *w : std::initializer_list<QWidget *>{Label21, Label24})
        w->setVisible(vat);
    PageControl2->setCurrentWidget(billKind.isSale() ? TabSheet2 : TabSheet1);
}

void Tedit_fill::Button3Click() { close(); }

void Tedit_fill::closeEvent(QCloseEvent *event)
{
    context.state.BillEditOpen = false;
    store.reset();
    event->accept();
}

// Runs a read; a database error is shown and the step abandoned.
template <typename F>
bool Tedit_fill::guarded(F &&work)
{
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
    m_bill = bill;
    const ClosedBill shown = bill.value_or(ClosedBill());
    m_billNo = shown.billNo;
    Edit16->setText(shown.billNo);
    Edit19->setText(bill ? dateText(shown.billDate) : QString());
    Edit17->setText(shown.partyNo);
    Edit18->setText(shown.saleNo);
    Edit20->setText(bill ? numberText(shown.discount) : QString());
    Edit1->setText(shown.status);
    Edit2->setText(shown.addIn);
    Edit3->setText(shown.damage);
    Edit4->setText(dateText(shown.appDate));
    Memo1->setPlainText(shown.remarks);
    Edit13->setText(shown.partyNo);
    Edit14->setText(shown.saleNo);
    Edit15->setText(Edit20->text());
    Edit5->setText(shown.status);
    Edit8->setText(shown.addIn);
    Edit11->setText(shown.damage);
    Edit12->setText(Edit4->text());
    Memo2->setPlainText(shown.remarks);
    readLines();
    if (PageControl1->currentWidget() == history)
        showHistory();
}

void Tedit_fill::readLines()
{
    lineRows.clear();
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
    Button5->setVisible(billThere);
    Button11->setEnabled(billThere);
}

void Tedit_fill::showTotals()
{
    if (!m_totals.hasLines) {
        for (QLabel *label : {Label16, Label22, Label24, Label26})
            label->clear();
        return;
    }
    Label16->setText(FormatNumber(m_totals.total, Fmt::Money));
    Label22->setText(FormatNumber(m_totals.afterDiscount, Fmt::Money));
    Label24->setText(FormatNumber(m_totals.vat, Fmt::Money));
    Label26->setText(FormatNumber(m_totals.grandTotal, Fmt::Money));
}

std::optional<ClosedBill> Tedit_fill::pick(const std::optional<ClosedBill> &stored, bool after, const QString &from,
                                           bool inclusive)
{
    // The nearest bill deleted here in the same direction competes with the stored one.
    std::optional<ClosedBill> best = stored;
    for (auto it = removed.cbegin(); it != removed.cend(); ++it) {
        const QString &no = it.key();
        const bool beyond = from.isNull() || (after ? (inclusive ? no >= from : no > from)
                                                    : (inclusive ? no <= from : no < from));
        if (!beyond)
            continue;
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
    Edit6->clear();
    fillSearchGrid(m_billNo);
    focusField(Edit6);
}

QStringList Tedit_fill::searchPage(const QString &bound, bool earlier)
{
    QStringList numbers;
    if (!store || !guarded([&] {
            numbers = earlier ? store->billNumbersBefore(bound, SearchPage) : store->billNumbersFrom(bound, SearchPage);
        }))
        return {};
    // Bills deleted here stay listed until the list is re-read; a short page reached
    // the end of the list, so everything past it belongs to the page too.
    const bool whole = numbers.size() < SearchPage;
    for (auto it = removed.cbegin(); it != removed.cend(); ++it) {
        const QString &number = it.key();
        const bool inPage = earlier ? number < bound && (whole || number > numbers.first())
                                    : number >= bound && (whole || number < numbers.last());
        if (inPage && !numbers.contains(number))
            numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void Tedit_fill::fillSearchGrid(const QString &around)
{
    if (!store)
        return;
    const QStringList earlier = searchPage(around, true);
    const QStringList later = searchPage(around, false);
    searchAtStart = earlier.size() < SearchPage;
    searchAtEnd = later.size() < SearchPage;
    searchRows = earlier + later;
    const QSignalBlocker quiet(DBGrid1);
    const QSignalBlocker quietBar(DBGrid1->verticalScrollBar());
    DBGrid1->setRowCount(int(searchRows.size()));
    for (int i = 0; i < searchRows.size(); ++i)
        setCell(DBGrid1, i, 0, searchRows[i]);
    if (searchRows.isEmpty())
        return;
    const int chosen = int(qMin(earlier.size(), searchRows.size() - 1));
    DBGrid1->setCurrentCell(chosen, 0);
    DBGrid1->scrollTo(DBGrid1->model()->index(chosen, 0), QAbstractItemView::PositionAtCenter);
}

void Tedit_fill::extendSearchGrid(bool earlier)
{
    if (searchRows.isEmpty() || (earlier ? searchAtStart : searchAtEnd))
        return;
    QStringList numbers = searchPage(earlier ? searchRows.first() : searchRows.last(), earlier);
    if (!earlier)
        numbers.removeAll(searchRows.last());
    (earlier ? searchAtStart : searchAtEnd) = numbers.size() < (earlier ? SearchPage : SearchPage - 1);
    if (numbers.isEmpty())
        return;
    const QSignalBlocker quiet(DBGrid1);
    const QSignalBlocker quietBar(DBGrid1->verticalScrollBar());
    const int at = earlier ? 0 : DBGrid1->rowCount();
    // The row at the top of the view stays there while rows come in above it.
    const int topRow = DBGrid1->rowAt(0);
    const int current = DBGrid1->currentRow();
    DBGrid1->model()->insertRows(at, int(numbers.size()));
    for (int i = 0; i < numbers.size(); ++i) {
        searchRows.insert(at + i, numbers[i]);
        setCell(DBGrid1, at + i, 0, numbers[i]);
    }
    if (earlier) {
        const int shift = int(numbers.size());
        if (current >= 0)
            DBGrid1->setCurrentCell(current + shift, 0);
        DBGrid1->scrollTo(DBGrid1->model()->index(qMax(topRow, 0) + shift, 0), QAbstractItemView::PositionAtTop);
    }
}

void Tedit_fill::Edit6KeyPressEnter()
{
    if (!store)
        return;
    const QString text = Edit6->text();
    std::optional<ClosedBill> found;
    if (!guarded([&] { found = pick(store->billStartingWith(text), true, text, true); }))
        return;
    if (found && !found->billNo.startsWith(text))
        found.reset();
    if (!found) {
        focusField(Edit6);
        return;
    }
    showBill(found);
    fillSearchGrid(found->billNo);
    focusField(Button1);
}

void Tedit_fill::DBGrid1CellClick(int row, int)
{
    if (row < 0 || row >= searchRows.size() || !store)
        return;
    const QString number = searchRows[row];
    std::optional<ClosedBill> chosen = removed.contains(number) ? std::optional(removed.value(number)) : std::nullopt;
    if (!chosen && !guarded([&] { chosen = store->bill(number); }))
        return;
    if (chosen)
        showBill(chosen);
    Edit6->setText(number);
    focusField(Button1);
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

void Tedit_fill::showHistory()
{
    QList<BillLogRow> rows;
    if (store && !m_billNo.isEmpty())
        guarded([&] { rows = store->log(m_billNo); });
    DBGrid4->clearContents();
    DBGrid4->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const BillLogRow &r = rows[i];
        setCell(DBGrid4, i, 0, thai::DateToThai(r.when.date()) + QLatin1Char(' ') + r.when.time().toString(QStringLiteral("HH:mm:ss")));
        setCell(DBGrid4, i, 1, r.user);
        setCell(DBGrid4, i, 2, r.action);
        setCell(DBGrid4, i, 3, r.before);
        setCell(DBGrid4, i, 4, r.after);
    }
    DBGrid4->resizeRowsToContents();
}

// ---- the line editor ---------------------------------------------------------------

void Tedit_fill::readProductList()
{
    productRows.clear();
    if (store)
        guarded([this] { productRows = store->bills().productsOfType(QString::number(productType->checkedId())); });
    // Code or name order, as searched.
    const bool byName = searchBy->checkedId() == 1;
    std::sort(productRows.begin(), productRows.end(), [byName](const ProductListRow &a, const ProductListRow &b) {
        return byName ? a.name < b.name : a.no < b.no;
    });
    const QSignalBlocker quiet(DBGrid3);
    DBGrid3->clearContents();
    DBGrid3->setRowCount(int(productRows.size()));
    for (int i = 0; i < productRows.size(); ++i) {
        setCell(DBGrid3, i, 0, productRows[i].no);
        setCell(DBGrid3, i, 1, productRows[i].name);
    }
}

void Tedit_fill::editorsClosed()
{
    Panel1->hide();
    Panel4->hide();
    Panel2->show();
    Panel3->show();
    Button11->show();
    m_lineState = Cancel;
}

void Tedit_fill::Button5Click()
{
    m_lineState = Add;
    Panel3->hide();
    Panel2->hide();
    Panel1->show();
    roomForEditor();
    RadioGroup2Code->setChecked(true);
    RadioGroup2->setEnabled(true);
    DBGrid3->setEnabled(true);
    Edit9->setReadOnly(false);
    Edit10->setReadOnly(false);
    oldQty = 0;
    editLineId = 0;
    product.reset();
    for (QLineEdit *e : {Edit7, Edit9, Edit10, MaskEdit11, MaskEdit12, MaskEdit13, MaskEdit14, MaskEdit15})
        e->clear();
    readProductList();
    focusField(Edit7);
}

void Tedit_fill::Button6Click()
{
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= lineRows.size() || !store) {
        context.dialogs.message(NoData);
        return;
    }
    const ClosedLine &selected = lineRows[row];
    const BillLine &line = selected.line;
    m_lineState = EditLine;
    Panel3->hide();
    Panel2->hide();
    Button11->hide();
    Panel1->show();
    roomForEditor();
    RadioGroup2Code->setChecked(true);
    Edit9->setReadOnly(true);
    Edit10->setReadOnly(true);
    (line.accessoryType == QLatin1String("1") ? RadioGroup3Service : RadioGroup3Part)->setChecked(true);
    readProductList();
    std::optional<ProductPick> found;
    guarded([&] { found = store->bills().findProduct(line.productNo, true); });
    if (found && found->no == line.productNo) {
        product = found;
    } else {
        // A product no longer in the register: the line's own values.
        product = ProductPick{line.productNo, line.productName, line.projType, line.unitName,
                              line.stockPost == 5 ? QStringLiteral("0") : QStringLiteral("1"), line.taxRate, line.price};
    }
    for (int i = 0; i < productRows.size(); ++i)
        if (productRows[i].no == line.productNo) {
            const QSignalBlocker quiet(DBGrid3);
            DBGrid3->setCurrentCell(i, 0);
        }
    stockOnHand = 0;
    guarded([&] { stockOnHand = store->bills().stockOnHand(line.productNo); });
    editLineId = line.id;
    oldQty = line.qty;
    Edit9->setText(line.productNo);
    Edit10->setText(line.productName);
    MaskEdit11->setText(numberText(stockOnHand));
    MaskEdit12->setText(numberText(line.qty));
    MaskEdit13->setText(numberText(line.price));
    MaskEdit14->setText(numberText(line.discRate));
    MaskEdit15->setText(numberText(lineTotal(line.qty, line.price, line.discRate)));
    showStockBoxes();
    Edit7->clear();
    focusField(MaskEdit12);
}

void Tedit_fill::RadioGroup2Click(int index)
{
    readProductList();
    focusField(index == 0 ? Edit9 : Edit10);
}

void Tedit_fill::RadioGroup3Click(int)
{
    readProductList();
    if (!productRows.isEmpty()) {
        const bool counted = productRows.first().cutStock != QLatin1String("0");
        Label4->setVisible(counted);
        MaskEdit11->setVisible(counted);
    }
}

void Tedit_fill::Edit7KeyPressEnter()
{
    if (!store || Edit7->text().isEmpty())
        return;
    std::optional<ProductPick> found;
    if (!guarded([&] { found = store->bills().findProduct(Edit7->text(), searchBy->checkedId() == 0); }))
        return;
    if (!found) {
        context.dialogs.information(QStringLiteral("ไม่พบสินค้า \"%1\"").arg(Edit7->text()));
        focusField(Edit7);
        return;
    }
    takeProduct(*found, false);
}

void Tedit_fill::DBGrid3CellClick(int row, int)
{
    if (!store || row < 0 || row >= productRows.size())
        return;
    std::optional<ProductPick> found;
    if (!guarded([&] { found = store->bills().findProduct(productRows[row].no, true); }) || !found)
        return;
    takeProduct(*found, true);
}

void Tedit_fill::takeProduct(const ProductPick &pick, bool fromGrid)
{
    product = pick;
    Edit9->setText(pick.no);
    Edit10->setText(pick.name);
    stockOnHand = 0;
    guarded([&] { stockOnHand = store->bills().stockOnHand(pick.no); });
    MaskEdit11->setText(numberText(stockOnHand));
    showStockBoxes();
    if (m_lineState == Add && !fromGrid) {
        for (QLineEdit *e : {MaskEdit12, MaskEdit13, MaskEdit14, MaskEdit15})
            e->setText(QStringLiteral("0"));
    } else if (m_lineState == Add) {
        MaskEdit12->setText(QStringLiteral("1"));
        MaskEdit13->setText(numberText(pick.listPrice));
        MaskEdit14->setText(QStringLiteral("0"));
        computeLine();
    } else {
        computeLine();
    }
    focusField(MaskEdit12);
}

void Tedit_fill::showStockBoxes()
{
    const bool counted = product && product->cutStock != QLatin1String("0");
    Label4->setVisible(counted);
    MaskEdit11->setVisible(counted);
}

void Tedit_fill::MaskEdit14KeyPressEnter()
{
    computeLine();
    focusField(Button9);
}

std::optional<double> Tedit_fill::numberIn(QLineEdit *input, const QString &caption, const NumberRange &range)
{
    QString problem;
    const std::optional<double> value = ParseTypedNumber(input->text(), range, caption, &problem);
    if (!value) {
        context.dialogs.error(problem);
        focusField(input);
    }
    return value;
}

void Tedit_fill::computeLine()
{
    const std::optional<double> quantity = numberIn(MaskEdit12, Label10->text(), NumberRange::amount());
    const std::optional<double> price = quantity ? numberIn(MaskEdit13, PriceCaption, NumberRange::amount()) : std::nullopt;
    const std::optional<double> rate = price ? numberIn(MaskEdit14, RateCaption, NumberRange::percent()) : std::nullopt;
    if (rate)
        MaskEdit15->setText(numberText(lineTotal(*quantity, *price, *rate)));
}

void Tedit_fill::Button8Click()
{
    editorsClosed();
    focusField(lineRows.isEmpty() ? Button5 : Button6);
}

void Tedit_fill::Button9Click()
{
    if (!store || !m_bill)
        return;
    if (!product) {
        context.dialogs.information(NoProduct);
        focusField(Edit7);
        return;
    }
    const std::optional<double> quantity = numberIn(MaskEdit12, Label10->text(), NumberRange::amount());
    if (!quantity)
        return;
    const std::optional<double> price = numberIn(MaskEdit13, PriceCaption, NumberRange::amount());
    if (!price)
        return;
    const std::optional<double> rate = numberIn(MaskEdit14, RateCaption, NumberRange::percent());
    if (!rate)
        return;

    // The party, date and employee come from the header as stored.
    LineInput line;
    line.lineId = m_lineState == EditLine ? editLineId : 0;
    line.productNo = product->no;
    line.productName = product->name;
    line.productUnit = product->unit;
    line.productType = product->type;
    line.accessoryType = product->type == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    line.cutStock = product->cutStock;
    line.qty = *quantity;
    line.price = *price;
    line.discRate = *rate;
    line.total = lineTotal(*quantity, *price, *rate);
    line.taxRate = product->taxRate;

    BillStore::LineResult result;
    try {
        result = store->saveLine(line, m_billNo, context.clock.now());
    } catch (const DbError &error) {
        // Nothing written: the editor stays open with what was typed, for another try
        // or a cancel.
        context.dialogs.message(error.condition() == EngineCondition::Invalid
                                        || error.condition() == EngineCondition::RecordDeleted
                                    ? error.text()
                                    : LineLocked);
        return;
    }
    if (result.status == BillStore::LineSaved::NotEnoughStock) {
        context.dialogs.message(NotEnoughStock + numberText(result.limit));
        focusField(MaskEdit12);
        return;
    }
    const qint64 edited = editLineId;
    const bool added = m_lineState == Add;
    editorsClosed();
    showStoredBill();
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
    if (context.dialogs.confirmDelete(DeleteQuestion)) {
        try {
            const BillEditStore::Deleted result = store->deleteLine(lineRows[row], m_billNo, context.clock.now());
            if (result.billDeleted) {
                removed.insert(m_billNo, *m_bill);
            } else {
                showStoredBill();
                return;
            }
        } catch (const DbError &error) {
            context.dialogs.message(error.condition() == EngineCondition::RecordDeleted ? error.text() : LineLocked);
        }
    }
    readLines();
}

void Tedit_fill::showStoredBill()
{
    // Another user may have changed the header meanwhile: the totals shown are worked
    // out with the discount stored, as they were written.
    std::optional<ClosedBill> stored;
    if (store && guarded([&] { stored = store->bill(m_billNo); }) && stored)
        showBill(stored);
    else
        readLines();
}

// ---- the header editor -------------------------------------------------------------

void Tedit_fill::Button11Click()
{
    if (!m_bill)
        return;
    bookmark = m_billNo;
    Panel2->hide();
    Panel3->hide();
    Button11->hide();
    Panel4->show();
    roomForEditor();
    // Stock-in bills have no service details to change.
    Panel4Lower->setVisible(billKind.isSale());
    Edit13->setText(Edit17->text());
    Edit14->setText(Edit18->text());
    Edit15->setText(Edit20->text());
    Edit12->setText(Edit4->text());
    focusField(Edit13);
}

bool Tedit_fill::fits(QWidget *input, const QString &text, const QString &table, const char *column,
                      const QString &caption)
{
    const schema::Table *t = schema::find(table);
    const schema::Column *stored = t ? t->column(QString::fromLatin1(column)) : nullptr;
    if (!stored || stored->type != schema::Type::Text || text.size() <= stored->length)
        return true;
    context.dialogs.error(QStringLiteral("ข้อความในช่อง \"%1\" ยาวเกิน %2 ตัวอักษร").arg(caption).arg(stored->length));
    input->setFocus(); // to be shortened, not typed again: the text is left unselected
    return false;
}

void Tedit_fill::Button12Click()
{
    if (!store || !m_bill)
        return;
    ClosedBill after = *m_bill;
    after.partyNo = Edit13->text().trimmed();
    after.saleNo = Edit14->text().trimmed();
    const QString table = billKind.headerTable();
    const QString partyCaption = Label38->text();
    if (!fits(Edit13, after.partyNo, table, "cust_no", partyCaption)
        || !fits(Edit14, after.saleNo, table, "sale_no", EmployeeCaption))
        return;
    if (!billKind.isVat()) {
        const std::optional<double> discount = numberIn(Edit15, DiscountCaption, NumberRange::amount());
        if (!discount)
            return;
        after.discount = *discount;
    }
    if (billKind.isSale()) {
        after.status = Edit5->text();
        after.addIn = Edit8->text();
        after.damage = Edit11->text();
        after.remarks = Memo2->toPlainText();
        if (!fits(Edit5, after.status, table, "status", QStringLiteral("สภาพ"))
            || !fits(Edit8, after.addIn, table, "add_in", QStringLiteral("สิ่งที่ติดมา"))
            || !fits(Edit11, after.damage, table, "damage", QStringLiteral("อาการ")))
            return;
        const QString text = Edit12->text().trimmed();
        if (text.isEmpty() || text == QStringView(thai::EmptyDateText).trimmed()) {
            after.appDate = QDate();
        } else {
            const QDate date = thai::ThaiToDate(text, context.dialogs);
            if (date == thai::EmptyDate() && text != QLatin1String("30/12/2442")) {
                focusField(Edit12);
                return;
            }
            after.appDate = date;
        }
    }

    BillEditStore::HeaderSaved saved = BillEditStore::HeaderSaved::Saved;
    try {
        saved = store->saveHeader(*m_bill, after, context.clock.now());
    } catch (const DbError &error) {
        context.dialogs.message(error.condition() == EngineCondition::Invalid
                                        || error.condition() == EngineCondition::RecordDeleted
                                    ? error.text()
                                    : HeaderLocked);
        return;
    }
    if (saved == BillEditStore::HeaderSaved::UnknownParty) {
        context.dialogs.error(QStringLiteral("ไม่พบ \"%1\" %2 ในทะเบียน%3")
                                  .arg(partyCaption, after.partyNo,
                                       billKind.isSale() ? QStringLiteral("ลูกค้า") : QStringLiteral("ผู้ขาย")));
        focusField(Edit13);
        return;
    }
    if (saved == BillEditStore::HeaderSaved::UnknownEmployee) {
        context.dialogs.error(QStringLiteral("ไม่พบ \"%1\" %2 ในทะเบียนพนักงาน").arg(EmployeeCaption, after.saleNo));
        focusField(Edit14);
        return;
    }
    if (saved == BillEditStore::HeaderSaved::Changed) {
        context.dialogs.warning(HeaderChanged.arg(m_billNo));
        editorsClosed();
        showStoredBill();
        focusField(Button11);
        return;
    }
    std::optional<ClosedBill> reread;
    guarded([&] { reread = store->bill(bookmark); });
    editorsClosed();
    showBill(reread ? reread : std::optional(after));
    focusField(Button11);
}

void Tedit_fill::Button13Click()
{
    editorsClosed();
    showBill(m_bill);
}

// ---- printing ----------------------------------------------------------------------

void Tedit_fill::Button4Click()
{
    if (m_billNo.isEmpty())
        return;
    try {
        context.billPrinter.printBill(billKind, m_billNo, context.preview);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}
