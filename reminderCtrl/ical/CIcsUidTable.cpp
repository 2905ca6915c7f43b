/*
 * Stores one UID per event id in SQLite, treating a zero result from CDbConnection as success. On
 * a new database ensure() has to come before readAll() and add(), which use its table.
 */
#include "CIcsUidTable.h"

#include "CDbConnection.h"
#include "CSqlStatement.h"

#include <QUuid>

const char CIcsUidTable::kTable[] = "icsEventUid";

bool CIcsUidTable::ensure(CDbConnection &db)
{
    // The trigger is attempted only once the table exists, and SQLite refuses it while
    // evtListTable is missing.
    return db.write(QStringLiteral("create table if not exists icsEventUid "
                                   "(evtId INTEGER PRIMARY KEY, uid TEXT NOT NULL UNIQUE);"))
               == 0
           && db.write(QStringLiteral("create trigger if not exists icsEventUidGone after delete on evtListTable "
                                      "begin delete from icsEventUid where evtId = old.id; end;"))
                  == 0;
}

bool CIcsUidTable::readAll(CDbConnection &db, QHash<int, QString> &out)
{
    out.clear();
    if (db.read(QStringLiteral("select evtId, uid from icsEventUid;")) != 0)
        return false;
    for (int r = 1; r <= db.rows(); ++r)
        out.insert(QByteArray(db.cell(r, 0)).toInt(), QString::fromUtf8(db.cell(r, 1)));
    return true;
}

bool CIcsUidTable::add(CDbConnection &db, int evtId, const QString &uid)
{
    // Both columns are unique, so a second UID for an event, or a UID already in use, makes the
    // insert fail and leaves the stored row unchanged.
    return db.write(CSqlStatement::fill(QStringLiteral("insert into icsEventUid (evtId, uid) values (%1, %2);"),
                                        {QString::number(evtId), CSqlStatement::quote(uid)}))
           == 0;
}

QString CIcsUidTable::newUid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@reminderctrl");
}
