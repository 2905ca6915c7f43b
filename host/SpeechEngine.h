#ifndef SPEECHENGINE_H
#define SPEECHENGINE_H

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>

// libespeak-ng, synthesizing into memory. The engine is one global state:
// calls from several threads take turns.
class SpeechEngine
{
public:
    struct Audio
    {
        QByteArray pcm; // 16-bit signed mono samples, native order
        int sampleRate = 0;
        bool cancelled = false;
        QString error;
    };

    // The voice of a page language: "zh_CN" → Mandarin, anything else → English.
    static QByteArray voiceOf(const QString &language);

    // Starts the engine on first use; false, with the reason, when its data is missing.
    static bool start(QString *why = nullptr);

    // The whole sentence as audio. Stops early, with `cancelled`, as soon as
    // *generation no longer equals job.
    static Audio synthesize(const QString &text, const QString &language,
                            const std::atomic<std::uint64_t> *generation = nullptr, std::uint64_t job = 0);

    // The engine's own phoneme transcription of the text in that language's voice.
    static QString phonemes(const QString &text, const QString &language);

    // A RIFF/WAVE file of the audio.
    static QByteArray wav(const Audio &audio);
};

#endif
