#ifndef CICSIMPORTER_H
#define CICSIMPORTER_H

#include "CIcsMapping.h"
#include "CIcsReport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

class CDbConnection;

// Reads an iCalendar file into the store: every VEVENT mapped by
// CIcsMapping, all of them added in one transaction or none. A file that is
// no sound iCalendar text is refused as a whole before libical sees it
// beyond what the checks below let through.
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
        // The series' item it was carried into.
        int master = -1;
    };
    struct Plan {
        bool ok = false;
        QString message; // why the file is refused, when not ok
        QList<Item> items;
    };

    // Checks and maps the text; writes nothing.
    static Plan plan(const QByteArray &text);
    // Plans the text and adds what it can hold in one transaction.
    static CIcsReport importText(const QByteArray &text, const QString &name, CDbConnection &db);
    static CIcsReport importFile(const QString &path, CDbConnection &db);

private:
    static QString checkText(const QByteArray &text);
};

#endif
