#ifndef CEVTSTORE_H
#define CEVTSTORE_H

#include "CDbConnection.h"
#include "CEvtSeries.h"
#include "CMonthMarks.h"

#include <QHash>
#include <QSet>
#include <QSharedPointer>

#include <QList>
#include <QString>

class CEvent;
class QObject;

// The reminder database: its file, the connection to it, the event table,
// and events decoded from the last read, owned by the manager.
class CEvtStore
{
public:
    explicit CEvtStore(QObject *owner);

    // "/var/database/reminder.db", or REMINDER_DB_PATH when it is set.
    static QString databasePath();

    // Opens the database and creates the event table when it is missing.
    bool openAndCreateTable();
    // The last openAndCreateTable succeeded.
    bool isOpen() const { return m_open; }
    // Whether the last open laid the event table: a new file.
    bool laidTable() const { return m_laidTable; }

    // How long a statement waits for a lock another process holds; set on
    // every connection the store opens.
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms); // for tests that hold locks on purpose

    CDbConnection &db() { return m_db; }
    // The second table: skipped and changed occurrences, ends, all day.
    CEvtSeries &series() { return m_series; }

    // Reads every event's series changes once; the events decoded after it
    // carry theirs, so the recurrence engine sees them. An operation that
    // decides occurrences calls it first.
    bool loadSeries();
    // loadSeries, unless the series loaded last by it still stand: inside
    // a transaction, nothing written on this connection and nothing
    // committed by another (the file's data version) since. Asks the data
    // version instead of reading the series table.
    bool loadSeriesUnlessCurrent();
    QSharedPointer<const SeriesChanges> changesOf(int evtId) const;
    // Ids of the events that have changes, as last loaded.
    QList<int> changedIds() const { return m_changes.keys(); }
    // An event the day statements cannot judge: a series with changes, or
    // one whose occurrences last into a later day. Decided in memory.
    bool isSpecial(const CEvent &evt) const;
    bool isSpecialRow(int row) const; // a row of the last "select *" read
    // Series whose end has passed, with the last day an occurrence of
    // theirs lasts over, earliest first: from the last loadSeries.
    struct Ended {
        int id;
        QDate lastDay;
    };
    QList<Ended> endedSeries(const char *failed);
    // Every special event, from one read, by start time; failed logs it.
    QList<CEvent *> readSpecialEvents(const char *failed);

    // Decodes the row whose first cell is result[first]; never null.
    // columnOf as CEvtRecord::decode takes it.
    CEvent *decode(char **result, int first, const signed char *columnOf = nullptr) const;
    // Decodes rows 1..rows of the last read (none after a failed read).
    QList<CEvent *> eventsOfLastRead(const signed char *columnOf = nullptr) const;

    // The rows the month marks read, kept from the read that took them
    // (the catch-up pass reads them beside its own columns, so that a
    // start-up reads the table once) for as long as nothing can have
    // changed them or the series loaded with them: stamped with the
    // connection's change count and the file's data version at that read.
    // Writes that change no column the marks read (the served marks, the
    // missed list) may come before the stamp is taken.
    void keepMarkRows(QVector<CMonthMarks::Row> rows, quint64 changeCount, qint64 dataVersion);
    // The kept rows when they still stand, else null (and they are dropped).
    const QVector<CMonthMarks::Row> *currentMarkRows();
    // This connection's writes since its change count was before changed
    // no column the marks read: rows kept then still stand.
    void keepMarkRowsOver(quint64 before);

    // Deletes the events a list holds and empties it.
    static void clearList(QList<QObject *> &list);
    // The entry at index as an event; null when the index names none.
    static CEvent *entryAt(const QList<QObject *> &list, int index);
    // A second entry of the same row (another occurrence of it), with the
    // same parent.
    static CEvent *duplicate(CEvent &evt);

private:
    QObject *m_owner;
    CDbConnection m_db;
    CEvtSeries m_series;
    QHash<int, QSharedPointer<const SeriesChanges>> m_changes;
    QSet<int> m_spanning; // events lasting into a later day, as last loaded
    QVector<CMonthMarks::Row> m_markRows;
    bool m_markRowsKept = false;
    quint64 m_markRowsChangeCount = 0;
    qint64 m_markRowsDataVersion = -1;
    bool m_open = false;
    bool m_laidTable = false;
    // The stamp of the series loadSeriesUnlessCurrent loaded; -1: none.
    qint64 m_seriesDataVersion = -1;
    quint64 m_seriesChangeCount = 0;
};

#endif
