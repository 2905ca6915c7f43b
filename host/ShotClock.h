#ifndef SHOTCLOCK_H
#define SHOTCLOCK_H

#include <QAnimationDriver>

// The pages' animations and QML timers on a clock of their own while a
// screenshot is made: a picture waits for them in their time, not in the
// wall clock's, so that it is the same on a slow (sanitized, emulated)
// machine and takes no waiting.
class ShotClock : public QAnimationDriver
{
public:
    explicit ShotClock(QObject *parent = nullptr) : QAnimationDriver(parent) {}

    qint64 elapsed() const override { return m_elapsed; }

    // Lets `ms` of animation time pass, a frame at a time, with the events
    // each frame brings; stops early once nothing runs.
    void pass(int ms);

private:
    qint64 m_elapsed = 0;
};

#endif
