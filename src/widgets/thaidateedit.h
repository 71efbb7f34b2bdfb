#pragma once

#include <QDate>
#include <QFrame>
#include <QWidget>

class Dialogs;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

// The drop-down calendar of a ThaiDateEdit: Qt's month view under a header of our own
// that names the month and the Buddhist-Era year ("ธันวาคม 2569").
class ThaiCalendar : public QFrame
{
    Q_OBJECT

public:
    explicit ThaiCalendar(QWidget *parent = nullptr);

    QCalendarWidget *month;
    QLabel *header;       // objectName "CalendarHeader"
    QToolButton *previous;
    QToolButton *next;

    void showDate(QDate date);

signals:
    void chosen(QDate date);
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void updateHeader();
};

// A date picker that shows and accepts Buddhist-Era dates, dd/mm/yyyy (year 2569 for
// 2026), typed or chosen from its drop-down calendar.
class ThaiDateEdit : public QWidget
{
    Q_OBJECT

public:
    ThaiDateEdit(Dialogs &dialogs, QWidget *parent = nullptr);

    void setDate(QDate date);
    // The date typed or chosen, or an invalid date when the text is not one.
    QDate date() const;
    // As date(), but a text that is not a date is reported to the user (naming what is
    // wrong) and gives false.
    bool readDate(QDate &date);

    QLineEdit *edit;
    QToolButton *dropButton;
    ThaiCalendar *calendar;

    void showCalendar();

signals:
    // The drop-down calendar was closed (a date chosen or not).
    void calendarClosed();

private:
    Dialogs &dialogs;
};
