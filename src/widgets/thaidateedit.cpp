/*
 * Builds a Buddhist-Era date field from a masked line edit and a popup frame that wraps
 * QCalendarWidget with its own month-and-year header and arrow buttons. Dates pass between the two
 * as QDate. Text becomes a date only through parseThaiDate, which subtracts 543 from the year, and
 * is written back through thai::DateToThai. The edit forwards the popup's signals for choosing a
 * day and for the popup closing in any way.
 */
#include "widgets/thaidateedit.h"

#include "common/dialogs.h"
#include "common/thaitext.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// "dd/mm/yyyy" in the Buddhist Era; nothing else reads as a date.
QDate parseThaiDate(const QString &text)
{
    // "05/12/2569" splits into 05, 12 and 2569 and gives 5 December 2026; "5/12/2569" fails the
    // two-digit check.
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3 || parts[0].size() != 2 || parts[1].size() != 2 || parts[2].size() != 4)
        return {};
    bool dayOk = false, monthOk = false, yearOk = false;
    const int day = parts[0].toInt(&dayOk), month = parts[1].toInt(&monthOk), year = parts[2].toInt(&yearOk);
    // Years up to 543 would map to year 0 or earlier, so they are refused; an impossible day or
    // month still yields an invalid QDate from the constructor.
    if (!dayOk || !monthOk || !yearOk || year - 543 < 1)
        return {};
    return QDate(year - 543, month, day);
}

} // namespace

// Qt::Popup makes the frame a top-level popup that hides when the user clicks outside it.
ThaiCalendar::ThaiCalendar(QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ThaiCalendar"));
    setFrameShape(QFrame::StyledPanel);
    month = new QCalendarWidget(this);
    month->setObjectName(QStringLiteral("CalendarMonth"));
    // The built-in navigation bar is replaced by the header and the arrow buttons, whose year is
    // shown plus 543.
    month->setNavigationBarVisible(false);
    month->setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
    month->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    header = new QLabel(this);
    header->setObjectName(QStringLiteral("CalendarHeader"));
    header->setAlignment(Qt::AlignCenter);
    previous = new QToolButton(this);
    previous->setObjectName(QStringLiteral("CalendarPrevious"));
    previous->setArrowType(Qt::LeftArrow);
    next = new QToolButton(this);
    next->setObjectName(QStringLiteral("CalendarNext"));
    next->setArrowType(Qt::RightArrow);

    auto *top = new QHBoxLayout;
    top->addWidget(previous);
    top->addWidget(header, 1);
    top->addWidget(next);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(month);

    connect(previous, &QToolButton::clicked, month, &QCalendarWidget::showPreviousMonth);
    connect(next, &QToolButton::clicked, month, &QCalendarWidget::showNextMonth);
    connect(month, &QCalendarWidget::currentPageChanged, this, &ThaiCalendar::updateHeader);
    // Both a mouse click and Enter (activated) choose the date and close the popup.
    connect(month, &QCalendarWidget::clicked, this, [this](QDate date) {
        emit chosen(date);
        hide();
    });
    connect(month, &QCalendarWidget::activated, this, [this](QDate date) {
        emit chosen(date);
        hide();
    });
    updateHeader();
}

void ThaiCalendar::showDate(QDate date)
{
    month->setSelectedDate(date);
    month->setCurrentPage(date.year(), date.month());
    // Called directly because currentPageChanged fires only when the shown page actually changes.
    updateHeader();
}

void ThaiCalendar::updateHeader()
{
    const QLocale thai(QLocale::Thai, QLocale::Thailand);
    // A page for December 2026 reads as the Thai month name followed by 2569.
    header->setText(thai.standaloneMonthName(month->monthShown()) + QLatin1Char(' ')
                    + QString::number(month->yearShown() + 543));
}

void ThaiCalendar::hideEvent(QHideEvent *event)
{
    // closed is emitted on every hide, whether a date was chosen or the popup was dismissed.
    QFrame::hideEvent(event);
    emit closed();
}

ThaiDateEdit::ThaiDateEdit(Dialogs &dialogs, QWidget *parent) : QWidget(parent), dialogs(dialogs)
{
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("DateText"));
    edit->setInputMask(QStringLiteral("99/99/9999"));
    // Room for one character more than the ten the mask shows, plus 16 pixels.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    dropButton = new QToolButton(this);
    dropButton->setObjectName(QStringLiteral("DateDrop"));
    dropButton->setArrowType(Qt::DownArrow);
    calendar = new ThaiCalendar(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    layout->addWidget(dropButton);
    // Focus given to the widget lands in the text field.
    setFocusProxy(edit);

    connect(dropButton, &QToolButton::clicked, this, &ThaiDateEdit::showCalendar);
    connect(calendar, &ThaiCalendar::chosen, this, &ThaiDateEdit::setDate);
    connect(calendar, &ThaiCalendar::closed, this, &ThaiDateEdit::calendarClosed);
    setDate(QDate::currentDate());
}

void ThaiDateEdit::setDate(QDate date) { edit->setText(thai::DateToThai(date)); }

QDate ThaiDateEdit::date() const { return parseThaiDate(edit->text()); }

bool ThaiDateEdit::readDate(QDate &date)
{
    date = parseThaiDate(edit->text());
    // The shared reader names what is wrong (incomplete, or not a real date).
    if (!date.isValid() && thai::ThaiToDate(edit->text(), dialogs) != thai::EmptyDate())
        dialogs.information(QStringLiteral("ข้อมูล วัน เดือน ปี ผิด"));
    return date.isValid();
}

void ThaiDateEdit::showCalendar()
{
    const QDate shown = date();
    // Text that is not a date opens the calendar on today instead.
    calendar->showDate(shown.isValid() ? shown : QDate::currentDate());
    // Placed just below the field's bottom-left corner in screen coordinates, because the popup is
    // a top-level window.
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
    // Keyboard focus goes to the month view, so the arrow keys and Enter work at once.
    calendar->month->setFocus();
}
