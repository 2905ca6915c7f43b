#ifndef HOSTSPEECH_H
#define HOSTSPEECH_H

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <cstdint>

class SoundDevice;

// The alert read aloud, as the pages see it (hostSpeech): say() synthesizes
// on a thread of its own and hands back a WAV file that the pages play
// through the chime's sound path; stop() drops what is being made at once.
class HostSpeech : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    // Why nothing can be spoken: "no-sound" (no sound device), "no-voice"
    // (the engine's data is missing), or "" when speech is available.
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY availableChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit HostSpeech(SoundDevice *sound, QObject *parent = nullptr);
    ~HostSpeech() override;

    bool isAvailable() const { return unavailableReason().isEmpty(); }
    QString unavailableReason() const;
    bool isBusy() const { return m_busy; }

    Q_INVOKABLE void say(const QString &text, const QString &language);
    Q_INVOKABLE void stop();

    // Synthesizes on the calling thread, for programs that want the file
    // and not the sound (--speech-wav). False, with the reason, on failure.
    static bool writeWav(const QString &path, const QString &text, const QString &language, QString *why);

signals:
    void availableChanged();
    void busyChanged();
    // The sentence of the latest say() as a WAV file, ready to play.
    void ready(const QUrl &sound);
    void failed(const QString &why);

private:
    void setBusy(bool busy);
    void finished(std::uint64_t job, const QByteArray &wav, const QString &error);

    SoundDevice *m_sound;
    QThread m_thread;
    QObject *m_worker; // lives in m_thread
    std::atomic<std::uint64_t> m_generation{0};
    QTemporaryDir m_files;
    QString m_lastFile;
    bool m_engineOk = true;
    bool m_busy = false;
};

#endif
