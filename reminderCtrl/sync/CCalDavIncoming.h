#ifndef CCALDAVINCOMING_H
#define CCALDAVINCOMING_H

#include "CCalDavSession.h"

// Writes what the session holds from the server into the store, in one
// transaction, the sync's own deletes marked so that they do not travel
// back.
//
// Conflict rule: an event changed on both sides since the last sync keeps
// the server's version under its UID; the device's version stays on the
// device as a copy with a new UID, is uploaded as a new event, and is
// listed in the report. Both sides changed alike: nothing to copy.
//
// The store's limit: of the resources it does not hold, what can still
// occur, nearest first, as long as it has room; the rest stays on the
// server, untouched.
class CCalDavIncoming
{
public:
    explicit CCalDavIncoming(CCalDavSession &session);

    // False when the store cannot take it: the session has failed then.
    bool apply();

private:
    CCalDavSession &m_s;
};

#endif
