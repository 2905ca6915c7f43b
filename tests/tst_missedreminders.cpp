/*
 * Checks what is owed for an event once the device was off or its clock was moved past alerts:
 * deliver the latest one, mark it served or do nothing, and which alert comes next. A table row
 * describes a saved event as a Stored, eventOf() turns it into a CEvent, and decide(), nextAfter()
 * and snoozeUntil() are compared with moments written by hand. acknowledge() writes an answer into
 * the event, so that a second decision can show that nothing is owed any more. walkBack() finds
 * the same alerts by a plain search, as a second opinion. The current moment is passed in as an
 * argument throughout.
 */
#include "CDueReminder.h"
#include "CEvent.h"
#include "CMissedReminders.h"
#include "CRepeatRule.h"
#include "LocalZone.h"
#include "RowBuilders.h"
#include "TestDates.h"

#include <QtTest>

#include <memory>

using Action = CMissedReminders::Action;
// Needed for the enum to be a column type of the test tables. It has to stand at global scope, so
// it comes before the unnamed namespace opens.
Q_DECLARE_METATYPE(CMissedReminders::Action)

namespace {

// Friday 15 March 2024 and the days around it.
const QDate kDay(2024, 3, 15);
// With the day itself these give rows a served mark of yesterday, which leaves the alert of the
// 15th open, and boots on the morning after.
const QDate kBefore = kDay.addDays(-1);
const QDate kNext = kDay.addDays(1);

// An event as stored: saved while its first alert was still ahead, then
// served up to `served` (repeating), acknowledged (one-time) or snoozed to
// `again` as the alert actions write it.
struct Stored {
    // The defaults make a one-time event with its alert five minutes before the start, not yet
    // answered and not snoozed; a row sets only what differs.
    int kind = CEvent::EVERY_NEVER;
    QDateTime start;
    int alertMins = 5;
    // This is the day of the alert and not of the occurrence. With an alert 1440 minutes ahead,
    // the occurrence of the 16th is served by a mark on the 15th.
    QDate served;      // null: nothing served yet
    bool acknowledged = false;
    QDateTime again;   // null: no snooze pending
};

// Builds the event first and then lays the stored state over it. The order matters in one place:
// the original alert moment is read before anything is changed, since the later steps derive from
// it.
std::unique_ptr<CEvent> eventOf(const Stored &s)
{
    auto e = freshEvent(QStringLiteral("E"), s.kind, s.start, s.alertMins);
    const QDateTime remind = e->getRemindDateTime();
    if (s.served.isValid())
        e->setTriggeredDateOfRepeatEvt(s.served);
    e->setIsTriggered(s.acknowledged);
    // Without a snooze the again-moment equals the original alert moment, which is how an event
    // with no snooze pending is stored here.
    QDateTime again = s.again.isValid() ? s.again : remind;
    // An acknowledged event keeps the date of the again-moment but gets back the time of the
    // original alert, the same state that acknowledge() leaves behind for a one-time event.
    if (s.acknowledged)
        again = QDateTime(again.date(), remind.time());
    e->setRemindAgainDateTime(again);
    return e;
}

// What acknowledging the delivered alert writes to the row.
void acknowledge(CEvent &e, const CMissedReminders::Decision &d)
{
    const QDateTime remind = e.getRemindDateTime();
    // A one-time event is closed by its flag. A repeating one has to stay open for later
    // occurrences, so only its served mark moves forward.
    if (e.getRepeatSet() == CEvent::EVERY_NEVER) {
        e.setIsTriggered(true);
        e.setRemindAgainDateTime(QDateTime(e.getRemindAgainDateTime().date(), remind.time()));
    } else {
        // Calendar days from the alert to the start: 0 for 09:25 before 09:30, 1 for an alert 1440
        // minutes ahead, and also 1 when five minutes reach back over midnight.
        const int lead = int(remind.date().daysTo(e.getStartDateTime().date()));
        // The mark is taken from the occurrence and not from the moment the alert was due, because
        // a snooze can cross midnight. An alert of the 15th snoozed to 00:07 on the 16th still
        // marks the 15th, and the alert of the 16th stays owed.
        e.setTriggeredDateOfRepeatEvt(d.occurrence.addDays(-lead));
        // Putting the again-moment back to the original alert ends a pending snooze.
        e.setRemindAgainDateTime(remind);
    }
}

Stored oneTime(const QDateTime &start, int mins = 5)
{
    Stored s;
    s.start = start;
    s.alertMins = mins;
    return s;
}

Stored repeating(int kind, const QDateTime &start, const QDate &served, int mins = 5)
{
    Stored s;
    s.kind = kind;
    s.start = start;
    s.served = served;
    s.alertMins = mins;
    return s;
}

// Like acknowledged(), it works on its own copy, so a row shared by several cases, such as at0930,
// can be wrapped without changing the others.
Stored snoozed(Stored s, const QDateTime &again)
{
    s.again = again;
    return s;
}

Stored acknowledged(Stored s)
{
    s.acknowledged = true;
    return s;
}

// The look-back as a plain walk, one day at a time.
CDueReminder::Entry walkBack(const CEvent &evt, const QDateTime &now, int *earlier)
{
    *earlier = 0;
    // The lower bound starts at the longest look-back allowed and is raised twice: to the day
    // after the served mark and to the day of the first alert. If today is already served, it lies
    // after today and the loop has no days to visit.
    const QDate today = now.date();
    QDate lowest = today.addDays(-CMissedReminders::kMaxLookBackDays);
    const QDate served = evt.getTriggeredDateOfRepeatEvt();
    if (served.isValid() && served.addDays(1) > lowest)
        lowest = served.addDays(1);
    const QDate first = evt.getRemindDateTime().date();
    if (first.isValid() && first > lowest)
        lowest = first;
    // Days are walked as alert days, while the recurrence is defined on occurrence days; the lead
    // converts one into the other.
    const int lead = CDueReminder::leadDays(evt);
    const QDate snoozeDay = evt.getRemindAgainDateTime().date();
    CDueReminder::Entry latest;
    // Takes entries from the newest day to the oldest, so the first one accepted is the latest
    // alert and those after it are only counted. Alerts of today that are still ahead of now are
    // passed over.
    auto take = [&](const CDueReminder::Entry &entry) {
        if (!entry.due || !entry.moment.isValid() || entry.moment > now)
            return;
        if (latest.due)
            ++*earlier;
        else
            latest = entry;
    };
    // The snooze day is tried even when the event does not occur on it, since a snooze can carry
    // an alert to a day outside the pattern.
    for (QDate day = today; day >= lowest; day = day.addDays(-1)) {
        if (day == snoozeDay
            || CRepeatRule::occursOn(evt.getRepeatSet(), evt.getStartDateTime().date(), day.addDays(lead)))
            take(CDueReminder::dueOn(evt, day));
    }
    // A snooze can lie on a day that the served mark has already excluded. It still counts if it
    // is within the longest look-back, and as it is older than every day of the loop, it comes
    // last.
    const QDate again = evt.getRemindAgainDateTime().date();
    if (again.isValid() && again < lowest && again >= today.addDays(-CMissedReminders::kMaxLookBackDays))
        take(CDueReminder::dueOn(evt, again));
    return latest;
}

} // namespace

// The type lives in the unnamed namespace, so this can only follow after that is closed.
Q_DECLARE_METATYPE(Stored)

class TestMissedReminders : public QObject
{
    Q_OBJECT

private slots:
    // Boots and clock moves, each seen by the library only afterwards: what
    // is owed for the event at that moment. Expected moments are read off
    // the calendar.
    void decide_data()
    {
        // The columns from action on are the expected answer. The window is how many minutes late
        // an alert may still be delivered, and earlier counts the missed alerts older than the one
        // in due.
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("window"); // minutes
        QTest::addColumn<Action>("action");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QDate>("occurrence");
        QTest::addColumn<bool>("late");
        QTest::addColumn<int>("earlier");

        const int day = CMissedReminders::kDefaultLateWindowMins;
        const Action none = CMissedReminders::Nothing, deliver = CMissedReminders::Deliver,
                     mark = CMissedReminders::MarkServed;
        const Stored at0930 = oneTime(at(kDay, 9, 30)); // alert 09:25
        const QDate week = kDay.addDays(7);             // Friday 22 March

        QTest::newRow("one-time 09:25, off 09:00-10:00")
            << at0930 << at(kDay, 10, 0, 15) << day << deliver << at(kDay, 9, 25) << kDay << true << 0;
        // 22 hours 35 minutes late, which is still inside the default window although the event
        // itself is long over.
        QTest::newRow("one-time 09:25, off the evening before until 08:00 the day after")
            << at0930 << at(kNext, 8, 0) << day << deliver << at(kDay, 9, 25) << kDay << true << 0;
        QTest::newRow("one-time 09:25, off the evening before until 08:00 that day")
            << at0930 << at(kDay, 8, 0) << day << none << QDateTime() << QDate() << false << 0;
        QTest::newRow("one-time 23:54, off 23:50-00:01")
            << oneTime(at(kDay, 23, 59)) << at(kNext, 0, 1) << day << deliver << at(kDay, 23, 54) << kDay << true << 0;
        QTest::newRow("daily 23:54, off 23:50-00:01")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 5), 23, 59), kBefore) << at(kNext, 0, 1) << day << deliver
            << at(kDay, 23, 54) << kDay << true << 0;
        QTest::newRow("tomorrow 09:30, a day ahead, off 08:00 until 08:00")
            << oneTime(at(kNext, 9, 30), 1440) << at(kNext, 8, 0) << day << deliver << at(kDay, 9, 30) << kNext << true
            << 0;
        // The alert is 22 and a half hours late, far outside the window of an hour, but the event
        // starts only at 09:30 and the reminder is still of use, so it is delivered. Half an hour
        // after the start, in the next row, it is only marked.
        QTest::newRow("the same, window an hour, its event still ahead")
            << oneTime(at(kNext, 9, 30), 1440) << at(kNext, 8, 0) << 60 << deliver << at(kDay, 9, 30) << kNext << true
            << 0;
        QTest::newRow("the same, window an hour, its event begun")
            << oneTime(at(kNext, 9, 30), 1440) << at(kNext, 10, 0) << 60 << mark << at(kDay, 9, 30) << kNext << true
            << 0;
        const Stored daily0655 = repeating(CEvent::EVERY_DAY, at(QDate(2024, 2, 14), 7, 0), kBefore);
        QTest::newRow("daily 06:55, off a whole day, back before its alert")
            << daily0655 << at(kNext, 6, 0) << day << deliver << at(kDay, 6, 55) << kDay << true << 0;
        // Both the alert of the 15th and that of the 16th were missed. Only the later one is
        // delivered, and the other appears in the count.
        QTest::newRow("daily 06:55, off a whole day, back after its alert")
            << daily0655 << at(kNext, 7, 0) << day << deliver << at(kNext, 6, 55) << kNext << true << 1;
        QTest::newRow("one-time snooze due 23:55, off 23:50-00:02")
            << snoozed(oneTime(at(kDay, 23, 50)), at(kDay, 23, 55)) << at(kNext, 0, 2) << day << deliver
            << at(kDay, 23, 55) << kDay << true << 0;
        QTest::newRow("daily snooze due 23:55, off 23:50-00:02")
            << snoozed(repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 10), 23, 50), kBefore), at(kDay, 23, 55))
            << at(kNext, 0, 2) << day << deliver << at(kDay, 23, 55) << kDay << true << 0;
        QTest::newRow("clock forward 23:00 to 01:00 over 23:30")
            << oneTime(at(kDay, 23, 35)) << at(kNext, 1, 0) << day << deliver << at(kDay, 23, 30) << kDay << true << 0;
        // At 08:25 the alert of 09:25 is ahead once more, but its acknowledgement holds and it
        // must not ring again.
        QTest::newRow("09:25 acknowledged, the clock back an hour")
            << acknowledged(at0930) << at(kDay, 8, 25) << day << none << QDateTime() << QDate() << false << 0;
        QTest::newRow("a boot a minute late")
            << at0930 << at(kDay, 9, 26) << day << deliver << at(kDay, 9, 25) << kDay << true << 0;
        // Ten seconds are taken as on time, the full minute of the row above as late.
        QTest::newRow("a boot within a tick")
            << at0930 << at(kDay, 9, 25, 10) << day << deliver << at(kDay, 9, 25) << kDay << false << 0;
        QTest::newRow("a week off, one-time")
            << at0930 << at(week, 12, 0) << day << mark << at(kDay, 9, 25) << kDay << true << 0;
        // Served up to the 14th, so the alerts of the 15th to the 22nd are open, eight in all: the
        // last is delivered and seven are counted as earlier.
        QTest::newRow("a week off, daily")
            << daily0655 << at(week, 12, 0) << day << deliver << at(week, 6, 55) << week << true << 7;
        // Fridays: 1, 8, 15 and 22 March.
        const Stored weekly = repeating(CEvent::EVERY_WEEK, at(QDate(2024, 3, 1), 10, 0), QDate(2024, 3, 8));
        QTest::newRow("a week off, weekly, back after that day's alert")
            << weekly << at(week, 12, 0) << day << deliver << at(week, 9, 55) << week << true << 1;
        // At 09:00 the alert of 22 March is still ahead, so the latest missed one is that of the
        // 15th, almost seven days old: too late to deliver, hence marked.
        QTest::newRow("a week off, weekly, back before that day's alert")
            << weekly << at(week, 9, 0) << day << mark << at(kDay, 9, 55) << kDay << true << 0;
        // The mark stands on the 16th while the clock shows the 15th again. A mark ahead of today
        // covers today as well, so the alert of the 15th is not repeated.
        const Stored daily0005 = repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 0, 10), kNext);
        QTest::newRow("back across midnight, 00:05 answered")
            << daily0005 << at(kDay, 23, 50) << day << none << QDateTime() << QDate() << false << 0;
        QTest::newRow("back across midnight, 00:05 shown, not answered")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 0, 10), kDay) << at(kDay, 23, 50) << day << none
            << QDateTime() << QDate() << false << 0;
        // Lunar 2022-12-30 falls on 2024-02-09 (the last day of a 29-day
        // month 12 in 2023); monthly, on 2023-03-21 and 2023-04-19.
        QTest::newRow("lunar yearly, off over its day")
            << repeating(CEvent::EVERY_LUNAR_YEAR, at(QDate(2023, 1, 21), 10, 0), QDate(2023, 1, 21))
            << at(QDate(2024, 2, 9), 12, 0) << day << deliver << at(QDate(2024, 2, 9), 9, 55) << QDate(2024, 2, 9)
            << true << 0;
        // An event on the 30th moves to the last day of a shorter lunar month. After the mark of
        // 19 February two alerts are open, 21 March and 19 April; the second is delivered and the
        // first counted.
        QTest::newRow("lunar monthly, off for two of its days")
            << repeating(CEvent::EVERY_LUNAR_MONTH, at(QDate(2023, 1, 21), 10, 0), QDate(2023, 2, 19))
            << at(QDate(2023, 4, 19), 12, 0) << day << deliver << at(QDate(2023, 4, 19), 9, 55) << QDate(2023, 4, 19)
            << true << 1;
        QTest::newRow("no catch-up, an hour late")
            << at0930 << at(kDay, 10, 25) << 0 << mark << at(kDay, 9, 25) << kDay << true << 0;
        // With a window of 0 the event still being ahead does not help, unlike with the window of
        // an hour above: whatever is late is marked.
        QTest::newRow("no catch-up, its event still ahead")
            << oneTime(at(kNext, 9, 30), 1440) << at(kNext, 8, 0) << 0 << mark << at(kDay, 9, 30) << kNext << true << 0;
        QTest::newRow("no catch-up, on time")
            << at0930 << at(kDay, 9, 25, 10) << 0 << deliver << at(kDay, 9, 25) << kDay << false << 0;
        // The original alert at 10:05 has passed by 10:08, but the snooze to 10:10 takes its
        // place, so nothing is owed until then.
        const Stored pending = snoozed(oneTime(at(kDay, 10, 10)), at(kDay, 10, 10));
        QTest::newRow("snooze pending across a reboot, still ahead")
            << pending << at(kDay, 10, 8) << day << none << QDateTime() << QDate() << false << 0;
        QTest::newRow("snooze pending across a reboot, passed")
            << pending << at(kDay, 10, 12) << day << deliver << at(kDay, 10, 10) << kDay << true << 0;
        // The alerts of the 14th and 15th belong to the occurrences of the 15th and 16th. The
        // later one is delivered, and its occurrence is the day after the alert.
        QTest::newRow("daily a day ahead, yesterday's and today's alerts missed")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 9, 30), QDate(2024, 3, 13), 1440)
            << at(kDay, 12, 0) << day << deliver << at(kDay, 9, 30) << kNext << true << 1;
        QTest::newRow("daily not begun")
            << repeating(CEvent::EVERY_DAY, at(kNext, 9, 0), QDate()) << at(kDay, 12, 0) << day << none << QDateTime()
            << QDate() << false << 0;
        QTest::newRow("daily served today")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 7, 0), kDay) << at(kDay, 12, 0) << day << none
            << QDateTime() << QDate() << false << 0;
        // Unlike the lunar kinds, a Gregorian month without a 31st has no occurrence at all, so
        // nothing was missed in February.
        QTest::newRow("monthly on the 31st, none in February")
            << repeating(CEvent::EVERY_MONTH, at(QDate(2024, 1, 31), 9, 0), QDate(2024, 1, 31))
            << at(QDate(2024, 3, 2), 12, 0) << day << none << QDateTime() << QDate() << false << 0;
        // 29 February: none in 2021 to 2023.
        QTest::newRow("leap day, missed after four years")
            << repeating(CEvent::EVERY_YEAR, at(QDate(2020, 2, 29), 9, 0), QDate(2020, 2, 29))
            << at(QDate(2024, 3, 5), 12, 0) << day << mark << at(QDate(2024, 2, 29), 8, 55) << QDate(2024, 2, 29)
            << true << 0;
        // The next 29 February is in 2028, so the look-back from the end of 2027 must come down to
        // the served day without finding an alert.
        QTest::newRow("leap day, served, years on")
            << repeating(CEvent::EVERY_YEAR, at(QDate(2020, 2, 29), 9, 0), QDate(2024, 2, 29))
            << at(QDate(2027, 12, 31), 12, 0) << day << none << QDateTime() << QDate() << false << 0;
    }

    void decide()
    {
        QFETCH(Stored, stored);
        QFETCH(QDateTime, now);
        QFETCH(int, window);
        QFETCH(Action, action);
        QFETCH(QDateTime, due);
        QFETCH(QDate, occurrence);
        QFETCH(bool, late);
        QFETCH(int, earlier);
        const auto evt = eventOf(stored);
        const CMissedReminders::Decision d = CMissedReminders::decide(*evt, now, window);
        QCOMPARE(d.action, action);
        // Rows that expect Nothing also require a null due, a null occurrence, no lateness and a
        // count of 0, so no half-filled answer passes.
        QCOMPARE(d.due, due);
        QCOMPARE(d.occurrence, occurrence);
        QCOMPARE(d.late, late);
        QCOMPARE(d.earlierMissed, earlier);
    }

    // The late window counts real time: across a change of the clocks (in
    // Berlin, 31 March 2024 02:00 to 03:00 and 27 October 03:00 to 02:00)
    // a day by the wall clock is an hour less or more.
    void lateWindowAcrossAChangeOfTheClocks()
    {
        // A named object, so that it lasts to the end of the method; a temporary would be gone
        // before the first moment is built.
        const LocalZone zone("Europe/Berlin");
        // Due 30 March 03:30, 23 h 30 min before 31 March 04:00.
        auto evt = eventOf(oneTime(at(QDate(2024, 3, 30), 3, 35)));
        // By the wall clock this is 24 hours 30 minutes, which would be too late; the skipped hour
        // makes it 23 hours 30 minutes and it is delivered.
        CMissedReminders::Decision d = CMissedReminders::decide(*evt, at(QDate(2024, 3, 31), 4, 0));
        QCOMPARE(d.action, CMissedReminders::Deliver);
        QCOMPARE(d.due, at(QDate(2024, 3, 30), 3, 30));
        QVERIFY(d.late);
        // Due 26 October 03:30, 24 h 30 min before 27 October 03:00.
        evt = eventOf(oneTime(at(QDate(2024, 10, 26), 3, 35)));
        // The opposite case: the wall clock shows 23 hours 30 minutes, but the repeated hour makes
        // it 24 hours 30 minutes, beyond the window.
        d = CMissedReminders::decide(*evt, at(QDate(2024, 10, 27), 3, 0));
        QCOMPARE(d.action, CMissedReminders::MarkServed);
        QCOMPARE(d.due, at(QDate(2024, 10, 26), 3, 30));
        // A week by the wall clock is more than a day whatever the clocks did.
        d = CMissedReminders::decide(*evt, at(QDate(2024, 11, 2), 3, 0));
        QCOMPARE(d.action, CMissedReminders::MarkServed);
    }

    // Each owed alert once: answered (or marked served, which writes the
    // same), nothing is owed any more until its next alert; snoozed,
    // it comes back once, at the snooze moment counted from the answer.
    void owedOnlyOnce_data()
    {
        // The column next is the alert that follows once the owed one is answered, and snoozedTo
        // is now plus five minutes, the moment at which the owed one comes back if it is snoozed
        // instead.
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("next"); // after answering, null: none within two days
        QTest::addColumn<QDateTime>("snoozedTo");

        QTest::newRow("one-time, boot an hour late")
            << oneTime(at(kDay, 9, 30)) << at(kDay, 10, 25) << QDateTime() << at(kDay, 10, 30);
        QTest::newRow("daily, off a whole day")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 2, 14), 7, 0), kBefore) << at(kNext, 6, 0)
            << at(kNext, 6, 55) << at(kNext, 6, 5);
        QTest::newRow("daily, a week off")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 2, 14), 7, 0), kBefore) << at(kDay.addDays(7), 12, 0)
            << at(kDay.addDays(8), 6, 55) << at(kDay.addDays(7), 12, 5);
        // The snoozed alert belongs to the 15th. Answering it at 00:02 on the 16th must leave that
        // day's own alert at 23:45 in place.
        QTest::newRow("daily snooze, off over midnight")
            << snoozed(repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 10), 23, 50), kBefore), at(kDay, 23, 55))
            << at(kNext, 0, 2) << at(kNext, 23, 45) << at(kNext, 0, 7);
        QTest::newRow("weekly, missed long ago")
            << repeating(CEvent::EVERY_WEEK, at(QDate(2024, 3, 1), 10, 0), QDate(2024, 3, 8)) << at(kDay.addDays(7), 9, 0)
            << at(kDay.addDays(7), 9, 55) << at(kDay.addDays(7), 9, 5);
    }

    void owedOnlyOnce()
    {
        QFETCH(Stored, stored);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, next);
        QFETCH(QDateTime, snoozedTo);

        auto answered = eventOf(stored);
        const CMissedReminders::Decision d = CMissedReminders::decide(*answered, now);
        QVERIFY(d.action != CMissedReminders::Nothing);
        acknowledge(*answered, d);
        // The same moment is asked again after the answer: a repeated check, such as a second
        // boot, must not bring the alert back.
        QCOMPARE(CMissedReminders::decide(*answered, now).action, CMissedReminders::Nothing);
        // One second before the next alert is the last moment at which nothing may be owed.
        if (next.isValid())
            QCOMPARE(CMissedReminders::decide(*answered, next.addSecs(-1)).action, CMissedReminders::Nothing);
        QCOMPARE(CMissedReminders::nextAfter(*answered, now).due, next);

        // Built anew from the row, since the first event already carries the answer. Snoozing
        // writes only the flag and the again-moment; the served mark stays, so the occurrence
        // remains open.
        auto later = eventOf(stored);
        const QDateTime until = CMissedReminders::snoozeUntil(d.due, now, 5);
        QCOMPARE(until, snoozedTo);
        later->setIsTriggered(false);
        later->setRemindAgainDateTime(until);
        QCOMPARE(CMissedReminders::decide(*later, now).action, CMissedReminders::Nothing);
        QCOMPARE(CMissedReminders::nextAfter(*later, now).due, until);
        // Ten seconds after the snooze moment counts as on time: lateness is measured from the
        // snooze and no longer from the original alert.
        const CMissedReminders::Decision back = CMissedReminders::decide(*later, until.addSecs(10));
        QCOMPARE(back.action, CMissedReminders::Deliver);
        QCOMPARE(back.due, until);
        QVERIFY(!back.late);
        // The alert must still name its original occurrence, even when the snooze has taken it to
        // the next day.
        QCOMPARE(back.occurrence, d.occurrence);
    }

    void nextAfter_data()
    {
        // The column days limits how far ahead the search goes; a null next means that no alert
        // was found within it.
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDateTime>("next");
        QTest::addColumn<QDate>("occurrence");

        QTest::newRow("08:55 saved after the clock went back")
            << oneTime(at(kDay, 9, 0)) << at(kDay, 8, 26) << 2 << at(kDay, 8, 55) << kDay;
        QTest::newRow("09:25 acknowledged, the clock back an hour")
            << acknowledged(oneTime(at(kDay, 9, 30))) << at(kDay, 8, 25) << 2 << QDateTime() << QDate();
        QTest::newRow("boot before the alert")
            << oneTime(at(kDay, 9, 30)) << at(kDay, 8, 0) << 2 << at(kDay, 9, 25) << kDay;
        // The search is strict: an alert due exactly now is a matter for decide(), and reporting
        // it here as well would count it twice.
        QTest::newRow("at the alert moment it is not ahead")
            << oneTime(at(kDay, 9, 30)) << at(kDay, 9, 25) << 2 << QDateTime() << QDate();
        // The alert of the 16th is only 15 minutes ahead but already answered, so the next is that
        // of the 17th, which this row reaches by looking at three days.
        QTest::newRow("daily, answered 00:05, back across midnight")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 0, 10), kNext) << at(kDay, 23, 50) << 3
            << at(kDay.addDays(2), 0, 5) << kDay.addDays(2);
        QTest::newRow("daily, 00:05 not answered, back across midnight")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 0, 10), kDay) << at(kDay, 23, 50) << 2
            << at(kNext, 0, 5) << kNext;
        QTest::newRow("snooze pending across a reboot")
            << snoozed(oneTime(at(kDay, 10, 10)), at(kDay, 10, 10)) << at(kDay, 10, 8) << 2 << at(kDay, 10, 10) << kDay;
        // The alert on the 16th is a day ahead of its event, so its occurrence is the 17th.
        QTest::newRow("daily a day ahead, tomorrow's alert")
            << repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 9, 30), kDay, 1440) << at(kDay, 12, 0) << 2
            << at(kNext, 9, 30) << kNext.addDays(1);
        QTest::newRow("weekly, beyond the days looked at")
            << repeating(CEvent::EVERY_WEEK, at(QDate(2024, 3, 1), 10, 0), kDay) << at(kDay, 12, 0) << 2 << QDateTime()
            << QDate();
    }

    void nextAfter()
    {
        QFETCH(Stored, stored);
        QFETCH(QDateTime, now);
        QFETCH(int, days);
        QFETCH(QDateTime, next);
        QFETCH(QDate, occurrence);
        const auto evt = eventOf(stored);
        const CMissedReminders::NextAlert n = CMissedReminders::nextAfter(*evt, now, days);
        QCOMPARE(n.due, next);
        QCOMPARE(n.occurrence, occurrence);
    }

    // Tapped three minutes after a 10:05 alert, "5 minutes" brings it back
    // five minutes after the tap.
    void snoozeCountsFromTheTap_data()
    {
        // The snooze counts from the later of the due moment and now: 10:05 and 10:08 give 10:13,
        // while 10:05 and 10:00 give 10:10. If one of the two is null, the other is used.
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QDateTime>("until");
        QTest::newRow("three minutes after") << at(kDay, 10, 5) << at(kDay, 10, 8) << 5 << at(kDay, 10, 13);
        QTest::newRow("more than the snooze late") << at(kDay, 10, 5) << at(kDay, 10, 11) << 5 << at(kDay, 10, 16);
        QTest::newRow("at the due moment") << at(kDay, 10, 5) << at(kDay, 10, 5) << 10 << at(kDay, 10, 15);
        QTest::newRow("before the due moment") << at(kDay, 10, 5) << at(kDay, 10, 0) << 5 << at(kDay, 10, 10);
        QTest::newRow("over midnight") << at(kDay, 23, 55) << at(kDay, 23, 58, 30) << 10 << at(kNext, 0, 8, 30);
        QTest::newRow("a late alert, a day later")
            << at(kDay, 9, 25) << at(kNext, 8, 0) << 5 << at(kNext, 8, 5);
        // Seconds are kept and milliseconds cut off, not rounded: 10:08:17.900 plus five minutes
        // is 10:13:17.
        QTest::newRow("milliseconds dropped")
            << at(kDay, 10, 5) << at(kDay, 10, 8, 17).addMSecs(900) << 5 << at(kDay, 10, 13, 17);
        QTest::newRow("no due moment") << QDateTime() << at(kDay, 10, 8) << 5 << at(kDay, 10, 13);
        QTest::newRow("no now") << at(kDay, 10, 5) << QDateTime() << 5 << at(kDay, 10, 10);
    }

    void snoozeCountsFromTheTap()
    {
        QFETCH(QDateTime, due);
        QFETCH(QDateTime, now);
        QFETCH(int, minutes);
        QFETCH(QDateTime, until);
        QCOMPARE(CMissedReminders::snoozeUntil(due, now, minutes), until);
    }

    // The look-back steps through the alert days by the recurrence engine;
    // a plain walk back day by day (every day the event occurs on after its
    // lead, and the snooze day, judged by the due rule) must find the same
    // latest alert and count the same older ones, for every kind, served
    // marks, leads and snoozes.
    void lookBackAgreesWithADayByDayWalk()
    {
        // Two short leads, a full day, which puts the alert on the day before, and none at all.
        const int leads[] = {5, 30, 1440, 0};
        int compared = 0, owed = 0;
        // Relies on the repeating kinds having consecutive values from EVERY_DAY to
        // EVERY_LUNAR_YEAR, six in all; the count after the loops fails if that changes.
        for (int kind = CEvent::EVERY_DAY; kind <= CEvent::EVERY_LUNAR_YEAR; ++kind) {
            for (int i = 0; i < 60; ++i) {
                Stored s;
                s.kind = kind;
                // The remainders spread the events over 900 days and all hours without random
                // numbers, so a failure can be repeated. Event 1 starts 53 days back, on 22
                // January 2024 at 05:13, with a lead of 30 minutes and a served mark 17 days back.
                s.start = QDateTime(kDay.addDays(-(i * 53 % 900)), QTime(i * 5 % 24, i * 13 % 60));
                s.alertMins = leads[i % 4];
                if (i % 3 == 1)
                    s.served = kDay.addDays(-(i * 17 % 400));
                if (i % 5 == 2)
                    s.again = QDateTime(kDay.addDays(-(i % 4)), QTime(i % 24, 40));
                const std::unique_ptr<CEvent> e = eventOf(s);
                // Just after midnight, at noon and in the last minute of the day, so that an alert
                // of today is ahead at one time and past at another.
                for (const QTime &t : {QTime(0, 1), QTime(12, 0), QTime(23, 59)}) {
                    const QDateTime now(kDay, t);
                    // A window of 0 only turns a late delivery into a mark; the due moment and the
                    // counts, which are compared here, are reported either way.
                    const CMissedReminders::Decision d = CMissedReminders::decide(*e, now, 0);
                    int earlier = 0;
                    const CDueReminder::Entry latest = walkBack(*e, now, &earlier);
                    const QString what = QStringLiteral("kind %1, event %2, %3").arg(kind).arg(i).arg(t.toString());
                    QVERIFY2(d.due == (latest.due ? latest.moment : QDateTime()), qPrintable(what));
                    QVERIFY2(d.earlierMissed == (latest.due ? earlier : 0), qPrintable(what));
                    // The list of earlier alerts is cut at kEarlierKept while the count beside it
                    // goes on, so the two agree only up to that size.
                    QVERIFY2(d.earlier.size() == qMin(d.earlierMissed, int(CMissedReminders::kEarlierKept)),
                             qPrintable(what));
                    ++compared;
                    owed += latest.due;
                }
            }
        }
        QCOMPARE(compared, 6 * 60 * 3);
        // 1080 cases are compared, and more than 270 of them must owe something; otherwise the
        // agreement could rest on empty answers.
        QVERIFY(owed > compared / 4); // the table is not all "nothing owed"
    }

    void badInput()
    {
        const auto evt = eventOf(oneTime(at(kDay, 9, 30)));
        QTest::ignoreMessage(QtDebugMsg, "CMissedReminders::decide()-->>invalid now, nothing decided");
        QCOMPARE(CMissedReminders::decide(*evt, QDateTime()).action, CMissedReminders::Nothing);
        QTest::ignoreMessage(QtDebugMsg, "CMissedReminders::decide()-->>negative late window, taken as 0");
        // An hour late with a window of -5 gives the same result as with 0: marked, not delivered.
        QCOMPARE(CMissedReminders::decide(*evt, at(kDay, 10, 25), -5).action, CMissedReminders::MarkServed);
        QTest::ignoreMessage(QtDebugMsg, "CMissedReminders::nextAfter()-->>invalid now, nothing found");
        QVERIFY(CMissedReminders::nextAfter(*evt, QDateTime()).due.isNull());
        QTest::ignoreMessage(QtDebugMsg, "CMissedReminders::snoozeUntil()-->>snooze minutes must be positive");
        // Zero minutes are refused like negative ones, since such a snooze would be due at once.
        QVERIFY(CMissedReminders::snoozeUntil(at(kDay, 10, 5), at(kDay, 10, 8), 0).isNull());
        QTest::ignoreMessage(QtDebugMsg, "CMissedReminders::snoozeUntil()-->>snooze minutes must be positive");
        QVERIFY(CMissedReminders::snoozeUntil(at(kDay, 10, 5), at(kDay, 10, 8), -5).isNull());
        QTest::ignoreMessage(QtDebugMsg, "CMissedReminders::snoozeUntil()-->>no valid moment to count from");
        QVERIFY(CMissedReminders::snoozeUntil(QDateTime(), QDateTime(), 5).isNull());

        // Rows that decode to nothing usable owe nothing.
        auto broken = eventOf(repeating(CEvent::EVERY_DAY, at(QDate(2024, 3, 1), 7, 0), kBefore));
        // 9 is none of the repeat kinds. The kind is put back before the alert moment is made
        // invalid, so each check has a single broken value.
        broken->setRepeatSet(9);
        QCOMPARE(CMissedReminders::decide(*broken, at(kDay, 12, 0)).action, CMissedReminders::Nothing);
        broken->setRepeatSet(CEvent::EVERY_DAY);
        broken->setRemindDateTime(QDateTime());
        QCOMPARE(CMissedReminders::decide(*broken, at(kDay, 12, 0)).action, CMissedReminders::Nothing);
    }

    void describesForTheLog()
    {
        const auto evt = eventOf(oneTime(at(kDay, 9, 30)));
        const CMissedReminders::Decision d = CMissedReminders::decide(*evt, at(kDay.addDays(7), 12, 0));
        // The text names the event and the moment its alert was due, not the start at 09:30 or the
        // time of the decision a week later.
        QCOMPARE(CMissedReminders::describe(*evt, d), QString("\"E\" due 2024-03-15 09:25"));
    }

    // The due text written by hand reads as the format through the locale.
    void dueTextAsTheFormat_data()
    {
        // The rows look for places where handwritten digits can go wrong: padding of hours and of
        // short years, a year before 1, and an invalid moment. 23:59:59 must read 23:59, as the
        // seconds are dropped and not rounded up.
        QTest::addColumn<QDateTime>("due");
        QTest::newRow("ordinary") << at(QDate(2024, 3, 15), 9, 25);
        QTest::newRow("midnight") << at(QDate(2024, 1, 1), 0, 0);
        QTest::newRow("last minute") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
        QTest::newRow("year 1") << QDateTime(QDate(1, 1, 1), QTime(7, 5));
        QTest::newRow("year 999") << QDateTime(QDate(999, 9, 9), QTime(9, 9));
        QTest::newRow("year 9999") << QDateTime(QDate(9999, 12, 31), QTime(12, 0));
        QTest::newRow("before year 1") << QDateTime(QDate(-5, 6, 7), QTime(8, 9));
        QTest::newRow("invalid") << QDateTime();
    }

    void dueTextAsTheFormat()
    {
        QFETCH(QDateTime, due);
        QCOMPARE(CMissedReminders::dueText(due), due.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    }
};

QTEST_GUILESS_MAIN(TestMissedReminders)
#include "tst_missedreminders.moc"
