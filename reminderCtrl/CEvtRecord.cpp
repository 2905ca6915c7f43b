/*
 * Converts event fields to the texts kept in table cells and parses such cells back. An invalid
 * date or time is written as an empty text, and an empty or malformed text is parsed as an invalid
 * value, so an unset moment survives the round trip. Nothing here keeps state between calls.
 */
#include "CEvtRecord.h"

#include "CEvent.h"

#include <cstring>

namespace {

const int kAlertMinutes[] = {5, 15, 30, 60, 1440};

// Reads exactly n decimal digits; -1 if any is not a digit.
int digits(const char *text, int n)
{
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QString CEvtRecord::dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString CEvtRecord::timeText(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("hhmmss")) : QString();
}

QString CEvtRecord::weekdayText(const QDate &date)
{
    return date.isValid() ? QString::number(date.dayOfWeek()) : QString();
}

int CEvtRecord::minutesOfCode(int code)
{
    // The bound 5 is the length of kAlertMinutes; a longer list needs it raised here and in
    // codeOfMinutes.
    return (code >= 0 && code < 5) ? kAlertMinutes[code] : 0;
}

int CEvtRecord::codeOfMinutes(int minutes)
{
    for (int code = 0; code < 5; ++code) {
        if (kAlertMinutes[code] == minutes)
            return code;
    }
    return -1;
}

QStringList CEvtRecord::columnTexts(const CEvent &evt)
{
    const QDateTime remind = evt.getRemindDateTime();
    const QDateTime start = evt.getStartDateTime();
    const QDateTime again = evt.getRemindAgainDateTime();
    const QDateTime end = evt.getEndDateTime();
    // The order follows Column without Id, so text i belongs to column i + 1. Alert minutes
    // outside the list are stored as "-1", which minutesOfCode turns into 0.
    return {
        evt.getEvtTitle(),
        evt.getEvtContent(),
        dateText(remind.date()),
        timeText(remind.time()),
        dateText(start.date()),
        timeText(start.time()),
        flagText(evt.getIsTriggered()),
        flagText(evt.getIsOverdue()),
        QString::number(codeOfMinutes(evt.getAlartMinsBeforeEvt())),
        QString::number(evt.getRepeatSet()),
        dateText(evt.getTriggeredDateOfRepeatEvt()),
        dateText(again.date()),
        timeText(again.time()),
        weekdayText(start.date()),
        QString::number(evt.getEventType()),
        dateText(end.date()),
        timeText(end.time()),
    };
}

QDate CEvtRecord::parseDate(const char *text)
{
    // The length is checked first because digits reads at fixed offsets.
    if (!text || std::strlen(text) != 8)
        return QDate();
    const int y = digits(text, 4);
    const int m = digits(text + 4, 2);
    const int d = digits(text + 6, 2);
    if (y < 0 || m < 0 || d < 0)
        return QDate();
    // QDate itself rejects impossible days: "20250230" has good digits but gives an invalid date.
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
    // A date without a time gives an invalid moment, not midnight.
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t, Qt::LocalTime);
}

int CEvtRecord::parseInt(const char *text)
{
    if (!text)
        return 0;
    bool ok = false;
    // The bytes are not copied, so text must outlive this expression. " 42 " gives 42, "4x" gives
    // 0.
    const int value = QByteArray::fromRawData(text, int(std::strlen(text))).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}
