#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

// Collects the messages of a test while it exists: the library's debug
// lines apart from the rest, so that a test can check the lines a failure
// logs and that nothing else warned.

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

class LogCapture
{
public:
    // What becomes of the library's lines: kept for libraryLines(), dropped
    // (1 MB titles make 1 MB lines), or passed on to the handler installed
    // before (QtTest's, which prints them and honours ignoreMessage()). The
    // other messages are always passed on.
    enum LibraryLines { KeepLibraryLines, DropLibraryLines, PassLibraryLines };

    explicit LogCapture(LibraryLines library = KeepLibraryLines)
        : m_libraryLines(library)
    {
        // The library's debug lines are off by default.
        if (library != DropLibraryLines)
            QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=true"));
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }

    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // Warnings of this category are not counted (a diagnosis of a failure
    // the test provokes on purpose).
    void ignoreWarningsOf(const char *category)
    {
        QMutexLocker lock(&m_mutex);
        m_ignored << QByteArray(category);
    }

    // Warnings that start so are not counted either (a service the machine
    // lacks, such as a sound server, saying so).
    void ignoreWarningsStartingWith(const QString &prefix)
    {
        QMutexLocker lock(&m_mutex);
        m_ignoredPrefixes << prefix;
    }

    // The library's lines since the last clear().
    QStringList libraryLines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_library;
    }

    // Every warning, critical and fatal, the library's too.
    QStringList warnings() const
    {
        QMutexLocker lock(&m_mutex);
        return m_warnings;
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_library.clear();
        m_warnings.clear();
    }

    static constexpr const char *kLibraryCategory = "reminderCtrl";

private:
    static LogCapture *&current()
    {
        static LogCapture *capture = nullptr;
        return capture;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        LogCapture *self = current();
        const bool library = context.category && qstrcmp(context.category, kLibraryCategory) == 0;
        bool pass = true;
        if (self) {
            QMutexLocker lock(&self->m_mutex);
            if (library) {
                if (self->m_libraryLines == KeepLibraryLines)
                    self->m_library << message;
                pass = self->m_libraryLines == PassLibraryLines;
            }
            if (type != QtDebugMsg && type != QtInfoMsg
                && !(context.category && self->m_ignored.contains(QByteArray(context.category)))
                && !self->startsIgnored(message))
                self->m_warnings << message;
        }
        const QtMessageHandler previous = self ? self->m_previous : nullptr;
        if (pass && previous)
            previous(type, context, message);
    }

    bool startsIgnored(const QString &message) const
    {
        for (const QString &prefix : m_ignoredPrefixes)
            if (message.startsWith(prefix))
                return true;
        return false;
    }

    mutable QMutex m_mutex;
    QtMessageHandler m_previous = nullptr;
    LibraryLines m_libraryLines;
    QStringList m_library;
    QStringList m_warnings;
    QList<QByteArray> m_ignored;
    QStringList m_ignoredPrefixes;
};

#endif
