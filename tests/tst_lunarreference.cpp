// The lunar tables against references made without them: every solar term
// and every convertible day against the astronomy of
// scripts/lunar_reference.py (tests/data), and every convertible day against
// ICU's Chinese calendar, which computes the months with an astronomy of its
// own, coarser by minutes.
#include "ChineseCalendarDB.h"
#include "ChineseDate.h"
#include "LunarDay.h"
#include "SolarDate.h"
#include "TestData.h"

#include <QtTest>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>

#include <map>
#include <memory>

namespace {

struct Lunar
{
    int year = 0;
    int month = 0;
    bool leap = false;
    int day = 0;

    bool operator==(const Lunar &o) const
    {
        return year == o.year && month == o.month && leap == o.leap && day == o.day;
    }
    bool operator!=(const Lunar &o) const { return !(*this == o); }
};

QString text(const Lunar &l)
{
    return QStringLiteral("%1-%2%3-%4").arg(l.year).arg(QLatin1String(l.leap ? "L" : "")).arg(l.month).arg(l.day);
}

const QDate kFirst(1901, 12, 19);
const QDate kLast(2079, 2, 1);

// Lines of a data file without its comments.
QStringList dataLines(const QString &name)
{
    QStringList lines;
    for (const QString &line : testData(name).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1Char('#')))
            lines << line;
    return lines;
}

// The months of the astronomy: first day -> (year, month, leap, length).
struct Month
{
    QDate first;
    int year;
    int month;
    bool leap;
    int days;
};

QVector<Month> astronomicalMonths()
{
    QVector<Month> months;
    for (const QString &line : dataLines(QStringLiteral("lunar_months.txt"))) {
        const QStringList f = line.split(QLatin1Char(' '));
        months.append({QDate::fromString(f[0], Qt::ISODate), f[1].toInt(), f[2].toInt(), f[3] == QLatin1String("1"),
                       f[4].toInt()});
    }
    return months;
}

// Where the tables follow the published calendars rather than the
// computation: the astronomical first day of a month, and the day the
// tables begin it on instead.
struct Departure
{
    QDate astronomical;
    QDate followed;
    const char *why;
};

const Departure kDepartures[] = {
    // 23:52 on Beijing's local mean time, 00:06 in UTC+8, in the years of
    // the court's calendar, whose own astronomy and clock are not those of
    // the republic's observatory; the tables and ICU begin the month on the
    // 24th, and no published table is known here to say otherwise.
    {QDate(1906, 4, 23), QDate(1906, 4, 24), "1906 month 4: the court's calendar"},
    // Eleven seconds before midnight, with PyEphem's delta T of 123 s for
    // 2057; the Earth's rotation has run well behind that extrapolation (69 s
    // in 2024), and with a smaller delta T the new moon falls after midnight.
    // ICU and the published tables begin the month on the 29th.
    {QDate(2057, 9, 28), QDate(2057, 9, 29), "2057 month 9: within delta T"},
};

// Every day of the astronomy's months, with the departures applied.
std::map<qint64, Lunar> referenceDays()
{
    QVector<Month> months = astronomicalMonths();
    for (const Departure &d : kDepartures) {
        for (int i = 1; i < months.size(); ++i) {
            if (months[i].first == d.astronomical) {
                const int shift = int(d.astronomical.daysTo(d.followed));
                months[i].first = d.followed;
                months[i].days -= shift;
                months[i - 1].days += shift;
            }
        }
    }
    std::map<qint64, Lunar> days;
    for (const Month &m : months)
        for (int k = 0; k < m.days; ++k)
            days[m.first.addDays(k).toJulianDay()] = Lunar{m.year, m.month, m.leap, k + 1};
    return days;
}

Lunar ours(const QDate &date)
{
    ChineseDate c;
    if (!SolarDate(date.year(), date.month(), date.day()).ToChineseDate(c))
        return Lunar{};
    LunarDay day;
    LunarDay::of(date, day);
    return Lunar{c.GetYear(), c.GetMonth(), day.leap, c.GetDay()};
}

} // namespace

class TestLunarReference : public QObject
{
    Q_OBJECT
private slots:
    void everySolarTermFallsOnTheAstronomicalDay()
    {
        const QStringList lines = dataLines(QStringLiteral("solar_terms.txt"));
        QCOMPARE(lines.size(), 180 * 24);
        QStringList wrong;
        for (const QString &line : lines) {
            const QStringList f = line.split(QLatin1Char(' '));
            const int year = f[0].toInt();
            const int term = f[1].toInt();
            const QDate day = QDate::fromString(QStringLiteral("%1-%2").arg(year).arg(f[2]), Qt::ISODate);
            QCOMPARE(day.month(), (term + 1) / 2);
            const int table = ChineseCalendarDB::GetSolarTerm(year, term);
            if (table != day.day())
                wrong << QStringLiteral("%1 term %2: %3, not %4").arg(year).arg(term).arg(day.day()).arg(table);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    void everyDayHasTheAstronomicalLunarDate()
    {
        const std::map<qint64, Lunar> reference = referenceDays();
        QStringList wrong;
        int checked = 0;
        for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
            const auto it = reference.find(d.toJulianDay());
            QVERIFY2(it != reference.end(), qPrintable(d.toString(Qt::ISODate)));
            const Lunar got = ours(d);
            if (got != it->second && wrong.size() < 20)
                wrong << d.toString(Qt::ISODate) + QStringLiteral(": ") + text(got) + QStringLiteral(", not ")
                        + text(it->second);
            ++checked;
        }
        QCOMPARE(checked, int(kFirst.daysTo(kLast)) + 1);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    }

    // The months that begin before 1929 on Beijing's time, not on UTC+8.
    void monthsBeforeNineteenTwentyNineOnBeijingTime_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("month");
        QTest::newRow("1914 month 10") << QDate(1914, 11, 17) << 10;
        QTest::newRow("春节 1916") << QDate(1916, 2, 3) << 1;
        QTest::newRow("1920 month 10") << QDate(1920, 11, 10) << 10;
    }

    void monthsBeforeNineteenTwentyNineOnBeijingTime()
    {
        QFETCH(QDate, first);
        QFETCH(int, month);
        const Lunar got = ours(first);
        QCOMPARE(got.month, month);
        QCOMPARE(got.day, 1);
        // The month before ends a day sooner: on UTC+8 it had 30 days.
        QCOMPARE(ours(first.addDays(-1)).day, 29);
    }

    // ICU reckons every year on UTC+8 with new moons and terms good to some
    // minutes; it may differ from the tables only in the months whose first
    // day or leap hinges on a moment that close to midnight.
    void icuDiffersOnlyWhereItsAstronomyIsTooCoarse()
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
            new icu::SimpleTimeZone(8 * 3600 * 1000, icu::UnicodeString("UTC+8")),
            icu::Locale("zh_CN@calendar=chinese"), status));
        QVERIFY2(U_SUCCESS(status), u_errorName(status));

        // The first day of each run of days on which ICU differs.
        const QStringList expected = {
            QStringLiteral("1917-03-23"), // 谷雨 at 00:03 Beijing time: ICU's leap is month 3, not 2
            QStringLiteral("1922-06-25"), // 大暑 at 00:06 Beijing time: ICU's leap is month 6, not 5
            QStringLiteral("1954-02-03"), // new moon at 23:55: ICU's 春节 on 02-04
            QStringLiteral("1955-02-22"), // new moon at 23:54
            QStringLiteral("1987-07-26"), // 处暑 at 00:10: ICU's leap is month 7, not 6
            QStringLiteral("1999-01-17"), // new moon at 23:46
            QStringLiteral("2012-08-17"), // new moon at 23:54
            QStringLiteral("2018-11-07"), // new moon at 00:02: ICU's month 10 on 11-07
            QStringLiteral("2027-02-06"), // new moon at 23:56: ICU's 春节 on 02-07
            QStringLiteral("2030-02-02"), // new moon at 00:07: ICU's 春节 on 02-02
            QStringLiteral("2070-03-12"), // new moon at 23:52
        };
        QStringList runs;
        QStringList samples;
        bool inRun = false;
        for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
            // Noon in UTC+8, as milliseconds since 1970.
            const double at = double(d.toJulianDay() - 2440588) * 86400000.0 + 4 * 3600000.0;
            cal->setTime(at, status);
            const Lunar icuDay{cal->get(UCAL_EXTENDED_YEAR, status) - 2637, cal->get(UCAL_MONTH, status) + 1,
                               cal->get(UCAL_IS_LEAP_MONTH, status) != 0, cal->get(UCAL_DATE, status)};
            QVERIFY2(U_SUCCESS(status), u_errorName(status));
            const bool differs = icuDay != ours(d);
            if (differs && !inRun) {
                runs << d.toString(Qt::ISODate);
                samples << d.toString(Qt::ISODate) + QStringLiteral(" ICU ") + text(icuDay) + QStringLiteral(" ours ")
                        + text(ours(d));
            }
            inRun = differs;
        }
        QVERIFY2(runs == expected, qPrintable(samples.join(QLatin1String("; "))));
    }
};

QTEST_GUILESS_MAIN(TestLunarReference)
#include "tst_lunarreference.moc"
