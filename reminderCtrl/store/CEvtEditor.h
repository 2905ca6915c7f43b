#ifndef CEVTEDITOR_H
#define CEVTEDITOR_H

#include <QDate>

class CEvent;
class CEvtStore;

// Adding, editing and deleting single events, the duplicate test, and the
// capacity limit of 500 rows with the clean-up that makes room. The caller
// emits the store's change signal when an operation reports success.
class CEvtEditor
{
public:
    explicit CEvtEditor(CEvtStore &store);

    bool addEvtInToDB(CEvent *evt);
    bool delEvtFromDB(CEvent *evt);
    bool editEvtInDB(CEvent *evt);
    bool isEvtExistInDB(CEvent *evt);
    // Whether a row other than edited's has evt's title, start date and
    // start time; without edited, the same as isEvtExistInDB.
    bool isOtherEvtExistInDB(CEvent *evt, CEvent *edited);
    bool isCntOfEvtInDBMoreThan500();
    void delAllEvtInDB();
    int FindDelFarTriggeredEvtInDB();
    bool FindFarthestEvtInDB();

    // One occurrence of a stored series (by the day its rule gives it):
    // skipped, or changed to changed's start, end, title, content and lead.
    bool skipOccurrence(CEvent *evt, const QDate &occurrence);
    bool changeOccurrence(CEvent *evt, const QDate &occurrence, CEvent *changed);
    // That occurrence and the ones after it: the series ends the day before
    // and changed, when given, is stored as a new series from it (with the
    // occurrences left of a count); without changed they are deleted. From
    // the first occurrence, the whole series is edited or deleted.
    bool changeFollowing(CEvent *evt, const QDate &occurrence, CEvent *changed);
    // The whole series, edited from one occurrence: changed holds the form
    // as it showed that occurrence (its own start, end, title, content and
    // lead) with the person's changes. What the person changed goes to the
    // series: a day moved moves the series' start by as many days, a new
    // time of day, length, title, content, lead or repeat kind replaces the
    // series'; what was left as shown keeps the series' own. The end and
    // all-day mark come from changed when it carries them, else stay.
    bool changeSeries(CEvent *evt, const QDate &occurrence, CEvent *changed);

private:
    // The limit is reached; counted tells whether the count could be read.
    bool isFull(bool *counted);
    // The one capacity rule of every insert, inside the caller's
    // transaction: at the limit, the clean-up that makes room. False when
    // the count or the clean-up's first read failed (writeFailed is then
    // logged for the count): nothing may be added.
    bool makeRoom(const char *operation, const char *writeFailed);
    // The stored series of evt with its stored changes, when occurrence is
    // one of its occurrences; logs under operation otherwise.
    bool seriesOccurrence(CEvent *evt, const QDate &occurrence, const char *operation, class CRepeatRule *rule,
                          struct SeriesChanges *changes);
    // Deletes the series whose last occurrence ended longest ago, before
    // today; false when there is none.
    bool deleteEndedSeries();
    // Writes the end and all-day mark an event carries for row id.
    bool writeSeriesOf(const CEvent &evt, int id);

    CEvtStore &m_store;
};

#endif
