#ifndef REMINDERCTRL_H
#define REMINDERCTRL_H

#include "CAppControl.h"
#include "CDbConnection.h"
#include "CMultileton.h"
#include "NewEvtInfo.h"

#include <QDateTime>
#include <QString>

class CCalendar;
class CEvtAlertTimer;
class CEvtManage;
class CMessageTransfer;

// The application control the host loads: owns the calendar, the event
// store and the alert timer for the life of the process.
class ReminderCtrl : public CAppControl, public CMultileton<ReminderCtrl>
{
    Q_OBJECT
    Q_PROPERTY(bool isMainPageFullScr READ getIsMainPageFullScr WRITE setIsMainPageFullScr
                   NOTIFY isMainPageFullScrChanged)
    Q_PROPERTY(bool isNewEvtPageFullScr READ getIsNewEvtPageFullScr WRITE setIsNewEvtPageFullScr
                   NOTIFY isNewEvtPageFullScrChanged)
    Q_PROPERTY(bool isEvtDetailPageFulSrc READ getIsEvtDetailPageFulSrc WRITE setIsEvtDetailPageFulSrc
                   NOTIFY isEvtDetailPageFulSrcChanged)

signals:
    void isMainPageFullScrChanged();
    void isNewEvtPageFullScrChanged();
    void isEvtDetailPageFulSrcChanged();
    void evtAlertSingal();

public slots:
    void refreshEvtMonthView();
    void haveEvtAlertSingal();
    void haveEvtDBChanged();
    void changeCurDate();

public:
    ReminderCtrl();
    ~ReminderCtrl() override;

    Q_INVOKABLE void setIsMainPageFullScr(bool isFullScreen);
    Q_INVOKABLE void setIsNewEvtPageFullScr(bool isFullScreen);
    Q_INVOKABLE void setIsEvtDetailPageFulSrc(bool isFullScreen);
    Q_INVOKABLE bool addNewEvtIntoDB(NewEvtInfo newEvtinfo);
    Q_INVOKABLE void SetDateAndTime(int year, int month, int day);
    Q_INVOKABLE void SetAlertofDefaultTime(int nAlertofDefaultTime);
    Q_INVOKABLE void DelSettingsOverDueEvent(int iMonth);
    Q_INVOKABLE void ResetEvtAlert();
    Q_INVOKABLE void add500NewEvtIntoDB();
    Q_INVOKABLE void openNewDB();

    bool getIsMainPageFullScr() const { return mIsMainPageFullScr; }
    bool getIsNewEvtPageFullScr() const { return mIsNewEvtPageFullScr; }
    bool getIsEvtDetailPageFulSrc() const { return mIsEvtDetailPageFulSrc; }
    void InitCalendarDate(int year, int month, int day);

    void doAction(int action) override;
    void startApp(CALLBACK_APP_STATUS callback) override;

    CCalendar *calendar() const { return mCalendar; }
    CEvtManage *evtManage() const { return mEvtManage; }
    CEvtAlertTimer *alertTimer() const { return mEvtAlertTimer; }
    // The repeat forms' helpers of the event page, published as mRepeatForms.
    class CRepeatForms *repeatForms() const { return mRepeatForms; }
    // The event page's series edits, published as mSeriesEdits, and the
    // iCalendar files, published as mIcsFiles.
    class CSeriesEdits *seriesEdits() const { return mSeriesEdits; }
    class CIcsFiles *icsFiles() const { return mIcsFiles; }

    // "/tmp/reminderNew.db", or REMINDER_SCRATCH_DB_PATH when it is set.
    static QString scratchDatabasePath();

private:
    // Owed alerts onto the alert list, the timer armed from the store.
    void catchUpAndArm();

    CCalendar *mCalendar;
    CEvtManage *mEvtManage;
    CEvtAlertTimer *mEvtAlertTimer;
    class CRepeatForms *mRepeatForms = nullptr;
    class CSeriesEdits *mSeriesEdits = nullptr;
    class CIcsFiles *mIcsFiles = nullptr;
    bool mIsMainPageFullScr;
    bool mIsNewEvtPageFullScr;
    bool mIsEvtDetailPageFulSrc;
    CDbConnection mNewDb; // scratch database of openNewDB
    int mSetDateCount; // date reports that initialised the calendar
};

extern "C" {
Q_DECL_EXPORT void CreateAppControl(void *context, QString name, CALLBACK_APP_STATUS callback, void *data);
Q_DECL_EXPORT void DestroyAppControl();
}

extern Q_DECL_EXPORT CMessageTransfer *m_messageTransfer;

#endif
