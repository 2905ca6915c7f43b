/*
 * Turns text into WAV files on a low-priority worker thread and reports back to the owner's thread
 * by queued calls. Each say() takes a new number from m_generation, and work or results with an
 * older number are dropped, so stopping never has to wait for the worker. The other members are
 * touched only on the owner's thread and need no lock.
 */
#include "HostSpeech.h"

#include "SoundDevice.h"
#include "SpeechEngine.h"

#include <QFile>
#include <QSaveFile>

HostSpeech::HostSpeech(SoundDevice *sound, QObject *parent)
    : QObject(parent), m_sound(sound), m_worker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("speech"));
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start(QThread::LowPriority);
    if (m_sound)
        connect(m_sound, &SoundDevice::availableChanged, this, &HostSpeech::availableChanged);
    // Queued first, so the engine starts before any sentence is made, without holding up the
    // constructor. The result is posted back because m_engineOk belongs to the owner's thread.
    QMetaObject::invokeMethod(m_worker, [this] {
        const bool ok = SpeechEngine::start();
        QMetaObject::invokeMethod(this, [this, ok] {
            if (ok == m_engineOk)
                return;
            m_engineOk = ok;
            emit availableChanged();
        });
    });
}

HostSpeech::~HostSpeech()
{
    // Outdates queued and running work, so that wait() is not held up by sentences nobody will
    // hear.
    ++m_generation;
    m_thread.quit();
    m_thread.wait();
}

QString HostSpeech::unavailableReason() const
{
    // A missing sound device is named before a missing voice; a null m_sound skips this test.
    if (m_sound && !m_sound->isAvailable())
        return QStringLiteral("no-sound");
    if (!m_engineOk)
        return QStringLiteral("no-voice");
    return QString();
}

void HostSpeech::say(const QString &text, const QString &language)
{
    const std::uint64_t job = ++m_generation;
    if (text.trimmed().isEmpty() || !isAvailable())
        return;
    setBusy(true);
    QMetaObject::invokeMethod(m_worker, [this, job, text, language] {
        // A sentence outdated while it waited in the queue is not synthesized.
        if (m_generation.load() != job)
            return;
        const SpeechEngine::Audio audio = SpeechEngine::synthesize(text, language, &m_generation, job);
        const QByteArray wav = audio.cancelled || !audio.error.isEmpty() ? QByteArray() : SpeechEngine::wav(audio);
        const QString error = audio.error;
        QMetaObject::invokeMethod(this, [this, job, wav, error] { finished(job, wav, error); });
    });
}

void HostSpeech::stop()
{
    ++m_generation;
    setBusy(false);
}

void HostSpeech::finished(std::uint64_t job, const QByteArray &wav, const QString &error)
{
    // Checked again, as the number may have moved while the result was queued: job 3 arriving
    // after say() began job 4 must not clear the busy mark of job 4.
    if (job != m_generation.load())
        return;
    setBusy(false);
    if (!error.isEmpty() || wav.isEmpty()) {
        emit failed(error);
        return;
    }
    if (!m_files.isValid()) {
        emit failed(QStringLiteral("no folder for the speech"));
        return;
    }
    // A new name each time: the sound element keeps what it read of a name.
    const QString path = m_files.filePath(QStringLiteral("speech-%1.wav").arg(job));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        emit failed(QStringLiteral("cannot write %1").arg(path));
        return;
    }
    file.close();
    // The previous file goes only once the new one is completely written.
    if (!m_lastFile.isEmpty())
        QFile::remove(m_lastFile);
    m_lastFile = path;
    emit ready(QUrl::fromLocalFile(path));
}

void HostSpeech::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// Passes no generation counter, so stop() has no effect on it. QSaveFile replaces the target only
// at commit(), so a failed write leaves an older file as it was.
bool HostSpeech::writeWav(const QString &path, const QString &text, const QString &language, QString *why)
{
    const SpeechEngine::Audio audio = SpeechEngine::synthesize(text, language);
    if (!audio.error.isEmpty()) {
        if (why)
            *why = audio.error;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SpeechEngine::wav(audio)) < 0 || !file.commit()) {
        if (why)
            *why = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
