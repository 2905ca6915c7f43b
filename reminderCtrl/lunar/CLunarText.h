#ifndef CLUNARTEXT_H
#define CLUNARTEXT_H

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>

struct LunarDay;

// The lunar calendar as Chinese phone calendars name it: customary month
// names (正月, 冬月, 腊月), the 24 solar terms, the festivals people keep
// and the sexagenary year with its animal. Every text is translatable
// (context "CLunarText"); the fixed labels of CDateItem are not these.
class CLunarText
{
    Q_DECLARE_TR_FUNCTIONS(CLunarText)

public:
    // What a cell's small text is, so that a page can colour it.
    enum Kind { LunarDayText = 0, MonthNameText = 1, SolarTermText = 2, FestivalText = 3 };

    CLunarText() = delete;

    // "正月" .. "腊月"; "闰二月" for a leap month. Empty outside 1..12.
    static QString monthName(int month, bool leap);
    // "初一" .. "三十"; empty outside 1..30.
    static QString dayName(int day);
    // "八月十五", "闰二月初一".
    static QString dateName(const LunarDay &lunar);
    // "甲辰年 龙年" of a lunar year.
    static QString yearName(int lunarYear);
    // The solar term that falls on date (all 24, "清明" among them); empty
    // outside the term table's years.
    static QString solarTerm(const QDate &date);
    // The festivals of date, lunar before Gregorian; lunar is null when the
    // date has no lunar counterpart. At most two.
    static QStringList festivals(const QDate &date, const LunarDay *lunar);
    // The small text of a day cell: a festival, else the solar term, else
    // on the first day of a lunar month the month's name, else the lunar
    // day. second is the other festival of a day that has two.
    static QString cellText(const QDate &date, Kind *kind, QString *second);
    // The same for a date already read in the lunar calendar (lunar null:
    // it has no lunar counterpart).
    static QString cellText(const QDate &date, const LunarDay *lunar, Kind *kind, QString *second);
    // "农历正月初二 · 甲辰年 龙年", on a festival "中秋节 · 八月十五";
    // empty for a date without a lunar counterpart.
    static QString dayLine(const QDate &date);
};

#endif
