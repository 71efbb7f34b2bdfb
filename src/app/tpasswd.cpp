/*
 * Builds the login window, signs a user in through a UserStore and, for a level-1 user, shows
 * Panel2 to browse, add and edit accounts. The store is created on the first show and released on
 * close, and every handler first checks that it exists. Sign-in writes its outcome into
 * context.state and context.menu; the store reads that same AppState to decide whether writes are
 * allowed. Panel2 switches between browsing and editing through setEditing, and showCurrent and
 * showLevel copy the store's current row into the fields and radio buttons.
 */
#include "app/tpasswd.h"

#include "widgets/appcontext.h"
#include "widgets/menucontrol.h"
#include "app/userstore.h"
#include "common/appstate.h"
#include "common/dialogs.h"
#include "common/passwordhash.h"
#include "data/dberror.h"
#include "widgets/enterkeynavigator.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sets a widget's object name and hands the widget back, so each member can be created and named
// in one expression; the names given match the member names.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Shorthand for a named push button with the given caption.
QPushButton *button(const char *name, const QString &caption)
{
    return named(new QPushButton(caption), name);
}

} // namespace

Tpasswd::Tpasswd(AppContext &context, QWidget *parent) : QWidget(parent), context(context)
{
    setObjectName(QStringLiteral("passwd"));
    // The window is deleted once closed, which also destroys the UserStore. A login window opened
    // again is a new object, so its first show runs FormActivate afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" รหัสผ่าน"));

    // These widgets have no parent yet; installing the layouts on this widget further down
    // reparents them, so the window owns them.
    Edit1 = named(new QLineEdit, "Edit1");
    Edit2 = named(new QLineEdit, "Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Button1 = button("Button1", QStringLiteral("Login"));
    Button1->setEnabled(false); // until the accounts are open
    Label9 = named(new QLabel, "Label9");
    Label9->setAlignment(Qt::AlignCenter);
    QFont greeting = Label9->font();
    greeting.setPointSizeF(greeting.pointSizeF() * 1.3);
    greeting.setBold(true);
    Label9->setFont(greeting);
    Button2 = button("Button2", QStringLiteral("เข้าที่ทำงาน"));
    // Button2 appears only after an accepted login.
    Button2->hide();
    Button3 = button("Button3", QStringLiteral("Logout"));

    auto *login = new QGridLayout;
    login->addWidget(new QLabel(QStringLiteral("Login Name")), 0, 0);
    login->addWidget(Edit1, 0, 1);
    login->addWidget(new QLabel(QStringLiteral("Password")), 1, 0);
    login->addWidget(Edit2, 1, 1);
    login->addWidget(Button1, 1, 2);
    login->setColumnStretch(1, 1);

    auto *afterLogin = new QHBoxLayout;
    afterLogin->addStretch();
    afterLogin->addWidget(Button2);
    afterLogin->addWidget(Button3);

    // User administration.
    Panel2 = named(new QGroupBox(QStringLiteral(" เพิ่ม - แก้ไข ข้อมูลผู้ใช้งาน ")), "Panel2");
    Edit3 = named(new QLineEdit, "Edit3");
    Edit4 = named(new QLineEdit, "Edit4");
    Edit5 = named(new QLineEdit, "Edit5");
    Edit6 = named(new QLineEdit, "Edit6");
    // A stored password is never shown; new ones are typed unseen.
    Edit5->setEchoMode(QLineEdit::Password);
    Edit6->setEchoMode(QLineEdit::Password);

    DBRadioGroup1 = named(new QGroupBox(QStringLiteral("ระดับ")), "DBRadioGroup1");
    // Parented to this window; it groups the five level radio buttons but is not itself a widget.
    levels = new QButtonGroup(this);
    auto *levelRow = new QHBoxLayout(DBRadioGroup1);
    // Each button's id is its level, 1 to 5, so idClicked hands DBRadioGroup1Click the level
    // itself and showLevel can find a button by level.
    for (int level = 1; level <= 5; ++level) {
        auto *item = new QRadioButton(QString::number(level));
        item->setObjectName(QStringLiteral("DBRadioGroup1_%1").arg(level));
        levels->addButton(item, level);
        levelRow->addWidget(item);
    }
    // Giving focus to the group box, as Button6Click does for a missing level, passes it on to a
    // radio button; showLevel later points the proxy at the checked one.
    DBRadioGroup1->setFocusProxy(levels->button(1));
    auto *legend = new QLabel(QStringLiteral("1  Admin    2 หัวหน้างาน ..3...4.... 5 พนักงานหน้า Counter "));

    Button4 = button("Button4", QStringLiteral("เพิ่ม"));
    Button5 = button("Button5", QStringLiteral("แก้ไข"));
    Button6 = button("Button6", QStringLiteral("บันทึก"));
    Button7 = button("Button7", QStringLiteral("ยกเลิก"));
    DBNavigator1 = named(new QWidget, "DBNavigator1");
    DBNavigator1Prior = named(new QToolButton, "DBNavigator1Prior");
    DBNavigator1Prior->setArrowType(Qt::LeftArrow);
    DBNavigator1Prior->setToolTip(QStringLiteral("Prior"));
    DBNavigator1Next = named(new QToolButton, "DBNavigator1Next");
    DBNavigator1Next->setArrowType(Qt::RightArrow);
    DBNavigator1Next->setToolTip(QStringLiteral("Next"));
    auto *navigator = new QHBoxLayout(DBNavigator1);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(2);
    navigator->addWidget(DBNavigator1Prior);
    navigator->addWidget(DBNavigator1Next);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("ชื่อตำแหน่ง")), 0, 0);
    fields->addWidget(Edit3, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("User Name")), 1, 0);
    fields->addWidget(Edit4, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password")), 2, 0);
    fields->addWidget(Edit5, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password (อีกครั้ง)")), 3, 0);
    fields->addWidget(Edit6, 3, 1);
    fields->setColumnStretch(1, 1);

    auto *commands = new QHBoxLayout;
    commands->addWidget(Button4);
    commands->addWidget(Button5);
    commands->addWidget(Button6);
    commands->addWidget(Button7);
    commands->addStretch();
    commands->addWidget(DBNavigator1);

    auto *panel = new QVBoxLayout(Panel2);
    panel->addLayout(fields);
    panel->addWidget(DBRadioGroup1);
    panel->addWidget(legend);
    panel->addLayout(commands);
    // Panel2 stays hidden until a level-1 login.
    Panel2->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(login);
    layout->addWidget(Label9);
    layout->addLayout(afterLogin);
    layout->addWidget(Panel2);
    layout->addStretch();

    connect(Button1, &QPushButton::clicked, this, &Tpasswd::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tpasswd::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tpasswd::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &Tpasswd::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &Tpasswd::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &Tpasswd::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &Tpasswd::Button7Click);
    // idClicked follows user clicks only; showLevel's setChecked calls do not emit it, so
    // displaying a row never writes its level back into the store.
    connect(levels, &QButtonGroup::idClicked, this, &Tpasswd::DBRadioGroup1Click);
    connect(DBNavigator1Prior, &QToolButton::clicked, this, &Tpasswd::DBNavigator1PriorClick);
    connect(DBNavigator1Next, &QToolButton::clicked, this, &Tpasswd::DBNavigator1NextClick);

    new EnterKeyNavigator({Edit1, Edit2}, Button1, this);
    new EnterKeyNavigator({Edit3, Edit4, Edit5, Edit6}, DBRadioGroup1, this);

    // Starts Panel2's buttons in the browse layout: add, edit and navigation on; save, cancel and
    // the level choice off.
    setEditing(false);
    setMinimumWidth(460);
    move(150, 100);
}

Tpasswd::~Tpasswd() = default;

void Tpasswd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show opens the accounts; later show events leave the signed-in state as it
    // is.
    if (!firstActivation)
        return;
    firstActivation = false;
    FormActivate();
}

void Tpasswd::FormActivate()
{
    // Inside the main window's frame the frame is placed, not the form.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->move(150, 100);
    try {
        // UserStore's constructor opens the connection and open() reads the accounts, and either
        // may throw DbError. On failure store is reset to null, so Button1 stays disabled, every
        // handler's null check makes it a no-op, and the error is shown.
        store = std::make_unique<UserStore>(context.location, context.state);
        store->open();
        Button1->setEnabled(true);
    } catch (const DbError &error) {
        store.reset();
        context.dialogs.error(error.text());
    }
    // Whatever happened above, the window starts signed out: no panel, no greeting, no Button2,
    // and focus on the login name.
    Panel2->hide();
    Label9->clear();
    Button2->hide();
    focusField(Edit1);
}

void Tpasswd::closeEvent(QCloseEvent *event)
{
    store.reset(); // closes the window's connection
    QWidget::closeEvent(event);
}

void Tpasswd::Button1Click()
{
    // Without an opened store, login does nothing.
    if (!store)
        return;
    // The level is dropped to 0 before the lookup. While signIn runs, or if it throws, the shared
    // AppState that UserStore::mayAdminister reads then grants no administration, so an earlier
    // login's rights do not survive a new attempt.
    context.state.CurrentLevel = 0;
    if (store->editing()) // a new login puts the panel back to browsing
        store->cancel();

    // Default-constructed: not found, not accepted, level 0. If signIn throws, the error is shown
    // and this default drives the rest as a failed login.
    UserStore::SignIn result;
    try {
        result = store->signIn(Edit1->text(), Edit2->text());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    if (result.accepted) {
        Button3->setEnabled(true);
        Button2->show();
        Label9->setText(QStringLiteral("Hello ") + result.name);
        Button2->setFocus();
    } else {
        // No greeting and no way "to work" for a login that did not succeed, even
        // after an earlier one in this window.
        Label9->clear();
        Button2->hide();
        // A known login name with a wrong password moves focus back to Edit1; an unknown name
        // leaves focus where it is.
        if (result.found)
            focusField(Edit1);
    }

    // An accepted row whose AC1 is not a number from 1 to 5 arrives with level 0 and is handled
    // like a refused login. Example: accepted with AC1 "3" gives level 3, LoginFailed false,
    // LoginName the trimmed Edit1 text and a hidden panel; accepted with AC1 empty gives level 0,
    // LoginFailed true and an empty LoginName.
    const int level = result.accepted ? result.level : 0;
    context.state.CurrentLevel = level;
    context.state.LoginFailed = level == 0;
    context.state.LoginName = level == 0 ? QString() : Edit1->text().trimmed();
    // The second argument is true exactly when level is 0, the same value stored in LoginFailed.
    context.menu.applyPermissions(level, level == 0);
    if (level == 1) {
        // Only level 1 sees the account panel, which starts in browse mode on the current row.
        Panel2->show();
        setEditing(false);
        showCurrent();
    } else {
        Panel2->hide();
    }
    fitToContents();
}

// Inside the main window's frame the frame is closed with the form, so that no empty
// frame is left behind.
void Tpasswd::closeWindow()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// The window grows to show the panel and shrinks again without it.
void Tpasswd::fitToContents()
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->adjustSize();
    else
        adjustSize();
}

void Tpasswd::Button2Click()
{
    // The typed name and password are cleared before closing; the signed-in state that
    // Button1Click stored in context.state stays.
    Edit1->clear();
    Edit2->clear();
    closeWindow();
}

void Tpasswd::Button3Click()
{
    // Logout clears level, failure flag and name in the shared state and resets the menu to level
    // 0 with false as the second argument, whereas a failed login passes true.
    context.menu.applyPermissions(0, false);
    context.state.CurrentLevel = 0;
    context.state.LoginFailed = false;
    context.state.LoginName.clear();
    closeWindow();
}

void Tpasswd::Button4Click()
{
    // add refuses unless a level-1 user is signed in and no row is being edited; the panel then
    // stays unchanged.
    if (!store || !store->add())
        return;
    setEditing(true);
    Edit3->clear();
    Edit4->clear();
    Edit5->clear();
    Edit6->clear();
    // A new row shows no level checked, so saving before a level is clicked returns LevelMissing.
    showLevel(0);
    focusField(Edit3);
}

void Tpasswd::Button5Click()
{
    if (!store)
        return;
    try {
        // edit returns false when there is no row or no administrator, or when a row is already
        // being edited. A DbError means the row changed or vanished in the database, so the store
        // is cancelled, which reads the accounts again, and the fresh current row is shown.
        if (!store->edit())
            return;
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        store->cancel();
        showCurrent();
        return;
    }
    setEditing(true);
    const UserStore::User user = store->current();
    Edit3->setText(user.name);
    Edit4->setText(user.login);
    // The password fields stay empty; saving with both empty keeps the stored password.
    Edit5->clear();
    Edit6->clear();
    showLevel(user.level);
    focusField(Edit3);
}

void Tpasswd::Button6Click()
{
    if (!store)
        return;
    UserStore::SaveResult result;
    try {
        // A DbError leaves the row in editing with the fields as typed; only Saved switches back
        // to browsing.
        result = store->save(Edit3->text(), Edit4->text(), Edit5->text(), Edit6->text());
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
        return;
    }
    // A refused save says why and puts the focus where the fault is; the row stays in editing.
    const auto refuse = [this](const QString &why, QWidget *box) {
        context.dialogs.information(why);
        focusField(box);
    };
    // The store checks in a fixed order and reports only the first failure; for example, an empty
    // User Name with mismatched passwords reports LoginMissing.
    switch (result) {
    case UserStore::SaveResult::LoginMissing:
        refuse(QStringLiteral("กรุณาใส่ User Name ..."), Edit4);
        return;
    case UserStore::SaveResult::LevelMissing:
        refuse(QStringLiteral("กรุณาเลือกระดับ ..."), DBRadioGroup1);
        return;
    case UserStore::SaveResult::PasswordMismatch:
        refuse(QStringLiteral("Password และ Password (อีกครั้ง) ไม่ตรงกัน ..."), Edit5);
        return;
    case UserStore::SaveResult::PasswordMissing:
        refuse(QStringLiteral("กรุณาใส่ Password ..."), Edit5);
        return;
    case UserStore::SaveResult::PasswordTooShort:
        refuse(QStringLiteral("Password ต้องมีอย่างน้อย %1 ตัวอักษร ...").arg(PasswordHash::MinimumLength), Edit5);
        return;
    case UserStore::SaveResult::LastAdministrator:
        refuse(QStringLiteral("ต้องมีผู้ใช้ระดับ 1 อย่างน้อย 1 คน จึงเปลี่ยนระดับของผู้ใช้นี้ไม่ได้ ..."), DBRadioGroup1);
        return;
    case UserStore::SaveResult::NotAllowed:
        // Returned when no administrator is signed in or no row is being edited; nothing is shown.
        return;
    case UserStore::SaveResult::Saved:
        setEditing(false);
        showCurrent();
        return;
    }
}

void Tpasswd::Button7Click()
{
    if (!store)
        return;
    try {
        // Even if cancel throws, the panel is put back to browsing with whatever the store now
        // holds as current.
        store->cancel();
    } catch (const DbError &error) {
        context.dialogs.error(error.text());
    }
    setEditing(false);
    showCurrent();
}

void Tpasswd::DBRadioGroup1Click(int level)
{
    // When the store refuses because nothing is being edited, or is missing, the buttons are reset
    // to the row's stored level, or to none. The radio buttons thus never show a level the row
    // lacks.
    if (!store || !store->setLevel(level))
        showLevel(store ? store->current().level : 0);
}

void Tpasswd::DBNavigator1PriorClick()
{
    // previous and next refuse while a row is being edited; the fields are refreshed only after an
    // actual move.
    if (store && store->previous())
        showCurrent();
}

void Tpasswd::DBNavigator1NextClick()
{
    if (store && store->next())
        showCurrent();
}

void Tpasswd::setEditing(bool editing)
{
    // The two sets are always opposite: browsing allows add, edit and navigation, and editing
    // allows save, cancel and choosing a level.
    Button4->setEnabled(!editing);
    Button5->setEnabled(!editing);
    DBNavigator1->setEnabled(!editing);
    Button6->setEnabled(editing);
    Button7->setEnabled(editing);
    DBRadioGroup1->setEnabled(editing);
}

void Tpasswd::showCurrent()
{
    // Without a store the fields are cleared and no level is checked. The password fields are
    // emptied in every case.
    const UserStore::User user = store ? store->current() : UserStore::User{};
    Edit3->setText(user.name);
    Edit4->setText(user.login);
    Edit5->clear();
    Edit6->clear();
    showLevel(user.level);
}

void Tpasswd::showLevel(int level)
{
    // An exclusive group will not let all its buttons become unchecked, so exclusivity is lifted
    // while they are set. This lets level 0 (a new row, or AC1 missing) show with none checked.
    // Example: showLevel(3) checks button 3 only; showLevel(0) checks none.
    levels->setExclusive(false);
    for (QAbstractButton *item : levels->buttons())
        item->setChecked(levels->id(item) == level);
    levels->setExclusive(true);
    QAbstractButton *checked = levels->button(level);
    // The focus proxy follows the checked button and falls back to button 1 when none is checked.
    DBRadioGroup1->setFocusProxy(checked ? checked : levels->button(1));
}
