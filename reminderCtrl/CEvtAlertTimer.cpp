#include "CEvtAlertTimer.h"

#include "CClock.h"
#include "ReminderLog.h"

#include <QSocketNotifier>
#include <QTimerEvent>

#include <limits>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

// An absolute timer decades ahead, cancelled by the kernel whenever the
// realtime clock is set: its read then fails with ECANCELED.
bool armClockSetTimer(int fd)
{
    itimerspec far = {};
    far.it_value.tv_sec = ::time(nullptr) + time_t(50) * 366 * 86400;
    return ::timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
}

} // namespace
#endif

CEvtAlertTimer::CEvtAlertTimer(QObject *parent)
    : QObject(parent)
    , mCurDate(CClock::today())
    , mLastEfectAlertTime(0, 0, 0, 0)
{
    mTimerId = startTimer(kCoarsePeriodMs, Qt::CoarseTimer);
    mLastTickAt = CClock::now();
    mLastTickElapsedMs = CClock::elapsedMs();
    watchClockSet();
}

CEvtAlertTimer::~CEvtAlertTimer()
{
    // The notifier goes before the descriptor it watches.
    delete mClockSetNotifier;
#ifdef Q_OS_LINUX
    if (mClockSetFd >= 0)
        ::close(mClockSetFd);
#endif
    if (mTimerId != 0)
        killTimer(mTimerId);
    if (mPromptTimerId != 0)
        killTimer(mPromptTimerId);
}

void CEvtAlertTimer::setAlertTime(bool isSet, QTime alertTime)
{
    if (!isSet) {
        // The old armed time stays; only the arming goes.
        disarm();
        return;
    }
    if (!alertTime.isValid()) {
        // An invalid time never compares as passed, so the armed state is
        // harmless; say why nothing will fire.
        qCDebug(lcReminder, "%s", "CEvtAlertTimer::setAlertTime()-->>invalid alert time, it never fires");
    }
    const bool hadMoment = mAlertDateTime.isValid();
    mAlertDateTime = QDateTime();
    mAlertTime = alertTime;
    mIsAlertSet = true;
    mHasFired = false;
    if (hadMoment)
        emit alertDateTimeChanged();
}

void CEvtAlertTimer::clearAlertSetWhenAlertEfect()
{
    mLastEfectAlertTime = mSendAlertSignalTime;
    disarm();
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

void CEvtAlertTimer::setAlertDateTime(QDateTime alertDateTime)
{
    if (!alertDateTime.isValid()) {
        if (!alertDateTime.isNull())
            qCDebug(lcReminder, "%s", "CEvtAlertTimer::setAlertDateTime()-->>invalid alert moment, disarmed");
        disarm();
        return;
    }
    const bool changed = !mAlertDateTime.isValid() || mAlertDateTime != alertDateTime;
    mAlertDateTime = alertDateTime;
    mAlertTime = alertDateTime.time();
    mIsAlertSet = true;
    mHasFired = false;
    if (changed)
        emit alertDateTimeChanged();
    // An owed alert comes as soon as control returns to the event loop,
    // not at the next tick up to a period later: at start the pages have
    // loaded by then.
    if (alertDateTime <= CClock::now() && mPromptTimerId == 0)
        mPromptTimerId = startTimer(0);
}

QDateTime CEvtAlertTimer::getAlertDateTime() const
{
    return mAlertDateTime;
}

QDateTime CEvtAlertTimer::getSendAlertSignalDateTime() const
{
    return mSendAlertSignalDateTime;
}

void CEvtAlertTimer::restartTimer(int periodMs)
{
    if (mTimerId != 0)
        killTimer(mTimerId);
    mTimerId = startTimer(periodMs, Qt::CoarseTimer);
    mPeriodMs = periodMs;
    // The new phase starts here: the wait for its first tick is no jump.
    mLastTickAt = CClock::now();
    mLastTickElapsedMs = CClock::elapsedMs();
}

void CEvtAlertTimer::disarm()
{
    mIsAlertSet = false;
    mHasFired = false;
    if (mAlertDateTime.isValid()) {
        mAlertDateTime = QDateTime();
        emit alertDateTimeChanged();
    }
}

int CEvtAlertTimer::takeClockJump(const QDateTime &now)
{
    qint64 jumpMs = 0;
    if (mLastTickAt.isValid() && now.isValid()) {
        const qint64 clockMs = mLastTickAt.msecsTo(now);
        const qint64 realMs = CClock::elapsedMs() - mLastTickElapsedMs;
        // A late tick has the real time to show for its lateness; the clock
        // may run ahead of it by up to a period, since the ticks are that
        // far apart.
        const qint64 aheadMs = clockMs - qMax<qint64>(realMs, mPeriodMs);
        const qint64 driftMs = clockMs - realMs;
        if (clockMs < 0 || driftMs < -kJumpSlackMs)
            jumpMs = qMin<qint64>(driftMs, -1000);
        else if (aheadMs > kJumpSlackMs)
            jumpMs = driftMs;
    }
    mLastTickAt = now;
    mLastTickElapsedMs = CClock::elapsedMs();
    // Whole seconds, nearest; never 0 for a jump, so the sign tells the way.
    // Beyond 68 years either way the figure is held at the limit.
    const qint64 secs = jumpMs >= 0 ? (jumpMs + 500) / 1000 : -((-jumpMs + 500) / 1000);
    return int(qBound<qint64>(std::numeric_limits<int>::min(), secs, std::numeric_limits<int>::max()));
}

void CEvtAlertTimer::fireIfPassed(const QDateTime &now)
{
    if (!mIsAlertSet)
        return;
    mCheckTime = now.time();
    // A time of day counts in whole seconds: the armed second itself is
    // not past. A moment counts from its instant on.
    const bool passed =
        mAlertDateTime.isValid() ? mAlertDateTime.msecsTo(now) >= 0 : mCheckTime.secsTo(mAlertTime) < 0;
    if (passed) {
        mSendAlertSignalTime = mCheckTime;
        mSendAlertSignalDateTime = now;
        mHasFired = true;
        emit toevtAlertSingal();
    }
}

// Every event but the prompt one is the periodic tick.
void CEvtAlertTimer::timerEvent(QTimerEvent *event)
{
    if (mPromptTimerId != 0 && event->timerId() == mPromptTimerId) {
        killTimer(mPromptTimerId);
        mPromptTimerId = 0;
        // Only a moment armed and still past: the tick does the rest.
        if (mAlertDateTime.isValid() && !mHasFired)
            fireIfPassed(CClock::now());
        return;
    }
    checkClockNow();
}

void CEvtAlertTimer::checkClockNow()
{
    const QDateTime now = CClock::now();

    const int jump = takeClockJump(now);
    if (jump < 0) {
        // What was served lies ahead again: it must not come a second time
        // by itself, and the pages' "after the last served" starts afresh
        // from where the clock now stands.
        if (mIsAlertSet && mHasFired)
            disarm();
        if (now.date() == mCurDate && mLastEfectAlertTime.isValid() && now.time() < mLastEfectAlertTime)
            mLastEfectAlertTime = now.time();
    }
    if (jump != 0)
        emit clockJumped(jump);

    fireIfPassed(now);

    const QDate today = now.date();
    if (today != mCurDate) {
        mCurDate = today;
        mLastEfectAlertTime = QTime(0, 0, 0, 0);
        emit curDateChanged(mCurDate);
    }
    emit ticked();
}

void CEvtAlertTimer::watchClockSet()
{
#ifdef Q_OS_LINUX
    mClockSetFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (mClockSetFd < 0 || !armClockSetTimer(mClockSetFd)) {
        qCDebug(lcReminder, "%s", "CEvtAlertTimer::watchClockSet()-->>no notice of a set clock, the tick finds it");
        if (mClockSetFd >= 0)
            ::close(mClockSetFd);
        mClockSetFd = -1;
        return;
    }
    mClockSetNotifier = new QSocketNotifier(mClockSetFd, QSocketNotifier::Read, this);
    connect(mClockSetNotifier, &QSocketNotifier::activated, this, &CEvtAlertTimer::onClockSet);
#endif
}

void CEvtAlertTimer::onClockSet()
{
#ifdef Q_OS_LINUX
    quint64 expirations = 0;
    const bool cancelled = ::read(mClockSetFd, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    // A cancelled timer stays cancelled until it is set again.
    armClockSetTimer(mClockSetFd);
    if (cancelled)
        checkClockNow();
#endif
}
