/*
 * Turns typed pinyin letters into Chinese text through one libpinyin context and instance kept for
 * the object's life. Setting the input cleans and parses the letters, then looks up candidates
 * from the current offset; choosing one adds its text, moves the offset on and looks up again
 * until the letters are used up. The letters, the text chosen so far and the offset are the state
 * these calls share. Without pinyin data there is no instance, and the letters themselves come
 * back as the text.
 */
#include "PinyinEngine.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <pinyin.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Fuzzy enough for a touch keyboard: incomplete syllables ("xw" for
// 下午) and the common slips libpinyin knows how to correct.
constexpr pinyin_option_t kOptions =
    PINYIN_INCOMPLETE | PINYIN_CORRECT_ALL | USE_DIVIDED_TABLE | USE_RESPLIT_TABLE | DYNAMIC_ADJUST;
constexpr guint kSort = SORT_BY_PHRASE_LENGTH_AND_PINYIN_LENGTH_AND_FREQUENCY;

} // namespace

PinyinEngine::PinyinEngine(QObject *parent) : QObject(parent)
{
    const QByteArray dir = QFile::encodeName(dataDir());
    // No user folder: nothing the user types is written anywhere. libpinyin
    // then reports the user file it cannot open, unterminated, on standard
    // error; a missing table still shows as no context below.
    const int savedErr = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the old descriptor was saved, or standard error could not be restored.
    // It belongs to the whole process: other threads' messages are lost too until then.
    if (savedErr >= 0 && null >= 0)
        ::dup2(null, STDERR_FILENO);
    m_context = pinyin_init(dir.constData(), nullptr);
    if (savedErr >= 0) {
        ::dup2(savedErr, STDERR_FILENO);
        ::close(savedErr);
    }
    if (null >= 0)
        ::close(null);
    if (!m_context) {
        qWarning("reminder-host: no pinyin data in %s; the pinyin keyboard types letters", dir.constData());
        return;
    }
    pinyin_set_options(m_context, kOptions);
    m_instance = pinyin_alloc_instance(m_context);
}

PinyinEngine::~PinyinEngine()
{
    // The instance was allocated from the context, so it goes first.
    if (m_instance)
        pinyin_free_instance(m_instance);
    if (m_context)
        pinyin_fini(m_context);
}

QString PinyinEngine::dataDir()
{
    const QString fromEnvironment = qEnvironmentVariable("REMINDER_PINYIN_DATA");
    // A variable set but empty counts as unset.
    return fromEnvironment.isEmpty() ? QStringLiteral(REMINDER_PINYIN_DATA_DIR) : fromEnvironment;
}

QString PinyinEngine::composition() const
{
    // With "nihao" typed and 你 chosen for "ni", the offset is 2 and this gives "你hao".
    return m_chosen + m_input.mid(m_offset);
}

void PinyinEngine::setInput(const QString &letters)
{
    QString clean;
    for (const QChar c : letters) {
        const QChar lower = c.toLower();
        // The apostrophe stays because it parts syllables, as in "xi'an". Keeping only ASCII makes
        // libpinyin's byte offsets equal to positions in m_input.
        if ((lower >= QLatin1Char('a') && lower <= QLatin1Char('z')) || lower == QLatin1Char('\''))
            clean += lower;
    }
    m_input = clean;
    m_chosen.clear();
    m_offset = 0;
    if (m_instance) {
        pinyin_reset(m_instance);
        if (!m_input.isEmpty())
            pinyin_parse_more_full_pinyins(m_instance, m_input.toLatin1().constData());
    }
    lookUp();
}

void PinyinEngine::lookUp()
{
    m_candidates.clear();
    if (m_instance && m_offset < m_input.size()) {
        pinyin_guess_sentence(m_instance);
        pinyin_guess_candidates(m_instance, size_t(m_offset), kSort);
        guint n = 0;
        pinyin_get_n_candidate(m_instance, &n);
        for (guint i = 0; i < n && m_candidates.size() < kMaxCandidates; ++i) {
            lookup_candidate_t *candidate = nullptr;
            const gchar *text = nullptr;
            if (pinyin_get_candidate(m_instance, i, &candidate)
                && pinyin_get_candidate_string(m_instance, candidate, &text) && text && *text)
                m_candidates << QString::fromUtf8(text);
        }
    }
    emit changed();
}

bool PinyinEngine::choose(int index)
{
    if (!m_instance || index < 0 || index >= m_candidates.size()) {
        qDebug("reminder-host: no pinyin candidate %d of %d", index, int(m_candidates.size()));
        return false;
    }
    lookup_candidate_t *candidate = nullptr;
    if (!pinyin_get_candidate(m_instance, guint(index), &candidate))
        return false;
    const int next = pinyin_choose_candidate(m_instance, size_t(m_offset), candidate);
    // Copied before lookUp() clears the list.
    m_chosen += m_candidates.at(index);
    // A cursor that does not move on would never finish.
    m_offset = next > m_offset ? next : int(m_input.size());
    const bool done = m_offset >= m_input.size();
    if (done) {
        // No lookup follows the last choice, so the list is emptied and the change announced here.
        m_candidates.clear();
        emit changed();
    } else {
        lookUp();
    }
    return done;
}

QString PinyinEngine::best() const
{
    if (!m_instance || m_offset >= m_input.size())
        return composition();
    pinyin_guess_sentence(m_instance);
    char *sentence = nullptr;
    QString text;
    if (pinyin_get_sentence(m_instance, 0, &sentence) && sentence)
        text = QString::fromUtf8(sentence);
    // The caller owns the sentence; g_free accepts null.
    g_free(sentence);
    // The sentence keeps the words chosen so far.
    return text.isEmpty() ? composition() : text;
}

void PinyinEngine::reset()
{
    // Empty input skips parsing but still clears the candidates and emits changed().
    setInput(QString());
}
