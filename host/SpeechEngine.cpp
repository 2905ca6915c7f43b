#include "SpeechEngine.h"

#include <QStringList>
#include <QtEndian>

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace {

// For a kitchen: slower and louder than the engine's 175 words a minute at
// volume 100, heard across a room over a running tap.
constexpr int kRateMandarin = 140;
constexpr int kRateEnglish = 150;
constexpr int kVolume = 170;

// The engine is one global state: one sentence at a time, whichever thread asks.
std::mutex g_engine;
int g_sampleRate = 0;
QString g_startError;

struct Job
{
    QByteArray *pcm;
    const std::atomic<std::uint64_t> *generation;
    std::uint64_t job;
    bool cancelled;
};

int collect(short *samples, int count, espeak_EVENT *events)
{
    Job *job = events ? static_cast<Job *>(events->user_data) : nullptr;
    if (!job)
        return 0;
    if (job->generation && job->generation->load() != job->job) {
        job->cancelled = true;
        return 1;
    }
    if (samples && count > 0)
        job->pcm->append(reinterpret_cast<const char *>(samples), count * int(sizeof(short)));
    return 0;
}

bool useVoice(const QString &language)
{
    if (espeak_SetVoiceByName(SpeechEngine::voiceOf(language).constData()) != EE_OK)
        return false;
    espeak_SetParameter(espeakRATE, language == QLatin1String("zh_CN") ? kRateMandarin : kRateEnglish, 0);
    espeak_SetParameter(espeakVOLUME, kVolume, 0);
    return true;
}

} // namespace

QByteArray SpeechEngine::voiceOf(const QString &language)
{
    // Debian's Mandarin voice "cmn" reads the pinyin of many characters of its
    // own dictionary as English letters (提 as "tee two"); its pinyin variant
    // reads them all with their tones, and still reads a word that is no
    // pinyin, such as "Pills", as English.
    return language == QLatin1String("zh_CN") ? QByteArrayLiteral("cmn-latn-pinyin") : QByteArrayLiteral("en");
}

bool SpeechEngine::start(QString *why)
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (g_sampleRate <= 0) {
            g_sampleRate = 0;
            g_startError = QStringLiteral("libespeak-ng found no voice data");
            return;
        }
        espeak_SetSynthCallback(collect);
    });
    if (why)
        *why = g_startError;
    return g_sampleRate > 0;
}

SpeechEngine::Audio SpeechEngine::synthesize(const QString &text, const QString &language,
                                             const std::atomic<std::uint64_t> *generation, std::uint64_t job)
{
    Audio audio;
    if (!start(&audio.error))
        return audio;
    std::lock_guard<std::mutex> lock(g_engine);
    if (!useVoice(language)) {
        audio.error = QStringLiteral("no voice %1").arg(QLatin1String(voiceOf(language)));
        return audio;
    }
    audio.sampleRate = g_sampleRate;
    const QByteArray utf8 = text.toUtf8();
    Job state{&audio.pcm, generation, job, false};
    const espeak_ERROR e = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                        espeakCHARS_UTF8, nullptr, &state);
    audio.cancelled = state.cancelled;
    if (e != EE_OK && !state.cancelled)
        audio.error = QStringLiteral("libespeak-ng refused the sentence (%1)").arg(int(e));
    return audio;
}

QString SpeechEngine::phonemes(const QString &text, const QString &language)
{
    if (!start())
        return QString();
    std::lock_guard<std::mutex> lock(g_engine);
    if (!useVoice(language))
        return QString();
    const QByteArray utf8 = text.toUtf8();
    const void *at = utf8.constData();
    QStringList clauses;
    while (at)
        clauses << QString::fromUtf8(espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0));
    return clauses.join(QLatin1Char(' '));
}

QByteArray SpeechEngine::wav(const Audio &audio)
{
    const quint32 dataBytes = quint32(audio.pcm.size());
    QByteArray out;
    out.reserve(44 + int(dataBytes));
    auto put = [&out](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((v >> (8 * i)) & 0xff));
    };
    out.append("RIFF", 4);
    put(36 + dataBytes, 4);
    out.append("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(quint32(audio.sampleRate), 4);
    put(quint32(audio.sampleRate) * 2, 4);
    put(2, 2);
    put(16, 2);
    out.append("data", 4);
    put(dataBytes, 4);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        out.append(audio.pcm);
    } else {
        QByteArray samples = audio.pcm;
        qToLittleEndian<qint16>(audio.pcm.constData(), samples.size() / 2, samples.data());
        out.append(samples);
    }
    return out;
}
