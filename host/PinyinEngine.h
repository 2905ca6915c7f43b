#ifndef PINYINENGINE_H
#define PINYINENGINE_H

#include <QObject>
#include <QString>
#include <QStringList>

struct _pinyin_context_t;
struct _pinyin_instance_t;

// Full pinyin to Chinese through libpinyin, for the on-screen keyboard's
// pinyin input method (PinyinInputMethod.qml). The letters typed so far are
// parsed whole; a chosen candidate covers the front of them and the
// candidates that follow are those of the rest, until nothing is left.
class PinyinEngine : public QObject
{
    Q_OBJECT
    // The letters typed since the last commit.
    Q_PROPERTY(QString input READ input NOTIFY changed)
    // What the field shows while composing: the chosen words, then the
    // letters still to be chosen for.
    Q_PROPERTY(QString composition READ composition NOTIFY changed)
    // The candidates for the letters not yet covered, best first.
    Q_PROPERTY(QStringList candidates READ candidates NOTIFY changed)
    // False when libpinyin's data could not be opened: the method then
    // offers no candidates and commits the letters as typed.
    Q_PROPERTY(bool ready READ isReady CONSTANT)

public:
    explicit PinyinEngine(QObject *parent = nullptr);
    ~PinyinEngine() override;

    QString input() const { return m_input; }
    QString composition() const;
    QStringList candidates() const { return m_candidates; }
    bool isReady() const { return m_instance != nullptr; }

    // Where libpinyin's system data lies on this system.
    static QString dataDir();
    // At most this many candidates are offered at a time.
    static constexpr int kMaxCandidates = 64;

public slots:
    // Replaces the letters (a–z and the ' divider); anything else is dropped.
    void setInput(const QString &letters);
    // Takes candidate `index`; true when it completed the input, whose text
    // is then `chosen()` until the next reset.
    bool choose(int index);
    // The best reading of all the letters, as a space bar would commit it.
    QString best() const;
    QString chosen() const { return m_chosen; }
    void reset();

signals:
    void changed();

private:
    void lookUp();

    _pinyin_context_t *m_context = nullptr;
    _pinyin_instance_t *m_instance = nullptr;
    QString m_input;
    // The words chosen so far and the input position after them.
    QString m_chosen;
    int m_offset = 0;
    QStringList m_candidates;
};

#endif
