#ifndef TICKS_H
#define TICKS_H

// One tick of the alert timer, as its periodic Qt timer would deliver it;
// the tick ignores the timer id.

#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>

inline void deliverTick(QObject *timer)
{
    QTimerEvent event(0);
    QCoreApplication::sendEvent(timer, &event);
}

#endif
