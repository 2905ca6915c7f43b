#ifndef CEVTALERTLIST_H
#define CEVTALERTLIST_H

#include "CEvtListModel.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QVector>

class CEvent;
class CEvtStore;
class QObject;

// The reminder side of the store: which events are due on a day and when
// (the due list), the alert list filled when an alert fires (and by the
// catch-up, CAlertPass), its texts, and acknowledging or snoozing its
// entries. Operations that the pages see change report whether they did;
// the caller emits the signals.
class CEvtAlertList
{
public:
    explicit CEvtAlertList(CEvtStore &store);

    QList<QObject *> getNeedRemindEvtListFromDBOfCurDate(const QDate &curDate);
    bool isHasNeedReminderEvtToday(const QDate &curDate);
    bool isHasNeedReminderEvtTodayFrom(const QDate &curDate, const QTime &lastEfectAlertTime);
    QTime getEarliestAlertTimeOfToday(const QDate &curDate);
    QTime getEarliestAlertTimeOfTodayFrom(const QDate &curDate, const QTime &lastEfectAlertTime);
    static bool isNewEvtRemindDateTimeEarlyThanNow(int yearSet, int monSet, int daySet, int hourSet, int minSet,
                                                   int alertMins);
    static void orderInsertEvtIntoListByRemindTime(CEvent *evt, QList<QObject *> *list);

    QList<QObject *> getEvtListShowingInListAlertFromDBWhenAlert(const QDate &curDate, const QTime &sendAlertTime);
    int getCntOfEvtListShowingInListAlert() const { return mEvtListShowingInListAlert.size(); }

    void setIndexOfRemindAgainOperInListAlert(int index) { mIndexOfRemindAgainOperInListAlert = index; }
    // True when the chosen entries were acted on and left the list.
    bool setEvtRemindAgainInDBByOper(int remindAgainMin);
    bool setEvtTriggeredInDBByOper(const QDate &curDate);
    void setAllShowingEvtAlreadyTriggeredInDB(const QDate &curDate);
    bool setEvtInDBTriggered(CEvent *evt, QDate curDate);
    bool setEvtRemindAgainInDB(CEvent *evt, int remindAgainMin);
    // The statement that marks evt's alert served, as acknowledging it does.
    // servedDay, when valid, is the served day to write.
    static QString servedStatement(CEvent &evt, const QDate &curDate, const QDate &servedDay = QDate());

    QString getSingleAlertContentFromEvtListShowingInListAlert() const;
    QString getAlertContentFromEvtListShowingInListAlert() const;
    QString getAlertTitleFromEvtListShowingInListAlert() const;
    QString getAlertStartDateTimeFromEvtListShowingInListAlert() const;

    void SetIsSingleAlert(bool isSingleAlert) { mIsSingleAlert = isSingleAlert; }
    bool GetIsSingleAlert() const { return mIsSingleAlert; }

    const QList<QObject *> &alertEntries() const { return mEvtListShowingInListAlert; }
    const QVector<CEvtListExtra> &alertExtras() const { return mAlertExtras; }
    // Due moment and lateness of the alert entry at index; defaults when
    // the index names none.
    CEvtListExtra alertExtraAt(int index) const;
    int chosenAlertIndex() const { return mIndexOfRemindAgainOperInListAlert; }
    // Whether an entry of evt's row stands for the alert due at due.
    bool isListedAt(const CEvent &evt, const QDateTime &due) const;
    // Puts evt (owned from then on) at the end of the list.
    void appendEntry(CEvent *evt, const CEvtListExtra &extra);

private:
    // The alert-list entry at index; null when the index names none.
    CEvent *alertEntryAt(int index) const;
    // Applies act to the chosen alert entries (every one for a negative
    // index) and takes them out of the list; false when none is chosen.
    template <typename Act>
    bool takeChosenAlertEntries(Act act);
    // The stored row of entry's event holds a snooze of another of its
    // occurrences than the one entry stands for.
    bool snoozesAnotherOccurrence(CEvent &entry);
    void clearAlertEntries();

    CEvtStore &m_store;
    bool mIsSingleAlert = false; // the alert list survives from one alert to the next
    int mIndexOfRemindAgainOperInListAlert = 0; // negative: every entry
    QList<QObject *> mEvtListShowingInListAlert;   // owns its events
    QVector<CEvtListExtra> mAlertExtras;            // one per alert entry, same order
    QList<QObject *> mNeedRemindEvtListOfCurDate; // owns its events
    // The served alert (day and time of day) last written for a repeating
    // row, by id, in this run.
    QHash<int, QPair<QDate, QTime>> mServedDays;
};

#endif
