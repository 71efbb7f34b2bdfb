#include "bills/tfill.h"

#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "common/appstate.h"
#include "common/clock.h"
#include "common/dialogs.h"
#include "common/displayformat.h"
#include "common/thaitext.h"
#include "common/typednumber.h"
#include "data/schema.h"
#include "printouts/billprint.h"
#include "queue/tque_work.h"
#include "registers/registerform.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/pagedtablemodel.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

const QString Add = QStringLiteral("add");
const QString EditLine = QStringLiteral("edit");
const QString Zero = QStringLiteral("0");
const QString HeldHead = QStringLiteral("TEMP");
const QString CodePrompt = QStringLiteral("รหัสที่ต้องการค้นหา");
const QString NamePrompt = QStringLiteral("ชื่อที่ต้องการค้นหา");
const QString NotEnoughStock = QStringLiteral("จำนวนไม่เพียงพอ...");
const QString NoProduct = QStringLiteral("ยังไม่ได้เลือกสินค้า ค้นหาสินค้าในช่อง \"รายการที่ค้นหา\" ก่อน");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NoLines = QStringLiteral("ไม่มีรายการให้ปิดบัญชี... ");
const QString ConfirmBill = QStringLiteral("ยืนยันทำรายการนี้ หรือไม่ ?");
const QString FirstNumberTitle = QStringLiteral("กำหนดเลขที่ใบสำคัญครั้งแรก");
const QString FirstNumberPrompt = QStringLiteral("เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");
const QString FirstNumberDefault = QStringLiteral("000001");
const QString FirstNumberNotDigits = QStringLiteral("ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
const QString FirstNumberNotSix = QStringLiteral("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.");
const QString NumberingFailed =
    QStringLiteral(" ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง");
const QString Locked = QStringLiteral(
    "ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... ");
const QString PriceCaption = QStringLiteral("ราคา / หน่วย");
const QString RateCaption = QStringLiteral("ส่วนลด %");
const QString LineTotalCaption = QStringLiteral("เป็นเงิน");
const QString ConditionCaption = QStringLiteral("สภาพ");
const QString BroughtCaption = QStringLiteral("สิ่งที่ติดมา");
const QString SymptomCaption = QStringLiteral("อาการ");
const QString AppointmentHint = QStringLiteral("วว/ดด/ปปปป พ.ศ. เช่น 15/01/2570");
const QString PictureFile = QStringLiteral("my_logo2.jpg");

// What changes with the bill kind (1..4).
struct KindLook
{
    QString title;       // followed by the establishment name
    QString partyCode;   // Label1
    QString partyName;   // Label2
    QString quantity;    // Label9
    QString newParty;    // Button15
    QString closeButton; // Button14
};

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
    look.quantity = sale ? QStringLiteral("จำนวน") : QStringLiteral("จำนวนนำเข้า");
    look.newParty = sale ? QStringLiteral("ลูกค้าใหม่") : QStringLiteral("ผู้ขายใหม่");
    look.closeButton = sale ? QStringLiteral("ปิดบัญชี / ส่งคืน") : QStringLiteral("ปิดบัญชี");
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
    // Boxes that only show the party or the bill are skipped by Tab; a click still
    // reaches them to copy their text.
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QLineEdit *numberBox(const char *name)
{
    QLineEdit *edit = box(name, 110);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QPushButton *button(const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption), name);
    b->setAutoDefault(false);
    return b;
}

// The function keys that hold and close the bill from anywhere in the window.
constexpr Qt::Key HoldKey = Qt::Key_F8;
constexpr Qt::Key CloseKey = Qt::Key_F9;

// Shows the key after the caption and lets it press the button.
void setKeyedCaption(QPushButton *button, const QString &caption, Qt::Key functionKey)
{
    const QKeySequence key(functionKey);
    button->setText(QStringLiteral("%1 (%2)").arg(caption, key.toString(QKeySequence::NativeText)));
    // After the text: setting a text replaces the shortcut by the text's own mnemonic.
    button->setShortcut(key);
}

// A figure of the totals: framed, right-aligned.
QLabel *amountLabel(const char *name)
{
    auto *label = named(new QLabel, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(130);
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
    auto *box = named(new QGroupBox(caption), name);
    first = named(new QRadioButton(firstCaption), firstName);
    second = named(new QRadioButton(secondCaption), secondName);
    group = new QButtonGroup(owner);
    group->addButton(first, 0);
    group->addButton(second, 1);
    auto *row = new QHBoxLayout(box);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    first->setChecked(true);
    return box;
}

// Numbers in boxes: the shortest general form, up to 15 significant digits.
QString numberText(double value) { return QString::number(value, 'g', 15); }

void setCell(QTableWidget *table, int row, int column, const QString &text, bool number = false)
{
    auto *item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

} // namespace

Tfill::Tfill(AppContext &context, const BillKind &kind, QWidget *parent)
    : QWidget(parent), context(context), billKind(kind)
{
    setObjectName(QStringLiteral("Tfill"));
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
    Panel1 = named(new QWidget, "Panel1");
    Button16 = button("Button16", QStringLiteral("คิว"));
    Label32 = named(new QLabel, "Label32");
    QFont queueFont = Label32->font();
    queueFont.setPointSizeF(queueFont.pointSizeF() * 1.6);
    queueFont.setBold(true);
    Label32->setFont(queueFont);
    Label32->setMinimumWidth(70);
    Button13 = button("Button13", QString());
    setKeyedCaption(Button13, QStringLiteral("พักชั่วคราว"), HoldKey);
    Button14 = button("Button14", QString());
    setKeyedCaption(Button14, designed.closeButton, CloseKey);
    Button3 = button("Button3", QStringLiteral("เ&ลิก"));
    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(Button16);
    bar->addWidget(Label32);
    bar->addStretch();
    for (QPushButton *b : {Button13, Button14, Button3}) {
        b->setMinimumWidth(110);
        bar->addWidget(b);
    }

    auto *upper = new QHBoxLayout;
    upper->addWidget(buildPartyArea(), 0, Qt::AlignTop);

    // Service details, remarks and the stock-in picture share the area right of the party.
    PageControl2 = named(new QStackedWidget, "PageControl2");
    tab_out = named(new QWidget, "tab_out");
    Edit17 = box("Edit17", 260, true);
    Edit10 = box("Edit10", 260);
    Edit13 = box("Edit13", 260);
    Edit15 = box("Edit15", 260);
    Edit16 = box("Edit16", 110);
    Edit16->setToolTip(AppointmentHint);
    Button6 = button("Button6", QStringLiteral("หมายเหตุ"));
    auto *details = new QGridLayout(tab_out);
    details->setContentsMargins(4, 0, 0, 0);
    int line = 0;
    for (const auto &[caption, edit] : {std::pair{QStringLiteral("ยี่ห้อ / รุ่น"), Edit17},
                                        std::pair{ConditionCaption, Edit10},
                                        std::pair{BroughtCaption, Edit13},
                                        std::pair{SymptomCaption, Edit15}}) {
        details->addWidget(new QLabel(caption), line, 0);
        details->addWidget(edit, line++, 1, 1, 2);
    }
    details->addWidget(new QLabel(QStringLiteral("วันที่นัดบริการ ครั้งต่อไป")), line, 0);
    details->addWidget(Edit16, line, 1);
    details->addWidget(Button6, line, 2, Qt::AlignRight);
    details->setRowStretch(line + 1, 1);

    Tab_Rem = named(new QWidget, "Tab_Rem");
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Memo1->setTabChangesFocus(true);
    // No taller than the service details it takes turns with.
    Memo1->setFixedHeight(120);
    Button11 = button("Button11", QStringLiteral("กลับ"));
    auto *remarks = new QGridLayout(Tab_Rem);
    remarks->setContentsMargins(4, 0, 0, 0);
    remarks->addWidget(new QLabel(QStringLiteral("หมายเหตุ")), 0, 0, Qt::AlignTop);
    remarks->addWidget(Memo1, 0, 1, 2, 1);
    remarks->addWidget(Button11, 1, 0, Qt::AlignBottom);

    tab_in = named(new QWidget, "tab_in");
    Image1 = named(new QLabel, "Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedSize(300, 150);
    auto *picture = new QVBoxLayout(tab_in);
    picture->addWidget(Image1, 0, Qt::AlignCenter);

    PageControl2->addWidget(tab_out);
    PageControl2->addWidget(Tab_Rem);
    PageControl2->addWidget(tab_in);
    upper->addWidget(PageControl2, 1);

    PageControl1 = named(new QStackedWidget, "PageControl1");
    buildLinesPage();
    buildPartyPage();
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

QWidget *Tfill::buildPartyArea()
{
    const KindLook designed = lookOf(BillKind(1));
    auto *area = new QWidget;
    Label1 = named(new QLabel(designed.partyCode), "Label1");
    Edit1 = box("Edit1", 200);
    Button4 = button("Button4", QStringLiteral("&ค้น"));
    Button15 = button("Button15", designed.newParty);
    Label2 = named(new QLabel(designed.partyName), "Label2");
    Edit2 = box("Edit2", 330, true);
    Label3 = named(new QLabel(QStringLiteral("ที่อยู่")), "Label3");
    Edit3 = box("Edit3", 330, true);
    Edit4 = box("Edit4", 330, true);
    Label4 = named(new QLabel(QStringLiteral("โทร.")), "Label4");
    Edit5 = box("Edit5", 200, true);

    auto *fields = new QGridLayout(area);
    fields->setContentsMargins(0, 0, 0, 0);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(Edit1);
    codeRow->addWidget(Button4);
    codeRow->addWidget(Button15);
    codeRow->addStretch();
    fields->addWidget(Label1, 0, 0);
    fields->addLayout(codeRow, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Edit3, 2, 1);
    fields->addWidget(Edit4, 3, 1);
    fields->addWidget(Label4, 4, 0);
    fields->addWidget(Edit5, 4, 1);
    return area;
}

QWidget *Tfill::buildHeaderBar()
{
    Panel4 = named(new QWidget, "Panel4");
    Edit8 = box("Edit8", 130, true);
    Edit11 = box("Edit11", 100);
    ComboBox1 = named(new QComboBox, "ComboBox1");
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

    Label20 = amountLabel("Label20");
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
    figures->addWidget(Label20);
    figures->addSpacing(8);
    figures->addWidget(Label23);
    figures->addWidget(Label22);
    figures->addSpacing(8);
    figures->addWidget(Label21);
    figures->addWidget(Label24);
    figures->addSpacing(8);
    auto *grandCaption = new QLabel(QStringLiteral("รวมทั้งสิ้น"));
    grandCaption->setFont(strong);
    figures->addWidget(grandCaption);
    figures->addWidget(Label26);

    auto *page = new QGridLayout(all);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(DBGrid4, 0, 0);
    page->addLayout(lineButtons, 0, 1);
    page->addLayout(figures, 1, 0, 1, 2);
}

void Tfill::buildPartyPage()
{
    find_member = named(new QWidget, "find_member");
    RadioGroup2 = radioGroup("RadioGroup2", QStringLiteral("  ค้นหาโดย  "), RadioGroup2Code, "RadioGroup2Code",
                             QStringLiteral("รหัส"), RadioGroup2Name, "RadioGroup2Name", QStringLiteral("ชือ"),
                             partySearchBy, this);
    Label5 = named(new QLabel(NamePrompt), "Label5");
    Edit6 = box("Edit6", 300);
    Button1 = button("Button1", QStringLiteral("กลับ"));
    Button1->setMinimumWidth(100);
    // Code and name, by their positions in the party list's rows.
    const auto field = [](BillStore::PartyField at) {
        return [at](const PagedTableModel::Row &row) { return row.value(at).toString(); };
    };
    partyRows = new PagedTableModel({{QStringLiteral("รหัส"), field(BillStore::PartyNo)},
                                     {QStringLiteral("ชื่อ"), field(BillStore::PartyName)}},
                                    this);
    partyRows->setErrorHandler([this](const DbError &error) { context.dialogs.error(error.text()); });
    DBGrid1 = named(new QTableView, "DBGrid1");
    DBGrid1->setModel(partyRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 8);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 200);
    DBGrid1->setMinimumSize(600, 230);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(RadioGroup2);
    auto *prompt = new QVBoxLayout;
    prompt->addWidget(Label5);
    prompt->addWidget(Edit6);
    searchRow->addLayout(prompt);
    searchRow->addWidget(Button1, 0, Qt::AlignBottom);
    searchRow->addStretch();
    auto *page = new QVBoxLayout(find_member);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(searchRow);
    page->addWidget(DBGrid1, 1, Qt::AlignLeft);
}

void Tfill::buildEditorPage()
{
    free = named(new QWidget, "free");
    RadioGroup1 = radioGroup("RadioGroup1", QStringLiteral("  ค้นหาโดย  "), RadioGroup1Code, "RadioGroup1Code",
                             QStringLiteral("รหัส"), RadioGroup1Name, "RadioGroup1Name", QStringLiteral("ชื่อ"),
                             productSearchBy, this);
    RadioGroup3 = radioGroup("RadioGroup3", QStringLiteral("  ประเภทสินค้า   "), RadioGroup3Part, "RadioGroup3Part",
                             QStringLiteral("1 อะไหล่"), RadioGroup3Service, "RadioGroup3Service",
                             QStringLiteral("2 บริการ"), productType, this);
    Edit7 = box("Edit7", 330);
    DBGrid3 = grid("DBGrid3", {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    DBGrid3->setColumnWidth(0, 110);
    DBGrid3->setMinimumSize(470, 190);

    Label6 = named(new QLabel(QStringLiteral("จำนวนคงเหลือ")), "Label6");
    Edit14 = numberBox("Edit14");
    Edit14->setReadOnly(true);
    Label9 = named(new QLabel(lookOf(BillKind(1)).quantity), "Label9");
    MaskEdit8 = numberBox("MaskEdit8");
    MaskEdit9 = numberBox("MaskEdit9");
    MaskEdit13 = numberBox("MaskEdit13");
    MaskEdit11 = numberBox("MaskEdit11");
    Button8 = button("Button8", QStringLiteral("บันทึก"));
    Button7 = button("Button7", QStringLiteral("ยกเลิก"));
    Button5 = button("Button5", QStringLiteral("Refresh"));

    auto *choices = new QHBoxLayout;
    choices->addWidget(RadioGroup1);
    choices->addWidget(RadioGroup3);
    auto *search = new QVBoxLayout;
    search->addLayout(choices);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("รายการที่ค้นหา")));
    searchRow->addWidget(Edit7);
    searchRow->addStretch();
    search->addLayout(searchRow);
    search->addWidget(DBGrid3, 1);

    auto *amounts = new QGridLayout;
    int line = 0;
    for (const auto &[caption, edit] :
         {std::pair<QLabel *, QLineEdit *>{Label6, Edit14}, std::pair<QLabel *, QLineEdit *>{Label9, MaskEdit8},
          std::pair<QLabel *, QLineEdit *>{new QLabel(PriceCaption), MaskEdit9},
          std::pair<QLabel *, QLineEdit *>{new QLabel(RateCaption), MaskEdit13},
          std::pair<QLabel *, QLineEdit *>{new QLabel(LineTotalCaption), MaskEdit11}}) {
        amounts->addWidget(caption, line, 0);
        amounts->addWidget(edit, line++, 1);
    }
    auto *editorButtons = new QHBoxLayout;
    for (QPushButton *b : {Button8, Button7, Button5}) {
        b->setMinimumWidth(90);
        editorButtons->addWidget(b);
    }
    amounts->addLayout(editorButtons, line++, 0, 1, 2);
    amounts->setRowStretch(line, 1);

    auto *page = new QHBoxLayout(free);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(search, 1);
    page->addSpacing(12);
    page->addLayout(amounts);
}

void Tfill::connectControls()
{
    connect(Button1, &QPushButton::clicked, this, &Tfill::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &Tfill::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tfill::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tfill::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tfill::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tfill::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &Tfill::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &Tfill::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &Tfill::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &Tfill::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &Tfill::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &Tfill::Button13Click);
    connect(Button14, &QPushButton::clicked, this, &Tfill::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &Tfill::Button15Click);
    connect(Button16, &QPushButton::clicked, this, &Tfill::Button16Click);
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex &index) { DBGrid1CellClick(index.row(), index.column()); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() != partyRow)
                    moveParty(current.row());
            });
    connect(DBGrid3, &QTableWidget::cellClicked, this, &Tfill::DBGrid3CellClick);
    connect(partySearchBy, &QButtonGroup::idClicked, this, &Tfill::RadioGroup2Click);
    connect(productSearchBy, &QButtonGroup::idClicked, this, &Tfill::RadioGroup1Click);
    connect(productType, &QButtonGroup::idClicked, this, &Tfill::RadioGroup3Click);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit6, DBGrid1, Edit7, Edit9, MaskEdit8, MaskEdit9,
                                                       MaskEdit13, MaskEdit11})
        w->installEventFilter(this);
    // The service details are filled in one after the other.
    new EnterKeyNavigator({Edit11, ComboBox1, Edit10, Edit13, Edit15, Edit16}, Button10, this);
}

bool Tfill::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QWidget::eventFilter(watched, event);
        if (watched == Edit1)
            Edit1KeyPressEnter();
        else if (watched == Edit6)
            Edit6KeyPressEnter();
        else if (watched == DBGrid1)
            DBGrid1KeyPressEnter();
        else if (watched == Edit7)
            Edit7KeyPressEnter();
        else if (watched == Edit9)
            Edit9KeyPressEnter();
        else if (watched == MaskEdit8)
            MaskEdit8KeyPressEnter();
        else if (watched == MaskEdit9)
            MaskEdit9KeyPressEnter();
        else if (watched == MaskEdit13)
            MaskEdit13KeyPressEnter();
        else if (watched == MaskEdit11)
            MaskEdit11KeyPressEnter();
        else
            return QWidget::eventFilter(watched, event);
        return true;
    }
    if (event->type() == QEvent::FocusOut && (watched == Edit7 || watched == Edit9)) {
        // Focus taken by a message box or another program, or moved by a page change,
        // is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !switchingPages) {
            if (watched == Edit7)
                Edit7Exit();
            else
                Edit9Exit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

int Tfill::radioGroup1Index() const { return productSearchBy->checkedId(); }
int Tfill::radioGroup2Index() const { return partySearchBy->checkedId(); }
int Tfill::radioGroup3Index() const { return productType->checkedId(); }

void Tfill::showPage(QWidget *page)
{
    switchingPages = true;
    PageControl1->setCurrentWidget(page);
    switchingPages = false;
}

// ---- opening and closing -----------------------------------------------------------

void Tfill::showEvent(QShowEvent *event)
{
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
        store = std::make_unique<BillStore>(context.location, billKind);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    applyKind();

    clearBill();
    context.state.LastCustNo.clear();
    QPixmap picture;
    if (picture.load(PictureFile)) // a missing picture leaves the area empty
        Image1->setPixmap(picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    loadEmployees();
    focusField(Edit1);
}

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
            establishment = store->establishmentName();
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    setWindowTitle(look.title + establishment);
    Label1->setText(look.partyCode);
    Label2->setText(look.partyName);
    Label9->setText(look.quantity);
    Button15->setText(look.newParty);
    setKeyedCaption(Button14, look.closeButton, CloseKey);
    // Lump-sum kinds take a bill discount; VAT kinds show the tax instead.
    const bool vat = billKind.isVat();
    for (QWidget *w : std::initializer_list<QWidget *>{Label17, Edit9, Label22, Label23})
        w->setVisible(!vat);
    for (QWidget *w : std::initializer_list<QWidget *>{Label21, Label24})
        w->setVisible(vat);
    // The queue is for service bills; stock-in bills show the picture instead of the
    // service details.
    const bool sale = billKind.isSale();
    Button16->setVisible(sale);
    Label32->setVisible(sale);
    PageControl2->setCurrentWidget(sale ? tab_out : tab_in);
}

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

void Tfill::closeEvent(QCloseEvent *event)
{
    // A held bill stays in the database; the connection goes with the store.
    context.state.BillEntryOpen = false;
    store.reset();
    event->accept();
}

void Tfill::Button6Click() { PageControl2->setCurrentWidget(Tab_Rem); }

void Tfill::Button11Click() { PageControl2->setCurrentWidget(tab_out); }

void Tfill::Button15Click() { openPartyRegister(0, QString()); }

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
    queue->setParent(window(), Qt::Window | Qt::WindowStaysOnTopHint);
    queue->setAttribute(Qt::WA_DeleteOnClose);
    queue->show();
}

// ---- the party ---------------------------------------------------------------------

void Tfill::Edit1KeyPressEnter()
{
    if (!Edit1->text().isEmpty())
        searchParty(Edit1->text(), true);
}

void Tfill::Button4Click()
{
    searchParty(context.state.LastCustNo.isEmpty() ? QString() : context.state.LastCustName, false);
}

void Tfill::searchParty(const QString &searchText, bool typed)
{
    showPage(find_member);
    Button15->setEnabled(false);
    RadioGroup2Name->setChecked(true);
    RadioGroup2Click(1);
    m_billNo.clear();
    Edit6->setText(searchText);
    focusField(Edit6);
    if (!store)
        return;
    // Straight to the party the code begins; the list from its start when none.
    switch (locateParty(BillStore::PartyOrder::ByCode, Edit6->text())) {
    case Located::Found:
        context.state.LastCustNo = partyRows->rowAt(partyRow).value(BillStore::PartyNo).toString();
        focusField(Button1);
        break;
    case Located::NotFound:
        // The whole list to look through, but no party taken for a text none begins.
        if (showParties(BillStore::PartyOrder::ByCode))
            forgetPartyRow();
        if (typed)
            nothingFound(BillStore::PartyOrder::ByCode, searchText);
        break;
    case Located::Failed: break;
    }
}

void Tfill::forgetPartyRow()
{
    partyRow = -1;
    const QSignalBlocker quiet(DBGrid1->selectionModel());
    DBGrid1->selectionModel()->clear();
}

void Tfill::nothingFound(BillStore::PartyOrder order, const QString &text)
{
    const KindLook look = lookOf(billKind);
    const QString question = QStringLiteral("ไม่พบ%1 \"%2\" ในทะเบียน%3\nต้องการเพิ่มเป็น%4 หรือไม่ ?")
                                 .arg(order == BillStore::PartyOrder::ByCode ? look.partyCode : look.partyName, text,
                                      billKind.isSale() ? QStringLiteral("ลูกค้า") : QStringLiteral("ผู้ขาย"),
                                      look.newParty);
    if (context.dialogs.confirm(question))
        openPartyRegister(order == BillStore::PartyOrder::ByCode ? 0 : 1, text);
    else
        focusField(Edit6);
}

bool Tfill::showParties(BillStore::PartyOrder order, const KeysetList::Row &from)
{
    if (!store)
        return false;
    const KeysetList list = store->partyList(order, from);
    try {
        partyRows->setReader([this, list](const PagedTableModel::Row *after, int count) {
            return store->partyPage(list, after, count);
        });
    } catch (const DbError &error) {
        partyRow = -1;
        context.dialogs.error(error.text());
        return false;
    }
    partyRow = -1;
    if (partyRows->rowCount() > 0)
        moveParty(0);
    return true;
}

Tfill::Located Tfill::locateParty(BillStore::PartyOrder order, const QString &text)
{
    if (!store)
        return Located::Failed;
    KeysetList::Row first;
    try {
        first = store->firstPartyBeginning(order, text);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return Located::Failed;
    }
    if (first.isEmpty())
        return Located::NotFound;
    return showParties(order, first) ? Located::Found : Located::Failed;
}

void Tfill::moveParty(int row)
{
    if (row < 0 || row >= partyRows->rowCount())
        return;
    partyRow = row;
    const QSignalBlocker quiet(DBGrid1->selectionModel());
    const QModelIndex current = partyRows->index(row, std::max(0, DBGrid1->currentIndex().column()));
    DBGrid1->setCurrentIndex(current);
    DBGrid1->selectRow(row);
    DBGrid1->scrollTo(current);
}

void Tfill::Edit6KeyPressEnter()
{
    const QString text = Edit6->text();
    const BillStore::PartyOrder order =
        radioGroup2Index() == 0 ? BillStore::PartyOrder::ByCode : BillStore::PartyOrder::ByName;
    switch (locateParty(order, text)) {
    case Located::Found:
        if (order == BillStore::PartyOrder::ByCode)
            context.state.LastCustNo = partyRows->rowAt(partyRow).value(BillStore::PartyNo).toString();
        focusField(Button1);
        break;
    case Located::NotFound:
        // "กลับ" must not take the row a former search left current for this text.
        forgetPartyRow();
        nothingFound(order, text);
        break;
    case Located::Failed: break;
    }
}

void Tfill::RadioGroup2Click(int index)
{
    Label5->setText(index == 0 ? CodePrompt : NamePrompt);
    Edit6->clear();
    focusField(Edit6);
}

void Tfill::DBGrid1CellClick(int row, int)
{
    if (row < 0 || row >= partyRows->rowCount())
        return;
    moveParty(row);
    Edit6->setText(partyRows->rowAt(row).value(BillStore::PartyName).toString());
}

void Tfill::DBGrid1KeyPressEnter()
{
    if (partyRow >= 0)
        Edit6->setText(partyRows->rowAt(partyRow).value(BillStore::PartyName).toString());
    focusField(Button1);
}

void Tfill::Button1Click()
{
    // Whatever bill was on screen is left; a party that can't be read leaves none chosen.
    // Back without a party taken: the box names the party of the bill still shown.
    if (partyRow < 0 || partyRow >= partyRows->rowCount() || !store) {
        showPage(all);
        Button15->setEnabled(true);
        if (!m_partyNo.isEmpty())
            Edit1->setText(m_partyNo);
        return;
    }
    const PagedTableModel::Row &row = partyRows->rowAt(partyRow);
    BillParty party;
    party.no = row.value(BillStore::PartyNo).toString();
    party.name = row.value(BillStore::PartyName).toString();
    forgetBill();
    try {
        if (const std::optional<BillParty> details = store->party(party.no))
            party = *details;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        Button15->setEnabled(true);
        return;
    }
    m_partyNo = party.no;
    Edit1->setText(party.no);
    Edit2->setText(party.name);
    Edit3->setText(party.address1);
    Edit4->setText(party.address2.trimmed() + QLatin1Char(' ') + party.province);
    Edit5->setText(party.tel);
    if (billKind.isSale())
        Edit17->setText(party.brand);
    showPage(all);
    Button15->setEnabled(true);

    try {
        findOrStartHeldBill();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        m_heldBillNo.clear();
        m_billNo.clear();
        return;
    }
    Edit8->setText(m_billNo);
    Edit11->setText(thai::DateToThai(context.clock.today()));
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
    for (QPushButton *b : {Button9, Button10, Button12})
        b->show();
}

void Tfill::findOrStartHeldBill()
{
    const std::optional<HeldBill> held = store->heldBill(m_partyNo);
    if (held) {
        m_heldBillNo = held->billNo;
        headerId = held->id;
        saleNo = held->saleNo;
        Edit9->setText(numberText(held->discount));
        Edit10->setText(held->status);
        Edit13->setText(held->addIn);
        Edit15->setText(held->damage);
        Edit16->setText(held->appDate.isNull() ? QString() : thai::DateToThai(held->appDate));
        Memo1->setPlainText(held->remarks);
    } else {
        // A new bill starts with empty details, not those of the party shown before.
        m_heldBillNo = store->newHeldNumber(context.random);
        headerId = 0;
        saleNo.clear();
        Edit9->setText(Zero);
        for (QLineEdit *edit : {Edit10, Edit13, Edit15, Edit16})
            edit->clear();
        Memo1->clear();
    }
    m_billNo = m_heldBillNo;
    readLines();
    recomputeTotals();
}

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
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit8, Edit11, Edit9, Edit10, Edit13, Edit14, Edit15,
                            Edit16, Edit17})
        edit->clear();
    Memo1->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    Label32->clear();
    showTotals();
    focusField(Edit1);
}

// ---- the line editor ---------------------------------------------------------------

void Tfill::Button10Click()
{
    showPage(free);
    m_lineState = Add;
    forgetProduct();
    RadioGroup1Code->setChecked(true);
    RadioGroup3Part->setChecked(true);
    Edit7->clear();
    for (QLineEdit *edit : {MaskEdit8, MaskEdit9, MaskEdit11, MaskEdit13, Edit14})
        edit->setText(Zero);
    readProductList(QStringLiteral("0"));
    focusField(Edit7);
}

void Tfill::Button9Click()
{
    const int row = DBGrid4->currentRow();
    if (row < 0 || row >= lineRows.size() || !store)
        return;
    const BillLine line = lineRows[row];
    m_lineState = EditLine;
    editLineId = line.id;
    showPage(free);
    RadioGroup1Code->setChecked(true);
    const int type = line.accessoryType == QLatin1String("1") ? 1 : 0;
    (type == 1 ? RadioGroup3Service : RadioGroup3Part)->setChecked(true);
    readProductList(line.accessoryType);
    moveProduct(line.productNo);
    // The line's own product until another is picked, so that saving right away
    // rewrites the same product.
    product = ProductPick{line.productNo, line.productName, line.projType, line.unitName, QString(), line.taxRate,
                          line.price};
    cutStock = line.stockPost == 5 ? Zero : QStringLiteral("1");
    for (const ProductListRow &listed : productRows)
        if (listed.no.compare(line.productNo, Qt::CaseInsensitive) == 0)
            cutStock = listed.cutStock;
    product.cutStock = cutStock;
    lineTaxRate = line.taxRate;
    lineTaxStatus = line.taxStatus;
    Edit7->setText(line.productNo);
    MaskEdit8->setText(numberText(line.qty));
    MaskEdit9->setText(numberText(line.price));
    MaskEdit13->setText(numberText(line.discRate));
    MaskEdit11->setText(numberText(line.total));
    showStock();
    focusField(Edit7);
}

void Tfill::readProductList(const QString &typeDigit)
{
    productRows.clear();
    if (store) {
        try {
            productRows = store->productsOfType(typeDigit);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    const QSignalBlocker quiet(DBGrid3);
    DBGrid3->clearContents();
    DBGrid3->setRowCount(int(productRows.size()));
    for (int i = 0; i < productRows.size(); ++i) {
        setCell(DBGrid3, i, 0, productRows[i].no);
        setCell(DBGrid3, i, 1, productRows[i].name);
    }
    if (!productRows.isEmpty())
        DBGrid3->setCurrentCell(0, 0);
}

void Tfill::moveProduct(const QString &productNo)
{
    for (int i = 0; i < productRows.size(); ++i)
        if (productRows[i].no.compare(productNo, Qt::CaseInsensitive) == 0) {
            const QSignalBlocker quiet(DBGrid3);
            DBGrid3->setCurrentCell(i, 0);
            return;
        }
}

void Tfill::RadioGroup1Click(int)
{
    Edit7->clear();
    focusField(Edit7);
}

void Tfill::RadioGroup3Click(int index)
{
    readProductList(QString::number(index));
    if (!productRows.isEmpty())
        cutStock = productRows.first().cutStock;
    showStockBoxes();
}

void Tfill::selectProductType(int index)
{
    if (index == radioGroup3Index())
        return;
    (index == 1 ? RadioGroup3Service : RadioGroup3Part)->setChecked(true);
    RadioGroup3Click(index);
}

void Tfill::Edit7KeyPressEnter()
{
    searchProduct();
    // Leaving the box for the quantity needn't search a second time.
    enterInEdit7 = true;
    focusField(MaskEdit8);
    enterInEdit7 = false;
}

void Tfill::Edit7Exit()
{
    if (enterInEdit7 || PageControl1->currentWidget() != free)
        return;
    searchProduct();
}

void Tfill::searchProduct()
{
    if (!store)
        return;
    if (!Edit7->text().isEmpty()) {
        const bool byCode = radioGroup1Index() == 0;
        std::optional<ProductPick> found;
        try {
            found = store->findProduct(Edit7->text(), byCode);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
            return;
        }
        if (!found) {
            // Nothing of the previous pick may go on the bill under this search.
            forgetProduct();
            context.dialogs.information(QStringLiteral("ไม่พบสินค้า \"%1\"").arg(Edit7->text()));
        } else {
            bool whole = false;
            const int type = found->type.toInt(&whole);
            if (!whole) {
                context.dialogs.error(QStringLiteral("'%1' ไม่ใช่ตัวเลข").arg(found->type));
                return;
            }
            product = *found;
            // Parts and services have their own items; any other type the last one.
            selectProductType(type == 0 ? 0 : 1);
            Edit7->setText(byCode ? product.no : product.name);
            moveProduct(product.no);
            cutStock = product.cutStock;
            if (billKind.isVat()) {
                lineTaxStatus.clear();
                lineTaxRate = product.taxRate;
            } else {
                lineTaxStatus = Zero;
                lineTaxRate = 0;
            }
            if (m_lineState == Add) {
                MaskEdit8->setText(QStringLiteral("1"));
                MaskEdit13->setText(Zero);
            }
            proposePrice();
        }
    }
    showStock();
    if (m_lineState == Add)
        MaskEdit8->setText(QStringLiteral("1"));
}

void Tfill::DBGrid3CellClick(int row, int)
{
    if (row < 0 || row >= productRows.size())
        return;
    const ProductListRow clicked = productRows[row];
    Edit7->setText(radioGroup1Index() == 0 ? clicked.no : clicked.name);
    searchProduct();
    cutStock = clicked.cutStock;
    lineTaxRate = clicked.taxRate;
    showStock();
    if (m_lineState == Add)
        MaskEdit8->setText(QStringLiteral("1"));
    focusField(MaskEdit8);
}

void Tfill::showStock()
{
    stockOnHand = 0;
    if (store && !product.no.isEmpty()) {
        try {
            stockOnHand = store->stockOnHand(product.no);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
    }
    Edit14->setText(numberText(stockOnHand));
    showStockBoxes();
}

void Tfill::showStockBoxes()
{
    // Products not counted in stock have no stock figure to show.
    if (cutStock == Zero) {
        Label6->hide();
        Edit14->hide();
    } else if (cutStock == QLatin1String("1")) {
        Label6->show();
        Edit14->show();
    }
}

void Tfill::MaskEdit8KeyPressEnter()
{
    MaskEdit13->setText(Zero);
    proposePrice();
    focusField(MaskEdit9);
}

void Tfill::MaskEdit9KeyPressEnter() { focusField(MaskEdit13); }

void Tfill::MaskEdit13KeyPressEnter()
{
    computeLine();
    focusField(MaskEdit11);
}

void Tfill::MaskEdit11KeyPressEnter() { focusField(Button8); }

void Tfill::proposePrice()
{
    MaskEdit9->setText(numberText(product.listPrice));
    computeLine();
}

bool Tfill::computeLine()
{
    const std::optional<double> quantity = numberIn(MaskEdit8);
    if (!quantity)
        return false;
    const std::optional<double> price = numberIn(MaskEdit9);
    if (!price)
        return false;
    const std::optional<double> rate = numberIn(MaskEdit13);
    if (!rate)
        return false;
    MaskEdit11->setText(numberText(lineTotal(*quantity, *price, *rate)));
    return true;
}

void Tfill::forgetProduct()
{
    product = ProductPick();
    cutStock.clear();
    lineTaxRate = 0;
    lineTaxStatus.clear();
    stockOnHand = 0;
}

void Tfill::Button7Click() { clearEditor(); }

void Tfill::Button5Click() { clearEditor(); }

void Tfill::clearEditor()
{
    showPage(all);
    for (QLineEdit *edit : {Edit7, MaskEdit8, MaskEdit9, MaskEdit11, MaskEdit13, Edit14})
        edit->clear();
}

// ---- totals ------------------------------------------------------------------------

void Tfill::Edit9KeyPressEnter() { recomputeTotals(); }

void Tfill::Edit9Exit() { recomputeTotals(); }

void Tfill::recomputeTotals()
{
    if (!store || m_heldBillNo.isEmpty()) {
        m_totals = BillTotals();
        showTotals();
        return;
    }
    double discount = 0;
    if (!billKind.isVat()) {
        const std::optional<double> typed = numberIn(Edit9);
        if (!typed)
            return;
        discount = *typed;
    }
    try {
        m_totals = store->totals(m_heldBillNo, discount);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    showTotals();
}

void Tfill::showTotals()
{
    if (!m_totals.hasLines) {
        for (QLabel *label : {Label20, Label22, Label24, Label26})
            label->clear();
        return;
    }
    Label20->setText(FormatNumber(m_totals.total, Fmt::Money));
    Label22->setText(FormatNumber(m_totals.afterDiscount, Fmt::Money));
    Label24->setText(FormatNumber(m_totals.vat, Fmt::Money));
    Label26->setText(FormatNumber(m_totals.grandTotal, Fmt::Money));
}

// ---- reading the boxes -------------------------------------------------------------

std::optional<double> Tfill::numberIn(QLineEdit *box)
{
    // Each number box with its caption and the range its column (or the box) takes.
    QString caption;
    NumberRange range = NumberRange::amount();
    if (box == MaskEdit8) {
        caption = Label9->text();
    } else if (box == MaskEdit9) {
        caption = PriceCaption;
    } else if (box == MaskEdit13) {
        caption = RateCaption;
        range = NumberRange::percent();
    } else if (box == MaskEdit11) {
        caption = LineTotalCaption;
    } else {
        caption = Label17->text();
    }
    QString problem;
    const std::optional<double> value = ParseTypedNumber(box->text(), range, caption, &problem);
    if (!value)
        context.dialogs.error(problem);
    return value;
}

std::optional<QDate> Tfill::billDate()
{
    const QString text = Edit11->text().trimmed();
    const QDate date = thai::ThaiToDate(text, context.dialogs);
    // The reader answers a text it can't read with the empty date (and has said why).
    if (date == thai::EmptyDate() && text != QLatin1String("30/12/2442"))
        return std::nullopt;
    return date;
}

std::optional<QDate> Tfill::appointmentDate()
{
    QString text = Edit16->text().trimmed();
    if (text.isEmpty() || text == QStringView(thai::EmptyDateText).trimmed())
        return QDate(); // no appointment
    // The box takes the Buddhist year, as it shows it; a Christian year typed out of
    // habit (below 2400) is still understood.
    bool yearOk = false;
    const int year = text.mid(6).toInt(&yearOk);
    if (text.size() == 10 && yearOk && year < 2400)
        text = text.left(6) + QString::number(year + 543);
    const QDate date = thai::ThaiToDate(text, context.dialogs);
    if (date == thai::EmptyDate() && text != QLatin1String("30/12/2442"))
        return std::nullopt;
    return date;
}

std::optional<QString> Tfill::employeeNo()
{
    try {
        return store->employeeNoOf(ComboBox1->currentText());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return std::nullopt;
    }
}

std::optional<HeaderInput> Tfill::headerValues(const QString &partyNo, const QString &employee)
{
    // Text longer than its column is named by the box it was typed in.
    const schema::Table *headerTable = schema::find(billKind.headerTable());
    for (const auto &[edit, caption, column] : {std::tuple{Edit10, ConditionCaption, "status"},
                                                std::tuple{Edit13, BroughtCaption, "add_in"},
                                                std::tuple{Edit15, SymptomCaption, "damage"}}) {
        const schema::Column *stored = headerTable ? headerTable->column(QString::fromLatin1(column)) : nullptr;
        if (stored && edit->text().size() > stored->length) {
            context.dialogs.error(
                QStringLiteral("ข้อความในช่อง \"%1\" ยาวเกิน %2 ตัวอักษร").arg(caption).arg(stored->length));
            edit->setFocus(); // to be shortened, not typed again: the text is left unselected
            return std::nullopt;
        }
    }
    HeaderInput header;
    const std::optional<QDate> date = billDate();
    if (!date)
        return std::nullopt;
    const std::optional<QDate> appointment = appointmentDate();
    if (!appointment)
        return std::nullopt;
    header.billDate = *date;
    header.appDate = *appointment;
    header.partyNo = partyNo;
    header.now = context.clock.now();
    header.saleNo = employee;
    header.status = Edit10->text();
    header.addIn = Edit13->text();
    header.damage = Edit15->text();
    header.remarks = Memo1->toPlainText();
    return header;
}

// ---- writing: lines ----------------------------------------------------------------

void Tfill::Button8Click()
{
    if (!store || m_heldBillNo.isEmpty())
        return;
    if (product.no.isEmpty()) {
        context.dialogs.information(NoProduct);
        focusField(Edit7);
        return;
    }
    if (!computeLine())
        return;
    const std::optional<double> quantity = numberIn(MaskEdit8);
    const std::optional<double> price = quantity ? numberIn(MaskEdit9) : std::nullopt;
    const std::optional<double> rate = price ? numberIn(MaskEdit13) : std::nullopt;
    const std::optional<double> total = rate ? numberIn(MaskEdit11) : std::nullopt;
    if (!total)
        return;
    double discount = 0;
    if (!billKind.isVat()) {
        const std::optional<double> typed = numberIn(Edit9);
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

    LineInput line;
    line.lineId = m_lineState == EditLine ? editLineId : 0;
    line.billNo = m_heldBillNo;
    line.partyNo = m_partyNo;
    line.today = context.clock.today();
    line.productNo = product.no;
    line.productName = product.name;
    line.productUnit = product.unit;
    line.productType = product.type;
    line.accessoryType = QString::number(std::max(0, radioGroup3Index()));
    line.cutStock = cutStock;
    line.qty = *quantity;
    line.price = *price;
    line.discRate = *rate;
    line.total = *total;
    line.taxStatus = billKind.isVat() ? QString() : Zero;
    line.taxRate = lineTaxRate;
    line.saleNo = *employee;

    BillStore::LineResult result;
    try {
        result = store->saveLine(line, *header);
    } catch (const DbError &error) {
        // Nothing written: the editor keeps what was typed for another try.
        refuseWrite(error);
        recomputeTotals();
        return;
    }
    if (result.status == BillStore::LineSaved::NotEnoughStock) {
        context.dialogs.information(NotEnoughStock);
        focusField(MaskEdit8);
        return;
    }
    saleNo = *employee;
    headerId = result.headerId;
    m_billNo = m_heldBillNo;
    showPage(all);
    readLines();
    for (int i = 0; i < lineRows.size(); ++i)
        if (lineRows[i].id == editLineId && m_lineState == EditLine)
            DBGrid4->selectRow(i);
    if (m_lineState == Add && !lineRows.isEmpty())
        DBGrid4->selectRow(int(lineRows.size()) - 1);
    recomputeTotals();
}

void Tfill::Button12Click()
{
    const int row = DBGrid4->currentRow();
    if (!store || row < 0 || row >= lineRows.size())
        return;
    if (context.dialogs.confirmDelete(DeleteQuestion)) {
        try {
            store->deleteLine(lineRows[row].id);
        } catch (const DbError &error) {
            context.dialogs.error(error.text());
        }
        readLines();
    }
    recomputeTotals();
}

void Tfill::refuseWrite(const DbError &error)
{
    // A value that can't be stored is the user's to correct; anything else is
    // another user holding the data.
    if (error.condition() == EngineCondition::Invalid)
        context.dialogs.error(error.text());
    else
        context.dialogs.message(Locked);
}

// ---- writing: hold and close -------------------------------------------------------

void Tfill::Button13Click() { holdOrClose(false); }

void Tfill::Button14Click() { holdOrClose(true); }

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
    const std::optional<double> discount = numberIn(Edit9);
    if (!discount)
        return;
    const std::optional<QString> employee = employeeNo();
    if (!employee)
        return;
    // The bill stays with the party it was keyed for, whatever Edit1 holds meanwhile.
    std::optional<HeaderInput> header = headerValues(m_partyNo, *employee);
    if (!header)
        return;
    header->discount = *discount;

    if (!close) {
        try {
            store->holdBill(m_heldBillNo, *header, m_totals);
        } catch (const NothingToClose &) {
            context.dialogs.message(NoLines);
            clearBill();
            return;
        } catch (const DbError &error) {
            refuseWrite(error);
            focusField(Edit1);
            return;
        }
        clearBill();
        context.state.LastCustNo.clear();
        return;
    }

    QString firstRunning;
    try {
        if (m_heldBillNo.startsWith(HeldHead) && !store->headHasBills()) {
            const std::optional<QString> answer = askFirstRunningNumber();
            if (!answer) // not closed: the bill stays held
                return;
            firstRunning = *answer;
        }
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    QString finalNo;
    try {
        finalNo = store->closeBill(m_heldBillNo, *header, m_totals, firstRunning);
    } catch (const NumberingError &) {
        context.dialogs.message(NumberingFailed);
        return;
    } catch (const NothingToClose &) {
        context.dialogs.message(NoLines);
        clearBill();
        return;
    } catch (const DbError &error) {
        refuseWrite(error);
        focusField(Edit1);
        return;
    }
    m_billNo = finalNo;
    printBill(finalNo);
    clearBill();
    context.state.LastCustNo.clear();
}

std::optional<QString> Tfill::askFirstRunningNumber()
{
    for (;;) {
        QString answer = FirstNumberDefault;
        if (!context.dialogs.input(FirstNumberTitle, FirstNumberPrompt, answer))
            return std::nullopt;
        if (BillStore::isRunningNumber(answer))
            return answer;
        const bool digits = !answer.isEmpty()
            && std::all_of(answer.cbegin(), answer.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        context.dialogs.message(digits ? FirstNumberNotSix : FirstNumberNotDigits);
    }
}

void Tfill::printBill(const QString &billNo)
{
    try {
        context.billPrinter.printBill(billKind, billNo, context.preview);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}
