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

private:
    // Deletes the series whose last occurrence lies before cutOff.
    bool deleteEndedBefore(const QDate &cutOff, const char *operation);

    CEvtStore &m_store;
};

#endif
