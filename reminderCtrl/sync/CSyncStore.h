#ifndef CSYNCSTORE_H
#define CSYNCSTORE_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class CDbConnection;

// What a CalDAV sync keeps beside the event table, in the same database:
//   syncResource  each resource of the server calendar: href, UID, etag,
//                 its last text (so that a device edit keeps what the device
//                 does not understand), whether the store holds it
//   syncLink      which event holds which resource
//   syncOutbox    the device's changes not yet on the server, written by
//                 triggers in the same transaction as the change itself
//   syncState     the calendar, its sync token and ctag
//   syncQuiet     while it has a row, deletes are no change of the person's
//                 (the sync's own writes, the store's clean-ups)
class CSyncStore
{
public:
    struct Resource {
        QString href;
        QString uid;
        QString etag;
        QByteArray body;
        bool held = false;
    };
    struct Outgoing {
        qint64 seq = 0;
        int evtId = 0;
        bool isDelete = false;
        QString href; // deletes: the resource to delete
        QString etag;
    };

    // Creates the tables and triggers; a store that had none queues every
    // event it holds as an add. Clears a quiet mark a power cut left.
    static bool ensure(CDbConnection &db);
    static bool isSet(CDbConnection &db);

    static QString state(CDbConnection &db, const QString &key);
    static bool setState(CDbConnection &db, const QString &key, const QString &value);

    static bool resources(CDbConnection &db, QHash<QString, Resource> &out);
    // One resource; false when there is none.
    static bool resource(CDbConnection &db, const QString &href, Resource *out);
    static bool putResource(CDbConnection &db, const Resource &r);
    static bool dropResource(CDbConnection &db, const QString &href);
    // evtId -> href
    static bool links(CDbConnection &db, QHash<int, QString> &out);
    static bool link(CDbConnection &db, int evtId, const QString &href);
    // The resource evtId holds (empty: none) and how many events hold it.
    static QString linkOf(CDbConnection &db, int evtId, int *holders = nullptr);
    static bool unlink(CDbConnection &db, int evtId);

    // The queue in order, one entry per event: the last change of each.
    static bool outbox(CDbConnection &db, QList<Outgoing> &out);
    // Entries of evtId up to seq are on the server (later ones stay).
    static bool done(CDbConnection &db, int evtId, qint64 upToSeq);
    static bool doneDelete(CDbConnection &db, qint64 seq);
    static bool queuePut(CDbConnection &db, int evtId);
    static int pending(CDbConnection &db);

    // Marks deletes within a transaction as no change of the person's.
    static bool beginQuiet(CDbConnection &db);
    static bool endQuiet(CDbConnection &db);
};

#endif
