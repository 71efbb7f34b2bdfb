/*
 * Maps stored skin numbers to style-sheet files and applies the chosen sheet to the whole
 * application.
 */
#include "widgets/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace Skin {

QString fileName(int number)
{
    switch (number) {
    case 1:
        return QStringLiteral("mxskin35.skn");
    case 2:
        return QStringLiteral("mxskin49.skn");
    default:
        return {};
    }
}

Result apply(int number)
{
    if (number == 0) {
        // An empty sheet returns every widget to the platform style.
        qApp->setStyleSheet(QString());
        return Result::Applied;
    }
    const QString name = fileName(number);
    if (name.isEmpty())
        return Result::Unchanged;
    // Looked up in the current working folder, not beside the executable.
    QFile file(QDir::current().absoluteFilePath(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Result::FileUnreadable;
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    return Result::Applied;
}

} // namespace Skin
