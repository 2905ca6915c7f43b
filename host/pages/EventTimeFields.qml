import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The event page's start and end: a day and a time each, the start's lunar
// date, 全天, and the message when the end comes before the start. A tap
// on a day or a time asks for the wheels (startTapped, endTapped).
Grid {
    id: fields

    // Shared with the title rows above, so that the columns line up.
    property real labelWidth: 0
    property real fieldWidth: 0
    readonly property real ownLabelWidth: Math.max(startLabel.implicitWidth, endLabel.implicitWidth)
    readonly property real ownFieldWidth: Math.max(startRow.implicitWidth, endRow.implicitWidth)

    property string startDate: ""
    property string startTime: "09:00"
    property string endDate: ""
    property string endTime: "10:00"
    property alias allDay: allDaySwitch.checked
    // The page's repeat kind: a lunar one shows the lunar date in colour.
    property int repeatKind: 0

    // The start's lunar date, which a lunar repeat keeps: "八月十五", "闰二月初一".
    readonly property string startLunar: startDate !== "" ? mCalendar.GetLunarDateText(startDate) : ""
    readonly property string timeError: Dates.stamp(endDate, allDay ? "23:59" : endTime)
                                        < Dates.stamp(startDate, allDay ? "00:00" : startTime)
                                        ? qsTr("结束时间早于开始时间") : ""

    signal startTapped()
    signal endTapped()

    function reset(isoDate) {
        startDate = isoDate
        startTime = "09:00"
        endDate = isoDate
        endTime = "10:00"
    }

    // An edited event's start and end, on `day` for an occurrence of a
    // series opened there; gives the series' own start and end.
    function load(evt, day) {
        var start = evt.startDateTime
        var end = evt.endDateTime
        // A moved occurrence carries its own start and end; the series' start
        // is still where its stored alert moment says (the alert's lead
        // before it), its length taken as the occurrence's.
        var seriesStart = start
        if (day !== "") {
            var lead = evt.alartMinsBeforeEvt
            var fromRemind = new Date(evt.remindDateTime.getTime() + (lead === -1 ? 0 : lead) * 60000)
            if (!isNaN(fromRemind.getTime()) && fromRemind.getTime() !== start.getTime())
                seriesStart = fromRemind
        }
        var moved = seriesStart !== start
        var seriesEnd = moved ? new Date(seriesStart.getTime() + (end.getTime() - start.getTime())) : end
        var series = { startDate: Dates.isoOfMoment(seriesStart), startTime: Dates.timeOfMoment(seriesStart),
                       endDate: Dates.isoOfMoment(seriesEnd), endTime: Dates.timeOfMoment(seriesEnd) }
        var shift = day !== "" && !moved ? Dates.daysBetween(series.startDate, day) : 0
        startDate = Dates.addDays(Dates.isoOfMoment(start), shift)
        startTime = Dates.timeOfMoment(start)
        endDate = Dates.addDays(Dates.isoOfMoment(end), shift)
        endTime = Dates.timeOfMoment(end)
        return series
    }

    // A new start moves the end along, keeping the event's length.
    function setStart(isoDate, time) {
        var length = Dates.stamp(endDate, endTime) - Dates.stamp(startDate, startTime)
        startDate = isoDate
        startTime = time
        if (length >= 0) {
            var end = Dates.stamp(isoDate, time) + length
            endDate = Dates.isoOfStamp(end)
            endTime = Dates.timeOfStamp(end)
        }
    }

    function setEnd(isoDate, time) {
        endDate = isoDate
        endTime = time
    }

    columns: 3
    columnSpacing: 14
    rowSpacing: 4
    verticalItemAlignment: Grid.AlignVCenter

    Text { id: startLabel; width: fields.labelWidth; text: qsTr("开始"); font.pixelSize: 16; color: Style.secondary }
    Row {
        id: startRow
        width: fields.fieldWidth
        spacing: 8
        PlainButton {
            objectName: "startDateButton"
            width: 270
            height: Style.touch
            text: Dates.fullDayWeekdayText(fields.startDate)
            onClicked: fields.startTapped()
        }
        PlainButton {
            objectName: "startTimeButton"
            visible: !fields.allDay
            width: 90
            height: Style.touch
            text: fields.startTime
            font.pixelSize: 18
            onClicked: fields.startTapped()
        }
        // The time's room kept, so that nothing beside it moves.
        Item { width: 90; height: Style.touch; visible: fields.allDay }
        // The start's lunar date, what a lunar repeat keeps; kept within
        // the fields' width so that the messages beside stay in place.
        Text {
            objectName: "startLunarText"
            anchors.verticalCenter: parent.verticalCenter
            width: 470 - 326 - 8
            leftPadding: 4
            visible: fields.startLunar !== ""
            elide: Text.ElideRight
            text: qsTr("农历%1").arg(fields.startLunar)
            font.pixelSize: 15
            color: Dates.isLunarKind(fields.repeatKind) ? Style.accent : Style.secondary
        }
    }
    Item { width: 1; height: 1 }

    Text { id: endLabel; width: fields.labelWidth; text: qsTr("结束"); font.pixelSize: 16; color: Style.secondary }
    Row {
        id: endRow
        width: fields.fieldWidth
        spacing: 8
        PlainButton {
            objectName: "endDateButton"
            width: 270
            height: Style.touch
            text: Dates.fullDayWeekdayText(fields.endDate)
            onClicked: fields.endTapped()
        }
        PlainButton {
            objectName: "endTimeButton"
            visible: !fields.allDay
            width: 90
            height: Style.touch
            text: fields.endTime
            font.pixelSize: 18
            onClicked: fields.endTapped()
        }
        // Held in place, where a second tap undoes the first.
        Item { width: 90; height: Style.touch; visible: fields.allDay }
        AllDaySwitch { id: allDaySwitch }
    }
    Text {
        objectName: "timeError"
        width: 210
        text: fields.timeError
        font.pixelSize: 15
        color: Style.error
    }
}
