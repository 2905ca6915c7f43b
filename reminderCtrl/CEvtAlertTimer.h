#ifndef CEVTALERTTIMER_H
#define CEVTALERTTIMER_H

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTime>

class QSocketNotifier;

class QTimerEvent;

// The periodic tick of the reminder pages: fires the armed alert once its
// moment has passed (again on every tick until the pages clear it), notices
// a change of the calendar date and a jump of the clock.
//
// Two ways to arm. setAlertTime arms a time of day: it stands for that time
// on whatever day each tick falls, so an alert armed for 23:59:58 and not
// fired by midnight lies ahead again after it. setAlertDateTime arms one
// moment of one day: it fires at the first tick at or past it, whatever the
// day, so an alert passed while the clock jumped or the device slept still
// fires; a moment already past when it is armed fires as soon as the event
// loop runs.
//
// When the clock goes back, an alert that has fired and is still armed is
// disarmed, since it would otherwise come a second time when the clock
// passes it again, and the last effective alert time falls back to the
// clock's time of day, so that what now lies ahead is armed again.
class CEvtAlertTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QTime sendAlertSignalTime READ getSendAlertSignalTime NOTIFY toevtAlertSingal)
    Q_PROPERTY(QDateTime alertDateTime READ getAlertDateTime WRITE setAlertDateTime NOTIFY alertDateTimeChanged)
    Q_PROPERTY(QDateTime sendAlertSignalDateTime READ getSendAlertSignalDateTime NOTIFY toevtAlertSingal)

signals:
    void toevtAlertSingal();
    void curDateChanged(QDate curDate);
    // The armed moment changed; null while none is armed.
    void alertDateTimeChanged();
    // The clock moved by seconds more than the time that really passed
    // since the last tick (negative: backward). Emitted before the tick's
    // alert and date checks, so an alert re-armed by a listener counts at
    // once.
    void clockJumped(int seconds);
    // After every periodic tick's checks, so that the pages can choose the
    // period for what comes next.
    void ticked();

public:
    Q_INVOKABLE void setAlertTime(bool isSet, QTime alertTime);
    Q_INVOKABLE void clearAlertSetWhenAlertEfect();
    Q_INVOKABLE QTime getLastEfectAlertTimeOfToday();
    Q_INVOKABLE void SetDateAndTime(int year, int month, int day);
    Q_INVOKABLE void SetAlertofDefaultTime(int nAlertofDefaultTime);
    Q_INVOKABLE int GetAlertofDefaultTime();
    Q_INVOKABLE void SetIsEfectAlert(bool IsEfectAlert);
    Q_INVOKABLE bool GetIsEfectAlert();
    // Arms one moment; a null moment disarms.
    Q_INVOKABLE void setAlertDateTime(QDateTime alertDateTime);

public:
    explicit CEvtAlertTimer(QObject *parent = nullptr);
    ~CEvtAlertTimer() override;

    QTime getSendAlertSignalTime() const;
    // The armed moment; null when a time of day or nothing is armed.
    QDateTime getAlertDateTime() const;
    // The moment of the last emission of toevtAlertSingal, with its date.
    QDateTime getSendAlertSignalDateTime() const;

    // A clock that runs further than the real time since the last tick by
    // more than this has jumped; a tick that comes late is no jump.
    static constexpr qint64 kJumpSlackMs = 2000;

    // What a tick does (the jump check, the alert, the date), at once: the
    // system's notice that its clock was set runs it, so that an alert owed
    // after a jump does not wait for the next tick.
    void checkClockNow();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    static constexpr int kCoarsePeriodMs = 15000;
    static constexpr int kEffectPeriodMs = 1000;

    void restartTimer(int periodMs);
    void disarm();
    // Seconds the clock jumped since the last tick, 0 for none; starts the
    // next measurement at now.
    int takeClockJump(const QDateTime &now);
    // Sends the alert when the armed time or moment has passed at now.
    void fireIfPassed(const QDateTime &now);

    int mTimerId = 0;
    // Pending while a moment armed in the past waits for the event loop.
    int mPromptTimerId = 0;
    QTime mAlertTime;
    QTime mCheckTime;
    QDate mCurDate;
    bool mIsAlertSet = false;
    QTime mSendAlertSignalTime;
    // The pages ask for today's alert times after this one; midnight means
    // none of today's has been served yet.
    QTime mLastEfectAlertTime;
    // Held for the pages; the library does not interpret it.
    int mAlertofDefaultTime = 15;
    bool mIsEfectAlert = false;

    // Valid while one moment is armed; null for a time of day.
    QDateTime mAlertDateTime;
    // The armed alert has fired: after the clock goes back it must not fire
    // again when the clock comes by a second time.
    bool mHasFired = false;
    QDateTime mSendAlertSignalDateTime;
    int mPeriodMs = kCoarsePeriodMs;
    // The clock's reading and the real time at the last tick.
    QDateTime mLastTickAt;
    qint64 mLastTickElapsedMs = 0;
    // Linux tells a set clock through a timer that is cancelled then; -1
    // where it cannot, and the next tick notices the jump.
    int mClockSetFd = -1;
    QSocketNotifier *mClockSetNotifier = nullptr;
    void watchClockSet();
    void onClockSet();
};

#endif
