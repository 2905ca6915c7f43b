/*
 * Carries the session's gone and fetched resources into the store within one transaction. apply()
 * loads the outbox, links and known resources first, and these stay as the picture of the store
 * before the run while rows change. It settles the gone resources, then the fetched ones that are
 * held here, wait for deletion or share a UID with a waiting event; what is left competes for the
 * room under the store's limit. The new token and ctag are written in the same transaction, so a
 * rolled back run leaves the old ones for the next attempt.
 */
#include "CCalDavIncoming.h"

#include "CCalDavResource.h"
#include "CCalDavRows.h"
#include "CCalDavSync.h"
#include "CClock.h"
#include "CDbConnection.h"
#include "CIcsUidTable.h"
#include "CRepeatRule.h"
#include "CSyncStore.h"
#include "ReminderLog.h"

#include <QSet>
#include <QSharedPointer>

#include <algorithm>

namespace {

QString whenOf(const QDateTime &dt)
{
    // Times are compared as this text, so seconds drop out: 10:00:05 and 10:00:40 count as the
    // same start.
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

bool sameEvent(const IcsEvent &a, const IcsEvent &b)
{
    // The UID is left out, so equal contents are enough for two versions to count as one event.
    return a.title == b.title && a.content == b.content && whenOf(a.start) == whenOf(b.start)
           && whenOf(a.end) == whenOf(b.end) && a.repeatSet == b.repeatSet && a.alertMins == b.alertMins
           && a.eventType == b.eventType && a.changes == b.changes;
}

// The first day from today on which the event can still occur; null when none.
QDate nextDay(const QList<IcsEvent> &events, const QDate &today)
{
    QDate best;
    for (const IcsEvent &e : events) {
        QDate d;
        // An event with repeatSet 0 that is already running counts for today: from 3 to 5 March,
        // seen on 4 March, it gives 4 March.
        if (e.end.isValid() && e.start.date() < today && e.end.date() >= today && e.repeatSet == 0)
            d = today;
        else
            d = CRepeatRule(e.repeatSet, e.start.date(), e.start.time())
                    .withChanges(QSharedPointer<const SeriesChanges>::create(e.changes))
                    .firstDayFrom(today);
        // A resource can hold several events; its earliest possible day decides its place in the
        // queue for room.
        if (d.isValid() && (!best.isValid() || d < best))
            best = d;
    }
    return best;
}

} // namespace

CCalDavIncoming::CCalDavIncoming(CCalDavSession &session) : m_s(session)
{
}

bool CCalDavIncoming::apply()
{
    QList<CSyncStore::Outgoing> queue;
    QHash<int, QString> links;
    QHash<QString, CSyncStore::Resource> known;
    if (!m_s.db.begin()) {
        m_s.fail(CSyncReport::Store, QStringLiteral("the store is busy"));
        return false;
    }
    // Rolls back everything since begin(), then fails the session; it returns false so that
    // apply() can return its result directly.
    auto abort = [this](const QString &why) {
        m_s.db.rollback();
        m_s.fail(CSyncReport::Store, why);
        return false;
    };
    // beginQuiet() has to precede the first removal below, or the sync's own deletes would not be
    // marked as such.
    if (!CSyncStore::beginQuiet(m_s.db) || !CSyncStore::outbox(m_s.db, queue) || !CSyncStore::links(m_s.db, links)
        || !CSyncStore::resources(m_s.db, known))
        return abort(QStringLiteral("the sync's tables cannot be read"));
    // The seq of each entry is kept because done() and doneDelete() need it to settle exactly that
    // entry. For an event queued twice the later seq replaces the earlier one.
    QHash<int, qint64> pendingPut;
    QHash<QString, qint64> pendingDelete;
    QHash<QString, QString> deletedEtag;
    for (const auto &o : queue) {
        if (o.isDelete) {
            pendingDelete.insert(o.href, o.seq);
            deletedEtag.insert(o.href, o.etag);
        } else {
            pendingPut.insert(o.evtId, o.seq);
        }
    }
    QHash<QString, int> pendingUid; // UID -> waiting event without a resource
    if (m_s.db.read(QStringLiteral("select u.evtId, u.uid from icsEventUid u where u.evtId not in (select evtId from syncLink) "
                                 "and u.evtId in (select evtId from syncOutbox where op = 'put');"))
        != 0)
        return abort(QStringLiteral("the UIDs cannot be read"));
    for (int r = 1; r <= m_s.db.rows(); ++r)
        pendingUid.insert(QString::fromUtf8(m_s.db.cell(r, 1)), QByteArray(m_s.db.cell(r, 0)).toInt());
    // The links turned round, from href to event ids; a multi-hash because one resource can be
    // held as several events.
    QMultiHash<QString, int> holders;
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        holders.insert(it.value(), it.key());

    // The device's version of a conflict: a copy of its own under a new UID.
    auto keepCopy = [&](int id) {
        // The outbox entry is not settled here. With the link gone, the next push finds no
        // resource for the event and uploads it as a new one under its new UID.
        IcsEvent local;
        CCalDavRows::read(m_s.db, id, &local);
        m_s.report.conflicts << local.title;
        return CSyncStore::unlink(m_s.db, id) && CCalDavRows::setUid(m_s.db, id, CIcsUidTable::newUid());
    };
    auto removeHeld = [&](int id) { return CCalDavRows::remove(m_s.db, id); };

    // A failed write stays in ok through both loops, and the check after them rolls the whole run
    // back.
    bool ok = true;
    for (const QString &href : qAsConst(m_s.gone)) {
        for (int id : holders.values(href)) {
            if (pendingPut.contains(id))
                ok = ok && keepCopy(id);
            else {
                ok = ok && removeHeld(id);
                ++m_s.report.deletedHere;
            }
        }
        // Both sides deleted it, so the waiting delete is settled without a request.
        if (pendingDelete.contains(href))
            ok = ok && CSyncStore::doneDelete(m_s.db, pendingDelete.value(href));
        ok = ok && CSyncStore::dropResource(m_s.db, href);
    }

    struct Candidate {
        CSyncStore::Resource res;
        QList<IcsEvent> events;
        QDate next;
    };
    QList<Candidate> candidates;
    const QDate today = CClock::now().date();
    for (const CCalDavSession::Remote &r : qAsConst(m_s.fetched)) {
        QString why;
        const QList<IcsEvent> events = CCalDavResource::eventsOf(r.body, &why);
        CSyncStore::Resource res;
        res.href = r.href;
        res.etag = r.etag;
        res.body = r.body;
        // When the new text yields no event, the UID already known for this href is kept.
        res.uid = events.isEmpty() ? known.value(r.href).uid : events.first().uid;
        const QList<int> held = holders.values(r.href);
        // Deleted on the device and unchanged on the server: the delete goes up.
        if (held.isEmpty() && pendingDelete.contains(r.href) && !r.etag.isEmpty() && deletedEtag.value(r.href) == r.etag)
            continue;
        // Text that yields no event is still stored with its etag, so CCalDavPull::fetchChanged()
        // does not ask for it again until the etag changes. Events held from it are removed, or
        // kept as copies when they have changes waiting.
        if (events.isEmpty()) {
            qCDebug(lcReminder, "CCalDavSync-->>%s not held: %s", qPrintable(r.href), qPrintable(why.left(200)));
            for (int id : held)
                ok = ok && (pendingPut.contains(id) ? keepCopy(id) : removeHeld(id));
            ok = ok && CSyncStore::dropResource(m_s.db, r.href) && CSyncStore::putResource(m_s.db, res);
            continue;
        }
        if (!held.isEmpty() || pendingDelete.contains(r.href)) {
            // Only one event on each side can be compared. If they match, the row stays, the
            // waiting upload is settled, and just the new text and etag are stored.
            bool same = false;
            if (held.size() == 1 && events.size() == 1 && pendingPut.contains(held.first())) {
                IcsEvent local;
                same = CCalDavRows::read(m_s.db, held.first(), &local) && sameEvent(local, events.first());
            }
            if (same) {
                ok = ok && CSyncStore::done(m_s.db, held.first(), pendingPut.value(held.first()));
                res.held = true;
                ok = ok && CSyncStore::putResource(m_s.db, res);
                continue;
            }
            // The held rows go or become copies before the server's events are inserted under new
            // ids, so no old row stays linked to this href.
            for (int id : held)
                ok = ok && (pendingPut.contains(id) ? keepCopy(id) : removeHeld(id));
            if (pendingDelete.contains(r.href)) {
                // Deleted on the device, changed on the server: the server's stands.
                m_s.report.conflicts << events.first().title;
                ok = ok && CSyncStore::doneDelete(m_s.db, pendingDelete.value(r.href));
            }
            for (const IcsEvent &e : events) {
                const int id = CCalDavRows::insert(m_s.db, e);
                ok = ok && id > 0 && CSyncStore::link(m_s.db, id, r.href);
            }
            res.held = true;
            ok = ok && CSyncStore::putResource(m_s.db, res);
            ++m_s.report.changedHere;
            continue;
        }
        // Not held, but a waiting event of the device has its UID (both
        // sides added it, or a first upload met it): one event, or a conflict.
        const int twin = pendingUid.value(res.uid, 0);
        if (twin > 0) {
            IcsEvent local;
            if (events.size() == 1 && CCalDavRows::read(m_s.db, twin, &local) && sameEvent(local, events.first())) {
                // Linking the device's row to the server's resource and settling its upload keeps
                // the event from being created a second time.
                ok = ok && CSyncStore::done(m_s.db, twin, pendingPut.value(twin)) && CSyncStore::link(m_s.db, twin, r.href);
                res.held = true;
                ok = ok && CSyncStore::putResource(m_s.db, res);
                continue;
            }
            // The device's event takes a new UID first, which leaves the old one to the server's
            // events inserted next.
            ok = ok && keepCopy(twin);
            for (const IcsEvent &e : events) {
                const int id = CCalDavRows::insert(m_s.db, e);
                ok = ok && id > 0 && CSyncStore::link(m_s.db, id, r.href);
            }
            res.held = true;
            ok = ok && CSyncStore::putResource(m_s.db, res);
            ++m_s.report.addedHere;
            continue;
        }
        // New resources wait until all fetched ones are seen, since the room goes to the nearest
        // and not to the first listed.
        candidates.append({res, events, nextDay(events, today)});
    }
    if (!ok)
        return abort(QStringLiteral("the server's changes cannot be written"));

    // The limit: what can still occur, nearest first, as long as the store
    // has room; the rest stays on the server, untouched.
    if (m_s.db.read(QStringLiteral("select count(*) from evtListTable;")) != 0 || m_s.db.rows() < 1)
        return abort(QStringLiteral("the store cannot be counted"));
    // Counted after the removals and inserts above, so rows freed in this run are available again.
    int room = CCalDavSync::kStoreLimit - QByteArray(m_s.db.cell(1, 0)).toInt();
    if (room > 0) {
        // Resources left on the server before may fit now.
        QSet<QString> fetched;
        for (const CCalDavSession::Remote &r : qAsConst(m_s.fetched))
            fetched.insert(r.href);
        for (const CSyncStore::Resource &res : qAsConst(known)) {
            // known dates from before the run, so resources fetched or gone in this run must be
            // skipped here: they are already decided or queued.
            if (res.held || fetched.contains(res.href) || m_s.gone.contains(res.href) || res.body.isEmpty())
                continue;
            QString why;
            const QList<IcsEvent> events = CCalDavResource::eventsOf(res.body, &why);
            if (!events.isEmpty())
                candidates.append({res, events, nextDay(events, today)});
        }
    }
    // Resources that can no longer occur sort last; equal days keep their order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.next.isValid() != b.next.isValid())
            return a.next.isValid();
        return a.next < b.next;
    });
    for (Candidate &c : candidates) {
        // A resource is taken whole or not at all. With room for 2, one of 3 events is passed
        // over, and a later one of 1 event still goes in and leaves room for 1.
        if (c.next.isValid() && c.events.size() <= room) {
            for (const IcsEvent &e : qAsConst(c.events)) {
                const int id = CCalDavRows::insert(m_s.db, e);
                ok = ok && id > 0 && CSyncStore::link(m_s.db, id, c.res.href);
            }
            room -= c.events.size();
            c.res.held = true;
            ++m_s.report.addedHere;
        }
        // Stored even when it did not fit: its text and etag let a later run take it in without
        // fetching it again.
        ok = ok && CSyncStore::putResource(m_s.db, c.res);
    }
    ok = ok && CSyncStore::endQuiet(m_s.db);
    // Both values are empty after CCalDavPull::reread(), so applying a single resource leaves the
    // kept token and ctag as they were.
    if (!m_s.newToken.isEmpty())
        ok = ok && CSyncStore::setState(m_s.db, QStringLiteral("token"), m_s.newToken);
    if (!m_s.newCtag.isEmpty())
        ok = ok && CSyncStore::setState(m_s.db, QStringLiteral("ctag"), m_s.newCtag);
    if (!ok || !m_s.db.commit())
        return abort(QStringLiteral("the server's changes cannot be written"));
    return true;
}

