#ifndef CICSEXPORTER_H
#define CICSEXPORTER_H

#include "CIcsNewFile.h"
#include "CIcsReport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class CDbConnection;

// Writes every stored event into one iCalendar file, under the UID each
// keeps in CIcsUidTable (given one on its first export).
class CIcsExporter
{
    Q_DECLARE_TR_FUNCTIONS(CIcsExporter)

public:
    // The calendar text of the store; report lists what went in.
    static QByteArray exportText(CDbConnection &db, CIcsReport &report);
    // The same into a new file of its own (CIcsNewFile): path, or path
    // with a counter when that name is taken; Replace replaces it.
    static CIcsReport exportFile(const QString &path, CDbConnection &db, CIcsNewFile::Mode mode = CIcsNewFile::New);
    static CIcsReport exportInto(const QString &folder, const QString &name, CDbConnection &db,
                                 CIcsNewFile::Mode mode = CIcsNewFile::New);
};

#endif
