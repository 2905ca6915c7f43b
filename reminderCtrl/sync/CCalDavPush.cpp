/*
 * Works through the outbox one request at a time: push() picks the entry, and the reply's callback
 * moves on to the next index. An entry is settled in the store only after the server has accepted
 * it, together with the new etag and link or the dropped resource. A 412 leaves this path: the
 * resource is re-read and applied, and run() starts over, because that may have changed the
 * outbox. The end of the queue finishes the session, while a failure stops it with the remaining
 * entries still waiting.
 */
#include "CCalDavPush.h"

#include "CCalDavResource.h"
#include "CCalDavRows.h"
#include "CCalDavSync.h"
#include "CClock.h"
#include "CDbConnection.h"
#include "CIcsUidTable.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"

CCalDavPush::CCalDavPush(CCalDavSession &session, Reread reread) : m_s(session), m_reread(std::move(reread))
{
}

void CCalDavPush::run()
{
    // Read afresh on each run, so entries settled by a re-read are not sent. m_rereads and
    // m_lunarForm carry over from run to run.
    if (!CSyncStore::outbox(m_s.db, m_queue)) {
        m_s.fail(CSyncReport::Store, QStringLiteral("the outbox cannot be read"));
        return;
    }
    push(0);
}

QByteArray CCalDavPush::bodyFor(int evtId, QString *uid, QString *href, bool *split, IcsEvent *evt)
{
    *split = false;
    if (!CCalDavRows::read(m_s.db, evtId, evt))
        return QByteArray();
    // Stored before the upload, so a repeated attempt uses the same UID and, through it, the same
    // file name.
    if (evt->uid.isEmpty()) {
        evt->uid = CIcsUidTable::newUid();
        CCalDavRows::setUid(m_s.db, evtId, evt->uid);
    }
    *uid = evt->uid;
    int holders = 0;
    *href = CSyncStore::linkOf(m_s.db, evtId, &holders);
    const QDateTime stamp = CClock::now();
    if (!href->isEmpty()) {
        CSyncStore::Resource res;
        CSyncStore::resource(m_s.db, *href, &res);
        QString why;
        const QList<IcsEvent> base = res.body.isEmpty() ? QList<IcsEvent>() : CCalDavResource::eventsOf(res.body, &why);
        // One row cannot stand for a resource of several events. If a series is held as two rows,
        // uploading one of them as the whole text would lose the other.
        if (holders > 1 || base.size() > 1) {
            *split = true;
            return QByteArray();
        }
        // The UID of the server's text wins over the row's, so the resource keeps its identity;
        // the changes are merged into that text.
        if (base.size() == 1) {
            IcsEvent next = *evt;
            next.uid = base.first().uid;
            *uid = next.uid;
            return CCalDavResource::merged(res.body, base.first(), next, stamp);
        }
    }
    // Reached without a link, or when the kept text yields no event. In the second case href stays
    // set, and the new text replaces the existing resource.
    return CCalDavResource::newText(*evt, stamp);
}

void CCalDavPush::push(int index)
{
    if (index >= m_queue.size()) {
        m_s.finish();
        return;
    }
    if (m_queue[index].isDelete)
        deleteEvent(index);
    else
        putEvent(index);
}

void CCalDavPush::putEvent(int index)
{
    // A copy, because the callback needs the entry later and run() may have refilled m_queue by
    // then.
    const CSyncStore::Outgoing o = m_queue[index];
    QString uid, href;
    bool split = false;
    IcsEvent evt;
    const QByteArray body = bodyFor(o.evtId, &uid, &href, &split, &evt);
    // Settled although nothing was sent; otherwise each sync would meet the same entry and report
    // it again.
    if (split) {
        m_s.report.notAccepted << evt.title + QStringLiteral(" (a series the device holds in parts: changed on the device only)");
        CSyncStore::done(m_s.db, o.evtId, o.seq);
        push(index + 1);
        return;
    }
    if (body.isEmpty()) { // gone since
        CSyncStore::done(m_s.db, o.evtId, o.seq);
        push(index + 1);
        return;
    }
    const QByteArray sent = m_lunarForm.contains(o.evtId) ? CCalDavResource::lunarOtherForm(body, evt) : body;
    const bool isNew = href.isEmpty();
    CSyncStore::Resource known;
    if (!isNew)
        CSyncStore::resource(m_s.db, href, &known);
    CDavClient::Headers headers{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/calendar; charset=utf-8")}};
    // If-None-Match with * lets the server create the resource only if the name is free; If-Match
    // lets it replace only the version known here. Either refusal comes back as 412.
    if (isNew) {
        href = CCalDavSession::hrefOf(m_s.calendar.resolved(QUrl(CCalDavResource::fileName(uid) + QStringLiteral(".ics"))));
        headers.append({QByteArrayLiteral("If-None-Match"), QByteArrayLiteral("*")});
    } else if (!known.etag.isEmpty()) {
        headers.append({QByteArrayLiteral("If-Match"), known.etag.toUtf8()});
    }
    m_s.client->send("PUT", m_s.urlOf(href), sent, headers, [this, index, o, uid, href, sent, isNew, evt](const CDavClient::Reply &r) {
        if (m_s.failOn(r, "upload"))
            return;
        if (r.status / 100 == 2) {
            // The reply may carry no etag. The empty one kept then makes the next listing of this
            // resource count as changed, and it is fetched.
            CSyncStore::Resource res{href, uid, QString::fromUtf8(r.etag), sent, true};
            bool ok = m_s.db.begin();
            // The ctag kept was read before this upload; a server whose ctag
            // is a hash of the contents can give it again for another state.
            ok = ok && CSyncStore::putResource(m_s.db, res) && CSyncStore::link(m_s.db, o.evtId, href)
                 && CSyncStore::done(m_s.db, o.evtId, o.seq) && CSyncStore::setState(m_s.db, QStringLiteral("ctag"), QString());
            // If the store fails here, the rollback keeps the outbox entry, so the upload is tried
            // again in a later sync.
            if (!ok || !m_s.db.commit()) {
                m_s.db.rollback();
                m_s.fail(CSyncReport::Store, QStringLiteral("the store cannot keep what was uploaded"));
                return;
            }
            ++(isNew ? m_s.report.addedThere : m_s.report.changedThere);
            push(index + 1);
            return;
        }
        // m_rereads counts refused uploads and deletes together. With a limit of 3, the fourth 412
        // ends the sync, which stops an endless exchange with a server that refuses every version.
        if (r.status == 412) {
            // Changed on the server since: read it again and let the rule decide.
            if (++m_rereads > CCalDavSync::kMaxRereads) {
                m_s.fail(CSyncReport::Server, QStringLiteral("upload: the server refuses every version (HTTP 412)"));
                return;
            }
            m_reread(href, [this] { run(); });
            return;
        }
        // Has to come before the general case for 400. The set allows one retry per event; a
        // second 400 is then reported as not accepted.
        if (r.status == 400 && CRepeatRule::isLunarKind(evt.repeatSet) && !m_lunarForm.contains(o.evtId)) {
            qCDebug(lcReminder, "CCalDavSync-->>lunar rule refused (400), the dates and our rule instead");
            m_lunarForm.insert(o.evtId);
            putEvent(index);
            return;
        }
        // The server rejects this event's contents, not the sync: the queue goes on, and the entry
        // stays in the outbox.
        if (r.status == 400 || r.status == 415 || r.status == 422) {
            m_s.report.notAccepted << QStringLiteral("%1 (HTTP %2: %3)").arg(evt.title).arg(r.status)
                                        .arg(QString::fromUtf8(r.body.left(120)).simplified());
            push(index + 1);
            return;
        }
        if (r.status == 404 || r.status == 409) {
            m_s.fail(CSyncReport::CalendarGone, QStringLiteral("the calendar %1 is gone").arg(m_s.report.calendar));
            return;
        }
        m_s.fail(CSyncReport::Server, QStringLiteral("upload: the server answered HTTP %1").arg(r.status));
    });
}

void CCalDavPush::deleteEvent(int index)
{
    const CSyncStore::Outgoing o = m_queue[index];
    CDavClient::Headers headers;
    if (!o.etag.isEmpty())
        headers.append({QByteArrayLiteral("If-Match"), o.etag.toUtf8()});
    m_s.client->send("DELETE", m_s.urlOf(o.href), QByteArray(), headers, [this, index, o](const CDavClient::Reply &r) {
        if (m_s.failOn(r, "delete"))
            return;
        // A resource that is already missing counts as deleted, since the result is the same.
        if (r.status / 100 == 2 || r.status == 404 || r.status == 410) {
            bool ok = m_s.db.begin();
            ok = ok && CSyncStore::doneDelete(m_s.db, o.seq) && CSyncStore::dropResource(m_s.db, o.href)
                 && CSyncStore::setState(m_s.db, QStringLiteral("ctag"), QString());
            if (!ok || !m_s.db.commit()) {
                m_s.db.rollback();
                m_s.fail(CSyncReport::Store, QStringLiteral("the store cannot keep what was deleted"));
                return;
            }
            ++m_s.report.deletedThere;
            push(index + 1);
            return;
        }
        if (r.status == 412) {
            if (++m_rereads > CCalDavSync::kMaxRereads) {
                m_s.fail(CSyncReport::Server, QStringLiteral("delete: the server refuses every version (HTTP 412)"));
                return;
            }
            // Applying the re-read settles this delete if the resource is gone or has a new etag,
            // in which case the server's version returns to the device. With the etag unchanged,
            // the delete is sent again.
            m_reread(o.href, [this] { run(); });
            return;
        }
        m_s.fail(CSyncReport::Server, QStringLiteral("delete: the server answered HTTP %1").arg(r.status));
    });
}

