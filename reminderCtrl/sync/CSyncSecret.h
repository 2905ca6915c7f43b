#ifndef CSYNCSECRET_H
#define CSYNCSECRET_H

#include <QString>

// The sync account's password: a file of its own beside the event
// database (never in it), readable and writable by the host's user only
// (0600), replaced whole or removed.
class CSyncSecret
{
public:
    static QString pathFor(const QString &databasePath);
    static bool store(const QString &databasePath, const QString &password);
    // Empty, and *found false, when there is none or it cannot be read.
    static QString load(const QString &databasePath, bool *found = nullptr);
    static bool remove(const QString &databasePath);
};

#endif
