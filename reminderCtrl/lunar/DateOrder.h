#ifndef DATEORDER_H
#define DATEORDER_H

// Whether year-month-day a comes before b, field by field; shared by the
// Gregorian and the lunar date (whose month is a month position). Internal
// to the lunar engine.
constexpr bool isPriorDate(int year, int month, int day, int otherYear, int otherMonth, int otherDay)
{
    return year != otherYear ? year < otherYear : month != otherMonth ? month < otherMonth : day < otherDay;
}

#endif
