#include "CAlertPass.h"

#include "CDueReminder.h"
#include "CEvent.h"
#include "CEvtAlertList.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CEvtText.h"
#include "CMissedList.h"
#include "CMissedReminders.h"
#include "CMonthMarks.h"
#include "ReminderLog.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// Whether every alert of evt still to come after now lies at or after best:
// each lies on today or a later day at its remind or again-remind time of
// day, compared as the stored texts compare.
bool cannotComeBefore(const CEvent &evt, const QDateTime &now, const QDateTime &best)
{
    if (!best.isValid() || best.date() > now.date())
        return false;
    QTime earliest = evt.remindTime();
    const QTime again = evt.againTime();
    if (again.isValid() && (!earliest.isValid() || again < earliest))
        earliest = again;
    return earliest.isValid() && best.date() == now.date() && earliest >= best.time();
}

// Takes the earliest alert to come or owed, of a row not waiting on the
// list, into best.
void offerNext(const CEvent &evt, const QDateTime &now, bool listed, QDateTime moment, QDateTime *best)
{
    if (listed)
        return;
    // An alert to come is today or later at the remind or again-remind time
    // of day: a row that cannot come before the best found is not asked.
    if (!moment.isValid() && !cannotComeBefore(evt, now, *best))
        moment = CMissedReminders::nextAfter(evt, now).due;
    if (moment.isValid() && (!best->isValid() || moment < *best))
        *best = moment;
}

// Where the pass's read puts each column of the table; -1: not read.
const signed char kRuleColumns[CEvtRecord::ColumnCount] = {
    0, 1, -1, 2, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, -1, -1, -1, -1,
};

// The pass's read: the rows that can still alert (a one-time row once
// served is never due again) with the columns the rules read, and the rows
// of the month marks' read, whose cells it gives beside them: bit 1 of the
// last column marks a row of the pass, bit 2 a row of the marks, then the
// marks' two tests and the byte of a weekly row's one-character weekday
// text (the only kind that reads it), each as CMonthMarks::kRead has it.
const char kPassRead[] =
    "select id, title, remindDate, remindTime, startDate, startTime, isTriggered,"
    " remindMins, repeatSet, triggeredDate, againRemindDate, againRemindTime,"
    " (case when repeatSet <> '0' or isTriggered <> '1' then 1 else 0 end)"
    " + (case when repeatSet in ('0', '1', '2', '3', '4', '5', '6') and startDate is not null then 2"
    " + (case when typeof(startDate) = 'text' and length(cast(startDate as blob)) = 8 then 4 else 0 end)"
    " + (case when endDate > startDate and length(endDate) = 8 then 8 else 0 end)"
    " + (case when repeatSet = '2' and typeof(weekNum) = 'text' and length(cast(weekNum as blob)) = 1"
    " then 16 * unicode(weekNum) else 0 end) else 0 end)"
    " from evtListTable where repeatSet <> '0' or isTriggered <> '1'"
    " or (repeatSet in ('0', '1', '2', '3', '4', '5', '6') and startDate is not null);";
constexpr int kPassFlags = 12;
enum PassFlag { RowOfPass = 1, RowOfMarks = 2, EightBytesOfStart = 4, Spanning = 8, WeekdayShift = 4 };

// Rows one catch-up update marks served.
constexpr int kRowsPerUpdate = 200;

} // namespace

CAlertPass::CAlertPass(CEvtStore &store, CEvtAlertList &alertList)
    : m_store(store)
    , m_alertList(alertList)
{
}

bool CAlertPass::settleAsAnswered(CEvent *evt) const
{
    const QList<QObject *> &entries = m_alertList.alertEntries();
    bool found = false;
    const int id = evt->getIndexOfEvtInDB();
    for (int i = 0; i < entries.size(); ++i) {
        auto *shown = qobject_cast<CEvent *>(entries.at(i));
        if (!shown || shown->getIndexOfEvtInDB() != id)
            continue;
        found = true;
        if (evt->getRepeatSet() == CEvent::EVERY_NEVER) {
            evt->setIsTriggered(true);
            continue;
        }
        QTime time;
        const QDate day = CDueReminder::servedMomentOf(*shown, m_alertList.alertExtraAt(i).dueMoment.date(), &time);
        const QDate served = evt->getTriggeredDateOfRepeatEvt();
        if (!CDueReminder::hasChangedOccurrences(*evt)) {
            if (!served.isValid() || day > served)
                evt->setTriggeredDateOfRepeatEvt(day);
        } else if (!served.isValid() || day > served
                   || (day == served && evt->servedTimeOfRepeatEvt().isValid() && time > evt->servedTimeOfRepeatEvt())) {
            evt->setServedUpTo(day, time);
        }
        evt->resetRemindAgain();
    }
    return found;
}

CAlertPass::CatchUp CAlertPass::nextAlertPass(const QDateTime &now, int lateWindowMins)
{
    return pass(now, lateWindowMins, false);
}

void CAlertPass::judgeAsListed(QVector<CEvent *> &rows, const QDateTime &now, int lateWindowMins,
                               QDateTime *best) const
{
    // Delivering writes nothing to a row: what a pass at now would read of
    // it is what the delivering pass read, judged beside its new entry.
    for (CEvent *evt : qAsConst(rows)) {
        const bool answeredAlike = settleAsAnswered(evt);
        const CMissedReminders::Decision d = CMissedReminders::decide(*evt, now, lateWindowMins);
        const bool deliver = d.action == CMissedReminders::Deliver;
        offerNext(*evt, now, answeredAlike && deliver && m_alertList.isListedAt(*evt, d.due),
                  deliver ? d.due : QDateTime(), best);
        delete evt;
    }
    rows.clear();
}

QDateTime CAlertPass::lastNext()
{
    judgeAsListed(m_delivered, m_last.at, m_last.lateWindowMins, &m_last.next);
    return m_last.next;
}

CAlertPass::~CAlertPass()
{
    qDeleteAll(m_delivered);
}

CAlertPass::CatchUp CAlertPass::pass(const QDateTime &now, int lateWindowMins, bool take,
                                     QVector<CEvent *> *delivered)
{
    CatchUp result;
    if (!now.isValid()) {
        qCDebug(lcReminder, "%s",
                take ? "CEvtManage::catchUpMissedReminders()-->>invalid moment, nothing taken"
                     : "CEvtManage::getNextAlertDateTime()-->>invalid moment, nothing found");
        return result;
    }
    CDbConnection &db = m_store.db();
    // What is read, decided and marked holds together under one write lock,
    // and the marks land in one commit: one set of syncs instead of one a
    // row. Without the lock the owed alerts are still listed; marking the
    // old ones waits for the next pass.
    const bool locked = take && db.begin();
    if (take && !locked)
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>begin transaction false, nothing marked served");
    CDbConnection::Snapshot snapshot(db);
    const bool seriesLoaded = m_store.loadSeries();
    const qint64 version = seriesLoaded ? db.dataVersion() : -1;
    // Each cell read is copied once more by the platform: only the columns
    // the rules read (the others decode as empty); an owed entry is read
    // whole by its id.
    if (db.read(QLatin1String(kPassRead)) != 0) {
        qCDebug(lcReminder, "%s",
                take ? "CEvtManage::catchUpMissedReminders()-->>read evt from db false"
                     : "CEvtManage::getNextAlertDateTime()-->>read evt from db false");
        if (locked)
            db.rollback();
        return result;
    }
    QList<CEvent *> events;
    QVector<int> rowOfEvent; // the row of the read each event came from
    QVector<CMonthMarks::Row> markRows;
    events.reserve(db.rows());
    rowOfEvent.reserve(db.rows());
    markRows.reserve(db.rows());
    for (int r = 1; r <= db.rows(); ++r) {
        const int flags = CEvtRecord::parseInt(db.cell(r, kPassFlags));
        if (flags & RowOfMarks) {
            CMonthMarks::Row row;
            row.id = CEvtRecord::parseInt(db.cell(r, 0));
            row.repeatSet = db.cell(r, 8);
            row.startDate = db.cell(r, 4);
            row.weekdayByte = flags >> WeekdayShift;
            row.plainStart = CMonthMarks::plainStartCell(db.cell(r, 4), flags & EightBytesOfStart);
            row.spanning = flags & Spanning;
            markRows.append(std::move(row));
        }
        if (flags & RowOfPass) {
            events.append(m_store.decode(db.result(), r * db.columns(), kRuleColumns));
            rowOfEvent.append(r);
        }
    }
    struct Owed {
        CEvent *evt;
        CEvtListExtra extra;
    };
    QVector<Owed> owed;
    // The delivered rows as read: once their entries are listed they are
    // judged again for the next alert, as a pass after this one would.
    QVector<CEvent *> asListed;
    QVector<CMissedList::Group> kept;
    QVector<CEvtRecord::Served> served;
    QStringList lines;
    auto keepMissed = [&](const CEvent &evt, const CMissedReminders::Decision &d, bool withDue, const QString &line) {
        CMissedList::Group g;
        g.eventId = evt.getIndexOfEvtInDB();
        g.title = evt.getEvtTitle();
        g.oneTime = evt.getRepeatSet() == CEvent::EVERY_NEVER;
        g.line = line;
        if (withDue)
            g.due.append(qMakePair(d.due.date(), d.due.time()));
        g.due += d.earlier;
        g.alsoMissed = d.earlierMissed - d.earlier.size();
        kept.append(g);
        lines << line;
    };
    for (int e = 0; e < events.size(); ++e) {
        CEvent *evt = events.at(e);
        // An entry on the list waits for its answer: the row is judged as
        // it will stand once answered, so that a later alert of the same
        // event (its regular one after a missed snooze) still comes at its
        // own time, beside the entry.
        const bool answeredAlike = settleAsAnswered(evt);
        const CMissedReminders::Decision d = CMissedReminders::decide(*evt, now, lateWindowMins);
        const bool listed = answeredAlike && d.action == CMissedReminders::Deliver && m_alertList.isListedAt(*evt, d.due);
        if (take && d.action == CMissedReminders::Deliver && !listed) {
            asListed.append(m_store.decode(db.result(), rowOfEvent.at(e) * db.columns(), kRuleColumns));
            evt->setRemindAgainDateTime(d.due);
            evt->setOriginalOccurrence(d.original);
            evt->setStartDateOfRepeatEvtBy(d.occurrence);
            CEvtListExtra extra;
            extra.dueMoment = d.due;
            extra.isLate = d.late;
            owed.append({evt, extra});
            // The older alerts a repeating event's latest one stands for
            // are not shown: they are counted and kept.
            if (d.earlierMissed > 0 && locked)
                keepMissed(*evt, d, false,
                           QStringLiteral("\"%1\" %2 before %3")
                               .arg(evt->getEvtTitle(), QString::number(d.earlierMissed),
                                    CMissedReminders::dueText(d.due)));
            continue;
        }
        QDateTime moment;
        if (take && d.action == CMissedReminders::MarkServed && locked) {
            // Served as acknowledging it would have served it.
            evt->setOriginalOccurrence(d.original);
            evt->setStartDateOfRepeatEvtBy(d.occurrence);
            evt->setRemindAgainDateTime(d.due);
            const QString line = CMissedReminders::describe(*evt, d);
            qCDebug(lcReminder).noquote() << QStringLiteral("CEvtManage::catchUpMissedReminders()-->>missed %1").arg(line);
            CEvtRecord::Served mark{evt->getIndexOfEvtInDB(), QDate(), QTime(), CDueReminder::hasChangedOccurrences(*evt)};
            if (evt->getRepeatSet() != CEvent::EVERY_NEVER)
                mark.day = CDueReminder::servedMomentOf(*evt, now.date(), &mark.time);
            served.append(mark);
            keepMissed(*evt, d, true,
                       d.earlierMissed > 0 ? line + QStringLiteral(" and %1 earlier").arg(d.earlierMissed) : line);
            // As the row will stand, for the next alert.
            if (evt->getRepeatSet() == CEvent::EVERY_NEVER)
                evt->setIsTriggered(true);
            else if (mark.withTime)
                evt->setServedUpTo(mark.day, mark.time);
            else
                evt->setTriggeredDateOfRepeatEvt(mark.day);
            evt->resetRemindAgain();
        } else if (d.action == CMissedReminders::Deliver) {
            moment = d.due;
        }
        // A listed entry waits for its answer; the timer must not repeat it.
        offerNext(*evt, now, listed, moment, &result.next);
        delete evt;
    }
    std::stable_sort(owed.begin(), owed.end(),
                     [](const Owed &a, const Owed &b) { return a.extra.dueMoment < b.extra.dueMoment; });
    // The columns the pass did not read, for them all in one statement, in
    // the pass's lock or snapshot: with them each entry is its whole row.
    if (!owed.isEmpty()) {
        QStringList ids;
        for (const Owed &o : qAsConst(owed))
            ids << QString::number(o.evt->getIndexOfEvtInDB());
        if (db.read(QStringLiteral("select id, content, isOverdue, eventType, endDate, endTime from evtListTable"
                                   " where id in (")
                    + ids.join(QLatin1Char(',')) + QStringLiteral(");"))
            != 0)
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read evt by id from db false");
        QHash<int, int> rowOf;
        for (int r = 1; r <= db.rows(); ++r)
            rowOf.insert(CEvtRecord::parseInt(db.cell(r, 0)), r);
        for (const Owed &o : qAsConst(owed)) {
            // Without them it is shown with what the pass read.
            const int r = rowOf.value(o.evt->getIndexOfEvtInDB());
            if (r == 0)
                continue;
            // As the decoder reads these columns.
            o.evt->setEvtContent(CEvtText::fromCell(db.cell(r, 1)));
            o.evt->setIsOverdue(std::strcmp(db.cell(r, 2), "1") == 0);
            o.evt->setEventType(CEvtRecord::parseInt(db.cell(r, 3)));
            o.evt->setEndMoment(CEvtRecord::parseDate(db.cell(r, 4)), CEvtRecord::parseTime(db.cell(r, 5)));
        }
    }
    for (const Owed &o : qAsConst(owed)) {
        // With all its columns: a changed occurrence shows its own.
        CDueReminder::standFor(*o.evt, o.evt->getOriginalOccurrence(), o.evt->getStartDateOfRepeatEvt());
        m_alertList.appendEntry(o.evt, o.extra);
    }
    if (delivered)
        *delivered = std::move(asListed);
    else
        judgeAsListed(asListed, now, lateWindowMins, &result.next);
    if (locked) {
        CMissedList missedList(db);
        // What an unanswered alert stood for at an earlier boot is kept already.
        bool ok = kept.isEmpty() || missedList.dropKept(&kept) >= 0;
        // Under the lock no row read can have gone: no need to ask each
        // update whether it changed one.
        for (int i = 0; ok && i < served.size(); i += kRowsPerUpdate)
            ok = db.write(CEvtRecord::servedStatements(served.mid(i, kRowsPerUpdate))) == 0;
        ok = ok && missedList.add(kept);
        if (served.isEmpty() && kept.isEmpty()) {
            db.rollback(); // nothing written: no commit to sync
            result.readVersion = version;
        } else if (ok && db.commit()) {
            result.readVersion = version;
            result.wrote = !served.isEmpty();
            result.committed = true;
            result.missed = CMissedList::countOf(kept);
            result.missedLines = lines;
        } else {
            // All or nothing: the rows stay unserved for the next pass.
            if (!served.isEmpty())
                qCDebug(lcReminder, "%s", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false");
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>write to db false, nothing marked served");
            db.rollback();
        }
    }
    if (!take)
        result.readVersion = version;
    // The served marks and the missed list change no column the marks read.
    m_store.keepMarkRows(std::move(markRows), db.changeCount(), version);
    result.delivered = owed.size();
    return result;
}

CAlertPass::CatchUp CAlertPass::catchUp(const QDateTime &now, int lateWindowMins, bool needsNext)
{
    if (lastPassStands(now, true, lateWindowMins)) {
        CatchUp kept;
        kept.reused = true;
        kept.next = m_last.next;
        return kept;
    }
    // The delivered rows' later alerts are judged once asked for (the
    // timer first announces the entries), as the list stands after the pass.
    QVector<CEvent *> delivered;
    CatchUp done = pass(now, lateWindowMins, true, &delivered);
    // What the catch-up wrote reaches the one file that is kept and copied.
    if (done.committed)
        m_store.db().checkpoint();
    keepPass(now, true, lateWindowMins, done);
    m_last.delivered = done.delivered > 0;
    m_delivered = std::move(delivered);
    if (needsNext)
        done.next = lastNext();
    return done;
}

CAlertPass::CatchUp CAlertPass::nextAlert(const QDateTime &now, int lateWindowMins)
{
    if (lastPassStands(now, false, lateWindowMins)) {
        CatchUp kept;
        kept.reused = true;
        kept.next = m_last.next;
        return kept;
    }
    const CatchUp done = nextAlertPass(now, lateWindowMins);
    keepPass(now, false, lateWindowMins, done);
    return done;
}

void CAlertPass::keepAnswerOver(quint64 before)
{
    if (m_last.kept && m_last.changeCount == before)
        m_last.changeCount = m_store.db().changeCount();
}

bool CAlertPass::lastPassStands(const QDateTime &now, bool take, int lateWindowMins)
{
    const LastPass &p = m_last;
    // What the pass judged is the file, the late window and the listed
    // entries.
    if (!p.kept || (take && !p.took) || !now.isValid() || now.date() != p.at.date()
        || p.lateWindowMins != lateWindowMins || p.listed != listedAsJudged())
        return false;
    CDbConnection &db = m_store.db();
    if (p.changeCount != db.changeCount() || p.dataVersion != db.dataVersion())
        return false;
    // All of it as it was: the delivered rows are judged as then.
    lastNext();
    // Before the next alert of the same day, nothing else comes due. A
    // catch-up that delivered stands for the timer's announcing take at
    // its own moment even when its next alert is owed already.
    return (now >= p.at && (!p.next.isValid() || now < p.next)) || (take && p.delivered && now == p.at);
}

QVector<CAlertPass::Judged> CAlertPass::listedAsJudged() const
{
    // The stored texts' dates and times: no local moment is built.
    QVector<Judged> out;
    const QList<QObject *> &entries = m_alertList.alertEntries();
    out.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        Judged j;
        if (const auto *e = qobject_cast<const CEvent *>(entries.at(i))) {
            j.id = e->getIndexOfEvtInDB();
            j.repeatSet = e->getRepeatSet();
            j.remindDate = e->remindDate();
            j.remindTime = e->remindTime();
            j.startDate = e->startDate();
            j.startTime = e->startTime();
            j.due = m_alertList.alertExtraAt(i).dueMoment;
        }
        out << j;
    }
    return out;
}

void CAlertPass::keepPass(const QDateTime &now, bool take, int lateWindowMins, const CatchUp &done)
{
    qDeleteAll(m_delivered);
    m_delivered.clear();
    m_last.kept = done.readVersion >= 0;
    m_last.took = take;
    m_last.at = now;
    m_last.next = done.next;
    m_last.lateWindowMins = lateWindowMins;
    m_last.changeCount = m_store.db().changeCount();
    m_last.dataVersion = done.readVersion;
    m_last.listed = listedAsJudged();
    m_last.delivered = false;
}
