/*
 * Reads, lists and brings in the product pictures of the picture folder. Each name passes
 * ProductStore::pictureNameProblem before any file is opened, so only bare names are joined to the
 * folder path. show falls back to the placeholder through load. nameFor gives a checked name,
 * taken from the file's content, that copyIn then writes through a QSaveFile.
 */
#include "registers/productpicture.h"

#include "registers/productstore.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

namespace productpicture {

QPixmap load(const QString &name)
{
    // An empty name is refused here as well, since joining it would make the path the folder
    // itself.
    if (name.isEmpty() || !ProductStore::pictureNameProblem(name).isEmpty())
        return {};
    QPixmap pixmap;
    pixmap.load(QDir(Folder).filePath(name));
    return pixmap;
}

Shown show(const QString &name)
{
    // No name is not an error: the placeholder shows with an empty caption.
    if (name.isEmpty())
        return {load(Placeholder), QString()};
    if (const QString problem = ProductStore::pictureNameProblem(name); !problem.isEmpty())
        return {load(Placeholder), problem};
    QPixmap pixmap = load(name);
    // A null pixmap covers both a missing file and one that Qt can't decode.
    if (pixmap.isNull())
        return {load(Placeholder), NotFound};
    return {pixmap, name};
}

QStringList list()
{
    // Sorted by name; folders are left out even when their names match a pattern.
    return QDir(Folder).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

QString nameFor(const QString &source, const QString &code, QString &error)
{
    if (code.trimmed().isEmpty()) {
        error = QStringLiteral("ใส่รหัสสินค้าก่อนเลือกรูป เพราะรูปจะเก็บในชื่อรหัสสินค้า");
        return {};
    }
    // The format is read from the file's bytes, not its suffix, so a PNG file named .jpg still
    // gets ".png".
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    QString suffix;
    if (format == "jpeg")
        suffix = QStringLiteral(".jpg");
    else if (format == "png")
        suffix = QStringLiteral(".png");
    // The size comes from the image header; an empty size means no usable picture even when the
    // format was recognised.
    if (suffix.isEmpty() || reader.size().isEmpty()) {
        error = QStringLiteral("แฟ้ม %1 ไม่ใช่รูป JPEG หรือ PNG").arg(QDir::toNativeSeparators(source));
        return {};
    }
    // Example: code " A01 " and a JPEG file give "A01.jpg"; that name is then checked like any
    // stored picture name, length included.
    const QString name = code.trimmed() + suffix;
    error = ProductStore::pictureNameProblem(name);
    return error.isEmpty() ? name : QString();
}

bool copyIn(const QString &source, const QString &name, QString &error)
{
    const auto failed = [&](const QString &reason) {
        error = QStringLiteral("คัดลอกรูป %1 ไปที่ %2 ไม่ได้: %3")
                    .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(QDir(Folder).filePath(name)), reason);
        return false;
    };
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return failed(input.errorString());
    // Read whole first: the source may be the very file being replaced.
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return failed(input.errorString());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(Folder))
        return failed(QStringLiteral("สร้างโฟลเดอร์ %1 ไม่ได้").arg(Folder));
    QSaveFile output(QDir(Folder).filePath(name));
    // The target is replaced only when every byte is written and commit succeeds; a short write
    // counts as a failure.
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit())
        return failed(output.errorString());
    return true;
}

} // namespace productpicture
