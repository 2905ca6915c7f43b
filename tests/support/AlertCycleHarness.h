#ifndef ALERTCYCLEHARNESS_H
#define ALERTCYCLEHARNESS_H

// One run of the device from a boot: the controller as the host creates it
// on the file REMINDER_DB_PATH names, the pages' real alert cycle
// (host/pages/AlertCycle.qml, from its source) on top, the host's date
// reports, and the timer's ticks given by hand on the pinned clock.

#include "CCalendar.h"
#include "CClock.h"
#include "CEvtAlertTimer.h"
#include "CEvtListModel.h"
#include "CEvtManage.h"
#include "ReminderCtrl.h"
#include "Ticks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <memory>

#ifndef REMINDER_PAGES_DIR
#error "the alert cycle harness loads the pages from REMINDER_PAGES_DIR"
#endif

class AlertCycleDevice
{
public:
    // lateWindowMins -1 keeps the store's default; withPages false boots the
    // controller alone; tickAtBoot false leaves out the timer's first tick,
    // so that only the event loop has turned.
    explicit AlertCycleDevice(const QDateTime &bootAt, int lateWindowMins = -1, bool withPages = true,
                              bool tickAtBoot = true)
    {
        CClock::setNow(bootAt);
        ctrl.reset(new ReminderCtrl);
        if (lateWindowMins >= 0)
            ctrl->evtManage()->setLateWindowMins(lateWindowMins);
        alerts.reset(new QSignalSpy(ctrl->alertTimer(), &CEvtAlertTimer::toevtAlertSingal));
        const QDate day = bootAt.date();
        ctrl->SetDateAndTime(day.year(), day.month(), day.day());
        // The host reports the date again whenever the timer sees a new day,
        // after the controller's own catch-up and before the page's deferred one.
        ReminderCtrl *c = ctrl.get();
        QObject::connect(ctrl->alertTimer(), &CEvtAlertTimer::curDateChanged, c, [c]() {
            const QDate today = CClock::today();
            c->SetDateAndTime(today.year(), today.month(), today.day());
        });
        if (withPages) {
            m_engine.reset(new QQmlEngine);
            QQmlContext *ctx = m_engine->rootContext();
            ctx->setContextProperty(QStringLiteral("mCalendar"), ctrl->calendar());
            ctx->setContextProperty(QStringLiteral("mEvtManage"), ctrl->evtManage());
            ctx->setContextProperty(QStringLiteral("mEvtAlertTimer"), ctrl->alertTimer());
            QQmlComponent component(m_engine.get(),
                                    QUrl::fromLocalFile(QStringLiteral(REMINDER_PAGES_DIR "/AlertCycle.qml")));
            cycle.reset(component.create());
            if (!cycle)
                error = component.errorString();
        }
        QCoreApplication::processEvents();
        // The first tick after the boot.
        if (tickAtBoot)
            tick();
    }

    ~AlertCycleDevice()
    {
        cycle.reset();
        m_engine.reset();
        alerts.reset();
        ctrl.reset();
    }

    AlertCycleDevice(const AlertCycleDevice &) = delete;
    AlertCycleDevice &operator=(const AlertCycleDevice &) = delete;

    CEvtManage &store() const { return *ctrl->evtManage(); }
    CEvtAlertTimer &timer() const { return *ctrl->alertTimer(); }
    QQmlEngine *engine() const { return m_engine.get(); }
    // Times the timer fired since the boot.
    int alertCount() const { return alerts->count(); }
    // The day the pages take for today.
    QDate calendarToday() const { return ctrl->calendar()->getCurDate(); }

    void tick()
    {
        deliverTick(ctrl->alertTimer());
        QCoreApplication::processEvents();
    }
    // Time passes as it does: no jump.
    void runTo(const QDateTime &moment)
    {
        CClock::advance(CClock::now().secsTo(moment));
        tick();
    }
    // The clock is set: a jump.
    void setClock(const QDateTime &moment)
    {
        CClock::setNow(moment);
        tick();
    }

    // "title yyyy-MM-dd hh:mm late|on time" per alert list entry: its due moment.
    QStringList listed() const
    {
        QStringList lines;
        CEvtManage &m = store();
        for (int i = 0; i < m.getCntOfEvtListShowingInListAlert(); ++i) {
            m.setIndexOfRemindAgainOperInListAlert(i);
            lines << QStringLiteral("%1 %2 %3")
                         .arg(m.getAlertTitleFromEvtListShowingInListAlert(),
                              m.getAlertDueDateTimeBy(i).toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                              m.isAlertLateBy(i) ? QStringLiteral("late") : QStringLiteral("on time"));
        }
        return lines;
    }
    // The same through the alert list model the pages can bind to.
    QStringList modelled() const
    {
        QStringList lines;
        const CEvtListModel *model = store().getAlertListModel();
        for (int i = 0; i < model->count(); ++i) {
            const QVariantMap row = model->get(i);
            lines << QStringLiteral("%1 %2 %3")
                         .arg(row.value(QStringLiteral("title")).toString(),
                              row.value(QStringLiteral("dueMoment")).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                              row.value(QStringLiteral("isLate")).toBool() ? QStringLiteral("late")
                                                                           : QStringLiteral("on time"));
        }
        return lines;
    }

    // As the alert page answers an entry (index -1: all of them).
    void acknowledge(int index)
    {
        store().setIndexOfRemindAgainOperInListAlert(index);
        store().setEvtTriggeredInDBByOper(calendarToday());
        QCoreApplication::processEvents();
    }
    void snooze(int index, int minutes)
    {
        store().setIndexOfRemindAgainOperInListAlert(index);
        store().setEvtRemindAgainInDBByOper(minutes);
        QCoreApplication::processEvents();
    }

    // Why the pages did not load; empty when they did or were not asked for.
    QString error;

private:
    std::unique_ptr<ReminderCtrl> ctrl;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> cycle;
    std::unique_ptr<QSignalSpy> alerts;
};

#endif
