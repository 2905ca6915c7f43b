#ifndef CICSIMPORTER_H
#define CICSIMPORTER_H

#include "CIcsMapping.h"
#include "CIcsReport.h"
#include "CIcsTime.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

class CDbConnection;

// Reads an iCalendar file into the store: every VEVENT mapped by
// CIcsMapping and judged on its own, all that can be held added in one
// transaction or none. Only a file that is no iCalendar text, is cut short
// or passes the limits below is refused as a whole, before libical sees it.
class CIcsImporter
{
    Q_DECLARE_TR_FUNCTIONS(CIcsImporter)

public:
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxLineBytes = 16 * 1024;     // one physical line
    static constexpr int kMaxLogicalBytes = 64 * 1024;  // one unfolded property
    static constexpr int kMaxDepth = 4;                 // VCALENDAR > VTIMEZONE > STANDARD > ...
    static constexpr int kMaxComponents = 20000;
    static constexpr int kStoreLimit = 500;

    // One VEVENT of the file and what the store makes of it.
    struct Item {
        QString title;
        QString when;
        CIcsMapping::Mapped mapped;
        // A changed or cancelled occurrence (RECURRENCE-ID) carried into
        // its series' event: it adds no event of its own.
        bool carried = false;
        int master = -1; // the item of the series an occurrence went into
    };
    struct Plan {
        bool ok = false;
        QString message; // why the file is refused, when not ok
        QList<Item> items;
        bool cancelled = false; // stopped by its watch
    };
    // Told the count of events read so far while a plan is made; false
    // stops it (a cancel).
    using Watch = std::function<bool(int read)>;

    // Checks and maps the text; writes nothing. Needs no connection: it may
    // run on any thread.
    static Plan plan(const QByteArray &text, const Watch &watch = Watch());
    // Plans the text and adds what it can hold in one transaction.
    static CIcsReport importText(const QByteArray &text, const QString &name, CDbConnection &db);
    static CIcsReport importFile(const QString &path, CDbConnection &db);
    // Adds what a plan can hold in one transaction, on the connection's thread.
    static CIcsReport importPlan(const Plan &p, const QString &name, CDbConnection &db);
    // The text of a file, at most kMaxFileBytes; null with *why when it
    // cannot be read or is too large.
    static QByteArray readFile(const QString &path, QString *why);

    // The text as libical is given it: its lines unfolded, escapes that
    // are no RFC 5545 escape ("\\'") read as the character.
    struct Scan {
        QString error; // why the file is no iCalendar text; empty when sound
        QByteArray text;
        CIcsTime::BadZones badZones; // VTIMEZONEs with offsets no clock has
        // Per VEVENT, in the order of the file: the spaces around its
        // SUMMARY and DESCRIPTION (libical drops them, the store keeps
        // them), and a line of it that is no content line.
        struct EventScan {
            QByteArray summary[2];
            QByteArray description[2];
            QString problem;
        };
        QList<EventScan> events;
    };
    static Scan scanText(const QByteArray &text);
};

#endif
