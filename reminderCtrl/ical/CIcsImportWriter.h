#ifndef CICSIMPORTWRITER_H
#define CICSIMPORTWRITER_H

#include "CIcsImporter.h"
#include "CIcsReport.h"

#include <QCoreApplication>
#include <QString>

class CDbConnection;

// Adds what an import's plan can hold to the store, in one transaction or
// not at all, on the connection's thread: an event already stored (by its
// UID, or by the same title and start) is not added again, texts are cut to
// what the store keeps, and nothing is added when the store would pass its
// limit. The report lists every item as added, approximated or refused.
class CIcsImportWriter
{
    // Its texts are the import's report, in the import's catalog.
    Q_DECLARE_TR_FUNCTIONS(CIcsImporter)

public:
    static CIcsReport write(const CIcsImporter::Plan &plan, const QString &name, CDbConnection &db);
};

#endif
