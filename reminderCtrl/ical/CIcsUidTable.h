#ifndef CICSUIDTABLE_H
#define CICSUIDTABLE_H

#include <QHash>
#include <QString>

class CDbConnection;

// The UID of each event that has been exported or imported, beside the
// event table in the same database, so that a second export, and a sync,
// name an event the same way. Keyed by the event's id; a trigger deletes
// the row with its event, whatever deletes the event.
class CIcsUidTable
{
public:
    static const char kTable[]; // "icsEventUid"

    // Creates the table and its trigger when they are missing.
    static bool ensure(CDbConnection &db);
    // Every stored UID by event id; false when the table cannot be read.
    static bool readAll(CDbConnection &db, QHash<int, QString> &out);
    static bool add(CDbConnection &db, int evtId, const QString &uid);
    // A UID of our own for an event that has none.
    static QString newUid();
};

#endif
