#ifndef CEVTUPKEEP_H
#define CEVTUPKEEP_H

#include <QDate>
#include <QList>

class CEvtStore;
class QObject;

// Upkeep of one-time events: the overdue mark and the clean-ups by age,
// and the debug dump of an event list. Repeating events are never touched.
class CEvtUpkeep
{
public:
    explicit CEvtUpkeep(CEvtStore &store);

    bool checkEvtInDBAndSetOverdue(const QDate &curDate);
    bool delEvtInDBDaysAgo(const QDate &curDate, int iMonth);
    void DelSettingsOverDueEvent(int iMonth);

    static void printEvtListForTest(const QList<QObject *> *list);

    // Runs again the DelSettingsOverDueEvent that last failed (the database
    // locked past the busy timeout); the controller calls it at each date
    // report and new day. False when nothing was owed or it failed again.
    bool retryPendingCleanUp();

private:
    // Deletes the series whose last occurrence lies before cutOff.
    bool deleteEndedBefore(const QDate &cutOff, const char *operation);

    CEvtStore &m_store;
    int m_pendingCleanUpMonths = -1; // none owed
};

#endif
