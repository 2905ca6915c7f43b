#ifndef CEVTEDITOR_H
#define CEVTEDITOR_H

#include <QDate>
#include <QDateTime>
#include <QString>

class CEvent;
class CEvtStore;

// Adding, editing and deleting single events, the duplicate test, the
// served marks of what is stored, and the capacity limit of 500 rows with
// the clean-up that makes room; a series' edits are CSeriesEdits'. The
// caller emits the store's change signal when an operation reports success.
class CEvtEditor
{
public:
    explicit CEvtEditor(CEvtStore &store);

    bool addEvtInToDB(CEvent *evt);
    bool delEvtFromDB(CEvent *evt);
    bool editEvtInDB(CEvent *evt);
    bool isEvtExistInDB(CEvent *evt);
    bool isCntOfEvtInDBMoreThan500();
    void delAllEvtInDB();
    int FindDelFarTriggeredEvtInDB();
    bool FindFarthestEvtInDB();

    // The served marks of an event being stored at now: one that saveEvent
    // filled (CEvent::isServedUpToStore) owes no alert from before it
    // existed, so every alert up to now is marked served; any other keeps
    // the marks it carries.
    static void settleServed(CEvent &evt, const QDateTime &now);
    // What the store holds: a title and content it keeps as given, a known
    // repeat kind from a start it can repeat from; else a debug line under
    // operation ("Class::member") and false.
    static bool isStorableText(const QString &title, const QString &content, const char *operation);
    static bool isStorable(const CEvent &evt, const char *operation);
    // The one capacity rule of every insert, inside the caller's
    // transaction: at the limit, the clean-up that makes room. False when
    // the count or the clean-up's first read failed (writeFailed is then
    // logged for the count): nothing may be added.
    bool makeRoom(const char *operation, const char *writeFailed);
    // Writes the end, all-day mark and form an event carries for row id
    // (-1: the row just inserted).
    bool writeSeriesOf(const CEvent &evt, int id);

private:
    // The limit is reached; counted tells whether the count could be read.
    bool isFull(bool *counted);
    // Deletes the series whose last occurrence ended longest ago, before
    // today; false when there is none.
    bool deleteEndedSeries();

    CEvtStore &m_store;
};

#endif
