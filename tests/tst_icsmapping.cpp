// The mapping of one event to and from a VEVENT: the RRULE of every repeat
// kind, and what an imported VEVENT becomes in the store (held exactly,
// split, added without its repeat, refused), each with its reason.
#include "CClock.h"
#include "CEvent.h"
#include "CIcsMapping.h"
#include "CIcsRuleMapping.h"

#include <QtTest>

#include <memory>

namespace {

// The deleter lets unique_ptr end a libical tree with icalcomponent_free instead of delete.
// Freeing a component also frees the components and properties inside it, so one that has been
// added to a parent must no longer be held by a Component of its own.
struct Free {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, Free>;

// A calendar holding one VEVENT of the given property lines.
Component calendarOf(const QByteArray &lines)
{
    // UID and SUMMARY are already given here, so a row lists just the properties it is about.
    // Lines end in CRLF as iCalendar requires.
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\nBEGIN:VEVENT\r\nUID:u1\r\nSUMMARY:t\r\n";
    // A bar in a row stands for a line break, so no property value in a row may hold a bar itself.
    // The copy is needed because QByteArray::replace changes its object in place and lines is
    // const.
    text += QByteArray(lines).replace("|", "\r\n");
    text += "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The caller owns the parsed tree. The pointer is null when the parser makes nothing of the
    // text.
    return Component(icalparser_parse_string(text.constData()));
}

// The pattern names no zone, so the result is in the device's local time. Text that does not fit
// the pattern exactly gives an invalid QDateTime rather than an error.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

// Most tests here come in pairs: QtTest calls the _data slot first to fill a table, then the slot
// of the same name once for each row. Import tests go from text through calendarOf to
// CIcsMapping::fromVEvent and compare the Mapped result; the others start from an IcsEvent and go
// out through toVEvent, or ask CIcsRuleMapping for the rule alone. Many expected times hold only
// where the device's zone is Asia/Shanghai.
class TstIcsMapping : public QObject
{
    Q_OBJECT

private slots:
    // A zone's clock changes are split out of a rule whose check window
    // reaches today: today is fixed.
    void init() { CClock::setNow(QDateTime(QDate(2024, 1, 1), QTime(6, 0))); }
    // QtTest runs this after each row, failed ones included, so the fixed time set in init does
    // not outlast the row.
    void cleanup() { CClock::reset(); }

    // An empty rrule column means that the kind and start have no rule to write.
    void rruleOfEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("rrule");
        QTest::newRow("one-time") << 0 << QDate(2024, 3, 15) << QString();
        QTest::newRow("daily") << 1 << QDate(2024, 3, 15) << QStringLiteral("FREQ=DAILY");
        QTest::newRow("weekly") << 2 << QDate(2024, 3, 15) << QStringLiteral("FREQ=WEEKLY");
        // The day of the month is not written into the rule: with no BYMONTHDAY it comes from
        // DTSTART, here the 31st. The yearly row below leans on the start for 29 February in the
        // same way.
        QTest::newRow("monthly") << 3 << QDate(2024, 3, 31) << QStringLiteral("FREQ=MONTHLY");
        QTest::newRow("yearly") << 4 << QDate(2024, 2, 29) << QStringLiteral("FREQ=YEARLY");
        // 2024-09-17 is lunar 8-15, 2020-05-23 leap 4-1, 2024-02-09 12-30.
        QTest::newRow("lunar yearly 8-15") << 6 << QDate(2024, 9, 17)
                                           << QStringLiteral("RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;SKIP=BACKWARD");
        // The L after the month number marks the leap month, so 4L is the leap fourth month and
        // not the regular fourth one before it.
        QTest::newRow("lunar yearly leap 4") << 6 << QDate(2020, 5, 23)
                                             << QStringLiteral("RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=4L;BYMONTHDAY=1;SKIP=BACKWARD");
        // A lunar month has 29 or 30 days. SKIP=BACKWARD makes day 30 fall back to day 29 in a
        // year whose twelfth month is short, where the year would otherwise be passed over.
        QTest::newRow("lunar yearly day 30") << 6 << QDate(2024, 2, 9)
                                             << QStringLiteral("RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=30;SKIP=BACKWARD");
        // The start is lunar 8-15, yet the monthly rule keeps the day alone: a BYMONTH=8 here
        // would cut it down to one month a year.
        QTest::newRow("lunar monthly 15") << 5 << QDate(2024, 9, 17)
                                          << QStringLiteral("RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=15;SKIP=BACKWARD");
        // A start outside the range of the lunar engine has no lunar month and day to write, so
        // the result is empty rather than a rule with wrong numbers.
        QTest::newRow("lunar out of range") << 6 << QDate(1900, 1, 1) << QString();
        // The kinds in use run from 0 to 6. Any unknown number such as 9 must come back empty,
        // just as a one-time event does.
        QTest::newRow("unknown kind") << 9 << QDate(2024, 3, 15) << QString();
    }
    void rruleOfEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        QFETCH(QString, rrule);
        QCOMPARE(CIcsRuleMapping::rruleOf(kind, start), rrule);
    }

    // Alert leads as VALARMs: a lead, 准时 as PT0S, none for 不提醒.
    void leadsAsAlarms_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("5") << 5 << QStringLiteral("-PT5M");
        QTest::newRow("15") << 15 << QStringLiteral("-PT15M");
        // The trigger is compared as text, so the form matters as well as the length: 60 minutes
        // must read PT1H and 1440 minutes P1D, not PT60M or PT1440M.
        QTest::newRow("60") << 60 << QStringLiteral("-PT1H");
        QTest::newRow("1440") << 1440 << QStringLiteral("-P1D");
        QTest::newRow("10") << 10 << QStringLiteral("-PT10M");
        // A lead of zero still needs its alarm, and it carries no minus sign. It must stay
        // distinct from the next row, where -1 means that there is no alarm at all.
        QTest::newRow("at the start") << 0 << QStringLiteral("PT0S");
        QTest::newRow("no alert") << -1 << QString();
    }
    void leadsAsAlarms()
    {
        QFETCH(int, minutes);
        QFETCH(QString, trigger);
        IcsEvent e;
        e.uid = QStringLiteral("x");
        e.title = QStringLiteral("t");
        e.start = at(QStringLiteral("2024-03-15 09:30"));
        // The end equals the start, an event of no length, so a trigger could not be told apart by
        // being counted from the end.
        e.end = e.start;
        e.alertMins = minutes;
        // The VEVENT that toVEvent returns belongs to the caller, and ev holds it until it is
        // handed to a calendar below.
        Component ev(CIcsMapping::toVEvent(e, QDateTime::currentDateTimeUtc()));
        icalcomponent *alarm = icalcomponent_get_first_component(ev.get(), ICAL_VALARM_COMPONENT);
        if (trigger.isEmpty()) {
            // With no alert the VEVENT must hold no VALARM of any sort. The row ends here; reading
            // an event without an alarm is the matter of noAlarm.
            QVERIFY(!alarm);
            return;
        }
        QVERIFY(alarm);
        icalproperty *p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        QCOMPARE(QString::fromLatin1(icalproperty_get_value_as_string(p)), trigger);
        // and back
        Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        // Adding the event makes the calendar its owner, so ev has to let go of it with release().
        // Were both to keep it, it would be freed twice.
        icalcomponent_add_component(cal.get(), ev.release());
        // The pointer handed to fromVEvent is borrowed from cal, which must outlive the call.
        const CIcsMapping::Mapped m = CIcsMapping::fromVEvent(icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT));
        QCOMPARE(m.events.size(), 1);
        QCOMPARE(m.events.first().alertMins, minutes);
    }

    // Lines are in the form calendarOf takes, with bars for line breaks. Each row gives the
    // verdict and the stored events in the order the mapping is to return them.
    void importedEvent_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("verdict");
        // "kind@yyyy-MM-dd hh:mm" per stored event
        QTest::addColumn<QStringList>("events");
        // The alert is compared with each stored event, so the parts of a split series must all
        // carry it. A refused row stores nothing, and its 0 is never compared.
        QTest::addColumn<int>("alert");
        // A reason is a piece of text that must occur among those given. An empty one demands that
        // no reason is given at all.
        QTest::addColumn<QString>("reason");
        const int exact = CIcsMapping::Mapped::Exact;
        const int approx = CIcsMapping::Mapped::Approximated;
        const int refused = CIcsMapping::Mapped::Refused;
        // It begins with a bar so that it can be put after any line. The rows carry an alarm
        // because an event without one may itself count as approximated, which would hide the
        // verdict on the rule.
        const QByteArray alarm15 = "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:t|TRIGGER:-PT15M|END:VALARM";
        // 2024-01-01 is a Monday, which the weekly rows with BYDAY=MO rely on: the start is then
        // the first day of the rule.
        const QByteArray sh = "DTSTART;TZID=Asia/Shanghai:20240101T090000|DTEND;TZID=Asia/Shanghai:20240101T100000";

        QTest::newRow("daily") << sh + "|RRULE:FREQ=DAILY" + alarm15 << exact
                               << QStringList{"1@2024-01-01 09:00"} << 15 << QString();
        QTest::newRow("weekly") << sh + "|RRULE:FREQ=WEEKLY;BYDAY=MO" + alarm15 << exact
                                << QStringList{"2@2024-01-01 09:00"} << 15 << QString();
        QTest::newRow("monthly 31") << QByteArray("DTSTART;TZID=Asia/Shanghai:20240131T090000|RRULE:FREQ=MONTHLY") + alarm15
                                    << exact << QStringList{"3@2024-01-31 09:00"} << 15 << QString();
        QTest::newRow("yearly 29 Feb") << QByteArray("DTSTART;TZID=Asia/Shanghai:20240229T090000|RRULE:FREQ=YEARLY") + alarm15
                                       << exact << QStringList{"4@2024-02-29 09:00"} << 15 << QString();
        // Seven days are one week, so the series is stored as kind 2 and not as a daily one with
        // an interval.
        QTest::newRow("daily every 7 days is weekly")
            << sh + "|RRULE:FREQ=DAILY;INTERVAL=7" + alarm15 << exact << QStringList{"2@2024-01-01 09:00"} << 15
            << QString();
        // 01:00 UTC is 09:00 in Shanghai, eight hours ahead. The row expects the stored start in
        // the device's time, whatever zone the file used.
        QTest::newRow("UTC start in device time")
            << QByteArray("DTSTART:20240101T010000Z|RRULE:FREQ=YEARLY") + alarm15 << exact
            << QStringList{"4@2024-01-01 09:00"} << 15 << QString();
        // A rule that ends with its first occurrence repeats nothing, so kind 0 holds it exactly
        // and no reason is given.
        QTest::newRow("count 1 is one-time")
            << sh + "|RRULE:FREQ=DAILY;COUNT=1" + alarm15 << exact << QStringList{"0@2024-01-01 09:00"} << 15
            << QString();
        // Weekdays of a week and intervals are repeats of the store's own.
        QTest::newRow("MO,WE,FR") << sh + "|RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR" + alarm15 << exact
                                  << QStringList{"2@2024-01-01 09:00"} << 15 << QString();
        // A daily rule limited to five weekdays meets the same days as a weekly rule naming them,
        // so both become one weekly series.
        QTest::newRow("workdays, said daily") << sh + "|RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR" + alarm15 << exact
                                              << QStringList{"2@2024-01-01 09:00"} << 15 << QString();
        // The text compared holds the kind and the start but not the interval, so this row reads
        // like plain weekly. What it adds is that the verdict stays exact and the series whole.
        QTest::newRow("every 2 weeks") << sh + "|RRULE:FREQ=WEEKLY;INTERVAL=2" + alarm15 << exact
                                       << QStringList{"2@2024-01-01 09:00"} << 15 << QString();
        // 24 months divide evenly into 2 years, so the kind moves from monthly to yearly.
        QTest::newRow("every 24 months is every 2 years") << sh + "|RRULE:FREQ=MONTHLY;INTERVAL=24" + alarm15 << exact
                                                          << QStringList{"4@2024-01-01 09:00"} << 15 << QString();
        // A monthly series stands on one day of the month, so two days need two series, starting
        // on 1 and 15 January.
        QTest::newRow("1st and 15th split") << sh + "|RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15" + alarm15 << approx
                                            << QStringList{"3@2024-01-01 09:00", "3@2024-01-15 09:00"} << 15
                                            << QStringLiteral("拆成了 2 个");
        // A weekday counted within the month has no kind in the store. What is kept is DTSTART
        // itself, Monday 1 January, as one-time, and not the first second Sunday, 14 January.
        QTest::newRow("second Sunday once") << sh + "|RRULE:FREQ=MONTHLY;BYDAY=2SU" + alarm15 << approx
                                            << QStringList{"0@2024-01-01 09:00"} << 15 << QStringLiteral("只保存了第一次");
        // 6 goes into 24 four times, so the same four clock times come round each day: 09:00,
        // 15:00, 21:00 and 03:00. Each becomes a daily series; the last begins on 2 January
        // because 03:00 on the 1st lies before the start.
        QTest::newRow("every 6 hours split")
            << sh + "|RRULE:FREQ=HOURLY;INTERVAL=6" + alarm15 << approx
            << QStringList{"1@2024-01-01 09:00", "1@2024-01-01 15:00", "1@2024-01-01 21:00", "1@2024-01-02 03:00"} << 15
            << QStringLiteral("拆成了 4 个");
        // 5 does not divide 24, so the times shift from day to day: 09:00, 14:00, 19:00, 00:00,
        // 05:00, then 10:00. No fixed set of daily series gives that, and the first occurrence
        // alone is kept.
        QTest::newRow("every 5 hours once") << sh + "|RRULE:FREQ=HOURLY;INTERVAL=5" + alarm15 << approx
                                            << QStringList{"0@2024-01-01 09:00"} << 15 << QStringLiteral("只保存了第一次");
        QTest::newRow("minutely once") << sh + "|RRULE:FREQ=MINUTELY" + alarm15 << approx
                                       << QStringList{"0@2024-01-01 09:00"} << 15 << QStringLiteral("只保存了第一次");
        // 7 January 2024 is a Sunday and the rule asks for Mondays. The start is still an
        // occurrence, so it is stored one-time, and the weekly series begins on Monday the 8th.
        QTest::newRow("start off the rule")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240107T090000|RRULE:FREQ=WEEKLY;BYDAY=MO") + alarm15 << approx
            << QStringList{"0@2024-01-07 09:00", "2@2024-01-08 09:00"} << 15 << QStringLiteral("拆成了 2 个");
        QTest::newRow("until") << sh + "|RRULE:FREQ=DAILY;UNTIL=20240301T000000Z" + alarm15 << exact
                               << QStringList{"1@2024-01-01 09:00"} << 15 << QString();
        QTest::newRow("exdate") << sh + "|RRULE:FREQ=DAILY|EXDATE;TZID=Asia/Shanghai:20240102T090000" + alarm15 << exact
                                << QStringList{"1@2024-01-01 09:00"} << 15 << QString();
        // The verdict and the two series are checked here. How the count of four is carried over
        // to them is checked in seriesParts.
        QTest::newRow("count on a split rule")
            << sh + "|RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15;COUNT=4" + alarm15 << approx
            << QStringList{"3@2024-01-01 09:00", "3@2024-01-15 09:00"} << 15 << QStringLiteral("拆成了 2 个");
        // The extra date stands beside the series as a one-time event with its own clock time,
        // 08:00 instead of 09:00.
        QTest::newRow("rdate") << sh + "|RRULE:FREQ=YEARLY|RDATE;TZID=Asia/Shanghai:20240505T080000" + alarm15 << approx
                               << QStringList{"4@2024-01-01 09:00", "0@2024-05-05 08:00"} << 15 << QStringLiteral("RDATE");
        // An all-day event has no clock time, so the extra date gives up its 08:00 and is stored
        // at midnight like the series itself.
        QTest::newRow("all-day with a timed rdate")
            << QByteArray("DTSTART;VALUE=DATE:20240301|RRULE:FREQ=YEARLY|RDATE;TZID=Asia/Shanghai:20240505T080000") + alarm15
            << approx << QStringList{"4@2024-03-01 00:00", "0@2024-05-05 00:00"} << 15 << QStringLiteral("RDATE");
        // Friday 21:00 in New York is Saturday 10:00 in Shanghai in winter (UTC-5) and 09:00 in
        // summer (UTC-4). A new series therefore begins at the first occurrence after each clock
        // change: the change of 10 March 2024 gives 16 March at 09:00, that of 3 November gives 9
        // November at 10:00. After the date named in the reason the last series runs on at 10:00,
        // an hour off in summer.
        QTest::newRow("New York weekly")
            << QByteArray("DTSTART;TZID=America/New_York:20240105T210000|RRULE:FREQ=WEEKLY") + alarm15 << approx
            << QStringList{"2@2024-01-06 10:00", "2@2024-03-16 09:00", "2@2024-11-09 10:00", "2@2025-03-15 09:00",
                           "2@2025-11-08 10:00", "2@2026-03-14 09:00", "2@2026-11-07 10:00", "2@2027-03-20 09:00",
                           "2@2027-11-13 10:00"}
            << 15 << QStringLiteral("到 2028-01-06 为止每次都在原来的时刻；以后的各次都按 10:00，来源时区改时间的期间差 60 分钟");
        // What calendar programs write after "delete this and following".
        QTest::newRow("monthly until before the second")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240330T090000|RRULE:FREQ=MONTHLY;UNTIL=20240429T000000Z") + alarm15
            << exact << QStringList{"0@2024-03-30 09:00"} << 15 << QString();
        // The second occurrence would be 30 March 2025, after the end on 1 January 2025, so one
        // occurrence is left and it is stored as one-time.
        QTest::newRow("yearly until before the second")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240330T090000|RRULE:FREQ=YEARLY;UNTIL=20250101T000000Z") + alarm15
            << exact << QStringList{"0@2024-03-30 09:00"} << 15 << QString();
        // The second occurrence, 30 April 09:00 in Shanghai, is 01:00 UTC, an hour before UNTIL.
        // Two occurrences remain, so the series must stay monthly.
        QTest::newRow("monthly until the second")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240330T090000|RRULE:FREQ=MONTHLY;UNTIL=20240430T020000Z") + alarm15
            << exact << QStringList{"3@2024-03-30 09:00"} << 15 << QString();
        // An interval is a form the store's series hold: one series, exact.
        QTest::newRow("every other day five times")
            << sh + "|RRULE:FREQ=DAILY;INTERVAL=2;COUNT=5" + alarm15 << exact << QStringList{"1@2024-01-01 09:00"} << 15
            << QString();
        QTest::newRow("every five years")
            << sh + "|RRULE:FREQ=YEARLY;INTERVAL=5" + alarm15 << exact << QStringList{"4@2024-01-01 09:00"} << 15
            << QString();
        // DTEND of an all-day event is the day after its last, so 2 March ends an event that fills
        // 1 March alone.
        QTest::newRow("all-day") << QByteArray("DTSTART;VALUE=DATE:20240301|DTEND;VALUE=DATE:20240302|RRULE:FREQ=YEARLY") + alarm15
                                 << exact << QStringList{"4@2024-03-01 00:00"} << 15 << QString();
        // The alarms are 5 and 15 minutes before the start. The store keeps one lead, and the
        // earliest alarm is the one with the larger lead, 15, even though it comes second in the
        // text.
        QTest::newRow("several alarms")
            << sh + "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:t|TRIGGER:-PT5M|END:VALARM" + alarm15 << approx
            << QStringList{"0@2024-01-01 09:00"} << 15 << QStringLiteral("只保留了最早的一个");
        QTest::newRow("alarm at the start") << sh + "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:t|TRIGGER:PT0S|END:VALARM"
                                            << exact << QStringList{"0@2024-01-01 09:00"} << 0 << QString();
        // A lead cannot be negative, since the alert is counted back from the start. Ten minutes
        // after it becomes 0, and the reason says so.
        QTest::newRow("alarm after the start")
            << sh + "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:t|TRIGGER:PT10M|END:VALARM" << approx
            << QStringList{"0@2024-01-01 09:00"} << 0 << QStringLiteral("提前 0 分钟");
        // 90 minutes before an end an hour after the start: 30 before it.
        QTest::newRow("alarm before the end")
            << sh + "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:t|TRIGGER;RELATED=END:-PT90M|END:VALARM" << exact
            << QStringList{"0@2024-01-01 09:00"} << 30 << QString();
        // 00:30 UTC is 08:30 in Shanghai, 30 minutes before the start at 09:00, so a fixed moment
        // turns into a lead with nothing lost.
        QTest::newRow("absolute alarm")
            << sh + "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:t|TRIGGER;VALUE=DATE-TIME:20240101T003000Z|END:VALARM"
            << exact << QStringList{"0@2024-01-01 09:00"} << 30 << QString();
        QTest::newRow("lunar yearly")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240917T090000|RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;SKIP=BACKWARD")
                   + alarm15
            << exact << QStringList{"6@2024-09-17 09:00"} << 15 << QString();
        // 2020-05-23 is day 1 of the leap fourth month, matching BYMONTH=4L. The start must agree
        // with the month and day of the rule for one lunar series to hold it.
        QTest::newRow("lunar yearly leap month")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20200523T090000|RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=4L;BYMONTHDAY=1;SKIP=BACKWARD")
                   + alarm15
            << exact << QStringList{"6@2020-05-23 09:00"} << 15 << QString();
        // SKIP is left out here, yet the result is exact: each lunar month has a day 15, so there
        // is never a day to skip.
        QTest::newRow("lunar monthly")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240917T090000|RRULE:RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=15") + alarm15
            << exact << QStringList{"5@2024-09-17 09:00"} << 15 << QString();
        // Without SKIP the default is OMIT, which drops the years whose twelfth month has 29 days.
        // The lunar series falls back to day 29 in those years, so the row is approximated and the
        // reason names the difference.
        QTest::newRow("lunar day 30 omitted")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240209T090000|RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=30")
                   + alarm15
            << approx << QStringList{"6@2024-02-09 09:00"} << 15 << QStringLiteral("SKIP=OMIT");
        // Intervals are kept for the solar kinds above, but a lunar rule with one has no series to
        // match, so its first occurrence alone is stored.
        QTest::newRow("lunar every 2 years")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240917T090000|RRULE:RSCALE=CHINESE;FREQ=YEARLY;INTERVAL=2") + alarm15
            << approx << QStringList{"0@2024-09-17 09:00"} << 15 << QStringLiteral("只保存了第一次");
        QTest::newRow("hebrew refused")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20240917T090000|RRULE:RSCALE=HEBREW;FREQ=YEARLY") + alarm15 << refused
            << QStringList{} << 0 << QStringLiteral("HEBREW");
        // RECURRENCE-ID marks a changed occurrence of another event's series. Stored by itself it
        // would stand beside the occurrence it replaces, so this mapping of a single VEVENT
        // refuses it.
        QTest::newRow("override refused")
            << sh + "|RECURRENCE-ID;TZID=Asia/Shanghai:20240102T090000" + alarm15 << refused << QStringList{} << 0
            << QStringLiteral("RECURRENCE-ID");
        QTest::newRow("cancelled refused") << sh + "|STATUS:CANCELLED" + alarm15 << refused << QStringList{} << 0
                                           << QStringLiteral("取消");
        QTest::newRow("no start refused") << QByteArray("DESCRIPTION:x") + alarm15 << refused << QStringList{} << 0
                                          << QStringLiteral("DTSTART");
    }
    void importedEvent()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, verdict);
        QFETCH(QStringList, events);
        QFETCH(int, alert);
        QFETCH(QString, reason);
        Component cal = calendarOf(lines);
        // A row whose text does not parse stops here, before the null calendar is used.
        QVERIFY(cal);
        const CIcsMapping::Mapped m = CIcsMapping::fromVEvent(icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT));
        QCOMPARE(int(m.verdict), verdict);
        QStringList got;
        for (const IcsEvent &e : m.events) {
            // The kind and the local start make up the text, so one comparison of lists below
            // covers the number of events, their order, kinds and times.
            got << QString::number(e.repeatSet) + QLatin1Char('@') + e.start.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            QCOMPARE(e.alertMins, alert);
        }
        QCOMPARE(got, events);
        // Both branches print the reasons on failure. The second one matters for exact rows: a
        // reason given along with an exact verdict fails them.
        if (!reason.isEmpty())
            QVERIFY2(m.reasons.join(QLatin1Char(' ')).contains(reason), qPrintable(m.reasons.join(QLatin1Char(' '))));
        else
            QVERIFY2(m.reasons.isEmpty(), qPrintable(m.reasons.join(QLatin1Char(' '))));
    }

    // The parts of a series beside its rule: the end, skipped days, all day.
    void seriesParts_data()
    {
        QTest::addColumn<QByteArray>("lines");
        // A null date means no last day and a count of 0 means no count. In the rows with a limit
        // one of the two is set, never both.
        QTest::addColumn<QDate>("until");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("skipped");
        QTest::addColumn<bool>("allDay");
        // Where a timed row gives no DTEND or DURATION, the end expected is the start itself.
        QTest::addColumn<QString>("end");
        const QByteArray sh = "DTSTART;TZID=Asia/Shanghai:20240101T090000";
        // UNTIL 2024-03-01 08:00 Shanghai: that day's 09:00 is past it.
        QTest::newRow("until before the day's start") << sh + "|RRULE:FREQ=DAILY;UNTIL=20240301T000000Z" << QDate(2024, 2, 29)
                                                      << 0 << QString() << false << QStringLiteral("2024-01-01 09:00");
        // UNTIL is 10:00 in Shanghai, after that day's 09:00, so 1 March is still the last day.
        // Together with the row above it shows that the date stored depends on the clock time of
        // the occurrence, not on the date in UNTIL alone.
        QTest::newRow("until after it") << sh + "|RRULE:FREQ=DAILY;UNTIL=20240301T020000Z" << QDate(2024, 3, 1) << 0
                                        << QString() << false << QStringLiteral("2024-01-01 09:00");
        QTest::newRow("count") << sh + "|RRULE:FREQ=WEEKLY;COUNT=8" << QDate() << 8 << QString() << false
                               << QStringLiteral("2024-01-01 09:00");
        // The four occurrences are 1 and 15 January, 1 and 15 February. A count of 4 on each of
        // the two series would give eight, so the limit becomes the day of the last one, 15
        // February, and the count goes back to 0.
        QTest::newRow("count split becomes its last day")
            << sh + "|RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15;COUNT=4" << QDate(2024, 2, 15) << 0 << QString() << false
            << QStringLiteral("2024-01-01 09:00");
        // Two weekdays fit in one weekly series, so nothing is split and the count can stay a
        // count, unlike in the row above.
        QTest::newRow("count of weekdays kept")
            << sh + "|RRULE:FREQ=WEEKLY;BYDAY=MO,FR;COUNT=4" << QDate() << 4 << QString() << false
            << QStringLiteral("2024-01-01 09:00");
        // 01:00 UTC is 09:00 in Shanghai, so the first two fall on the occurrences of the 3rd and
        // 5th. The third is a bare date and skips the occurrence of that day.
        QTest::newRow("exdates in UTC and a date")
            << sh + "|RRULE:FREQ=DAILY|EXDATE:20240103T010000Z,20240105T010000Z|EXDATE;VALUE=DATE:20240107" << QDate() << 0
            << QStringLiteral("2024-01-03 2024-01-05 2024-01-07") << false << QStringLiteral("2024-01-01 09:00");
        // The exclusive DTEND of 4 April becomes the last minute of 3 April, the way the store
        // ends an all-day event.
        QTest::newRow("all-day of three days")
            << QByteArray("DTSTART;VALUE=DATE:20240401|DTEND;VALUE=DATE:20240404") << QDate() << 0 << QString() << true
            << QStringLiteral("2024-04-03 23:59");
        // An all-day start without an end lasts that one day. UNTIL is a bare date here and is
        // kept as it is, with no clock time to weigh.
        QTest::newRow("all-day without an end")
            << QByteArray("DTSTART;VALUE=DATE:20240401|RRULE:FREQ=YEARLY;UNTIL=20300401") << QDate(2030, 4, 1) << 0
            << QString() << true << QStringLiteral("2024-04-01 23:59");
        QTest::newRow("a span") << QByteArray("DTSTART;TZID=Asia/Shanghai:20240101T220000|DTEND;TZID=Asia/Shanghai:20240103T020000")
                                << QDate() << 0 << QString() << false << QStringLiteral("2024-01-03 02:00");
    }
    void seriesParts()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QDate, until);
        QFETCH(int, count);
        QFETCH(QString, skipped);
        QFETCH(bool, allDay);
        QFETCH(QString, end);
        Component cal = calendarOf(lines);
        const CIcsMapping::Mapped m = CIcsMapping::fromVEvent(icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT));
        // first() below must not be called on an empty list.
        QVERIFY(!m.events.isEmpty());
        const IcsEvent &e = m.events.first();
        QCOMPARE(e.changes.until, until);
        QCOMPARE(e.changes.count, count);
        QStringList days;
        for (const QDate &d : e.changes.skipped)
            days << d.toString(Qt::ISODate);
        // The skipped days are joined in the order they are held, so they are expected in rising
        // order.
        QCOMPARE(days.join(QLatin1Char(' ')), skipped);
        QCOMPARE(e.changes.allDay, allDay);
        QCOMPARE(e.end.toString(QStringLiteral("yyyy-MM-dd hh:mm")), end);
    }

    // An event out to a VEVENT and back, without a file between: the same
    // event, all day or not.
    void outAndBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("allDay");
        // Seven kinds, each timed and all day, give 14 rows.
        for (int kind = 0; kind <= 6; ++kind) {
            for (bool allDay : {false, true}) {
                // Both dates lie in the range of the lunar engine, which kinds 5 and 6 need in
                // order to write a rule at all.
                const QString start = allDay ? QStringLiteral("2024-03-01 00:00") : QStringLiteral("2024-09-17 09:30");
                QTest::newRow(qPrintable(QStringLiteral("kind %1%2").arg(kind).arg(allDay ? " all day" : "")))
                    << kind << start << allDay;
            }
        }
    }
    void outAndBack()
    {
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(bool, allDay);
        IcsEvent e;
        e.uid = QStringLiteral("u");
        e.title = QStringLiteral("t");
        e.start = at(start);
        // An all-day end has to be given as 23:59 of the last day, the form fromVEvent gives back;
        // any other end would not compare equal after the round trip.
        e.end = allDay ? QDateTime(e.start.date(), QTime(23, 59)) : e.start.addSecs(3600);
        e.repeatSet = kind;
        e.alertMins = 15;
        e.changes.allDay = allDay;
        Component cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
        // The calendar takes over the new VEVENT at once, so cal alone frees it.
        icalcomponent_add_component(cal.get(), CIcsMapping::toVEvent(e, QDateTime::currentDateTimeUtc()));
        const CIcsMapping::Mapped m = CIcsMapping::fromVEvent(icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT));
        // A size other than 1 means that the event was split or refused on its way back; the
        // reasons then say why. It also guards the calls of first() below.
        QVERIFY2(m.events.size() == 1, qPrintable(m.reasons.join(QLatin1Char(' '))));
        QCOMPARE(m.events.first().repeatSet, kind);
        QCOMPARE(m.events.first().start, e.start);
        QCOMPARE(m.events.first().end, e.end);
        QCOMPARE(m.events.first().changes.allDay, allDay);
    }

    // No VALARM is 不提醒: held as such once the store keeps it, until then
    // approximated as an alert at the start.
    void noAlarm()
    {
        Component cal = calendarOf("DTSTART;TZID=Asia/Shanghai:20240101T090000");
        const CIcsMapping::Mapped m = CIcsMapping::fromVEvent(icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT));
        QCOMPARE(m.events.size(), 1);
        // The test asks the mapping whether the store can hold no alert and expects the matching
        // result, so it stands on either side of that change. A lead of 0 comes with an
        // approximated verdict, because an alert at the start was not in the file.
        if (CIcsMapping::leadIsStorable(CIcsMapping::kNoAlert)) {
            QCOMPARE(m.events.first().alertMins, CIcsMapping::kNoAlert);
            QCOMPARE(int(m.verdict), int(CIcsMapping::Mapped::Exact));
        } else {
            QCOMPARE(m.events.first().alertMins, 0);
            QCOMPARE(int(m.verdict), int(CIcsMapping::Mapped::Approximated));
        }
    }

    // What is wrong with one event is that event's alone: it is refused, or
    // read with what was changed said; a zone is looked up by its name
    // only. Start times as the device in Asia/Shanghai shows them.
    void eventJudgedAlone_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("verdict");
        // The start is that of the first stored event, and an empty text means that nothing is
        // stored.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("reason");
        const int approx = CIcsMapping::Mapped::Approximated;
        const int refused = CIcsMapping::Mapped::Refused;
        const int exact = CIcsMapping::Mapped::Exact;
        QTest::newRow("unknown zone read as floating")
            << QByteArray("DTSTART;TZID=Mars/Olympus:20240101T090000") << approx << "2024-01-01 09:00"
            << QStringLiteral("Mars/Olympus");
        // 09:00 UTC is 17:00 in Shanghai. The unknown zone belongs to the end, so the start is
        // converted as usual while the verdict drops to approximated.
        QTest::newRow("unknown end zone")
            << QByteArray("DTSTART:20240101T090000Z|DTEND;TZID=Nowhere:20240101T100000") << approx
            << "2024-01-01 17:00" << QStringLiteral("Nowhere");
        // Followed as a path, this name could reach the New York zone file and give 22:00. The
        // expected 09:00 shows that it was treated as an unknown name and read as floating.
        QTest::newRow("a path is no zone")
            << QByteArray("DTSTART;TZID=../../../../usr/share/zoneinfo/America/New_York:20240101T090000") << approx
            << "2024-01-01 09:00" << QStringLiteral("../../");
        QTest::newRow("an absolute path is no zone")
            << QByteArray("DTSTART;TZID=/usr/share/zoneinfo/America/New_York:20240101T090000") << approx
            << "2024-01-01 09:00" << QStringLiteral("本机不认识");
        // 09:00 in New York (UTC-5 in January) is 22:00 in Shanghai.
        QTest::newRow("IANA name") << QByteArray("DTSTART;TZID=America/New_York:20240101T090000") << exact
                                   << "2024-01-01 22:00" << QString();
        QTest::newRow("alias") << QByteArray("DTSTART;TZID=US/Eastern:20240101T090000") << exact
                               << "2024-01-01 22:00" << QString();
        QTest::newRow("the RFC's own example") << QByteArray("DTSTART;TZID=US-Eastern:20240101T090000") << exact
                                               << "2024-01-01 22:00" << QString();
        // The prefix before the zone name is one that libical writes. The name after it is looked
        // up as usual, so the result is exact.
        QTest::newRow("libical's prefix")
            << QByteArray("DTSTART;TZID=/freeassociation.sourceforge.net/America/New_York:20240101T090000") << exact
            << "2024-01-01 22:00" << QString();
        QTest::newRow("Windows ID") << QByteArray("DTSTART;TZID=Eastern Standard Time:20240101T090000") << exact
                                    << "2024-01-01 22:00" << QString();
        QTest::newRow("Windows ID of China") << QByteArray("DTSTART;TZID=China Standard Time:20240101T090000") << exact
                                             << "2024-01-01 09:00" << QString();
        // The quotes are needed because the value holds a colon and commas, which would otherwise
        // end the parameter. A display name is not an identifier, so the zone taken for it is
        // named in the reason and the verdict is approximated.
        QTest::newRow("Windows display name")
            << QByteArray("DTSTART;TZID=\"(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi\":20240101T090000")
            << approx << "2024-01-01 09:00" << QStringLiteral("Asia/Shanghai");
        // No city stands in this name to point to a zone, yet New York is expected: 09:00 there is
        // 22:00 in Shanghai.
        QTest::newRow("Windows display name without a city")
            << QByteArray("DTSTART;TZID=\"(UTC-05:00) Eastern Time (US & Canada)\":20240101T090000") << approx
            << "2024-01-01 22:00" << QStringLiteral("America/New_York");
        QTest::newRow("negative duration")
            << QByteArray("DTSTART:20240101T090000Z|DURATION:-PT1H") << refused << QString() << QStringLiteral("DURATION");
        // This start would have to be converted from Paris time, and before 1900 that is refused.
        // The next two rows, in the device's own zone or in none, need no conversion and keep
        // their clock time.
        QTest::newRow("zoned start before 1900")
            << QByteArray("DTSTART;TZID=Europe/Paris:18991231T090000") << refused << QString() << QStringLiteral("1900");
        QTest::newRow("start before 1900 in the device's zone kept")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:10120114T120000") << exact << "1012-01-14 12:00" << QString();
        QTest::newRow("floating start before 1900 kept")
            << QByteArray("DTSTART:18991231T090000") << exact << "1899-12-31 09:00" << QString();
        QTest::newRow("unreadable start")
            << QByteArray("DTSTART:garbage") << refused << QString() << QStringLiteral("DTSTART");
        // The event itself can be read, so it is kept at 01:00 UTC, 09:00 in Shanghai, and the
        // reason tells that the value of the rule could not be used.
        QTest::newRow("unreadable rule")
            << QByteArray("DTSTART:20240101T010000Z|RRULE:FREQ=SOMETIMES;BYDAY=XX") << approx << "2024-01-01 09:00"
            << QStringLiteral("RRULE 的值");
        QTest::newRow("empty values the RFC allows")
            << QByteArray("DTSTART:20240101T010000Z|LOCATION:|DESCRIPTION:|X-EMPTY:") << exact << "2024-01-01 09:00"
            << QString();
        // The start lies before 1901-12-19, the limit named in the reason. The event is refused as
        // a whole, not stored once as the unsupported lunar interval in importedEvent is. The next
        // row does the same beyond the upper limit.
        QTest::newRow("lunar 1900")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:19000917T090000|RRULE:RSCALE=CHINESE;FREQ=YEARLY") << refused
            << QString() << QStringLiteral("1901-12-19");
        QTest::newRow("lunar 2080")
            << QByteArray("DTSTART;TZID=Asia/Shanghai:20800917T090000|RRULE:RSCALE=CHINESE;FREQ=MONTHLY") << refused
            << QString() << QStringLiteral("2079-02-01");
    }
    void eventJudgedAlone()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, verdict);
        QFETCH(QString, start);
        QFETCH(QString, reason);
        // The alarm goes on each row here, so that a missing one does not change the verdict or
        // add a reason of its own.
        Component cal = calendarOf(lines + "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:t|TRIGGER:-PT5M|END:VALARM");
        const CIcsMapping::Mapped m = CIcsMapping::fromVEvent(icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT));
        const QString reasons = m.reasons.join(QLatin1Char(' '));
        QCOMPARE(int(m.verdict), verdict);
        // A refused event has no first one to ask, so it is compared as an empty text, which is
        // also what its row expects.
        QCOMPARE(m.events.isEmpty() ? QString() : m.events.first().start.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                 start);
        if (reason.isEmpty())
            QVERIFY2(m.reasons.isEmpty(), qPrintable(reasons));
        else
            QVERIFY2(reasons.contains(reason), qPrintable(reasons));
        // libical's English never reaches the person.
        QVERIFY2(!reasons.contains(QLatin1String("Removing")) && !reasons.contains(QLatin1String("parse")),
                 qPrintable(reasons));
    }
};

// The guiless main starts a QCoreApplication, so the tests run without a display. The moc file
// included after it is needed because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TstIcsMapping)
#include "tst_icsmapping.moc"
