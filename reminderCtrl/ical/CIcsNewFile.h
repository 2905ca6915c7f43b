#ifndef CICSNEWFILE_H
#define CICSNEWFILE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Writes an export as a file of its own: created new (O_CREAT|O_EXCL|
// O_NOFOLLOW in the opened folder), so that neither a file already there
// nor a link of that name (on a stick, anyone's) is written through or
// replaced; a taken name gets a counter ("name-2.ics"). The file and its
// folder are flushed to the medium before it counts as written. Replace
// names a file to be replaced as a whole (the tool's --force): written
// beside it and renamed over the name, never through a link there.
class CIcsNewFile
{
    Q_DECLARE_TR_FUNCTIONS(CIcsNewFile)

public:
    enum Mode { New, Replace };
    static constexpr int kMaxCounter = 999;

    struct Result {
        bool ok = false;
        QString path;    // the file written
        QString message; // why not, for the person
        int error = 0;   // errno of the failure
    };

    // folder must be a folder itself, not a link to one.
    static Result write(const QString &folder, const QString &name, const QByteArray &data, Mode mode = New);

    // The name with its counter: "a.ics", 2 -> "a-2.ics".
    static QString numbered(const QString &name, int n);
    // A failure as a person reads it: full, read-only, no right, or other.
    static QString reasonOf(int error, const QString &path);
};

#endif
