#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Enter (Return or keypad Enter) in a field moves the focus to the next field of the
// window's order, and from the last field to the window's main button. The field still
// receives the key, so its own Enter handling (returnPressed and the like) keeps working.
//
// Fields that are disabled or hidden at that moment are skipped.
//
//   new EnterKeyNavigator({Edit1, Edit2, Edit3}, Button1, this);
class EnterKeyNavigator : public QObject
{
    Q_OBJECT
public:
    EnterKeyNavigator(const QList<QWidget *> &fields, QWidget *mainButton, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // fields followed by the main button
    QList<QPointer<QWidget>> m_order;
};

// Enter (Return or keypad Enter) on a focused, enabled button presses it, as Space does,
// in every window of the application: the Enter-key flows above end on a button, and
// Qt's buttons outside dialogs ignore Enter. One filter on the application does it for
// all; install() adds it once however often it is called.
class ButtonEnterKey : public QObject
{
    Q_OBJECT
public:
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
