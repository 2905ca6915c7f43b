#include "CEvtManageAccess.h"
#include "CClock.h"
#include "CEvtAlertList.h"
#include "CEvtDayList.h"
#include "CEvtManage.h"
#include "CEvtStore.h"
#include "CEvtUpkeep.h"
#include "CIcsFiles.h"
#include "CSeriesEdits.h"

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
    manager.takeOwedAlerts(CClock::now(), false, &next);
    return manager.armedAfter(next);
}

CDbConnection &CEvtManageAccess::connection(CEvtManage &manager)
{
    return manager.mStore->db();
}

bool CEvtManageAccess::retryPendingCleanUp(CEvtManage &manager)
{
    return manager.mUpkeep->retryPendingCleanUp();
}

CSeriesEdits *CEvtManageAccess::newSeriesEdits(CEvtManage &manager)
{
    auto *edits = new CSeriesEdits(*manager.mStore);
    QObject::connect(edits, &CSeriesEdits::evtDBChanged, &manager, &CEvtManage::evtDBChanged);
    return edits;
}

CIcsFiles *CEvtManageAccess::newIcsFiles(CEvtManage &manager)
{
    auto *files = new CIcsFiles(manager.mStore->db());
    QObject::connect(files, &CIcsFiles::evtDBChanged, &manager, &CEvtManage::evtDBChanged);
    return files;
}
