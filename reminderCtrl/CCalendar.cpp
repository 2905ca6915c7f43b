#include "CCalendar.h"

#include "CClock.h"
#include "LunarDay.h"
#include "ReminderLog.h"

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
    m_showingMonFirstDay = QDate(m_currentDate.year(), m_currentDate.month(), 1);
    m_selectedDate = m_currentDate;
    m_dateItems.reserve(kCellCount);
    for (int i = 0; i < kCellCount; ++i)
        m_dateItems.append(new CDateItem(this));
    refreshDateItemList();
}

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
    for (QObject *o : qAsConst(m_dateItems)) {
        auto *item = static_cast<CDateItem *>(o);
        item->setSelected(item->getShowingDate() == date);
    }
    emit selDateChanged();
}

void CCalendar::goToPreMon()
{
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
    showMonthKeepingDay(kFirstYear + nYearIndex, m_selectedDate.month());
}

void CCalendar::SetMonth(int nMonthIndex)
{
    if (nMonthIndex < 0 || nMonthIndex > 11) {
        qCDebug(lcReminder).noquote() << QStringLiteral("CCalendar::SetMonth()-->>month index out of range: %1")
                                             .arg(nMonthIndex);
        return;
    }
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
    return (lunar.leap ? QStringLiteral("闰") : QString()) + CDateItem::ArrayMonthsText[lunar.month - 1]
        + CDateItem::lunarShowTextAry[lunar.day - 1];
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
    if (m_lastHostDate == date)
        return;
    m_lastHostDate = date;
    refreshDateItemList();
}

void CCalendar::refreshDateItemList()
{
    // Six weeks from the Sunday on or before the first (dayOfWeek: Sunday 7).
    const QDate start = m_showingMonFirstDay.addDays(-(m_showingMonFirstDay.dayOfWeek() % 7));
    const int showingMon = m_showingMonFirstDay.month();
    // Month numbers only: today is marked while the selected month is today's.
    const bool todayShown = m_selectedDate.month() == m_currentDate.month();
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
    const int day = checkdays(m_selectedDate.day(), month, year);
    showMonth(QDate(year, month, 1), QDate(year, month, day));
}

void CCalendar::showMonth(const QDate &firstDay, const QDate &selected)
{
    m_showingMonFirstDay = firstDay;
    setSelDate(selected);
    refreshDateItemList();
    emit showingMonChanged();
}
