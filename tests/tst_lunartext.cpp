// The lunar calendar as phone calendars name it: the small text of every
// cell of the navigable years against a rule written out here from the
// astronomical solar terms (tests/data) and the lunar month positions of
// the engine's own lookups; the day panel's line; the lunar dates the
// pickers offer and their Gregorian days.
#include "CCalendar.h"
#include "CDateItem.h"
#include "LunarRepeatOracle.h"
#include "TestData.h"

#include <QtTest>

#include <map>

namespace {

// Indexed by the shown month number less one, so 11 gives 冬月 and 12 gives 腊月. A leap month carries
// the number of the month it repeats and takes its name from the same entry; the 闰 in front is
// added by the caller.
const char *const kMonths[] = {"正月", "二月", "三月", "四月", "五月", "六月",
                               "七月", "八月", "九月", "十月", "冬月", "腊月"};
// The order is that of the Gregorian year, from 小寒 to 冬至. termDays() reads a term number counted
// from 1 and takes one off for the index, so 3 gives 立春 and 24 gives 冬至; reordering the list would
// rename every term.
const char *const kTerms[] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                              "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                              "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// Takes a lunar day from 1 to 30. The first character comes from the group of ten that day - 1
// falls in, the second from its remainder: day 21 gives 20 / 10 = 2 and 20 % 10 = 0, hence 廿一.
QString dayName(int day)
{
    static const char *const tens[] = {"初", "十", "廿", "三"};
    static const char *const units[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    if (day == 10)
        return u("初十");
    // The general rule would make 十十 of day 20 and 廿十 of day 30, as both still count to the group
    // of ten before them, so these two are written out.
    if (day == 20)
        return u("二十");
    if (day == 30)
        return u("三十");
    return u(tens[(day - 1) / 10]) + u(units[(day - 1) % 10]);
}

// Julian day -> term name, from the astronomy.
std::map<qint64, QString> termDays()
{
    // Keyed by Julian day so that the walk over the days can look a date up by one integer.
    std::map<qint64, QString> days;
    for (const QString &line : testData(QStringLiteral("solar_terms.txt")).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A line holds the year, the term number and the month with the day, separated by single
        // spaces. Year and month-day are joined by a hyphen into an ISO date; the number in the
        // middle selects the name.
        const QStringList f = line.split(QLatin1Char(' '));
        const QDate d = QDate::fromString(f[0] + QLatin1Char('-') + f[2], Qt::ISODate);
        days[d.toJulianDay()] = u(kTerms[f[1].toInt() - 1]);
    }
    return days;
}

LunarRepeatOracle::Position lunarOf(const QDate &d)
{
    LunarRepeatOracle::Position p;
    LunarRepeatOracle::positionOf(d, p);
    return p;
}

// The festivals of a day, the traditional ones first.
QStringList festivalsOf(const QDate &d)
{
    // The key is month * 100 + day, so 1225 is 25 December. The lunar table below builds its keys
    // the same way from the shown lunar month and day.
    static const std::map<int, const char *> gregorian = {
        {101, "元旦"}, {214, "情人节"}, {308, "妇女节"}, {501, "劳动节"}, {504, "青年节"}, {601, "儿童节"},
        {701, "建党节"}, {801, "建军节"}, {910, "教师节"}, {1001, "国庆节"}, {1225, "圣诞节"}};
    // 除夕 has no entry because its day number changes: it is 腊月三十 in a long last month and 腊月廿九 in
    // a short one.
    static const std::map<int, const char *> lunar = {{101, "春节"}, {115, "元宵节"}, {505, "端午节"},
                                                      {707, "七夕"}, {815, "中秋节"}, {909, "重阳节"},
                                                      {1208, "腊八"}, {1223, "小年"}};
    QStringList names;
    const LunarRepeatOracle::Position p = lunarOf(d);
    // A leap month shows the same number as the month before it, so without the leap test its days
    // would repeat the festivals. 27 June 2028 is the fifth day of 闰五月 and must not become a
    // second 端午节.
    const auto l = lunar.find(p.display * 100 + p.day);
    if (!p.leap && l != lunar.end())
        names << u(l->second);
    // New year's eve is recognised by the day after it being the first of the first month,
    // whatever the length of the last month: 28 January 2025 is 廿九 and 9 February 2024 is 三十, and
    // both qualify. It follows the table lookup and precedes the Gregorian names, which keeps the
    // traditional ones in front.
    const LunarRepeatOracle::Position next = lunarOf(d.addDays(1));
    if (next.position == 1 && next.day == 1)
        names << u("除夕");
    const auto g = gregorian.find(d.month() * 100 + d.day());
    if (g != gregorian.end())
        names << u(g->second);
    const bool sunday = d.dayOfWeek() == Qt::Sunday;
    // (day - 1) / 7 counts the full weeks before the day, so 1 means days 8 to 14 and, on a
    // Sunday, the second Sunday of May. For 12 May 2024 it is 11 / 7 = 1.
    if (sunday && d.month() == 5 && (d.day() - 1) / 7 == 1)
        names << u("母亲节");
    // The value 2 means days 15 to 21, the third Sunday of June: for 16 June 2024 it is 15 / 7 =
    // 2.
    if (sunday && d.month() == 6 && (d.day() - 1) / 7 == 2)
        names << u("父亲节");
    return names;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot whose name ends in _data fills the table
// for the slot without that ending. Whole-range walks stand beside tables of chosen days: the
// walks find any disagreement with the rule above, the tables pin the texts by hand, independently
// of that rule.
class TestLunarText : public QObject
{
    Q_OBJECT
private slots:
    void cellTextOfEveryNavigableDay()
    {
        const std::map<qint64, QString> terms = termDays();
        // One cell is reused for the whole walk, so text left over from the previous day shows up
        // as a mismatch too.
        CDateItem cell;
        QStringList wrong;
        // Festival name -> Gregorian years it was shown in, to see each once a year.
        std::map<QString, std::map<int, int>> shown;
        int monthNames = 0;
        int leapMonthNames = 0;
        for (QDate d(2015, 1, 1); d <= QDate(2077, 12, 31); d = d.addDays(1)) {
            cell.setShowingDate(d, d.month());
            const QStringList festivals = festivalsOf(d);
            const LunarRepeatOracle::Position p = lunarOf(d);
            const auto term = terms.find(d.toJulianDay());
            QString text;
            int kind = 0;
            // The order of the branches is the priority of the texts: festival, solar term, name
            // of the month on its first day, and otherwise the day name. The kind goes with the
            // branch: 3, 2, 1 and 0. 20 April 2023 begins 三月 but is also 谷雨, so it shows the term.
            if (!festivals.isEmpty()) {
                text = festivals.first();
                kind = 3;
            } else if (term != terms.end()) {
                text = term->second;
                kind = 2;
            } else if (p.day == 1) {
                text = (p.leap ? u("闰") : QString()) + u(kMonths[p.display - 1]);
                kind = 1;
                // Counts only month beginnings that reach this branch; those hidden by a festival
                // or a term are missing from it, 春节 in every year among them.
                ++monthNames;
                leapMonthNames += p.leap ? 1 : 0;
            } else {
                text = dayName(p.day);
            }
            const QString second = festivals.size() > 1 ? festivals.at(1) : QString();
            // The cell has room for two texts. A day with three festivals would lose one without
            // any comparison noticing, so the rule itself is held to two.
            QVERIFY(festivals.size() <= 2);
            // Mismatches are collected and reported together after the walk, up to ten of them, so
            // that one run shows whether a single day or a whole pattern is wrong.
            if ((cell.getCellText() != text || cell.getCellTextKind() != kind || cell.getCellText2() != second)
                && wrong.size() < 10)
                wrong << QStringLiteral("%1: %2/%3/%4, not %5/%6/%7")
                             .arg(d.toString(Qt::ISODate), cell.getCellText(), cell.getCellText2())
                             .arg(cell.getCellTextKind())
                             .arg(text, second)
                             .arg(kind);
            for (const QString &f : festivals)
                ++shown[f][d.year()];
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
        // The months of 63 years begin in the grid (but on a festival or a
        // term), the leap months named as such.
        QVERIFY2(monthNames > 63 * 10 && leapMonthNames >= 20, qPrintable(QString::number(leapMonthNames)));
        // The festivals of mid-year come once in every Gregorian year.
        for (const char *name : {"端午节", "七夕", "中秋节", "重阳节", "母亲节", "父亲节"}) {
            const auto &years = shown[u(name)];
            QCOMPARE(int(years.size()), 2077 - 2015 + 1);
            for (const auto &y : years)
                QVERIFY2(y.second == 1, name);
        }
    }

    void cellTextKinds_data()
    {
        // Days where two rules meet: a traditional festival on a Gregorian one, a month beginning
        // on a term, a festival's number inside a leap month. The second text is filled only where
        // two festivals share the day; a term or a month name hidden by something stronger does
        // not move there.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("kind");
        QTest::newRow("春节 2024") << QDate(2024, 2, 10) << u("春节") << QString() << 3;
        QTest::newRow("除夕 on 情人节 2037") << QDate(2037, 2, 14) << u("除夕") << u("情人节") << 3;
        QTest::newRow("中秋节 on 国庆节") << QDate(2020, 10, 1) << u("中秋节") << u("国庆节") << 3;
        QTest::newRow("春节 on 情人节 2048") << QDate(2048, 2, 14) << u("春节") << u("情人节") << 3;
        QTest::newRow("春节 on 情人节 2067") << QDate(2067, 2, 14) << u("春节") << u("情人节") << 3;
        QTest::newRow("元宵节 on 情人节 2033") << QDate(2033, 2, 14) << u("元宵节") << u("情人节") << 3;
        QTest::newRow("腊八 on 元旦 2031") << QDate(2031, 1, 1) << u("腊八") << u("元旦") << 3;
        QTest::newRow("端午节 on 儿童节 2033") << QDate(2033, 6, 1) << u("端午节") << u("儿童节") << 3;
        QTest::newRow("清明 2024") << QDate(2024, 4, 4) << u("清明") << QString() << 2;
        QTest::newRow("冬至 2024") << QDate(2024, 12, 21) << u("冬至") << QString() << 2;
        QTest::newRow("大暑 2033, mended") << QDate(2033, 7, 22) << u("大暑") << QString() << 2;
        // Together with the row above it fixes the term to one day: were it placed on 23 July
        // instead, both rows would fail.
        QTest::newRow("day after 大暑 2033") << QDate(2033, 7, 23) << u("廿七") << QString() << 0;
        QTest::newRow("闰二月 2023") << QDate(2023, 3, 22) << u("闰二月") << QString() << 1;
        QTest::newRow("三月 2023 on 谷雨") << QDate(2023, 4, 20) << u("谷雨") << QString() << 2;
        QTest::newRow("四月 2023") << QDate(2023, 5, 19) << u("四月") << QString() << 1;
        QTest::newRow("冬月 2024") << QDate(2024, 12, 1) << u("冬月") << QString() << 1;
        QTest::newRow("腊月 2024") << QDate(2024, 12, 31) << u("腊月") << QString() << 1;
        QTest::newRow("腊八 2025") << QDate(2025, 1, 7) << u("腊八") << QString() << 3;
        QTest::newRow("小年 2025") << QDate(2025, 1, 22) << u("小年") << QString() << 3;
        QTest::newRow("七夕 2024") << QDate(2024, 8, 10) << u("七夕") << QString() << 3;
        QTest::newRow("母亲节 2024") << QDate(2024, 5, 12) << u("母亲节") << QString() << 3;
        QTest::newRow("父亲节 2024") << QDate(2024, 6, 16) << u("父亲节") << QString() << 3;
        QTest::newRow("端午节 not in 闰五月 2028") << QDate(2028, 6, 27) << u("初五") << QString() << 0;
        QTest::newRow("端午节 2028") << QDate(2028, 5, 28) << u("端午节") << QString() << 3;
        QTest::newRow("lunar day") << QDate(2024, 3, 15) << u("初六") << QString() << 0;
    }

    void cellTextKinds()
    {
        QFETCH(QDate, day);
        QFETCH(QString, text);
        QFETCH(QString, second);
        QFETCH(int, kind);
        CDateItem cell;
        // The spy has to exist before the date is set. Setting a date on a fresh cell must
        // announce it exactly once, and the texts are then read through the properties by name,
        // which also checks that these are declared.
        QSignalSpy changed(&cell, &CDateItem::showingDateChanged);
        cell.setShowingDate(day, day.month());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cell.property("cellText").toString(), text);
        QCOMPARE(cell.property("cellText2").toString(), second);
        QCOMPARE(cell.property("cellTextKind").toInt(), kind);
    }

    void cellTextOutsideTheLunarRange()
    {
        CDateItem cell;
        // Gregorian festivals need no lunar date, so 元旦 is shown in a year whose January has none.
        // The next day then has nothing to show, and the empty text also proves that 元旦 was
        // cleared from the cell.
        cell.setShowingDate(QDate(1901, 1, 1), 1);
        QCOMPARE(cell.getCellText(), u("元旦"));
        cell.setShowingDate(QDate(1901, 1, 2), 1);
        QCOMPARE(cell.getCellText(), QString());
        // This day lies after the last one with a lunar date, 1 February 2079, yet the solar term
        // is still named.
        cell.setShowingDate(QDate(2080, 12, 21), 12);
        QCOMPARE(cell.getCellText(), u("冬至"));
        cell.setShowingDate(QDate(2100, 3, 3), 3);
        QCOMPARE(cell.getCellText(), QString());
        // The expected message has to be announced before the call that writes it; Qt Test fails
        // the test if it does not come.
        QTest::ignoreMessage(QtDebugMsg, "CDateItem::setShowingDate()-->>invalid date, the cell shows nothing");
        cell.setShowingDate(QDate(), 1);
        QCOMPARE(cell.getCellText(), QString());
        QCOMPARE(cell.getCellTextKind(), 0);
    }

    void dayPanelLine_data()
    {
        // The line has two forms. An ordinary day reads 农历, month and day, then the year by its
        // cyclic name and animal. A festival day starts with its festivals, then month and day,
        // without the year.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("line");
        QTest::newRow("正月初二") << QDate(2024, 2, 11) << u("农历正月初二 · 甲辰年 龙年");
        QTest::newRow("春节") << QDate(2024, 2, 10) << u("春节 · 正月初一");
        QTest::newRow("除夕") << QDate(2024, 2, 9) << u("除夕 · 腊月三十");
        // The lunar year changes at 春节 and not on 1 January, so 8 February 2024 still belongs to
        // 癸卯, while 11 February is already in 甲辰.
        QTest::newRow("eve of 除夕: the old year") << QDate(2024, 2, 8) << u("农历腊月廿九 · 癸卯年 兔年");
        QTest::newRow("除夕 of a short 腊月") << QDate(2025, 1, 28) << u("除夕 · 腊月廿九");
        QTest::newRow("new year 2025") << QDate(2025, 1, 30) << u("农历正月初二 · 乙巳年 蛇年");
        QTest::newRow("中秋节") << QDate(2024, 9, 17) << u("中秋节 · 八月十五");
        QTest::newRow("中秋节 on 国庆节") << QDate(2020, 10, 1) << u("中秋节 · 国庆节 · 八月十五");
        QTest::newRow("春节 on 情人节 2048") << QDate(2048, 2, 14) << u("春节 · 情人节 · 正月初一");
        QTest::newRow("除夕 on 情人节 2037") << QDate(2037, 2, 14) << u("除夕 · 情人节 · 腊月三十");
        QTest::newRow("闰二月") << QDate(2023, 3, 22) << u("农历闰二月初一 · 癸卯年 兔年");
        QTest::newRow("闰冬月 2033") << QDate(2033, 12, 22) << u("农历闰冬月初一 · 癸丑年 牛年");
        QTest::newRow("七夕") << QDate(2024, 8, 10) << u("七夕 · 七月初七");
        QTest::newRow("腊八") << QDate(2025, 1, 7) << u("腊八 · 腊月初八");
        QTest::newRow("母亲节") << QDate(2024, 5, 12) << u("母亲节 · 四月初五");
        // This day is 冬至, which the cell shows, but the panel line leaves solar terms out and
        // keeps its ordinary form.
        QTest::newRow("solar term, no festival") << QDate(2024, 12, 21) << u("农历冬月廿一 · 甲辰年 龙年");
        QTest::newRow("庚子 2020") << QDate(2020, 3, 1) << u("农历二月初八 · 庚子年 鼠年");
        // The day after has no lunar line at all, yet this one must still be named 除夕, although
        // its festival is defined by what follows it.
        QTest::newRow("last convertible day") << QDate(2079, 2, 1) << u("除夕 · 腊月三十");
        QTest::newRow("first convertible day") << QDate(1901, 12, 19) << u("农历冬月初九 · 辛丑年 牛年");
        QTest::newRow("before the range") << QDate(1901, 12, 18) << QString();
        QTest::newRow("after the range") << QDate(2079, 2, 2) << QString();
    }

    void dayPanelLine()
    {
        QFETCH(QDate, day);
        QFETCH(QString, line);
        CCalendar cal;
        QCOMPARE(cal.GetSelectedDateLunarLine(day), line);
        // The comparison before it has made both texts equal, so checking the expected one also
        // covers the returned one: no doubled, leading or trailing spaces where a part is left
        // out.
        QVERIFY(!line.contains(QLatin1String("  ")) && line.trimmed() == line);
    }

    void dayPanelLineOfAnInvalidDate()
    {
        CCalendar cal;
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::GetSelectedDateLunarLine()-->>invalid date, no lunar line");
        QCOMPARE(cal.GetSelectedDateLunarLine(QDate()), QString());
    }

    // ---- the lunar date wheels ----

    void lunarDatesOfThePickers_data()
    {
        // The year is the lunar one, so days of its last month may fall in the next Gregorian
        // year: 腊月三十 of 2023 is 9 February 2024. A null date in the last column means that the
        // lunar day must be refused.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("date");
        QTest::newRow("闰二月十五 2023") << 2023 << 2 << true << 15 << QDate(2023, 4, 5);
        QTest::newRow("二月十五 2023") << 2023 << 2 << false << 15 << QDate(2023, 3, 6);
        QTest::newRow("腊月三十 2023") << 2023 << 12 << false << 30 << QDate(2024, 2, 9);
        // The 30th of a 29-day month is refused and not carried over to the first day of the next
        // month.
        QTest::newRow("腊月三十 2024: 29 days") << 2024 << 12 << false << 30 << QDate();
        QTest::newRow("闰三十 of a 29-day leap month") << 2023 << 2 << true << 30 << QDate();
        QTest::newRow("no 闰二月 in 2024") << 2024 << 2 << true << 1 << QDate();
        QTest::newRow("闰冬月 2033") << 2033 << 11 << true << 1 << QDate(2033, 12, 22);
        QTest::newRow("腊月 2033 after it") << 2033 << 12 << false << 1 << QDate(2034, 1, 20);
        QTest::newRow("九月初八 2024") << 2024 << 9 << false << 8 << QDate(2024, 10, 10);
        // Lunar 2014 is offered only for its days from 1 January 2015 on. Its 腊月 begins on 20
        // January and is in; the first day of its 冬月 is still in December and is refused.
        QTest::newRow("腊月 2014 in 2015") << 2014 << 12 << false << 1 << QDate(2015, 1, 20);
        QTest::newRow("冬月 2014 before 2015") << 2014 << 11 << false << 1 << QDate();
        QTest::newRow("year before the wheels") << 2013 << 5 << false << 1 << QDate();
        QTest::newRow("month 13") << 2024 << 13 << false << 1 << QDate();
        QTest::newRow("day 0") << 2024 << 1 << false << 0 << QDate();
    }

    void lunarDatesOfThePickers()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, leap);
        QFETCH(int, day);
        QFETCH(QDate, date);
        CCalendar cal;
        if (!date.isValid())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^CCalendar::GetDateOfLunar\\(\\)-->>no such lunar day")));
        // A year before the first one brings two messages, the second from the month list; a wrong
        // month or day within the range brings only the first.
        if (year < CCalendar::lunarFirstYear())
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^CCalendar::GetLunarMonthsOfYear")));
        QCOMPARE(cal.GetDateOfLunar(year, month, leap, day), date);
    }

    void lunarMonthsOfAYear()
    {
        CCalendar cal;
        QCOMPARE(CCalendar::lunarFirstYear(), 2014);
        QCOMPARE(CCalendar::lunarLastYear(), 2077);
        QStringList names;
        QList<int> lengths;
        for (const QVariant &v : cal.GetLunarMonthsOfYear(2023)) {
            const QVariantMap m = v.toMap();
            names << m.value(QStringLiteral("name")).toString();
            lengths << m.value(QStringLiteral("dayNames")).toList().size();
            QCOMPARE(m.value(QStringLiteral("firstDay")).toInt(), 1);
        }
        QCOMPARE(names, QStringList({u("正月"), u("二月"), u("闰二月"), u("三月"), u("四月"), u("五月"), u("六月"),
                                     u("七月"), u("八月"), u("九月"), u("十月"), u("冬月"), u("腊月")}));
        // The lengths add up to 384 days, which leads from 22 January 2023 to 10 February 2024,
        // the next 春节.
        QCOMPARE(lengths, QList<int>({29, 30, 29, 29, 30, 30, 29, 30, 30, 29, 30, 29, 30}));
        const QVariantMap lastOfTwelve = cal.GetLunarMonthsOfYear(2024).last().toMap();
        QCOMPARE(lastOfTwelve.value(QStringLiteral("dayNames")).toList().size(), 29);
        QCOMPARE(lastOfTwelve.value(QStringLiteral("dayNames")).toList().last().toString(), u("廿九"));

        // The ends of the navigable years cut the first and the last months.
        const QVariantList first = cal.GetLunarMonthsOfYear(2014);
        // 冬月 of 2014 began in December, so firstDay is above 1 here; read as a lunar day it must
        // give exactly 1 January 2015.
        const QVariantMap firstMonth = first.first().toMap();
        QCOMPARE(firstMonth.value(QStringLiteral("name")).toString(), u("冬月"));
        QCOMPARE(cal.GetDateOfLunar(2014, 11, false, firstMonth.value(QStringLiteral("firstDay")).toInt()),
                 QDate(2015, 1, 1));
        const QVariantMap lastMonth = cal.GetLunarMonthsOfYear(2077).last().toMap();
        // dayNames lists only the days on offer, starting at firstDay, hence the last day is
        // firstDay + count - 1. A month offered from day 1 with 17 names ends on day 17.
        const int lastDay = lastMonth.value(QStringLiteral("firstDay")).toInt()
            + lastMonth.value(QStringLiteral("dayNames")).toList().size() - 1;
        QCOMPARE(cal.GetDateOfLunar(2077, lastMonth.value(QStringLiteral("month")).toInt(),
                                    lastMonth.value(QStringLiteral("leap")).toBool(), lastDay),
                 QDate(2077, 12, 31));
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::GetLunarMonthsOfYear()-->>lunar year out of range: 2078");
        QVERIFY(cal.GetLunarMonthsOfYear(2078).isEmpty());
    }

    // Every navigable day read as a lunar date and back.
    void everyNavigableDayThroughTheLunarWheels()
    {
        CCalendar cal;
        for (QDate d(2015, 1, 1); d <= QDate(2077, 12, 31); d = d.addDays(1)) {
            const QVariantMap l = cal.GetLunarOfDate(d);
            const LunarRepeatOracle::Position p = lunarOf(d);
            // The lunar year of a January day is the one before: 1 January 2015 must answer 2014.
            QCOMPARE(l.value(QStringLiteral("year")).toInt(), p.year);
            QCOMPARE(l.value(QStringLiteral("month")).toInt(), p.display);
            QCOMPARE(l.value(QStringLiteral("leap")).toBool(), p.leap);
            QCOMPARE(l.value(QStringLiteral("day")).toInt(), p.day);
            // The way back starts from the rule's own numbers, so the two directions are checked
            // separately and cannot hide a shared error by cancelling out.
            const QDate back = cal.GetDateOfLunar(p.year, p.display, p.leap, p.day);
            if (back != d)
                QFAIL(qPrintable(d.toString(Qt::ISODate) + QStringLiteral(" comes back as ")
                                 + back.toString(Qt::ISODate)));
        }
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::GetLunarOfDate()-->>no lunar date for this day");
        QVERIFY(cal.GetLunarOfDate(QDate()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLunarText)
#include "tst_lunartext.moc"
