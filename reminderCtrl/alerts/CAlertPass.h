#ifndef CALERTPASS_H
#define CALERTPASS_H

#include <QDateTime>
#include <QStringList>
#include <QVector>

class CEvent;
class CEvtAlertList;
class CEvtStore;

// The pass over the stored rows that decides, at a moment, which alerts
// are owed (listed, or marked served and kept in the missed list) and
// when the timer fires next; and its last answer, kept while nothing it
// judged can have changed, so that the controller's pass at a boot or a
// new day serves the pages' calls after it.
class CAlertPass
{
public:
    CAlertPass(CEvtStore &store, CEvtAlertList &alertList);
    ~CAlertPass();
    CAlertPass(const CAlertPass &) = delete;
    CAlertPass &operator=(const CAlertPass &) = delete;

    // What one pass over the stored rows owed and did.
    struct CatchUp {
        int delivered = 0;       // entries newly put on the alert list
        int missed = 0;          // alerts marked served without being shown
        QStringList missedLines; // what they were, one line an event
        bool wrote = false;      // a stored row changed
        bool committed = false;  // the pass committed its marks or missed entries
        QDateTime next;          // what the timer should be armed with after the pass
        // The file's data version the pass read, when all it decided was
        // done (a catch-up's marks committed); -1 otherwise.
        qint64 readVersion = -1;
        bool reused = false;     // the last pass's answer: nothing read or done
    };
    // The moment the timer should fire next for the rows not on the alert
    // list: an owed alert's due moment (past) before any alert still to
    // come; null when none is left within the days looked at. Reads the
    // table once.
    CatchUp nextAlertPass(const QDateTime &now, int lateWindowMins);

    // Every alert passed unserved at now (CMissedReminders::decide): owed
    // ones go on the alert list unless their row is listed already, ones
    // too old are marked served and kept in the missed list, all in one
    // transaction; the next alert is found from the same read. Or the last
    // pass's answer (reused) when it stands for a catch-up at now. The
    // answer is kept, its next alert included (the delivered entries' later
    // ones from the rows the pass read); next is set when needsNext, else
    // lastNext gives it. What a catch-up committed is checkpointed into the
    // file.
    CatchUp catchUp(const QDateTime &now, int lateWindowMins, bool needsNext);
    // The next alert of the last catch-up, its delivered rows judged as the
    // list and file stood after it: asked right after it, or while it stands.
    QDateTime lastNext();
    // nextAlertPass, or the last pass's answer (reused) when it stands.
    CatchUp nextAlert(const QDateTime &now, int lateWindowMins);
    // A write since the connection's change count before, known to change
    // nothing the pass reads, leaves the kept answer standing.
    void keepAnswerOver(quint64 before);

private:
    // One read of the rows that can still alert: take puts the owed ones on
    // the list and marks the old ones served; either way the next alert.
    // The delivered rows, as read, go to delivered when it is given, and
    // next is then without their later alerts.
    CatchUp pass(const QDateTime &now, int lateWindowMins, bool take, QVector<CEvent *> *delivered = nullptr);
    // Judges rows delivered at now beside their entries, for the next alert
    // after best, and deletes them.
    void judgeAsListed(QVector<CEvent *> &rows, const QDateTime &now, int lateWindowMins, QDateTime *best) const;
    // Sets evt's served markers as answering its listed entries will set
    // them; false when none is listed.
    bool settleAsAnswered(CEvent *evt) const;

    // What the pass reads of the alert list's entries: each one's row, kind,
    // moments and due moment.
    struct Judged {
        int id = -1; // -1: an entry that is no event
        int repeatSet = 0;
        QDate remindDate, startDate;
        QTime remindTime, startTime;
        QDateTime due;
        bool operator==(const Judged &o) const
        {
            return id == o.id && repeatSet == o.repeatSet && remindDate == o.remindDate && remindTime == o.remindTime
                   && startDate == o.startDate && startTime == o.startTime && due == o.due;
        }
        bool operator!=(const Judged &o) const { return !(*this == o); }
    };
    QVector<Judged> listedAsJudged() const;
    // Whether a pass at now would give what the last one gave; a catch-up
    // needs a catch-up's.
    bool lastPassStands(const QDateTime &now, bool take, int lateWindowMins);
    void keepPass(const QDateTime &now, bool take, int lateWindowMins, const CatchUp &done);

    CEvtStore &m_store;
    CEvtAlertList &m_alertList; // the list the owed alerts go on

    // The last pass's answer.
    struct LastPass {
        bool kept = false;
        bool took = false; // a catch-up: its owed alerts are on the list
        bool delivered = false; // a catch-up that put entries on the list
        QDateTime at;
        QDateTime next;
        int lateWindowMins = 0;
        quint64 changeCount = 0;
        qint64 dataVersion = -1;
        QVector<Judged> listed; // listedAsJudged at the pass
    };
    LastPass m_last;
    // The last catch-up's delivered rows as it read them, not yet judged.
    QVector<CEvent *> m_delivered;
};

#endif
