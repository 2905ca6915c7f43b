#include "CMonthMarks.h"

#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CRepeatRule.h"
#include "SeriesChanges.h"

#include <algorithm>
#include <cstring>

namespace {

int eightDigits(const char *text)
{
    int value = 0;
    for (int i = 0; i < 8; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

// length() stops at a NUL byte, the length of the blob does not. Whether
// the eight bytes are digits is asked of the cell (plainStartCell): as a
// glob in the statement it cost more than the rest of the row.
const char CMonthMarks::kRead[] =
    "select repeatSet, startDate, "
    "case when typeof(weekNum) = 'text' and length(cast(weekNum as blob)) = 1 then weekNum else '' end, "
    "typeof(startDate) = 'text' and length(cast(startDate as blob)) = 8, "
    "id, endDate > startDate and length(endDate) = 8 "
    "from evtListTable where repeatSet in ('0', '1', '2', '3', '4', '5', '6') and startDate is not null;";

bool CMonthMarks::plainStartCell(const char *startDate, bool eightBytesOfText)
{
    // A NUL among the eight bytes ends the cell early, as it ends a glob.
    return eightBytesOfText && std::strlen(startDate) == 8
           && std::all_of(startDate, startDate + 8, [](char c) { return c >= '0' && c <= '9'; });
}

const char CMonthMarks::kLunarRead[] =
    "select repeatSet, startDate from evtListTable where repeatSet in ('5', '6') and startDate is not null;";

bool CMonthMarks::lunarRowOccursOn(const char *repeatSet, const char *startDate, const QDate &day)
{
    if (!repeatSet || !startDate || repeatSet[0] == '\0' || repeatSet[1] != '\0')
        return false;
    const int kind = repeatSet[0] - '0';
    return CRepeatRule::isLunarKind(kind) && CRepeatRule(kind, CEvtRecord::parseDate(startDate)).occursOn(day);
}

CMonthMarks::CMonthMarks(const QDate &first, int days)
    : m_first(first)
{
    for (int i = 0; i < days; ++i) {
        const QByteArray text = CEvtRecord::dateText(first.addDays(i)).toLatin1();
        if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) {
                return c >= '0' && c <= '9';
            })) {
            m_plain = false;
            return;
        }
        m_counts.append(0);
    }
}

void CMonthMarks::markDaysOf(const CRepeatRule &rule)
{
    if (m_counts.isEmpty())
        return;
    // Each day comes once.
    rule.forEachDayBetween(m_first, m_first.addDays(m_counts.size() - 1),
                           [this](const QDate &day) { ++m_counts[int(m_first.daysTo(day))]; });
}

CMonthMarks::Row CMonthMarks::rowOfRead(const CDbConnection &db, int r)
{
    Row row;
    row.repeatSet = db.cell(r, 0);
    row.startDate = db.cell(r, 1);
    const char *weekNum = db.cell(r, 2);
    row.weekdayByte = weekNum[0] != '\0' && weekNum[1] == '\0' ? static_cast<unsigned char>(weekNum[0]) : 0;
    row.plainStart = plainStartCell(db.cell(r, 1), std::strcmp(db.cell(r, 3), "1") == 0);
    row.id = CEvtRecord::parseInt(db.cell(r, 4));
    row.spanning = std::strcmp(db.cell(r, 5), "1") == 0;
    return row;
}

void CMonthMarks::addRow(const Row &row)
{
    const int kind = row.repeatSet.empty() ? -int('0') : row.repeatSet[0] - '0';
    if (CRepeatRule::isLunarKind(kind)) {
        markDaysOf(CRepeatRule(kind, CEvtRecord::parseDate(row.startDate.c_str())));
        return;
    }
    if (!row.plainStart) {
        m_plain = false;
        return;
    }
    // A weekday text other than "1".."7" equals no day's weekday.
    const int weekday = row.weekdayByte ? row.weekdayByte - '0' : 0;
    markDaysOf(CRepeatRule::ofStoredRow(kind, eightDigits(row.startDate.c_str()), weekday));
}

void CMonthMarks::addEvent(const CEvent &evt)
{
    if (m_counts.isEmpty())
        return;
    const CRepeatRule rule = CRepeatRule::of(evt);
    if (evt.seriesChanges() && !evt.seriesChanges()->moved.isEmpty()) {
        // With moved occurrences a day lists each occurrence that covers it,
        // a moved one beside the series' own: counted as the list has them.
        for (int i = 0; i < m_counts.size(); ++i)
            m_counts[i] += int(rule.coveringOriginalsOn(m_first.addDays(i)).size());
        return;
    }
    const QDate last = m_first.addDays(m_counts.size() - 1);
    // Occurrences may overlap: the event counts once a day.
    QVector<bool> on(m_counts.size(), false);
    auto markRun = [&](const QDate &from, const QDate &to) {
        for (QDate d = std::max(from, m_first); d <= to && d <= last; d = d.addDays(1))
            on[int(m_first.daysTo(d))] = true;
    };
    // Occurrences of the rule start up to its span before the first day.
    for (QDate d = rule.baseFirstDayFrom(m_first.addDays(-rule.spanDays())); d.isValid() && d <= last;
         d = rule.baseFirstDayFrom(d.addDays(1))) {
        if (rule.lastDay().isValid() && d > rule.lastDay())
            break;
        if (rule.keepsDay(d))
            markRun(d, d.addDays(rule.spanDays()));
    }
    for (int i = 0; i < on.size(); ++i)
        m_counts[i] += on.at(i) ? 1 : 0;
}
