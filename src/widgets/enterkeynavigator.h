#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Gives a field the focus as Tab would, with all its text selected, so that what is typed
// next replaces what the box held (a proposed price, a quantity of 1) instead of being
// added to it. Every move of the focus into a box that the program makes goes through
// here: the navigator below, and the windows' own Enter handlers and refusals alike.
// A field with a focus proxy has its proxy's text selected; a button just takes the focus.
void focusField(QWidget *field);

// Enter (Return or keypad Enter) in a field moves the focus to the next field of the
// window's order, and from the last field to the window's main button (through
// focusField). The field still receives the key, so its own Enter handling
// (returnPressed and the like) keeps working.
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
// Qt's buttons outside dialogs ignore Enter. Check boxes are left out: Enter on one
// reaches its dialog's default button instead of ticking it. One filter on the application does it for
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
