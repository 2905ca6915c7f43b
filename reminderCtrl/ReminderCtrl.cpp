#include "ReminderCtrl.h"

#include "CCalendar.h"
#include "CClock.h"
#include "CDateItem.h"
#include "CEvent.h"
#include "CEvtAlertTimer.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CMessageTransfer.h"
#include "CIcsFiles.h"
#include "CRepeatForms.h"
#include "CSeriesEdits.h"
#include "CRepeatRule.h"
#include "ReminderDomain.h"
#include "ReminderLog.h"

#include <QQmlContext>
#include <QtGlobal>
#include <QtQml>

CMessageTransfer *m_messageTransfer = nullptr;


// The controller seeds Qt's own generator, as the device's pages expect.
// A build that hides the API Qt deprecated in 5.15 hides its declaration
// too, so it is declared here as Qt exports it.
#if !QT_DEPRECATED_SINCE(5, 15)
Q_CORE_EXPORT void qsrand(uint seed);
#endif

namespace {

void *loader_data = nullptr;
CALLBACK_APP_STATUS loader_callback = nullptr;

const char kDefaultScratchDbPath[] = "/tmp/reminderNew.db";

int minutesOfAlertIndex(int alertIndex)
{
    return ReminderDomain::alertMinutesOfCode(alertIndex);
}

} // namespace

ReminderCtrl::ReminderCtrl()
    : mCalendar(nullptr)
    , mEvtManage(nullptr)
    , mEvtAlertTimer(nullptr)
    , mIsMainPageFullScr(false)
    , mIsNewEvtPageFullScr(true)
    , mIsEvtDetailPageFulSrc(false)
    , mSetDateCount(0)
{
    mEvtAlertTimer = new CEvtAlertTimer(this);
    // Not a child: the controller's children are its published objects of the first version.
    mRepeatForms = new CRepeatForms;
    mCalendar = new CCalendar(this);
    mEvtManage = new CEvtManage;
    // The pages call into the store as soon as they load; open it first.
    mEvtManage->creatEvtTableIfNoHave();
    mSeriesEdits = new CSeriesEdits(CEvtManageAccess::store(*mEvtManage));
    mIcsFiles = new CIcsFiles(CEvtManageAccess::connection(*mEvtManage));
    // What they store is a change of the manager's store, which the pages,
    // the controller and the host hear from it.
    connect(mSeriesEdits, &CSeriesEdits::evtDBChanged, mEvtManage, &CEvtManage::evtDBChanged);
    connect(mIcsFiles, &CIcsFiles::evtDBChanged, mEvtManage, &CEvtManage::evtDBChanged);
    mIsMainPageFullScr = false;
    mIsNewEvtPageFullScr = true;
    mIsEvtDetailPageFulSrc = false;
    connect(mCalendar, &CCalendar::toRefreshEvtMonthView, this, &ReminderCtrl::refreshEvtMonthView);
    connect(mCalendar, &CCalendar::curDateIsChanged, this, &ReminderCtrl::changeCurDate);
    // A new day and a clock that jumped may both have left alerts behind.
    // Direct: on a jump the timer checks its armed moment right after
    // telling, so an owed alert comes in the same tick.
    connect(mEvtAlertTimer, &CEvtAlertTimer::curDateChanged, this, [this]() { catchUpAndArm(); });
    connect(mEvtAlertTimer, &CEvtAlertTimer::clockJumped, this, [this]() { catchUpAndArm(); });
    // A clean-up the database refused (locked) is owed until it runs.
    connect(mEvtAlertTimer, &CEvtAlertTimer::curDateChanged, this,
            [this]() { CEvtManageAccess::retryPendingCleanUp(*mEvtManage); });
    mSetDateCount = 0;
}

ReminderCtrl::~ReminderCtrl()
{
    // They use the manager's store; a running import stops first.
    delete mIcsFiles;
    mIcsFiles = nullptr;
    delete mSeriesEdits;
    mSeriesEdits = nullptr;
    if (mEvtManage) {
        delete mEvtManage;
        mEvtManage = nullptr;
    }
    if (mCalendar) {
        delete mCalendar;
        mCalendar = nullptr;
    }
    if (mEvtAlertTimer) {
        delete mEvtAlertTimer;
        mEvtAlertTimer = nullptr;
    }
    delete mRepeatForms;
    mRepeatForms = nullptr;
}

void ReminderCtrl::setIsMainPageFullScr(bool isFullScreen)
{
    mIsMainPageFullScr = isFullScreen;
    emit isMainPageFullScrChanged();
}

void ReminderCtrl::setIsNewEvtPageFullScr(bool isFullScreen)
{
    mIsNewEvtPageFullScr = isFullScreen;
    emit isNewEvtPageFullScrChanged();
}

void ReminderCtrl::setIsEvtDetailPageFulSrc(bool isFullScreen)
{
    mIsEvtDetailPageFulSrc = isFullScreen;
    emit isEvtDetailPageFulSrcChanged();
}

void ReminderCtrl::doAction(int)
{
}

void ReminderCtrl::startApp(CALLBACK_APP_STATUS)
{
    qCDebug(lcReminder, "[ReminderCtrl]ReminderCtrl::startApp-->>");
    m_messageTransfer = CMessageTransfer::instance();
    m_messageTransfer->connectionReminderCtrl();
    qmlRegisterType<CEvent>("Event", 1, 0, "Event");
}

void ReminderCtrl::SetDateAndTime(int year, int month, int day)
{
    CEvtManageAccess::retryPendingCleanUp(*mEvtManage);
    // A date that does not exist would leave the grid without valid days;
    // the timer still takes it and puts the system date back at its next tick.
    const bool valid = QDate(year, month, day).isValid();
    if (!valid)
        qCDebug(lcReminder, "ReminderCtrl::SetDateAndTime()-->>invalid date %d-%d-%d", year, month, day);
    const bool first = valid && mSetDateCount == 0;
    if (valid && mSetDateCount <= 1) {
        InitCalendarDate(year, month, day);
        ++mSetDateCount;
    }
    mEvtAlertTimer->SetDateAndTime(year, month, day);
    if (valid)
        mCalendar->setmCurDate(year, month, day);
    // The library starts here: what passed while the device was off is owed.
    if (first)
        catchUpAndArm();
}

void ReminderCtrl::catchUpAndArm()
{
    mEvtAlertTimer->setAlertDateTime(CEvtManageAccess::catchUpAndNextAlert(*mEvtManage));
}

void ReminderCtrl::InitCalendarDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    mCalendar->InitCurDate(year, month, day);
    mCalendar->setCurDate(date);
    changeCurDate();
}

void ReminderCtrl::changeCurDate()
{
    mCalendar->goToCurMon();
    mCalendar->setSelDate(mCalendar->getCurDate());
}

void ReminderCtrl::refreshEvtMonthView()
{
    const QDate first = mCalendar->getShowingMonFriDay();
    if (!first.isValid())
        return;
    // Every cell of the grid, the neighbouring months' days included, so
    // that no cell keeps the mark of the month shown before.
    const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7)); // the grid starts on a Sunday
    const QList<QObject *> cells = mCalendar->getDateItemList();
    // One read for the grid instead of up to five statements a day, and
    // the counts from it instead of a day list a cell.
    const QVector<int> counts = CEvtManageAccess::eventCounts(*mEvtManage, gridStart, int(cells.size()));
    for (QObject *o : cells) {
        auto *cell = qobject_cast<CDateItem *>(o);
        if (!cell)
            continue;
        const QDate date = cell->getShowingDate();
        const qint64 day = gridStart.daysTo(date);
        const bool inGrid = day >= 0 && day < counts.size();
        cell->setEvtCount(inGrid ? counts.at(int(day)) : 0);
        cell->setIsDateHasEvt(inGrid ? counts.at(int(day)) > 0 : mEvtManage->isDateHasEvt(date));
    }
}

bool ReminderCtrl::addNewEvtIntoDB(NewEvtInfo info)
{
    if (!CRepeatRule::isKnownKind(info.repeatSet)) {
        qCDebug(lcReminder, "ReminderCtrl::addNewEvtIntoDB()-->>repeat kind %d is not one of 0..6", info.repeatSet);
        return false;
    }
    if (!CRepeatRule::canStartOn(info.repeatSet, info.startDateTime.date()) && info.startDateTime.isValid()) {
        qCDebug(lcReminder, "ReminderCtrl::addNewEvtIntoDB()-->>lunar repeat from %s outside 1901-12-19..2079-02-01",
                qPrintable(info.startDateTime.date().toString(Qt::ISODate)));
        return false;
    }
    const int minutes = minutesOfAlertIndex(info.alertIndex);
    auto *evt = new CEvent(this);
    evt->setEvtTitle(info.title);
    evt->setEvtContent(info.content);
    evt->setStartDateTime(info.startDateTime);
    evt->setEndDateTime(info.endDateTime);
    const QDateTime remind = info.startDateTime.addSecs(-qint64(minutes) * 60);
    evt->setRemindDateTime(remind);
    if (info.alertIndex >= 0 && info.alertIndex < ReminderDomain::kAlertCodeCount)
        evt->setAlartMinsBeforeEvt(minutes);
    evt->setRepeatSet(info.repeatSet);
    evt->setIsOverdue(false);
    evt->setIsTriggered(false);
    evt->setTriggeredDateOfRepeatEvt(remind.date().addDays(-1));
    evt->setRemindAgainDateTime(remind);
    evt->setEventType(info.eventType);
    // Nothing from before the event existed is owed, as with saveEvent: the
    // store marks the alerts up to its write served.
    evt->setServedUpToStore(true);

    const bool result = mEvtManage->isEvtExistInDB(evt) ? true : mEvtManage->addEvtInToDB(evt);
    delete evt;
    return result;
}

void ReminderCtrl::SetAlertofDefaultTime(int nAlertofDefaultTime)
{
    mEvtAlertTimer->SetAlertofDefaultTime(nAlertofDefaultTime);
}

void ReminderCtrl::DelSettingsOverDueEvent(int iMonth)
{
    mEvtManage->DelSettingsOverDueEvent(iMonth);
}

void ReminderCtrl::ResetEvtAlert()
{
}

void ReminderCtrl::haveEvtAlertSingal()
{
}

void ReminderCtrl::haveEvtDBChanged()
{
}

void ReminderCtrl::add500NewEvtIntoDB()
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(uint(CClock::now().toSecsSinceEpoch()));
    QT_WARNING_POP
}

QString ReminderCtrl::scratchDatabasePath()
{
    const QString fromEnv = qEnvironmentVariable("REMINDER_SCRATCH_DB_PATH");
    return fromEnv.isEmpty() ? QString::fromLatin1(kDefaultScratchDbPath) : fromEnv;
}

void ReminderCtrl::openNewDB()
{
    const QString path = scratchDatabasePath();
    if (!mNewDb.open(path))
        qCDebug(lcReminder).noquote() << QStringLiteral("ReminderCtrl::openNewDB-->>open %1").arg(path);
}

extern "C" void CreateAppControl(void *context, QString name, CALLBACK_APP_STATUS callback, void *data)
{
    ReminderCtrl *ctrl = CMultileton<ReminderCtrl>::instance();
    loader_data = data;
    loader_callback = callback;
    if (ctrl) {
        ctrl->createAppControl(context, name, callback);
        if (auto *ctx = static_cast<QQmlContext *>(context)) {
            ctx->setContextProperty(QStringLiteral("mCalendar"), ctrl->calendar());
            ctx->setContextProperty(QStringLiteral("mEvtManage"), ctrl->evtManage());
            ctx->setContextProperty(QStringLiteral("mNewEvt"), CEvtManageAccess::newEvt(*ctrl->evtManage()));
            ctx->setContextProperty(QStringLiteral("mEvtAlertTimer"), ctrl->alertTimer());
            ctx->setContextProperty(QStringLiteral("mRepeatForms"), ctrl->repeatForms());
            ctx->setContextProperty(QStringLiteral("mSeriesEdits"), ctrl->seriesEdits());
            ctx->setContextProperty(QStringLiteral("mIcsFiles"), ctrl->icsFiles());
        }
    }
    if (loader_callback)
        loader_callback(loader_data, 1);
}

extern "C" void DestroyAppControl()
{
}
