#ifndef CREPEATRULE_H
#define CREPEATRULE_H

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
// time of day on an occurring day.
//
// The Gregorian kinds follow the day statements of the event table exactly:
// the start date read as its "yyyyMMdd" number (which need not be a valid
// date, for a row written by hand), a monthly event on each later month that
// has the start's day of the month (months without it are skipped, not
// clamped), a yearly one on each year that has its month and day. The start
// date is an occurrence of every kind.
//
// The lunar kinds repeat on the lunar day of the start (day 30 falls on day
// 29 in a month of 29 days): monthly in every lunar month, leap months
// included; yearly in the lunar month of the start, where a start in a leap
// month repeats in that leap month in the years that have it and in the
// regular month of its number in the others, and a start in a regular month
// never repeats in a leap month. Lunar occurrences lie within the days the
// lunar engine converts; a lunar start outside them never occurs.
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
    bool hasForm() const { return m_form; }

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
    bool occursOnKey(int dayKey, int weekday) const;
    QDate gregorianFrom(const QDate &day) const;
    QDate gregorianUntil(const QDate &day) const;
    // The lunar occurrence in period p (a month index for the monthly
    // kind, a year index for the yearly one) as a lunar day number.
    int lunarCandidate(int p) const;
    int lunarPeriodOf(int number) const;
    QDateTime at(const QDate &day) const;
    // The Gregorian kinds with a form: one candidate a month (monthly) and
    // whole periods of interval skipped at a time.
    bool formOccursOn(const QDate &day) const;
    QDate formFrom(const QDate &day) const;
    QDate formUntil(const QDate &day) const;
    QDate monthCandidate(int year, int month) const;
    int weekdaySet() const;
    bool withinEnd(const QDate &day) const { return !m_lastDay.isValid() || day <= m_lastDay; }

    int m_kind = -1;
    QSharedPointer<const SeriesChanges> m_changes;
    QDate m_lastDay;
    int m_spanDays = 0;
    bool m_form = false;
    int m_interval = 1;
    int m_weekdays = 0;
    int m_monthWeek = 0;
    bool m_monthLastDay = false;
    QTime m_time = QTime(0, 0);
    // Gregorian kinds.
    int m_startKey = 0;   // yyyyMMdd of the start text
    QDate m_start;        // the start, null when the text is no date
    QDate m_firstDay;     // the first day whose number is at or after m_startKey
    int m_weekday = 0;
    // Lunar kinds.
    int m_lunarStart = -1; // lunar day number of the start
    int m_lunarDay = 0;
    int m_lunarMonth = 0;  // display month of the start
    bool m_lunarLeap = false;
    int m_firstPeriod = 0;
};

#endif
