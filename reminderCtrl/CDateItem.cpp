#include "CDateItem.h"

#include "CLunarText.h"
#include "ChineseCalendarDB.h"
#include "LunarDay.h"
#include "ReminderLog.h"

const QString CDateItem::lunarShowTextAry[30] = {
    QStringLiteral("初一"), QStringLiteral("初二"), QStringLiteral("初三"), QStringLiteral("初四"),
    QStringLiteral("初五"), QStringLiteral("初六"), QStringLiteral("初七"), QStringLiteral("初八"),
    QStringLiteral("初九"), QStringLiteral("初十"),
    QStringLiteral("十一"), QStringLiteral("十二"), QStringLiteral("十三"), QStringLiteral("十四"),
    QStringLiteral("十五"), QStringLiteral("十六"), QStringLiteral("十七"), QStringLiteral("十八"),
    QStringLiteral("十九"), QStringLiteral("二十"),
    QStringLiteral("廿一"), QStringLiteral("廿二"), QStringLiteral("廿三"), QStringLiteral("廿四"),
    QStringLiteral("廿五"), QStringLiteral("廿六"), QStringLiteral("廿七"), QStringLiteral("廿八"),
    QStringLiteral("廿九"), QStringLiteral("三十"),
};

const QString CDateItem::ArrayMonthsText[12] = {
    QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"), QStringLiteral("四月"),
    QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"),
    QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月"),
};

const QString CDateItem::festivalShowTextAry[41] = {
    QString(),
    // 1..24: the solar terms, January's first to December's second
    QStringLiteral("小寒"), QStringLiteral("大寒"), QStringLiteral("立春"), QStringLiteral("雨水"),
    QStringLiteral("惊蛰"), QStringLiteral("春分"), QStringLiteral("清明节"), QStringLiteral("谷雨"),
    QStringLiteral("立夏"), QStringLiteral("小满"), QStringLiteral("芒种"), QStringLiteral("夏至"),
    QStringLiteral("小暑"), QStringLiteral("大暑"), QStringLiteral("立秋"), QStringLiteral("处暑"),
    QStringLiteral("白露"), QStringLiteral("秋分"), QStringLiteral("寒露"), QStringLiteral("霜降"),
    QStringLiteral("立冬"), QStringLiteral("小雪"), QStringLiteral("大雪"), QStringLiteral("冬至"),
    // 25..35: Gregorian festivals
    QStringLiteral("元旦"), QStringLiteral("妇女节"), QStringLiteral("劳动节"), QStringLiteral("青年节"),
    QStringLiteral("儿童节"), QStringLiteral("建党节"), QStringLiteral("建军节"), QStringLiteral("教师节"),
    QStringLiteral("国庆节"), QStringLiteral("圣诞节"), QStringLiteral("情人节"),
    // 36..40: lunar festivals
    QStringLiteral("春节"), QStringLiteral("元宵节"), QStringLiteral("端午节"), QStringLiteral("中秋节"),
    QStringLiteral("重阳节"),
};

const int CDateItem::solarFestivalOrTermAry[12][31] = {
    // month 1: 元旦 1, 小寒 5-7, 大寒 19-21
    { 25, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // month 2: 立春 3-5, 情人节 14, 雨水 18-20
    { 0, 0, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 35, 0, 0, 0, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // month 3: 惊蛰 5-7, 妇女节 8, 春分 20-22
    { 0, 0, 0, 0, 5, 5, 5, 26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // month 4: 清明节 4-6, 谷雨 19-21
    { 0, 0, 0, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // month 5: 劳动节 1, 青年节 4, 立夏 5-7, 小满 20-22
    { 27, 0, 0, 28, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // month 6: 儿童节 1, 芒种 5-7, 夏至 20-22
    { 29, 0, 0, 0, 11, 11, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // month 7: 建党节 1, 小暑 6-8, 大暑 22-24
    { 30, 0, 0, 0, 0, 13, 13, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 14, 14, 0, 0, 0, 0, 0, 0, 0 },
    // month 8: 建军节 1, 立秋 7-9, 处暑 22-24
    { 31, 0, 0, 0, 0, 0, 15, 15, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 16, 16, 0, 0, 0, 0, 0, 0, 0 },
    // month 9: 白露 7-9, 教师节 10, 秋分 22-24
    { 0, 0, 0, 0, 0, 0, 17, 17, 17, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 18, 18, 0, 0, 0, 0, 0, 0, 0 },
    // month 10: 国庆节 1, 寒露 7-9, 霜降 23-24
    { 33, 0, 0, 0, 0, 0, 19, 19, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 20, 0, 0, 0, 0, 0, 0, 0 },
    // month 11: 立冬 7-8, 小雪 21-23
    { 0, 0, 0, 0, 0, 0, 21, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22, 22, 22, 0, 0, 0, 0, 0, 0, 0, 0 },
    // month 12: 大雪 6-8, 冬至 21-23, 圣诞节 25
    { 0, 0, 0, 0, 0, 23, 23, 23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 24, 24, 0, 34, 0, 0, 0, 0, 0, 0 },
};

const int CDateItem::lunarFestivalAry[12][31] = {
    // lunar month 1: 春节 1, 元宵节 15
    { 36, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 37, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // lunar month 2: none
    {},
    // lunar month 3: none
    {},
    // lunar month 4: none
    {},
    // lunar month 5: 端午节 5
    { 0, 0, 0, 0, 38, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // lunar month 6: none
    {},
    // lunar month 7: none
    {},
    // lunar month 8: 中秋节 15
    { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 39, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // lunar month 9: 重阳节 9
    { 0, 0, 0, 0, 0, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
    // lunar month 10: none
    {},
    // lunar month 11: none
    {},
    // lunar month 12: none
    {},
};

namespace {

constexpr int kQingmingTerm = 7;
constexpr int kLastSolarTerm = 24;

// Day numbers without leading zero, shared instead of built per cell.
const QString kDayText[31] = {
    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
    QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
    QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
    QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
    QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"), QStringLiteral("24"),
    QStringLiteral("25"), QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("28"),
    QStringLiteral("29"), QStringLiteral("30"), QStringLiteral("31"),
};

// The solar-term table covers these Gregorian years only.
bool isQingmingDay(const QDate &date)
{
    return date.year() >= 1901 && date.year() <= 2080
        && ChineseCalendarDB::GetSolarTerm(date.year(), kQingmingTerm) == date.day();
}

} // namespace

// The label slots of a cell: the first label, and the second one when a
// lunar festival or 除夕 falls on a Gregorian festival or 清明.
struct CDateItem::Labels
{
    QString &first;
    QString &second;
    int count = 0;
    bool festival = false;

    void add(const QString &text)
    {
        ++count;
        (count == 2 ? second : first) = text;
        festival = true;
    }
};

// Fills the labels of a valid date. Returns whether the date has a lunar
// counterpart; only then does lunar hold it.
bool CDateItem::composeLabels(const QDate &date, Labels &labels, LunarDay &lunar)
{
    const bool convertible = LunarDay::of(date, lunar);

    const int v = solarFestivalOrTermAry[date.month() - 1][date.day() - 1];
    if (v > kLastSolarTerm) {
        labels.add(festivalShowTextAry[v]);
    } else if (v == kQingmingTerm && isQingmingDay(date)) {
        labels.add(festivalShowTextAry[kQingmingTerm]);
    } else {
        // No solar term other than 清明 is shown; their windows stay silent.
        labels.first = convertible ? lunarShowTextAry[lunar.day - 1] : QString();
    }
    if (!convertible)
        return false;

    // A leap month repeats the number of the month before it, not its
    // festivals.
    const int w = lunar.leap ? 0 : lunarFestivalAry[lunar.month - 1][lunar.day - 1];
    if (w > 0)
        labels.add(festivalShowTextAry[w]);

    // The last day of the year's last month, leap or not.
    const bool lastOfYear = lunar.day == lunar.monthDays
        && LunarDay::monthOfYear(lunar.year - LunarDay::kFirstYear + 1, 0) == lunar.monthIndex + 1;
    if (lunar.month == 12 && lastOfYear)
        labels.add(QStringLiteral("除夕"));
    return true;
}

CDateItem::CDateItem(QObject *parent)
    : QObject(parent)
{
}

void CDateItem::setShowingDate(QDate date, int showingMon)
{
    m_lunarTextCount = 0;
    m_showingDate = date;

    if (!date.isValid()) {
        qCDebug(lcReminder, "%s", "CDateItem::setShowingDate()-->>invalid date, the cell shows nothing");
        m_solarText.clear();
        m_lunarText.clear();
        m_lunarText2.clear();
        m_cellText.clear();
        m_cellText2.clear();
        m_cellTextKind = CLunarText::LunarDayText;
        m_isFestival = false;
        m_isDateInShowingMon = false;
        emit showingDateChanged();
        return;
    }

    m_solarText = kDayText[date.day() - 1];
    Labels labels{m_lunarText, m_lunarText2};
    LunarDay lunar;
    const bool convertible = composeLabels(date, labels, lunar);
    m_lunarTextCount = labels.count;
    m_isFestival = labels.festival;
    m_isDateInShowingMon = date.month() == showingMon;
    CLunarText::Kind kind = CLunarText::LunarDayText;
    m_cellText = CLunarText::cellText(date, convertible ? &lunar : nullptr, &kind, &m_cellText2);
    m_cellTextKind = kind;
    emit showingDateChanged();
}

void CDateItem::setSelected(bool isSelected)
{
    m_isSelected = isSelected;
    emit isSelectedChanged();
}

QDate CDateItem::getShowingDate() const
{
    return m_showingDate;
}

QString CDateItem::GetSelectedDateLunar(QDate selDate) const
{
    if (!selDate.isValid()) {
        qCDebug(lcReminder, "%s", "CDateItem::GetSelectedDateLunar()-->>invalid date, no description");
        return QString();
    }

    QString first;
    QString second;
    Labels labels{first, second};
    LunarDay lunar;
    if (!composeLabels(selDate, labels, lunar))
        return QString();
    if (labels.festival)
        return first + QLatin1Char(' ') + second;
    return QStringLiteral("农历") + (lunar.leap ? QStringLiteral("闰") : QString()) + ArrayMonthsText[lunar.month - 1]
        + lunarShowTextAry[lunar.day - 1];
}

QString CDateItem::GetSelectedDateSolarTerm(QDate selDate) const
{
    if (!selDate.isValid()) {
        qCDebug(lcReminder, "%s", "CDateItem::GetSelectedDateSolarTerm()-->>invalid date, no term");
        return QString();
    }
    // The term table covers these Gregorian years only.
    if (selDate.year() < 1901 || selDate.year() > 2080)
        return QString();
    // Each Gregorian month holds two terms, numbered in Gregorian order.
    for (int term = 2 * selDate.month() - 1; term <= 2 * selDate.month(); ++term) {
        if (ChineseCalendarDB::GetSolarTerm(selDate.year(), term) == selDate.day())
            return festivalShowTextAry[term];
    }
    return QString();
}

void CDateItem::setIsToday(bool isToday)
{
    m_isToday = isToday;
    emit isTodayChanged();
}

void CDateItem::setIsDateHasEvt(bool isDateHasEvt)
{
    if (m_isDateHasEvt == isDateHasEvt)
        return;
    m_isDateHasEvt = isDateHasEvt;
    emit isDateHasEvtChanged();
}

void CDateItem::setEvtCount(int count)
{
    if (m_evtCount == count)
        return;
    m_evtCount = count;
    emit isDateHasEvtChanged();
}
