import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// A day and a time of day by touch: wheels for year, month, day, hour and
// minute. The day wheel holds only the days of the chosen month and the
// year wheel only the navigable years, so no impossible date can be chosen.
Popup {
    id: picker
    objectName: "dateTimePicker"
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 560
    padding: 16

    property string heading: ""
    readonly property int firstYear: mCalendar.firstYear
    readonly property int lastYear: mCalendar.lastYear
    readonly property int year: firstYear + yearWheel.currentIndex
    readonly property int month: monthWheel.currentIndex + 1
    readonly property int day: dayWheel.currentIndex + 1
    // The date wheels by the lunar calendar (LunarDateWheels) instead.
    property bool lunar: false
    readonly property string isoDate: lunar ? lunarWheels.isoDate
                                            : Dates.isoOf(year, month, Math.min(day, Dates.daysInMonth(year, month)))
    // The minute wheel steps by 5 minutes; 每分钟 gives it every minute.
    property bool everyMinute: false
    readonly property int minute: everyMinute ? minuteWheel.currentIndex : minuteWheel.currentIndex * 5
    readonly property string time: Dates.pad(hourWheel.currentIndex) + ":" + Dates.pad(minute)
    // Without the time wheels: a day alone (the end of a repeat, an all-day event).
    property bool withTime: true

    signal picked(string isoDate, string time)

    // What openAt asked for; the wheels take it once they are on screen,
    // as a hidden Tumbler does not turn to its index.
    property var wanted: null

    function openAt(isoDate, time, title) {
        heading = title
        wanted = { date: Dates.parseIso(isoDate), time: Dates.parseTime(time) }
        everyMinute = wanted.time !== null && wanted.time.minute % 5 !== 0
        open()
        if (opened)
            turnToWanted()
    }

    function turnToWanted() {
        if (!wanted)
            return
        var d = wanted.date, t = wanted.time
        wanted = null
        yearWheel.turnTo(d ? Math.min(Math.max(d.year, firstYear), lastYear) - firstYear : 0)
        monthWheel.turnTo(d ? d.month - 1 : 0)
        fitDays(d ? d.day : 1)
        lunarWheels.turnToIso(d ? Dates.isoOf(d.year, d.month, d.day) : "")
        hourWheel.turnTo(t ? t.hour : 9)
        minuteWheel.turnTo(t ? (everyMinute ? t.minute : Math.round(t.minute / 5) % 12) : 0)
    }

    // The same minute on the other wheel, to the nearest 5 when coarser.
    function setEveryMinute(on) {
        if (on === everyMinute)
            return
        var m = minute
        everyMinute = on
        minuteWheel.turnTo(on ? m : Math.min(11, Math.round(m / 5)))
    }

    onOpened: turnToWanted()
    // A tap on a choice takes the row's index over from its binding.
    onLunarChanged: calendarChoices.currentIndex = lunar ? 1 : 0
    onEveryMinuteChanged: minuteChoice.currentIndex = everyMinute ? 1 : 0

    // The switch between the calendars keeps the day the wheels show.
    function setLunar(on) {
        if (on === lunar)
            return
        var iso = isoDate
        lunar = on
        var d = Dates.parseIso(iso)
        if (on) {
            lunarWheels.turnToIso(iso)
        } else if (d) {
            yearWheel.turnTo(d.year - firstYear)
            monthWheel.turnTo(d.month - 1)
            fitDays(d.day)
        }
    }

    // A shorter month keeps the day where it can, else takes its last day.
    function fitDays(wanted) {
        // From the wheels themselves: the bindings above may not have
        // followed a wheel yet when its change calls here.
        var n = Dates.daysInMonth(firstYear + yearWheel.currentIndex, monthWheel.currentIndex + 1)
        if (dayWheel.model !== n)
            dayWheel.model = n
        dayWheel.turnTo(Math.min(wanted, n) - 1)
    }

    background: Rectangle { radius: 10; color: Style.panel }

    contentItem: Column {
        spacing: 8

        Item {
            width: wheels.width
            height: calendarChoices.height
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: picker.heading
                font.pixelSize: 18
                color: Style.text
            }
            ChoiceRow {
                id: calendarChoices
                objectName: "calendarChoices"
                namePrefix: "calendarChoice"
                anchors.right: parent.right
                choices: [qsTr("公历"), qsTr("农历")]
                currentIndex: picker.lunar ? 1 : 0
                onCurrentIndexChanged: picker.setLunar(currentIndex === 1)
            }
        }

        Item {
            width: wheels.width
            height: wheels.height
            anchors.horizontalCenter: parent.horizontalCenter

            Rectangle {
                width: parent.width
                height: Style.touch
                anchors.verticalCenter: parent.verticalCenter
                radius: 6
                color: Style.accentSoft
            }
            Row {
                id: wheels
                spacing: 4
                LunarDateWheels {
                    id: lunarWheels
                    visible: picker.lunar
                }
                Wheel {
                    id: yearWheel
                    objectName: "pickerYear"
                    visible: !picker.lunar
                    width: 100
                    wrap: false
                    model: picker.lastYear - picker.firstYear + 1
                    base: picker.firstYear
                    suffix: qsTr("年", "wheel suffix of a year")
                    onCurrentIndexChanged: picker.fitDays(picker.day)
                }
                Wheel {
                    id: monthWheel
                    objectName: "pickerMonth"
                    visible: !picker.lunar
                    model: 12
                    base: 1
                    suffix: qsTr("月", "wheel suffix of a month")
                    onCurrentIndexChanged: picker.fitDays(picker.day)
                }
                Wheel {
                    id: dayWheel
                    objectName: "pickerDay"
                    visible: !picker.lunar
                    model: 31
                    base: 1
                    suffix: qsTr("日", "wheel suffix of a day")
                }
                Item { width: 24; height: 1; visible: picker.withTime }
                Wheel {
                    id: hourWheel
                    objectName: "pickerHour"
                    visible: picker.withTime
                    model: 24
                }
                Text {
                    visible: picker.withTime
                    text: ":"
                    height: 5 * Style.touch
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 22
                    color: Style.accent
                }
                Wheel {
                    id: minuteWheel
                    objectName: "pickerMinute"
                    visible: picker.withTime
                    model: picker.everyMinute ? 60 : 12
                    step: picker.everyMinute ? 1 : 5
                }
            }
        }

        Text {
            objectName: "pickerSummary"
            anchors.horizontalCenter: parent.horizontalCenter
            // Only while open: before that the wheels name no day.
            text: !picker.visible ? ""
                  : Dates.fullDayWeekdayText(picker.isoDate) + " · "
                    + mCalendar.GetSelectedDateLunarLine(picker.isoDate) + (picker.withTime ? " · " + picker.time : "")
            font.pixelSize: 15
            color: Style.secondary
        }

        Item {
            width: wheels.width
            height: Style.touch
            // Any minute, not only every fifth.
            ChoiceRow {
                id: minuteChoice
                objectName: "minuteSteps"
                namePrefix: "minuteStep"
                visible: picker.withTime
                anchors.left: parent.left
                choices: [qsTr("5 分钟一格"), qsTr("每分钟")]
                currentIndex: picker.everyMinute ? 1 : 0
                onCurrentIndexChanged: picker.setEveryMinute(currentIndex === 1)
            }
        Row {
            anchors.right: parent.right
            spacing: 10
            PlainButton {
                objectName: "dateTimeCancelButton"
                width: 100
                height: Style.touch
                text: qsTr("取消")
                onClicked: picker.close()
            }
            AccentButton {
                objectName: "dateTimeOkButton"
                width: 100
                height: Style.touch
                text: qsTr("确定")
                onClicked: {
                    picker.close()
                    picker.picked(picker.isoDate, picker.time)
                }
            }
        }
        }
    }
}
