/*
 * Pins down how a month calendar keeps its three dates (current, selected, and the first of the
 * month shown) in step with a fixed grid of 42 day cells. Each test runs against a clock frozen at
 * kToday, builds a CCalendar, changes it through one entry point, then reads the cells and the
 * signal counts. Spies records both sides at once: what the calendar announces and how often the
 * grid is redrawn. The order matters throughout: the clock is set before the calendar is built,
 * and spies are attached only after the set-up calls whose signals must not count.
 */
#include "CCalendar.h"
#include "CClock.h"
#include "CDateItem.h"
#include "MemberOrder.h"
#include "LunarRepeatOracle.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <memory>
#include <vector>

namespace {

// A Tuesday in a leap year. March 2024 begins on a Friday, so its grid starts on Sunday 25
// February and today sits in cell 9; the literal dates and cell indexes in the tests below follow
// from this.
const QDate kToday(2024, 3, 5);

// The unchecked cast relies on the list holding nothing but CDateItem objects, which
// constructionReadsTheClock() verifies with qobject_cast. The index must be 0 to 41, as at() does
// not tolerate anything beyond the list.
CDateItem *cell(CCalendar &cal, int i)
{
    return static_cast<CDateItem *>(cal.getDateItemList().at(i));
}

QDate cellDate(CCalendar &cal, int i)
{
    return cell(cal, i)->getShowingDate();
}

// The Sunday on or before the first of the month, by the calendar itself.
QDate gridStart(const QDate &firstOfMonth)
{
    // Steps back at most six days, and none when the first is itself a Sunday. For 1 March 2024, a
    // Friday, five steps lead to 25 February. Going day by day keeps the expected value free of
    // the offset arithmetic a grid would use.
    QDate d = firstOfMonth;
    while (d.dayOfWeek() != Qt::Sunday)
        d = d.addDays(-1);
    return d;
}

// Takes the getter as a member pointer so that one helper serves both the today and the selected
// marks. Dates come back in grid order, so comparing with a one-element list proves two things:
// the right cell carries the mark, and none of the other 41 does.
QList<QDate> marked(CCalendar &cal, bool (CDateItem::*flag)() const)
{
    QList<QDate> dates;
    for (QObject *o : cal.getDateItemList()) {
        auto *item = static_cast<CDateItem *>(o);
        if ((item->*flag)())
            dates << item->getShowingDate();
    }
    return dates;
}

// Counts every signal of the calendar and of its cells.
struct Spies
{
    // Counting begins here, so a test builds this after its set-up calls. The cell spies are held
    // by pointer because a QSignalSpy can be neither copied nor moved into the vector. They stay
    // attached to the cells present now, which works because the calendar keeps the same cells for
    // life (see cellsAreFixed()).
    explicit Spies(CCalendar &cal)
        : showingMon(&cal, &CCalendar::showingMonChanged)
        , selDate(&cal, &CCalendar::selDateChanged)
        , curDate(&cal, &CCalendar::curDateIsChanged)
        , closeList(&cal, &CCalendar::closelistyearandmonthChanged)
    {
        for (QObject *o : cal.getDateItemList())
            cells.emplace_back(new QSignalSpy(static_cast<CDateItem *>(o), &CDateItem::showingDateChanged));
    }

    int calendarSignals() const
    {
        // Zero means that none of the four signals spied above was emitted;
        // toRefreshEvtMonthView() has no spy and does not enter the sum. Cell signals are separate
        // too, so tests check refreshes() beside this value.
        return showingMon.count() + selDate.count() + curDate.count() + closeList.count();
    }
    // Number of grid refreshes seen, as counted by the first cell.
    int refreshes() const { return cells.front()->count(); }

    QSignalSpy showingMon;
    QSignalSpy selDate;
    QSignalSpy curDate;
    QSignalSpy closeList;
    std::vector<std::unique_ptr<QSignalSpy>> cells;
};

} // namespace

class TestCCalendar : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so every
    // CCalendar built in a test finds the same day. The matching cleanup() releases the clock, so
    // that a time moved by one test does not reach the next.
    void init() { CClock::setNow(QDateTime(kToday, QTime(10, 0, 0))); }
    void cleanup() { CClock::reset(); }

    void interfaceForPages()
    {
        // Pages written in QML bind to these members by name, so a renamed member would fail only
        // at run time there. The method strings use the meta-object system's normalised form,
        // without parameter names or spaces, and must be spelled that way to match.
        const QMetaObject &mo = CCalendar::staticMetaObject;
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Property,
                                {"showingMonFriDay", "currentDate", "selectedDate", "closelistyearandmonth"});
        // Pages can read the month shown but have to move it through the invokable methods. An
        // unknown name would give an invalid property, which also counts as not writable, so this
        // line proves something only together with the name list above.
        QVERIFY(!mo.property(mo.indexOfProperty("showingMonFriDay")).isWritable());
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Signal,
                                {"showingMonChanged()", "selDateChanged()", "curDateIsChanged()",
                                 "toRefreshEvtMonthView()", "closelistyearandmonthChanged()"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Slot, {"setCurDate(QDate)"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Invokable,
                                {"setSelDate(QDate)", "goToPreMon()", "goToNxtMon()", "goToCurMon()",
                                 "getCurDateTime()", "getDateItemList()", "SetYear(int)", "SetMonth(int)",
                                 "GetSelectedDateLunar(QDate)", "closeYearandmonthlist()",
                                 "GetSelectedDateSolarTerm(QDate)"});
    }

    // What the pages read instead of numbers of their own: the navigable
    // years as SetYear takes them, and the alert leads the store codes.
    void domainConstantsForThePages()
    {
        CCalendar cal;
        const QMetaObject &mo = CCalendar::staticMetaObject;
        for (const char *name : {"firstYear", "lastYear", "alertMinutes"}) {
            // An unknown name gives index -1 and an invalid QMetaProperty, hence the isValid()
            // test. A constant property has no change signal, so a page may read it once and keep
            // the value.
            const QMetaProperty p = mo.property(mo.indexOfProperty(name));
            QVERIFY2(p.isValid() && p.isConstant() && !p.isWritable(), name);
        }
        QCOMPARE(cal.property("firstYear").toInt(), 2015);
        QCOMPARE(cal.property("lastYear").toInt(), 2077);
        QCOMPARE(cal.property("alertMinutes").toList(), QVariantList({5, 15, 30, 60, 1440}));

        // SetYear() takes an offset from firstYear, not a year: 2077 - 2015 = 62 is the last valid
        // index and 0 the first. If either constant moved without the other end of SetYear()
        // following, one of the two checks here would fail.
        cal.SetYear(cal.property("lastYear").toInt() - cal.property("firstYear").toInt());
        QCOMPARE(cal.getShowingMonFriDay().year(), 2077);
        cal.SetYear(0);
        QCOMPARE(cal.getShowingMonFriDay().year(), 2015);
    }

    void constructionReadsTheClock()
    {
        QObject parent;
        // Owned by the parent object on the stack, which deletes it at the end of the test; an
        // explicit delete is not needed.
        auto *cal = new CCalendar(&parent);
        QCOMPARE(cal->getCurDate(), kToday);
        QCOMPARE(cal->getSelDate(), kToday);
        // The property holds the first day of the month shown, whatever weekday that is. It is a
        // Friday here only because March 2024 begins on one; for September 2024 the grid() test
        // expects Sunday the 1st.
        QCOMPARE(cal->getShowingMonFriDay(), QDate(2024, 3, 1));
        QVERIFY(!cal->getcloselistyearandmonth());
        const QList<QObject *> cells = cal->getDateItemList();
        // Six rows of seven days. Five rows would not do for every month: May 2021 starts on a
        // Saturday and has 31 days, so it needs 6 + 31 = 37 cells.
        QCOMPARE(cells.size(), 42);
        for (QObject *o : cells) {
            QVERIFY(qobject_cast<CDateItem *>(o));
            QCOMPARE(o->parent(), cal);
        }
        QCOMPARE(cellDate(*cal, 0), QDate(2024, 2, 25));
        QCOMPARE(marked(*cal, &CDateItem::getIsToday), QList<QDate>{kToday});
        QCOMPARE(marked(*cal, &CDateItem::getIsSelected), QList<QDate>{kToday});
        QCOMPARE(cal->getCurDateTime(), QDateTime(kToday, QTime(10, 0, 0)));
    }

    void grid_data()
    {
        // The rows cover the extremes of the layout. February 2015 starts on a Sunday and fills
        // exactly 28 cells, leaving 14 for March, while May 2021 has six days of April in front.
        // January 2015 and December 2077 make the grid reach beyond the navigable years on either
        // side.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("firstCell");
        QTest::newRow("March 2024, starts on Friday") << QDate(2024, 3, 5) << QDate(2024, 2, 25);
        QTest::newRow("September 2024, starts on Sunday") << QDate(2024, 9, 17) << QDate(2024, 9, 1);
        QTest::newRow("February 2015, four whole weeks") << QDate(2015, 2, 28) << QDate(2015, 2, 1);
        QTest::newRow("January 2015, starts on Thursday") << QDate(2015, 1, 1) << QDate(2014, 12, 28);
        QTest::newRow("December 2077, starts on Wednesday") << QDate(2077, 12, 31) << QDate(2077, 11, 28);
        QTest::newRow("May 2021, starts on Saturday") << QDate(2021, 5, 1) << QDate(2021, 4, 25);
    }

    void grid()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, firstCell);
        CCalendar cal;
        QSignalSpy selDate(&cal, &CCalendar::selDateChanged);
        QSignalSpy curDate(&cal, &CCalendar::curDateIsChanged);
        // Sets the current date, the selected date and the month shown in one call. The first row
        // passes the date the calendar already has and still expects one selDateChanged(), unlike
        // setSelDate(), which stays silent for an equal date. The current date changes without
        // curDateIsChanged().
        cal.InitCurDate(date.year(), date.month(), date.day());
        QCOMPARE(selDate.count(), 1);
        QCOMPARE(curDate.count(), 0);
        QCOMPARE(cal.getCurDate(), date);
        QCOMPARE(cal.getSelDate(), date);
        QCOMPARE(cal.getShowingMonFriDay(), QDate(date.year(), date.month(), 1));

        // Checks the row itself before the cells: the hand-written first cell has to agree with
        // the walk back to Sunday, so a typing error in the table shows up here and not as 42
        // confusing mismatches.
        QCOMPARE(firstCell, gridStart(QDate(date.year(), date.month(), 1)));
        for (int i = 0; i < 42; ++i) {
            CDateItem *item = cell(cal, i);
            const QDate d = firstCell.addDays(i);
            QCOMPARE(item->getShowingDate(), d);
            QCOMPARE(item->getSolarText(), QString::number(d.day()));
            // Comparing the month number alone is enough, because 42 consecutive days can never
            // contain the same month of two different years.
            QCOMPARE(item->getIsDateInShowingMon(), d.month() == date.month());
            QCOMPARE(item->getIsToday(), d == date);
            QCOMPARE(item->getIsSelected(), d == date);
        }
    }

    void todayShownOnlyInTheCurrentMonth()
    {
        CCalendar cal;
        // 5 March lies in the February grid too, at cell 37 of the one starting on 28 January. It
        // must stay unmarked there, so the today mark depends on the month as well as on the date.
        cal.goToPreMon(); // February 2024; its grid runs to 9 March
        QCOMPARE(cal.getSelDate(), QDate(2024, 2, 1));
        QCOMPARE(cellDate(cal, 41), QDate(2024, 3, 9));
        QVERIFY(marked(cal, &CDateItem::getIsToday).isEmpty());
        QCOMPARE(marked(cal, &CDateItem::getIsSelected), QList<QDate>{QDate(2024, 2, 1)});

        // Coming back restores the today mark but not the old selection: moving by a month selects
        // its first day, so today and the selected day are now two different cells.
        cal.goToNxtMon();
        QCOMPARE(marked(cal, &CDateItem::getIsToday), QList<QDate>{kToday});
        QCOMPARE(marked(cal, &CDateItem::getIsSelected), QList<QDate>{QDate(2024, 3, 1)});

        cal.goToNxtMon(); // April: the grid starts on 31 March, today is not in it
        QCOMPARE(cellDate(cal, 0), QDate(2024, 3, 31));
        QVERIFY(marked(cal, &CDateItem::getIsToday).isEmpty());
    }

    void navigation_data()
    {
        // An invalid date in the "shown" column stands for a step that must be refused, at January
        // 2015 going back and December 2077 going forward. The other rows start on a day other
        // than the first, so a step always changes the selected date.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("back within a year") << QDate(2024, 3, 5) << false << QDate(2024, 2, 1);
        QTest::newRow("back over new year") << QDate(2024, 1, 20) << false << QDate(2023, 12, 1);
        QTest::newRow("forward over new year") << QDate(2076, 12, 31) << true << QDate(2077, 1, 1);
        QTest::newRow("forward from a 31st") << QDate(2024, 1, 31) << true << QDate(2024, 2, 1);
        QTest::newRow("back to the first month") << QDate(2015, 2, 10) << false << QDate(2015, 1, 1);
        QTest::newRow("forward to the last month") << QDate(2077, 11, 10) << true << QDate(2077, 12, 1);
        QTest::newRow("no month before January 2015") << QDate(2015, 1, 10) << false << QDate();
        QTest::newRow("no month after December 2077") << QDate(2077, 12, 10) << true << QDate();
    }

    void navigation()
    {
        QFETCH(QDate, start);
        QFETCH(bool, forward);
        QFETCH(QDate, shown);
        CCalendar cal;
        cal.InitCurDate(start.year(), start.month(), start.day());
        // Built after InitCurDate(), whose own selDateChanged() and redraw would otherwise be
        // counted with those of the step under test.
        Spies spies(cal);
        QStringList order;
        // The spies only count, so the sequence is recorded separately. Everything runs in one
        // thread, where the lambdas are called directly during the emit and append in the true
        // order. They refer to local variables, and the connections end when cal is destroyed with
        // them.
        connect(&cal, &CCalendar::selDateChanged, this, [&] { order << "selDate"; });
        connect(&cal, &CCalendar::showingMonChanged, this, [&] {
            // The grid is already redrawn when the page hears of the month.
            order << (cellDate(cal, 0) == gridStart(cal.getShowingMonFriDay()) ? "month" : "month too early");
        });

        forward ? cal.goToNxtMon() : cal.goToPreMon();

        // A refused step changes nothing at all. From 10 January 2015 a step back leaves the 10th
        // selected; it does not fall back to the first of the month, and no redraw takes place.
        if (!shown.isValid()) {
            QCOMPARE(spies.calendarSignals(), 0);
            QCOMPARE(spies.refreshes(), 0);
            QCOMPARE(cal.getShowingMonFriDay(), QDate(start.year(), start.month(), 1));
            QCOMPARE(cal.getSelDate(), start);
            return;
        }
        // The selection is announced before the month, and the grid is redrawn once in between or
        // earlier, as the "month" entry shows. A handler of showingMonChanged() can therefore read
        // the cells and the selected date in their final state.
        QCOMPARE(order, QStringList({"selDate", "month"}));
        QCOMPARE(spies.refreshes(), 1);
        QCOMPARE(cal.getShowingMonFriDay(), shown);
        QCOMPARE(cal.getSelDate(), shown);
        QCOMPARE(cal.getCurDate(), start);
        QCOMPARE(cellDate(cal, 0), gridStart(shown));
    }

    void goToCurMonSelectsTheFirst()
    {
        CCalendar cal;
        // Two steps lead to May 2024 with 1 May selected. Returning must then select 1 March, not
        // today's 5 March, although today gets its mark back.
        cal.goToNxtMon();
        cal.goToNxtMon();
        Spies spies(cal);
        cal.goToCurMon();
        QCOMPARE(cal.getShowingMonFriDay(), QDate(2024, 3, 1));
        QCOMPARE(cal.getSelDate(), QDate(2024, 3, 1));
        QCOMPARE(spies.showingMon.count(), 1);
        QCOMPARE(spies.selDate.count(), 1);
        QCOMPARE(marked(cal, &CDateItem::getIsToday), QList<QDate>{kToday});

        // Already there: the grid is redrawn and the month announced again.
        cal.goToCurMon();
        // Repeating the call adds a redraw and a showingMonChanged(), but no selDateChanged(),
        // since 1 March is already selected. This differs from a step refused at the end of the
        // range, which leaves all counters alone.
        QCOMPARE(spies.showingMon.count(), 2);
        QCOMPARE(spies.selDate.count(), 1);
        QCOMPARE(spies.refreshes(), 2);
    }

    void yearAndMonthPickers_data()
    {
        // The index column is an offset in both modes: year index 10 means 2015 + 10 = 2025, and
        // month index 1 means February. Where the target month is shorter the day shrinks to its
        // end, so 31 March with month index 3 becomes 30 April.
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<bool>("year");
        QTest::addColumn<int>("index");
        QTest::addColumn<QDate>("newSelected");
        QTest::newRow("29 February to a common year") << QDate(2024, 2, 29) << true << 10 << QDate(2025, 2, 28);
        QTest::newRow("29 February to a leap year") << QDate(2024, 2, 29) << true << 1 << QDate(2016, 2, 29);
        QTest::newRow("first year") << QDate(2024, 7, 31) << true << 0 << QDate(2015, 7, 31);
        QTest::newRow("last year") << QDate(2024, 12, 31) << true << 62 << QDate(2077, 12, 31);
        QTest::newRow("31st to February of a leap year") << QDate(2024, 3, 31) << false << 1 << QDate(2024, 2, 29);
        QTest::newRow("31st to April") << QDate(2024, 3, 31) << false << 3 << QDate(2024, 4, 30);
        QTest::newRow("30th to February") << QDate(2023, 1, 30) << false << 1 << QDate(2023, 2, 28);
        QTest::newRow("31st to December") << QDate(2024, 1, 31) << false << 11 << QDate(2024, 12, 31);
        QTest::newRow("same month") << QDate(2024, 3, 5) << false << 2 << QDate(2024, 3, 5);
    }

    void yearAndMonthPickers()
    {
        QFETCH(QDate, selected);
        QFETCH(bool, year);
        QFETCH(int, index);
        QFETCH(QDate, newSelected);
        CCalendar cal;
        cal.InitCurDate(selected.year(), selected.month(), selected.day());
        Spies spies(cal);
        year ? cal.SetYear(index) : cal.SetMonth(index);
        QCOMPARE(cal.getSelDate(), newSelected);
        QCOMPARE(cal.getShowingMonFriDay(), QDate(newSelected.year(), newSelected.month(), 1));
        QCOMPARE(cellDate(cal, 0), gridStart(cal.getShowingMonFriDay()));
        QCOMPARE(marked(cal, &CDateItem::getIsSelected), QList<QDate>{newSelected});
        QCOMPARE(spies.showingMon.count(), 1);
        // Only a changed date is announced. In the "same month" row index 2 leads back to March
        // 2024 and the 5th stays selected, so no selDateChanged() is expected, yet the month
        // signal and the redraw still occur once.
        QCOMPARE(spies.selDate.count(), newSelected == selected ? 0 : 1);
        QCOMPARE(spies.refreshes(), 1);
    }

    // The selected day is kept where the target month has it, else its last day.
    void pickersClampToMonthLength()
    {
        CCalendar cal;
        for (int i = 0; i <= 62; ++i) {
            // The start date is set afresh in each round because SetYear() shortens the selection.
            // After index 0 the 28th would be selected, and index 1, the leap year 2016, would
            // then give 28 February instead of the 29th.
            cal.InitCurDate(2024, 2, 29);
            cal.SetYear(i);
            const QDate feb(2015 + i, 2, 1);
            QCOMPARE(cal.getSelDate(), QDate(feb.year(), 2, feb.daysInMonth()));
        }
        // One common and one leap year, so February has to give 28 in one pass and 29 in the
        // other. Each round begins at 31 January again; carried on from February, the shorter day
        // would stay in March.
        for (int year : {2023, 2024}) {
            for (int i = 0; i < 12; ++i) {
                cal.InitCurDate(year, 1, 31);
                cal.SetMonth(i);
                const QDate first(year, i + 1, 1);
                QCOMPARE(cal.getSelDate(), QDate(year, i + 1, first.daysInMonth()));
            }
        }
    }

    void pickerIndexOutOfRange_data()
    {
        // The indexes -1, 63 and 12 lie directly beside the valid ranges 0 to 62 and 0 to 11. The
        // INT_MAX row shows why the index has to be tested before it is added to 2015: the sum
        // would overflow an int.
        QTest::addColumn<bool>("year");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        QTest::newRow("year -1") << true << -1 << "CCalendar::SetYear()-->>year index out of range: -1";
        QTest::newRow("year 63") << true << 63 << "CCalendar::SetYear()-->>year index out of range: 63";
        QTest::newRow("year 70") << true << 70 << "CCalendar::SetYear()-->>year index out of range: 70";
        QTest::newRow("year INT_MAX") << true << INT_MAX
                                      << "CCalendar::SetYear()-->>year index out of range: 2147483647";
        QTest::newRow("month -1") << false << -1 << "CCalendar::SetMonth()-->>month index out of range: -1";
        QTest::newRow("month 12") << false << 12 << "CCalendar::SetMonth()-->>month index out of range: 12";
        QTest::newRow("month INT_MIN") << false << INT_MIN
                                       << "CCalendar::SetMonth()-->>month index out of range: -2147483648";
    }

    void pickerIndexOutOfRange()
    {
        QFETCH(bool, year);
        QFETCH(int, index);
        QFETCH(QString, message);
        CCalendar cal;
        // With 29 February selected, a picker that shortened the day before refusing the index
        // would leave a visible trace in the selection.
        cal.InitCurDate(2024, 2, 29);
        Spies spies(cal);
        // Besides hiding the message, this makes the test fail if the exact text never arrives, so
        // it also proves that the refusal was logged. It has to be registered before the call.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        year ? cal.SetYear(index) : cal.SetMonth(index);
        QCOMPARE(spies.calendarSignals(), 0);
        QCOMPARE(spies.refreshes(), 0);
        QCOMPARE(cal.getSelDate(), QDate(2024, 2, 29));
        QCOMPARE(cal.getShowingMonFriDay(), QDate(2024, 2, 1));
    }

    void invalidDatesIgnored()
    {
        // Four entry points are fed impossible dates, and each logs under its own name.
        // InitCurDate() and setmCurDate() take numbers and can report them, while the two QDate
        // setters receive a date that is already invalid and has no numbers left to print.
        CCalendar cal;
        Spies spies(cal);
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::InitCurDate()-->>invalid date ignored: 2024-2-30");
        cal.InitCurDate(2024, 2, 30);
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::setmCurDate()-->>invalid date ignored: 2024-13-1");
        cal.setmCurDate(2024, 13, 1);
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::setCurDate()-->>invalid date ignored");
        cal.setCurDate(QDate());
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::setSelDate()-->>invalid date ignored");
        cal.setSelDate(QDate());
        // The same guards hold when QML writes the properties.
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::setSelDate()-->>invalid date ignored");
        // True says only that the property exists and accepted a value of this type, not that the
        // setter took the date over. The refusal shows in the message and in the unchanged state
        // below.
        QVERIFY(cal.setProperty("selectedDate", QDate(2023, 2, 29)));
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::setCurDate()-->>invalid date ignored");
        QVERIFY(cal.setProperty("currentDate", QDate()));

        QCOMPARE(spies.calendarSignals(), 0);
        QCOMPARE(spies.refreshes(), 0);
        QCOMPARE(cal.getCurDate(), kToday);
        QCOMPARE(cal.getSelDate(), kToday);
        QCOMPARE(cal.getShowingMonFriDay(), QDate(2024, 3, 1));
        QCOMPARE(cellDate(cal, 0), QDate(2024, 2, 25));
    }

    void setSelDate()
    {
        CCalendar cal;
        Spies spies(cal);
        cal.setSelDate(kToday);
        QCOMPARE(spies.selDate.count(), 0);

        // Cell 0 shows 25 February, neither the old nor the new selected day. That its signal
        // fires shows that the marks of the whole grid are rewritten, without the texts being
        // refreshed.
        QSignalSpy selectedMarks(cell(cal, 0), &CDateItem::isSelectedChanged);
        cal.setSelDate(QDate(2024, 3, 20));
        QCOMPARE(spies.selDate.count(), 1);
        QCOMPARE(selectedMarks.count(), 1); // every cell is told
        QCOMPARE(marked(cal, &CDateItem::getIsSelected), QList<QDate>{QDate(2024, 3, 20)});
        QCOMPARE(spies.showingMon.count(), 0);
        QCOMPARE(spies.refreshes(), 0);
        QCOMPARE(cal.getShowingMonFriDay(), QDate(2024, 3, 1));

        // A day outside the grid is selected without moving the month.
        QVERIFY(cal.setProperty("selectedDate", QDate(2030, 1, 1)));
        QCOMPARE(spies.selDate.count(), 2);
        QCOMPARE(cal.getSelDate(), QDate(2030, 1, 1));
        QVERIFY(marked(cal, &CDateItem::getIsSelected).isEmpty());
        QCOMPARE(cal.getShowingMonFriDay(), QDate(2024, 3, 1));

        // A redraw still measures "in month" against the month shown.
        cal.setmCurDate(2024, 3, 6);
        QCOMPARE(spies.refreshes(), 1);
        // Cell 4 is 29 February and cell 5 is 1 March. With 1 January 2030 selected, a redraw that
        // measured against the selected month would turn cell 5 false as well.
        QCOMPARE(cell(cal, 4)->getIsDateInShowingMon(), false);
        QCOMPARE(cell(cal, 5)->getIsDateInShowingMon(), true);
        QVERIFY(marked(cal, &CDateItem::getIsToday).isEmpty()); // selected month is not today's
    }

    void setCurDate()
    {
        CCalendar cal;
        Spies spies(cal);
        cal.setCurDate(kToday);
        QCOMPARE(spies.curDate.count(), 0);
        // Changes the date and announces it, but leaves the drawing to others: the current date is
        // already the 6th while the 5th still carries the today mark.
        cal.setCurDate(QDate(2024, 3, 6));
        QCOMPARE(spies.curDate.count(), 1);
        QCOMPARE(cal.property("currentDate").toDate(), QDate(2024, 3, 6));
        // The grid keeps its marks until it is redrawn.
        QCOMPARE(spies.refreshes(), 0);
        QCOMPARE(marked(cal, &CDateItem::getIsToday), QList<QDate>{kToday});
        QCOMPARE(spies.calendarSignals(), 1);
    }

    void setmCurDateRefreshesOncePerDate()
    {
        CCalendar cal;
        Spies spies(cal);
        // The counterpart of setCurDate(): it redraws and moves the today mark but emits none of
        // the four spied signals. Passing the same date a second time does not redraw again.
        cal.setmCurDate(2024, 3, 6);
        QCOMPARE(spies.refreshes(), 1);
        QCOMPARE(marked(cal, &CDateItem::getIsToday), QList<QDate>{QDate(2024, 3, 6)});
        cal.setmCurDate(2024, 3, 6);
        QCOMPARE(spies.refreshes(), 1);

        // The host's date is still taken, but the grid waits for a new one.
        cal.setCurDate(QDate(2024, 3, 7));
        // The redraw depends on the last date given to setmCurDate() itself, not on the current
        // date. That was the 6th, so going from the 7th back to the 6th changes the current date
        // without a redraw; the 7th, passed afterwards, is new to this method and does cause one.
        cal.setmCurDate(2024, 3, 6);
        QCOMPARE(cal.getCurDate(), QDate(2024, 3, 6));
        QCOMPARE(spies.refreshes(), 1);

        cal.setmCurDate(2024, 3, 7);
        QCOMPARE(spies.refreshes(), 2);
        QCOMPARE(marked(cal, &CDateItem::getIsToday), QList<QDate>{QDate(2024, 3, 7)});
        QCOMPARE(spies.curDate.count(), 1); // only from setCurDate
        QCOMPARE(spies.calendarSignals(), 1);
    }

    void cellsAreFixed()
    {
        CCalendar cal;
        const QList<QObject *> before = cal.getDateItemList();
        // The mark belongs to the cell's position, not to a date. Cell 3 shows 28 February 2024 at
        // this point and 29 May 2030 after the last InitCurDate(), and it is still marked, so
        // whoever sets these marks has to renew them when the month changes.
        cell(cal, 3)->setIsDateHasEvt(true);
        cal.InitCurDate(2024, 3, 5);
        cal.InitCurDate(2030, 6, 15);
        QCOMPARE(cal.getDateItemList(), before);
        QCOMPARE(cal.getDateItemList().size(), 42);
        // Event marks belong to the controller and survive a redraw.
        QVERIFY(cell(cal, 3)->getIsDateHasEvt());
    }

    void closeList()
    {
        CCalendar cal;
        Spies spies(cal);
        // Setting the flag is silent; closeYearandmonthlist() is what emits the signal, and the
        // flag still reads true afterwards. A page that only listens will not notice the setter.
        cal.setCloselistyearandmonth(true);
        QVERIFY(cal.getcloselistyearandmonth());
        QCOMPARE(spies.closeList.count(), 0);
        cal.closeYearandmonthlist();
        QCOMPARE(spies.closeList.count(), 1);
        QVERIFY(cal.property("closelistyearandmonth").toBool());
    }

    void clockAndDescription()
    {
        CCalendar cal;
        // The time is read from the clock at each call: 90 seconds after 10:00:00 gives 10:01:30.
        // The stored current date plays no part, as moving it to 2020 leaves the returned day at
        // kToday.
        CClock::advance(90);
        QCOMPARE(cal.getCurDateTime(), QDateTime(kToday, QTime(10, 1, 30)));
        cal.setCurDate(QDate(2020, 1, 1));
        QCOMPARE(cal.getCurDateTime().date(), kToday);

        Spies spies(cal);
        // The trailing space is part of the result. The description joins two labels with a space,
        // and on this day the second one is empty.
        QCOMPARE(cal.GetSelectedDateLunar(QDate(2024, 2, 10)), QStringLiteral("春节 "));
        QCOMPARE(cal.GetSelectedDateLunar(QDate(2024, 4, 5)), QStringLiteral("农历二月廿七"));
        QCOMPARE(spies.calendarSignals(), 0);
        QCOMPARE(spies.refreshes(), 0);
        QCOMPARE(cal.getSelDate(), kToday);
    }

    // What a lunar repeat keeps: month and day by their customary names, "闰"
    // in a leap month, never a festival, nothing beyond the days the lunar
    // engine converts.
    void lunarDateText_data()
    {
        // These names differ from those of GetSelectedDateLunar(): months 11 and 12 are written 冬月
        // and 腊月, and there is no 农历 in front. The 9 February 2024 row gives 腊月三十, although the
        // day cells call that day 除夕. The last three rows lie outside the convertible days and
        // expect an empty text.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("mid-autumn 2024") << QDate(2024, 9, 17) << QStringLiteral("八月十五");
        QTest::newRow("mid-autumn 2025") << QDate(2025, 10, 6) << QStringLiteral("八月十五");
        QTest::newRow("spring festival") << QDate(2024, 2, 10) << QStringLiteral("正月初一");
        QTest::newRow("day 30 of month 12") << QDate(2024, 2, 9) << QStringLiteral("腊月三十");
        QTest::newRow("first of month 2") << QDate(2023, 2, 20) << QStringLiteral("二月初一");
        QTest::newRow("first of leap month 2") << QDate(2023, 3, 22) << QStringLiteral("闰二月初一");
        QTest::newRow("last of leap month 2") << QDate(2023, 4, 19) << QStringLiteral("闰二月廿九");
        QTest::newRow("dragon boat in leap month 5") << QDate(2028, 6, 27) << QStringLiteral("闰五月初五");
        QTest::newRow("first of month 11, 2033") << QDate(2033, 11, 22) << QStringLiteral("冬月初一");
        QTest::newRow("first of leap month 11, 2033") << QDate(2033, 12, 22) << QStringLiteral("闰冬月初一");
        QTest::newRow("solar term day") << QDate(2024, 3, 20) << QStringLiteral("二月十一");
        QTest::newRow("day before the range") << QDate(1901, 12, 18) << QString();
        QTest::newRow("day after the range") << QDate(2079, 2, 2) << QString();
        QTest::newRow("year 1") << QDate(1, 1, 1) << QString();
    }

    void lunarDateText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        CCalendar cal;
        Spies spies(cal);
        QCOMPARE(cal.GetLunarDateText(date), text);
        QCOMPARE(spies.calendarSignals(), 0);
    }

    // Every convertible day against the engine's own conversion, read month
    // position by month position, with names written out here.
    void lunarDateTextOverTheWholeRange()
    {
        static const char *const months[] = {"正月", "二月", "三月", "四月", "五月", "六月",
                                             "七月", "八月", "九月", "十月", "冬月", "腊月"};
        static const char *const tens[] = {"初", "十", "廿", "三"};
        static const char *const units[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
        // Days 20 and 30 need their own branch: by the general rule 20 would become 十十 and 30
        // would become 廿十. An ordinary day such as 23 takes tens[2] and units[2], giving 廿三.
        auto dayName = [](int day) {
            if (day == 10)
                return QStringLiteral("初十");
            if (day == 20)
                return QStringLiteral("二十");
            if (day == 30)
                return QStringLiteral("三十");
            return QString::fromUtf8(tens[(day - 1) / 10]) + QString::fromUtf8(units[(day - 1) % 10]);
        };
        CCalendar cal;
        int leapDays = 0;
        for (QDate d = LunarRepeatOracle::kFirst; d <= LunarRepeatOracle::kLast; d = d.addDays(1)) {
            // The month name is chosen by p.display, the number the month is known by, so a leap
            // month shares the name of the regular one and differs only in the 闰 put in front.
            LunarRepeatOracle::Position p;
            QVERIFY2(LunarRepeatOracle::positionOf(d, p), qPrintable(d.toString(Qt::ISODate)));
            const QString expected = (p.leap ? QStringLiteral("闰") : QString())
                + QString::fromUtf8(months[p.display - 1]) + dayName(p.day);
            // Counted to prove that the scan really met leap months. The bounds below are 60
            // months of 29 days, 1740, and 70 months of 30 days, 2100; an oracle that never
            // reported a leap month, or did so far too often, would fall outside.
            leapDays += p.leap ? 1 : 0;
            if (cal.GetLunarDateText(d) != expected)
                QFAIL(qPrintable(d.toString(Qt::ISODate) + ": " + cal.GetLunarDateText(d) + " != " + expected));
        }
        // About one month in three years is a leap month.
        QVERIFY2(leapDays > 60 * 29 && leapDays < 70 * 30, qPrintable(QString::number(leapDays)));
    }

    void lunarDateTextOfAnInvalidDate()
    {
        CCalendar cal;
        // Each registration covers a single message, so it is repeated before the second call.
        // Both a null date and an impossible one, 30 February, have to end in the log entry and an
        // empty text.
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::GetLunarDateText()-->>invalid date, no lunar date");
        QCOMPARE(cal.GetLunarDateText(QDate()), QString());
        QTest::ignoreMessage(QtDebugMsg, "CCalendar::GetLunarDateText()-->>invalid date, no lunar date");
        QCOMPARE(cal.GetLunarDateText(QDate(2024, 2, 30)), QString());
    }
};

// Runs the tests under a QCoreApplication, without any display. The moc file has to be included
// after it because the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestCCalendar)
#include "tst_ccalendar.moc"
