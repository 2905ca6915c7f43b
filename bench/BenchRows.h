#ifndef BENCHROWS_H
#define BENCHROWS_H

// The stored rows the benchmarks run on: a mix of every repeat kind as the
// device sees it, and the variants that stress one path.

#include "CEvent.h"
#include "CEvtRecord.h"
#include "CRepeatRule.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

struct BenchRows {
    // Friday 15 March 2024, 06:00: the month shown and the day asked about.
    static inline const QDate kDay{2024, 3, 15};
    static constexpr int kAlertMinutes[] = {5, 15, 30, 60, 1440};
    static constexpr int kWeekOffKinds[] = {CEvent::EVERY_DAY, CEvent::EVERY_WEEK, CEvent::EVERY_LUNAR_MONTH,
                                             CEvent::EVERY_LUNAR_YEAR};
    // The boot after a week off: the world's clock.
    static inline const QDateTime kWeekOffNow{QDate(2024, 3, 15), QTime(6, 0)};

    // The day of the event's last alert at or before moment (the day before its
    // first alert when none has come): what acknowledging every alert up to
    // moment leaves in triggeredDate.
    static QDate lastAlertDayUntil(const CEvent &e, const QDateTime &moment)
    {
        const QDateTime remind = e.getRemindDateTime();
        if (moment < remind)
            return remind.date().addDays(-1);
        const int lead = int(remind.date().daysTo(e.getStartDateTime().date()));
        const CRepeatRule rule(e.getRepeatSet(), e.getStartDateTime().date());
        QDate occurrence = rule.lastDayUntil(moment.date().addDays(lead));
        if (occurrence.isValid() && occurrence.addDays(-lead) == moment.date() && remind.time() > moment.time())
            occurrence = rule.lastDayUntil(occurrence.addDays(-1));
        return occurrence.isValid() ? occurrence.addDays(-lead) : remind.date().addDays(-1);
    }

    enum Mix { Mixed, NoDaily, OneTimeElsewhere, AllDaily, WeekOff };

    // A mix the device sees: every repeat kind, starts from seven months
    // back to six ahead, every alert setting, times through the day.
    static QStringList row(int i, Mix mix)
    {
        CEvent e;
        const QDateTime start(mix == OneTimeElsewhere ? kDay.addDays(40 + i % 300) : kDay.addDays(i * 37 % 400 - 210),
                              QTime(i % 24, i * 7 % 60));
        const int mins = kAlertMinutes[i % 5];
        e.setEvtTitle(QStringLiteral("event %1").arg(i));
        e.setEvtContent(QStringLiteral("content of event %1").arg(i));
        e.setStartDateTime(start);
        e.setRemindDateTime(start.addSecs(-60 * mins));
        e.setEndDateTime(start.addSecs(3600));
        e.setAlartMinsBeforeEvt(mins);
        switch (mix) {
        case Mixed:
            e.setRepeatSet(i % 5);
            break;
        case NoDaily: // no day is decided by the first statement
            e.setRepeatSet(i % 4 == 1 ? CEvent::EVERY_YEAR : i % 4);
            break;
        case OneTimeElsewhere: // nothing in the month shown: every statement runs for every day
            e.setRepeatSet(CEvent::EVERY_NEVER);
            break;
        case AllDaily: // every event that has started is due today
            e.setRepeatSet(CEvent::EVERY_DAY);
            break;
        case WeekOff: // repeating kinds only, each served until the device went off
            e.setRepeatSet(kWeekOffKinds[i % 4]);
            break;
        }
        e.setTriggeredDateOfRepeatEvt(e.getRemindDateTime().date().addDays(-1));
        e.setRemindAgainDateTime(e.getRemindDateTime());
        if (mix == WeekOff) {
            // Started within the last year and a half, served up to the
            // last alert before the device went off a week ago.
            const QDateTime weekOffStart(kDay.addDays(-(i * 37 % 540) - 1), start.time());
            e.setStartDateTime(weekOffStart);
            e.setRemindDateTime(weekOffStart.addSecs(-60 * mins));
            e.setEndDateTime(weekOffStart.addSecs(3600));
            e.setRemindAgainDateTime(e.getRemindDateTime());
            const QDate served = lastAlertDayUntil(e, kWeekOffNow.addDays(-7));
            e.setTriggeredDateOfRepeatEvt(served);
            e.setIsTriggered(true);
        }
        return CEvtRecord::columnTexts(e);
    }
};

#endif
