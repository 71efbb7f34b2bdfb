/*
 * Non-template helpers for the register windows: turning a database refusal on save into a
 * message, and building the four-button navigator bar.
 */
#include "registers/browselist.h"

#include "data/dberror.h"

#include <QHBoxLayout>
#include <QStyle>

namespace browselist {

QString saveRefusal(const DbError &error, const QString &codeCaption, const QString &code)
{
    // The unique index on the code is the only constraint a register's row can break.
    if (error.condition() == EngineCondition::Constraint)
        return QStringLiteral("รหัสข้อมูลซ้ำ : %1 \"%2\" มีอยู่แล้ว ...").arg(codeCaption, code);
    return error.text();
}

QWidget *navigatorBar(QWidget *parent, QStyle *style, QList<QToolButton *> &steps)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("DBNavigator1"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no margins or spacing the four buttons sit touching as one bar.
    layout->setSpacing(0);
    const struct { const char *name; QStyle::StandardPixmap icon; } stepButtons[] = {
        {"nbFirst", QStyle::SP_MediaSkipBackward}, {"nbPrior", QStyle::SP_MediaSeekBackward},
        {"nbNext", QStyle::SP_MediaSeekForward}, {"nbLast", QStyle::SP_MediaSkipForward}};
    for (const auto &step : stepButtons) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(step.name));
        button->setIcon(style->standardIcon(step.icon));
        button->setMinimumSize(32, 28);
        layout->addWidget(button);
        // The order of appending is the order enableSteps relies on: 0 first, 1 prior, 2 next, 3
        // last.
        steps.append(button);
    }
    return bar;
}

} // namespace browselist
