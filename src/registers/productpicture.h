#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The folder "picture" in the working folder, where product pictures live. Only bare
// file names inside it are ever opened or listed (ProductStore::pictureNameProblem).
namespace productpicture {

inline const QString Folder = QStringLiteral("picture");
// Shown for a new product and whenever a product's own picture can't be shown.
inline const QString Placeholder = QStringLiteral("temp.jpg");
inline const QString NotFound = QStringLiteral("ไม่พบรูป ...");

// What the picture area shows for a picture name.
struct Shown
{
    QPixmap pixmap;
    QString caption; // the name, or why the placeholder is shown instead
};

// The named picture with its name; the placeholder with NotFound when the file is
// missing or unreadable, with the reason when the name is refused, with no caption
// when there is no name.
Shown show(const QString &name);

// The file, or a null pixmap when the name is refused or the file can't be read.
QPixmap load(const QString &name);

// The "*.jpg" files of the folder, by name.
QStringList list();

} // namespace productpicture
