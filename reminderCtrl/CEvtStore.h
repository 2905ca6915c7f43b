#ifndef CEVTSTORE_H
#define CEVTSTORE_H

#include "CDbConnection.h"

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

    // How long a statement waits for a lock another process holds; set on
    // every connection the store opens.
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms); // for tests that hold locks on purpose

    CDbConnection &db() { return m_db; }

    // Decodes the row whose first cell is result[first]; never null.
    // columnOf as CEvtRecord::decode takes it.
    CEvent *decode(char **result, int first, const signed char *columnOf = nullptr) const;
    // Decodes rows 1..rows of the last read (none after a failed read).
    QList<CEvent *> eventsOfLastRead(const signed char *columnOf = nullptr) const;

    // Deletes the events a list holds and empties it.
    static void clearList(QList<QObject *> &list);
    // The entry at index as an event; null when the index names none.
    static CEvent *entryAt(const QList<QObject *> &list, int index);

private:
    QObject *m_owner;
    CDbConnection m_db;
};

#endif
