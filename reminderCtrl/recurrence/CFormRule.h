#ifndef CFORMRULE_H
#define CFORMRULE_H

#include <QDate>

struct SeriesChanges;

// The Gregorian kinds of CRepeatRule with a form beyond the kind (see
// SeriesChanges): every interval-th day, week, month or year from the
// start's; a weekly repeat on a set of weekdays; a monthly one on the n-th
// or last weekday or on the last day of each month. The start is an
// occurrence of every form; whole periods of interval are skipped at a time
// and a month gives at most one day.
class CFormRule
{
public:
    // No form.
    CFormRule() = default;
    // The form of changes for a rule of kind from start; no form unless
    // changes carry one, kind is a Gregorian repeat and start is a date.
    CFormRule(int kind, const QDate &start, const SeriesChanges &changes);

    bool isValid() const { return m_kind >= 0; }

    bool occursOn(const QDate &day) const;
    QDate firstDayFrom(const QDate &day) const;
    QDate lastDayUntil(const QDate &day) const;

private:
    // The one candidate of a month, null when the month has none.
    QDate monthCandidate(int year, int month) const;
    int weekdaySet() const;

    int m_kind = -1;
    QDate m_start;
    int m_interval = 1;
    int m_weekdays = 0;
    int m_monthWeek = 0;
    bool m_monthLastDay = false;
};

#endif
