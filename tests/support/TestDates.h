#ifndef TESTDATES_H
#define TESTDATES_H

// Moments and day texts as the tests write them.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

inline QDateTime at(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

inline QDateTime at(const QDate &day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(day, QTime(hour, minute, second, ms));
}

// A day as the table stores it, "yyyyMMdd".
inline QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

#endif
