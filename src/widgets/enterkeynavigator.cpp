#include "widgets/enterkeynavigator.h"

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
