/*
 * Writes a byte array to a file inside one folder and reports the path, or the errno with a
 * message for the person. write() checks the name, opens the folder once and does all further work
 * relative to that descriptor. New mode creates the first free numbered name; Replace mode fills a
 * temporary file and renames it into place. Both go through fill(), which flushes and closes the
 * file before success is considered, and both unlink what they created when a later step fails.
 */
#include "CIcsNewFile.h"

#include "ReminderLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every return path of write(); a negative fd means nothing was opened.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Returns 0 or an errno. Empty data skips the loop but is still flushed.
int writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qint64 left = data.size();
    while (left > 0) {
        // write() may take fewer bytes than asked, so the loop moves on by n and tries the rest.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 sets no errno; reporting it as ENOSPC also keeps the loop from spinning
        // without progress.
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        p += n;
        left -= n;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Written, flushed and closed; the close of a file on a stick can be the
// first to hear that it is full.
int fill(int fd, const QByteArray &data)
{
    // Takes over fd and closes it even after a failed write, so callers must not use it again. The
    // first error wins over one from close().
    int error = writeAll(fd, data);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// A slash would lead out of the opened folder, and an embedded null would cut the name short in
// the system calls.
bool plainName(const QString &name)
{
    return !name.isEmpty() && name.size() <= 200 && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..") && !name.contains(QChar(0));
}

} // namespace

QString CIcsNewFile::numbered(const QString &name, int n)
{
    if (n <= 1)
        return name;
    // Only the last dot counts: "a.b.ics" with 2 gives "a.b-2.ics". A leading dot is no extension,
    // so ".ics" gives ".ics-2", and "a" gives "a-2".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString counter = QLatin1Char('-') + QString::number(n);
    return dot > 0 ? QString(name.left(dot) + counter + name.mid(dot)) : QString(name + counter);
}

QString CIcsNewFile::reasonOf(int error, const QString &path)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return tr("存储空间已满，没有导出（%1）").arg(path);
    case EROFS:
        return tr("存储是只读的（U 盘有写保护？），没有导出（%1）").arg(path);
    case EACCES:
    case EPERM:
        return tr("没有写入权限，没有导出（%1）").arg(path);
    case ELOOP:
    case ENOTDIR:
        return tr("%1 不是文件夹（或者是一个链接），没有导出").arg(path);
    default:
        return tr("写不了文件 %1，没有导出").arg(path);
    }
}

CIcsNewFile::Result CIcsNewFile::write(const QString &folder, const QString &name, const QByteArray &data, Mode mode)
{
    Result r;
    // Leaves ok false and path empty, since both are set only after the file is complete.
    const auto fail = [&r](int error, const QString &message) {
        r.error = error;
        r.message = message;
        qCDebug(lcReminder, "CIcsNewFile::write()-->>not written: %s", strerror(error));
        return r;
    };
    if (!plainName(name))
        return fail(EINVAL, tr("文件名无效，没有导出"));
    Fd dir;
    // O_NOFOLLOW concerns only the last part of the path; links further up are followed. Holding
    // the descriptor keeps the later calls in this same folder even if its path is renamed
    // meanwhile.
    dir.fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir.fd < 0)
        return fail(errno, reasonOf(errno, folder));

    if (mode == New) {
        // The first try is the plain name, then "-2" up to "-999". O_EXCL makes check and creation
        // one step, so no other process can take the name in between.
        for (int n = 1; n <= kMaxCounter; ++n) {
            const QString candidate = numbered(name, n);
            const QByteArray local = QFile::encodeName(candidate);
            const int fd = ::openat(dir.fd, local.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST)
                continue; // a file, a folder or a link of that name: not ours
            const QString path = QDir(folder).filePath(candidate);
            if (fd < 0)
                return fail(errno, reasonOf(errno, path));
            if (const int error = fill(fd, data)) {
                ::unlinkat(dir.fd, local.constData(), 0);
                return fail(error, reasonOf(error, path));
            }
            r.path = path;
            break;
        }
        // Still empty only when every candidate was taken; other errors have returned already.
        if (r.path.isEmpty())
            return fail(EEXIST, tr("%1 里同名的文件太多，没有导出").arg(folder));
    } else {
        // Beside it under a name of its own, then renamed over the name:
        // the name now means the new file, whatever it meant before.
        QByteArray temp;
        int fd = -1;
        for (int tries = 0; tries < 100 && fd < 0; ++tries) {
            // Cutting the name to 100 leaves room for the additions: two dots, at most 7 base-36
            // digits of a 32-bit number and ".tmp" make 113 characters at most.
            temp = QFile::encodeName(QLatin1Char('.') + name.left(100) + QLatin1Char('.')
                                     + QString::number(QRandomGenerator::global()->generate(), 36) + QLatin1String(".tmp"));
            fd = ::openat(dir.fd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            // Only a name collision is worth another random number.
            if (fd < 0 && errno != EEXIST)
                break;
        }
        const QString path = QDir(folder).filePath(name);
        if (fd < 0)
            return fail(errno, reasonOf(errno, path));
        int error = fill(fd, data);
        // Renamed only after fill() succeeded, so a failed write leaves the old file under the
        // name as it was.
        if (error == 0 && ::renameat(dir.fd, temp.constData(), dir.fd, QFile::encodeName(name).constData()) != 0)
            error = errno;
        if (error) {
            ::unlinkat(dir.fd, temp.constData(), 0);
            return fail(error, reasonOf(error, path));
        }
        r.path = path;
    }
    // The new name is on the medium only once its folder is.
    if (::fsync(dir.fd) != 0 && errno != EINVAL)
        qCDebug(lcReminder, "CIcsNewFile::write()-->>folder not flushed: %s", strerror(errno));
    // A failed folder flush is only logged, and EINVAL, from file systems that cannot flush a
    // folder, not even that; the result is ok either way.
    r.ok = true;
    return r;
}
