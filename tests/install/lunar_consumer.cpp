// Links the installed lunar engine and names the installed plug-in.
#include <reminderCtrl/ChineseDate.h>
#include <reminderCtrl/SolarDate.h>

#include <cstdio>

int main()
{
    // The Spring Festival of 2024 fell on 10 February.
    ChineseDate lunar;
    if (!SolarDate(2024, 2, 10).ToChineseDate(lunar))
        return 1;
    std::printf("2024-02-10 is lunar %d-%d-%d\n", lunar.GetYear(), lunar.GetMonth(), lunar.GetDay());

    // An invalid SolarDate aborts: test the fields first.
    if (SolarDate::IsValid(2023, 2, 29) || !SolarDate::IsConvertible(2023, 4, 1))
        return 1;
    // 2023 has a leap month after month 2: both read as month 2.
    if (!SolarDate(2023, 4, 1).ToChineseDate(lunar))
        return 1;
    std::printf("2023-04-01 is lunar %d-%s%d-%d\n", lunar.GetYear(), lunar.IsLeapMonth() ? "leap " : "",
                lunar.GetMonth(), lunar.GetDay());
#ifdef REMINDER_PLUGIN
    std::printf("plug-in %s\n", REMINDER_PLUGIN);
#endif
    return 0;
}
