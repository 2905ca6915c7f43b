#ifndef CMISSEDREMINDERS_H
#define CMISSEDREMINDERS_H

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVector>

class CEvent;

// Which alert of a stored event has passed unserved while the library was
// not looking (device off, asleep, clock moved), and what is owed for it:
// deliver it now, marked late when it comes after its moment, or, when it
// is too old to matter, mark it served and report it. Pure: decides from
// the decoded fields (the served markers isTriggered, triggeredDate and the
// again-remind moment), now and the late window, through the due rule of
// CDueReminder, so the answer is the same after a reboot.
class CMissedReminders
{
public:
    enum Action {
        Nothing,   // no alert moment has passed unserved
        Deliver,   // put the alert on the alert list now
        MarkServed // too old: mark it served as acknowledging would, and count it
    };

    struct Decision {
        Action action = Nothing;
        QDateTime due;         // the latest unserved alert moment at or before now
        QDate occurrence;      // start date of the occurrence it was for
        QDate original;        // the day the rule gives that occurrence
        bool late = false;     // due longer ago than a tick can explain
        int earlierMissed = 0; // older unserved alerts of a repeating event that it stands for
        // When those were due, the latest first, at most kEarlierKept of
        // them (day and time of day: no time zone arithmetic for a count).
        QVector<QPair<QDate, QTime>> earlier;
    };

    struct NextAlert {
        QDateTime due; // null when none comes within the days looked at
        QDate occurrence;
    };

    // Alerts owed for up to a day are still delivered.
    static constexpr int kDefaultLateWindowMins = 24 * 60;
    // A tick of 15 s, the coarse timer's slack and the whole second of the
    // time-of-day rule stay well inside this: an alert delivered within it
    // is on time.
    static constexpr int kOnTimeSecs = 30;
    // Farthest back a repeating event is searched: the longest gap between
    // two occurrences of any kind (a yearly event on 29 February, eight
    // years). The served markers usually end the search much sooner.
    static constexpr int kMaxLookBackDays = 8 * 366 + 1;
    // Older missed alerts of one event named one by one; the rest are counted.
    static constexpr int kEarlierKept = 31;

    // lateWindowMins 0: nothing is delivered late; every miss older than
    // kOnTimeSecs is marked served.
    static Decision decide(const CEvent &evt, const QDateTime &now, int lateWindowMins = kDefaultLateWindowMins);

    // The served day an event saved or edited at now must carry so that no
    // alert before now is owed: the day of its latest alert at or before
    // now (the day before its first alert when none has come). A one-time
    // event is told by isTriggered instead; null for it.
    static QDate servedDayWhenSavedAt(const CEvent &evt, const QDateTime &now);

    // The first unserved alert moment after now, on now's day or the days
    // after it up to days in all.
    static NextAlert nextAfter(const CEvent &evt, const QDateTime &now, int days = 2);

    // A snooze counts from the moment it is taken: the later of now and the
    // due moment, plus the minutes; whole seconds. Null for no positive
    // minutes or no valid moment to count from.
    static QDateTime snoozeUntil(const QDateTime &due, const QDateTime &now, int minutes);

    // One line for the log and the page: the title and the due moment.
    static QString describe(const CEvent &evt, const Decision &decision);
    // A due moment as "yyyy-MM-dd hh:mm", written by hand: the format
    // through the locale costs some twenty times as much, once per missed
    // event at a boot.
    static QString dueText(const QDateTime &due);
};

#endif
