#ifndef CEVTALERTTIMER_H
#define CEVTALERTTIMER_H

#include <QDate>
#include <QObject>
#include <QTime>

class QTimerEvent;

// The periodic tick of the reminder pages: fires the armed alert once its
// second has passed (again on every tick until the pages clear it) and
// notices a change of the calendar date.
class CEvtAlertTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QTime sendAlertSignalTime READ getSendAlertSignalTime NOTIFY toevtAlertSingal)

signals:
    void toevtAlertSingal();
    void curDateChanged(QDate curDate);

public:
    Q_INVOKABLE void setAlertTime(bool isSet, QTime alertTime);
    Q_INVOKABLE void clearAlertSetWhenAlertEfect();
    Q_INVOKABLE QTime getLastEfectAlertTimeOfToday();
    Q_INVOKABLE void SetDateAndTime(int year, int month, int day);
    Q_INVOKABLE void SetAlertofDefaultTime(int nAlertofDefaultTime);
    Q_INVOKABLE int GetAlertofDefaultTime();
    Q_INVOKABLE void SetIsEfectAlert(bool IsEfectAlert);
    Q_INVOKABLE bool GetIsEfectAlert();

public:
    explicit CEvtAlertTimer(QObject *parent = nullptr);
    ~CEvtAlertTimer() override;

    QTime getSendAlertSignalTime() const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    static constexpr int kCoarsePeriodMs = 15000;
    static constexpr int kEffectPeriodMs = 1000;

    void restartTimer(int periodMs);

    int mTimerId = 0;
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
};

#endif
