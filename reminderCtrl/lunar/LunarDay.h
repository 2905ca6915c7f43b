#ifndef LUNARDAY_H
#define LUNARDAY_H

#include <QDate>

// A Gregorian day read in the lunar calendar, with what the display month of
// ChineseDate leaves out: whether the day lies in the leap month, and the
// place of its month in the run of all lunar months of the tables, so that
// "the same day of the next lunar month" is one step. Built on the lunar day
// numbers of LunarIndex; internal to the library.
struct LunarDay
{
    static constexpr int kFirstYear = 1901;

    int number = -1;   // days from lunar 1901-01-01 (Gregorian 1901-02-19)
    int year = 0;      // lunar year
    int month = 0;     // display month 1..12: a leap month carries the number it follows
    int day = 0;       // 1..30
    int monthDays = 0; // 29 or 30
    bool leap = false;
    int monthIndex = -1; // months from lunar 1901 month 1

    // False, and out untouched, outside the days the lunar engine converts
    // (1901-12-19..2079-02-01).
    static bool of(const QDate &date, LunarDay &out);
    static bool isConvertible(const QDate &date);

    // The convertible days as lunar day numbers.
    static int firstNumber();
    static int lastNumber();
    // Days from lunar 1901-01-01 to date, whatever the range.
    static qint64 numberOf(const QDate &date);
    static QDate dateOf(int number);

    // Month index g: its first day number and its length. g lies in
    // 0..monthCount() - 1.
    static int monthCount();
    static int monthFirst(int g);
    static int monthLength(int g);
    // The month index of a day number of the tables.
    static int monthOfNumber(int number);
    // The year index (lunar year - 1901) of a day number of the tables.
    static int yearOfNumber(int number);
    // The month index of month position p (0-based) of the year index i.
    static int monthOfYear(int i, int p);
    // The 0-based position of the leap month of the year index i, which is
    // also the number of the month it follows; -1 for a year without one.
    static int leapPosition(int i);
    static int yearCount();
};

#endif
