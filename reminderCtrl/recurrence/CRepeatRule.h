#ifndef CREPEATRULE_H
#define CREPEATRULE_H

#include "CFormRule.h"
#include "CGregorianRule.h"
#include "CLunarRule.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include <QSharedPointer>

class CEvent;
struct SeriesChanges;
struct SeriesOverride;

// On which days an event of a repeat kind occurs, given its start: the one
// place in memory that knows the repeat rules. An occurrence is the start
// time of day on an occurring day. The start date is an occurrence of every
// kind. The days of a kind come from CGregorianRule (which follows the day
// statements of the event table exactly), CLunarRule and, for a form beyond
// the kind, CFormRule; this class adds the series' changes and the moments.
//
// A rule may carry a series' changes (SeriesChanges), as RFC 5545 reads
// them: the rule gives the days; an end by date keeps those up to the until
// day, an end by count the first count of them; a skipped day is taken out
// (it still counts); a changed occurrence is taken off its original day and
// occurs at its own start instead, on whatever day that is. occursOn,
// firstDayFrom, lastDayUntil, forEachDayBetween and the moments answer for
// the occurrences that stand; the base* members for the rule alone.
class CRepeatRule
{
public:
    // A rule that never occurs.
    CRepeatRule() = default;
    CRepeatRule(int repeatSet, const QDate &startDate, const QTime &startTime = QTime(0, 0));
    // The rule of a decoded event: its repeat kind and start date-time.
    static CRepeatRule of(const CEvent &evt);
    // The rule as the store's day statements read a row of a Gregorian kind:
    // start the number of its eight-digit start text, weekday its stored
    // weekNum (anything but 1..7 never equals a day's weekday).
    static CRepeatRule ofStoredRow(int repeatSet, int startKey, int weekday);

    // This rule with a series' changes (null: none) and the days an
    // occurrence lasts beyond its start day.
    CRepeatRule withChanges(QSharedPointer<const SeriesChanges> changes, int spanDays = 0) const;

    int kind() const { return m_kind; }
    bool hasChanges() const { return !m_changes.isNull(); }
    // The changes the rule carries; null when none.
    const SeriesChanges *changes() const { return m_changes.data(); }
    // The last day an occurrence of the rule may fall on; null: no end.
    QDate lastDay() const { return m_lastDay; }
    int spanDays() const { return m_spanDays; }
    // The series carries a form beyond its kind (an interval, weekdays, a
    // monthly week or last day): see SeriesChanges.
    bool hasForm() const { return m_form.isValid(); }

    // The rule gives day and its occurrence there stands (not skipped, not
    // changed, within the end).
    bool keepsDay(const QDate &day) const;
    // The changed occurrence whose own start falls on day (the earliest
    // original day first), or null; original gets its original day.
    const SeriesOverride *changedOn(const QDate &day, QDate *original = nullptr) const;
    // The changed occurrence of an original day, standing within the end.
    const SeriesOverride *changeOf(const QDate &original) const;
    // The original day of the occurrence that starts on day; null if none.
    QDate originalDayOf(const QDate &day) const;
    // The start day of an occurrence that lasts over day (day itself when
    // one starts there), the latest such; null when none does.
    QDate coveringStartOn(const QDate &day) const;
    // The original days of the occurrences that last over day: the latest
    // one the rule keeps, then every changed one, in order of their start.
    QList<QDate> coveringOriginalsOn(const QDate &day) const;
    // The last day a stay from startDay to the end lasts over: an end at
    // 00:00 of a later day ends with the day before (the end is exclusive).
    static QDate lastCoveredDay(const QDate &startDay, const QDate &endDay, const QTime &endTime);
    // The start moment of the occurrence of an original day.
    QDateTime startOf(const QDate &original) const;

    // The rule gives day within the series' end (skipped or changed alike).
    bool standsOn(const QDate &original) const;
    bool baseOccursOn(const QDate &day) const;
    QDate baseFirstDayFrom(const QDate &day) const;
    QDate baseLastDayUntil(const QDate &day) const;

    bool occursOn(const QDate &day) const;
    // The first occurring day on or after day, the last one on or before it;
    // null when there is none.
    QDate firstDayFrom(const QDate &day) const;
    QDate lastDayUntil(const QDate &day) const;
    // The occurrences from..to, both included, in order.
    QList<QDateTime> occurrencesBetween(const QDateTime &from, const QDateTime &to) const;
    // The first occurrence at or after moment; null when there is none.
    QDateTime nextOccurrenceFrom(const QDateTime &moment) const;

    // Calls f(day) for each occurring day from..to, in order.
    template <typename F>
    void forEachDayBetween(const QDate &from, const QDate &to, F f) const
    {
        for (QDate d = firstDayFrom(from); d.isValid() && d <= to; d = firstDayFrom(d.addDays(1)))
            f(d);
    }

    static bool occursOn(int repeatSet, const QDate &startDate, const QDate &day);

    // The repeat kinds 0..6.
    static bool isKnownKind(int repeatSet);
    static bool isLunarKind(int repeatSet);
    // Whether an event of the kind may be saved with this start: a lunar
    // one needs a start the lunar engine converts.
    static bool canStartOn(int repeatSet, const QDate &startDate);

private:
    CRepeatRule(int repeatSet, CGregorianRule::StoredRow row);
    QDateTime at(const QDate &day) const;
    bool withinEnd(const QDate &day) const { return !m_lastDay.isValid() || day <= m_lastDay; }

    int m_kind = -1;
    QSharedPointer<const SeriesChanges> m_changes;
    QDate m_lastDay;
    int m_spanDays = 0;
    QTime m_time = QTime(0, 0);
    // The days of the kind: one of these is set.
    CGregorianRule m_gregorian;
    CLunarRule m_lunar;
    // The Gregorian kinds with a form: these days instead of m_gregorian's.
    CFormRule m_form;
};

#endif
