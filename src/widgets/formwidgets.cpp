#include "widgets/formwidgets.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace formwidgets {

QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(72);
    return button;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QButtonGroup *choice(QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                     const QStringList &items, Qt::Orientation orientation)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *group = new QButtonGroup(parent);
    group->setObjectName(QString::fromLatin1(name));
    auto *layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box);
    for (int id = 0; id < items.size(); ++id) {
        auto *button = new QRadioButton(items[id], box);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(id));
        group->addButton(button, id);
        layout->addWidget(button);
    }
    layout->addStretch();
    return group;
}

} // namespace formwidgets
