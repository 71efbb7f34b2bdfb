#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class Dialogs;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QWidget;
struct NumberRange;

// The small controls every window builds, each with the object name that tests and
// the key navigation find it by.
namespace formwidgets {

// A text-only tool button of the windows' button bars.
QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint = {});
QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption);
QLabel *namedLabel(QWidget *parent, const char *name, const QString &text);
// A titled box of radio buttons, each button's id its position ("NAME_0", "NAME_1", ...);
// none is chosen yet.
QButtonGroup *choice(QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                     const QStringList &items, Qt::Orientation orientation = Qt::Horizontal);

// The widget with its object name set, for chaining at its creation.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A text box of fixed width. A box that only shows (read-only) is skipped by Tab; a click
// still reaches it to copy its text.
QLineEdit *box(const char *name, int width, bool readOnly = false);
// A box for an amount: right-aligned, of the width amounts take.
QLineEdit *numberBox(const char *name, bool readOnly = false);
// A button that Enter in a box of the window does not press by default.
QPushButton *button(const char *name, const QString &caption);
// A figure of the totals: framed, right-aligned.
QLabel *amountLabel(const char *name, int minimumWidth);
// A read-only grid of whole rows, one selected at a time; Tab leaves it for the next control.
QTableWidget *grid(const char *name, const QStringList &headers);
void setCell(QTableWidget *table, int row, int column, const QString &text, bool number = false);
// An amount box set into a grid's cell: right-aligned, without a frame.
QLineEdit *cellBox(const QString &name, QWidget *parent);
// A titled pair of radio buttons with ids 0 and 1, the first one chosen.
QGroupBox *radioPair(const char *name, const QString &caption, QRadioButton *&first, const char *firstName,
                     const QString &firstCaption, QRadioButton *&second, const char *secondName,
                     const QString &secondCaption, QButtonGroup *&group, QObject *owner);
// The widget keeps its room when hidden, so that the buttons beside it stay where the
// mouse is instead of moving into its place.
void keepPlaceWhenHidden(QWidget *widget);

// Numbers in boxes: the shortest general form, up to 15 significant digits.
QString numberText(double value);
// The number typed in a box, read within the range; a refusal is told through the dialogs,
// naming the box by its caption, and the box gets the focus with its text selected.
std::optional<double> typedNumber(QLineEdit *box, const QString &caption, const NumberRange &range,
                                  Dialogs &dialogs);
// The date typed in a box that may stay blank (dd/mm/yyyy, Buddhist Era): a null date
// for none; std::nullopt when it can't be read, said through the dialogs and the box
// focused with its text selected.
std::optional<QDate> typedOptionalDate(QLineEdit *box, Dialogs &dialogs);
// Whether the text typed in a box fits the text column it is stored in; a longer one is
// refused through the dialogs, naming the box by its caption, and the box gets the focus
// with its text as it is, to be shortened rather than typed again.
bool fitsColumn(QWidget *box, const QString &text, const QString &table, const char *column, const QString &caption,
                Dialogs &dialogs);

} // namespace formwidgets
