import QtQuick 2.15
import "Dates.js" as Dates

// A day picked by its lunar date: wheels for the lunar year, its months
// (the leap month where the year has one) and the days that month has, 29
// or 30. The months, the days and the Gregorian day all come from mCalendar,
// so only days of the navigable years can be chosen.
Row {
    id: wheels
    spacing: 4

    readonly property int firstYear: mCalendar.lunarFirstYear
    readonly property int lastYear: mCalendar.lunarLastYear
    // The months of the chosen year, as GetLunarMonthsOfYear gives them.
    property var months: []
    // The Gregorian day of the wheels, "yyyy-MM-dd"; set once they settle.
    property string isoDate: ""

    // Straight to the lunar date of a Gregorian day; to the first offered
    // day when it has none.
    function turnToIso(iso) {
        var l = mCalendar.GetLunarOfDate(iso)
        if (l.year === undefined || l.year < firstYear || l.year > lastYear)
            l = { year: firstYear, month: 0, leap: false, day: 0 }
        yearWheel.turnTo(l.year - firstYear)
        loadYear(l.year, l.month, l.leap, l.day)
    }

    // The months of a year, keeping the month and day where it can: a
    // leap month the year lacks becomes the regular month of its number.
    function loadYear(year, month, leap, day) {
        months = mCalendar.GetLunarMonthsOfYear(year)
        var names = [], at = 0, regular = -1
        for (var i = 0; i < months.length; ++i) {
            names.push(months[i].name)
            if (months[i].month === month && months[i].leap === leap)
                at = i + 1
            if (months[i].month === month && !months[i].leap)
                regular = i
        }
        monthWheel.labels = names
        monthWheel.model = names.length
        monthWheel.turnTo(at > 0 ? at - 1 : Math.max(regular, 0))
        fitDays(day)
    }

    function fitDays(day) {
        var m = months[monthWheel.currentIndex]
        if (!m)
            return
        dayWheel.labels = m.dayNames
        if (dayWheel.model !== m.dayNames.length)
            dayWheel.model = m.dayNames.length
        dayWheel.turnTo(Math.min(Math.max(day - m.firstDay, 0), m.dayNames.length - 1))
        settle()
    }

    function settle() {
        var m = months[monthWheel.currentIndex]
        isoDate = m ? Dates.iso(mCalendar.GetDateOfLunar(firstYear + yearWheel.currentIndex, m.month, m.leap,
                                                         m.firstDay + dayWheel.currentIndex)) : ""
    }

    function current() {
        var m = months[monthWheel.currentIndex]
        return m ? { month: m.month, leap: m.leap, day: m.firstDay + dayWheel.currentIndex } : { month: 1, leap: false, day: 1 }
    }

    Wheel {
        id: yearWheel
        objectName: "pickerLunarYear"
        width: 100
        wrap: false
        model: wheels.lastYear - wheels.firstYear + 1
        base: wheels.firstYear
        suffix: qsTr("年")
        onCurrentIndexChanged: {
            var c = wheels.current()
            wheels.loadYear(wheels.firstYear + currentIndex, c.month, c.leap, c.day)
        }
    }
    Wheel {
        id: monthWheel
        objectName: "pickerLunarMonth"
        width: 100
        wrap: false
        model: 0
        onCurrentIndexChanged: wheels.fitDays(wheels.current().day)
    }
    Wheel {
        id: dayWheel
        objectName: "pickerLunarDay"
        wrap: false
        model: 0
        onCurrentIndexChanged: wheels.settle()
    }
}
