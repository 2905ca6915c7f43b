#ifndef CCALDAVROWS_H
#define CCALDAVROWS_H

#include "CIcsMapping.h"

#include <QString>

class CDbConnection;

// The store's rows of the events a sync reads and writes, in the shape of
// the mapping: the event, its series' changes and its UID.
class CCalDavRows
{
public:
    // False when the store holds no event id.
    static bool read(CDbConnection &db, int id, IcsEvent *out);
    // The new event's id, -1 when it cannot be written.
    static int insert(CDbConnection &db, const IcsEvent &e);
    static bool setUid(CDbConnection &db, int id, const QString &uid);
    static bool remove(CDbConnection &db, int id);
};

#endif
