/*
 * Turns a date, or a LunarDay already worked out, into the short Chinese texts of a calendar. The
 * tables hold untranslated keys that go through tr() at each lookup, so a change of language shows
 * at the next call. Month, day and term names are found by number less one, the parts of a year
 * name by remainder. cellText() and dayLine() combine these lookups, with festivals first in both,
 * and use lunar parts only where LunarDay::of() can convert the date.
 */
#include "CLunarText.h"

#include "ChineseCalendarDB.h"
#include "LunarDay.h"

namespace {

const char *const kMonthNames[12] = {
    QT_TRANSLATE_NOOP("CLunarText", "正月"), QT_TRANSLATE_NOOP("CLunarText", "二月"),
    QT_TRANSLATE_NOOP("CLunarText", "三月"), QT_TRANSLATE_NOOP("CLunarText", "四月"),
    QT_TRANSLATE_NOOP("CLunarText", "五月"), QT_TRANSLATE_NOOP("CLunarText", "六月"),
    QT_TRANSLATE_NOOP("CLunarText", "七月"), QT_TRANSLATE_NOOP("CLunarText", "八月"),
    QT_TRANSLATE_NOOP("CLunarText", "九月"), QT_TRANSLATE_NOOP("CLunarText", "十月"),
    QT_TRANSLATE_NOOP("CLunarText", "冬月"), QT_TRANSLATE_NOOP("CLunarText", "腊月"),
};

const char *const kDayNames[30] = {
    QT_TRANSLATE_NOOP("CLunarText", "初一"), QT_TRANSLATE_NOOP("CLunarText", "初二"),
    QT_TRANSLATE_NOOP("CLunarText", "初三"), QT_TRANSLATE_NOOP("CLunarText", "初四"),
    QT_TRANSLATE_NOOP("CLunarText", "初五"), QT_TRANSLATE_NOOP("CLunarText", "初六"),
    QT_TRANSLATE_NOOP("CLunarText", "初七"), QT_TRANSLATE_NOOP("CLunarText", "初八"),
    QT_TRANSLATE_NOOP("CLunarText", "初九"), QT_TRANSLATE_NOOP("CLunarText", "初十"),
    QT_TRANSLATE_NOOP("CLunarText", "十一"), QT_TRANSLATE_NOOP("CLunarText", "十二"),
    QT_TRANSLATE_NOOP("CLunarText", "十三"), QT_TRANSLATE_NOOP("CLunarText", "十四"),
    QT_TRANSLATE_NOOP("CLunarText", "十五"), QT_TRANSLATE_NOOP("CLunarText", "十六"),
    QT_TRANSLATE_NOOP("CLunarText", "十七"), QT_TRANSLATE_NOOP("CLunarText", "十八"),
    QT_TRANSLATE_NOOP("CLunarText", "十九"), QT_TRANSLATE_NOOP("CLunarText", "二十"),
    QT_TRANSLATE_NOOP("CLunarText", "廿一"), QT_TRANSLATE_NOOP("CLunarText", "廿二"),
    QT_TRANSLATE_NOOP("CLunarText", "廿三"), QT_TRANSLATE_NOOP("CLunarText", "廿四"),
    QT_TRANSLATE_NOOP("CLunarText", "廿五"), QT_TRANSLATE_NOOP("CLunarText", "廿六"),
    QT_TRANSLATE_NOOP("CLunarText", "廿七"), QT_TRANSLATE_NOOP("CLunarText", "廿八"),
    QT_TRANSLATE_NOOP("CLunarText", "廿九"), QT_TRANSLATE_NOOP("CLunarText", "三十"),
};

// In Gregorian order: term 1 is 小寒, term 24 冬至.
const char *const kTermNames[24] = {
    QT_TRANSLATE_NOOP("CLunarText", "小寒"), QT_TRANSLATE_NOOP("CLunarText", "大寒"),
    QT_TRANSLATE_NOOP("CLunarText", "立春"), QT_TRANSLATE_NOOP("CLunarText", "雨水"),
    QT_TRANSLATE_NOOP("CLunarText", "惊蛰"), QT_TRANSLATE_NOOP("CLunarText", "春分"),
    QT_TRANSLATE_NOOP("CLunarText", "清明"), QT_TRANSLATE_NOOP("CLunarText", "谷雨"),
    QT_TRANSLATE_NOOP("CLunarText", "立夏"), QT_TRANSLATE_NOOP("CLunarText", "小满"),
    QT_TRANSLATE_NOOP("CLunarText", "芒种"), QT_TRANSLATE_NOOP("CLunarText", "夏至"),
    QT_TRANSLATE_NOOP("CLunarText", "小暑"), QT_TRANSLATE_NOOP("CLunarText", "大暑"),
    QT_TRANSLATE_NOOP("CLunarText", "立秋"), QT_TRANSLATE_NOOP("CLunarText", "处暑"),
    QT_TRANSLATE_NOOP("CLunarText", "白露"), QT_TRANSLATE_NOOP("CLunarText", "秋分"),
    QT_TRANSLATE_NOOP("CLunarText", "寒露"), QT_TRANSLATE_NOOP("CLunarText", "霜降"),
    QT_TRANSLATE_NOOP("CLunarText", "立冬"), QT_TRANSLATE_NOOP("CLunarText", "小雪"),
    QT_TRANSLATE_NOOP("CLunarText", "大雪"), QT_TRANSLATE_NOOP("CLunarText", "冬至"),
};

// Stems, branches and animals all begin with the 甲子 year of the cycle, so yearName() can index
// them by the years since one such year.
const char *const kStems[10] = {
    QT_TRANSLATE_NOOP("CLunarText", "甲"), QT_TRANSLATE_NOOP("CLunarText", "乙"),
    QT_TRANSLATE_NOOP("CLunarText", "丙"), QT_TRANSLATE_NOOP("CLunarText", "丁"),
    QT_TRANSLATE_NOOP("CLunarText", "戊"), QT_TRANSLATE_NOOP("CLunarText", "己"),
    QT_TRANSLATE_NOOP("CLunarText", "庚"), QT_TRANSLATE_NOOP("CLunarText", "辛"),
    QT_TRANSLATE_NOOP("CLunarText", "壬"), QT_TRANSLATE_NOOP("CLunarText", "癸"),
};

const char *const kBranches[12] = {
    QT_TRANSLATE_NOOP("CLunarText", "子"), QT_TRANSLATE_NOOP("CLunarText", "丑"),
    QT_TRANSLATE_NOOP("CLunarText", "寅"), QT_TRANSLATE_NOOP("CLunarText", "卯"),
    QT_TRANSLATE_NOOP("CLunarText", "辰"), QT_TRANSLATE_NOOP("CLunarText", "巳"),
    QT_TRANSLATE_NOOP("CLunarText", "午"), QT_TRANSLATE_NOOP("CLunarText", "未"),
    QT_TRANSLATE_NOOP("CLunarText", "申"), QT_TRANSLATE_NOOP("CLunarText", "酉"),
    QT_TRANSLATE_NOOP("CLunarText", "戌"), QT_TRANSLATE_NOOP("CLunarText", "亥"),
};

const char *const kAnimals[12] = {
    QT_TRANSLATE_NOOP("CLunarText", "鼠"), QT_TRANSLATE_NOOP("CLunarText", "牛"),
    QT_TRANSLATE_NOOP("CLunarText", "虎"), QT_TRANSLATE_NOOP("CLunarText", "兔"),
    QT_TRANSLATE_NOOP("CLunarText", "龙"), QT_TRANSLATE_NOOP("CLunarText", "蛇"),
    QT_TRANSLATE_NOOP("CLunarText", "马"), QT_TRANSLATE_NOOP("CLunarText", "羊"),
    QT_TRANSLATE_NOOP("CLunarText", "猴"), QT_TRANSLATE_NOOP("CLunarText", "鸡"),
    QT_TRANSLATE_NOOP("CLunarText", "狗"), QT_TRANSLATE_NOOP("CLunarText", "猪"),
};

struct FixedFestival
{
    int month;
    int day;
    const char *name;
};

const FixedFestival kGregorianFestivals[] = {
    {1, 1, QT_TRANSLATE_NOOP("CLunarText", "元旦")},    {2, 14, QT_TRANSLATE_NOOP("CLunarText", "情人节")},
    {3, 8, QT_TRANSLATE_NOOP("CLunarText", "妇女节")},  {5, 1, QT_TRANSLATE_NOOP("CLunarText", "劳动节")},
    {5, 4, QT_TRANSLATE_NOOP("CLunarText", "青年节")},  {6, 1, QT_TRANSLATE_NOOP("CLunarText", "儿童节")},
    {7, 1, QT_TRANSLATE_NOOP("CLunarText", "建党节")},  {8, 1, QT_TRANSLATE_NOOP("CLunarText", "建军节")},
    {9, 10, QT_TRANSLATE_NOOP("CLunarText", "教师节")}, {10, 1, QT_TRANSLATE_NOOP("CLunarText", "国庆节")},
    {12, 25, QT_TRANSLATE_NOOP("CLunarText", "圣诞节")},
};

// By lunar month and day; a leap month has none of them.
const FixedFestival kLunarFestivals[] = {
    {1, 1, QT_TRANSLATE_NOOP("CLunarText", "春节")},   {1, 15, QT_TRANSLATE_NOOP("CLunarText", "元宵节")},
    {5, 5, QT_TRANSLATE_NOOP("CLunarText", "端午节")}, {7, 7, QT_TRANSLATE_NOOP("CLunarText", "七夕")},
    {8, 15, QT_TRANSLATE_NOOP("CLunarText", "中秋节")}, {9, 9, QT_TRANSLATE_NOOP("CLunarText", "重阳节")},
    {12, 8, QT_TRANSLATE_NOOP("CLunarText", "腊八")},  {12, 23, QT_TRANSLATE_NOOP("CLunarText", "小年")},
};

// QDate::dayOfWeek() counts from Monday, 1, to Sunday, 7.
constexpr int kSunday = 7;

// The years of the solar-term table.
constexpr int kFirstTermYear = 1901;
// The table spans more than LunarDay converts, so a date can have a solar term and no lunar day,
// as in the spring of 1901.
constexpr int kLastTermYear = 2080;

// The last day of the lunar year: the next day is new year's day.
bool isNewYearsEve(const LunarDay &lunar)
{
    // The month after this one must be the first of the next lunar year. Month 12 alone would not
    // do: where a leap month repeats the twelfth, both carry the number 12 and just the later one
    // ends the year. With 12 months in lunar 1901, the last has index 11, and monthOfYear(1, 0) is
    // 12.
    return lunar.month == 12 && lunar.day == lunar.monthDays
        && LunarDay::monthOfYear(lunar.year - LunarDay::kFirstYear + 1, 0) == lunar.monthIndex + 1;
}

int positive(int a, int n)
{
    // The % of C++ keeps the sign of a, so a year before 4 CE would give a negative index: -1 % 10
    // is -1, and adding 10 makes it 9.
    return ((a % n) + n) % n;
}

} // namespace

QString CLunarText::monthName(int month, bool leap)
{
    if (month < 1 || month > 12)
        return QString();
    const QString name = tr(kMonthNames[month - 1]);
    //: a leap month: 闰 and the name of the month it repeats
    return leap ? tr("闰%1").arg(name) : name;
}

QString CLunarText::dayName(int day)
{
    return day >= 1 && day <= 30 ? tr(kDayNames[day - 1]) : QString();
}

QString CLunarText::dateName(const LunarDay &lunar)
{
    return monthName(lunar.month, lunar.leap) + dayName(lunar.day);
}

QString CLunarText::yearName(int lunarYear)
{
    // 4 CE was a 甲子 year.
    const int cycle = lunarYear - 4;
    // Stem and branch both advance each year, so a pair comes back after 60 years. For 2024 the
    // cycle is 2020: 2020 % 10 = 0 gives 甲, 2020 % 12 = 4 gives 辰 and, from the same index, the
    // animal 龙.
    const QString stemBranch = tr(kStems[positive(cycle, 10)]) + tr(kBranches[positive(cycle, 12)]);
    //: the sexagenary year and its animal, as 甲辰年 龙年
    return tr("%1年 %2年").arg(stemBranch, tr(kAnimals[positive(cycle, 12)]));
}

namespace {

// A day's Gregorian parts, worked out once: each of QDate's year(),
// month() and day() works the date out anew.
struct Parts
{
    int year = 0;
    int month = 0;
    int day = 0;
    int weekday = 0;

    explicit Parts(const QDate &date)
    {
        date.getDate(&year, &month, &day);
        weekday = date.dayOfWeek();
    }
};

const char *termOf(const Parts &p)
{
    if (p.year < kFirstTermYear || p.year > kLastTermYear)
        return nullptr;
    // Each Gregorian month holds two terms, numbered 2m - 1 and 2m: June tries 11 and 12, 芒种 and
    // 夏至. GetSolarTerm() is compared with the day of the month.
    for (int term = 2 * p.month - 1; term <= 2 * p.month; ++term)
        if (ChineseCalendarDB::GetSolarTerm(p.year, term) == p.day)
            return kTermNames[term - 1];
    return nullptr;
}

} // namespace

QString CLunarText::solarTerm(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const char *term = termOf(Parts(date));
    return term ? tr(term) : QString();
}

namespace {

// Lists the names in order of precedence, which cellText() relies on when it shows the first and
// hands out the second. Without a lunar day only the Gregorian festivals are tried.
QStringList festivalsOf(const Parts &p, const LunarDay *lunar)
{
    // The traditional festivals first: 春节 over 情人节 on the same day.
    QStringList names;
    if (lunar) {
        if (!lunar->leap) {
            for (const FixedFestival &f : kLunarFestivals)
                if (f.month == lunar->month && f.day == lunar->day)
                    names << CLunarText::tr(f.name);
        }
        // No table entry can hold this one, as the year may end on day 29 or 30. It stands outside
        // the leap test because a leap twelfth month can end the year too.
        if (isNewYearsEve(*lunar))
            names << CLunarText::tr("除夕");
    }
    for (const FixedFestival &f : kGregorianFestivals)
        if (f.month == p.month && f.day == p.day)
            names << CLunarText::tr(f.name);
    // Days 1 to 7 hold exactly one Sunday, so the one within 8 to 14 is the second and the one
    // within 15 to 21 the third.
    if (p.weekday == kSunday) {
        // The second Sunday of May and the third of June.
        if (p.month == 5 && p.day >= 8 && p.day <= 14)
            names << CLunarText::tr("母亲节");
        if (p.month == 6 && p.day >= 15 && p.day <= 21)
            names << CLunarText::tr("父亲节");
    }
    return names;
}

} // namespace

QStringList CLunarText::festivals(const QDate &date, const LunarDay *lunar)
{
    return date.isValid() ? festivalsOf(Parts(date), lunar) : QStringList();
}

QString CLunarText::cellText(const QDate &date, Kind *kind, QString *second)
{
    LunarDay lunar;
    // On false, lunar keeps its defaults, so a null pointer is passed on to say that there is no
    // lunar day.
    const bool convertible = LunarDay::of(date, lunar);
    return cellText(date, convertible ? &lunar : nullptr, kind, second);
}

// kind and second may each be null. Where given, they are written on every path, so no value from
// an earlier cell is left in them.
QString CLunarText::cellText(const QDate &date, const LunarDay *lunarDay, Kind *kind, QString *second)
{
    Kind k = LunarDayText;
    QString text;
    QString other;
    const bool convertible = lunarDay != nullptr;
    const LunarDay lunar = convertible ? *lunarDay : LunarDay();
    if (!date.isValid()) {
        if (kind)
            *kind = k;
        if (second)
            second->clear();
        return text;
    }
    const Parts parts(date);
    const QStringList names = festivalsOf(parts, lunarDay);
    // A festival hides a solar term or month name on the same day: 春节 is shown in place of 正月. The
    // hidden text is not passed on, as second takes festivals only.
    if (!names.isEmpty()) {
        k = FestivalText;
        text = names.first();
        if (names.size() > 1)
            other = names.at(1);
    } else if (const char *term = termOf(parts)) {
        // Needs no lunar day, so terms also show on dates that cannot be converted.
        k = SolarTermText;
        text = tr(term);
    } else if (convertible && lunar.day == 1) {
        k = MonthNameText;
        text = monthName(lunar.month, lunar.leap);
    } else if (convertible) {
        // A valid date with no festival, term or lunar day falls past this branch and gets an
        // empty text with kind LunarDayText.
        text = dayName(lunar.day);
    }
    if (kind)
        *kind = k;
    if (second)
        *second = other;
    return text;
}

QString CLunarText::dayLine(const QDate &date)
{
    LunarDay lunar;
    if (!LunarDay::of(date, lunar))
        return QString();
    // All names are joined here, while cellText() hands out two at the most. With a festival the
    // lunar year is left out of the line.
    const QStringList names = festivals(date, &lunar);
    if (!names.isEmpty())
        //: festivals of the day, then its lunar date: 中秋节 · 八月十五
        return tr("%1 · %2").arg(names.join(QStringLiteral(" · ")), dateName(lunar));
    //: the lunar date and the year: 农历正月初二 · 甲辰年 龙年
    return tr("农历%1 · %2").arg(dateName(lunar), yearName(lunar.year));
}
