#!/usr/bin/python3
"""The astronomical reference of the lunar tables, computed with PyEphem.

    /usr/bin/python3 scripts/lunar_reference.py [OUTDIR]     (default tests/data)

writes two files that the lunar tests read:

solar_terms.txt  one line per solar term of the Gregorian years 1901..2080:
                 "year term MM-DD hh:mm:ss", term 1..24 in Gregorian order
                 (1 小寒 at 285°, 6 春分 at 0°, 7 清明 at 15°, 24 冬至 at 270°),
                 the moment the Sun's apparent geocentric longitude reaches
                 the term's multiple of 15°, in UTC+8.

lunar_months.txt one line per lunar month from lunar 1901 month 1 to lunar
                 2079 month 1: "YYYY-MM-DD year month leap days hh:mm:ss",
                 the Gregorian day the month begins on, its lunar year, its
                 number 1..12, 1 for a leap month, its length, and the moment
                 of its new moon on the clock it was reckoned with.

The months follow the rules of the Chinese calendar (GB/T 33661-2017): a
month begins on the day of the new moon (apparent geocentric conjunction in
longitude); the month holding the winter solstice is month 11; a year from
one month 11 to the next with 13 months makes its first month without a
principal term (a multiple of 30°) the leap month, numbered as the month
before it. Days are reckoned in UTC+8 from 1929 on and on Beijing's local
mean time (UTC+7:45:40) before, as the calendars of those years were.

Moments within two minutes of midnight are printed on stderr: there the
day depends on the precision of the theories and of ΔT.
"""

import datetime
import math
import os
import sys

import ephem

TWO_PI = 2 * math.pi
CST = datetime.timedelta(hours=8)
BEIJING_MEAN = datetime.timedelta(hours=7, minutes=45, seconds=40)
# The first moment reckoned in UTC+8.
STANDARD_FROM = datetime.datetime(1929, 1, 1) - CST

_sun = ephem.Sun()
_moon = ephem.Moon()


def sun_longitude(d):
    _sun.compute(d)
    return ephem.Ecliptic(ephem.Equatorial(_sun.g_ra, _sun.g_dec, epoch=d), epoch=d).lon


def term_moment(year, term):
    """UT moment (ephem.Date) of solar term 1..24 of a Gregorian year."""
    target = math.radians((285 + 15 * (term - 1)) % 360)

    def f(d):
        return (sun_longitude(d) - target + math.pi) % TWO_PI - math.pi

    guess = ephem.Date(datetime.datetime(year, 1, 6)) + 15.218 * (term - 1)
    return ephem.Date(ephem.newton(f, guess, guess + 0.05, precision=1.0 / 86400 / 10))


def principal_moment(year, k):
    """UT moment of the principal term at k * 30° nearest the year's own."""
    target = math.radians(k * 30)

    def f(d):
        return (sun_longitude(d) - target + math.pi) % TWO_PI - math.pi

    # 春分 (0°) near March 20, then 30.44 days a sign.
    guess = ephem.Date(datetime.datetime(year, 3, 20)) + 30.437 * k
    return ephem.Date(ephem.newton(f, guess, guess + 0.05, precision=1.0 / 86400 / 10))


def new_moon_after(d):
    return ephem.next_new_moon(d)


def ut(d):
    return ephem.Date(d).datetime()


def clock(moment):
    """The civil moment of a UT datetime on the clock of its time."""
    return moment + (CST if moment >= STANDARD_FROM else BEIJING_MEAN)


def close_to_midnight(local, what):
    seconds = local.hour * 3600 + local.minute * 60 + local.second
    if min(seconds, 86400 - seconds) < 120:
        print("close to midnight: %s %s" % (what, local.strftime("%Y-%m-%d %H:%M:%S")), file=sys.stderr)


def solar_terms():
    lines = []
    for year in range(1901, 2081):
        for term in range(1, 25):
            local = ut(term_moment(year, term)) + CST
            month = (term + 1) // 2
            if local.year != year or local.month != month:
                raise SystemExit("term %d of %d falls on %s" % (term, year, local))
            close_to_midnight(local, "term %d of %d" % (term, year))
            lines.append("%d %02d %s" % (year, term, local.strftime("%m-%d %H:%M:%S")))
    return lines


def lunar_months():
    # New moons from late 1899 to 2080, with the civil day each falls on.
    moons = []
    d = ephem.Date(datetime.datetime(1899, 11, 1))
    while True:
        d = new_moon_after(d)
        moment = ut(d)
        if moment > datetime.datetime(2080, 6, 1):
            break
        local = clock(moment)
        moons.append((local.date(), local))
        d = ephem.Date(d + 1)
    starts = [m[0] for m in moons]

    # Principal terms from 1899 to 2080 on the same clocks.
    principal_days = []
    for year in range(1899, 2081):
        for k in range(12):
            local = clock(ut(principal_moment(year, k)))
            principal_days.append((local.date(), k, local))
    principal_days.sort()

    def month_of(day):
        lo, hi = 0, len(starts) - 1
        while lo < hi:
            mid = (lo + hi + 1) // 2
            if starts[mid] <= day:
                lo = mid
            else:
                hi = mid - 1
        return lo

    has_principal = [False] * len(starts)
    solstice_months = []
    for day, k, local in principal_days:
        i = month_of(day)
        if 0 < i < len(starts) - 1:
            has_principal[i] = True
        if k == 9:  # 270°: the winter solstice
            solstice_months.append(i)
            close_to_midnight(local, "winter solstice")

    # Number the months sui by sui, from one month 11 to the next.
    number = {}
    leap = {}
    for a, b in zip(solstice_months, solstice_months[1:]):
        leap_at = None
        if b - a == 13:
            leap_at = next(i for i in range(a + 1, b) if not has_principal[i])
        n = 11
        for i in range(a, b):
            if i == leap_at:
                number[i] = n
                leap[i] = True
                continue
            if i != a:
                n = n % 12 + 1
            number[i] = n
            leap[i] = False

    lines = []
    year = None
    for i in sorted(number):
        if number[i] == 1 and not leap[i]:
            year = starts[i].year
        if year is None or i + 1 >= len(starts):
            continue
        if year < 1901 or (year == 2079 and number[i] > 1) or year > 2079:
            continue
        local = moons[i][1]
        close_to_midnight(local, "new moon")
        days = (starts[i + 1] - starts[i]).days
        lines.append("%s %d %d %d %d %s" % (starts[i].isoformat(), year, number[i], 1 if leap[i] else 0, days,
                                            local.strftime("%H:%M:%S")))
    return lines


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests", "data")
    header = "# written by scripts/lunar_reference.py with PyEphem %s\n" % ephem.__version__
    with open(os.path.join(out, "solar_terms.txt"), "w") as f:
        f.write(header + "# year term MM-DD hh:mm:ss (UTC+8)\n")
        f.write("\n".join(solar_terms()) + "\n")
    with open(os.path.join(out, "lunar_months.txt"), "w") as f:
        f.write(header + "# first-day year month leap days new-moon (UTC+8 from 1929, UTC+7:45:40 before)\n")
        f.write("\n".join(lunar_months()) + "\n")


if __name__ == "__main__":
    main()
