/*
 * Turns the XML body of a WebDAV multistatus answer into a list of responses in a single streaming
 * pass. A stack of open element names tells where each element stands, and text is collected until
 * its end tag gives it a meaning. Properties are gathered per propstat in pending and merged into
 * the current response only if that propstat's status is 2xx. The caller gets either ok set or an
 * error text.
 */
#include "CDavMultistatus.h"

#include <QXmlStreamReader>

namespace {


// "HTTP/1.1 404 Not Found" -> 404; 0 when it is no status line.
int statusCode(const QString &line)
{
    // simplified() folds runs of spaces, so the code is always the second part.
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    if (parts.size() < 2 || !parts[0].startsWith(QLatin1String("HTTP/")))
        return 0;
    bool ok = false;
    const int code = parts[1].toInt(&ok);
    return ok && code >= 100 && code <= 599 ? code : 0;
}

} // namespace

// Limits on size, depth, text length and number of responses each end the parse with an error.
// Callers must test ok first, since an early return can leave responses read so far in the result.
CDavMultistatus CDavMultistatus::parse(const QByteArray &body)
{
    CDavMultistatus out;
    if (body.size() > kMaxBytes) {
        out.error = QStringLiteral("multistatus too large");
        return out;
    }
    QXmlStreamReader xml(body);
    // Nothing of a document type is followed, and no entity but XML's own
    // five is known: a DTD is refused outright.
    xml.setNamespaceProcessing(true);
    QStringList path; // "ns|name" of the open elements
    Response cur;
    bool inResponse = false;
    bool inPropstat = false;
    bool propstatOk = false;
    Response pending; // the properties of the propstat being read
    bool seenRoot = false;
    QString text;
    // Elements are matched by namespace and local name, so the prefix a server chooses does not
    // matter: D:href and href in a default DAV: namespace both become DAV:|href.
    auto key = [](const QStringRef &ns, const QStringRef &name) { QString k = ns.toString(); k += QLatin1Char(0x7c); k += name; return k; };
    auto under = [&](const QString &k) { return path.contains(k); };
    const QString responseKey = QStringLiteral("DAV:|response");
    const QString propstatKey = QStringLiteral("DAV:|propstat");
    const QString propKey = QStringLiteral("DAV:|prop");

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) {
            out.error = QStringLiteral("document type or entity refused");
            return out;
        }
        if (t == QXmlStreamReader::StartElement) {
            const QString k = key(xml.namespaceUri(), xml.name());
            if (!seenRoot) {
                if (k != QStringLiteral("DAV:|multistatus")) {
                    out.error = QStringLiteral("not a multistatus");
                    return out;
                }
                seenRoot = true;
            }
            path.append(k);
            if (path.size() > kMaxDepth) {
                out.error = QStringLiteral("multistatus nested too deep");
                return out;
            }
            // Text is dropped at every start and end tag, so an end tag sees only what came
            // directly before it, not the indentation around its children.
            text.clear();
            // Size 2 means a direct child of the root, as the element itself is already on the
            // path.
            if (k == responseKey && path.size() == 2) {
                if (out.responses.size() >= kMaxResponses) {
                    out.error = QStringLiteral("too many responses");
                    return out;
                }
                cur = Response();
                inResponse = true;
            } else if (inResponse && k == propstatKey) {
                inPropstat = true;
                // Stays false until a 2xx status is read, so a propstat without a valid status
                // contributes nothing.
                propstatOk = false;
                pending = Response();
            } else if (inPropstat && under(propKey)) {
                // These elements tell by their presence or an attribute, not by text, so they are
                // handled at the start tag. A calendar element counts only inside resourcetype.
                if (k == QStringLiteral("DAV:|collection"))
                    pending.isCollection = true;
                else if (k == QStringLiteral("urn:ietf:params:xml:ns:caldav|calendar") && under(QStringLiteral("DAV:|resourcetype")))
                    pending.isCalendar = true;
                else if (k == QStringLiteral("urn:ietf:params:xml:ns:caldav|supported-calendar-component-set"))
                    pending.hasComponentSet = true;
                else if (k == QStringLiteral("urn:ietf:params:xml:ns:caldav|comp"))
                    pending.components.append(xml.attributes().value(QStringLiteral("name")).toString().toUpper());
            }
        } else if (t == QXmlStreamReader::Characters) {
            if (text.size() + xml.text().size() > kMaxTextBytes) {
                out.error = QStringLiteral("text too long");
                return out;
            }
            // Appended, because the reader may deliver one element's text in several pieces.
            text += xml.text();
        } else if (t == QXmlStreamReader::EndElement) {
            // From here on path ends with the parent, so size 1 means the closed element was a
            // child of the root.
            const QString k = path.isEmpty() ? QString() : path.takeLast();
            const QString parent = path.isEmpty() ? QString() : path.last();
            const QString value = text.trimmed();
            // What an href means depends on its parent: the response's own address, the principal,
            // or the calendar home, of which the first is kept.
            if (k == QStringLiteral("DAV:|href")) {
                if (parent == responseKey)
                    cur.href = value;
                else if (parent == QStringLiteral("DAV:|current-user-principal"))
                    pending.principal = value;
                else if (parent == QStringLiteral("urn:ietf:params:xml:ns:caldav|calendar-home-set") && pending.calendarHome.isEmpty())
                    pending.calendarHome = value;
            } else if (k == QStringLiteral("DAV:|status")) {
                // A status directly in a response speaks for the whole resource, one in a propstat
                // only for the properties beside it.
                if (parent == responseKey)
                    cur.status = statusCode(value);
                else if (parent == propstatKey)
                    propstatOk = statusCode(value) / 100 == 2;
            } else if (k == QStringLiteral("DAV:|sync-token")) {
                // Directly under the root the token belongs to the whole answer; within a propstat
                // it is a property of that one resource.
                if (path.size() == 1)
                    out.syncToken = value;
                else if (inPropstat)
                    pending.syncToken = value;
            } else if (inPropstat && parent == propKey) {
                if (k == QStringLiteral("DAV:|getetag"))
                    pending.etag = value;
                else if (k == QStringLiteral("http://calendarserver.org/ns/|getctag"))
                    pending.ctag = value;
                else if (k == QStringLiteral("DAV:|displayname"))
                    pending.displayName = value;
                else if (k == QStringLiteral("urn:ietf:params:xml:ns:caldav|calendar-data"))
                    pending.calendarData = text; // its own line ends stay
            } else if (k == propstatKey && inPropstat) {
                // The status may follow the properties, so they can be judged only now. With an
                // etag under 200 and a displayname under 404, just the etag reaches cur.
                inPropstat = false;
                if (propstatOk) {
                    // An empty value does not overwrite, so a second successful propstat keeps
                    // what the first one gave.
                    auto take = [](QString &to, const QString &from) {
                        if (!from.isEmpty())
                            to = from;
                    };
                    take(cur.etag, pending.etag);
                    take(cur.ctag, pending.ctag);
                    take(cur.syncToken, pending.syncToken);
                    take(cur.displayName, pending.displayName);
                    take(cur.calendarData, pending.calendarData);
                    take(cur.principal, pending.principal);
                    take(cur.calendarHome, pending.calendarHome);
                    cur.isCollection = cur.isCollection || pending.isCollection;
                    cur.isCalendar = cur.isCalendar || pending.isCalendar;
                    // The flag keeps a declared but empty component set apart from none declared.
                    if (pending.hasComponentSet) {
                        cur.hasComponentSet = true;
                        cur.components = pending.components;
                    }
                }
            } else if (k == responseKey && inResponse && path.size() == 1) {
                inResponse = false;
                // A response without an href names no resource and is left out.
                if (!cur.href.isEmpty())
                    out.responses.append(cur);
            }
            text.clear();
        }
    }
    if (xml.hasError()) {
        out.error = xml.errorString().left(200);
        // Malformed or cut-off XML discards the responses already read, so half an answer is not
        // taken for a whole one.
        out.responses.clear();
        return out;
    }
    if (!seenRoot) {
        out.error = QStringLiteral("empty body");
        return out;
    }
    out.ok = true;
    return out;
}
