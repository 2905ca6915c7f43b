#ifndef CEVTMANAGEACCESS_H
#define CEVTMANAGEACCESS_H

#include <QBitArray>
#include <QDate>
#include <QDateTime>
#include <QVector>

class CDbConnection;
class CEvent;
class CEvtManage;
class CEvtStore;

// What the controller, the tools and the tests reach behind the manager's
// QML interface.
class CEvtManageAccess
{
public:
    // The event the new-event page edits, published as "mNewEvt".
    static CEvent *newEvt(const CEvtManage &manager);
    // The has-event answer for the days first .. first + days - 1.
    static QBitArray datesHaveEvt(CEvtManage &manager, const QDate &first, int days);
    // The event count of each of those days, from the same read.
    static QVector<int> eventCounts(CEvtManage &manager, const QDate &first, int days);
    // catchUpMissedReminders, and what getNextAlertDateTime would then give,
    // from the same pass over the table.
    static QDateTime catchUpAndNextAlert(CEvtManage &manager);
    // The manager's connection to the reminder database.
    static CDbConnection &connection(CEvtManage &manager);
    // The clean-up of old overdue events that last failed, run again.
    static bool retryPendingCleanUp(CEvtManage &manager);
    // The manager's store, for the pages' objects of the rooms that work on
    // it beside the manager (mSeriesEdits).
    static CEvtStore &store(CEvtManage &manager);
};

#endif
