/*
 * Checks the texts and marks of a single calendar day cell against label tables written out here a
 * second time. The static tables of CDateItem are compared entry by entry, then chosen dates are
 * put through setShowingDate() and the description methods, and finally every day of a scan over
 * more than 60 years is tested for consistency with its neighbours. Two facts shape the tests:
 * lunarTextCount tells how many of the two labels are valid, and a cell's marks are independent of
 * its date. The scan takes its expected leap months from ChineseCalendarDB.
 */
#include "CDateItem.h"
#include "ChineseCalendarDB.h"
#include "ChineseDate.h"
#include "MemberOrder.h"
#include "SolarDate.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Kept outside the entry tables because it has no fixed lunar date: the twelfth month ends on day
// 29 or day 30. It falls on day 30 on 9 February 2024 and on day 29 on 28 January 2025, so a table
// by month and day cannot hold it.
const QString kEve = QStringLiteral("除夕");

// Chinese numerals as written in day and month names, built independently
// of the cell's tables.
QString digit(int n)
{
    // Valid for 1 to 10, with 10 giving 十. Each numeral is one QChar, so the position in the
    // string is simply n - 1; for 11 the result would be empty, which is why callers split larger
    // numbers first.
    static const QString d = QStringLiteral("一二三四五六七八九十");
    return d.mid(n - 1, 1);
}

// Covers 1 to 30 with four patterns and two exceptions: 9 gives 初九, 15 gives 十五, 23 gives 廿三,
// while 20 and 30 have names of their own. The scan below also uses it in reverse, to find the day
// number for a text shown by the cell.
QString lunarDayName(int n)
{
    if (n <= 10)
        return QStringLiteral("初") + digit(n);
    if (n < 20)
        return QStringLiteral("十") + digit(n - 10);
    if (n == 20)
        return QStringLiteral("二十");
    if (n < 30)
        return QStringLiteral("廿") + digit(n - 20);
    return QStringLiteral("三十");
}

// One label with the dates it may appear on. The index is both the position of the text in
// festivalShowTextAry and the value stored in the date tables; month and days count from 1. A
// festival has one day, whereas a solar term lists the days between which it moves from year to
// year.
struct Entry
{
    int index;
    const char *text;
    int month;
    QVector<int> days;
};

// The festival and solar-term dates of the day cell, one line per label.
const QVector<Entry> kSolarEntries = {
    {1, "小寒", 1, {5, 6, 7}},     {2, "大寒", 1, {19, 20, 21}},  {3, "立春", 2, {3, 4, 5}},
    {4, "雨水", 2, {18, 19, 20}},  {5, "惊蛰", 3, {5, 6, 7}},     {6, "春分", 3, {20, 21, 22}},
    {7, "清明节", 4, {4, 5, 6}},   {8, "谷雨", 4, {19, 20, 21}},  {9, "立夏", 5, {5, 6, 7}},
    {10, "小满", 5, {20, 21, 22}}, {11, "芒种", 6, {5, 6, 7}},    {12, "夏至", 6, {20, 21, 22}},
    {13, "小暑", 7, {6, 7, 8}},    {14, "大暑", 7, {22, 23, 24}}, {15, "立秋", 8, {7, 8, 9}},
    {16, "处暑", 8, {22, 23, 24}}, {17, "白露", 9, {7, 8, 9}},    {18, "秋分", 9, {22, 23, 24}},
    {19, "寒露", 10, {7, 8, 9}},   {20, "霜降", 10, {23, 24}},    {21, "立冬", 11, {7, 8}},
    {22, "小雪", 11, {21, 22, 23}}, {23, "大雪", 12, {6, 7, 8}},  {24, "冬至", 12, {21, 22, 23}},
    {25, "元旦", 1, {1}},   {26, "妇女节", 3, {8}},  {27, "劳动节", 5, {1}},  {28, "青年节", 5, {4}},
    {29, "儿童节", 6, {1}}, {30, "建党节", 7, {1}},  {31, "建军节", 8, {1}},  {32, "教师节", 9, {10}},
    {33, "国庆节", 10, {1}}, {34, "圣诞节", 12, {25}}, {35, "情人节", 2, {14}},
};
// Months and days here are those of the lunar year. The indexes continue after the Gregorian ones,
// because both kinds share a single table of texts.
const QVector<Entry> kLunarEntries = {
    {36, "春节", 1, {1}}, {37, "元宵节", 1, {15}}, {38, "端午节", 5, {5}},
    {39, "中秋节", 8, {15}}, {40, "重阳节", 9, {9}},
};

QString gregorianFestival(const QDate &d)
{
    for (const Entry &e : kSolarEntries) {
        // Entries 1 to 24 are solar terms, whose days are only possible ones, so they are passed
        // over. For 4 April the result is therefore empty although 清明节 lists that day; for 14
        // February it is 情人节.
        if (e.index > 24 && e.month == d.month() && e.days.contains(d.day()))
            return QString::fromUtf8(e.text);
    }
    return QString();
}

QDate toQDate(const SolarDate &d)
{
    return QDate(d.GetYear(), d.GetMonth(), d.GetDay());
}

} // namespace

class TestCDateItem : public QObject
{
    Q_OBJECT
private slots:
    void interfaceForPages()
    {
        const QMetaObject &mo = CDateItem::staticMetaObject;
        // Starts at propertyOffset() to leave out what is inherited from QObject, since objectName
        // is writable and would fail the check. Pages can thus change a cell only through its
        // methods.
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
            QVERIFY2(!mo.property(i).isWritable(), mo.property(i).name());
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Property,
                                {"solarText", "lunarText", "lunarText2", "lunarTextCount", "isDateInShowingMon",
                                 "isToday", "isFestival", "isSelected", "isDateHasEvt"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Signal,
                                {"showingDateChanged()", "isTodayChanged()", "isSelectedChanged()",
                                 "isDateHasEvtChanged()"});
        // The listed members in their order; the solar term of the day panel after them.
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Invokable,
                                {"setShowingDate(QDate,int)", "setSelected(bool)", "getShowingDate()",
                                 "GetSelectedDateLunar(QDate)", "GetSelectedDateSolarTerm(QDate)"});
    }

    void textTables()
    {
        // The name tables start at 0 while days and months start at 1, hence n - 1. Month 11 is
        // put together as 十, 一 and 月.
        for (int n = 1; n <= 30; ++n)
            QCOMPARE(CDateItem::lunarShowTextAry[n - 1], lunarDayName(n));
        for (int n = 1; n <= 12; ++n)
            QCOMPARE(CDateItem::ArrayMonthsText[n - 1], (n <= 10 ? digit(n) : QStringLiteral("十") + digit(n - 10))
                                                            + QStringLiteral("月"));
        // Index 0 has to stay empty because 0 is the value of a day without an entry in the date
        // tables; the labels themselves begin at 1.
        QVERIFY(CDateItem::festivalShowTextAry[0].isEmpty());
        for (const auto *list : {&kSolarEntries, &kLunarEntries}) {
            for (const Entry &e : *list)
                QCOMPARE(CDateItem::festivalShowTextAry[e.index], QString::fromUtf8(e.text));
        }
    }

    void dateTables_data()
    {
        QTest::addColumn<bool>("lunar");
        QTest::newRow("Gregorian month and day") << false;
        QTest::newRow("lunar month and day") << true;
    }

    void dateTables()
    {
        QFETCH(bool, lunar);
        // Starts out as all zeros, so the comparison also catches a value in the cell's table on a
        // day that should have none. No two entries of a list share a day, so the order in which
        // they are filled in does not matter. 清明节, for example, puts 7 into row 3, columns 3 to 5.
        int expected[12][31] = {};
        for (const Entry &e : lunar ? kLunarEntries : kSolarEntries) {
            for (int day : e.days)
                expected[e.month - 1][day - 1] = e.index;
        }
        const int(*table)[31] = lunar ? CDateItem::lunarFestivalAry : CDateItem::solarFestivalOrTermAry;
        for (int m = 0; m < 12; ++m) {
            for (int d = 0; d < 31; ++d) {
                // Compared by hand instead of with QCOMPARE, so that the message can name the
                // month and day at fault, converted back to counting from 1.
                if (table[m][d] != expected[m][d])
                    QFAIL(qPrintable(QStringLiteral("month %1 day %2: %3, expected %4")
                                         .arg(m + 1).arg(d + 1).arg(table[m][d]).arg(expected[m][d])));
            }
        }
    }

    void labels_data()
    {
        // A count of 0 normally goes with the plain lunar day name in lunarText and no festival
        // mark; 1 or 2 say how many festival labels are valid. The description column follows the
        // same split: festival labels when there are any, otherwise 农历 with month and day.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("lunarText");
        QTest::addColumn<QString>("lunarText2");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("festival");
        QTest::addColumn<QString>("description");

        const QString none;
        QTest::newRow("lunar new year") << QDate(2024, 2, 10) << "春节" << none << 1 << true << "春节 ";
        QTest::newRow("lantern festival") << QDate(2024, 2, 24) << "元宵节" << none << 1 << true << "元宵节 ";
        QTest::newRow("eve, 13-month year") << QDate(2024, 2, 9) << kEve << none << 1 << true << "除夕 ";
        QTest::newRow("eve, 29-day twelfth month") << QDate(2025, 1, 28) << kEve << none << 1 << true << "除夕 ";
        QTest::newRow("eve, leap month after 11") << QDate(2034, 2, 18) << kEve << none << 1 << true << "除夕 ";
        QTest::newRow("day 29 of a 30-day twelfth month") << QDate(2024, 2, 8) << "廿九" << none << 0 << false
                                                          << "农历十二月廿九";
        QTest::newRow("national day on mid-autumn") << QDate(2020, 10, 1) << "国庆节" << "中秋节" << 2 << true
                                                    << "国庆节 中秋节";
        // The Gregorian label comes first and the lunar one second, also when the lunar one is 除夕,
        // which comes from no table.
        QTest::newRow("valentine on eve") << QDate(2037, 2, 14) << "情人节" << kEve << 2 << true << "情人节 除夕";
        QTest::newRow("children's day on dragon boat") << QDate(2033, 6, 1) << "儿童节" << "端午节" << 2 << true
                                                       << "儿童节 端午节";
        QTest::newRow("Gregorian festival alone") << QDate(2025, 1, 1) << "元旦" << none << 1 << true << "元旦 ";
        QTest::newRow("mid-autumn alone") << QDate(2024, 9, 17) << "中秋节" << none << 1 << true << "中秋节 ";
        QTest::newRow("double ninth") << QDate(2024, 10, 11) << "重阳节" << none << 1 << true << "重阳节 ";
        QTest::newRow("qingming term day") << QDate(2024, 4, 4) << "清明节" << none << 1 << true << "清明节 ";
        // The table allows 4 to 6 April for 清明节, but the term day of the year decides. In 2024
        // that is the 4th, so the 5th gets an ordinary day name, while in 2023 the 5th is the
        // right day.
        QTest::newRow("qingming window, not the term day") << QDate(2024, 4, 5) << "廿七" << none << 0 << false
                                                           << "农历二月廿七";
        QTest::newRow("qingming on the 5th in 2023") << QDate(2023, 4, 5) << "清明节" << none << 1 << true
                                                     << "清明节 ";
        // The date table has an entry for 冬至 on this day, and still the cell shows the lunar day
        // name: of the 24 terms only 清明节 becomes a label.
        QTest::newRow("winter solstice day, no term label") << QDate(2024, 12, 21) << "廿一" << none << 0 << false
                                                            << "农历十一月廿一";
        QTest::newRow("lunar day 30") << QDate(2024, 4, 8) << "三十" << none << 0 << false << "农历二月三十";
        // A leap month is told apart in the description, and keeps no festival.
        QTest::newRow("first of leap month after 2") << QDate(2023, 3, 22) << "初一" << none << 0 << false
                                                     << "农历闰二月初一";
        QTest::newRow("first of month 2 before the leap") << QDate(2023, 2, 20) << "初一" << none << 0 << false
                                                          << "农历二月初一";
        QTest::newRow("first of month 11 before the leap") << QDate(2033, 11, 22) << "初一" << none << 0 << false
                                                           << "农历十一月初一";
        QTest::newRow("first of leap month after 11") << QDate(2033, 12, 22) << "初一" << none << 0 << false
                                                      << "农历闰十一月初一";
        QTest::newRow("dragon boat") << QDate(2028, 5, 28) << "端午节" << none << 1 << true << "端午节 ";
        // Lunar 5/5 occurs twice in 2028. The regular fifth month has its festival on 28 May, and
        // the same day of the leap month, 27 June, is an ordinary day.
        QTest::newRow("day 5 of leap month 5") << QDate(2028, 6, 27) << "初五" << none << 0 << false
                                               << "农历闰五月初五";
        QTest::newRow("mid-autumn 2052") << QDate(2052, 9, 7) << "中秋节" << none << 1 << true << "中秋节 ";
        QTest::newRow("day 15 of leap month 8") << QDate(2052, 10, 7) << "十五" << none << 0 << false
                                                << "农历闰八月十五";
        QTest::newRow("first convertible day") << QDate(1901, 12, 19) << "初九" << none << 0 << false
                                               << "农历十一月初九";
        // The day after this one cannot be converted any more, so recognising 除夕 must not depend
        // on a successful conversion of the following day.
        QTest::newRow("last convertible day is an eve") << QDate(2079, 2, 1) << kEve << none << 1 << true
                                                        << "除夕 ";

        // Outside the convertible range: Gregorian labels only, no description.
        QTest::newRow("day before the range") << QDate(1901, 12, 18) << none << none << 0 << false << none;
        QTest::newRow("day after the range") << QDate(2079, 2, 2) << none << none << 0 << false << none;
        QTest::newRow("new year's day before the range") << QDate(1901, 1, 1) << "元旦" << none << 1 << true << none;
        QTest::newRow("national day after the range") << QDate(2079, 10, 1) << "国庆节" << none << 1 << true << none;
        // Solar terms and lunar conversion have separate ranges. This day has a term but no lunar
        // date, so it gets its label and no description. In 1900 and 2081, within the same window
        // of days, no term is available and the cell remains without a label.
        QTest::newRow("qingming day before the range") << QDate(1901, 4, 5) << "清明节" << none << 1 << true << none;
        QTest::newRow("qingming window, year without terms") << QDate(2081, 4, 5) << none << none << 0 << false
                                                             << none;
        QTest::newRow("qingming window, long before") << QDate(1900, 4, 5) << none << none << 0 << false << none;
        QTest::newRow("year one") << QDate(1, 1, 2) << none << none << 0 << false << none;
        // QDate accepts years before 1 as valid dates, so this takes the ordinary path with
        // nothing to look up, not the one for invalid dates.
        QTest::newRow("before year one") << QDate(-44, 3, 15) << none << none << 0 << false << none;
    }

    void labels()
    {
        QFETCH(QDate, date);
        QFETCH(QString, lunarText);
        QFETCH(QString, lunarText2);
        QFETCH(int, count);
        QFETCH(bool, festival);
        QFETCH(QString, description);

        CDateItem cell;
        QSignalSpy changed(&cell, &CDateItem::showingDateChanged);
        // Passing the date's own month makes every row count as lying in the month shown, also
        // those whose labels are empty. The case of a foreign month is tested separately further
        // down.
        cell.setShowingDate(date, date.month());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cell.getShowingDate(), date);
        QCOMPARE(cell.getSolarText(), QString::number(date.day()));
        QCOMPARE(cell.getLunarText(), lunarText);
        QCOMPARE(cell.getLunarText2(), lunarText2);
        QCOMPARE(cell.getLunarTextCount(), count);
        QCOMPARE(cell.getIsFestival(), festival);
        QVERIFY(cell.getIsDateInShowingMon());
        // Asked with the same date the cell shows, so label and description are compared for one
        // day. The description has to be right even when the cell has no text for the day, as in
        // the rows outside the convertible range.
        QCOMPARE(cell.GetSelectedDateLunar(date), description);
        // QML reads the same through the properties.
        QCOMPARE(cell.property("lunarText").toString(), lunarText);
        QCOMPARE(cell.property("lunarTextCount").toInt(), count);
    }

    void invalidDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("null") << QDate();
        QTest::newRow("30 February") << QDate(2024, 2, 30);
    }

    void invalidDate()
    {
        QFETCH(QDate, date);
        CDateItem cell;
        // Filled first with a day that has two labels and lies in the month shown. On a new cell
        // the checks for empty texts would pass even if an invalid date were simply ignored.
        cell.setShowingDate(QDate(2020, 10, 1), 10);
        QSignalSpy changed(&cell, &CDateItem::showingDateChanged);
        QTest::ignoreMessage(QtDebugMsg, "CDateItem::setShowingDate()-->>invalid date, the cell shows nothing");
        cell.setShowingDate(date, 10);
        QCOMPARE(changed.count(), 1);
        QVERIFY(cell.getSolarText().isEmpty());
        QVERIFY(cell.getLunarText().isEmpty());
        // An invalid date clears the second label too. A valid date with fewer than two labels
        // leaves the old one in place, as the next test shows.
        QVERIFY(cell.getLunarText2().isEmpty());
        QCOMPARE(cell.getLunarTextCount(), 0);
        QVERIFY(!cell.getIsFestival());
        QVERIFY(!cell.getIsDateInShowingMon());

        QTest::ignoreMessage(QtDebugMsg, "CDateItem::GetSelectedDateLunar()-->>invalid date, no description");
        QCOMPARE(cell.GetSelectedDateLunar(date), QString());
    }

    void secondLabelKeptAfterOneLabelDate()
    {
        CDateItem cell;
        cell.setShowingDate(QDate(2020, 10, 1), 10);
        QCOMPARE(cell.getLunarTextCount(), 2);
        cell.setShowingDate(QDate(2024, 2, 10), 2);
        QCOMPARE(cell.getLunarText(), QStringLiteral("春节"));
        QCOMPARE(cell.getLunarTextCount(), 1);
        // The second text is left over from 1 October 2020. It means something only while the
        // count is 2, so whoever displays it has to look at lunarTextCount first.
        QCOMPARE(cell.getLunarText2(), QStringLiteral("中秋节"));
        cell.setShowingDate(QDate(2024, 4, 5), 4);
        QCOMPARE(cell.getLunarTextCount(), 0);
        QCOMPARE(cell.getLunarText2(), QStringLiteral("中秋节"));
    }

    void inShowingMonthComparesMonthOnly_data()
    {
        // The year is ignored: 5 March 2019 counts as lying in month 3 whichever March is on
        // display. That is sufficient for a grid of six weeks, which cannot hold the same month
        // twice. Month 0 is not rejected; it just matches no date.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("showingMon");
        QTest::addColumn<bool>("inMonth");
        QTest::newRow("February in March") << QDate(2024, 2, 5) << 3 << false;
        QTest::newRow("February in February") << QDate(2024, 2, 5) << 2 << true;
        QTest::newRow("another year, same month") << QDate(2019, 3, 5) << 3 << true;
        QTest::newRow("nonsense month") << QDate(2024, 2, 5) << 0 << false;
    }

    void inShowingMonthComparesMonthOnly()
    {
        QFETCH(QDate, date);
        QFETCH(int, showingMon);
        QFETCH(bool, inMonth);
        CDateItem cell;
        cell.setShowingDate(date, showingMon);
        QCOMPARE(cell.getIsDateInShowingMon(), inMonth);
        QCOMPARE(cell.getSolarText(), QStringLiteral("5"));
    }

    void flagSettersEmitRules()
    {
        CDateItem cell;
        QSignalSpy shown(&cell, &CDateItem::showingDateChanged);
        QSignalSpy today(&cell, &CDateItem::isTodayChanged);
        QSignalSpy selected(&cell, &CDateItem::isSelectedChanged);
        QSignalSpy hasEvt(&cell, &CDateItem::isDateHasEvtChanged);

        // Two setters signal on each call, even when the value stays the same, whereas
        // setIsDateHasEvt() signals only a change. The first call with false is therefore silent,
        // as the mark starts out false, and of two calls with true just one is counted.
        cell.setSelected(true);
        cell.setSelected(true);
        QCOMPARE(selected.count(), 2);
        QVERIFY(cell.getIsSelected());

        cell.setIsToday(true);
        cell.setIsToday(true);
        QCOMPARE(today.count(), 2);
        QVERIFY(cell.getIsToday());

        cell.setIsDateHasEvt(false);
        QCOMPARE(hasEvt.count(), 0);
        cell.setIsDateHasEvt(true);
        cell.setIsDateHasEvt(true);
        QCOMPARE(hasEvt.count(), 1);
        cell.setIsDateHasEvt(false);
        QCOMPARE(hasEvt.count(), 2);

        // A new date rewrites texts only; the marks stay as they were set.
        cell.setIsDateHasEvt(true);
        // The third hasEvt signal comes from setting the mark again just before, not from the new
        // date. After a change of date the marks still describe the day shown earlier, and the
        // caller has to set them anew.
        cell.setShowingDate(QDate(2024, 2, 10), 2);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(today.count(), 2);
        QCOMPARE(selected.count(), 2);
        QCOMPARE(hasEvt.count(), 3);
        QVERIFY(cell.getIsDateHasEvt() && cell.getIsSelected() && cell.getIsToday());
    }

    void descriptionLeavesCellAlone()
    {
        CDateItem cell;
        cell.setShowingDate(QDate(2024, 4, 5), 4);
        QSignalSpy shown(&cell, &CDateItem::showingDateChanged);
        // Uses a date with two labels while the cell shows one with none, so any value written
        // into the cell by the description would be seen in the count or in the second text.
        QCOMPARE(cell.GetSelectedDateLunar(QDate(2020, 10, 1)), QStringLiteral("国庆节 中秋节"));
        QCOMPARE(shown.count(), 0);
        QCOMPARE(cell.getShowingDate(), QDate(2024, 4, 5));
        QCOMPARE(cell.getLunarText(), QStringLiteral("廿七"));
        QCOMPARE(cell.getLunarTextCount(), 0);
        QVERIFY(cell.getLunarText2().isEmpty());
        QVERIFY(!cell.getIsFestival());
    }

    void solarTermOfTheDay_data()
    {
        // An empty term stands for a day without one. 5 April 2024 lies within the days possible
        // for 清明节 but is not the term day, and 2081 has no term data at all. 21 December 2024
        // answers 冬至 here, although the cell does not show it as a label.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("term");
        QTest::newRow("start of spring 2024") << QDate(2024, 2, 4) << "立春";
        QTest::newRow("start of spring 2025") << QDate(2025, 2, 3) << "立春";
        QTest::newRow("qingming 2024") << QDate(2024, 4, 4) << "清明节";
        QTest::newRow("qingming 2023") << QDate(2023, 4, 5) << "清明节";
        QTest::newRow("the day after qingming") << QDate(2024, 4, 5) << "";
        QTest::newRow("winter solstice 2024") << QDate(2024, 12, 21) << "冬至";
        QTest::newRow("minor cold 2025") << QDate(2025, 1, 5) << "小寒";
        QTest::newRow("no term") << QDate(2024, 3, 15) << "";
        QTest::newRow("year without terms") << QDate(2081, 2, 4) << "";
        QTest::newRow("year one") << QDate(1, 1, 5) << "";
    }

    void solarTermOfTheDay()
    {
        QFETCH(QDate, date);
        QFETCH(QString, term);
        CDateItem cell;
        QCOMPARE(cell.GetSelectedDateSolarTerm(date), term);
        // The cell keeps its labels: only 清明 is one.
        cell.setShowingDate(date, date.month());
        // Without the test for an empty term, 4 February 2081 would fail: the cell's label is
        // empty there as well, so both sides would be equal although the term is not 清明节.
        if (!term.isEmpty())
            QCOMPARE(cell.getLunarText() == term, term == QStringLiteral("清明节"));
        QTest::ignoreMessage(QtDebugMsg, "CDateItem::GetSelectedDateSolarTerm()-->>invalid date, no term");
        QCOMPARE(cell.GetSelectedDateSolarTerm(QDate()), QString());
    }

    // All 24 terms each year of the navigable range, in their order, each
    // in its window of days.
    void solarTermsOfEveryYear()
    {
        CDateItem cell;
        QList<QDate> outsideWindow;
        for (int y = 2015; y <= 2077; ++y) {
            int next = 0;
            // Walks through all days and not only the likely ones, so a term reported on a wrong
            // day breaks the sequence. The loop ends when the date passes into the next year.
            for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
                const QString term = cell.GetSelectedDateSolarTerm(d);
                if (term.isEmpty())
                    continue;
                // Entries 1 to 24 stand in the order of the year, from 小寒 in January to 冬至 in
                // December, so the position in the list is the term expected next. Without this
                // check a 25th term would be compared with 元旦, the first entry that is not a term.
                QVERIFY2(next < 24, qPrintable(d.toString(Qt::ISODate)));
                const Entry &e = kSolarEntries.at(next++);
                QCOMPARE(term, QString::fromUtf8(e.text));
                // The cells' windows miss a few term days by one (霜降 on 22
                // October in 2052 and later leap years); the cells show 清明 only.
                QVERIFY2(d.month() == e.month && d.day() >= e.days.first() - 1 && d.day() <= e.days.last() + 1,
                         qPrintable(d.toString(Qt::ISODate)));
                // Days beside their window are collected and judged after the loop. They do no
                // harm for terms the cells never show, but a day in April would matter, because
                // the cells look for 清明节 only within its window.
                if (!e.days.contains(d.day()))
                    outsideWindow << d;
            }
            QCOMPARE(next, 24);
        }
        for (const QDate &d : outsideWindow)
            QVERIFY2(d.month() != 4, qPrintable(d.toString(Qt::ISODate))); // 清明 keeps to its window
    }

    // Every day a month grid can show: labels follow the calendar's rules.
    void wholeNavigableRange()
    {
        const QDate first(2014, 12, 28); // grid start of January 2015
        const QDate last(2078, 1, 7);    // grid end of December 2077
        QStringList monthNames;
        for (int n = 1; n <= 12; ++n)
            monthNames << (n <= 10 ? digit(n) : QStringLiteral("十") + digit(n - 10)) + QStringLiteral("月");

        CDateItem cell;
        // Zero means that the previous date showed a festival, or that there was none. The cell
        // tells no day number then, so the check of the sequence pauses for one day.
        int prevDay = 0; // lunar day of the previous date if it showed its name
        QString prevMonth;
        // Sorted by Gregorian year because each lunar festival has to fall exactly once into every
        // full year of the scan. Second labels are counted as well, so 中秋节 on 1 October 2020 is
        // not lost behind 国庆节.
        QHash<QString, QHash<int, int>> perYear; // label -> Gregorian year -> count
        QList<QDate> leapStarts;

        for (QDate d = first; d <= last; d = d.addDays(1)) {
            cell.setShowingDate(d, d.month());
            const int count = cell.getLunarTextCount();
            const QString text = cell.getLunarText();
            // Read only with a count of 2, since the cell keeps the second label of an earlier
            // date otherwise.
            const QString text2 = count == 2 ? cell.getLunarText2() : QString();
            const QByteArray where = d.toString(Qt::ISODate).toLatin1();
            QVERIFY2(count >= 0 && count <= 2, where);
            QVERIFY2(cell.getIsFestival() == (count > 0), where);

            const QString greg = gregorianFestival(d);
            if (!greg.isEmpty())
                QVERIFY2(text == greg, where);

            const QString description = cell.GetSelectedDateLunar(d);
            int day = 0;
            QString month;
            if (count == 0) {
                // Turns the text back into a day number by trying all thirty names. They are all
                // different, and the loop stops at the first match; a text that is no day name
                // leaves 0 and fails the next check.
                for (int n = 1; n <= 30 && !day; ++n)
                    day = lunarDayName(n) == text ? n : 0;
                QVERIFY2(day > 0, where);
                // A lunar month has 29 or 30 days, so a day follows its predecessor by one or
                // returns to 1 after 29 or 30. Anything else would mean a gap between two months
                // or an overlap.
                if (prevDay > 0)
                    QVERIFY2(day == prevDay + 1 || (day == 1 && prevDay >= 29), where);
                QVERIFY2(description.startsWith(QStringLiteral("农历")) && description.endsWith(text), where);
                // Cuts out what stands between the two characters 农历 and the day name. For
                // 农历闰二月初一, seven characters long, that is 7 - 2 - 2 = 3 characters from position
                // 2: 闰二月.
                month = description.mid(2, description.size() - 2 - text.size());
                const bool leap = month.startsWith(QStringLiteral("闰"));
                QVERIFY2(monthNames.contains(leap ? month.mid(1) : month), where);
                // Within a month the name must not change from one day to the next. After a
                // festival day prevMonth is empty, and there is nothing to compare with.
                if (day > 1 && !prevMonth.isEmpty())
                    QVERIFY2(month == prevMonth, where);
                // A leap month follows the regular month of its number.
                if (leap && day == 1 && !prevMonth.isEmpty())
                    QVERIFY2(QStringLiteral("闰") + prevMonth == month, where);
                if (leap && day == 1)
                    leapStarts << d;
            } else {
                // With a single label text2 is empty and the expected description ends in a space,
                // exactly as the cell produces it.
                QVERIFY2(description == text + QLatin1Char(' ') + text2, where);
                perYear[text][d.year()]++;
                if (count == 2)
                    perYear[text2][d.year()]++;
            }
            prevDay = day;
            prevMonth = month;

            if (text == QStringLiteral("春节")) {
                // Accepts the label in either place, because a Gregorian festival takes the first
                // one: on 14 February 2037 除夕 stands behind 情人节.
                const auto shows = [&cell](const QString &label) {
                    return cell.getLunarText() == label
                        || (cell.getLunarTextCount() == 2 && cell.getLunarText2() == label);
                };
                // The cell is reused for the neighbouring days, which is possible because label,
                // count and description were copied beforehand and the next round sets a new date.
                // Month 0 is passed as the in-month flag is not looked at. The fifteenth day of
                // the month is 14 days after the first.
                cell.setShowingDate(d.addDays(-1), 0);
                QVERIFY2(shows(kEve), where);
                cell.setShowingDate(d.addDays(14), 0);
                QVERIFY2(shows(QStringLiteral("元宵节")), where);
            }
            if (text == QStringLiteral("清明节"))
                QVERIFY2(d.month() == 4 && d.day() >= 4 && d.day() <= 6, where);
        }

        // Lunar festivals once a year, also where a leap month repeats their
        // month (leap 5 in 2028, 2039, 2047, 2066; leap 8 in 2052, 2071).
        for (int y = 2015; y <= 2077; ++y) {
            // Only whole years are examined; the few days of 2014 and 2078 in the scan would lack
            // most of these festivals. A label that never appeared counts as 0 and fails like a
            // doubled one.
            const QByteArray year = QByteArray::number(y);
            for (const char *once : {"春节", "元宵节", "除夕", "清明节", "端午节", "中秋节", "重阳节"})
                QVERIFY2(perYear[QString::fromUtf8(once)].value(y) == 1, year + " " + once);
        }
        // One leap month in each lunar year that has one, on the day the
        // tables give.
        QList<QDate> expectedLeapStarts;
        // Begins with lunar year 2014, because a lunar year runs on into the following Gregorian
        // one and its last months still reach into the scan. Starts outside the scanned days are
        // dropped below.
        for (int y = 2014; y <= 2077; ++y) {
            const int leap = ChineseCalendarDB::GetLeapMonth(y);
            if (leap > 0) {
                // Months are addressed by position, and the leap month has the position after the
                // regular month of its number. In 2023 leap month 2 is position 3, whose first day
                // is 22 March.
                const QDate start = toQDate(ChineseDate(y, leap + 1, 1).ToSolarDate());
                if (start > first && start <= last)
                    expectedLeapStarts << start;
            }
        }
        // The lists are compared in order and length, so a missing leap month, an additional one
        // or one starting a day off would all fail here.
        QCOMPARE(leapStarts, expectedLeapStarts);
    }
};

// The cell can be tested without a display, since its texts and marks are plain properties; a
// QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCDateItem)
#include "tst_cdateitem.moc"
