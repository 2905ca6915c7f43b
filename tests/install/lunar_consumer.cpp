// Links the installed lunar engine and names the installed plug-in.
#include <ChineseDate.h>
#include <SolarDate.h>

#include <cstdio>

int main()
{
    // The Spring Festival of 2024 fell on 10 February.
    ChineseDate lunar;
    if (!SolarDate(2024, 2, 10).ToChineseDate(lunar))
        return 1;
    std::printf("2024-02-10 is lunar %d-%d-%d\n", lunar.GetYear(), lunar.GetMonth(), lunar.GetDay());
#ifdef REMINDER_PLUGIN
    std::printf("plug-in %s\n", REMINDER_PLUGIN);
#endif
    return 0;
}
