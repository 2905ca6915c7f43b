#ifndef CEVTMANAGEACCESS_H
#define CEVTMANAGEACCESS_H

#include <QBitArray>
#include <QDate>
#include <QDateTime>
#include <QVector>

class CDbConnection;
class CEvent;
class CEvtManage;
class CIcsFiles;
class CSeriesEdits;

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
    // The pages' objects of the rooms on the manager's store, published as
    // mSeriesEdits and mIcsFiles: a change they store is the manager's
    // evtDBChanged too, which the pages, the controller and the host hear.
    // The caller owns them and deletes them before the manager.
    static CSeriesEdits *newSeriesEdits(CEvtManage &manager);
    static CIcsFiles *newIcsFiles(CEvtManage &manager);
};

#endif
