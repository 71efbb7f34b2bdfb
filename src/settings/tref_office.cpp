/*
 * Shows and edits the establishment profile. Construction builds the inputs, each capped at the
 * length of its crestsys column, then FormCreate() opens an OfficeStore and fills them. The first
 * show places the frame and loads the logo. The buttons switch between browsing, with read-only
 * inputs, and editing. Saving checks the typing, builds a profile starting from shown (the row as
 * last read) and hands both to OfficeStore::update(), which writes only the differences. Closing
 * releases the store and its connection.
 */
#include "settings/tref_office.h"

#include "widgets/appcontext.h"
#include "common/dialogs.h"
#include "common/taxid.h"
#include "data/dberror.h"
#include "data/schema.h"
#include "payments/promptpay.h"
#include "widgets/branchbox.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/errorhandlers.h"
#include "widgets/formwidgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

using formwidgets::toolButton;

namespace {

// Shown when the name is empty at saving, in any mode.
const QString EmptyName = QStringLiteral("ไม่มีข้อมูลรหัส ... ");
// The row is gone (deleted by another program) or never was: nothing was saved.
const QString NothingWritten =
    QStringLiteral("ไม่ได้บันทึก ไม่พบข้อมูลสถานประกอบการนี้ในฐานข้อมูล (อาจถูกลบโดยผู้ใช้คนอื่น) ...");
const QString TaxIdCaption = QStringLiteral("เลขประจำตัวผู้เสียภาษี");
const QString BranchCaption = QStringLiteral("เลขที่สาขา");
const QString LogoHint = QStringLiteral("นำแฟ้มรูปภาพที่ต้องการ เก็บไว้ที่ c:\\OrbitDESK_10\\my_logo.jpg");

// A single-line input that takes no more than its crestsys column holds.
QLineEdit *input(QWidget *parent, const char *name, const char *column)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // An unknown table or column leaves QLineEdit's own default limit of 32767 characters.
    if (const schema::Table *table = schema::find(QStringLiteral("crestsys")))
        if (const schema::Column *c = table->column(QString::fromLatin1(column)))
            edit->setMaxLength(c->length);
    return edit;
}

} // namespace

TRef_Office::TRef_Office(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("TRef_Office"));
    setWindowTitle(QStringLiteral(" ข้อมูลอ้างอิง สถานประกอบการ"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *tools = new QHBoxLayout;
    SpeedButton3 = toolButton(this, "SpeedButton3", QStringLiteral("แ&ก้ไข"));
    SpeedButton11 = toolButton(this, "SpeedButton11", QStringLiteral("Refresh"));
    SpeedButton6 = toolButton(this, "SpeedButton6", QStringLiteral("&ยกเลิก"));
    SpeedButton8 = toolButton(this, "SpeedButton8", QStringLiteral("&บันทึก"));
    SpeedButton2 = toolButton(this, "SpeedButton2", QStringLiteral("เลิก"));
    for (QToolButton *button : {SpeedButton3, SpeedButton11, SpeedButton6, SpeedButton8, SpeedButton2})
        tools->addWidget(button);
    tools->addStretch();

    // The one page, "บริษัท", shown without its tab.
    T_Office = new QWidget(this);
    T_Office->setObjectName(QStringLiteral("T_Office"));
    Edit1 = input(T_Office, "Edit1", "of_name");
    Edit2 = input(T_Office, "Edit2", "of_taxid");
    Edit10 = input(T_Office, "Edit10", "of_add0");
    Edit3 = input(T_Office, "Edit3", "of_add1");
    Edit4 = input(T_Office, "Edit4", "of_add2");
    Edit5 = input(T_Office, "Edit5", "of_add4");
    Edit6 = input(T_Office, "Edit6", "of_zip");
    Edit7 = input(T_Office, "Edit7", "of_tel");
    Edit8 = input(T_Office, "Edit8", "of_fax");
    Edit9 = input(T_Office, "Edit9", "of_email");
    // Typed with dashes or spaces if the user likes; kept as its digits.
    EditPromptPay = new QLineEdit(T_Office);
    EditPromptPay->setObjectName(QStringLiteral("EditPromptPay"));
    // This cap is not tied to a crestsys column; it only limits typing, and what gets stored is
    // the digits that parseId() keeps.
    EditPromptPay->setMaxLength(20);
    EditPromptPay->setMinimumWidth(220);
    EditPromptPay->setPlaceholderText(QStringLiteral("เบอร์มือถือ / เลขประจำตัวผู้เสียภาษี / e-Wallet ID"));
    // The input is hidden but still filled and read back, so address0 goes into the saved profile
    // as it was read and update() leaves that column alone.
    Edit10->hide();
    branch = new BranchBox("ComboBox1", "Edit11", T_Office);
    // The box's own combo and number input, kept as members so the Enter navigation can walk them.
    ComboBox1 = branch->choice;
    Edit11 = branch->number;
    for (QLineEdit *wide : {Edit1, Edit3, Edit4, Edit5, Edit9})
        wide->setMinimumWidth(360);

    Image1 = new QLabel(T_Office);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(LogoHint);
    Image1->setFixedSize(180, 135);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::StyledPanel);

    auto *fields = new QGridLayout(T_Office);
    int row = 0;
    // Captures row by reference, so each call places its caption and input on the next row. With
    // fullWidth the input stretches across column 1; otherwise it keeps its own width at the left.
    const auto addRow = [&](const QString &caption, QLineEdit *edit, bool fullWidth) {
        if (!caption.isEmpty())
            fields->addWidget(new QLabel(caption, T_Office), row, 0);
        if (fullWidth)
            fields->addWidget(edit, row, 1);
        else
            fields->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    };
    addRow(QStringLiteral("ชื่อสถานประกอบการ"), Edit1, true);
    // The branch beside the tax ID, as a tax invoice prints them.
    fields->addWidget(new QLabel(TaxIdCaption, T_Office), row, 0);
    auto *taxRow = new QHBoxLayout;
    taxRow->addWidget(Edit2);
    taxRow->addWidget(branch);
    taxRow->addStretch();
    // This row is built by hand instead of through addRow, so the row counter is advanced here.
    fields->addLayout(taxRow, row++, 1);
    addRow(QStringLiteral("ที่อยู่"), Edit3, true);
    // No caption: the second address line sits under the first one's label.
    addRow(QString(), Edit4, true);
    addRow(QStringLiteral("จังหวัด"), Edit5, true);
    addRow(QStringLiteral("รหัสไปรษณีย์"), Edit6, false);
    addRow(QStringLiteral("โทร."), Edit7, false);
    addRow(QStringLiteral("แฟกซ์"), Edit8, false);
    addRow(QStringLiteral("E-Mail"), Edit9, true);
    addRow(QStringLiteral("พร้อมเพย์"), EditPromptPay, false);
    Edit2->setMinimumWidth(180);
    Edit6->setMinimumWidth(90);
    for (QLineEdit *contact : {Edit7, Edit8})
        contact->setMinimumWidth(220);
    // The logo spans rows 0 to 4 in column 2, beside the name through the province.
    fields->addWidget(Image1, 0, 2, 5, 1, Qt::AlignTop | Qt::AlignRight);
    fields->setColumnStretch(1, 1);
    // The stretch goes to the empty row after the last field, so the fields stay packed at the
    // top.
    fields->setRowStretch(row, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(T_Office);

    connect(SpeedButton3, &QToolButton::clicked, this, &TRef_Office::SpeedButton3Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TRef_Office::SpeedButton11Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TRef_Office::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TRef_Office::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TRef_Office::SpeedButton2Click);

    // Enter walks the fields and comes back to the name; the hidden field leads to the address.
    new EnterKeyNavigator({Edit1, Edit2, ComboBox1, Edit11, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, EditPromptPay}, Edit1, this);
    new EnterKeyNavigator({Edit10}, Edit3, this);

    // Called last, because it disables buttons and locks inputs that must exist by now.
    FormCreate();
}

TRef_Office::~TRef_Office() = default;

// Edit10 is included although it is hidden; the branch box is not, and setInputsReadOnly() handles
// it separately.
QList<QLineEdit *> TRef_Office::inputs() const
{
    return {Edit1, Edit2, Edit10, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, EditPromptPay};
}

// Leaves the window browsing with locked inputs even when the store can't be made. store then
// stays null: a refresh does nothing, and a save in editing returns without a word after the name
// check.
void TRef_Office::FormCreate()
{
    setInputsReadOnly(true);
    browseState();
    try {
        store = std::make_unique<OfficeStore>(context.location);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    Query1Refresh();
}

// Runs on every show; FormActivate() itself lets only the first one through.
void TRef_Office::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TRef_Office::FormActivate()
{
    if (!firstActivation)
        return;
    firstActivation = false;
    // Top 2, left 2 of the main window's frame.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(2, 2);
    browseState();
    loadLogo();
}

// LogoFile is looked for relative to the current working directory. A missing file and an
// unreadable file give different messages, and in both cases the label stays empty.
void TRef_Office::loadLogo()
{
    const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(LogoFile));
    QPixmap logo;
    if (!QFileInfo::exists(path)) {
        context.dialogs.error(QStringLiteral("ไม่พบแฟ้มรูปภาพ %1").arg(path));
        return;
    }
    if (!logo.load(path)) {
        context.dialogs.error(QStringLiteral("อ่านแฟ้มรูปภาพ %1 ไม่ได้").arg(path));
        return;
    }
    // Scaled to the label's area inside its frame, keeping the picture's proportions.
    Image1->setPixmap(logo.scaled(Image1->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TRef_Office::Query1Refresh()
{
    // With no store nothing happens; a failed read below leaves both shown and the inputs as they
    // were.
    if (!store)
        return;
    OfficeProfile profile;
    try {
        // The result is not checked: an empty table clears the profile, so every input and shown
        // come out empty.
        store->read(profile);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    // shown is the "before" of the next save, since update() writes only the fields that differ
    // from it.
    shown = profile;
    branch->setStored(profile.branch);
    Edit1->setText(profile.name);
    Edit2->setText(profile.taxId);
    Edit10->setText(profile.address0);
    Edit3->setText(profile.address1);
    Edit4->setText(profile.address2);
    Edit5->setText(profile.province);
    Edit6->setText(profile.zip);
    Edit7->setText(profile.tel);
    Edit8->setText(profile.fax);
    Edit9->setText(profile.email);
    EditPromptPay->setText(profile.promptpay);
}

// Browsing: edit, refresh and close are on; cancel and save are off.
void TRef_Office::browseState()
{
    SpeedButton3->setEnabled(true);
    SpeedButton11->setEnabled(true);
    SpeedButton2->setEnabled(true);
    SpeedButton6->setEnabled(false);
    SpeedButton8->setEnabled(false);
}

void TRef_Office::setInputsReadOnly(bool readOnly)
{
    for (QLineEdit *edit : inputs())
        edit->setReadOnly(readOnly);
    branch->setReadOnly(readOnly);
}

// mode tells SpeedButton8Click() that the typing is to be written; the close button is off while
// editing.
void TRef_Office::SpeedButton3Click()
{
    mode = QStringLiteral("edit");
    SpeedButton3->setEnabled(false);
    SpeedButton2->setEnabled(false);
    SpeedButton6->setEnabled(true);
    SpeedButton8->setEnabled(true);
    setInputsReadOnly(false);
    focusField(Edit1);
}

void TRef_Office::SpeedButton11Click() { Query1Refresh(); }

// Returns to browsing without touching the store or shown.
void TRef_Office::SpeedButton6Click()
{
    // What was typed stays on screen until the next refresh; nothing is written.
    browseState();
    setInputsReadOnly(true);
    mode = QStringLiteral("normal");
}

// The checks run in order and stop at the first failure, focusing its input: the name in any mode,
// then, when editing, the tax ID, the PromptPay ID and the branch. Only in edit mode is anything
// written; otherwise the window simply returns to browsing.
void TRef_Office::SpeedButton8Click()
{
    if (Edit1->text().isEmpty()) {
        context.dialogs.message(EmptyName);
        focusField(Edit1);
        return;
    }
    if (mode == QLatin1String("edit")) {
        if (!store)
            return;
        // A tax ID typed must pass the check; one stored before the check existed and left
        // as it is does not stop the other fields from being saved.
        if (const QString problem = taxid::problem(Edit2->text(), TaxIdCaption);
            Edit2->text() != shown.taxId && !problem.isEmpty()) {
            context.dialogs.error(problem);
            focusField(Edit2);
            return;
        }
        if (const QString problem = promptpay::idProblem(EditPromptPay->text()); !problem.isEmpty()) {
            context.dialogs.error(problem);
            focusField(EditPromptPay);
            return;
        }
        // An empty result stops the save, and the window stays in editing.
        const std::optional<QString> typedBranch = branch->stored(BranchCaption, context.dialogs);
        if (!typedBranch)
            return;
        // Starting from shown carries over its id, which update() uses to find the row.
        OfficeProfile profile = shown;
        profile.branch = *typedBranch;
        profile.name = Edit1->text();
        profile.taxId = Edit2->text();
        profile.address0 = Edit10->text();
        profile.address1 = Edit3->text();
        profile.address2 = Edit4->text();
        profile.province = Edit5->text();
        profile.zip = Edit6->text();
        profile.tel = Edit7->text();
        profile.fax = Edit8->text();
        profile.email = Edit9->text();
        const std::optional<promptpay::Id> promptPayId = promptpay::parseId(EditPromptPay->text());
        // idProblem() has already passed above; an ID that parses to nothing is stored empty,
        // which means no PromptPay ID.
        profile.promptpay = promptPayId ? promptPayId->digits : QString();
        // Not written (the reason was shown): the window stays in editing, the typing kept.
        // A locked table asks whether to try again.
        bool written = false;
        if (!attempt([&] { written = store->update(shown, profile); }, PostError, context.dialogs))
            return;
        // update() found no row with shown's id, so the window stays in editing with the typing
        // kept.
        if (!written) {
            context.dialogs.error(NothingWritten);
            return;
        }
        // Reading back makes shown match what is stored, so the next save compares against it.
        Query1Refresh();
    }
    // Reached after a successful write, or at once when the window was not editing.
    mode = QStringLiteral("normal");
    browseState();
    setInputsReadOnly(true);
}

void TRef_Office::SpeedButton2Click() { close(); }

// The close is always accepted, so typing not yet saved is dropped without a question.
void TRef_Office::closeEvent(QCloseEvent *event)
{
    store.reset(); // closes Query1 and the connection
    event->accept();
}

QAbstractButton *TRef_Office::saveButton() const { return SpeedButton8; }
