/*
 * Gates calendar import and export by folder. A path from the caller is made canonical first,
 * which resolves links and "..", and then has to equal an entry of folders(). That list is worked
 * out anew on each call, so it follows sticks as they come and go. Past the gate the work goes to
 * CIcsExporter or CIcsImporter, and success and refusal alike come back as a map.
 */
#include "CIcsTransfer.h"

#include "CClock.h"
#include "CEvtStore.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "CIcsReport.h"
#include "ReminderLog.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

QString canonicalFolder(const QString &path)
{
    if (path.isEmpty() || path.size() > 4096)
        return QString();
    const QFileInfo info(path);
    return info.isDir() ? info.canonicalFilePath() : QString();
}

bool isOffered(const QString &canonical)
{
    // Compares whole paths: a subfolder of an offered folder is not offered itself.
    return !canonical.isEmpty() && CIcsTransfer::folders().contains(canonical);
}

} // namespace

QStringList CIcsTransfer::folders()
{
    QStringList out;
    // A path that is no existing folder is dropped, and a folder reached by two spellings is
    // listed once, at its first place.
    auto offer = [&out](const QString &path) {
        const QString c = canonicalFolder(path);
        if (!c.isEmpty() && !out.contains(c))
            out.append(c);
    };
    offer(QFileInfo(CEvtStore::databasePath()).absolutePath());
    // USB sticks are mounted under these folders by the device's automounter;
    // a file system in memory there is no stick.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        const QByteArray type = volume.fileSystemType();
        if (type == "tmpfs" || type == "ramfs" || type == "devtmpfs")
            continue;
        if (volume.isValid() && volume.isReady()
            && (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
                || root.startsWith(QLatin1String("/mnt/"))))
            offer(root);
    }
    const QString extra = qEnvironmentVariable("REMINDER_ICS_FOLDERS");
    for (const QString &f : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        offer(f);
    return out;
}

QStringList CIcsTransfer::filesIn(const QString &folder)
{
    const QString c = canonicalFolder(folder);
    if (!isOffered(c))
        return {};
    // These are bare names; the folder has to be put in front before one is passed to
    // offeredIcsFile().
    return QDir(c).entryList({QStringLiteral("*.ics"), QStringLiteral("*.ICS")}, QDir::Files | QDir::Readable,
                             QDir::Name);
}

QVariantMap CIcsTransfer::exportTo(const QString &folder, CDbConnection &db, CIcsMapping::Form form)
{
    const QString c = canonicalFolder(folder);
    if (!isOffered(c)) {
        qCDebug(lcReminder, "%s", "CIcsTransfer::exportTo()-->>not an offered folder");
        return CIcsReport::failure(folder.left(200), tr("不能导出到这个文件夹")).toVariantMap();
    }
    const QString name = QStringLiteral("reminders-") + CClock::now().toString(QStringLiteral("yyyyMMdd-hhmmss"))
                         + QStringLiteral(".ics");
    return CIcsExporter::exportInto(c, name, db, CIcsNewFile::New, form).toVariantMap();
}

QString CIcsTransfer::offeredIcsFile(const QString &file)
{
    const QFileInfo info(file.size() > 4096 ? QString() : file);
    // canonicalPath() is the folder of the file a link leads to, so a link in an offered folder to
    // a file elsewhere is refused. The suffix tested is that of the name passed in.
    if (file.isEmpty() || !info.isFile() || !isOffered(info.canonicalPath())
        || info.suffix().compare(QLatin1String("ics"), Qt::CaseInsensitive) != 0) {
        qCDebug(lcReminder, "%s", "CIcsTransfer::importFrom()-->>not a .ics file of an offered folder");
        return QString();
    }
    return info.canonicalFilePath();
}

QVariantMap CIcsTransfer::notOffered(const QString &file)
{
    return CIcsReport::failure(file.left(200), tr("只能导入所给文件夹里的 .ics 文件")).toVariantMap();
}

QVariantMap CIcsTransfer::importFrom(const QString &file, CDbConnection &db)
{
    const QString path = offeredIcsFile(file);
    if (path.isEmpty())
        return notOffered(file);
    return CIcsImporter::importFile(path, db).toVariantMap();
}
