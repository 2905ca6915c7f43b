/*
 * Forwards each call to a private member of the manager or to one of the parts it holds, keeping
 * no state of its own. The references handed out are to the manager's own objects, so they must
 * not be used after the manager is gone.
 */
#include "CEvtManageAccess.h"
#include "CClock.h"
#include "CEvtAlertList.h"
#include "CEvtDayList.h"
#include "CEvtManage.h"
#include "CEvtStore.h"
#include "CEvtUpkeep.h"

CEvent *CEvtManageAccess::newEvt(const CEvtManage &manager)
{
    return manager.mNewEvt;
}

QBitArray CEvtManageAccess::datesHaveEvt(CEvtManage &manager, const QDate &first, int days)
{
    return manager.mDayList->datesHaveEvt(first, days);
}

QVector<int> CEvtManageAccess::eventCounts(CEvtManage &manager, const QDate &first, int days)
{
    return manager.mDayList->eventCounts(first, days);
}

QDateTime CEvtManageAccess::catchUpAndNextAlert(CEvtManage &manager)
{
    QDateTime next;
    // The next alert comes back through the pointer; next stays an invalid QDateTime if nothing is
    // written to it.
    manager.takeOwedAlerts(CClock::now(), false, &next);
    return next;
}

CDbConnection &CEvtManageAccess::connection(CEvtManage &manager)
{
    return manager.mStore->db();
}

bool CEvtManageAccess::retryPendingCleanUp(CEvtManage &manager)
{
    return manager.mUpkeep->retryPendingCleanUp();
}

CEvtStore &CEvtManageAccess::store(CEvtManage &manager)
{
    return *manager.mStore;
}
