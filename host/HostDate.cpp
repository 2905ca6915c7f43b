/*
 * Polls a replaceable day source every 30 seconds and passes a changed day to the controller by
 * method name. start() checks at once before the timer takes over, and both routes go through
 * check(). m_reported, the last day delivered, decides whether there is anything to send.
 */
#include "HostDate.h"

#include <QDateTime>
#include <QDebug>

namespace {
constexpr int kWatchMs = 30 * 1000;
}

HostDate::HostDate(QObject *controller, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_source([] { return QDate::currentDate(); })
{
    m_watch.setInterval(kWatchMs);
    connect(&m_watch, &QTimer::timeout, this, &HostDate::check);
}

void HostDate::setSource(Source source)
{
    m_source = std::move(source);
}

HostDate::Source HostDate::libraryClock(QObject *calendar)
{
    // The guard turns null when the calendar is destroyed, so the returned source may outlive it
    // and then gives the system date.
    QPointer<QObject> guarded(calendar);
    return [guarded] {
        QDateTime now;
        if (guarded)
            QMetaObject::invokeMethod(guarded, "getCurDateTime", Q_RETURN_ARG(QDateTime, now));
        return now.isValid() ? now.date() : QDate::currentDate();
    };
}

QDate HostDate::today() const
{
    return m_source();
}

void HostDate::start()
{
    // A null date equals no valid day, so check() reports even a day already sent.
    m_reported = QDate();
    check();
    m_watch.start();
}

void HostDate::check()
{
    const QDate day = today();
    if (!day.isValid() || day == m_reported)
        return;
    if (!m_controller) {
        qWarning("reminder-host: no controller to report the date to");
        return;
    }
    const bool ok = QMetaObject::invokeMethod(m_controller, "SetDateAndTime",
                                              Q_ARG(int, day.year()), Q_ARG(int, day.month()),
                                              Q_ARG(int, day.day()));
    if (!ok) {
        qWarning("reminder-host: the controller has no SetDateAndTime(int, int, int)");
        return;
    }
    // Recorded only after a successful call, so a failed report is tried again at the next tick.
    m_reported = day;
    emit reported(day);
}
