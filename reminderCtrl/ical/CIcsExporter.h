#ifndef CICSEXPORTER_H
#define CICSEXPORTER_H

#include "CIcsMapping.h"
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
    // Lunar series as their dates by default: a person who moves the file
    // to a phone or a calendar server finds them on their days there, and
    // our own import restores them exactly from the rule written beside.
    static constexpr CIcsMapping::Form kDefaultForm = CIcsMapping::Form::OtherCalendars;

    // The form of its name, "dates" (OtherCalendars) or "rule" (Exact), as
    // the pages and the tool name it; false for any other name.
    static bool formNamed(const QString &name, CIcsMapping::Form *form);
    static QString unknownFormText(const QString &name);

    // The calendar text of the store; report lists what went in.
    static QByteArray exportText(CDbConnection &db, CIcsReport &report, CIcsMapping::Form form = kDefaultForm);
    // The same into a new file of its own (CIcsNewFile): path, or path
    // with a counter when that name is taken; Replace replaces it.
    static CIcsReport exportFile(const QString &path, CDbConnection &db, CIcsNewFile::Mode mode = CIcsNewFile::New,
                                 CIcsMapping::Form form = kDefaultForm);
    static CIcsReport exportInto(const QString &folder, const QString &name, CDbConnection &db,
                                 CIcsNewFile::Mode mode = CIcsNewFile::New, CIcsMapping::Form form = kDefaultForm);
};

#endif
