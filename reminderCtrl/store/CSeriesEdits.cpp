/*
 * Applies edits to one occurrence of a stored series, to an occurrence and those after it, or to
 * the whole series, and answers the duplicate and recent-title queries. Before writing, an edit
 * passes through seriesOccurrence, which reloads the series from the table and checks that the
 * given day belongs to it. A single-occurrence edit then writes one entry through the store's
 * series(), while splitting or rewriting a series groups its writes in one transaction. The public
 * edits hand their result to told, which emits the signal. All methods share the store's
 * connection and its last read result, so the order of reads matters.
 */
#include "CSeriesEdits.h"

#include "CClock.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CEvtText.h"
#include "CMissedReminders.h"
#include "CRepeatRule.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"
#include "SeriesChanges.h"

#include <memory>

CSeriesEdits::CSeriesEdits(CEvtStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_editor(store)
{
}

// Passes the result through, so a public edit can return it directly. The private following and
// wholeSeries do not call it themselves: changeFollowing that falls through to wholeSeries still
// emits the signal here only once.
bool CSeriesEdits::told(bool stored)
{
    if (stored)
        emit evtDBChanged();
    return stored;
}

bool CSeriesEdits::readStoredRow(const CEvent &evt, const char *operation)
{
    CDbConnection &db = m_store.db();
    // A failed read gives a nonzero code, while an id that is no longer in the table gives a good
    // read with no rows, so both are tested.
    if (db.read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id = %1;"),
                                    {QString::number(evt.getIndexOfEvtInDB())}))
            != 0
        || db.rows() < 1) {
        qCDebug(lcReminder, "CSeriesEdits::%s()-->>read evt by id from db false", operation);
        return false;
    }
    return true;
}

bool CSeriesEdits::seriesOccurrence(CEvent *evt, const QDate &occurrence, const char *operation, CRepeatRule *rule,
                                    SeriesChanges *changes)
{
    // This first test uses the object and costs no read. The kind is tested again below on the
    // stored row, because the object may differ from what the table holds.
    if (!evt || evt->getRepeatSet() == CEvent::EVERY_NEVER || !occurrence.isValid()) {
        qCDebug(lcReminder, "CSeriesEdits::%s()-->>no repeating event or no occurrence", operation);
        return false;
    }
    // The stored row, not the object: a listed occurrence that was moved
    // shows its own start.
    CDbConnection &db = m_store.db();
    if (!readStoredRow(*evt, operation))
        return false;
    // Row 1 is the first data row. The cells are parsed into values here, before changesOf runs,
    // so nothing further down depends on the connection still holding this row.
    const QDateTime start = CEvtRecord::parseDateTime(db.cell(1, CEvtRecord::StartDate), db.cell(1, CEvtRecord::StartTime));
    const QDateTime end = CEvtRecord::parseDateTime(db.cell(1, CEvtRecord::EndDate), db.cell(1, CEvtRecord::EndTime));
    const int kind = CEvtRecord::parseInt(db.cell(1, CEvtRecord::RepeatSet));
    if (kind == CEvent::EVERY_NEVER) {
        qCDebug(lcReminder, "CSeriesEdits::%s()-->>no repeating event or no occurrence", operation);
        return false;
    }
    if (!m_store.series().changesOf(evt->getIndexOfEvtInDB(), changes))
        return false;
    // The number of later days an occurrence reaches into: a start on 1 May with an end on 3 May
    // gives 2. An end before the start gives 0 rather than a negative span.
    const int span = int(qMax<qint64>(0, start.date().daysTo(end.date())));
    *rule = CRepeatRule(kind, start.date(), start.time())
                .withChanges(QSharedPointer<const SeriesChanges>::create(*changes), span);
    // The rule already carries the stored changes at this point, so the day is judged against the
    // series as edited so far, not against the bare repeat kind.
    if (!rule->standsOn(occurrence)) {
        qCDebug(lcReminder, "CSeriesEdits::%s()-->>%s is no occurrence of the series", operation,
                qPrintable(occurrence.toString(Qt::ISODate)));
        return false;
    }
    return true;
}

bool CSeriesEdits::skipOccurrence(CEvent *evt, QDate occurrence)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!seriesOccurrence(evt, occurrence, "skipOccurrence", &rule, &changes))
        return false;
    // The rule and changes filled above are not needed for the write; the call matters for its
    // check. The skip is stored under the day the rule gives, which stays the key even if the
    // occurrence was moved.
    if (!m_store.series().addSkip(evt->getIndexOfEvtInDB(), occurrence)) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::skipOccurrence()-->>write evtSeriesTable false");
        return false;
    }
    return told(true);
}

bool CSeriesEdits::changeOccurrence(CEvent *evt, QDate occurrence, CEvent *changed)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!changed || !changed->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeOccurrence()-->>no changed occurrence with a start");
        return false;
    }
    // Both tests come before any write, and the text test comes first because it needs no read of
    // the series.
    if (!CEvtEditor::isStorableText(changed->getEvtTitle(), changed->getEvtContent(), "CSeriesEdits::changeOccurrence")
        || !seriesOccurrence(evt, occurrence, "changeOccurrence", &rule, &changes))
        return false;
    SeriesOverride o;
    o.start = changed->getStartDateTime();
    // Without a valid end the occurrence gets zero length, ending at its start.
    o.end = changed->getEndDateTime().isValid() ? changed->getEndDateTime() : o.start;
    o.title = changed->getEvtTitle();
    o.content = changed->getEvtContent();
    const QDateTime remind = changed->getRemindDateTime();
    // The lead follows from the reminder moment when there is one: a start at 10:00 with a
    // reminder at 09:45 is 900 seconds, so 15 minutes. Part minutes are dropped by the integer
    // division. Without a valid reminder the event's own lead field is used.
    o.alertMins = remind.isValid() ? int(remind.secsTo(o.start) / 60) : changed->getAlartMinsBeforeEvt();
    if (!m_store.series().setOverride(evt->getIndexOfEvtInDB(), occurrence, o)) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeOccurrence()-->>write evtSeriesTable false");
        return false;
    }
    return told(true);
}

bool CSeriesEdits::changeFollowing(CEvent *evt, QDate occurrence, CEvent *changed)
{
    if (!changed) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeFollowing()-->>no changed event");
        return false;
    }
    return told(following(evt, occurrence, changed));
}

bool CSeriesEdits::deleteFollowing(CEvent *evt, QDate occurrence)
{
    return told(following(evt, occurrence, nullptr));
}

bool CSeriesEdits::changeSeries(CEvent *evt, QDate occurrence, CEvent *changed)
{
    return told(wholeSeries(evt, occurrence, changed));
}

// Splits the series at occurrence: the stored row gets an earlier end, and changed, if given, is
// inserted as a row of its own. A null changed means delete, and then only the end and the
// clean-up of later entries are written. The result is returned without a signal, which is left to
// the callers.
bool CSeriesEdits::following(CEvent *evt, const QDate &occurrence, CEvent *changed)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!seriesOccurrence(evt, occurrence, "changeFollowing", &rule, &changes))
        return false;
    // From the first occurrence on is the whole series.
    const QDate first = rule.baseFirstDayFrom(QDate(1, 1, 1));
    if (occurrence <= first) {
        if (!changed)
            return m_editor.delEvtFromDB(evt);
        // changed shows the first occurrence, which may have been moved.
        return wholeSeries(evt, occurrence, changed);
    }
    // Checked before the transaction opens, so a new series that cannot be stored leaves the old
    // one uncut.
    if (changed
        && (!changed->getStartDateTime().isValid() || !CEvtEditor::isStorable(*changed, "CSeriesEdits::changeFollowing")))
        return false;
    // The occurrences before it count against a count end.
    int before = 0;
    // Counts the rule's days from the first up to, but not including, occurrence. An invalid day
    // means the rule has no further one and ends the loop.
    for (QDate d = first; d.isValid() && d < occurrence; d = rule.baseFirstDayFrom(d.addDays(1)))
        ++before;
    CDbConnection &db = m_store.db();
    const int id = evt->getIndexOfEvtInDB();
    if (!db.begin()) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeFollowing()-->>begin transaction false");
        return false;
    }
    // The new series is a new row: room is made for it as for any other.
    // Should the clean-up take the series being split, its end below
    // changes no row and nothing is kept.
    if (changed && !m_editor.makeRoom("CSeriesEdits::changeFollowing", "CSeriesEdits::changeFollowing()-->>write to db false")) {
        db.rollback();
        return false;
    }
    // For an occurrence on 20240610 the old series now ends on 20240609, and its entries for
    // 20240610 or later are deleted. The text comparison works because yyyyMMdd texts sort in date
    // order. The old count is passed on as it was.
    bool ok = m_store.series().setEnd(id, occurrence.addDays(-1), changes.count)
              && db.write(CSqlStatement::fill(
                     QStringLiteral("delete from evtSeriesTable where evtId = %1 and occurrence >= '%2';"),
                     {QString::number(id), CEvtRecord::dateText(occurrence)}))
                     == 0;
    if (ok && changed) {
        // With a count of 10 and a split at the fourth occurrence, before is 3 and the new series
        // gets 7. The floor of 1 keeps the result from reaching 0, which this code treats as
        // having no count.
        if (changes.count > 0)
            changed->setRepeatEnd(changed->getRepeatUntil(), qMax(1, changes.count - before));
        // Has to come before insertStatement, which builds the new row from changed.
        CEvtEditor::settleServed(*changed, CClock::now());
        ok = db.write(CEvtRecord::insertStatement(*changed)) == 0
             && (!changed->seriesChanges() || m_editor.writeSeriesOf(*changed, -1));
    }
    // A failed step skips the commit, and a failed commit also ends in the rollback, so the old
    // series is never left shortened without its continuation.
    if (!ok || !db.commit()) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeFollowing()-->>write to db false");
        db.rollback();
        return false;
    }
    return true;
}

// Compares the form with what it showed for this occurrence, and carries only the differences over
// to the stored series. The merged event is built in full and checked before the transaction
// starts. The row keeps its id, so this is an update and not a delete with an insert.
bool CSeriesEdits::wholeSeries(CEvent *evt, const QDate &occurrence, CEvent *changed)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!changed || !changed->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeSeries()-->>no changed event with a start");
        return false;
    }
    if (!seriesOccurrence(evt, occurrence, "changeSeries", &rule, &changes))
        return false;
    // The series as it stands.
    CDbConnection &db = m_store.db();
    // Read again because seriesOccurrence has used the connection since its own read, and decode
    // needs the whole row as the current result.
    if (!readStoredRow(*evt, "changeSeries"))
        return false;
    std::unique_ptr<CEvent> stored(m_store.decode(db.result(), db.columns()));
    const QDateTime start = stored->getStartDateTime();
    const QDateTime end = stored->getEndDateTime().isValid() ? stored->getEndDateTime() : start;
    if (!start.isValid()) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeSeries()-->>stored start is no moment");
        return false;
    }

    // The occurrence as the form showed it.
    QDateTime shownStart = QDateTime(occurrence, start.time());
    qint64 shownLength = start.secsTo(end);
    QString shownTitle = stored->getEvtTitle(), shownContent = stored->getEvtContent();
    int shownLead = stored->getAlartMinsBeforeEvt();
    if (const SeriesOverride *o = rule.changeOf(occurrence)) {
        shownStart = o->start;
        shownLength = o->end.isValid() ? o->start.secsTo(o->end) : 0;
        shownTitle = o->title;
        shownContent = o->content;
        shownLead = o->alertMins;
    }
    const QDateTime newStart = changed->getStartDateTime();
    const QDateTime newEnd = changed->getEndDateTime().isValid() ? changed->getEndDateTime() : newStart;
    const int changedLead = changed->getAlartMinsBeforeEvt();

    // The move is counted from the day shown, not from the series' start. If the series starts on
    // 1 June at 09:00 and its occurrence of 15 June is changed to 16 June at 10:00, the difference
    // is one day and the series now starts on 2 June at 10:00.
    const QDate day = start.date().addDays(shownStart.date().daysTo(newStart.date()));
    const QTime time = newStart.time() != shownStart.time() ? newStart.time() : start.time();
    const qint64 length = newStart.secsTo(newEnd) != shownLength ? newStart.secsTo(newEnd) : start.secsTo(end);
    const int lead = changedLead != shownLead ? changedLead : stored->getAlartMinsBeforeEvt();
    const QDateTime seriesStart(day, time);
    if (!seriesStart.isValid()) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeSeries()-->>the series' new start is no moment");
        return false;
    }

    CEvent series;
    series.setIndexOfEvtInDB(stored->getIndexOfEvtInDB());
    series.setEvtTitle(changed->getEvtTitle() != shownTitle ? changed->getEvtTitle() : stored->getEvtTitle());
    series.setEvtContent(changed->getEvtContent() != shownContent ? changed->getEvtContent() : stored->getEvtContent());
    // Taken without a comparison, unlike title and content, since an override holds no repeat kind
    // that the form could have shown.
    series.setRepeatSet(changed->getRepeatSet());
    series.setEventType(stored->getEventType());
    series.setAlartMinsBeforeEvt(lead);
    series.setStartDateTime(seriesStart);
    // A negative length, from an end before the start, is stored as zero.
    series.setEndDateTime(seriesStart.addSecs(qMax<qint64>(0, length)));
    // A lead of 15 puts the reminder 900 seconds before the start; with NO_ALERT the field holds
    // the start itself.
    series.setRemindDateTime(lead == CEvent::NO_ALERT ? seriesStart : seriesStart.addSecs(-qint64(lead) * 60));
    series.setRemindAgainDateTime(series.getRemindDateTime());
    // Served as it was: the edit owes no alert that has passed.
    series.setIsTriggered(stored->getIsTriggered());
    series.setTriggeredDateOfRepeatEvt(stored->getTriggeredDateOfRepeatEvt());
    const QDate servedWhenSaved = CMissedReminders::servedDayWhenSavedAt(series, CClock::now());
    // The served day only moves forward. A stored day that is invalid compares as earlier than a
    // valid one, so it is replaced too.
    if (servedWhenSaved.isValid() && servedWhenSaved > series.getTriggeredDateOfRepeatEvt())
        series.setTriggeredDateOfRepeatEvt(servedWhenSaved);
    if (changed->isSeriesEdited()) {
        series.setRepeatEnd(changed->getRepeatUntil(), changed->getRepeatCount());
        series.setAllDay(changed->isAllDay());
        series.setRepeatForm(changed->repeatInterval(), changed->repeatWeekdays(), changed->repeatMonthWeek(),
                             changed->repeatMonthLastDay());
    } else {
        series.setRepeatEnd(changes.until, changes.count);
        series.setAllDay(changes.allDay);
        series.setRepeatForm(changes.interval, changes.weekdays, changes.monthWeek, changes.monthLastDay);
    }
    if (!CEvtEditor::isStorable(series, "CSeriesEdits::changeSeries"))
        return false;
    // The outcome of begin is kept so that the rollback below runs only for a transaction that was
    // really opened.
    const bool began = db.begin();
    if (!began || !db.writeChanging(CEvtRecord::updateStatement(series))
        || !m_editor.writeSeriesOf(series, series.getIndexOfEvtInDB()) || !db.commit()) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::changeSeries()-->>edit evt in db false");
        if (began)
            db.rollback();
        return false;
    }
    return true;
}

bool CSeriesEdits::isOtherEvtExistInDB(CEvent *evt, CEvent *edited)
{
    if (!evt) {
        qCDebug(lcReminder, "%s", "CSeriesEdits::isOtherEvtExistInDB()-->>no event to look for");
        return false;
    }
    if (!m_editor.isEvtExistInDB(evt))
        return false;
    if (!edited)
        return true;
    // The rows isEvtExistInDB found: a duplicate is one that is not the
    // event being edited.
    const CDbConnection &db = m_store.db();
    // Walks the result that isEvtExistInDB left on the connection, so no other read may come
    // between that call and this loop. If the only match is the edited event itself, the answer is
    // false.
    for (int r = 1; r <= db.rows(); ++r) {
        if (CEvtRecord::parseInt(db.cell(r, CEvtRecord::Id)) != edited->getIndexOfEvtInDB())
            return true;
    }
    return false;
}

QStringList CSeriesEdits::getRecentTitles(int max)
{
    QStringList titles;
    if (max <= 0) {
        qCDebug(lcReminder, "CSeriesEdits::getRecentTitles()-->>no titles for max %d", max);
        return titles;
    }
    // The id grows with every insert, so the largest id of a title is its latest use.
    CDbConnection &db = m_store.db();
    // With the title A on ids 3 and 9 and B on id 7, the order is A, then B: grouping leaves one
    // row per title, ranked by its largest id.
    const QString sql = QStringLiteral("select title from %1 where title <> '' group by title "
                                       "order by max(id) desc limit %2;")
                            .arg(QLatin1String(CEvtRecord::kTable))
                            .arg(max);
    if (db.read(sql) != 0)
        return titles;
    for (int row = 1; row <= db.rows(); ++row)
        titles << CEvtText::fromCell(db.cell(row, 0));
    return titles;
}
