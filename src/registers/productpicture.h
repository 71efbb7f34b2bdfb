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

// The "*.jpg" and "*.png" files of the folder, by name.
QStringList list();

// The name a picture file from elsewhere takes in the folder: the product's code with
// ".jpg" or ".png" by what the file holds (not by its suffix). Empty with `error` (for
// the user) when the file is neither a JPEG nor a PNG picture, or the name is refused.
QString nameFor(const QString &source, const QString &code, QString &error);

// Copies `source` into the folder as `name` (made if missing): written to a temporary
// file there and put in place only when complete, so a failed copy leaves any earlier
// picture of that name whole. False with `error` (for the user).
bool copyIn(const QString &source, const QString &name, QString &error);

} // namespace productpicture
