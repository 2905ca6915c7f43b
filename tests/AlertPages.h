#ifndef ALERTPAGES_H
#define ALERTPAGES_H

// A user who answers every alert the device gives, day after day. The device
// is the controller with the pages' real alert cycle on top
// (AlertCycleDevice); the pinned clock is moved to the moment the cycle armed
// the timer, or to the next midnight when that comes first, and given a tick
// there, as time passes on the device. Whatever the alert list holds after a
// tick is shown and answered the way the alert page does.

#include "AlertCycleHarness.h"
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
// The rows such runs start from (freshRow).
#include "RowBuilders.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

class AlertPages
{
public:
    enum Action { Acknowledge, Snooze10 };

    AlertPages() = default;
    // The test's own connection to the store; the device boots on the same
    // file (REMINDER_DB_PATH), so nothing of it is needed here.
    explicit AlertPages(CEvtManage &) {}

    // Decides what the user does with an alert entry; acknowledges by default.
    std::function<Action(const QString &title, int delivery)> decide = [](const QString &, int) {
        return Acknowledge;
    };

    // One line per alert entry shown: title, due moment, the date shown, and
    // " late" when the list marks it so.
    QStringList shown;
    // A day took more ticks than any day's alerts can explain.
    bool overran = false;
    // Why the pages did not load.
    QString error;

    // From the midnight that begins from to the one that ends to.
    void runDays(const QDate &from, const QDate &to)
    {
        boot(QDateTime(from, QTime(0, 0)));
        runUntil(QDateTime(to.addDays(1), QTime(0, 0)));
        shutDown();
    }

    void boot(const QDateTime &at)
    {
        m_device.reset(new AlertCycleDevice(at));
        error = m_device->error;
        m_roundsToday = 0;
        answerListed();
    }

    // Every armed moment before end comes and is answered; the clock then
    // stands at end, not yet ticked.
    void runUntil(const QDateTime &end)
    {
        while (!overran) {
            const QDateTime now = CClock::now();
            const QDateTime midnight(now.date().addDays(1), QTime(0, 0));
            QDateTime next = m_device->timer().getAlertDateTime();
            if (!next.isValid() || next > midnight)
                next = midnight;
            if (next < now)
                next = now;
            if (next >= end)
                break;
            if (next.date() != now.date())
                m_roundsToday = 0;
            if (++m_roundsToday > kMaxRoundsADay) {
                overran = true;
                break;
            }
            CClock::advance(now.secsTo(next));
            m_device->tick();
            answerListed();
        }
        if (CClock::now() < end)
            CClock::advance(CClock::now().secsTo(end));
    }

    void shutDown() { m_device.reset(); }

    AlertCycleDevice &device() const { return *m_device; }

private:
    static constexpr int kMaxRoundsADay = 50;

    void answerListed()
    {
        CEvtManage &m = m_device->store();
        const int n = m.getCntOfEvtListShowingInListAlert();
        QStringList titles;
        for (int i = 0; i < n; ++i) {
            m.setIndexOfRemindAgainOperInListAlert(i);
            const QString shownDate = m.getAlertStartDateTimeFromEvtListShowingInListAlert().left(10);
            const QString title = m.getAlertTitleFromEvtListShowingInListAlert();
            shown << QStringLiteral("%1 %2 shows %3%4")
                         .arg(title, m.getAlertDueDateTimeBy(i).toString(QStringLiteral("yyyy-MM-dd hh:mm")), shownDate,
                              m.isAlertLateBy(i) ? QStringLiteral(" late") : QString());
            titles << title;
        }
        // Each answer takes its entry out; the next one moves to the front.
        for (const QString &title : titles) {
            if (decide(title, ++m_deliveries[title]) == Snooze10)
                m_device->snooze(0, 10);
            else
                m_device->acknowledge(0);
        }
    }

    std::unique_ptr<AlertCycleDevice> m_device;
    QHash<QString, int> m_deliveries;
    int m_roundsToday = 0;
};

#endif
