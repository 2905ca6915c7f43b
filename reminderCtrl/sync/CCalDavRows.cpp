/*
 * Reads, inserts and deletes event rows and carries them to and from IcsEvent. An event is spread
 * over its row in evtListTable, the series changes kept by CEvtSeries and a UID in icsEventUid, so
 * read gathers the three and insert writes them in that order, the later two needing the id of the
 * new row.
 */
#include "CCalDavRows.h"

#include "CClock.h"
#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtEditor.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CSqlStatement.h"

#include <memory>

// A failed query and a missing row both give false. Without a UID row the event is still read, and
// out->uid is left as it was.
bool CCalDavRows::read(CDbConnection &db, int id, IcsEvent *out)
{
    if (db.read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id = %1;"), {QString::number(id)}))
            != 0
        || db.rows() < 1)
        return false;
    std::unique_ptr<CEvent> e(CEvtRecord::decode(db.result(), db.columns(), nullptr));
    out->title = e->getEvtTitle();
    out->content = e->getEvtContent();
    out->start = e->getStartDateTime();
    out->end = e->getEndDateTime();
    out->repeatSet = e->getRepeatSet();
    out->alertMins = e->getAlartMinsBeforeEvt();
    out->eventType = e->getEventType();
    CEvtSeries(db).changesOf(id, &out->changes);
    if (db.read(CSqlStatement::fill(QStringLiteral("select uid from icsEventUid where evtId = %1;"), {QString::number(id)}))
            == 0
        && db.rows() > 0)
        out->uid = QString::fromUtf8(db.cell(1, 0));
    return true;
}

// A failure to store the series changes gives -1 after the row is already in the table, so the
// caller needs a transaction to take it back.
int CCalDavRows::insert(CDbConnection &db, const IcsEvent &e)
{
    CEvent evt;
    const QString form = QStringLiteral("yyyy-MM-dd hh:mm");
    // saveEvent takes start, end, repeat and type as one string parted by spaces, with times to
    // the minute.
    evt.saveEvent(e.start.toString(form) + QLatin1Char(' ') + e.end.toString(form) + QLatin1Char(' ')
                      + QString::number(e.repeatSet) + QLatin1Char(' ') + QString::number(e.eventType),
                  e.alertMins, e.title, e.content);
    CEvtEditor::settleServed(evt, CClock::now());
    if (db.write(CEvtRecord::insertStatement(evt)) != 0)
        return -1;
    if (db.read(QStringLiteral("select last_insert_rowid();")) != 0 || db.rows() < 1)
        return -1;
    // Result rows count from 1 here, so cell(1, 0) is the first value.
    const int id = QByteArray(db.cell(1, 0)).toInt();
    if (!e.changes.isEmpty() && !CEvtSeries(db).setChanges(id, e.changes))
        return -1;
    // Parts of one split series share a UID: the first keeps it.
    if (!e.uid.isEmpty())
        db.write(CSqlStatement::fill(QStringLiteral("insert or ignore into icsEventUid (evtId, uid) values (%1, %2);"),
                                     {QString::number(id), CSqlStatement::quote(e.uid)}));
    return id;
}

// Replaces a UID the event already has, unlike insert, which leaves an existing entry standing.
bool CCalDavRows::setUid(CDbConnection &db, int id, const QString &uid)
{
    return db.write(CSqlStatement::fill(QStringLiteral("insert or replace into icsEventUid (evtId, uid) values (%1, %2);"),
                                        {QString::number(id), CSqlStatement::quote(uid)}))
           == 0;
}

bool CCalDavRows::remove(CDbConnection &db, int id)
{
    return db.write(CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"), {QString::number(id)}))
           == 0;
}
