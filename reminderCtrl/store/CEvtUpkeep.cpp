/*
 * Keeps the event table from filling with the past: it marks one-time events overdue a day after
 * their start, deletes old ones together with repeating series that have ended, and can write an
 * event list to the debug log. The settings clean-up takes only one-time events already marked
 * overdue, so the marking has to run before it; the other clean-up judges them by start date
 * alone. Both pass ended series to one helper. A settings clean-up that did not commit leaves its
 * month count behind for the retry.
 */
#include "CEvtUpkeep.h"

#include "CClock.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CSqlStatement.h"
#include "CSyncQuietScope.h"
#include "ReminderLog.h"

#include <memory>

CEvtUpkeep::CEvtUpkeep(CEvtStore &store)
    : m_store(store)
{
}

// Compares each one-time event's start with curDate at the present time of day, less one day. With
// curDate 10 March and the clock at 14:00:00 the limit is 9 March 14:00:00: a start at 13:59:59
// that day is marked, one at 14:00:00 is not yet.
bool CEvtUpkeep::checkEvtInDBAndSetOverdue(const QDate &curDate)
{
    CDbConnection &db = m_store.db();
    const QDateTime limit = QDateTime(curDate, CClock::timeOfDay()).addDays(-1);
    if (db.read(QStringLiteral("select * from evtListTable where repeatSet='0'")) != 0) {
        qCDebug(lcReminder, "%s",
                "CEvtManage::checkEvtInDBAndSetOverdue()-->>read evt where repeat = EVERY_NEVER from db false");
        return false;
    }
    // Writes leave the read result in place, so the walk can update as it
    // goes. The marks land together or not at all, in one commit.
    std::unique_ptr<CDbConnection::Transaction> marks;
    for (int r = 1; r <= db.rows(); ++r) {
        const QDateTime start =
            CEvtRecord::parseDateTime(db.cell(r, CEvtRecord::StartDate), db.cell(r, CEvtRecord::StartTime));
        // A start that does not parse, or an invalid curDate, marks nothing. The count runs from
        // start to limit, so it is negative for an event that starts after the limit.
        if (!start.isValid() || !limit.isValid() || start.secsTo(limit) < 1)
            continue;
        // Opened at the first row to mark, so a pass that finds none has nothing to commit.
        if (!marks)
            marks.reset(new CDbConnection::Transaction(db));
        const QString sql = CSqlStatement::fill(QStringLiteral("update evtListTable set isOverdue='1' where id = %1;"),
                                                {QString::number(CEvtRecord::parseInt(db.cell(r, CEvtRecord::Id)))});
        if (!marks->begun() || db.write(sql) != 0) {
            qCDebug(lcReminder, "%s", "CEvtManage::checkEvtInDBAndSetOverdue()-->>edit evt in db false");
            return false;
        }
    }
    if (marks && !marks->commit()) {
        qCDebug(lcReminder, "%s", "CEvtManage::checkEvtInDBAndSetOverdue()-->>edit evt in db false");
        return false;
    }
    return true;
}

// Counts a month as 30 days, not by the calendar, and ignores the overdue mark. With iMonth 1 and
// curDate 31 March, an event of 1 March is 30 days back and stays, while one of the last day of
// February goes. With iMonth 0 everything before curDate goes.
bool CEvtUpkeep::delEvtInDBDaysAgo(const QDate &curDate, int iMonth)
{
    // A negative count would reach into today and the future.
    if (iMonth < 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::delEvtInDBDaysAgo()-->>month count out of range");
        return false;
    }
    CDbConnection &db = m_store.db();
    CSyncQuietScope quiet(db); // the store's own clean-up: the server keeps it
    if (db.read(QStringLiteral("select * from evtListTable where repeatSet='0';")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::delEvtInDBDaysAgo()-->>read evt where repeat = EVERY_NEVER from db false");
        return false;
    }
    // Widened before the multiplication, as a large month count times 30 would overflow an int.
    const qint64 limitDays = qint64(iMonth) * 30;
    // Every row the clean-up takes goes in one commit, or none does.
    CDbConnection::Transaction cleanUp(db);
    for (int r = 1; r <= db.rows(); ++r) {
        const QDate start = CEvtRecord::parseDate(db.cell(r, CEvtRecord::StartDate));
        if (!start.isValid() || !curDate.isValid() || start.daysTo(curDate) <= limitDays)
            continue;
        const QString sql = CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"),
                                                {QString::number(CEvtRecord::parseInt(db.cell(r, CEvtRecord::Id)))});
        if (!cleanUp.begun() || db.write(sql) != 0) {
            qCDebug(lcReminder, "%s", "CEvtManage::delEvtInDBDaysAgo()-->>delete evt from db false");
            return false;
        }
    }
    // Has to follow the walk: it reads over the same connection, which would replace the rows the
    // loop goes through. The boundary is the loop's own, so a series that ended exactly limitDays
    // ago stays too.
    if (curDate.isValid() && !deleteEndedBefore(curDate.addDays(-limitDays), "CEvtManage::delEvtInDBDaysAgo()"))
        return false;
    if (cleanUp.begun() && !cleanUp.commit()) {
        qCDebug(lcReminder, "%s", "CEvtManage::delEvtInDBDaysAgo()-->>delete evt from db false");
        return false;
    }
    return true;
}

// Works by calendar months and keeps the cut-off day itself. A count outside 0 to 12 is refused
// and leaves a waiting clean-up as it was. The outcome is not returned but kept in
// m_pendingCleanUpMonths.
void CEvtUpkeep::DelSettingsOverDueEvent(int iMonth)
{
    CSyncQuietScope quiet(m_store.db()); // the store's own clean-up: the server keeps it
    if (iMonth < 0 || iMonth > 12) {
        qCDebug(lcReminder, "%s", "CEvtManage::DelSettingsOverDueEvent()-->>month count out of range");
        return;
    }
    // Same day of the month iMonth months back; a day the target month lacks
    // becomes its last day (31 March, one month: 29 or 28 February).
    const QDate today = CClock::today();
    int year = today.year();
    int month = today.month() - iMonth;
    // One step back is enough because iMonth is at most 12: January 2024 less 3 gives -2, which
    // becomes October 2023, and December less 12 gives 0, which becomes December of the year
    // before.
    if (month < 1) {
        month += 12;
        --year;
    }
    const QDate first(year, month, 1);
    const QDate cutOff(year, month, qMin(today.day(), first.daysInMonth()));
    const QString sql = CSqlStatement::fill(
        QStringLiteral("delete from evtListTable where repeatSet='0' and isOverdue = '1' and startDate < '%1'"),
        {CEvtRecord::dateText(cutOff)});
    // The one-time events and the ended series go together, or wait
    // together for the next chance.
    CDbConnection::Transaction cleanUp(m_store.db());
    // begun() is asked first, so the delete is not run without its transaction.
    const bool failed = !cleanUp.begun() || m_store.db().read(sql) != 0;
    if (failed)
        qCDebug(lcReminder, "%s", "CEvtManage::DelSettingsOverDueEvent()-->>read evt where repeat = EVERY_NEVER from db false");
    // A clean-up the database refused is tried again at the next chance.
    const bool endedFailed = failed || !deleteEndedBefore(cutOff, "CEvtManage::DelSettingsOverDueEvent()");
    const bool committed = !failed && !endedFailed && cleanUp.commit();
    // -1 means nothing waits. What is kept is the month count and not the date, so a retry works
    // out its cut-off from the day it runs on.
    m_pendingCleanUpMonths = committed ? -1 : iMonth;
}

// True only when a clean-up was waiting and has now committed; false when none was waiting as well
// as when it failed again and still waits.
bool CEvtUpkeep::retryPendingCleanUp()
{
    if (m_pendingCleanUpMonths < 0)
        return false;
    DelSettingsOverDueEvent(m_pendingCleanUpMonths);
    return m_pendingCleanUpMonths < 0;
}

// Loads the series first because endedSeries picks from the changes held in memory. It deletes
// just the event row; the trigger on the event table removes the series rows with it. It opens no
// transaction and relies on the caller's.
bool CEvtUpkeep::deleteEndedBefore(const QDate &cutOff, const char *operation)
{
    CSyncQuietScope quiet(m_store.db()); // the store's own clean-up: the server keeps it
    // A series that has ended is past like a one-time event of its last day.
    m_store.loadSeries();
    const QString failed = QLatin1String(operation) + QStringLiteral("-->>read ended series from db false");
    for (const CEvtStore::Ended &e : m_store.endedSeries(qPrintable(failed))) {
        // The list is sorted by last day, so the first series at or past cutOff ends the search.
        // The last day includes the length of the final occurrence: one starting 30 June and
        // spanning 2 days more ends 2 July, so it stays for a cut-off of 2 July and goes for 3
        // July.
        if (e.lastDay >= cutOff)
            break;
        if (m_store.db().write(CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"),
                                                   {QString::number(e.id)}))
            != 0) {
            qCDebug(lcReminder, "%s-->>delete ended series from db false", operation);
            return false;
        }
    }
    return true;
}

void CEvtUpkeep::printEvtListForTest(const QList<QObject *> *list)
{
    // Every alert passes here; with the category off its lines are not built.
    if (!list || !lcReminder().isDebugEnabled())
        return;
    const QString p = QStringLiteral("CEvtManage::printEvtListForTest()-->>");
    const QString end = QStringLiteral("-->>");
    auto line = [](const QString &text) { qCDebug(lcReminder).noquote() << text; };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    for (int i = 0; i < list->size(); ++i) {
        CEvent *evt = qobject_cast<CEvent *>(list->at(i));
        // Entries that are null or no CEvent are passed over without renumbering, so the printed
        // index is the position in the list.
        if (!evt)
            continue;
        const QDateTime again = evt->getRemindAgainDateTime();
        line(p + QStringLiteral("list.at(") + QString::number(i) + QStringLiteral("):-->>"));
        line(p + QStringLiteral("evt.IndexOfEvtInDB:") + QString::number(evt->getIndexOfEvtInDB()) + end);
        line(p + QStringLiteral("evt.title:"));
        line(evt->getEvtTitle());
        line(p + QStringLiteral("evt.content:"));
        line(evt->getEvtContent());
        line(p + QStringLiteral("evt.remindDateTime:")
             + evt->getRemindDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + end);
        line(p + QStringLiteral("evt.startDateTime:")
             + evt->getStartDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + end);
        line(p + QStringLiteral("evt.IsOverdue:") + flag(evt->getIsOverdue()) + end);
        line(p + QStringLiteral("evt.IsTriggered:") + flag(evt->getIsTriggered()) + end);
        line(p + QStringLiteral("evt.AlartMinsBeforeEvt:") + QString::number(evt->getAlartMinsBeforeEvt()) + end);
        line(p + QStringLiteral("evt.RepeatSet:") + QString::number(evt->getRepeatSet()) + end);
        line(p + QStringLiteral("evt.TriggeredDate:")
             + evt->getTriggeredDateOfRepeatEvt().toString(QStringLiteral("yyyy-MM-dd")) + end);
        line(p + QStringLiteral("evt.AgainRemindDate:") + again.date().toString(QStringLiteral("yyyy-MM-dd")) + end);
        line(p + QStringLiteral("evt.AgainRemindTime:") + again.time().toString(QStringLiteral("hh:mm:ss")) + end);
        line(p + QStringLiteral("evt.StartDateOfEveryXEvt:")
             + evt->getStartDateOfRepeatEvt().toString(QStringLiteral("yyyy-MM-dd")) + end);
    }
}
