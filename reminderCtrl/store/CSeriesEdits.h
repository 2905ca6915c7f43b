#ifndef CSERIESEDITS_H
#define CSERIESEDITS_H

#include "CEvtEditor.h"

#include <QDate>
#include <QObject>
#include <QStringList>

class CEvent;
class CEvtStore;
class CRepeatRule;
struct SeriesChanges;

// The event page's edits beyond adding, editing and deleting an event,
// published to QML as mSeriesEdits: one occurrence of a stored series, an
// occurrence and the ones after it, the whole series from an occurrence;
// the duplicate rule of an edit and the recent titles offered beside the
// title field. evtDBChanged follows every edit that stored.
class CSeriesEdits : public QObject
{
    Q_OBJECT

signals:
    void evtDBChanged();

public:
    explicit CSeriesEdits(CEvtStore &store, QObject *parent = nullptr);

    // One occurrence of a stored series, named by the day its rule gives
    // it (CEvent::getOriginalOccurrence of a listed event): skip it
    // (仅此次 delete), or change it alone (仅此次 edit) to changed's start,
    // end, title, content and lead.
    Q_INVOKABLE bool skipOccurrence(CEvent *evt, QDate occurrence);
    Q_INVOKABLE bool changeOccurrence(CEvent *evt, QDate occurrence, CEvent *changed);
    // 此次及以后: the series ends the day before occurrence; changed is
    // stored as a new series from there (with the occurrences left of a
    // count), or, for the delete, nothing is. From the first occurrence,
    // the whole series is edited or deleted.
    Q_INVOKABLE bool changeFollowing(CEvent *evt, QDate occurrence, CEvent *changed);
    Q_INVOKABLE bool deleteFollowing(CEvent *evt, QDate occurrence);
    // 整个系列 from an occurrence: changed holds the form as it showed that
    // occurrence (its own start, end, title, content and lead) with the
    // person's changes. What the person changed goes to the series: a day
    // moved moves the series' start by as many days, a new time of day,
    // length, title, content, lead or repeat kind replaces the series';
    // what was left as shown keeps the series' own. The end, all-day mark
    // and form come from changed when it carries them, else stay.
    Q_INVOKABLE bool changeSeries(CEvent *evt, QDate occurrence, CEvent *changed);
    // The duplicate rule of an edit: another stored event than edited with
    // evt's title, start date and start time; without edited, any.
    Q_INVOKABLE bool isOtherEvtExistInDB(CEvent *evt, CEvent *edited);
    // The titles of the last stored events, the latest first, each once.
    Q_INVOKABLE QStringList getRecentTitles(int max);

private:
    // The stored row of evt into the connection's result; false, with
    // operation's debug line, when it cannot be read.
    bool readStoredRow(const CEvent &evt, const char *operation);
    bool following(CEvent *evt, const QDate &occurrence, CEvent *changed);
    bool wholeSeries(CEvent *evt, const QDate &occurrence, CEvent *changed);
    // The stored series of evt with its stored changes, when occurrence is
    // one of its occurrences; logs under operation otherwise.
    bool seriesOccurrence(CEvent *evt, const QDate &occurrence, const char *operation, CRepeatRule *rule,
                          SeriesChanges *changes);
    bool told(bool stored);

    CEvtStore &m_store;
    CEvtEditor m_editor;
};

#endif
