#ifndef CICSEXPORTER_H
#define CICSEXPORTER_H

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
    // The same into a file, replaced only once it is complete.
    static CIcsReport exportFile(const QString &path, CDbConnection &db);
};

#endif
