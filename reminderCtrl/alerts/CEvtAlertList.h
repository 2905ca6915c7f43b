#ifndef CEVTALERTLIST_H
#define CEVTALERTLIST_H

#include "CEvtListModel.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

class CEvent;
class CEvtStore;
class QObject;

// The reminder side of the store: which events are due on a day and when
// (the due list), the alert list filled when an alert fires, its texts,
// and acknowledging or snoozing its entries. Operations that the pages see
// change report whether they did; the caller emits the signals.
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

    // What one pass over the stored rows owed and did.
    struct CatchUp {
        int delivered = 0;       // entries newly put on the alert list
        int missed = 0;          // alerts marked served without being shown
        QStringList missedLines; // what they were, one line an event
        bool wrote = false;      // a stored row changed
        bool committed = false;  // the pass committed its marks or missed entries
        QDateTime next;          // what the timer should be armed with after the pass
        // The file's data version the pass read, when all it decided was
        // done (a catch-up's marks committed); -1 otherwise.
        qint64 readVersion = -1;
    };
    // Every alert passed unserved at now (CMissedReminders::decide): owed
    // ones go on the alert list unless their row is listed already, ones
    // too old are marked served and kept in the missed list, all in one
    // transaction; the next alert is found in the same pass. Reads the
    // table once.
    CatchUp takeOwedAlerts(const QDateTime &now, int lateWindowMins);
    // The moment the timer should fire next for the rows not on the alert
    // list: an owed alert's due moment (past) before any alert still to
    // come; null when none is left within the days looked at.
    QDateTime nextAlertDateTime(const QDateTime &now, int lateWindowMins);
    // The same, with what the pass read.
    CatchUp nextAlertPass(const QDateTime &now, int lateWindowMins);

    const QList<QObject *> &alertEntries() const { return mEvtListShowingInListAlert; }
    const QVector<CEvtListExtra> &alertExtras() const { return mAlertExtras; }
    // Due moment and lateness of the alert entry at index; defaults when
    // the index names none.
    CEvtListExtra alertExtraAt(int index) const;
    int chosenAlertIndex() const { return mIndexOfRemindAgainOperInListAlert; }

private:
    // The alert-list entry at index; null when the index names none.
    CEvent *alertEntryAt(int index) const;
    // Applies act to the chosen alert entries (every one for a negative
    // index) and takes them out of the list; false when none is chosen.
    template <typename Act>
    bool takeChosenAlertEntries(Act act);
    // Sets evt's served markers as answering its listed entries will set
    // them; false when none is listed.
    bool settleAsAnswered(CEvent *evt) const;
    // The stored row of entry's event holds a snooze of another of its
    // occurrences than the one entry stands for.
    bool snoozesAnotherOccurrence(CEvent &entry);
    bool isListedAt(const CEvent &evt, const QDateTime &due) const;
    // One read of the rows that can still alert: take puts the owed ones on
    // the list and marks the old ones served; either way the next alert.
    CatchUp pass(const QDateTime &now, int lateWindowMins, bool take);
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
