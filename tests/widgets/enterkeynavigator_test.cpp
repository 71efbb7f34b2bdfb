#include "widgets/enterkeynavigator.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window whose Enter order (Edit3, Edit1, Edit2, then Button1) differs from the
// order the fields were created and laid out in, so that following the Tab order
// would go wrong.
class Form : public QWidget
{
public:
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
        new EnterKeyNavigator({edit("Edit3"), edit("Edit1"), edit("Edit2")}, button, this);
    }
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

private:
    void focusOn(QWidget *w);
    Form *form = nullptr;
};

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
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void EnterKeyNavigatorTest::fieldStillReceivesEnter()
{
    QLineEdit *edit = form->edit("Edit1");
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
    QTest::keyClicks(edit, QStringLiteral("42"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), QStringLiteral("42"));
}

void EnterKeyNavigatorTest::skipsDisabledField()
{
    form->edit("Edit1")->setEnabled(false);
    form->edit("Edit2")->hide();
    focusOn(form->edit("Edit3"));
    QTest::keyClick(form->edit("Edit3"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form->button);
}

QTEST_MAIN(EnterKeyNavigatorTest)
#include "enterkeynavigator_test.moc"
