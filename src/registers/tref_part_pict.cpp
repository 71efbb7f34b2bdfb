#include "registers/tref_part_pict.h"

#include "widgets/appcontext.h"
#include "common/appstate.h"
#include "common/dialogs.h"
#include "common/typednumber.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "registers/browselist.h"
#include "registers/productpicture.h"
#include "widgets/enterkeynavigator.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString DesignCaption = QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ");
const QString RegisterCaption = QStringLiteral("ทะเบียนสินค้า อะไหล่ บริการ");
const QString EmptyCode = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
const QString DeleteQuestion = QStringLiteral("ต้องการลบข้อมูลนี้ ?");
const QString NothingToDelete = QStringLiteral("ไม่มีข้อมูลที่จะลบ ...");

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

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit *box(QWidget *parent, const char *name, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    return edit;
}

int columnLength(const char *table, const char *column)
{
    return schema::find(QString::fromLatin1(table))->column(QString::fromLatin1(column))->length;
}

QTableWidget *grid(QWidget *parent, const char *name)
{
    auto *table = new QTableWidget(0, 2, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels({QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, 130);
    return table;
}

void fillGrid(QTableWidget *table, const QList<QPair<QString, QString>> &rows)
{
    table->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(rows[i].first));
        table->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
}

// Plain decimal text: no grouping, no fixed decimals (12, 2.5, -3).
QString plainNumber(double value)
{
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

TRef_Part_Pict::TRef_Part_Pict(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("TRef_Part_Pict"));
    setWindowTitle(DesignCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    buildButtonBar();
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    buildRecordPage();
    buildPictureChooser();
    buildTypePicker();
    buildSearchPage();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(PageControl1);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a window of fixed size

    new EnterKeyNavigator({Edit1, Edit2, Edit3, Edit4, Edit5, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14},
                          Memo1, this);
    Memo1->installEventFilter(this); // Enter in the remarks goes back to the code

    try {
        store = std::make_unique<ProductStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
}

TRef_Part_Pict::~TRef_Part_Pict() = default;

void TRef_Part_Pict::buildButtonBar()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SpeedButton1 = toolButton(Panel1, "SpeedButton1", QStringLiteral("เ&พิ่ม"), QStringLiteral("เพิ่มข้อมูล"));
    SpeedButton3 = toolButton(Panel1, "SpeedButton3", QStringLiteral("แ&ก้ไข"), QStringLiteral("แก้ไข"));
    SpeedButton4 = toolButton(Panel1, "SpeedButton4", QStringLiteral("&ลบ"), QStringLiteral("ลบ"));
    SpeedButton7 = toolButton(Panel1, "SpeedButton7", QStringLiteral("รูป"), QStringLiteral("เลือกรูป"));
    SpeedButton11 = toolButton(Panel1, "SpeedButton11", QStringLiteral("Refresh"), QStringLiteral("Refresh"));
    SpeedButton6 = toolButton(Panel1, "SpeedButton6", QStringLiteral("&ยกเลิก"), QStringLiteral("ยกเลิก"));
    SpeedButton8 = toolButton(Panel1, "SpeedButton8", QStringLiteral("&บันทึก"), QStringLiteral("บันทึก"));
    SpeedButton2 = toolButton(Panel1, "SpeedButton2", QStringLiteral("เลิก"), QStringLiteral("เลิกการทำงาน"));

    DBNavigator1 = new QWidget(Panel1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(0);
    const auto arrow = [&](const char *name, Qt::ArrowType type, const QString &hint) {
        auto *button = new QToolButton(DBNavigator1);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(type);
        button->setToolTip(hint);
        navigator->addWidget(button);
        return button;
    };
    nbFirst = arrow("nbFirst", Qt::UpArrow, QStringLiteral("รายการแรก"));
    nbPrior = arrow("nbPrior", Qt::LeftArrow, QStringLiteral("รายการก่อน"));
    nbNext = arrow("nbNext", Qt::RightArrow, QStringLiteral("รายการถัดไป"));
    nbLast = arrow("nbLast", Qt::DownArrow, QStringLiteral("รายการสุดท้าย"));

    auto *bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(0, 0, 0, 0);
    for (QWidget *control : std::initializer_list<QWidget *>{SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton7,
                                                             SpeedButton11, DBNavigator1, SpeedButton6, SpeedButton8,
                                                             SpeedButton2})
        bar->addWidget(control);
    bar->addStretch();

    connect(SpeedButton1, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton4Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton7Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton11Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton2Click);
    connect(nbFirst, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(nbPrior, &QToolButton::clicked, this, [this] { moveTo(current - 1); });
    connect(nbNext, &QToolButton::clicked, this, [this] { moveTo(current + 1); });
    connect(nbLast, &QToolButton::clicked, this, [this] { moveTo(int(rows.size()) - 1); });
}

void TRef_Part_Pict::buildRecordPage()
{
    Tabsheet1 = new QWidget(PageControl1);
    Tabsheet1->setObjectName(QStringLiteral("Tabsheet1"));
    Edit1 = box(Tabsheet1, "Edit1", 140);
    Edit2 = box(Tabsheet1, "Edit2", 380);
    Edit3 = box(Tabsheet1, "Edit3", 220);
    Edit4 = box(Tabsheet1, "Edit4", 110);
    Edit5 = box(Tabsheet1, "Edit5", 80);
    Edit9 = box(Tabsheet1, "Edit9", 320);
    Edit10 = box(Tabsheet1, "Edit10", 120);
    Edit11 = box(Tabsheet1, "Edit11", 120);
    Edit12 = box(Tabsheet1, "Edit12", 80);
    Edit13 = box(Tabsheet1, "Edit13", 40);
    Edit14 = box(Tabsheet1, "Edit14", 100);
    Memo1 = new QPlainTextEdit(Tabsheet1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedSize(380, 80);
    SpeedButton5 = toolButton(Tabsheet1, "SpeedButton5", QStringLiteral("?"), QStringLiteral("ค้นหา"));
    SpeedButton10 = toolButton(Tabsheet1, "SpeedButton10", QStringLiteral("?"), QStringLiteral("เลือกประเภท"));
    for (QToolButton *question : {SpeedButton5, SpeedButton10})
        question->setMinimumWidth(28);

    // Text boxes hold no more than their columns; going past the limit is told, not cut silently.
    const QList<std::tuple<QLineEdit *, QString, int>> limits{
        {Edit1, QStringLiteral("รหัส"), ProductStore::CodeLength},
        {Edit2, QStringLiteral("ชื่อ"), columnLength("product", "pro_name")},
        {Edit3, QStringLiteral("ประเภท"), columnLength("type", "type_name")},
        {Edit4, QStringLiteral("หน่วยนับ"), columnLength("product", "pro_unit")},
        {Edit5, QStringLiteral("กลุ่มสินค้า"), columnLength("product", "pro_group")},
        {Edit9, QStringLiteral("SN:"), columnLength("product", "attrib")},
        {Edit13, QStringLiteral("ตัด Stock"), columnLength("product", "cut_stock")}};
    for (const auto &[edit, label, length] : limits) {
        edit->setMaxLength(length);
        connect(edit, &QLineEdit::inputRejected, this, [this, edit, label, length] {
            if (!edit->isReadOnly())
                context.dialogs.warning(QStringLiteral("ช่อง \"%1\" รับได้ไม่เกิน %2 ตัวอักษร").arg(label).arg(length));
        });
    }

    Image1 = new QLabel(Tabsheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(240, 180);
    Image1->setScaledContents(true); // stretched to the area
    Image1->setFrameShape(QFrame::StyledPanel);
    Label20 = new QLabel(Tabsheet1);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label20->setAlignment(Qt::AlignCenter);
    Label20->setWordWrap(true);
    Label20->setFixedWidth(240);
    Label19 = new QLabel(Tabsheet1);
    Label19->setObjectName(QStringLiteral("Label19"));
    QFont figure = Label19->font();
    figure.setBold(true);
    figure.setPointSizeF(figure.pointSizeF() * 1.5);
    Label19->setFont(figure);

    auto *fields = new QGridLayout;
    int row = 0;
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        fields->addWidget(new QLabel(caption, Tabsheet1), row, 0);
        auto *line = new QHBoxLayout;
        line->addWidget(field);
        if (extra)
            line->addWidget(extra);
        line->addStretch();
        fields->addLayout(line, row, 1);
        ++row;
    };
    auto *codeExtra = new QWidget(Tabsheet1);
    auto *codeLine = new QHBoxLayout(codeExtra);
    codeLine->setContentsMargins(0, 0, 0, 0);
    codeLine->addWidget(SpeedButton5);
    codeLine->addWidget(new QLabel(QStringLiteral("( ไม่เกิน 13 หลัก )"), codeExtra));
    addRow(QStringLiteral("รหัส"), Edit1, codeExtra);
    addRow(QStringLiteral("ชื่อ"), Edit2);
    addRow(QStringLiteral("ประเภท"), Edit3, SpeedButton10);
    addRow(QStringLiteral("หน่วยนับ"), Edit4);
    addRow(QStringLiteral("กลุ่มสินค้า"), Edit5);
    addRow(QStringLiteral("SN:"), Edit9);
    addRow(QStringLiteral("ราคาซื้อ"), Edit10);
    addRow(QStringLiteral("ราคาขาย"), Edit11);
    addRow(QStringLiteral("อัตราภาษี %"), Edit12);
    addRow(QStringLiteral("ตัด Stock 0=ไม่ 1= ตัด"), Edit13);
    addRow(QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ"), Edit14);
    fields->addWidget(new QLabel(QStringLiteral("หมายเหตุ"), Tabsheet1), row, 0, Qt::AlignTop);
    fields->addWidget(Memo1, row, 1);

    auto *stockLine = new QHBoxLayout;
    stockLine->addWidget(new QLabel(QStringLiteral("จำนวนที่มี"), Tabsheet1));
    stockLine->addWidget(Label19);
    stockLine->addStretch();
    auto *pictureArea = new QVBoxLayout;
    pictureArea->addWidget(Image1);
    pictureArea->addWidget(Label20);
    pictureArea->addSpacing(12);
    pictureArea->addLayout(stockLine);
    pictureArea->addStretch();

    auto *page = new QHBoxLayout(Tabsheet1);
    page->addLayout(fields);
    page->addSpacing(16);
    page->addLayout(pictureArea);
    PageControl1->addWidget(Tabsheet1);

    connect(SpeedButton5, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton5Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton10Click);
}

void TRef_Part_Pict::buildPictureChooser()
{
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    FileListBox1 = new QListWidget(TabSheet2);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    Image2 = new QLabel(TabSheet2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(320, 240);
    Image2->setScaledContents(true);
    Image2->setFrameShape(QFrame::StyledPanel);
    Button2 = pushButton(TabSheet2, "Button2", QStringLiteral("กลับ/ใช้รูปนี้"));
    Button4 = pushButton(TabSheet2, "Button4", QStringLiteral("กลับ/ยกเลิก"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button4);
    buttons->addStretch();
    auto *preview = new QVBoxLayout;
    preview->addWidget(Image2);
    preview->addLayout(buttons);
    preview->addStretch();
    auto *page = new QHBoxLayout(TabSheet2);
    page->addWidget(FileListBox1);
    page->addLayout(preview);
    PageControl1->addWidget(TabSheet2);

    connect(FileListBox1, &QListWidget::itemClicked, this, &TRef_Part_Pict::FileListBox1Click);
    connect(Button2, &QPushButton::clicked, this, &TRef_Part_Pict::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TRef_Part_Pict::Button4Click);
}

void TRef_Part_Pict::buildTypePicker()
{
    Tab_Type = new QWidget(PageControl1);
    Tab_Type->setObjectName(QStringLiteral("Tab_Type"));
    DBGrid1 = grid(Tab_Type, "DBGrid1");
    Button5 = pushButton(Tab_Type, "Button5", QStringLiteral("ตกลง"));
    auto *page = new QVBoxLayout(Tab_Type);
    page->addWidget(DBGrid1);
    page->addWidget(Button5, 0, Qt::AlignRight);
    PageControl1->addWidget(Tab_Type);
    connect(Button5, &QPushButton::clicked, this, &TRef_Part_Pict::Button5Click);
}

void TRef_Part_Pict::buildSearchPage()
{
    TabSheet4 = new QWidget(PageControl1);
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    RadioGroup1 = new QGroupBox(QStringLiteral(" ค้นหาโดย "), TabSheet4);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1Code = new QRadioButton(QStringLiteral("รหัส"), RadioGroup1);
    RadioGroup1Code->setObjectName(QStringLiteral("RadioGroup1Code"));
    RadioGroup1Name = new QRadioButton(QStringLiteral("ชื่อ"), RadioGroup1);
    RadioGroup1Name->setObjectName(QStringLiteral("RadioGroup1Name"));
    RadioGroup1Code->setChecked(true);
    auto *choices = new QHBoxLayout(RadioGroup1);
    choices->addWidget(RadioGroup1Code);
    choices->addWidget(RadioGroup1Name);
    choices->addStretch();
    Edit115 = box(TabSheet4, "Edit115", 380);
    DBGrid4 = grid(TabSheet4, "DBGrid4");
    Button12 = pushButton(TabSheet4, "Button12", QStringLiteral("ตกลง"));

    auto *page = new QVBoxLayout(TabSheet4);
    page->addWidget(RadioGroup1);
    page->addWidget(new QLabel(QStringLiteral("พิมพ์รายการที่ค้นหา"), TabSheet4));
    page->addWidget(Edit115);
    page->addWidget(DBGrid4);
    page->addWidget(Button12, 0, Qt::AlignRight);
    PageControl1->addWidget(TabSheet4);

    connect(RadioGroup1Code, &QRadioButton::clicked, this, &TRef_Part_Pict::RadioGroup1Click);
    connect(RadioGroup1Name, &QRadioButton::clicked, this, &TRef_Part_Pict::RadioGroup1Click);
    connect(Edit115, &QLineEdit::returnPressed, this, &TRef_Part_Pict::Edit115KeyEnter);
    connect(DBGrid4, &QTableWidget::cellClicked, this, [this](int row, int) { DBGrid4CellClick(row); });
    connect(Button12, &QPushButton::clicked, this, &TRef_Part_Pict::Button12Click);
}

// ---------------------------------------------------------------------------------------
// Activation, the browse list and the record

void TRef_Part_Pict::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TRef_Part_Pict::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(2, 2);
    clearRecord();
    const QString registerMode = context.state.ProductRegisterMode;
    if (registerMode == QLatin1String("0") || registerMode == QLatin1String("1") || registerMode == QLatin1String("2"))
        setWindowTitle(RegisterCaption);
    browseState();
    PageControl1->setCurrentWidget(Tabsheet1);
    if (reread())
        moveTo(0);
    setRecordReadOnly(true);
    Mode = QStringLiteral("normal");
}

bool TRef_Part_Pict::reread()
{
    if (!store)
        return false;
    try {
        rows = store->browse();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return false;
    }
    QList<QPair<QString, QString>> codesAndNames;
    for (const Product &product : std::as_const(rows))
        codesAndNames.append({product.no, product.name});
    fillGrid(DBGrid4, codesAndNames);
    current = rows.isEmpty() ? -1 : qBound(0, current, int(rows.size()) - 1);
    return true;
}

int TRef_Part_Pict::rowOf(const QString &productNo) const
{
    return browselist::rowOfCode(rows, productNo);
}

void TRef_Part_Pict::moveTo(int row)
{
    current = rows.isEmpty() ? -1 : qBound(0, row, int(rows.size()) - 1);
    if (current >= 0)
        DBGrid4->selectRow(current);
    showRecord();
}

void TRef_Part_Pict::showRecord()
{
    if (current < 0 || current >= rows.size()) {
        clearRecord();
        Label19->clear();
        return;
    }
    const Product &product = rows[current];
    Edit1->setText(product.no);
    Edit2->setText(product.name);
    Edit4->setText(product.unit);
    Edit5->setText(product.group);
    Edit9->setText(product.attrib);
    Edit10->setText(plainNumber(product.buyPrice));
    Edit11->setText(plainNumber(product.sellPrice));
    Edit12->setText(plainNumber(product.taxRate));
    Edit13->setText(product.cutStock);
    Edit14->setText(plainNumber(product.reorder));
    Memo1->setPlainText(product.memo);
    try {
        Edit3->setText(store->typeName(product.typeCode));
        Label19->setText(product.cutStock == QLatin1String("0") ? QStringLiteral("0")
                                                                  : plainNumber(store->stockOnHand(product.no)));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    heldPicture = product.picture;
    showPicture(heldPicture);
}

void TRef_Part_Pict::showPicture(const QString &name)
{
    const productpicture::Shown shown = productpicture::show(name);
    Image1->setPixmap(shown.pixmap);
    Label20->setText(shown.caption);
}

// The boxes as Add starts them; the reorder box keeps its value.
void TRef_Part_Pict::clearRecord()
{
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit9})
        edit->clear();
    Memo1->clear();
    for (QLineEdit *edit : {Edit10, Edit11, Edit12})
        edit->setText(QStringLiteral("0"));
    Edit13->setText(QStringLiteral("1"));
    if (Edit14->text().isEmpty())
        Edit14->setText(QStringLiteral("0")); // a number box never starts without a number
    Label19->clear();
    heldPicture = productpicture::Placeholder;
    showPicture(heldPicture);
}

void TRef_Part_Pict::browseState()
{
    browselist::setBrowsing({SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, SpeedButton5,
                             DBNavigator1},
                            {SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton10}, true);
}

void TRef_Part_Pict::addEditState()
{
    browselist::setBrowsing({SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton11, SpeedButton2, SpeedButton5,
                             DBNavigator1},
                            {SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton10}, false);
}

void TRef_Part_Pict::setRecordReadOnly(bool readOnly)
{
    // The reorder box is always open for typing.
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit9, Edit10, Edit11, Edit12, Edit13})
        edit->setReadOnly(readOnly);
    Memo1->setReadOnly(readOnly);
}

// ---------------------------------------------------------------------------------------
// Button bar

void TRef_Part_Pict::SpeedButton1Click()
{
    PageControl1->setCurrentWidget(Tabsheet1);
    addEditState();
    Mode = QStringLiteral("add");
    clearRecord();
    setRecordReadOnly(false);
    Edit1->setFocus();
}

void TRef_Part_Pict::SpeedButton3Click()
{
    PageControl1->setCurrentWidget(Tabsheet1);
    addEditState();
    Mode = QStringLiteral("edit");
    showRecord();
    setRecordReadOnly(false);
    Edit1->setReadOnly(true);
    Edit2->setFocus();
}

bool TRef_Part_Pict::collect(Product &product)
{
    const QList<std::tuple<QLineEdit *, QString, NumberRange, double *>> numbers{
        {Edit10, QStringLiteral("ราคาซื้อ"), NumberRange::nonNegativeAmount(), &product.buyPrice},
        {Edit11, QStringLiteral("ราคาขาย"), NumberRange::nonNegativeAmount(), &product.sellPrice},
        {Edit12, QStringLiteral("อัตราภาษี %"), NumberRange::percent(), &product.taxRate},
        {Edit14, QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ"), NumberRange::nonNegativeAmount(), &product.reorder}};
    for (const auto &[edit, label, range, value] : numbers) {
        QString problem;
        const std::optional<double> number = ParseTypedNumber(edit->text(), range, label, &problem);
        if (!number) {
            context.dialogs.error(problem);
            edit->setFocus();
            return false;
        }
        *value = *number;
    }
    if (const QString problem = ProductStore::cutStockProblem(Edit13->text()); !problem.isEmpty()) {
        context.dialogs.error(problem);
        Edit13->setFocus();
        return false;
    }
    product.no = Edit1->text();
    product.name = Edit2->text();
    product.picture = heldPicture;
    product.unit = Edit4->text();
    product.group = Edit5->text();
    product.attrib = Edit9->text();
    product.cutStock = Edit13->text();
    product.memo = Memo1->toPlainText();
    return true;
}

void TRef_Part_Pict::SpeedButton8Click()
{
    if (!store)
        return;
    // A product without a code could never be picked on a bill.
    if (Edit1->text().isEmpty()) {
        context.dialogs.information(EmptyCode);
        Edit1->setFocus();
        return;
    }
    Product product;
    if (!collect(product))
        return;
    try {
        product.typeCode = store->typeCode(Edit3->text());
        if (Mode == QLatin1String("add"))
            store->insert(product);
        else
            store->update(product);
    } catch (const DbError &error) {
        context.dialogs.error(browselist::saveRefusal(error, QStringLiteral("รหัส"), product.no));
        return;
    }
    const bool added = Mode == QLatin1String("add");
    Mode = QStringLiteral("normal");
    browseState();
    setRecordReadOnly(true);
    if (reread())
        moveTo(added ? int(rows.size()) - 1 : rowOf(product.no));
}

void TRef_Part_Pict::SpeedButton4Click()
{
    // The product shown is deleted, never a code left typed in a box.
    if (current < 0) {
        context.dialogs.information(NothingToDelete);
        return;
    }
    if (!store || !context.dialogs.confirm(DeleteQuestion))
        return;
    try {
        store->remove(rows[current].no);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (reread())
        moveTo(current);
}

void TRef_Part_Pict::SpeedButton6Click()
{
    Mode = QStringLiteral("normal");
    showRecord();
    setRecordReadOnly(true);
    browseState();
}

void TRef_Part_Pict::SpeedButton11Click()
{
    const QString shown = current >= 0 ? rows[current].no : QString();
    if (!reread())
        return;
    const int row = rowOf(shown);
    moveTo(row >= 0 ? row : current);
}

void TRef_Part_Pict::SpeedButton2Click() { close(); }

void TRef_Part_Pict::closeEvent(QCloseEvent *event)
{
    store.reset(); // closes the connection
    event->accept();
}

bool TRef_Part_Pict::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Picture chooser

void TRef_Part_Pict::SpeedButton7Click()
{
    pictureBeforeChooser = heldPicture;
    chosenPicture.clear();
    Label20->clear();
    FileListBox1->clear();
    FileListBox1->addItems(productpicture::list());
    Image2->clear();
    Panel1->setEnabled(false); // back only through the chooser's own buttons
    PageControl1->setCurrentWidget(TabSheet2);
    FileListBox1->setFocus();
}

void TRef_Part_Pict::FileListBox1Click()
{
    const QListWidgetItem *item = FileListBox1->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    if (const QString problem = ProductStore::pictureNameProblem(name); !problem.isEmpty()) {
        context.dialogs.error(problem);
        return;
    }
    Image2->setPixmap(productpicture::load(name));
    chosenPicture = name;
}

void TRef_Part_Pict::Button2Click()
{
    // Without a choice the picture stays as it was.
    heldPicture = chosenPicture.isEmpty() ? pictureBeforeChooser : chosenPicture;
    showPicture(heldPicture);
    Panel1->setEnabled(true);
    PageControl1->setCurrentWidget(Tabsheet1);
}

void TRef_Part_Pict::Button4Click()
{
    heldPicture = pictureBeforeChooser;
    showPicture(heldPicture);
    Panel1->setEnabled(true);
    PageControl1->setCurrentWidget(Tabsheet1);
}

// ---------------------------------------------------------------------------------------
// Type picker

void TRef_Part_Pict::SpeedButton10Click()
{
    if (!store)
        return;
    QList<QPair<QString, QString>> types;
    try {
        for (const ProductType &type : store->types())
            types.append({type.no, type.name});
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    fillGrid(DBGrid1, types);
    if (!types.isEmpty())
        DBGrid1->selectRow(0);
    Panel1->setEnabled(false);
    PageControl1->setCurrentWidget(Tab_Type);
    DBGrid1->setFocus();
}

void TRef_Part_Pict::Button5Click()
{
    PageControl1->setCurrentWidget(Tabsheet1);
    Panel1->setEnabled(true);
    if (const QTableWidgetItem *name = DBGrid1->item(DBGrid1->currentRow(), 1))
        Edit3->setText(name->text());
    DBGrid1->setRowCount(0);
    Edit4->setFocus();
}

// ---------------------------------------------------------------------------------------
// Search page

void TRef_Part_Pict::SpeedButton5Click()
{
    PageControl1->setCurrentWidget(TabSheet4);
    RadioGroup1Code->setChecked(true);
    Edit115->setFocus();
}

void TRef_Part_Pict::RadioGroup1Click() { Edit115->setFocus(); }

void TRef_Part_Pict::Edit115KeyEnter()
{
    const int found = browselist::firstStartingWith(rows, Edit115->text(), RadioGroup1Code->isChecked());
    if (found >= 0)
        moveTo(found);
    Button12->setFocus();
}

void TRef_Part_Pict::DBGrid4CellClick(int row)
{
    if (row < 0 || row >= rows.size())
        return;
    moveTo(row);
    Edit115->setText(RadioGroup1Code->isChecked() ? rows[row].no : rows[row].name);
}

void TRef_Part_Pict::Button12Click()
{
    PageControl1->setCurrentWidget(Tabsheet1);
    showRecord();
}

QAbstractButton *TRef_Part_Pict::saveButton() const { return SpeedButton8; }
