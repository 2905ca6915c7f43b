#include "CSyncQuietScope.h"
#include "CDbConnection.h"
#include "CSyncStore.h"

CSyncQuietScope::CSyncQuietScope(CDbConnection &db) : m_db(db)
{
    if (!CSyncStore::isSet(db))
        return;
    // Within a transaction, so that a power cut cannot leave the mark set.
    m_ownsTransaction = !db.inTransaction() && db.begin();
    if (!db.inTransaction())
        return;
    m_on = CSyncStore::beginQuiet(db);
}

CSyncQuietScope::~CSyncQuietScope()
{
    if (m_on)
        CSyncStore::endQuiet(m_db);
    if (m_ownsTransaction && !m_db.commit())
        m_db.rollback();
}
