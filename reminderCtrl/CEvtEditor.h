#ifndef CEVTEDITOR_H
#define CEVTEDITOR_H

class CEvent;
class CEvtStore;

// Adding, editing and deleting single events, the duplicate test, and the
// capacity limit of 500 rows with the clean-up that makes room. The caller
// emits the store's change signal when an operation reports success.
class CEvtEditor
{
public:
    explicit CEvtEditor(CEvtStore &store);

    bool addEvtInToDB(CEvent *evt);
    bool delEvtFromDB(CEvent *evt);
    bool editEvtInDB(CEvent *evt);
    bool isEvtExistInDB(CEvent *evt);
    // Whether a row other than edited's has evt's title, start date and
    // start time; without edited, the same as isEvtExistInDB.
    bool isOtherEvtExistInDB(CEvent *evt, CEvent *edited);
    bool isCntOfEvtInDBMoreThan500();
    void delAllEvtInDB();
    int FindDelFarTriggeredEvtInDB();
    bool FindFarthestEvtInDB();

private:
    // The limit is reached; counted tells whether the count could be read.
    bool isFull(bool *counted);

    CEvtStore &m_store;
};

#endif
