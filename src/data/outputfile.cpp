#include "data/outputfile.h"

#include "data/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DbError failed(const QString &text)
{
    return DbError(EngineCondition::Other, text);
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The same file: the same device and inode (links of any kind), or, for names of files
// that are not there, the same folder and name.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first{}, second{};
    const bool firstExists = ::stat(QFile::encodeName(a).constData(), &first) == 0;
    const bool secondExists = ::stat(QFile::encodeName(b).constData(), &second) == 0;
    if (firstExists && secondExists)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    if (firstExists || secondExists)
        return false;
    const auto place = [](const QString &path) -> QString {
        const QFileInfo info(path);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') + info.fileName();
    };
    return place(a) == place(b);
}

} // namespace

bool OutputFile::isDatabaseFile(const DatabaseLocation &database, const QString &path)
{
    if (database.engine != DatabaseLocation::Engine::Sqlite)
        return false;
    const QString &file = database.filePath;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                  QStringLiteral("-journal"), QStringLiteral(".tmp")})
        if (sameFile(path, file + suffix))
            return true;
    return false;
}

OutputFile::OutputFile(const DatabaseLocation &database, const QString &target)
{
    if (target.isEmpty())
        throw failed(QStringLiteral("ไม่ได้ระบุชื่อแฟ้ม"));
    if (isDatabaseFile(database, target))
        throw failed(QStringLiteral("เลือกแฟ้มอื่นที่ไม่ใช่แฟ้มฐานข้อมูล %1").arg(database.describe()));
    // A link is followed: the file it points to is replaced and the link kept.
    const QFileInfo info(target);
    finalPath = info.isSymLink() && info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    if (QFileInfo(finalPath).isDir())
        throw failed(QStringLiteral("%1 เป็นโฟลเดอร์ ไม่ใช่แฟ้ม").arg(shown(finalPath)));

    QTemporaryFile file(finalPath + QStringLiteral(".part-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        throw failed(QStringLiteral("สร้างแฟ้ม %1 ไม่ได้: %2").arg(shown(finalPath), file.errorString()));
    temporary = file.fileName();
    file.close();
    // The file keeps the permissions of the one it replaces; a new one gets the usual.
    const QFileInfo previous(finalPath);
    QFile::setPermissions(temporary, previous.exists() ? previous.permissions()
                                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                             | QFile::ReadOther);
}

OutputFile::~OutputFile()
{
    if (!committed && !temporary.isEmpty())
        QFile::remove(temporary);
}

void OutputFile::commit()
{
    syncToDisk(temporary);
    replace(temporary, finalPath);
    committed = true;
}

void OutputFile::syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw failed(QStringLiteral("บันทึกแฟ้ม %1 ลงดิสก์ไม่ได้").arg(shown(path)));
    }
    ::close(fd);
}

void OutputFile::replace(const QString &copy, const QString &target)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(copy).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), error);
    if (error)
        throw failed(QStringLiteral("นำแฟ้ม %1 มาแทน %2 ไม่ได้: %3")
                         .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(target),
                              QString::fromLocal8Bit(error.message().c_str())));
    // The new name must survive a power cut too.
    const QString folder = QFileInfo(target).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
