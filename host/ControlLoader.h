#ifndef CONTROLLOADER_H
#define CONTROLLOADER_H

#include <CAppControl.h>

#include <QLibrary>
#include <QString>
#include <QStringList>

// The host framework's side of a plug-in: find the shared library, load it
// and resolve its entry point. Nothing of the plug-in is linked in.
class ControlLoader
{
public:
    using CreateFn = void (*)(void *context, QString name, CALLBACK_APP_STATUS callback, void *data);

    // An explicit path is the only candidate: asking for one file and
    // silently getting another would hide a mistake. Otherwise the library
    // beside the executable, the build tree's beside host/, then the
    // installed one.
    static QStringList candidates(const QString &explicitPath, const QString &appDir,
                                  const QString &installedPath);

    bool load(const QStringList &candidates);

    CreateFn createAppControl() const { return m_create; }
    QString fileName() const { return m_library.fileName(); }
    QString errorString() const { return m_error; }

private:
    QLibrary m_library;
    CreateFn m_create = nullptr;
    QString m_error;
};

#endif
