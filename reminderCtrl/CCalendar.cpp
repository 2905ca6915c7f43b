/*
 * Drives a month view over a fixed set of day cells. A shown month, a selected day and a current
 * day are kept as state, and every navigation call ends in showMonth, which stores the month and
 * selection, rewrites the cells in place and then signals. Calls from the host change the current
 * day and repaint directly. A second group of methods turns Gregorian dates into lunar texts and
 * lists the lunar months a picker can offer, cut to the navigable range, and converts a picked
 * lunar day back.
 */
#include "CCalendar.h"

#include "CClock.h"
#include "CLunarText.h"
#include "LunarDay.h"
#include "ReminderLog.h"

#include <algorithm>

namespace {

// The host's numbers as a date; invalid, after a debug line, when they name no day.
QDate hostDate(const char *operation, int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid()) {
        qCDebug(lcReminder).noquote() << QStringLiteral("CCalendar::%1()-->>invalid date ignored: %2-%3-%4")
                                             .arg(QLatin1String(operation)).arg(year).arg(month).arg(day);
    }
    return date;
}

} // namespace

CCalendar::CCalendar(QObject *parent)
    : QObject(parent)
    , m_currentDate(CClock::today())
{
    // The three dates must be set before refreshDateItemList runs, since it reads all of them, and
    // the cells must exist because it indexes the list up to kCellCount.
    m_showingMonFirstDay = QDate(m_currentDate.year(), m_currentDate.month(), 1);
    m_selectedDate = m_currentDate;
    m_dateItems.reserve(kCellCount);
    for (int i = 0; i < kCellCount; ++i)
        m_dateItems.append(new CDateItem(this));
    refreshDateItemList();
}

// Changes the current day and signals it, without repainting: the today mark in the cells follows
// at the next refreshDateItemList.
void CCalendar::setCurDate(QDate date)
{
    if (!date.isValid()) {
        qCDebug(lcReminder, "%s", "CCalendar::setCurDate()-->>invalid date ignored");
        return;
    }
    if (m_currentDate == date)
        return;
    m_currentDate = date;
    emit curDateIsChanged();
}

void CCalendar::setSelDate(QDate date)
{
    if (!date.isValid()) {
        qCDebug(lcReminder, "%s", "CCalendar::setSelDate()-->>invalid date ignored");
        return;
    }
    if (m_selectedDate == date)
        return;
    m_selectedDate = date;
    // Moves the selection mark among the dates the cells show at this moment. A date outside the
    // grid leaves all cells unselected; the shown month is not changed here.
    for (QObject *o : qAsConst(m_dateItems)) {
        auto *item = static_cast<CDateItem *>(o);
        item->setSelected(item->getShowingDate() == date);
    }
    emit selDateChanged();
}

void CCalendar::goToPreMon()
{
    // Stops at January of the first year. In other months the step lands on a first of the month,
    // which also becomes the selected day.
    if (m_showingMonFirstDay.month() == 1 && m_showingMonFirstDay.year() <= kFirstYear)
        return;
    const QDate first = m_showingMonFirstDay.addMonths(-1);
    showMonth(first, first);
}

void CCalendar::goToNxtMon()
{
    if (m_showingMonFirstDay.month() == 12 && m_showingMonFirstDay.year() >= kLastYear)
        return;
    const QDate first = m_showingMonFirstDay.addMonths(1);
    showMonth(first, first);
}

void CCalendar::goToCurMon()
{
    // Selects the first, not today: the controller selects today afterwards.
    const QDate first(m_currentDate.year(), m_currentDate.month(), 1);
    showMonth(first, first);
}

QDateTime CCalendar::getCurDateTime()
{
    return CClock::now();
}

// The same cell objects are handed out on every call. They are children of the calendar and are
// rewritten in place, so a holder sees month changes without fetching the list again.
QList<QObject *> CCalendar::getDateItemList()
{
    return m_dateItems;
}

void CCalendar::SetYear(int nYearIndex)
{
    if (nYearIndex < 0 || nYearIndex > kLastYear - kFirstYear) {
        qCDebug(lcReminder).noquote() << QStringLiteral("CCalendar::SetYear()-->>year index out of range: %1")
                                             .arg(nYearIndex);
        return;
    }
    // Index 0 stands for kFirstYear. The selected month is kept, and 29 February moves to the 28th
    // in a common year.
    showMonthKeepingDay(kFirstYear + nYearIndex, m_selectedDate.month());
}

void CCalendar::SetMonth(int nMonthIndex)
{
    if (nMonthIndex < 0 || nMonthIndex > 11) {
        qCDebug(lcReminder).noquote() << QStringLiteral("CCalendar::SetMonth()-->>month index out of range: %1")
                                             .arg(nMonthIndex);
        return;
    }
    // The index is 0-based while QDate counts months from 1: index 1 with the 31st selected in
    // 2023 gives 28 February.
    showMonthKeepingDay(m_showingMonFirstDay.year(), nMonthIndex + 1);
}

QVariantList CCalendar::alertMinutes()
{
    QVariantList list;
    for (int minutes : ReminderDomain::kAlertMinutes)
        list << minutes;
    return list;
}

QString CCalendar::GetSelectedDateLunar(QDate selDate)
{
    return m_descriptionItem.GetSelectedDateLunar(selDate);
}

QString CCalendar::GetSelectedDateSolarTerm(QDate selDate)
{
    return m_descriptionItem.GetSelectedDateSolarTerm(selDate);
}

QString CCalendar::GetLunarDateText(QDate date)
{
    if (!date.isValid()) {
        qCDebug(lcReminder, "%s", "CCalendar::GetLunarDateText()-->>invalid date, no lunar date");
        return QString();
    }
    LunarDay lunar;
    if (!LunarDay::of(date, lunar))
        return QString();
    return CLunarText::dateName(lunar);
}

QString CCalendar::GetSolarTermText(QDate date)
{
    if (!date.isValid()) {
        qCDebug(lcReminder, "%s", "CCalendar::GetSolarTermText()-->>invalid date, no term");
        return QString();
    }
    return CLunarText::solarTerm(date);
}

QString CCalendar::GetSelectedDateLunarLine(QDate selDate)
{
    if (!selDate.isValid()) {
        qCDebug(lcReminder, "%s", "CCalendar::GetSelectedDateLunarLine()-->>invalid date, no lunar line");
        return QString();
    }
    return CLunarText::dayLine(selDate);
}

namespace {

// The navigable days as lunar day numbers.
int firstNavigableNumber()
{
    return int(LunarDay::numberOf(QDate(ReminderDomain::kFirstYear, 1, 1)));
}

int lastNavigableNumber()
{
    return int(LunarDay::numberOf(QDate(ReminderDomain::kLastYear, 12, 31)));
}

} // namespace

// 1 January comes before the lunar new year, so the first navigable day still belongs to the lunar
// year that began in the previous Gregorian year. yearOfNumber yields an offset, hence the added
// base year.
int CCalendar::lunarFirstYear()
{
    return LunarDay::kFirstYear + LunarDay::yearOfNumber(firstNavigableNumber());
}

int CCalendar::lunarLastYear()
{
    return LunarDay::kFirstYear + LunarDay::yearOfNumber(lastNavigableNumber());
}

QVariantList CCalendar::GetLunarMonthsOfYear(int lunarYear)
{
    QVariantList months;
    if (lunarYear < lunarFirstYear() || lunarYear > lunarLastYear()) {
        qCDebug(lcReminder).noquote()
            << QStringLiteral("CCalendar::GetLunarMonthsOfYear()-->>lunar year out of range: %1").arg(lunarYear);
        return months;
    }
    const int i = lunarYear - LunarDay::kFirstYear;
    const int leap = LunarDay::leapPosition(i);
    // The distance between the first months of two successive years is this year's month count,
    // with a leap month included.
    const int positions = LunarDay::monthOfYear(i + 1, 0) - LunarDay::monthOfYear(i, 0);
    for (int p = 0; p < positions; ++p) {
        const int g = LunarDay::monthOfYear(i, p);
        // Cuts the month to the navigable days. A month starting at number 100 with 30 days, when
        // navigation starts at 110, gets firstDay 11 and 20 day names, for days 11 to 30. Entry n
        // of dayNames is therefore day firstDay + n.
        const int first = std::max(LunarDay::monthFirst(g), firstNavigableNumber());
        const int last = std::min(LunarDay::monthFirst(g) + LunarDay::monthLength(g) - 1, lastNavigableNumber());
        if (first > last)
            continue;
        const bool isLeap = p == leap;
        // Turns the 0-based position into the display month. With leap at 4, position 3 is month
        // 4, position 4 is leap month 4 and position 5 is month 5. Without a leap month it is
        // position + 1.
        const int month = leap >= 0 && p >= leap ? p : p + 1;
        const int firstDay = first - LunarDay::monthFirst(g) + 1;
        QStringList dayNames;
        for (int d = firstDay; d <= last - LunarDay::monthFirst(g) + 1; ++d)
            dayNames << CLunarText::dayName(d);
        QVariantMap m;
        m.insert(QStringLiteral("month"), month);
        m.insert(QStringLiteral("leap"), isLeap);
        m.insert(QStringLiteral("name"), CLunarText::monthName(month, isLeap));
        m.insert(QStringLiteral("firstDay"), firstDay);
        m.insert(QStringLiteral("dayNames"), dayNames);
        months << m;
    }
    return months;
}

QDate CCalendar::GetDateOfLunar(int lunarYear, int month, bool leap, int day)
{
    // Searching the picker's own list accepts exactly the days it offers. An unknown year gives an
    // empty list and ends in the invalid date below.
    const QVariantList months = GetLunarMonthsOfYear(lunarYear);
    for (const QVariant &v : months) {
        const QVariantMap m = v.toMap();
        if (m.value(QStringLiteral("month")).toInt() != month || m.value(QStringLiteral("leap")).toBool() != leap)
            continue;
        const int firstDay = m.value(QStringLiteral("firstDay")).toInt();
        const int count = m.value(QStringLiteral("dayNames")).toList().size();
        // The number and leap flag identify one month of the year, so a day outside its range ends
        // the search.
        if (day < firstDay || day >= firstDay + count)
            break;
        // The 0-based month position: a leap month sits at the number of
        // the month it follows, the later months one place on.
        const int i = lunarYear - LunarDay::kFirstYear;
        // With leapAt 4, month 4 is at position 3, leap month 4 at 4 and month 5 at 5. A leap
        // request only gets here when the year has that leap month, so leapAt is not negative
        // then.
        const int leapAt = LunarDay::leapPosition(i);
        const int p = leap ? leapAt : (leapAt >= 0 && month > leapAt ? month : month - 1);
        return LunarDay::dateOf(LunarDay::monthFirst(LunarDay::monthOfYear(i, p)) + day - 1);
    }
    qCDebug(lcReminder).noquote() << QStringLiteral("CCalendar::GetDateOfLunar()-->>no such lunar day: %1-%2%3-%4")
                                         .arg(lunarYear).arg(leap ? QStringLiteral("leap ") : QString()).arg(month).arg(day);
    return QDate();
}

// The keys correspond to the arguments of GetDateOfLunar; an empty map means there is no lunar
// date.
QVariantMap CCalendar::GetLunarOfDate(QDate date)
{
    QVariantMap m;
    LunarDay lunar;
    if (!date.isValid() || !LunarDay::of(date, lunar)) {
        qCDebug(lcReminder, "%s", "CCalendar::GetLunarOfDate()-->>no lunar date for this day");
        return m;
    }
    m.insert(QStringLiteral("year"), lunar.year);
    m.insert(QStringLiteral("month"), lunar.month);
    m.insert(QStringLiteral("leap"), lunar.leap);
    m.insert(QStringLiteral("day"), lunar.day);
    return m;
}

void CCalendar::closeYearandmonthlist()
{
    emit closelistyearandmonthChanged();
}

void CCalendar::InitCurDate(int year, int month, int day)
{
    const QDate date = hostDate("InitCurDate", year, month, day);
    if (!date.isValid())
        return;
    m_currentDate = date;
    m_showingMonFirstDay = QDate(year, month, 1);
    m_selectedDate = date;
    refreshDateItemList();
    emit selDateChanged();
}

void CCalendar::setmCurDate(int year, int month, int day)
{
    const QDate date = hostDate("setmCurDate", year, month, day);
    if (!date.isValid())
        return;
    m_currentDate = date;
    // The current day is already stored, so a repeated host date skips only the repaint.
    if (m_lastHostDate == date)
        return;
    m_lastHostDate = date;
    refreshDateItemList();
}

void CCalendar::refreshDateItemList()
{
    // Six weeks from the Sunday on or before the first (dayOfWeek: Sunday 7).
    const QDate start = m_showingMonFirstDay.addDays(-(m_showingMonFirstDay.dayOfWeek() % 7));
    // The grid also holds days of the neighbouring months. For June 2024, whose first is a
    // Saturday, it starts 6 days earlier on 26 May.
    const int showingMon = m_showingMonFirstDay.month();
    // Month numbers only: today is marked while the selected month is today's.
    const bool todayShown = m_selectedDate.month() == m_currentDate.month();
    // With today 31 May 2024 and 1 June selected, the cell of 31 May is visible but not marked as
    // today.
    for (int i = 0; i < kCellCount; ++i) {
        const QDate d = start.addDays(i);
        auto *item = static_cast<CDateItem *>(m_dateItems.at(i));
        item->setIsToday(todayShown && d == m_currentDate);
        item->setSelected(d == m_selectedDate);
        item->setShowingDate(d, showingMon);
    }
}

// Only shortens: a day past the month's end becomes its last day; any other
// day, and a month that does not exist, stays as given.
int CCalendar::checkdays(int day, int month, int year)
{
    const int last = QDate(year, month, 1).daysInMonth(); // 0 for a month or year that does not exist
    return last > 0 && day > last ? last : day;
}

// The selected day of month is kept, or the month's last day if it is shorter.
void CCalendar::showMonthKeepingDay(int year, int month)
{
    // The shortened day becomes the new selection and is not restored later: 31 January, then
    // February 2023, then March gives 28 March.
    const int day = checkdays(m_selectedDate.day(), month, year);
    showMonth(QDate(year, month, 1), QDate(year, month, day));
}

void CCalendar::showMonth(const QDate &firstDay, const QDate &selected)
{
    // The month and selection must be in place before the refresh, which reads both. The refresh
    // is needed even when the selection is unchanged and setSelDate returns early. selDateChanged
    // goes out while the cells still show the old month; showingMonChanged follows once they are
    // rewritten.
    m_showingMonFirstDay = firstDay;
    setSelDate(selected);
    refreshDateItemList();
    emit showingMonChanged();
}
