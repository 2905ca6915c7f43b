#ifndef CEVTSERIES_H
#define CEVTSERIES_H

#include "SeriesChanges.h"

#include <QHash>
#include <QSet>

class CDbConnection;

// The second table of the reminder database, evtSeriesTable: what a series
// does apart from its rule, keyed by the event's row id. One row per
// skipped or changed occurrence (keyed by its original day) and at most one
// row with an empty occurrence for the series as a whole (its end, all day),
// and one row "served" for the last alert served of a series with changes.
// The event table is not touched: an earlier version reads the same events
// and ignores this table. A trigger on the event table deletes an event's
// rows in the statement that deletes the event, whatever path deletes it;
// reads join the event table, so a row whose event is gone is never read.
//
// Every write is one transaction of its own, or part of the caller's when
// one is open; a write for an event that is not stored changes nothing and
// fails.
class CEvtSeries
{
public:
    static const char kTable[];   // "evtSeriesTable"
    static const char kTrigger[]; // "evtSeriesFollowsEvt"

    explicit CEvtSeries(CDbConnection &db);

    // Creates the table and the trigger when missing and drops rows whose
    // event is gone (left by a tool that deleted around the trigger). A
    // file this version laid them in is not laid again (newFile: nothing
    // to look for).
    bool createIfMissing(bool newFile = false);

    bool addSkip(int evtId, const QDate &occurrence);
    bool setOverride(int evtId, const QDate &occurrence, const SeriesOverride &change);
    // Back to what the rule gives for that occurrence.
    bool clearOccurrence(int evtId, const QDate &occurrence);
    // until null and count 0: the series never ends.
    bool setEnd(int evtId, const QDate &until, int count);
    bool setAllDay(int evtId, bool allDay);
    // The repeat's form (interval, weekdays, monthly week or last day).
    bool setForm(int evtId, const SeriesChanges &form);
    // The weekdays of a form as stored ("135": Monday, Wednesday, Friday)
    // and back; anything but the digits 1..7 reads as none.
    static QString weekdaysText(int weekdays);
    static int parseWeekdays(const QByteArray &text);
    // Replaces everything stored for the event by changes.
    bool setChanges(int evtId, const SeriesChanges &changes);
    bool removeAll(int evtId);
    // The alert served last, as a moment: kept in a row of its own
    // (occurrence "served") that an earlier version neither reads nor needs.
    static QString servedStatement(int evtId, const QDate &day, const QTime &time);
    // The occurrence a snooze until again was taken from, in a row of its
    // own (occurrence "snoozed").
    static QString snoozedStatement(int evtId, const QDate &original, const QDateTime &again);

    // The changes of one event; empty when it has none or is not stored.
    bool changesOf(int evtId, SeriesChanges *out);
    // Every stored event's changes from one read; with spanning, also the
    // ids of the events whose end falls on a later day than their start.
    bool readAll(QHash<int, SeriesChanges> *out, QSet<int> *spanning = nullptr);
    static QString readAllStatement(bool spanning, bool forms = true);
    static constexpr int kMaxInterval = SeriesChanges::kMaxInterval;

private:
    // Whether the table has the form's columns, adding them to a file of an
    // earlier version; without them every series reads with no form.
    bool hasFormColumns();
    bool isLaid();
    bool run(const QString &statement, const char *operation, bool mustChange);
    bool decodeRows(QHash<int, SeriesChanges> *out);

    CDbConnection &m_db;
    int m_formColumns = -1; // -1 not yet known
};

#endif
