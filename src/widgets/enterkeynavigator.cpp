#include "widgets/enterkeynavigator.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void focusField(QWidget *field)
{
    if (!field)
        return;
    field->setFocus(Qt::TabFocusReason);
    QWidget *box = field;
    while (box->focusProxy())
        box = box->focusProxy();
    // Selected outright: a box that already had the focus, or part of its text selected,
    // gets no selection from the focus change itself.
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(box))
        spin->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        memo->selectAll();
    else if (auto *text = qobject_cast<QTextEdit *>(box))
        text->selectAll();
}

EnterKeyNavigator::EnterKeyNavigator(const QList<QWidget *> &fields, QWidget *mainButton,
                                     QObject *parent)
    : QObject(parent)
{
    for (QWidget *field : fields) {
        m_order.append(field);
        field->installEventFilter(this);
    }
    m_order.append(mainButton);
}

bool EnterKeyNavigator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;

    const qsizetype at = m_order.indexOf(watched);
    // The button is the last entry and is not watched, so `at` is always a field.
    for (qsizetype i = at + 1; at >= 0 && i < m_order.size(); ++i) {
        QWidget *next = m_order.at(i);
        if (next && next->isEnabled() && next->isVisible()) {
            focusField(next);
            break;
        }
    }
    return false; // the field still gets the key
}

void ButtonEnterKey::install()
{
    static const QString name = QStringLiteral("ButtonEnterKey");
    if (!qApp || qApp->findChild<ButtonEnterKey *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new ButtonEnterKey(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

bool ButtonEnterKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    // Only the button that has the key, not a parent it is passed on to. A check box is
    // ticked with Space; Enter on it goes on to its window, so that a dialog's default
    // button answers it.
    if (!button || button != QApplication::focusWidget() || !button->isEnabled() || qobject_cast<QCheckBox *>(button))
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true; // pressed once: a dialog's default-button handling must not press it again
}
