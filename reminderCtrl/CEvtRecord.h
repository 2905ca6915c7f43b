#ifndef CEVTRECORD_H
#define CEVTRECORD_H

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

class CEvent;

// Text forms of the event table's columns. Dates are "yyyyMMdd" and times
// "hhmmss", zero-padded, so that comparing texts compares moments and SQL
// arithmetic on a date text yields its parts.
class CEvtRecord
{
public:
    enum Column {
        Id, Title, Content, RemindDate, RemindTime, StartDate, StartTime, IsTriggered, IsOverdue,
        RemindMins, RepeatSet, TriggeredDate, AgainRemindDate, AgainRemindTime, WeekNum,
        EventType, EndDate, EndTime, ColumnCount
    };

    static QString dateText(const QDate &date);  // empty for an invalid date
    static QString timeText(const QTime &time);  // empty for an invalid time
    static QString flagText(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }
    static QString weekdayText(const QDate &date); // 1 = Monday .. 7 = Sunday

    // Alert minutes <-> the stored code 0..4 (5, 15, 30, 60, 1440 minutes).
    static int minutesOfCode(int code);   // 0 for a code outside 0..4
    static int codeOfMinutes(int minutes); // -1 for minutes outside the list

    // The texts of the columns title .. endTime (every column but id), in
    // table order, unquoted.
    static QStringList columnTexts(const CEvent &evt);

    // Cell parsers; a null cell or text of the wrong form gives an invalid value.
    static QDate parseDate(const char *text);
    static QTime parseTime(const char *text);
    static QDateTime parseDateTime(const char *date, const char *time);
    static int parseInt(const char *text); // 0 when the cell is not a number
};

#endif
