#ifndef CICSIMPORTER_H
#define CICSIMPORTER_H

#include "CIcsMapping.h"
#include "CIcsReport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>

class CDbConnection;

// Reads an iCalendar file into the store: every VEVENT mapped by
// CIcsMapping and judged on its own, all that can be held added in one
// transaction or none (CIcsImportWriter). Only a file that is no iCalendar
// text, is cut short or passes the limits (CIcsScan, CIcsBounds) is refused
// as a whole.
class CIcsImporter
{
    Q_DECLARE_TR_FUNCTIONS(CIcsImporter)

public:
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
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
    // Plans the text and adds what it can hold in one transaction
    // (CIcsImportWriter::write).
    static CIcsReport importText(const QByteArray &text, const QString &name, CDbConnection &db);
    static CIcsReport importFile(const QString &path, CDbConnection &db);
    // The text of a file, at most kMaxFileBytes; null with *why when it
    // cannot be read or is too large.
    static QByteArray readFile(const QString &path, QString *why);
};

#endif
