#include "data/outputfile.h"

#include "data/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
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

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The same file: the same device and inode (links of any kind), or, for names of files
// that are not there, the same folder and name.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first{}, second{};
    const bool firstExists = ::stat(encoded(a).constData(), &first) == 0;
    const bool secondExists = ::stat(encoded(b).constData(), &second) == 0;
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

// The mode new files get from this process: 0666 less the user's umask. Read from the
// process status where the system shows it, so the umask is never changed, not even
// for a moment another thread could create a file in.
mode_t ordinaryMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~mode_t(mask);
            }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary files of writes to `finalPath` that were killed before they finished:
// our own name pattern for exactly this target, a regular file of this user that no
// running write holds (each holds a lock on its file until it is done), and the files
// the engine kept beside one that was being built into a database.
void removeLeftovers(const QString &finalPath)
{
    const QFileInfo target(finalPath);
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QStringLiteral("(%1\\.part-[A-Za-z0-9]{6})(-wal|-shm|-journal)?").arg(QRegularExpression::escape(target.fileName()))));
    const QDir folder = target.absoluteDir();
    const auto isOwnFile = [](const QByteArray &path, struct stat &found) {
        return ::lstat(path.constData(), &found) == 0 && S_ISREG(found.st_mode) && found.st_uid == ::geteuid();
    };
    QMap<QString, QStringList> leftovers; // temporary file -> the engine's files beside it
    for (const QString &name : folder.entryList({target.fileName() + QStringLiteral(".part-*")},
                                                QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = ours.match(name);
        if (!match.hasMatch())
            continue;
        QStringList &beside = leftovers[match.captured(1)];
        if (match.hasCaptured(2))
            beside << name;
    }
    for (auto at = leftovers.cbegin(); at != leftovers.cend(); ++at) {
        const QByteArray path = encoded(folder.filePath(at.key()));
        struct stat found{};
        if (::lstat(path.constData(), &found) == 0) {
            if (!isOwnFile(path, found))
                continue;
            const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            struct stat opened{};
            const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0
                                   && opened.st_ino == found.st_ino && opened.st_dev == found.st_dev;
            if (abandoned)
                ::unlink(path.constData());
            ::close(fd);
            if (!abandoned)
                continue; // a write still going on, with its engine's files
        }
        for (const QString &name : at.value()) {
            const QByteArray side = encoded(folder.filePath(name));
            struct stat sideFound{};
            if (isOwnFile(side, sideFound))
                ::unlink(side.constData());
        }
    }
}

} // namespace

bool OutputFile::isDatabaseFile(const DatabaseLocation &database, const QString &path)
{
    if (database.engine != DatabaseLocation::Engine::Sqlite)
        return false;
    // The engine keeps its files beside the file the name finally points to, so a
    // database named through a link has them under the linked file's name.
    QStringList names{database.filePath};
    const QString resolved = QFileInfo(database.filePath).canonicalFilePath();
    if (!resolved.isEmpty())
        names << resolved;
    for (const QString &file : names)
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-journal"), QStringLiteral(".tmp")})
            if (sameFile(path, file + suffix))
                return true;
    return false;
}

OutputFile::OutputFile(const DatabaseLocation &database, const QString &target, Access access)
{
    if (!target.isEmpty() && isDatabaseFile(database, target))
        throw failed(QStringLiteral("เลือกแฟ้มอื่นที่ไม่ใช่แฟ้มฐานข้อมูล %1").arg(database.describe()));
    create(target, access);
}

OutputFile::OutputFile(const QString &target, Access access)
{
    create(target, access);
}

void OutputFile::create(const QString &target, Access access)
{
    if (target.isEmpty())
        throw failed(QStringLiteral("ไม่ได้ระบุชื่อแฟ้ม"));
    // Only a regular file is replaced; a link to one is followed: the file it points to
    // is replaced and the link kept.
    const QFileInfo info(target);
    struct stat there{};
    if (::lstat(encoded(target).constData(), &there) == 0) {
        if (::stat(encoded(target).constData(), &there) != 0)
            throw failed(QStringLiteral("%1 เป็นลิงก์ที่ชี้ไปยังแฟ้มที่ไม่มีอยู่ จึงไม่เขียนทับ กรุณาเลือกแฟ้มอื่น").arg(shown(target)));
        if (S_ISDIR(there.st_mode))
            throw failed(QStringLiteral("%1 เป็นโฟลเดอร์ ไม่ใช่แฟ้ม").arg(shown(target)));
        if (!S_ISREG(there.st_mode))
            throw failed(QStringLiteral("%1 ไม่ใช่แฟ้มธรรมดา (เช่น เป็นอุปกรณ์) จึงไม่เขียนทับ กรุณาเลือกแฟ้มอื่น").arg(shown(target)));
    }
    finalPath = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    removeLeftovers(finalPath);

    // Locked as soon as it is made, so that no other write to the same target takes it
    // for a leftover; made afresh in the rare case one did between the two steps.
    for (int attempt = 0; attempt < 5 && lockHandle < 0; ++attempt) {
        QTemporaryFile file(finalPath + QStringLiteral(".part-XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open())
            throw failed(QStringLiteral("สร้างแฟ้ม %1 ไม่ได้: %2").arg(shown(finalPath), file.errorString()));
        const QString made = file.fileName();
        const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
        file.close();
        struct stat held{}, named{};
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0
            && ::stat(encoded(made).constData(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev) {
            temporary = made;
            lockHandle = fd;
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    if (lockHandle < 0)
        throw failed(QStringLiteral("สร้างแฟ้ม %1 ไม่ได้").arg(shown(finalPath)));

    struct stat previous{};
    const bool replacing = ::stat(encoded(finalPath).constData(), &previous) == 0;
    mode = access == Access::OwnerOnly ? mode_t(0600)
           : replacing                ? mode_t(previous.st_mode & 07777)
                                      : ordinaryMode();
    if (::fchmod(lockHandle, mode_t(mode)) != 0) {
        QFile::remove(temporary);
        ::close(lockHandle);
        throw failed(QStringLiteral("ตั้งสิทธิ์ของแฟ้ม %1 ไม่ได้").arg(shown(temporary)));
    }
}

OutputFile::~OutputFile()
{
    if (!committed && !temporary.isEmpty())
        QFile::remove(temporary);
    if (lockHandle >= 0)
        ::close(lockHandle);
}

void OutputFile::commit()
{
    if (::chmod(encoded(temporary).constData(), mode_t(mode)) != 0)
        throw failed(QStringLiteral("ตั้งสิทธิ์ของแฟ้ม %1 ไม่ได้").arg(shown(temporary)));
    syncToDisk(temporary);
    replace(temporary, finalPath);
    committed = true;
}

void OutputFile::syncToDisk(const QString &path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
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
    std::filesystem::rename(std::filesystem::path(encoded(copy).toStdString()),
                            std::filesystem::path(encoded(target).toStdString()), error);
    if (error)
        throw failed(QStringLiteral("นำแฟ้ม %1 มาแทน %2 ไม่ได้: %3")
                         .arg(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(target),
                              QString::fromLocal8Bit(error.message().c_str())));
    // The new name must survive a power cut too.
    const QString folder = QFileInfo(target).absolutePath();
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void OutputFile::takeOverAccess(const QString &copy, const QString &original)
{
    struct stat was{};
    if (::stat(encoded(original).constData(), &was) != 0)
        return; // nothing replaced: the copy keeps what it was made with
    struct stat is{};
    if (::stat(encoded(copy).constData(), &is) != 0)
        throw failed(QStringLiteral("อ่านแฟ้ม %1 ไม่ได้").arg(shown(copy)));
    // Only root may give a file away; another user keeps it, with the group where allowed.
    if ((is.st_uid != was.st_uid || is.st_gid != was.st_gid)
        && ::chown(encoded(copy).constData(), was.st_uid, was.st_gid) != 0) {
        if (::geteuid() == 0)
            throw failed(QStringLiteral("ตั้งเจ้าของแฟ้ม %1 ให้เหมือน %2 ไม่ได้").arg(shown(copy), shown(original)));
        [[maybe_unused]] const int groupKept = ::chown(encoded(copy).constData(), uid_t(-1), was.st_gid);
    }
    if (::chmod(encoded(copy).constData(), was.st_mode & 07777) != 0)
        throw failed(QStringLiteral("ตั้งสิทธิ์ของแฟ้ม %1 ให้เหมือน %2 ไม่ได้").arg(shown(copy), shown(original)));
}
