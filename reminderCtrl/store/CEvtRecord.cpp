/*
 * Turns an event into the text cells of one table row and back, and builds the SQL that inserts a
 * row, updates it or marks many rows served. Writing goes through columnTexts: the insert places
 * its texts by position and the update pairs them with kColumns, so the order of that list, the
 * enum and the column table must agree. Reading goes through decode, which hands each cell to a
 * parser that yields 0 or an invalid value for text it cannot use. Nothing here runs SQL;
 * statements are returned as strings and rows arrive as an array of C strings.
 */
#include "CEvtRecord.h"

#include "CEvent.h"
#include "CEvtSeries.h"
#include "CEvtText.h"
#include "CSqlStatement.h"
#include "ReminderDomain.h"
#include "olk_db.h"

#include <QMap>

#include <cstring>
#include <limits>

namespace {

// Reads exactly n decimal digits; -1 if any is not a digit.
int digits(const char *text, int n)
{
    // The terminating NUL is no digit either, so a text shorter than n ends the loop with -1
    // instead of being read past its end.
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A missing array or a null cell reads as empty text, so the strcmp calls in decode never get a
// null pointer.
const char *cellAt(char **result, int index)
{
    const char *text = result ? result[index] : nullptr;
    return text ? text : "";
}

} // namespace

const char CEvtRecord::kTable[] = "evtListTable";

// Indexed by the Column enum: entry i must describe enumerator i. A new column needs the same
// place here, in the enum and, counted without id, in columnTexts.
const CEvtRecord::ColumnSpec CEvtRecord::kColumns[ColumnCount] = {
    {"id", "INTEGER", 1, "integer, assigned by the database"},
    {"title", "TEXT", 0, "UTF-8 text"},
    {"content", "TEXT", 0, "UTF-8 text"},
    {"remindDate", "TEXT", 0, "yyyyMMdd"},
    {"remindTime", "TEXT", 0, "hhmmss"},
    {"startDate", "TEXT", 0, "yyyyMMdd"},
    {"startTime", "TEXT", 0, "hhmmss"},
    {"isTriggered", "TEXT", 0, "1 or 0"},
    {"isOverdue", "TEXT", 0, "1 or 0"},
    {"remindMins", "TEXT", 0, "alert-minute code 0..4, -1 for other minutes"},
    {"repeatSet", "TEXT", 0, "decimal 0..4"},
    {"triggeredDate", "TEXT", 0, "yyyyMMdd"},
    {"againRemindDate", "TEXT", 0, "yyyyMMdd"},
    {"againRemindTime", "TEXT", 0, "hhmmss"},
    {"weekNum", "TEXT", 0, "weekday of startDate, 1 = Monday .. 7; written, never read"},
    {"eventType", "TEXT", 0, "decimal"},
    {"endDate", "TEXT", 0, "yyyyMMdd"},
    {"endTime", "TEXT", 0, "hhmmss"},
};

void CEvtRecord::tableColumns(olk_db_column_t (&out)[ColumnCount])
{
    for (int i = 0; i < ColumnCount; ++i) {
        olk_db_column_t &c = out[i];
        // With the array zeroed and at most size - 1 bytes copied, name and type keep a closing
        // NUL even when a text is cut, and fields not set below are 0.
        std::memset(&c, 0, sizeof c);
        std::strncpy(c.name, kColumns[i].name, sizeof c.name - 1);
        std::strncpy(c.type, kColumns[i].sqlType, sizeof c.type - 1);
        c.key = kColumns[i].key;
    }
}

QString CEvtRecord::insertStatement(const CEvent &evt)
{
    QStringList values;
    for (const QString &text : columnTexts(evt))
        values << CSqlStatement::quote(text);
    // The values carry no column names, so they land by position; NULL stands in the place of id,
    // which makes the database assign it.
    return QStringLiteral("insert into evtListTable values (NULL, ")
           + values.join(QStringLiteral(", ")) + QStringLiteral(");");
}

QString CEvtRecord::updateStatement(const CEvent &evt)
{
    const QStringList texts = columnTexts(evt);
    QStringList assignments;
    // texts has no id, hence the shift by one: texts.at(0), the title, belongs to kColumns[1].
    for (int i = 0; i < texts.size(); ++i)
        assignments << QLatin1String(kColumns[i + 1].name) + QLatin1Char('=') + CSqlStatement::quote(texts.at(i));
    return QStringLiteral("update evtListTable set ") + assignments.join(QLatin1Char(',')) + QStringLiteral(" where id = ")
           + QString::number(evt.getIndexOfEvtInDB()) + QLatin1Char(';');
}

CEvent *CEvtRecord::decode(char **result, int first, QObject *parent, const signed char *columnOf)
{
    // Without columnOf the row holds all columns in table order. With it, first = 10 and
    // columnOf[StartDate] = 2 read result[12], while -1 gives empty text, which later parses to 0
    // or an invalid date.
    auto at = [&](int k) {
        if (!columnOf)
            return cellAt(result, first + k);
        return columnOf[k] < 0 ? "" : cellAt(result, first + columnOf[k]);
    };
    // Dates and times of day only: each local date-time would cost the C
    // library's time zone arithmetic, and the event builds one when asked.
    const QDate remindDate = parseDate(at(RemindDate));
    const QTime remindTime = parseTime(at(RemindTime));
    const QDate startDate = parseDate(at(StartDate));
    const QTime startTime = parseTime(at(StartTime));
    // Until a snooze the again-remind moment is the remind moment.
    const bool againIsRemind = std::strcmp(at(AgainRemindDate), at(RemindDate)) == 0
                               && std::strcmp(at(AgainRemindTime), at(RemindTime)) == 0;
    // An empty or unreadable cell parses as 0 and so takes the minutes of code 0; just a number
    // outside the known codes leads to the computation from the two moments.
    const int code = parseInt(at(RemindMins));
    int minutes = 0;
    if (code == ReminderDomain::kNoAlertCode)
        minutes = ReminderDomain::kNoAlertMinutes;
    else if (code >= 0 && code < 5)
        minutes = minutesOfCode(code);
    else // real seconds, across a change of the clocks too
        minutes = minutesBetween(parseDateTime(at(RemindDate), at(RemindTime)),
                                 parseDateTime(at(StartDate), at(StartTime)));

    auto *evt = new CEvent(parent);
    evt->setIndexOfEvtInDB(parseInt(at(Id)));
    evt->setEvtTitle(CEvtText::fromCell(at(Title)));
    evt->setEvtContent(CEvtText::fromCell(at(Content)));
    evt->setRemindMoment(remindDate, remindTime);
    evt->setStartMoment(startDate, startTime);
    evt->setEndMoment(parseDate(at(EndDate)), parseTime(at(EndTime)));
    evt->setIsTriggered(std::strcmp(at(IsTriggered), "1") == 0);
    evt->setIsOverdue(std::strcmp(at(IsOverdue), "1") == 0);
    evt->setAlartMinsBeforeEvt(minutes);
    evt->setRepeatSet(parseInt(at(RepeatSet)));
    evt->setTriggeredDateOfRepeatEvt(parseDate(at(TriggeredDate)));
    // Equal texts mean equal values, so the date and time parsed above are used again instead of
    // parsing two more cells.
    if (againIsRemind)
        evt->setRemindAgainMoment(remindDate, remindTime);
    else
        evt->setRemindAgainMoment(parseDate(at(AgainRemindDate)), parseTime(at(AgainRemindTime)));
    evt->setEventType(parseInt(at(EventType)));
    return evt;
}

static_assert(CEvent::NO_ALERT == ReminderDomain::kNoAlertMinutes, "one lead for no alert");

// Whole minutes, rounded down: 09:00:00 to 09:20:30 is 1230 seconds and gives 20. A start before
// the remind moment, or a span too large for int, gives 0 just as an invalid moment does.
int CEvtRecord::minutesBetween(const QDateTime &remind, const QDateTime &start)
{
    if (!remind.isValid() || !start.isValid())
        return 0;
    const qint64 secs = remind.secsTo(start);
    return secs >= 0 && secs / 60 <= std::numeric_limits<int>::max() ? int(secs / 60) : 0;
}

namespace {

// Fills from the right, so 7 at width 2 becomes "07". Digits that do not fit the width are lost,
// and value must not be negative, as the remainder would then not be a digit.
void putDigits(QChar *at, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = QLatin1Char(char('0' + value % 10));
}

} // namespace

// By hand: QDate::toString and QTime::toString go through the locale and
// the calendar, some twenty times the work, and each stored row and each
// statement writes several.
QString CEvtRecord::dateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // A fixed width of four would cut a longer year, 12345 to "2345", so years outside this range
    // are left to Qt.
    if (y < 1000 || y > 9999)
        return date.toString(QStringLiteral("yyyyMMdd"));
    QChar text[8];
    putDigits(text, y, 4);
    putDigits(text + 4, m, 2);
    putDigits(text + 6, d, 2);
    return QString(text, 8);
}

QString CEvtRecord::timeText(const QTime &time)
{
    if (!time.isValid())
        return QString();
    // Milliseconds have no place in the text: 09:05:07.800 is stored as "090507".
    QChar text[6];
    putDigits(text, time.hour(), 2);
    putDigits(text + 2, time.minute(), 2);
    putDigits(text + 4, time.second(), 2);
    return QString(text, 6);
}

QString CEvtRecord::weekdayText(const QDate &date)
{
    return date.isValid() ? QString::number(date.dayOfWeek()) : QString();
}

int CEvtRecord::minutesOfCode(int code)
{
    return ReminderDomain::alertMinutesOfCode(code);
}

int CEvtRecord::codeOfMinutes(int minutes)
{
    return ReminderDomain::alertCodeOfMinutes(minutes);
}

// The weekday is worked out from the start date at each write, so it follows an event that is
// moved. A lead without a code, 45 minutes for instance, is stored as -1 and can be recovered only
// because the remind and start columns are written along with it.
QStringList CEvtRecord::columnTexts(const CEvent &evt)
{
    return {
        evt.getEvtTitle(),
        evt.getEvtContent(),
        dateText(evt.remindDate()),
        timeText(evt.remindTime()),
        dateText(evt.startDate()),
        timeText(evt.startTime()),
        flagText(evt.getIsTriggered()),
        flagText(evt.getIsOverdue()),
        QString::number(codeOfMinutes(evt.getAlartMinsBeforeEvt())),
        QString::number(evt.getRepeatSet()),
        dateText(evt.getTriggeredDateOfRepeatEvt()),
        dateText(evt.againDate()),
        timeText(evt.againTime()),
        weekdayText(evt.startDate()),
        QString::number(evt.getEventType()),
        dateText(evt.endDate()),
        timeText(evt.endTime()),
    };
}

QDate CEvtRecord::parseDate(const char *text)
{
    // The exact length keeps the three digit groups at fixed places. A text of eight digits that
    // is no day, such as "20240230", passes digits and is made invalid by QDate itself.
    if (!text || std::strlen(text) != 8)
        return QDate();
    const int y = digits(text, 4);
    const int m = digits(text + 4, 2);
    const int d = digits(text + 6, 2);
    if (y < 0 || m < 0 || d < 0)
        return QDate();
    return QDate(y, m, d);
}

QTime CEvtRecord::parseTime(const char *text)
{
    if (!text || std::strlen(text) != 6)
        return QTime();
    const int h = digits(text, 2);
    const int m = digits(text + 2, 2);
    const int s = digits(text + 4, 2);
    if (h < 0 || m < 0 || s < 0)
        return QTime();
    return QTime(h, m, s);
}

QDateTime CEvtRecord::parseDateTime(const char *date, const char *time)
{
    const QDate d = parseDate(date);
    const QTime t = parseTime(time);
    // Both halves are needed: given a valid date with an invalid time, QDateTime would take
    // midnight, and a damaged cell would look like a real moment.
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t, Qt::LocalTime);
}

int CEvtRecord::parseInt(const char *text)
{
    if (!text)
        return 0;
    // The stored form, a sign and up to nine digits, without QByteArray.
    const bool negative = text[0] == '-';
    const char *digit = negative ? text + 1 : text;
    int plain = 0;
    int n = 0;
    // Nine digits at most stay below the int limit, so the loop needs no overflow test. "-15"
    // collects 15 and is negated below; "12a" stops at the letter and falls through to the slower
    // conversion, which refuses it.
    for (; n < 9 && digit[n] >= '0' && digit[n] <= '9'; ++n)
        plain = plain * 10 + (digit[n] - '0');
    if (n > 0 && digit[n] == '\0')
        return negative ? -plain : plain;
    bool ok = false;
    // trimmed() of a temporary trims in place, and a raw-data array counts
    // as unshared: it would rewrite the caller's cell. A const one copies.
    const QByteArray raw = QByteArray::fromRawData(text, int(std::strlen(text)));
    // Takes what the quick path left: surrounding blanks, a plus sign or ten digits. " 42 " gives
    // 42, while "2147483648" overflows, clears ok and reads 0.
    const int value = raw.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// What servedStatement writes for each row, for many rows in one or two
// statements: the remind columns as they are stored are the remind moment
// the single statement writes back.
QString CEvtRecord::servedStatements(const QVector<Served> &rows)
{
    QStringList once, moments;
    // One update a served day (a week off has a handful): a case of one
    // branch a row costs SQLite a branch to parse and, for every row, to walk.
    QMap<QDate, QStringList> byDay;
    for (const Served &r : rows) {
        if (r.day.isValid()) {
            byDay[r.day] << QString::number(r.id);
            // The event row can hold the served day but not the time, which goes into the event's
            // "served" row of the series table.
            if (r.withTime)
                moments << CEvtSeries::servedStatement(r.id, r.day, r.time);
        } else {
            once << QString::number(r.id);
        }
    }
    QString sql;
    if (!once.isEmpty())
        sql += QStringLiteral("update evtListTable set isTriggered='1',againRemindTime=remindTime where id in (")
               + once.join(QLatin1Char(',')) + QStringLiteral(");");
    // Ids 4 and 9 served on one day and id 7 on the next give two updates, "in (4,9)" and "in
    // (7)".
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it)
        sql += QStringLiteral("update evtListTable set triggeredDate='") + dateText(it.key())
               + QStringLiteral("',againRemindDate=remindDate,againRemindTime=remindTime where id in (")
               + it.value().join(QLatin1Char(',')) + QStringLiteral(");");
    return sql + moments.join(QString());
}
