/*
 * Finds the shared library that holds the control, opens it and resolves its entry function.
 * candidates() lists the paths in search order, and load() takes such a list and uses the first
 * that exists. A load that returns true leaves m_create set and m_error empty; one that returns
 * false leaves m_create null and the reason in m_error.
 */
#include "ControlLoader.h"

#include <QDir>
#include <QFileInfo>

namespace {
const char kLibraryFile[] = "libreminderCtrl.so";
const char kEntryPoint[] = "CreateAppControl";
}

QStringList ControlLoader::candidates(const QString &explicitPath, const QString &appDir,
                                      const QString &installedPath)
{
    // An explicit path stands alone, so a wrong one is reported rather than replaced by another
    // copy.
    if (!explicitPath.isEmpty())
        return {explicitPath};
    QStringList list;
    const QDir dir(appDir);
    const QLatin1String file(kLibraryFile);
    list << dir.filePath(file) << dir.filePath(QStringLiteral("../reminderCtrl/") + file)
         << dir.filePath(QStringLiteral("../lib/") + file);
    if (!installedPath.isEmpty())
        list << installedPath;
    list.removeDuplicates();
    return list;
}

bool ControlLoader::load(const QStringList &candidates)
{
    m_create = nullptr;
    QString path;
    // A lone candidate skips the search, so its failure is reported below with its own reason.
    if (candidates.size() == 1) {
        path = candidates.first();
    } else {
        for (const QString &c : candidates) {
            if (QFileInfo::exists(c)) {
                path = c;
                break;
            }
        }
    }
    if (path.isEmpty()) {
        m_error = QStringLiteral("cannot find %1; looked for:\n  %2\n"
                                 "give its path with --library or REMINDER_LIBRARY")
                      .arg(QLatin1String(kLibraryFile), candidates.join(QStringLiteral("\n  ")));
        return false;
    }

    // QLibrary would try other names (lib…, .so) and report the last one.
    const QFileInfo file(path);
    if (!file.exists() || file.isDir()) {
        m_error = QStringLiteral("cannot load %1: %2").arg(path, file.isDir() ? QStringLiteral("it is a folder, not a library")
                                                                           : QStringLiteral("no such file"));
        return false;
    }
    // An absolute path keeps the system loader from searching its own directories for a bare file
    // name.
    m_library.setFileName(file.absoluteFilePath());
    if (!m_library.load()) {
        m_error = QStringLiteral("cannot load %1: %2").arg(path, m_library.errorString());
        return false;
    }
    m_create = reinterpret_cast<CreateFn>(m_library.resolve(kEntryPoint));
    if (!m_create) {
        m_error = QStringLiteral("%1 has no function %2").arg(m_library.fileName(), QLatin1String(kEntryPoint));
        m_library.unload();
        return false;
    }
    m_error.clear();
    return true;
}
