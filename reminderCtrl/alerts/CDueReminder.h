#ifndef CDUEREMINDER_H
#define CDUEREMINDER_H

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

class CEvent;

// Whether a stored event is due for an alert on a given day, when, and for
// which occurrence. Pure: decides from the decoded fields alone, with the
// occurrences of CRepeatRule.
//
// The lead of an event is the days from its remind date to its start date
// (1 for an alert on the day before the start). A repeating event has its
// regular alert on day d when d + lead is a day it occurs on and its last
// served alert day (triggeredDate) is before d, or is d with a served time
// of day (kept beside a series with changes) before the alert's. A snooze is pending while the
// again-remind moment differs from the remind moment; dated d it makes the
// event due on d for the occurrence it was taken from, and it stands in for
// every regular alert at or before it. A series' changes hold: skipped
// occurrences and those past its end have no alert; a changed occurrence
// alerts its own lead before its own start, on whatever day that falls.
class CDueReminder
{
public:
    struct Entry {
        bool due = false;
        QDateTime moment;  // d at the entry time
        QDate occurrence;  // start date of the occurrence alerted for
        QDate original;    // the day the rule gives it (differs for a changed occurrence)
    };

    // The kinds in the order the due list reads them; ties in time of day
    // keep this order. The lunar kinds come after the five of the store.
    static const int kSelectionOrder[7];

    // The first alert of the day; allDueOn every one, in time order (a
    // changed occurrence may alert on the day of a regular one).
    static Entry dueOn(const CEvent &evt, const QDate &day);
    static QList<Entry> allDueOn(const CEvent &evt, const QDate &day);
    // Whether a day may hold more than one alert of evt's.
    static bool hasChangedOccurrences(const CEvent &evt);
    // Whether dueOn could find an alert on day apart from a snooze: a day
    // the rule keeps lies lead days ahead, or a changed occurrence's own
    // alert falls on it.
    static bool mayAlertOn(const CEvent &evt, const class CRepeatRule &rule, const QDate &day);

    // Days from the remind date to the start date; 0 when either is invalid.
    static int leadDays(const CEvent &evt);
    // The day whose alert served the entry's occurrence (occurrence - lead);
    // fallback when the entry carries no occurrence.
    static QDate alertDayOf(CEvent &entry, const QDate &fallback);
    // The same, and the time of day of that alert (its own, not a snooze's).
    static QDate servedMomentOf(CEvent &entry, const QDate &fallback, QTime *time);
    // The entry made to stand for the occurrence of an original day that
    // starts on startDay: a changed one with its own start, end, title and
    // content.
    static void standFor(CEvent &evt, const QDate &original, const QDate &startDay);

    // A statement that reads, for one kind, every row dueOn could accept on
    // day, and few others.
    static QString prefilter(int repeatSet, const QDate &day);
    // One statement that reads what the prefilters of kSelectionOrder read,
    // one after the other, in their order.
    static QString selection(const QDate &day);
    // The same, and the rows of ids whatever their kind and dates (series
    // whose changed occurrences the prefilters cannot see), in the order of
    // their kind.
    static QString selection(const QDate &day, const QList<int> &ids);
    static QString kindName(int repeatSet);

    // An entry at the last served alert time has not been served: a send
    // time lies a whole second after every alert it served.
    static bool isStillToCome(const QTime &entryTime, const QTime &lastEfectAlertTime);
    // The entry's time is a whole second or more before the send time.
    static bool isDueBefore(const QTime &entryTime, const QTime &sendAlertTime);
};

#endif
