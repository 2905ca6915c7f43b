#ifndef REMINDERDOMAIN_H
#define REMINDERDOMAIN_H

// The few numbers of the reminder domain that the calendar, the store, the
// controller and the pages must agree on. QML reads them through CCalendar.
namespace ReminderDomain {

// Years the month view, the pickers and the host's --date keep to.
constexpr int kFirstYear = 2015;
constexpr int kLastYear = 2077;

// Alert leads in minutes, by the stored alert code 0..4.
constexpr int kAlertMinutes[] = {5, 15, 30, 60, 1440};
constexpr int kAlertCodeCount = int(sizeof(kAlertMinutes) / sizeof(kAlertMinutes[0]));

// A lead of 0 minutes (at the start) has no code of its own: it is stored
// as any lead outside the table, code -1, and read back from the remind and
// start columns, as rows of every version read. No alert at all is lead -1,
// stored as code -2, a code no earlier row holds.
constexpr int kNoAlertMinutes = -1;
constexpr int kNoAlertCode = -2;

// Minutes of an alert code; 0 for a code outside the table.
constexpr int alertMinutesOfCode(int code)
{
    return code >= 0 && code < kAlertCodeCount ? kAlertMinutes[code] : 0;
}

// The alert code of a lead in minutes; -1 for a lead outside the table.
constexpr int alertCodeOfMinutes(int minutes)
{
    if (minutes == kNoAlertMinutes)
        return kNoAlertCode;
    for (int i = 0; i < kAlertCodeCount; ++i)
        if (kAlertMinutes[i] == minutes)
            return i;
    return -1;
}

constexpr bool isNavigableYear(int year)
{
    return year >= kFirstYear && year <= kLastYear;
}

} // namespace ReminderDomain

#endif
