#ifndef CEVTRECORD_H
#define CEVTRECORD_H

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

class CEvent;
class QObject;
struct olk_db_column_t;

// One row of the event table and its text forms. Dates are "yyyyMMdd" and
// times "hhmmss", zero-padded, so that comparing texts compares moments and
// SQL arithmetic on a date text yields its parts. The column table below is
// the only list of the columns: the CREATE, the insert, the update and the
// decoder all follow it.
class CEvtRecord
{
public:
    enum Column {
        Id, Title, Content, RemindDate, RemindTime, StartDate, StartTime, IsTriggered, IsOverdue,
        RemindMins, RepeatSet, TriggeredDate, AgainRemindDate, AgainRemindTime, WeekNum,
        EventType, EndDate, EndTime, ColumnCount
    };

    struct ColumnSpec {
        const char *name;
        const char *sqlType;
        unsigned char key; // the integer key the database fills on insert
        const char *form;  // the text form of the values
    };
    static const ColumnSpec kColumns[ColumnCount];
    static const char kTable[]; // "evtListTable"

    // The table as the platform creates it, in column order.
    static void tableColumns(olk_db_column_t (&out)[ColumnCount]);

    // The insert of a new row (the database assigns the id) and the update
    // of every column but id in the row of the event's id.
    static QString insertStatement(const CEvent &evt);
    static QString updateStatement(const CEvent &evt);

    // Decodes the row whose first cell is result[first] into a new event
    // owned by parent; never null. Validates nothing: a number that is no
    // number reads 0, a date that does not parse an invalid value. Alert
    // minutes stored without a code of their own read back from the remind
    // and start columns.
    // columnOf, when given, names the place of each column in the row read
    // (-1: not read, taken as empty).
    static CEvent *decode(char **result, int first, QObject *parent, const signed char *columnOf = nullptr);

    static QString dateText(const QDate &date);  // empty for an invalid date
    static QString timeText(const QTime &time);  // empty for an invalid time
    static QString flagText(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }
    static QString weekdayText(const QDate &date); // 1 = Monday .. 7 = Sunday

    // Alert minutes <-> the stored code 0..4 (5, 15, 30, 60, 1440 minutes).
    static int minutesOfCode(int code);   // 0 for a code outside 0..4
    static int codeOfMinutes(int minutes); // -1 for minutes outside the list
    // The alert minutes of a row whose code is none of the five: the whole
    // minutes from its remind moment to its start, 0 when that is not known.
    static int minutesBetween(const QDateTime &remind, const QDateTime &start);

    // The texts of the columns title .. endTime (every column but id), in
    // table order, unquoted.
    static QStringList columnTexts(const CEvent &evt);

    // Cell parsers; a null cell or text of the wrong form gives an invalid value.
    static QDate parseDate(const char *text);
    static QTime parseTime(const char *text);
    static QDateTime parseDateTime(const char *date, const char *time);
    static int parseInt(const char *text); // 0 when the cell is not a number

    // A row to mark served: a repeating one (day valid) up to its alert
    // served, of that day's time too when a day may hold two of its alerts.
    struct Served {
        int id = 0;
        QDate day;
        QTime time;
        bool withTime = false;
    };
    // What the one-row served statements write, for many rows in one or two
    // statements (and each changed series' own).
    static QString servedStatements(const QVector<Served> &rows);
};

#endif
