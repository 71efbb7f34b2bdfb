/*
 * Builds the system-settings window and moves the one settings row between a SystemSettingsStore
 * and the controls. Each bound control's lowercased object name is its column, and the controls
 * sit in three lists: text boxes, number boxes and radio groups. showRow and writeRow therefore
 * only walk those lists. The store is opened on the first show. Edit, save and cancel switch
 * between browseState and editingState. A save checks the prefixes, then clashes between note
 * prefixes, then the numbers, before anything is written; it then posts the row and applies the
 * chosen skin.
 */
#include "settings/tref_sys_care.h"

#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "common/dialogs.h"
#include "common/typednumber.h"
#include "data/dberror.h"
#include "widgets/enterkeynavigator.h"
#include "widgets/errorhandlers.h"
#include "widgets/formwidgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using formwidgets::choice;
using formwidgets::toolButton;

namespace {

// The object name is also the column key through columnOf, so it must spell the column, in any
// case.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Margins of the bill printouts in millimetres, and the cash drawer's port.
const NumberRange Margin{0, 100};
// Range that ParseTypedNumber checks COM_PORT against in typedNumbers; Margin is used for PRN_TOP
// and PRN_LEFT.
const NumberRange Port{1, 2, true};

// Works for line edits and button groups alike, e.g. a control named PRN_TOP reads and writes the
// column prn_top.
QString columnOf(const QObject *control) { return control->objectName().toLower(); }

// A null stays an empty box. Otherwise up to 12 significant digits in 'g' form, so 12.5 shows as
// "12.5" and 10.0 as "10".
QString numberText(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 12);
}

} // namespace

TRef_Sys_Care::TRef_Sys_Care(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("TRef_Sys_Care"));
    setWindowTitle(QStringLiteral(" ข้อมูลอ้างอิง ระบบการทำงาน"));
    // The window is freed once closed, after closeEvent has released the store.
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

    // The one page, "ระบบ", shown without its tab.
    System = new QWidget(this);
    System->setObjectName(QStringLiteral("System"));

    // Prefixes, each with an example of the running number that follows it.
    auto *prefixBox = new QGroupBox(QStringLiteral("  รหัสนำหน้าใบสำคัญ  ( จำนวน 4 หลัก )  "), System);
    prefixBox->setObjectName(QStringLiteral("GroupPrefix"));
    auto *prefixes = new QGridLayout(prefixBox);
    // Four characters at most, matching the four-digit prefix the group caption asks for.
    PREFIX3 = lineEdit(prefixBox, "PREFIX3", 4);
    PREFIX4 = lineEdit(prefixBox, "PREFIX4", 4);
    PREFIX1 = lineEdit(prefixBox, "PREFIX1", 4);
    PREFIX2 = lineEdit(prefixBox, "PREFIX2", 4);
    PREFIX5 = lineEdit(prefixBox, "PREFIX5", 4);
    PREFIX6 = lineEdit(prefixBox, "PREFIX6", 4);
    PREFIX7 = lineEdit(prefixBox, "PREFIX7", 4);
    const QList<QPair<QString, QLineEdit *>> prefixRows{{QStringLiteral("นำเข้า NO VAT"), PREFIX3},
                                                        {QStringLiteral("นำเข้า VAT"), PREFIX4},
                                                        {QStringLiteral("จำหน่าย NO VAT"), PREFIX1},
                                                        {QStringLiteral("จำหน่าย VAT"), PREFIX2},
                                                        {QStringLiteral("ใบลดหนี้"), PREFIX5},
                                                        {QStringLiteral("ใบเพิ่มหนี้"), PREFIX6},
                                                        {QStringLiteral("ใบเสร็จรับเงิน"), PREFIX7}};
    // Each row puts a caption, the editable prefix and a read-only sample of the running number on
    // one grid line. The caption is also stored in captions, which names the box in error
    // messages.
    for (int row = 0; row < prefixRows.size(); ++row) {
        QLineEdit *prefix = prefixRows[row].second;
        prefix->setFixedWidth(70);
        // A note's or a receipt's running number has seven digits and no kind digit.
        const bool note = prefix == PREFIX5 || prefix == PREFIX6 || prefix == PREFIX7;
        auto *example = new QLineEdit(note ? QStringLiteral("0000001") : QStringLiteral("-00001"), prefixBox);
        example->setObjectName(prefix->objectName() + QStringLiteral("_EXAMPLE"));
        example->setReadOnly(true);
        // The samples are kept out of the tab order so focus moves only between the real inputs.
        example->setFocusPolicy(Qt::NoFocus);
        example->setFixedWidth(70);
        captions.insert(prefix, prefixRows[row].first);
        prefixes->addWidget(new QLabel(prefixRows[row].first, prefixBox), row, 0);
        prefixes->addWidget(prefix, row, 1);
        prefixes->addWidget(example, row, 2);
    }
    // The empty stretching fourth column keeps the three used columns packed to the left.
    prefixes->setColumnStretch(3, 1);

    // Margins of the bill printouts and the cash drawer's port.
    auto *printBox = new QWidget(System);
    auto *numbers = new QGridLayout(printBox);
    numbers->setContentsMargins(0, 0, 0, 0);
    PRN_TOP = lineEdit(printBox, "PRN_TOP", 12);
    PRN_LEFT = lineEdit(printBox, "PRN_LEFT", 12);
    // One character, enough for port 1 or 2.
    COM_PORT = lineEdit(printBox, "COM_PORT", 1);
    // The validator only limits typing to a C-locale decimal (point as separator, two decimals, 0
    // to 999999) whatever the system locale. The real margin range is enforced later by
    // ParseTypedNumber.
    for (QLineEdit *number : {PRN_TOP, PRN_LEFT}) {
        auto *validator = new QDoubleValidator(0, 999999, 2, number);
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setLocale(QLocale::c());
        number->setValidator(validator);
        number->setFixedWidth(70);
    }
    COM_PORT->setFixedWidth(70);
    captions.insert(PRN_TOP, QStringLiteral("ตั้งระยะการพิมพ์กั้นบน"));
    captions.insert(PRN_LEFT, QStringLiteral("ตั้งระยะการพิมพ์กั้นซ้าย"));
    captions.insert(COM_PORT, QStringLiteral("PORT ลิ้นชักเก็บเงิน"));
    numbers->addWidget(new QLabel(QStringLiteral("ตั้งระยะการพิมพ์กั้นบน ( 0 - 50 )"), printBox), 0, 0);
    numbers->addWidget(PRN_TOP, 0, 1);
    numbers->addWidget(new QLabel(QStringLiteral("ตั้งระยะการพิมพ์กั้นซ้าย ( 0 - 30 )"), printBox), 1, 0);
    numbers->addWidget(PRN_LEFT, 1, 1);
    numbers->addWidget(new QLabel(QStringLiteral("PORT ลิ้นชักเก็บเงิน (1 หรือ 2)"), printBox), 2, 0);
    numbers->addWidget(COM_PORT, 2, 1);
    numbers->setColumnStretch(2, 1);

    QGroupBox *previewBox, *logoBox, *billBox, *view5Box, *view1Box, *skinBox, *copyBox, *editVatBox;
    const QStringList layouts{QStringLiteral("แบบที่ 1 ( กระดาษยาว 8.5 * 5.5 นิ้ว)"),
                              QStringLiteral("แบบที่ 2 ( กระดาษยาว 8.8 * 11 นิ้ว)"),
                              QStringLiteral("แบบที่ 3 ( ลูกค้าสั่งทำ)")};
    // choice fills in the group-box pointer it is given (previewBox and the rest), and the page
    // grid places those boxes further down.
    PRN_PREVIEW = choice(System, previewBox, "PRN_PREVIEW", QStringLiteral("การพิมพ์ใบสำคัญ"),
                         {QStringLiteral("บนกระดาษเปล่า"), QStringLiteral("บนแบบฟอร์ม")}, Qt::Vertical);
    PRN_LOGO = choice(System, logoBox, "PRN_LOGO", QStringLiteral("การพิมพ์โลโก้"),
                      {QStringLiteral("ไม่พิมพ์"), QStringLiteral("พิมพ์")}, Qt::Vertical);
    BILL_DEFAULT = choice(System, billBox, "BILL_DEFAULT", QStringLiteral("   แบบใบสำคัญ  "),
                          {QStringLiteral("ใบส่งสินค้า / ใบเสร็จรับเงิน (เหมาจ่าย)"),
                           QStringLiteral("ใบเสร็จ/ใบกำกับภาษี (มูลค่าเพิ่ม)"), QStringLiteral("เอกสารชุด (มูลค่าเพิ่ม)")}, Qt::Vertical);
    VIEW5 = choice(System, view5Box, "VIEW5", QStringLiteral("   รูปแบบใบสำคัญ ซื้อ / นำเข้า  "), layouts, Qt::Vertical);
    VIEW1 = choice(System, view1Box, "VIEW1", QStringLiteral("   รูปแบบใบสำคัญการ บริการ"), layouts, Qt::Vertical);
    SKIN1 = choice(System, skinBox, "SKIN1", QStringLiteral("  รูปแบบ Skin  "),
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, Qt::Vertical);
    PRN_COPY = choice(System, copyBox, "PRN_COPY", QStringLiteral("  ใบกำกับภาษีเมื่อปิดบิล  "),
                      {QStringLiteral("พิมพ์ต้นฉบับ"), QStringLiteral("พิมพ์ต้นฉบับและสำเนา")}, Qt::Vertical);
    // A null prn_copy is shown as button id 1, and a null is kept null on saving while that button
    // stays checked.
    meantByNull.insert(PRN_COPY, 1);
    EDIT_VAT = choice(System, editVatBox, "EDIT_VAT", QStringLiteral("  แก้ไขใบกำกับภาษีที่ออกแล้ว  "),
                      {QStringLiteral("ไม่ได้ (ใช้ใบลดหนี้ / ใบเพิ่มหนี้ หรือยกเลิกใบกำกับภาษี)"),
                       QStringLiteral("แก้ไขได้ที่หน้าจอแก้ไขใบสำคัญ")},
                      Qt::Vertical);
    meantByNull.insert(EDIT_VAT, 1);

    auto *page = new QGridLayout(System);
    page->addWidget(prefixBox, 0, 0);
    page->addWidget(billBox, 0, 1);
    page->addWidget(view5Box, 1, 0);
    page->addWidget(view1Box, 1, 1);
    auto *smallGroups = new QHBoxLayout;
    smallGroups->addWidget(previewBox);
    smallGroups->addWidget(logoBox);
    smallGroups->addWidget(skinBox);
    smallGroups->addWidget(copyBox);
    page->addLayout(smallGroups, 2, 0, 1, 2);
    page->addWidget(printBox, 3, 0);
    page->addWidget(editVatBox, 3, 1);
    page->setRowStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(System);

    // These three lists drive showRow, writeRow and typedNumbers' callers. COM_PORT is bound as
    // text, so writeRow stores its text even though typedNumbers also range-checks it.
    textControls = {PREFIX1, PREFIX2, PREFIX3, PREFIX4, PREFIX5, PREFIX6, PREFIX7, COM_PORT};
    numberControls = {PRN_TOP, PRN_LEFT};
    choices = {PRN_PREVIEW, PRN_LOGO, BILL_DEFAULT, VIEW5, VIEW1, SKIN1, PRN_COPY, EDIT_VAT};

    connect(SpeedButton3, &QToolButton::clicked, this, &TRef_Sys_Care::SpeedButton3Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TRef_Sys_Care::SpeedButton11Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TRef_Sys_Care::SpeedButton6Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TRef_Sys_Care::SpeedButton8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TRef_Sys_Care::SpeedButton2Click);

    new EnterKeyNavigator({PRN_TOP}, PRN_LEFT, this);

    // Controls start read-only; only a successful edit makes them writable.
    setControlsEditable(false);
    browseState();
}

TRef_Sys_Care::~TRef_Sys_Care() = default;

void TRef_Sys_Care::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

void TRef_Sys_Care::FormActivate()
{
    // Runs its body only on the first show, so showing the window again does not reopen the store
    // or move it.
    if (!firstActivation)
        return;
    firstActivation = false;
    browseState();
    // Inside an MDI area the frame keeps its x position and is moved to y = 5.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(frame->x(), 5);
    try {
        store = std::make_unique<SystemSettingsStore>(context.location);
        store->open();
    } catch (const DbError &error) {
        // On a failed open the error is shown and showRow is skipped, leaving the controls empty.
        context.dialogs.error(error.text());
        return;
    }
    showRow();
}

void TRef_Sys_Care::showRow()
{
    // Before the store exists there is nothing to show, and the controls keep what they hold.
    if (!store)
        return;
    for (QLineEdit *edit : std::as_const(textControls))
        edit->setText(store->value(columnOf(edit)).toString());
    for (QLineEdit *edit : std::as_const(numberControls))
        edit->setText(numberText(store->value(columnOf(edit))));
    // A group's value is the stored text read as an integer id. A null in a group listed in
    // meantByNull takes that group's default id instead.
    for (QButtonGroup *group : std::as_const(choices)) {
        bool isNumber = false;
        const QVariant stored = store->value(columnOf(group));
        int value = stored.toString().toInt(&isNumber);
        if (stored.isNull() && meantByNull.contains(group)) {
            value = meantByNull.value(group);
            isNumber = true;
        }
        // Any stored text that is not an integer, or an id with no button, yields no button.
        QAbstractButton *button = isNumber ? group->button(value) : nullptr;
        if (button) {
            button->setChecked(true);
        } else if (group->checkedButton()) {
            // A stored value no button stands for: none is shown checked.
            group->setExclusive(false);
            group->checkedButton()->setChecked(false);
            group->setExclusive(true);
        }
    }
}

std::optional<QList<QVariant>> TRef_Sys_Care::typedNumbers()
{
    QList<QVariant> numbers;
    // Boxes are read in the order PRN_TOP, PRN_LEFT, COM_PORT, and the list keeps that order. The
    // first bad box ends the check with a message and focus on it.
    for (QLineEdit *edit : {PRN_TOP, PRN_LEFT, COM_PORT}) {
        // An empty box stays empty (NULL): the printouts and the drawer take their default.
        if (edit->text().trimmed().isEmpty()) {
            numbers.append(QVariant());
            continue;
        }
        QString problem;
        const std::optional<double> number =
            ParseTypedNumber(edit->text(), edit == COM_PORT ? Port : Margin, captions.value(edit), &problem);
        if (!number) {
            context.dialogs.error(problem);
            focusField(edit);
            return std::nullopt;
        }
        numbers.append(*number);
    }
    return numbers;
}

// What the controls show goes into the row being edited; `numbers` are the margins as
// typedNumbers() read them. A radio group with no button checked leaves the stored value
// as it is.
void TRef_Sys_Care::writeRow(const QList<QVariant> &numbers)
{
    // The text boxes are written as typed, so an emptied prefix is stored as an empty string, not
    // NULL.
    for (QLineEdit *edit : std::as_const(textControls))
        store->setValue(columnOf(edit), edit->text());
    // Only the first two entries are used: numbers.value(i) takes index 0 for PRN_TOP and 1 for
    // PRN_LEFT, and the third (COM_PORT) is written as text above.
    for (int i = 0; i < numberControls.size(); ++i)
        store->setValue(columnOf(numberControls[i]), numbers.value(i));
    for (QButtonGroup *group : std::as_const(choices)) {
        // A stored null whose default button is still checked is not overwritten. E.g. edit_vat
        // null with button 1 checked stays null, while picking button 0 writes "0".
        const bool nullMeansIt = store->value(columnOf(group)).isNull() && meantByNull.contains(group)
                                 && meantByNull.value(group) == group->checkedId();
        // checkedId() is -1 when no button is checked, and then the column is left untouched.
        if (group->checkedId() >= 0 && !nullMeansIt)
            store->setValue(columnOf(group), QString::number(group->checkedId()));
    }
}

void TRef_Sys_Care::browseState()
{
    // Browsing: edit, refresh and close are on, cancel and save are off, and the inputs are
    // read-only.
    SpeedButton3->setEnabled(true);
    SpeedButton11->setEnabled(true);
    SpeedButton2->setEnabled(true);
    SpeedButton6->setEnabled(false);
    SpeedButton8->setEnabled(false);
    setControlsEditable(false);
}

// Refresh is off while editing: re-reading the row would throw away the edit behind the
// user's back while the window still offered to save it.
void TRef_Sys_Care::editingState()
{
    // The opposite of browseState: only cancel and save are on, so the window cannot be closed by
    // its own button mid-edit.
    SpeedButton3->setEnabled(false);
    SpeedButton11->setEnabled(false);
    SpeedButton2->setEnabled(false);
    SpeedButton6->setEnabled(true);
    SpeedButton8->setEnabled(true);
    setControlsEditable(true);
}

void TRef_Sys_Care::setControlsEditable(bool editable)
{
    // COM_PORT and the margins are included here by hand, since textControls and numberControls
    // together hold the same ten boxes.
    for (QLineEdit *edit : {PREFIX1, PREFIX2, PREFIX3, PREFIX4, PREFIX5, PREFIX6, PREFIX7, COM_PORT, PRN_TOP, PRN_LEFT})
        edit->setReadOnly(!editable);
    // Radio buttons are disabled rather than made read-only, because QAbstractButton has no
    // read-only mode.
    for (QButtonGroup *group : std::as_const(choices))
        for (QAbstractButton *button : group->buttons())
            button->setEnabled(editable);
}

void TRef_Sys_Care::SpeedButton3Click()
{
    // editRow decides whether editing may start. On refusal the row is still re-shown when a store
    // exists.
    if (!store || !editRow(*store, context.dialogs)) {
        if (store)
            showRow(); // the row may have been brought up to date
        return;
    }
    showRow();
    editingState();
    // Focus goes to PREFIX3, the first prefix row in the grid.
    focusField(PREFIX3);
}

void TRef_Sys_Care::SpeedButton11Click()
{
    if (!store)
        return;
    try {
        // A failed re-read shows the error and leaves the controls as they were.
        store->refresh();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    showRow();
}

void TRef_Sys_Care::SpeedButton6Click()
{
    // cancel drops the pending edit, then showRow shows the stored row again.
    if (store)
        store->cancel();
    showRow();
    browseState();
}

void TRef_Sys_Care::SpeedButton8Click()
{
    if (!store)
        return;
    // Every prefix is checked before any clash test. The first problem found is shown and focused,
    // and the save stops there.
    for (QLineEdit *prefix : {PREFIX1, PREFIX2, PREFIX3, PREFIX4, PREFIX5, PREFIX6, PREFIX7}) {
        const QString problem = SystemSettingsStore::prefixProblem(prefix->text(), captions.value(prefix));
        if (!problem.isEmpty()) {
            context.dialogs.message(problem);
            focusField(prefix);
            return;
        }
    }
    const auto typed = [this](QLineEdit *prefix) { return SystemSettingsStore::Prefix{captions.value(prefix), prefix->text()}; };
    // The notes and the receipts number seven digits after their prefix: none may share
    // a prefix with another series.
    // A clash is told on the box the user changed, when one of the two was changed.
    QList<QLineEdit *> sevenDigitSeries{PREFIX5, PREFIX6, PREFIX7};
    // Changed prefixes are moved to the front, with ties keeping their order. E.g. if PREFIX7 is
    // changed to equal an unchanged PREFIX5, the order becomes PREFIX7, PREFIX5, PREFIX6, so the
    // clash is reported on PREFIX7.
    std::stable_partition(sevenDigitSeries.begin(), sevenDigitSeries.end(), [this](QLineEdit *prefix) {
        return prefix->text() != store->value(columnOf(prefix)).toString();
    });
    for (QLineEdit *note : sevenDigitSeries) {
        // Each seven-digit series is compared with all six other prefixes, including the
        // four-digit ones.
        QList<SystemSettingsStore::Prefix> others;
        for (QLineEdit *other : {PREFIX5, PREFIX6, PREFIX7, PREFIX1, PREFIX2, PREFIX3, PREFIX4})
            if (other != note)
                others.append(typed(other));
        const QString problem = SystemSettingsStore::notePrefixClash(typed(note), others);
        if (!problem.isEmpty()) {
            context.dialogs.message(problem);
            focusField(note);
            return;
        }
    }
    // Numbers are checked last, after the prefixes pass, and a failure has already told the user
    // and focused the box.
    const std::optional<QList<QVariant>> numbers = typedNumbers();
    if (!numbers)
        return;
    try {
        // A DbError while filling the row leaves the window in editing state so the user can
        // cancel or try again.
        writeRow(*numbers);
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    if (!postRow(*store, context.dialogs)) {
        // Still editing unless the row was brought up to date after another user's change.
        if (!store->editing()) {
            showRow();
            browseState();
        }
        return;
    }
    showRow();
    // The skin is read back from the stored row after showRow, and is applied only when it parses
    // as a skin number; otherwise its text is reported.
    const QString skin = store->value(QStringLiteral("skin1")).toString();
    int number = 0;
    if (SystemSettingsStore::skinNumber(skin, number))
        context.menu.applySkin(number);
    else
        context.dialogs.error(QStringLiteral("'%1' is not a valid integer value").arg(skin));
    // The window returns to browsing whether or not the skin could be applied.
    browseState();
}

void TRef_Sys_Care::SpeedButton2Click() { close(); }

void TRef_Sys_Care::closeEvent(QCloseEvent *event)
{
    // Every setting is read where it is used and the skin is applied on saving, so
    // closing needs no word about restarting the program.
    store.reset(); // closes Table4 and the connection
    // The close is always accepted, and releasing the store here also ends any edit in progress.
    event->accept();
}

// The save button is the one editingState enables and browseState disables.
QAbstractButton *TRef_Sys_Care::saveButton() const { return SpeedButton8; }
