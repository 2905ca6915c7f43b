/*
 * Works out in memory which days of a run have an event. The constructor turns each day into a
 * yyyyMMdd number and a weekday digit, held in vectors that share one index. Each addRow() call
 * then sets marks and never clears one, so row order does not matter. Once either has cleared
 * m_plain it stays cleared, so check isPlain() after the last row and before reading marks.
 */
#include "CMonthMarks.h"

#include "CEvtRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// Does no checking: the caller must ensure eight ASCII digits.
int eightDigits(const char *text)
{
    int value = 0;
    for (int i = 0; i < 8; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

// length() stops at a NUL byte, the length of the blob does not.
const char CMonthMarks::kRead[] =
    "select repeatSet, startDate, "
    "case when typeof(weekNum) = 'text' and length(cast(weekNum as blob)) = 1 then weekNum else '' end, "
    "typeof(startDate) = 'text' and length(cast(startDate as blob)) = 8 and "
    "startDate glob '[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]' "
    "from evtListTable where repeatSet in ('0', '1', '2', '3', '4') and startDate is not null;";

CMonthMarks::CMonthMarks(const QDate &first, int days)
{
    for (int i = 0; i < days; ++i) {
        const QDate date = first.addDays(i);
        const QByteArray text = CEvtRecord::dateText(date).toLatin1();
        if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) {
                return c >= '0' && c <= '9';
            })) {
            m_plain = false;
            return;
        }
        m_dates.append(eightDigits(text.constData()));
        m_weekdays.append(char('0' + date.dayOfWeek()));
        m_marked.append(false);
    }
}

void CMonthMarks::addRow(const char *repeatSet, const char *startDate, const char *weekNum, const char *plainStart)
{
    // Must come first, since eightDigits() would misread or overrun a shorter text.
    if (std::strcmp(plainStart, "1") != 0) {
        m_plain = false;
        return;
    }
    const int kind = repeatSet[0] - '0';
    const int start = eightDigits(startDate);
    const bool oneCharWeekday = weekNum[0] != '\0' && weekNum[1] == '\0';
    for (int i = 0; i < m_dates.size(); ++i) {
        const int d = m_dates.at(i);
        bool hit = false;
        switch (kind) {
        case 0: hit = d == start; break;
        case 1: hit = d >= start; break;
        case 2: hit = d >= start && oneCharWeekday && weekNum[0] == m_weekdays.at(i); break;
        // The remainder is the day of the month: 20240131 gives 31, so a 30-day month gets no
        // mark.
        case 3: hit = d >= start && d % 100 == start % 100; break;
        case 4: hit = d >= start && d % 10000 == start % 10000; break;
        default: break;
        }
        if (hit)
            m_marked[i] = true;
    }
}
