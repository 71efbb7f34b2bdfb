#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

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

} // namespace formwidgets
