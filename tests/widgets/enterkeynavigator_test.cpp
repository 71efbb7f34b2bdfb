/*
 * Checks the Enter-key behaviour of the widgets layer: an EnterKeyNavigator moves focus along a
 * given field list to a final button, ButtonEnterKey makes Enter press a focused button, and
 * focusField leaves a box ready to be overtyped. Each test gets a fresh Form from init, shown and
 * made the active window before any key is sent, and cleanup deletes it, so focus never carries
 * over between tests. Keys go through QTest to the widget holding the focus, and results are read
 * from QApplication::focusWidget, clicked-signal spies or the box's own text.
 */
#include "widgets/enterkeynavigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A window whose Enter order (Edit3, Edit1, Edit2, then Button1) differs from the
// order the fields were created and laid out in, so that following the Tab order
// would go wrong.
class Form : public QWidget
{
public:
    // The edits are created as Edit1, Edit2, Edit3 and laid out in that order, but the navigator
    // is given Edit3, Edit1, Edit2.
    Form()
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(name));
            layout->addWidget(edit);
        }
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setObjectName(QStringLiteral("Button1"));
        layout->addWidget(button);
        // Made last, after every field exists, because edit() finds the fields by object name and
        // would return null before they are created.
        new EnterKeyNavigator({edit("Edit3"), edit("Edit1"), edit("Edit2")}, button, this);
    }
    // Returns null when no QLineEdit child has that name.
    QLineEdit *edit(const char *name) { return findChild<QLineEdit *>(QString::fromLatin1(name)); }
    QPushButton *button = nullptr;
};

} // namespace

class EnterKeyNavigatorTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void enterMovesToNext_data();
    void enterMovesToNext();
    void fieldStillReceivesEnter();
    void otherKeysDoNotMove();
    void skipsDisabledField();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterFlowEndsWithAPress();
    void focusFieldReadiesTheBoxForOvertyping_data();
    void focusFieldReadiesTheBoxForOvertyping();

private:
    void focusOn(QWidget *w);
    Form *form = nullptr;
};

// Waiting for activation matters: QApplication::focusWidget reports focus only in the active
// window, so focusOn's check would fail on an inactive form.
void EnterKeyNavigatorTest::init()
{
    form = new Form;
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void EnterKeyNavigatorTest::cleanup()
{
    delete form;
    form = nullptr;
}

// Fails the current test at once when the widget could not take the focus, rather than letting
// later key clicks go to some other widget.
void EnterKeyNavigatorTest::focusOn(QWidget *w)
{
    w->setFocus();
    QCOMPARE(QApplication::focusWidget(), w);
}

void EnterKeyNavigatorTest::enterMovesToNext_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Rows trace the Enter order Edit3 to Edit1, Edit1 to Edit2, and from the last listed field
    // Edit2 on to Button1; Key_Enter is the keypad key and must act like Return.
    QTest::newRow("first field to second") << "Edit3" << int(Qt::Key_Return) << "Edit1";
    QTest::newRow("second field to third") << "Edit1" << int(Qt::Key_Return) << "Edit2";
    QTest::newRow("last field to main button") << "Edit2" << int(Qt::Key_Return) << "Button1";
    QTest::newRow("keypad Enter") << "Edit3" << int(Qt::Key_Enter) << "Edit1";
}

void EnterKeyNavigatorTest::enterMovesToNext()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    focusOn(form->findChild<QWidget *>(from));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Checked first so a lost focus fails cleanly instead of dereferencing a null widget.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void EnterKeyNavigatorTest::fieldStillReceivesEnter()
{
    QLineEdit *edit = form->edit("Edit1");
    // The spy shows the navigator moves the focus without swallowing Enter: the line edit still
    // emits returnPressed exactly once, and focus then lands on Edit2.
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);
    focusOn(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(returnPressed.count(), 1);
    QCOMPARE(QApplication::focusWidget(), form->edit("Edit2"));
}

void EnterKeyNavigatorTest::otherKeysDoNotMove()
{
    QLineEdit *edit = form->edit("Edit3");
    focusOn(edit);
    // Digits and Down must stay with the field: the text becomes 42 and the focus stays on Edit3.
    QTest::keyClicks(edit, QStringLiteral("42"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), QStringLiteral("42"));
}

void EnterKeyNavigatorTest::skipsDisabledField()
{
    // Edit1 disabled and Edit2 hidden, so from Edit3 both following fields are passed over and
    // Enter lands on the button.
    form->edit("Edit1")->setEnabled(false);
    form->edit("Edit2")->hide();
    focusOn(form->edit("Edit3"));
    QTest::keyClick(form->edit("Edit3"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->button);
}

// Enter on a focused button presses it once, whatever kind of button and window.
void EnterKeyNavigatorTest::enterPressesFocusedButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    // kind picks the button class, inDialog puts it in a QDialog, presses is the expected clicked
    // count; the check box in a dialog, the disabled button and the non-Enter key all expect zero.
    QTest::newRow("push button in a window") << "push" << false << true << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter") << "push" << false << true << int(Qt::Key_Enter) << 1;
    QTest::newRow("tool button") << "tool" << false << true << int(Qt::Key_Return) << 1;
    QTest::newRow("radio button") << "radio" << false << true << int(Qt::Key_Return) << 1;
    QTest::newRow("check box in a dialog, not ticked") << "check" << true << true << int(Qt::Key_Return) << 0;
    QTest::newRow("push button in a dialog, pressed once") << "push" << true << true << int(Qt::Key_Return) << 1;
    QTest::newRow("disabled button") << "push" << false << false << int(Qt::Key_Return) << 0;
    QTest::newRow("other key") << "push" << false << true << int(Qt::Key_A) << 0;
}

void EnterKeyNavigatorTest::enterPressesFocusedButton()
{
    QFETCH(QString, kind);
    QFETCH(bool, inDialog);
    QFETCH(bool, enabled);
    QFETCH(int, key);
    QFETCH(int, presses);

    ButtonEnterKey::install();
    ButtonEnterKey::install(); // a second call adds no second press
    // The unique_ptr deletes the window when the test returns, even after a failed comparison; the
    // layout makes the line edit and button its children.
    std::unique_ptr<QWidget> window(inDialog ? new QDialog : new QWidget);
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLineEdit(window.get()));
    // The casts give every branch of the conditional one pointer type, QAbstractButton.
    QAbstractButton *button = kind == QLatin1String("tool")    ? static_cast<QAbstractButton *>(new QToolButton)
                              : kind == QLatin1String("radio") ? static_cast<QAbstractButton *>(new QRadioButton(QStringLiteral("เลือก")))
                              : kind == QLatin1String("check") ? static_cast<QAbstractButton *>(new QCheckBox(QStringLiteral("เลือก")))
                                                               : new QPushButton(QStringLiteral("ตกลง"));
    layout->addWidget(button);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Strong focus is forced so every kind of button can take the focus that focusOn checks.
    button->setFocusPolicy(Qt::StrongFocus);
    focusOn(button);
    // Disabled only after focusing, since a disabled button could not be given the focus at all.
    button->setEnabled(enabled);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.count(), presses);
    // For checkable buttons a press must also toggle the check state, and zero presses must leave
    // it unchecked.
    if (kind == QLatin1String("radio") || kind == QLatin1String("check"))
        QCOMPARE(button->isChecked(), presses == 1);
}

// The flow of a window: Enter through the fields, then Enter on the button presses it.
void EnterKeyNavigatorTest::enterFlowEndsWithAPress()
{
    // A repeated install is harmless, as enterPressesFocusedButton checks, so this test does not
    // depend on whether another test installed it first.
    ButtonEnterKey::install();
    QSignalSpy clicked(form->button, &QPushButton::clicked);
    focusOn(form->edit("Edit2"));
    QTest::keyClick(form->edit("Edit2"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->button);
    QCOMPARE(clicked.count(), 0); // reaching the button does not press it
    QTest::keyClick(form->button, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

// What is typed into a box the program moved the focus to replaces the box's text,
// whatever kind of box, and even when it had the focus already with its cursor at the end.
void EnterKeyNavigatorTest::focusFieldReadiesTheBoxForOvertyping_data()
{
    // Each row puts 650 in a different kind of box and expects typing 500 after focusField to
    // leave exactly 500; the focused-already row first moves the cursor to the end, where typing
    // would otherwise give 650500.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("focusedBefore");
    QTest::newRow("line edit") << "line" << false;
    QTest::newRow("line edit focused already") << "line" << true;
    QTest::newRow("editable combo box") << "combo" << false;
    QTest::newRow("spin box") << "spin" << false;
    QTest::newRow("memo") << "memo" << false;
    QTest::newRow("box behind a focus proxy") << "proxy" << false;
}

void EnterKeyNavigatorTest::focusFieldReadiesTheBoxForOvertyping()
{
    QFETCH(QString, kind);
    QFETCH(bool, focusedBefore);
    auto *layout = form->layout();
    QWidget *field = nullptr;
    std::function<QString()> text;
    // Each branch sets field to the widget handed to focusField and text to a reader of what the
    // user sees in that box.
    if (kind == QLatin1String("combo")) {
        auto *combo = new QComboBox(form);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("650"));
        field = combo;
        text = [combo] { return combo->currentText(); };
    } else if (kind == QLatin1String("spin")) {
        auto *spin = new QSpinBox(form);
        spin->setRange(0, 1000);
        spin->setValue(650);
        field = spin;
        text = [spin] { return spin->text(); };
    } else if (kind == QLatin1String("memo")) {
        auto *memo = new QPlainTextEdit(QStringLiteral("650"), form);
        field = memo;
        text = [memo] { return memo->toPlainText(); };
    } else {
        QLineEdit *edit = form->edit("Edit1");
        edit->setText(QStringLiteral("650"));
        field = edit;
        if (kind == QLatin1String("proxy")) {
            // A plain widget whose focus proxy is Edit1: focusField gets the outer widget, but the
            // keys reach the edit, whose text is read.
            field = new QWidget(form);
            field->setFocusPolicy(Qt::StrongFocus);
            field->setFocusProxy(edit);
        }
        text = [edit] { return edit->text(); };
    }
    // Added to the form's layout so the box sits in the active window and can take the focus.
    layout->addWidget(field);
    field->show();
    if (focusedBefore) {
        focusOn(field);
        QTest::keyClick(field, Qt::Key_End);
    }

    // Keys then go to whatever focusField left focused, which for the proxy row is Edit1 rather
    // than the outer widget.
    focusField(field);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("500"));
    QCOMPARE(text(), QStringLiteral("500"));
}

QTEST_MAIN(EnterKeyNavigatorTest)
#include "enterkeynavigator_test.moc"
