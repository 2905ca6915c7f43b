#ifndef LUNARPLAIN_H
#define LUNARPLAIN_H

class ChineseDate;
class SolarDate;

// The lunar arithmetic done the plain way, by loops over the lookups of
// ChineseCalendarDB (sums of year lengths from the reference year, walks
// over years and months). ChineseDate and SolarDate::ToChineseDate answer
// through the lunar day numbers of LunarIndex instead; this is the reference
// they are tested against (tst_lunar) and measured against (bench_lunar).
// Test support: not part of the library.
namespace LunarPlain {

// A lunar date with its month position.
struct Date
{
    int year;
    int month;
    int day;
};

bool IsValidDate(const Date &date);
int YearDay(const Date &date);
bool IsPrior(const Date &date, const Date &other);
int Diff(const Date &date, const Date &other);
// False, and date unchanged, when the result would leave 1901-01-01..2078-12-30.
bool AdjustDays(Date &date, int days);
// As SolarDate::ToChineseDate: display month, false outside 1901-12-19..2079-02-01.
bool ToChineseDate(const SolarDate &solar, ChineseDate &out);
SolarDate ToSolarDate(const Date &date);

} // namespace LunarPlain

#endif
