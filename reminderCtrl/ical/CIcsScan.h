#ifndef CICSSCAN_H
#define CICSSCAN_H

#include "CIcsTime.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

// A file's text as the import gives it to libical, after the checks of the
// file as a whole (text, UTF-8, complete, its limits): its lines unfolded,
// escapes that are no RFC 5545 escape ("\\'") read as the character, and
// what libical would lose or not say.
class CIcsScan
{
    // Its texts are the import's reasons, in the import's catalog.
    Q_DECLARE_TR_FUNCTIONS(CIcsImporter)

public:
    static constexpr int kMaxLineBytes = 16 * 1024;    // one physical line
    static constexpr int kMaxLogicalBytes = 64 * 1024; // one unfolded property
    static constexpr int kMaxDepth = 4;                // VCALENDAR > VTIMEZONE > STANDARD > ...
    static constexpr int kMaxComponents = 20000;

    // Per VEVENT, in the order of the file: the spaces around its SUMMARY
    // and DESCRIPTION (libical drops them, the store keeps them), and a
    // line of it that is no content line.
    struct EventScan {
        QByteArray summary[2];
        QByteArray description[2];
        QString problem;
    };

    QString error; // why the file is no iCalendar text; empty when sound
    QByteArray text;
    CIcsTime::BadZones badZones; // VTIMEZONEs with offsets no clock has
    QList<EventScan> events;

    static CIcsScan of(const QByteArray &text);
};

#endif
