#ifndef CEVTDAYLIST_H
#define CEVTDAYLIST_H

#include <QBitArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

class CEvent;
class CEvtStore;
class QObject;

// The calendar pages' side of the store: the events of the selected day
// with the chosen item, whether a day has events, and the month marks.
// Setters report a change; the caller emits the notify signal.
class CEvtDayList
{
public:
    explicit CEvtDayList(CEvtStore &store);
    ~CEvtDayList();

    bool isDateHasEvt(const QDate &date);
    // isDateHasEvt for the days first .. first + days - 1, answered from one
    // read of the table where the rows allow (CMonthMarks).
    QBitArray datesHaveEvt(const QDate &first, int days);
    // The same days' event counts, each what the day's list would hold,
    // from the same read; a marked day counts one at least, an unmarked 0.
    QVector<int> eventCounts(const QDate &first, int days);

    QList<QObject *> GetEvtListOfSelectedDateFromDB(const QDate &selDate);
    CEvent *getSelEvtInEvtListOfShowingMonth() const;
    int getMinIndexInEvtListOfShowingMonthCloseTo(const QDate &selDate) const;
    int GetCntOfEvtListOfSelectedDate() const { return mEvtListOfSelDate.size(); }
    QDate getEvtStartDateInShowingMonthListBy(int index) const;

    int getIndexInEvtListOfShowing() const { return mIndexInEvtListOfShowing; }
    bool setIndexInEvtListOfShowing(int index);
    bool getIsEvtListOfShowingClicked() const { return mIsEvtListOfShowingClicked; }
    bool setIsEvtListOfShowingClicked(bool clicked);
    QString getSelEvtTitleInEvtListOfShowing() const;
    QString getSelEvtContentInEvtListOfShowing() const;
    QDateTime getSelEvtStartDateTimeInEvtListOfShowing() const;

    static void orderInsertEvtIntoListByStartTime(CEvent *evt, QList<QObject *> *list);

private:
    // Merges the lunar events of selDate into the day list by start time.
    void addLunarEvtsOf(const QDate &selDate);
    // A series with changes or a spanning event has an occurrence on date.
    bool hasSpecialOn(const QDate &date);
    // The chosen item when one is chosen, else null.
    CEvent *chosen() const;
    // datesHaveEvt, with the counts when counts is given.
    QBitArray marksOf(const QDate &first, int days, QVector<int> *counts);
    // The size of date's list, the selected day's list left as it is.
    int dayListSize(const QDate &date);

    CEvtStore &m_store;
    bool mIsEvtListOfShowingClicked = false;
    int mIndexInEvtListOfShowing = 0;
    QList<QObject *> mEvtListOfSelDate; // owns its events
};

#endif
