#ifndef CSQLSTATEMENT_H
#define CSQLSTATEMENT_H

#include <QString>
#include <QStringList>

// Builds statements from fixed templates in one pass.
class CSqlStatement
{
public:
    // Replaces the markers %1..%n of tmpl by args[0..n-1]. A marker is a '%'
    // followed by a run of digits that names an argument; any other run
    // ("%100", "%10000": the modulo operator and a number) stays as it is.
    // Inserted text is never scanned again.
    static QString fill(const QString &tmpl, const QStringList &args);

    // A single-quoted SQL literal with every quote doubled.
    static QString quote(const QString &value);
};

#endif
