#include "registers/productpicture.h"

#include "registers/productstore.h"

#include <QDir>

namespace productpicture {

QPixmap load(const QString &name)
{
    if (name.isEmpty() || !ProductStore::pictureNameProblem(name).isEmpty())
        return {};
    QPixmap pixmap;
    pixmap.load(QDir(Folder).filePath(name));
    return pixmap;
}

Shown show(const QString &name)
{
    if (name.isEmpty())
        return {load(Placeholder), QString()};
    if (const QString problem = ProductStore::pictureNameProblem(name); !problem.isEmpty())
        return {load(Placeholder), problem};
    QPixmap pixmap = load(name);
    if (pixmap.isNull())
        return {load(Placeholder), NotFound};
    return {pixmap, name};
}

QStringList list()
{
    return QDir(Folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
}

} // namespace productpicture
