#include "widgets/enterkeynavigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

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
            // As if tabbed to: a line edit selects its text, ready to be overtyped.
            next->setFocus(Qt::TabFocusReason);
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
    // Only the button that has the key, not a parent it is passed on to.
    if (!button || button != QApplication::focusWidget() || !button->isEnabled())
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true; // pressed once: a dialog's default-button handling must not press it again
}
