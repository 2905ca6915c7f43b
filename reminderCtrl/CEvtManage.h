#ifndef CEVTMANAGE_H
#define CEVTMANAGE_H

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include "CEvtListModel.h"

#include <memory>

class CEvent;
class CAlertPass;
class CEvtAlertList;
class CEvtDayList;
class CEvtEditor;
class CEvtStore;
class CEvtUpkeep;
class CMissedList;

// The event store as QML sees it: every reminder event is one row of
// evtListTable. A facade; the rooms behind it do the work.
class CEvtManage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int indexInEvtListOfShowing READ getIndexInEvtListOfShowing WRITE setIndexInEvtListOfShowing
                   NOTIFY indexInEvtListOfShowingChanged)
    Q_PROPERTY(bool isEvtListOfShowingClicked READ getIsEvtListOfShowingClicked
                   WRITE setIsEvtListOfShowingClicked NOTIFY indexInEvtListOfShowingChanged)
    Q_PROPERTY(QString selEvtTitleInEvtListOfShowing READ getSelEvtTitleInEvtListOfShowing
                   NOTIFY indexInEvtListOfShowingChanged)
    Q_PROPERTY(QString selEvtContentInEvtListOfShowing READ getSelEvtContentInEvtListOfShowing
                   NOTIFY indexInEvtListOfShowingChanged)
    Q_PROPERTY(QDateTime selEvtStartDateTimeInEvtListOfShowing READ getSelEvtStartDateTimeInEvtListOfShowing
                   NOTIFY indexInEvtListOfShowingChanged)
    Q_PROPERTY(bool is_newEvtQMLOperIsAdd_notEdit READ getIs_newEvtQMLOperIsAdd_notEdit
                   WRITE setIs_newEvtQMLOperIsAdd_notEdit NOTIFY newEvtQMLOperationChanged)
    Q_PROPERTY(int lateWindowMins READ getLateWindowMins WRITE setLateWindowMins NOTIFY lateWindowMinsChanged)
    Q_PROPERTY(int missedWhileOffCount READ getMissedWhileOffCount NOTIFY missedWhileOffChanged)
    Q_PROPERTY(CEvtListModel *dayListModel READ getDayListModel CONSTANT)
    Q_PROPERTY(CEvtListModel *alertListModel READ getAlertListModel CONSTANT)

signals:
    void indexInEvtListOfSelDateChanged();
    void indexInEvtListOfShowingChanged();
    void evtListOfSelDateChanged();
    void evtDBChanged();
    void newEvtQMLOperationChanged();
    void toRefreshAlertShowing();
    void setAlertTimerSignal();
    void lateWindowMinsChanged();
    void missedWhileOffChanged();

public:
    CEvtManage();
    ~CEvtManage() override;

    Q_INVOKABLE bool addEvtInToDB(CEvent *evt);
    Q_INVOKABLE bool delEvtFromDB(CEvent *evt);
    Q_INVOKABLE bool editEvtInDB(CEvent *evt);
    Q_INVOKABLE bool isEvtExistInDB(CEvent *evt);
    Q_INVOKABLE bool isDateHasEvt(QDate date);
    Q_INVOKABLE QList<QObject *> GetEvtListOfSelectedDateFromDB(QDate selDate);
    Q_INVOKABLE CEvent *getSelEvtInEvtListOfShowingMonth();
    Q_INVOKABLE int getMinIndexInEvtListOfShowingMonthCloseTo(QDate selDate);
    Q_INVOKABLE int GetCntOfEvtListOfSelectedDate();
    Q_INVOKABLE QDate getEvtStartDateInShowingMonthListBy(int index);
    Q_INVOKABLE bool checkEvtInDBAndSetOverdue(QDate curDate);
    Q_INVOKABLE bool isHasNeedReminderEvtToday(QDate curDate);
    Q_INVOKABLE bool isHasNeedReminderEvtTodayFrom(QDate curDate, QTime lastEfectAlertTime);
    Q_INVOKABLE void setIndexOfRemindAgainOperInListAlert(int index);
    Q_INVOKABLE void setEvtRemindAgainInDBByOper(int remindAgainMin);
    Q_INVOKABLE void setEvtTriggeredInDBByOper(QDate curDate);
    Q_INVOKABLE void setAllShowingEvtAlreadyTriggeredInDB(QDate curDate);
    Q_INVOKABLE QString getSingleAlertContentFromEvtListShowingInListAlert();
    Q_INVOKABLE QString getAlertContentFromEvtListShowingInListAlert();
    Q_INVOKABLE QString getAlertTitleFromEvtListShowingInListAlert();
    Q_INVOKABLE QString getAlertStartDateTimeFromEvtListShowingInListAlert();
    Q_INVOKABLE bool isNewEvtRemindDateTimeEarlyThanNow(int yearSet, int monSet, int daySet, int hourSet,
                                                        int minSet, int alertMins);
    Q_INVOKABLE bool isCntOfEvtInDBMoreThan500();
    Q_INVOKABLE bool delEvtInDBDaysAgo(QDate curDate, int iMonth);
    Q_INVOKABLE QList<QObject *> getNeedRemindEvtListFromDBOfCurDate(QDate curDate);
    Q_INVOKABLE void sendSetAlertTimerSignal();
    Q_INVOKABLE QTime getEarliestAlertTimeOfToday(QDate curDate);
    Q_INVOKABLE QTime getEarliestAlertTimeOfTodayFrom(QDate curDate, QTime lastEfectAlertTime);
    Q_INVOKABLE int getCntOfEvtListShowingInListAlert();
    Q_INVOKABLE QList<QObject *> getEvtListShowingInListAlertFromDBWhenAlert(QDate curDate, QTime sendAlertTime);
    Q_INVOKABLE void DelSettingsOverDueEvent(int iMonth);
    Q_INVOKABLE void SetIsSingleAlert(bool IsSingleAlert);
    Q_INVOKABLE bool GetIsSingleAlert();
    Q_INVOKABLE void printAllEvtInDB();
    Q_INVOKABLE void delAllEvtInDB();

    // Catch-up: alerts whose moment passed unserved (device off, asleep,
    // clock moved) are put on the alert list at once, marked late; older
    // ones than the late window whose event has begun are marked served and
    // counted. Safe to call again: nothing is listed twice.
    Q_INVOKABLE int catchUpMissedReminders();
    // The alert list at the timer's send moment, by the same rule.
    Q_INVOKABLE QList<QObject *> getEvtListShowingInListAlertFromDBAt(QDateTime sendAlertDateTime);
    // What the timer should be armed with (setAlertDateTime); null: nothing.
    Q_INVOKABLE QDateTime getNextAlertDateTime();
    Q_INVOKABLE QDateTime getAlertDueDateTimeBy(int index);
    Q_INVOKABLE bool isAlertLateBy(int index);
    Q_INVOKABLE QStringList getMissedWhileOffList();
    Q_INVOKABLE void clearMissedWhileOff();
    // The missed reminders kept until the user has opened them, across
    // restarts: {title: QString, due: QDateTime, eventId: int} each, in the
    // order they were found. clearMissedWhileOff empties it.
    Q_INVOKABLE QVariantList getMissedReminders();
    // Whether the event database opened and has its table; false before
    // creatEvtTableIfNoHave and after it failed.
    Q_INVOKABLE bool isStoreOpen() const;

    // Selection of the day list (properties).
    int getIndexInEvtListOfShowing() const;
    void setIndexInEvtListOfShowing(int index);
    bool getIsEvtListOfShowingClicked() const;
    void setIsEvtListOfShowingClicked(bool clicked);
    QString getSelEvtTitleInEvtListOfShowing() const;
    QString getSelEvtContentInEvtListOfShowing() const;
    QDateTime getSelEvtStartDateTimeInEvtListOfShowing() const;
    bool getIs_newEvtQMLOperIsAdd_notEdit() const;
    void setIs_newEvtQMLOperIsAdd_notEdit(bool isAdd);

    // Minutes an owed alert is still delivered late (1440 at start; 0: none
    // is, every miss is marked served). A negative value is refused.
    int getLateWindowMins() const { return mLateWindowMins; }
    void setLateWindowMins(int minutes);
    int getMissedWhileOffCount() const { return mMissedWhileOffCount; }
    CEvtListModel *getDayListModel() const { return mDayListModel; }
    CEvtListModel *getAlertListModel() const { return mAlertListModel; }

    // Editing and upkeep helpers.
    int FindDelFarTriggeredEvtInDB();
    bool FindFarthestEvtInDB();
    void orderInsertEvtIntoListByStartTime(CEvent *evt, QList<QObject *> *list);
    void printEvtListForTest(QList<QObject *> *list);

    // Reminders.
    void orderInsertEvtIntoListByRemindTime(CEvent *evt, QList<QObject *> *list);
    bool setEvtInDBTriggered(CEvent *evt, QDate curDate);
    bool setEvtRemindAgainInDB(CEvent *evt, int remindAgainMin);

    // Opens the database and creates the event table when it is missing.
    bool creatEvtTableIfNoHave();
    // Decodes the row whose first cell is result[first]; never null.
    CEvent *createEvtFromSqlResult(char **result, int first);

private:
    friend class CEvtManageAccess;

    // One pass of the catch-up rule at now; delivered entries count as
    // announced once the timer's alert has taken the list. next: the
    // moment the timer is armed with after it.
    int takeOwedAlerts(const QDateTime &now, bool announced, QDateTime *next = nullptr);
    // The timer's moment after a pass that found passNext.
    QDateTime armedAfter(const QDateTime &passNext);
    // Reads the count and the marks of the missed list again.
    void takeMissedCount();
    void resetAlertModel();
    void alertEntriesTaken(int index);

    CEvent *mNewEvt; // the event the new-event page edits
    bool mIs_newEvtQMLOperIsAdd_notEdit;
    // The work, by concern; the store's connection is shared by the rest.
    std::unique_ptr<CEvtStore> mStore;
    std::unique_ptr<CEvtEditor> mEditor;
    std::unique_ptr<CEvtDayList> mDayList;
    std::unique_ptr<CEvtUpkeep> mUpkeep;
    std::unique_ptr<CEvtAlertList> mAlertList;

    int mLateWindowMins;
    // The alerts passed unseen since the user last opened the list (older
    // ones marked served, and those a repeating event's late one stands
    // for), as the stored list counts them.
    int mMissedWhileOffCount;
    std::unique_ptr<CMissedList> mMissedList;
    QSet<QString> mMissedOneTime; // CMissedList::missedOneTimeKeys, for the day list
    // Set while the alert list holds entries a catch-up put there and no
    // alert of the timer has announced yet: the timer is armed for it.
    QDateTime mUnannounced;
    CEvtListModel *mDayListModel;
    CEvtListModel *mAlertListModel;

    // The catch-up and next-alert pass, with its last answer.
    std::unique_ptr<CAlertPass> mPass;
};

#endif
