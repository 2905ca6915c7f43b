#include "CEvtAlertTimer.h"

#include "CClock.h"
#include "ReminderLog.h"

#include <QTimerEvent>

CEvtAlertTimer::CEvtAlertTimer(QObject *parent)
    : QObject(parent)
    , mCurDate(CClock::today())
    , mLastEfectAlertTime(0, 0, 0, 0)
{
    mTimerId = startTimer(kCoarsePeriodMs, Qt::CoarseTimer);
}

CEvtAlertTimer::~CEvtAlertTimer()
{
    if (mTimerId != 0)
        killTimer(mTimerId);
}

void CEvtAlertTimer::setAlertTime(bool isSet, QTime alertTime)
{
    if (!isSet) {
        // The old armed time stays; only the arming goes.
        mIsAlertSet = false;
        return;
    }
    if (!alertTime.isValid()) {
        // An invalid time never compares as passed, so the armed state is
        // harmless; say why nothing will fire.
        qCDebug(lcReminder, "%s", "CEvtAlertTimer::setAlertTime()-->>invalid alert time, it never fires");
    }
    mAlertTime = alertTime;
    mIsAlertSet = true;
}

void CEvtAlertTimer::clearAlertSetWhenAlertEfect()
{
    mLastEfectAlertTime = mSendAlertSignalTime;
    mIsAlertSet = false;
}

QTime CEvtAlertTimer::getLastEfectAlertTimeOfToday()
{
    return mLastEfectAlertTime;
}

void CEvtAlertTimer::SetDateAndTime(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid()) {
        // Still taken as given: the next tick puts the clock's date back.
        qCDebug(lcReminder).noquote() << QStringLiteral("CEvtAlertTimer::SetDateAndTime()-->>invalid date: %1-%2-%3")
                                             .arg(year).arg(month).arg(day);
    }
    if (date == mCurDate)
        return;
    mCurDate = date;
    mLastEfectAlertTime = QTime(0, 0, 0, 0);
    emit curDateChanged(mCurDate);
}

void CEvtAlertTimer::SetAlertofDefaultTime(int nAlertofDefaultTime)
{
    mAlertofDefaultTime = nAlertofDefaultTime;
}

int CEvtAlertTimer::GetAlertofDefaultTime()
{
    return mAlertofDefaultTime;
}

void CEvtAlertTimer::SetIsEfectAlert(bool IsEfectAlert)
{
    mIsEfectAlert = IsEfectAlert;
    // Restarted even for an unchanged flag: the pages rely on the tick
    // phase starting afresh.
    restartTimer(mIsEfectAlert ? kEffectPeriodMs : kCoarsePeriodMs);
}

bool CEvtAlertTimer::GetIsEfectAlert()
{
    return mIsEfectAlert;
}

QTime CEvtAlertTimer::getSendAlertSignalTime() const
{
    return mSendAlertSignalTime;
}

void CEvtAlertTimer::restartTimer(int periodMs)
{
    if (mTimerId != 0)
        killTimer(mTimerId);
    mTimerId = startTimer(periodMs, Qt::CoarseTimer);
}

// The object owns a single timer, so the event's id is not looked at.
void CEvtAlertTimer::timerEvent(QTimerEvent *)
{
    const QDateTime now = CClock::now();

    if (mIsAlertSet) {
        mCheckTime = now.time();
        // Whole seconds only: the armed second itself does not count as past.
        if (mCheckTime.secsTo(mAlertTime) < 0) {
            mSendAlertSignalTime = mCheckTime;
            emit toevtAlertSingal();
        }
    }

    const QDate today = now.date();
    if (today != mCurDate) {
        mCurDate = today;
        mLastEfectAlertTime = QTime(0, 0, 0, 0);
        emit curDateChanged(mCurDate);
    }
}
