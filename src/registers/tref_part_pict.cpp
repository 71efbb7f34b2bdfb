/*
 * Builds the product register on RegisterForm and adds its own parts: a remarks memo, a picture
 * area with the stock on hand, a picture chooser page and a type picker page. The class reads and
 * writes three row columns itself rather than through a box: the type code, the picture name and
 * the memo. recordShown fills them from the row, and completeRow writes them back. The picture
 * lives in heldPicture. The chooser works on pictureBeforeChooser and chosenPicture and sets
 * heldPicture only from its two return buttons. While either extra page is up, Panel1 is disabled,
 * so the user can leave only through that page's buttons.
 */
#include "registers/tref_part_pict.h"

#include "common/appstate.h"
#include "common/dialogs.h"
#include "data/dberror.h"
#include "registers/productpicture.h"
#include "registers/productstore.h"
#include "billcore/stock.h"
#include "widgets/appcontext.h"
#include "widgets/enterkeynavigator.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString RegisterCaption = QStringLiteral("ทะเบียนสินค้า อะไหล่ บริการ");
// Row columns this class reads itself. Edit13's box also shows CutStockColumn.
constexpr int TypeColumn = 2, PictureColumn = 3, CutStockColumn = 10, MemoColumn = 12;

// In each box the third value is the row column. Edit3 has -1 because completeRow writes the type
// code to TypeColumn from the name it shows.
RegisterDescription productRegister()
{
    RegisterDescription description{"TRef_Part_Pict",
                      QStringLiteral(" ทะเบียน สินค้า อะไหล่ และค่าบริการ"),
                      ProductStore::table(),
                      {},
                      "Edit1",
                      "SpeedButton5",
                      {"nbFirst", "nbPrior", "nbNext", "nbLast"},
                      "TabSheet4",
                      {"RadioGroup1Code", "RadioGroup1Name"},
                      {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")},
                      {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")},
                      "Edit115",
                      "Button12",
                      "DBGrid4",
                      QStringLiteral("พิมพ์รายการที่ค้นหา"),
                      QStringLiteral("พิมพ์รายการที่ค้นหา"),
                      true};
    // One non-negative range and one default of "0", shared by the price, tax and reorder boxes.
    const auto amount = NumberRange::nonNegativeAmount();
    const QString zero = QStringLiteral("0");
    RegisterBox reorder{"Edit14", QStringLiteral("จำนวนต่ำสุดที่ต้องสั่งซื้อ"), 11, 0, amount, zero, true, true};
    description.boxes = {{"Edit1", QStringLiteral("รหัส"), 0, ProductStore::CodeLength, {}, {}, false, false,
                   QStringLiteral("( ไม่เกิน 13 หลัก )")},
                  {"Edit2", QStringLiteral("ชื่อ"), 1},
                  {"Edit3", QStringLiteral("ประเภท"), -1, 30}, // type_name, saved as its code
                  {"Edit4", QStringLiteral("หน่วยนับ"), 4},
                  {"Edit5", QStringLiteral("กลุ่มสินค้า"), 5},
                  {"Edit9", QStringLiteral("SN:"), 6},
                  {"Edit10", QStringLiteral("ราคาซื้อ"), 7, 0, amount, zero},
                  {"Edit11", QStringLiteral("ราคาขาย"), 8, 0, amount, zero},
                  {"Edit12", QStringLiteral("อัตราภาษี %"), 9, 0, NumberRange::percent(), zero},
                  {"Edit13", QStringLiteral("ตัด Stock 0=ไม่ 1= ตัด"), CutStockColumn, 0, {}, QStringLiteral("1"), false,
                   false, {}, QStringLiteral("ตัด Stock")},
                  reorder};
    // Enter goes from Edit14 to Memo1 (enterLast). In the memo, eventFilter then sends Enter on to
    // the save button.
    description.enterOrder = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13",
                       "Edit14"};
    description.enterLast = "Memo1";
    description.opensAtLast = false;
    description.keyCaption = QStringLiteral("รหัส");
    description.backCaption = QStringLiteral("ตกลง");
    return description;
}

// Sets the object name, so the button can be found by name like the form's other controls.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TRef_Part_Pict::TRef_Part_Pict(AppContext &context, QWidget *parent) : RegisterForm(context, productRegister(), parent)
{
    // The picture chooser button, added with the form's editing buttons next to SpeedButton11.
    SpeedButton7 = addEditButton("SpeedButton7", QStringLiteral("รูป"), QStringLiteral("เลือกรูป"), SpeedButton11);
    connect(SpeedButton7, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton7Click);
    SpeedButton10 = new QToolButton(Tabsheet1);
    SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
    SpeedButton10->setText(QStringLiteral("?"));
    SpeedButton10->setToolTip(QStringLiteral("เลือกประเภท"));
    SpeedButton10->setMinimumWidth(28);
    // Kept in editControls along with the form's other editing controls.
    editControls.append(SpeedButton10);
    connect(SpeedButton10, &QToolButton::clicked, this, &TRef_Part_Pict::SpeedButton10Click);
    // Beside the type box.
    auto *typeRow = static_cast<QHBoxLayout *>(fields->itemAtPosition(2, 1)->layout());
    typeRow->insertWidget(1, SpeedButton10);

    Memo1 = new QPlainTextEdit(Tabsheet1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedSize(380, 80);
    Memo1->installEventFilter(this); // Enter in the remarks goes on to "บันทึก"
    // The memo goes on the row after the last box.
    const int memoLine = fields->rowCount();
    fields->addWidget(new QLabel(QStringLiteral("หมายเหตุ")), memoLine, 0, Qt::AlignTop);
    fields->addWidget(Memo1, memoLine, 1);

    // Must come after the memo row is added: the picture area spans fields->rowCount() rows, so
    // built earlier it would not reach the memo row.
    buildPictureArea();
    buildPictureChooser();
    buildTypePicker();
}

TRef_Part_Pict::~TRef_Part_Pict() = default;

// Image1 shows the held picture and Label20 its caption. Label19, in a bold font six points
// larger, shows the stock on hand.
void TRef_Part_Pict::buildPictureArea()
{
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
    Label19->setAlignment(Qt::AlignCenter);
    QFont big = Label19->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label19->setFont(big);
    auto *area = new QVBoxLayout;
    area->addWidget(Image1);
    area->addWidget(Label20);
    area->addWidget(new QLabel(QStringLiteral("จำนวนที่มี")), 0, Qt::AlignCenter);
    area->addWidget(Label19);
    area->addStretch();
    // Column 2, from row 0 down through every row the fields have so far.
    fields->addLayout(area, 0, 2, fields->rowCount(), 1);
}

// Adds the chooser as a page of PageControl1: the picture files on the left, and a preview with
// the three buttons on the right.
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
    BrowseButton = pushButton(TabSheet2, "BrowseButton", QStringLiteral("เลือกจากแฟ้ม..."));
    BrowseButton->setToolTip(QStringLiteral("นำรูป JPEG หรือ PNG จากที่อื่นมาเก็บในโฟลเดอร์ picture ในชื่อรหัสสินค้า"));
    // By default an open dialog starting in the user's Pictures folder. The filter lists upper-
    // and lower-case extensions for file systems that tell them apart.
    chooseImageFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("เลือกรูปสินค้า"),
                                            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                            QStringLiteral("รูป JPEG หรือ PNG (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"));
    };

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button4);
    buttons->addWidget(BrowseButton);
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
    connect(BrowseButton, &QPushButton::clicked, this, &TRef_Part_Pict::BrowseButtonClick);
}

// A read-only two-column table of type code and name with whole-row single selection.
// SpeedButton10Click refills it on each opening, and Button5Click empties it again.
void TRef_Part_Pict::buildTypePicker()
{
    Tab_Type = new QWidget(PageControl1);
    Tab_Type->setObjectName(QStringLiteral("Tab_Type"));
    DBGrid1 = new QTableWidget(0, 2, Tab_Type);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setTabKeyNavigation(false); // Tab goes on to the next control
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    Button5 = pushButton(Tab_Type, "Button5", QStringLiteral("ตกลง"));
    auto *page = new QVBoxLayout(Tab_Type);
    page->addWidget(DBGrid1);
    page->addWidget(Button5, 0, Qt::AlignRight);
    PageControl1->addWidget(Tab_Type);
    connect(Button5, &QPushButton::clicked, this, &TRef_Part_Pict::Button5Click);
}

void TRef_Part_Pict::firstActivation()
{
    // Only when the form sits in an MDI frame is that frame moved near the top-left corner.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(2, 2);
    const QString registerMode = context.state.ProductRegisterMode;
    // For modes "0", "1" and "2" the title becomes RegisterCaption. Any other mode keeps the
    // description's caption.
    if (registerMode == QLatin1String("0") || registerMode == QLatin1String("1") || registerMode == QLatin1String("2"))
        setWindowTitle(RegisterCaption);
}

void TRef_Part_Pict::recordShown(const Row *row)
{
    // A null row means no record is shown: the memo, type name and stock are cleared, and the
    // picture is left as it was.
    Memo1->setPlainText(row ? row->value(MemoColumn).toString() : QString());
    if (!row) {
        box("Edit3")->clear();
        Label19->clear();
        return;
    }
    // A price, rate or reorder level never stored counts as 0.
    for (const char *number : {"Edit10", "Edit11", "Edit12", "Edit14"})
        if (box(number)->text().isEmpty())
            box(number)->setText(QStringLiteral("0"));
    // The type name and stock come from the database. If that fails, the error is shown and the
    // picture is still loaded below.
    try {
        box("Edit3")->setText(ProductStore::typeName(store()->connection(), row->value(TypeColumn).toString()));
        // Only "0" turns stock counting off. With "1" or an empty value the stock is read; with
        // "0" the label shows 0 without a query.
        const bool counted = row->value(CutStockColumn).toString() != QLatin1String("0");
        Label19->setText(counted ? plainNumber(stock::onHand(store()->connection(), row->value(0).toString()))
                                 : QStringLiteral("0"));
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    // Taken from the row, so the picture chooser's Cancel goes back to the stored name.
    heldPicture = row->value(PictureColumn).toString();
    showPicture(heldPicture);
}

void TRef_Part_Pict::newRecord()
{
    Memo1->clear();
    Label19->clear();
    // A new record starts with the placeholder picture. completeRow saves it unless a picture is
    // chosen.
    heldPicture = productpicture::Placeholder;
    showPicture(heldPicture);
}

// The cut-stock check comes first, so a refused row never reaches the type lookup. The type name
// in Edit3 is turned back into its code for TypeColumn.
bool TRef_Part_Pict::completeRow(Row &row)
{
    if (const QString problem = ProductStore::cutStockProblem(box("Edit13")->text()); !problem.isEmpty()) {
        context.dialogs.error(problem);
        focusField(box("Edit13"));
        return false;
    }
    row[TypeColumn] = ProductStore::typeCode(store()->connection(), box("Edit3")->text());
    row[PictureColumn] = heldPicture;
    row[MemoColumn] = Memo1->toPlainText();
    return true;
}

// Only the memo: the boxes are made read-only by RegisterForm.
void TRef_Part_Pict::setOwnControlsReadOnly(bool readOnly) { Memo1->setReadOnly(readOnly); }

void TRef_Part_Pict::showPicture(const QString &name)
{
    const productpicture::Shown shown = productpicture::show(name);
    Image1->setPixmap(shown.pixmap);
    Label20->setText(shown.caption);
}

bool TRef_Part_Pict::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the memo moves to the save button instead of starting a new line. Returning true
    // swallows the key.
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusField(saveButton());
            return true;
        }
    }
    // Other events go on to RegisterForm, which may filter the boxes itself.
    return RegisterForm::eventFilter(watched, event);
}

// ---- picture chooser -----------------------------------------------------------

void TRef_Part_Pict::SpeedButton7Click()
{
    // Remembered so that Cancel, or returning without a choice, restores it. chosenPicture is
    // cleared so that an earlier visit's choice is not reused.
    pictureBeforeChooser = heldPicture;
    chosenPicture.clear();
    Label20->clear();
    // Refilled on each opening, so files copied in since the last visit appear.
    fillPictureList();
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
    // A refused name leaves the earlier preview and choice as they were.
    if (const QString problem = ProductStore::pictureNameProblem(name); !problem.isEmpty()) {
        context.dialogs.error(problem);
        return;
    }
    preview(name);
}

void TRef_Part_Pict::fillPictureList()
{
    FileListBox1->clear();
    FileListBox1->addItems(productpicture::list());
}

void TRef_Part_Pict::preview(const QString &name)
{
    Image2->setPixmap(productpicture::load(name));
    // This becomes heldPicture only if Button2 is pressed.
    chosenPicture = name;
}

void TRef_Part_Pict::BrowseButtonClick()
{
    const QString source = chooseImageFile();
    if (source.isEmpty())
        return;
    QString error;
    // The stored name comes from the source file and the product code in Edit1. An empty result
    // means refusal, and error holds the reason.
    const QString name = productpicture::nameFor(source, box("Edit1")->text(), error);
    if (name.isEmpty()) {
        context.dialogs.error(error);
        return;
    }
    const QFileInfo target(QDir(productpicture::Folder).filePath(name));
    // The exists() check comes first, so that two missing files, whose canonical paths are both
    // empty, never count as the same. If the chosen file already is the target, nothing is copied,
    // and it is only listed and previewed.
    const bool same = target.exists() && target.canonicalFilePath() == QFileInfo(source).canonicalFilePath();
    if (!same) {
        // Replacing an existing picture of that name needs the user's confirmation.
        if (target.exists()
            && !context.dialogs.confirm(QStringLiteral("มีรูป %1 อยู่แล้ว ต้องการแทนที่ด้วยรูปที่เลือก ?").arg(name)))
            return;
        if (!productpicture::copyIn(source, name, error)) {
            context.dialogs.error(error);
            return;
        }
    }
    // Refilled so that a newly copied file shows, then selected and previewed as if it had been
    // clicked.
    fillPictureList();
    const QList<QListWidgetItem *> found = FileListBox1->findItems(name, Qt::MatchExactly);
    if (!found.isEmpty())
        FileListBox1->setCurrentItem(found.first());
    preview(name);
    FileListBox1->setFocus();
}

// Example: the chooser opens on "a.jpg" and Button2 is pressed with nothing clicked. heldPicture
// stays "a.jpg". Only completeRow puts it into the row on save.
void TRef_Part_Pict::Button2Click()
{
    // Without a choice the picture stays as it was.
    heldPicture = chosenPicture.isEmpty() ? pictureBeforeChooser : chosenPicture;
    showPicture(heldPicture);
    Panel1->setEnabled(true);
    PageControl1->setCurrentWidget(Tabsheet1);
}

// Discards any preview and restores the picture held when the chooser opened.
void TRef_Part_Pict::Button4Click()
{
    heldPicture = pictureBeforeChooser;
    showPicture(heldPicture);
    Panel1->setEnabled(true);
    PageControl1->setCurrentWidget(Tabsheet1);
}

// ---- type picker ---------------------------------------------------------------

void TRef_Part_Pict::SpeedButton10Click()
{
    // Without a store there is no connection to read the types from.
    if (!store())
        return;
    QList<ProductType> types;
    try {
        types = ProductStore::types(store()->connection());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    DBGrid1->setRowCount(int(types.size()));
    for (int i = 0; i < types.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(types[i].no));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(types[i].name));
    }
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
    // With no current row, item() gives null and the type box keeps its text.
    if (const QTableWidgetItem *name = DBGrid1->item(DBGrid1->currentRow(), 1))
        box("Edit3")->setText(name->text());
    DBGrid1->setRowCount(0);
    // Edit4 is the box after the type in the Enter order.
    focusField(box("Edit4"));
}
