/*
 * Keeps the sync's bookkeeping in SQLite and lets triggers record what changes on the device.
 * ensure() sets up tables and triggers; from then on each insert, relevant update or delete of an
 * event adds to syncOutbox in the same transaction, unless syncQuiet has a row. A sync reads the
 * queue with outbox(), and takes entries off with done() or doneDelete() once they are dealt with.
 * Resources and links are separate tables joined by href, since several events can share one
 * resource.
 */
#include "CSyncStore.h"

#include "CDbConnection.h"
#include "CIcsUidTable.h"
#include "CSqlStatement.h"

namespace {

// Run one by one by ensure(), each harmless when repeated. The order inside syncEvtDeleted
// matters: the delete entry copies href and etag from syncResource and syncLink, so it is written
// before those rows go. With events 7 and 8 on one href, deleting 7 removes just its link;
// deleting 8 then queues the delete. An event without a link queues no delete, and its waiting
// puts are dropped. The series triggers check that the event still exists, so that series rows
// removed after their event do not queue a put for it.
const char *const kSchema[] = {
    "create table if not exists syncState (key TEXT PRIMARY KEY, value TEXT);",
    "create table if not exists syncResource (href TEXT PRIMARY KEY, uid TEXT, etag TEXT, body BLOB, "
    "held INTEGER NOT NULL DEFAULT 0);",
    "create table if not exists syncLink (evtId INTEGER PRIMARY KEY, href TEXT NOT NULL);",
    "create table if not exists syncOutbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, evtId INTEGER NOT NULL, "
    "op TEXT NOT NULL, href TEXT, etag TEXT);",
    "create table if not exists syncQuiet (n INTEGER);",
    "create trigger if not exists syncEvtAdded after insert on evtListTable "
    "when not exists (select 1 from syncQuiet) "
    "begin insert into syncOutbox (evtId, op) values (new.id, 'put'); end;",
    // Alerts served, snoozed or overdue change no field a calendar holds.
    "create trigger if not exists syncEvtChanged after update on evtListTable "
    "when not exists (select 1 from syncQuiet) and (old.title is not new.title or old.content is not new.content "
    "or old.startDate is not new.startDate or old.startTime is not new.startTime or old.endDate is not new.endDate "
    "or old.endTime is not new.endTime or old.repeatSet is not new.repeatSet or old.remindMins is not new.remindMins "
    "or old.eventType is not new.eventType) "
    "begin insert into syncOutbox (evtId, op) values (new.id, 'put'); end;",
    // A resource other events still hold (a split series) is not deleted.
    "create trigger if not exists syncEvtDeleted after delete on evtListTable "
    "when not exists (select 1 from syncQuiet) begin "
    "delete from syncOutbox where evtId = old.id and op = 'put'; "
    "insert into syncOutbox (evtId, op, href, etag) select old.id, 'delete', r.href, r.etag "
    "from syncLink l join syncResource r on r.href = l.href where l.evtId = old.id "
    "and not exists (select 1 from syncLink o where o.href = l.href and o.evtId <> old.id); "
    "delete from syncResource where href in (select href from syncLink where evtId = old.id) "
    "and not exists (select 1 from syncLink o where o.href = syncResource.href and o.evtId <> old.id); "
    "delete from syncLink where evtId = old.id; end;",
    // A quiet delete leaves the resource on the server, no longer held.
    "create trigger if not exists syncEvtCleared after delete on evtListTable "
    "when exists (select 1 from syncQuiet) begin "
    "delete from syncOutbox where evtId = old.id; "
    "update syncResource set held = 0 where href in (select href from syncLink where evtId = old.id) "
    "and not exists (select 1 from syncLink o where o.href = syncResource.href and o.evtId <> old.id); "
    "delete from syncLink where evtId = old.id; end;",
    "create trigger if not exists syncSeriesAdded after insert on evtSeriesTable "
    "when not exists (select 1 from syncQuiet) and exists (select 1 from evtListTable where id = new.evtId) "
    "begin insert into syncOutbox (evtId, op) values (new.evtId, 'put'); end;",
    "create trigger if not exists syncSeriesDeleted after delete on evtSeriesTable "
    "when not exists (select 1 from syncQuiet) and exists (select 1 from evtListTable where id = old.evtId) "
    "begin insert into syncOutbox (evtId, op) values (old.evtId, 'put'); end;",
    "create trigger if not exists syncSeriesChanged after update on evtSeriesTable "
    "when not exists (select 1 from syncQuiet) and exists (select 1 from evtListTable where id = new.evtId) "
    "begin insert into syncOutbox (evtId, op) values (new.evtId, 'put'); end;",
};

QString q(const QString &s)
{
    return CSqlStatement::quote(s);
}

} // namespace

// One table answers for the whole schema, because ensure() creates all of it in a single
// transaction.
bool CSyncStore::isSet(CDbConnection &db)
{
    return db.tableExists("syncOutbox");
}

bool CSyncStore::ensure(CDbConnection &db)
{
    // Read before the schema is created: afterwards syncOutbox exists and the events already in
    // the store would not be queued.
    const bool fresh = !isSet(db);
    if (!db.begin())
        return false;
    bool ok = CIcsUidTable::ensure(db);
    // After the first failure the remaining statements are skipped, and the rollback below takes
    // back those that ran.
    for (const char *s : kSchema)
        ok = ok && db.write(QString::fromLatin1(s)) == 0;
    ok = ok && db.write(QStringLiteral("delete from syncQuiet;")) == 0;
    if (fresh)
        ok = ok && db.write(QStringLiteral("insert into syncOutbox (evtId, op) select id, 'put' from evtListTable order by id;"))
                       == 0;
    if (ok)
        ok = db.commit();
    if (!ok)
        db.rollback();
    return ok;
}

// A missing key and a failed read both give a null string, so a caller cannot tell them apart.
// Data rows count from 1 in cell(), here and in the loops below.
QString CSyncStore::state(CDbConnection &db, const QString &key)
{
    if (db.read(CSqlStatement::fill(QStringLiteral("select value from syncState where key = %1;"), {q(key)})) != 0
        || db.rows() < 1)
        return QString();
    return QString::fromUtf8(db.cell(1, 0));
}

bool CSyncStore::setState(CDbConnection &db, const QString &key, const QString &value)
{
    return db.write(CSqlStatement::fill(QStringLiteral("insert or replace into syncState (key, value) values (%1, %2);"),
                                        {q(key), q(value)}))
           == 0;
}

// out is emptied even when the read fails. href is the primary key, so no row replaces another in
// the hash.
bool CSyncStore::resources(CDbConnection &db, QHash<QString, Resource> &out)
{
    out.clear();
    if (db.read(QStringLiteral("select href, uid, etag, body, held from syncResource;")) != 0)
        return false;
    for (int r = 1; r <= db.rows(); ++r) {
        Resource res;
        res.href = QString::fromUtf8(db.cell(r, 0));
        res.uid = QString::fromUtf8(db.cell(r, 1));
        res.etag = QString::fromUtf8(db.cell(r, 2));
        res.body = QByteArray(db.cell(r, 3));
        res.held = QByteArray(db.cell(r, 4)).toInt() != 0;
        out.insert(res.href, res);
    }
    return true;
}

// On false, out is left as it was; it must not be null when the resource exists.
bool CSyncStore::resource(CDbConnection &db, const QString &href, Resource *out)
{
    if (db.read(CSqlStatement::fill(QStringLiteral("select href, uid, etag, body, held from syncResource where href = %1;"),
                                    {q(href)}))
            != 0
        || db.rows() < 1)
        return false;
    out->href = QString::fromUtf8(db.cell(1, 0));
    out->uid = QString::fromUtf8(db.cell(1, 1));
    out->etag = QString::fromUtf8(db.cell(1, 2));
    out->body = QByteArray(db.cell(1, 3));
    out->held = QByteArray(db.cell(1, 4)).toInt() != 0;
    return true;
}

// holders counts evtId itself: 1 means that no other event shares the resource, 3 that two others
// do. It is set to 0 when there is no link or the read fails.
QString CSyncStore::linkOf(CDbConnection &db, int evtId, int *holders)
{
    if (holders)
        *holders = 0;
    if (db.read(CSqlStatement::fill(QStringLiteral("select l.href, (select count(*) from syncLink o where o.href = l.href) "
                                                   "from syncLink l where l.evtId = %1;"),
                                    {QString::number(evtId)}))
            != 0
        || db.rows() < 1)
        return QString();
    if (holders)
        *holders = QByteArray(db.cell(1, 1)).toInt();
    return QString::fromUtf8(db.cell(1, 0));
}

// Replaces the whole row of that href, so the caller has to fill each field, including those that
// did not change. The links are not touched.
bool CSyncStore::putResource(CDbConnection &db, const Resource &r)
{
    return db.write(CSqlStatement::fill(
               QStringLiteral("insert or replace into syncResource (href, uid, etag, body, held) values (%1, %2, %3, %4, %5);"),
               {q(r.href), q(r.uid), q(r.etag), q(QString::fromUtf8(r.body)), r.held ? QStringLiteral("1") : QStringLiteral("0")}))
           == 0;
}

// Two writes, the second run only when the first succeeded; a transaction of the caller's is what
// makes them one step. The outbox is not touched, so nothing is sent to the server for it.
bool CSyncStore::dropResource(CDbConnection &db, const QString &href)
{
    return db.write(CSqlStatement::fill(QStringLiteral("delete from syncResource where href = %1;"), {q(href)})) == 0
           && db.write(CSqlStatement::fill(QStringLiteral("delete from syncLink where href = %1;"), {q(href)})) == 0;
}

bool CSyncStore::links(CDbConnection &db, QHash<int, QString> &out)
{
    out.clear();
    if (db.read(QStringLiteral("select evtId, href from syncLink;")) != 0)
        return false;
    for (int r = 1; r <= db.rows(); ++r)
        out.insert(QByteArray(db.cell(r, 0)).toInt(), QString::fromUtf8(db.cell(r, 1)));
    return true;
}

// An event holds one resource at most: a second call for the same evtId moves it to the new href.
// Many events may be linked to the same href.
bool CSyncStore::link(CDbConnection &db, int evtId, const QString &href)
{
    return db.write(CSqlStatement::fill(QStringLiteral("insert or replace into syncLink (evtId, href) values (%1, %2);"),
                                        {QString::number(evtId), q(href)}))
           == 0;
}

bool CSyncStore::unlink(CDbConnection &db, int evtId)
{
    return db.write(CSqlStatement::fill(QStringLiteral("delete from syncLink where evtId = %1;"), {QString::number(evtId)}))
           == 0;
}

// The seq given for a put is the highest of its event, which is the value to hand to done(). With
// put 5, put 6, put 5 and delete 9 queued as seq 1 to 4, the result is seq 2 for event 6, seq 3
// for event 5 and seq 4 for the delete of 9. The empty columns of the second select keep both
// halves of the union the same width.
bool CSyncStore::outbox(CDbConnection &db, QList<Outgoing> &out)
{
    out.clear();
    // Deletes each on their own; of the puts, the last of each event.
    if (db.read(QStringLiteral("select seq, evtId, op, href, etag from syncOutbox where op = 'delete' "
                               "union all select max(seq), evtId, 'put', '', '' from syncOutbox where op = 'put' "
                               "group by evtId order by 1;"))
        != 0)
        return false;
    for (int r = 1; r <= db.rows(); ++r) {
        Outgoing o;
        o.seq = QByteArray(db.cell(r, 0)).toLongLong();
        o.evtId = QByteArray(db.cell(r, 1)).toInt();
        o.isDelete = QByteArray(db.cell(r, 2)) == "delete";
        o.href = QString::fromUtf8(db.cell(r, 3));
        o.etag = QString::fromUtf8(db.cell(r, 4));
        out.append(o);
    }
    return true;
}

// The bound keeps an edit made while the upload ran. If event 5 was sent at seq 3 and changed
// again at seq 8, done(5, 3) clears its puts up to 3 and 8 goes up with the next sync.
bool CSyncStore::done(CDbConnection &db, int evtId, qint64 upToSeq)
{
    return db.write(CSqlStatement::fill(QStringLiteral("delete from syncOutbox where evtId = %1 and op = 'put' and seq <= %2;"),
                                        {QString::number(evtId), QString::number(upToSeq)}))
           == 0;
}

// Deletes are handed out singly, so each is cleared by its own seq. AUTOINCREMENT never gives a
// number out twice, so an old seq cannot hit a newer entry.
bool CSyncStore::doneDelete(CDbConnection &db, qint64 seq)
{
    return db.write(CSqlStatement::fill(QStringLiteral("delete from syncOutbox where seq = %1;"), {QString::number(seq)}))
           == 0;
}

// Writes the same row as the triggers do, but directly, so it queues even while syncQuiet has a
// row.
bool CSyncStore::queuePut(CDbConnection &db, int evtId)
{
    return db.write(CSqlStatement::fill(QStringLiteral("insert into syncOutbox (evtId, op) values (%1, 'put');"),
                                        {QString::number(evtId)}))
           == 0;
}

// Repeated puts of an event count once: three puts of event 5 and a delete of event 9 give 2. A
// failed read gives -1, which keeps it apart from an empty queue.
int CSyncStore::pending(CDbConnection &db)
{
    if (db.read(QStringLiteral("select count(distinct evtId || op) from syncOutbox;")) != 0 || db.rows() < 1)
        return -1;
    return QByteArray(db.cell(1, 0)).toInt();
}

// Each call adds a row of its own, so quiet stretches can nest: the triggers ask only whether
// there is one.
bool CSyncStore::beginQuiet(CDbConnection &db)
{
    return db.write(QStringLiteral("insert into syncQuiet (n) values (1);")) == 0;
}

// Takes off one mark, so after two begins and one end the triggers are still quiet. On an empty
// table max(rowid) is null and nothing is deleted.
bool CSyncStore::endQuiet(CDbConnection &db)
{
    return db.write(QStringLiteral("delete from syncQuiet where rowid = (select max(rowid) from syncQuiet);")) == 0;
}
