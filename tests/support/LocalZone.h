#ifndef LOCALZONE_H
#define LOCALZONE_H

#include <QByteArray>

#include <ctime>

// The process's local time zone set to a zone for a scope (a test of what
// a clock change does), and the one before restored after it.
class LocalZone
{
public:
    explicit LocalZone(const char *zone) : m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", m_saved);
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    const QByteArray m_saved;
};

#endif
