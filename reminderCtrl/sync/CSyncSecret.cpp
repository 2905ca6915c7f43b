/*
 * Keeps the password in one file whose path is derived from the database's. store() writes a
 * ".new" file beside it and renames that over the target as its last step, so a failed write
 * leaves the password stored before in place.
 */
#include "CSyncSecret.h"

#include "ReminderLog.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString CSyncSecret::pathFor(const QString &databasePath)
{
    // Only the last suffix is dropped: /data/events.v2.db gives /data/events.v2.sync-password.
    const QFileInfo db(databasePath);
    return db.absolutePath() + QStringLiteral("/") + db.completeBaseName() + QStringLiteral(".sync-password");
}

bool CSyncSecret::store(const QString &databasePath, const QString &password)
{
    const QString path = pathFor(databasePath);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temp = target + ".new";
    ::unlink(temp.constData());
    // Created 0600 from the first byte: never readable by others, not even briefly.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        qCDebug(lcReminder, "CSyncSecret::store()-->>cannot create %s", qPrintable(path));
        return false;
    }
    const QByteArray bytes = password.toUtf8();
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size()
              && ::fsync(fd) == 0;
    // close() stands first in the expression, so that the descriptor is closed after a failed
    // write too.
    ok = ::close(fd) == 0 && ok;
    // The rename waits for a successful fsync; otherwise a power cut could leave the target's name
    // on text that never reached the disk.
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        qCDebug(lcReminder, "CSyncSecret::store()-->>cannot write %s", qPrintable(path));
    }
    return ok;
}

QString CSyncSecret::load(const QString &databasePath, bool *found)
{
    if (found)
        *found = false;
    QFile f(pathFor(databasePath));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.read(4096);
    if (found)
        *found = true;
    return QString::fromUtf8(bytes);
}

bool CSyncSecret::remove(const QString &databasePath)
{
    const QString path = pathFor(databasePath);
    // A file that is not there counts as removed.
    return !QFile::exists(path) || QFile::remove(path);
}
