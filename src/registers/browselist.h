#pragma once

#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

class DbError;
class QStyle;

#include <initializer_list>

// Small pieces the register windows share for their browse list: a list of rows that
// each carry a code (no) and a name, shown in a grid and stepped through with a navigator.
namespace browselist {

// Where the row with this code stands, or -1 when none has it.
template <typename Row>
int rowOfCode(const QList<Row> &rows, const QString &no)
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].no == no)
            return i;
    return -1;
}

// The first row whose code (or name) begins with what was typed, case and all; -1 when
// none does.
template <typename Row>
int firstStartingWith(const QList<Row> &rows, const QString &typed, bool byCode)
{
    for (int i = 0; i < rows.size(); ++i)
        if ((byCode ? rows[i].no : rows[i].name).startsWith(typed, Qt::CaseSensitive))
            return i;
    return -1;
}

// The navigator's first, prior, next and last steps, enabled where they can go from
// the current row of count rows (-1: none).
inline void enableSteps(const QList<QToolButton *> &steps, int current, int count)
{
    steps[0]->setEnabled(current > 0);
    steps[1]->setEnabled(current > 0);
    steps[2]->setEnabled(current >= 0 && current < count - 1);
    steps[3]->setEnabled(current >= 0 && current < count - 1);
}

// Browsing, the browse controls (add, edit, delete, refresh, quit, search, navigator)
// can be pressed and the add/edit ones (cancel, save, ...) cannot; while adding or
// editing, the other way round.
inline void setBrowsing(std::initializer_list<QWidget *> browseControls,
                        std::initializer_list<QWidget *> editControls, bool browse)
{
    for (QWidget *control : browseControls)
        control->setEnabled(browse);
    for (QWidget *control : editControls)
        control->setEnabled(!browse);
}

// What the user is told when the database refuses a register's save: a code another
// record already has (the table's unique key, in any letter case), named with the box's
// caption; any other refusal in the engine's own words.
QString saveRefusal(const DbError &error, const QString &codeCaption, const QString &code);

// The navigator ("DBNavigator1"): first, prior, next and last buttons side by side,
// with the style's media icons; the buttons are appended to steps in that order.
QWidget *navigatorBar(QWidget *parent, QStyle *style, QList<QToolButton *> &steps);

} // namespace browselist
