#ifndef CSYNCREPORT_H
#define CSYNCREPORT_H

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

// What one sync did, each way, and why it stopped when it failed.
struct CSyncReport {
    enum Failure { None, Usage, Auth, Unreachable, Untrusted, PlainHttp, Redirect, CalendarGone, NoCalendar,
                   Server, Store, TooLarge };
    bool ok = false;
    Failure failure = None;
    QString reason;
    QString calendar;          // the href synced
    QStringList calendars;     // found by discovery
    QStringList discovery;     // the steps tried, in order
    int addedHere = 0, changedHere = 0, deletedHere = 0;
    int addedThere = 0, changedThere = 0, deletedThere = 0;
    QStringList conflicts;     // titles: the server's version stands, the device's is kept as a copy
    QStringList notAccepted;   // device events the server refused, with why
    int leftOnServer = 0;      // resources the store does not hold (its limit, past, not mappable)
    int pending = 0;           // device changes still waiting for the server
    QByteArray fingerprint;    // of an untrusted certificate, to show the person
    QString redirectTo;        // a refused redirect's target, to show and confirm
    int retryAfterSecs = 0;    // back-off before the next try, after a failure worth retrying
    QStringList calendarNames; // the display name of each of calendars, empty where it has none

    QString toText() const;
};

Q_DECLARE_METATYPE(CSyncReport)

#endif
