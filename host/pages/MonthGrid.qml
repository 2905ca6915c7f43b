import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The month's six weeks under the weekday names: the 42 day cells of
// mCalendar, each with its marks and the count of its events.
Item {
    id: month

    property var cells: []
    property string todayIso: ""
    // Events per marked day, "yyyy-MM-dd" -> count.
    property var dayCounts: ({})

    signal cellClicked(Item cell)

    Row {
        id: weekdays
        x: 8
        anchors.top: parent.top
        anchors.topMargin: 6
        Repeater {
            model: Dates.weekdayNames()
            Text {
                width: grid.cellWidth
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                font.pixelSize: Style.smallSize
                color: index === 0 || index === 6 ? Style.festival : Style.secondary
            }
        }
    }

    Grid {
        id: grid
        objectName: "monthGrid"
        readonly property real cellWidth: (month.width - 16) / 7
        readonly property real cellHeight: (month.height - weekdays.y - weekdays.height - 10) / 6
        x: 8
        anchors.top: weekdays.bottom
        anchors.topMargin: 2
        columns: 7

        Repeater {
            model: month.cells
            DayCell {
                objectName: "dayCell" + index
                item: modelData
                todayIso: month.todayIso
                eventCount: month.dayCounts[isoDate] !== undefined ? month.dayCounts[isoDate] : -1
                width: grid.cellWidth
                height: grid.cellHeight
                onClicked: month.cellClicked(this)
            }
        }
    }
}
