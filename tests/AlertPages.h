#ifndef ALERTPAGES_H
#define ALERTPAGES_H

// The part the QML pages and the alert timer play around the manager: arm
// at the next due time after the last served alert, fire a second later,
// read the alert list, act on every entry, arm again; the last served time
// falls back to midnight each day.

#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtRecord.h"
#include "RowBuilders.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>

class AlertPages
{
public:
    enum Action { Acknowledge, Snooze10 };

    explicit AlertPages(CEvtManage &manager)
        : m(manager)
    {
    }

    // Decides what the user does with an alert entry; acknowledges by default.
    std::function<Action(const QString &title, int delivery)> decide = [](const QString &, int) {
        return Acknowledge;
    };

    // One line per alert entry shown: title, due moment, the date shown.
    QStringList shown;
    bool overran = false;

    void runDays(const QDate &from, const QDate &to)
    {
        for (QDate d = from; d <= to && !overran; d = d.addDays(1))
            runDay(d);
    }

    void runDay(const QDate &day)
    {
        CClock::setNow(QDateTime(day, QTime(0, 0)));
        QTime lastServed(0, 0);
        for (int round = 0; round < 50; ++round) {
            if (!m.isHasNeedReminderEvtTodayFrom(day, lastServed))
                return;
            const QTime armed = m.getEarliestAlertTimeOfTodayFrom(day, lastServed);
            QDateTime fire(day, armed);
            if (fire < CClock::now())
                fire = CClock::now();
            fire = fire.addSecs(1);
            if (fire.date() != day)
                return;
            CClock::setNow(fire);
            const QList<QObject *> list = m.getEvtListShowingInListAlertFromDBWhenAlert(day, fire.time());
            lastServed = fire.time();
            act(day, list);
        }
        overran = true;
    }

private:
    void act(const QDate &day, const QList<QObject *> &list)
    {
        QStringList titles;
        for (int i = 0; i < list.size(); ++i) {
            auto *e = qobject_cast<CEvent *>(list.at(i));
            m.setIndexOfRemindAgainOperInListAlert(i);
            const QString shownDate = m.getAlertStartDateTimeFromEvtListShowingInListAlert().left(10);
            shown << QStringLiteral("%1 %2 shows %3")
                         .arg(e->getEvtTitle(), e->getRemindAgainDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                              shownDate);
            titles << e->getEvtTitle();
        }
        // Each action takes its entry out; the next one moves to the front.
        for (const QString &title : titles) {
            m.setIndexOfRemindAgainOperInListAlert(0);
            if (decide(title, ++deliveries[title]) == Snooze10)
                m.setEvtRemindAgainInDBByOper(10);
            else
                m.setEvtTriggeredInDBByOper(day);
        }
    }

    CEvtManage &m;
    QHash<QString, int> deliveries;
};

#endif
