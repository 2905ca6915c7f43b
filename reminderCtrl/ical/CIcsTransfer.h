#ifndef CICSTRANSFER_H
#define CICSTRANSFER_H

#include "CIcsExporter.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVariantMap>

class CDbConnection;

// Import and export as the pages offer them: only to and from the folders
// the device offers (the data folder beside the database, mounted USB
// sticks, and the folders REMINDER_ICS_FOLDERS lists, separated by ':'), so
// that nothing a page hands over can name another file.
class CIcsTransfer
{
    Q_DECLARE_TR_FUNCTIONS(CIcsTransfer)

public:
    static QStringList folders();
    // The .ics files of an offered folder, by name; empty for any other folder.
    static QStringList filesIn(const QString &folder);
    // Exports into a new file "reminders-yyyyMMdd-hhmmss.ics" of an offered
    // folder ("...-2.ics" and on when that is taken); never through a link.
    static QVariantMap exportTo(const QString &folder, CDbConnection &db,
                                CIcsMapping::Form form = CIcsExporter::kDefaultForm);
    // Imports a .ics file of an offered folder.
    static QVariantMap importFrom(const QString &file, CDbConnection &db);
    // The file as a .ics file of an offered folder (its canonical path);
    // empty for any other. notOffered is the report of the refusal.
    static QString offeredIcsFile(const QString &file);
    static QVariantMap notOffered(const QString &file);
};

#endif
