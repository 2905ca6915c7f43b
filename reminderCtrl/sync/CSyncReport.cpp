/*
 * Turns a sync's report into plain text, one fact to a line. The counts, the conflict total and
 * the leftOnServer and pending figures are written even at zero, so that a sync with nothing to do
 * still says so; the lists add one line per entry and none when empty.
 */
#include "CSyncReport.h"

QString CSyncReport::toText() const
{
    QString t;
    if (!calendar.isEmpty())
        t += QStringLiteral("calendar: %1\n").arg(calendar);
    for (const QString &d : discovery)
        t += QStringLiteral("discovery: %1\n").arg(d);
    for (const QString &c : calendars)
        t += QStringLiteral("found calendar: %1\n").arg(c);
    t += QStringLiteral("from the server: %1 added, %2 changed, %3 deleted\n").arg(addedHere).arg(changedHere).arg(deletedHere);
    t += QStringLiteral("to the server: %1 added, %2 changed, %3 deleted\n").arg(addedThere).arg(changedThere).arg(deletedThere);
    t += QStringLiteral("conflicts: %1\n").arg(conflicts.size());
    for (const QString &c : conflicts)
        t += QStringLiteral("  conflict (the server's version stands, the device's kept as a copy): %1\n").arg(c);
    for (const QString &c : notAccepted)
        t += QStringLiteral("  not accepted by the server: %1\n").arg(c);
    t += QStringLiteral("left on the server: %1\n").arg(leftOnServer);
    t += QStringLiteral("waiting for the server: %1\n").arg(pending);
    // A successful sync shows none of these details even when they are set, and a zero
    // retryAfterSecs prints no retry line.
    if (!ok) {
        t += QStringLiteral("failed: %1\n").arg(reason);
        if (!fingerprint.isEmpty())
            t += QStringLiteral("certificate SHA-256: %1\n").arg(QString::fromLatin1(fingerprint));
        if (!redirectTo.isEmpty())
            t += QStringLiteral("redirected to: %1\n").arg(redirectTo);
        if (retryAfterSecs > 0)
            t += QStringLiteral("retry in %1 s\n").arg(retryAfterSecs);
    }
    return t;
}
