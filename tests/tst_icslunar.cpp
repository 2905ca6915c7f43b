// The lunar repeats as written to a file (RRULE:RSCALE=CHINESE, RFC 7529),
// expanded by libical's own engine (ICU's Chinese calendar), fall on the
// days of the store's lunar engine from 2015 to 2077, apart from the months
// that ICU itself begins a day away from the published calendar.
//
// libical gives an RSCALE instance twice now and then (2028-02-09 for lunar
// 1-15; the month after each leap month for a monthly rule): a repeat of the
// instance just given is not a day of its own and is passed over. The
// import never expands a lunar rule through libical.
#include "CIcsMapping.h"
#include "CIcsRuleMapping.h"
#include "CRepeatRule.h"
#include "LunarDay.h"

#include <QtTest>

#include <memory>

namespace {

const QDate kFrom(2015, 1, 1);
const QDate kTo(2077, 12, 31);

// The lunar months 2015-2077 whose first day ICU's Chinese calendar puts a
// day away from the tables, which follow the published calendar: ours
// first, ICU's second.
struct MonthApart {
    QDate ours;
    QDate icu;
    const char *name;
};
const MonthApart kIcuApart[] = {
    {QDate(2018, 11, 7), QDate(2018, 11, 8), "2018 lunar 10"},
    {QDate(2027, 2, 6), QDate(2027, 2, 7), "2027 lunar 1"},
    {QDate(2030, 2, 2), QDate(2030, 2, 3), "2030 lunar 1"},
    {QDate(2070, 3, 12), QDate(2070, 3, 11), "2070 lunar 2"},
};

// Whether day lies in a month of the table, or the day ICU moves into or out of it.
bool inMonthApart(const QDate &day)
{
    for (const MonthApart &m : kIcuApart) {
        LunarDay l;
        if (!LunarDay::of(m.ours, l))
            continue;
        const QDate first = std::min(m.ours, m.icu);
        const QDate last = m.ours.addDays(l.monthDays);
        if (day >= first && day <= last)
            return true;
        // the month before ends where the moved first day begins
        if (day == m.ours.addDays(-1) || day == m.icu.addDays(-1))
            return true;
    }
    return false;
}

QList<QDate> libicalDays(const QString &rrule, const QDate &start)
{
    QList<QDate> out;
    icalproperty *p = icalproperty_new_from_string(("RRULE:" + rrule).toUtf8().constData());
    if (!p)
        return out;
    const icalrecurrencetype rule = icalproperty_get_rrule(p);
    icaltimetype dt = icaltime_null_date();
    dt.year = start.year();
    dt.month = start.month();
    dt.day = start.day();
    icalrecur_iterator *it = icalrecur_iterator_new(rule, dt);
    if (it) {
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
            const QDate d(t.year, t.month, t.day);
            if (d > kTo)
                break;
            if (out.isEmpty() || out.last() != d)
                out.append(d);
        }
        icalrecur_iterator_free(it);
    }
    icalproperty_free(p);
    return out;
}

QList<QDate> engineDays(int kind, const QDate &start)
{
    QList<QDate> out;
    CRepeatRule(kind, start).forEachDayBetween(start, kTo, [&out](const QDate &d) { out.append(d); });
    return out;
}

// libical 3.0.16 takes BYMONTH=nL;SKIP=BACKWARD, in a year whose leap month
// comes before month n, to the month before n: a day of such a year is
// apart for a leap-month rule. The store (and RFC 7529) take it to month n.
bool inYearWithEarlierLeap(const QDate &day, int leapMonth)
{
    LunarDay l;
    if (!LunarDay::of(day, l))
        return false;
    const int leap = LunarDay::leapPosition(l.year - LunarDay::kFirstYear);
    return leap > 0 && leap < leapMonth;
}

} // namespace

class TstIcsLunar : public QObject
{
    Q_OBJECT

private slots:
    // libical's expansion costs milliseconds an instance (ICU), so a few
    // rules that between them meet every lunar month of 2015-2077: monthly
    // on days 1, 15 and 30 (every month start, and day 30 falling back to 29
    // in every short month), yearly in a regular month, on day 30, and in a
    // leap month.
    void libicalAgreesWithTheEngine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        QTest::newRow("monthly day 1 from 2015-02-19") << 5 << QDate(2015, 2, 19);
        QTest::newRow("monthly day 15 from 2015-03-05") << 5 << QDate(2015, 3, 5);
        QTest::newRow("monthly day 30 from 2015-03-20") << 5 << QDate(2015, 3, 20);
        QTest::newRow("yearly 8-15 from 2015-09-27") << 6 << QDate(2015, 9, 27);
        QTest::newRow("yearly 12-30 from 2016-02-07") << 6 << QDate(2016, 2, 7);
        QTest::newRow("yearly leap 6-1 from 2017-07-23") << 6 << QDate(2017, 7, 23);
    }
    void libicalAgreesWithTheEngine()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        const QString rrule = CIcsRuleMapping::rruleOf(kind, start);
        QVERIFY(!rrule.isEmpty());
        const QList<QDate> ours = engineDays(kind, start);
        const QList<QDate> theirs = libicalDays(rrule, start);
        QVERIFY(!ours.isEmpty());
        // Compared as sets beside the months ICU has apart.
        QSet<QDate> a(ours.begin(), ours.end());
        QSet<QDate> b(theirs.begin(), theirs.end());
        const QSet<QDate> onlyOurs = a - b;
        const QSet<QDate> onlyTheirs = b - a;
        LunarDay s;
        QVERIFY(LunarDay::of(start, s));
        const auto apart = [&](const QDate &d) {
            return inMonthApart(d) || (kind == 6 && s.leap && inYearWithEarlierLeap(d, s.month));
        };
        for (const QDate &d : onlyOurs)
            QVERIFY2(apart(d), qPrintable(rrule + QStringLiteral(": engine only ") + d.toString(Qt::ISODate)));
        for (const QDate &d : onlyTheirs)
            QVERIFY2(apart(d), qPrintable(rrule + QStringLiteral(": libical only ") + d.toString(Qt::ISODate)));
        // Outside those months every occurrence is there, once.
        QCOMPARE(a.size(), ours.size());
        QCOMPARE(b.size(), theirs.size());
        // A monthly rule meets each month ICU has apart once, and only those.
        if (kind == 5) {
            QCOMPARE(onlyOurs.size(), int(std::size(kIcuApart)));
            QCOMPARE(onlyTheirs.size(), int(std::size(kIcuApart)));
        }
    }

    // The example of the file format's own description.
    void midAutumn()
    {
        const QString rrule = CIcsRuleMapping::rruleOf(6, QDate(2024, 9, 17));
        QCOMPARE(libicalDays(rrule, QDate(2024, 9, 17)).mid(0, 4),
                 (QList<QDate>{QDate(2024, 9, 17), QDate(2025, 10, 6), QDate(2026, 9, 25), QDate(2027, 9, 15)}));
    }
};

QTEST_GUILESS_MAIN(TstIcsLunar)
#include "tst_icslunar.moc"
