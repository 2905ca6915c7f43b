import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// One day of the month grid, drawn from a CDateItem of mCalendar.
Rectangle {
    id: cell

    property QtObject item: null
    // Today as the library's clock has it, "yyyy-MM-dd".
    property string todayIso: ""
    // Events on the day as the month page counted them; -1 while it has
    // not. A marked day shows at least one dot, also when the count found
    // none of the events that mark it.
    property int eventCount: -1

    // Re-read whenever the cell is given another day (showingDateChanged).
    readonly property string isoDate: item ? (item.solarText, Dates.iso(item.getShowingDate())) : ""
    readonly property bool inMonth: item ? item.isDateInShowingMon : false
    readonly property bool selected: item ? item.isSelected : false
    // Also on a neighbouring month's cell.
    readonly property bool today: isoDate !== "" && isoDate === todayIso
    readonly property bool marked: item ? item.isDateHasEvt : false
    readonly property int dots: !marked ? 0 : Math.max(1, eventCount)
    // Days outside the navigable years are drawn but not offered.
    readonly property bool inRange: {
        var y = parseInt(isoDate.substr(0, 4), 10)
        return y >= mCalendar.firstYear && y <= mCalendar.lastYear
    }

    signal clicked()

    enabled: inRange
    opacity: inRange ? 1 : 0.35
    color: selected ? Style.accent : "transparent"
    radius: 8

    Rectangle {
        objectName: "todayRing"
        anchors.fill: parent
        anchors.margins: cell.selected ? 3 : 1
        visible: cell.today
        color: "transparent"
        radius: 7
        border.width: 2
        border.color: cell.selected ? Style.onAccent : Style.today
    }

    Column {
        anchors.centerIn: parent
        spacing: 0

        Text {
            objectName: "solarText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: cell.item ? cell.item.solarText : ""
            font.pixelSize: 20
            color: cell.selected ? Style.onAccent : cell.inMonth ? Style.text : Style.neighbour
        }
        Text {
            objectName: "lunarText"
            anchors.horizontalCenter: parent.horizontalCenter
            // Festival, solar term, the month's name on its first day, or the lunar day.
            text: cell.item ? cell.item.cellText : ""
            font.pixelSize: Style.lunarSize
            color: cell.selected ? Style.onAccent
                 : !cell.item ? Style.secondary
                 : cell.item.cellTextKind === 3 ? Style.festival
                 : cell.item.cellTextKind === 2 ? Style.accent
                 : cell.item.cellTextKind === 1 ? Style.text : Style.secondary
        }
        Text {
            objectName: "lunarText2"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text !== ""
            text: cell.item ? cell.item.cellText2 : ""
            font.pixelSize: Style.lunarSize
            color: cell.selected ? Style.onAccent : Style.festival
        }
    }

    // One to three dots, or the number of events beyond that.
    Row {
        objectName: "eventDots"
        visible: cell.dots > 0 && cell.dots <= 3
        anchors { top: parent.top; right: parent.right; topMargin: 6; rightMargin: 6 }
        spacing: 3
        Repeater {
            model: Math.min(cell.dots, 3)
            Rectangle {
                width: 6
                height: 6
                radius: 3
                color: cell.selected ? Style.onAccent : Style.eventMark
            }
        }
    }
    Rectangle {
        objectName: "eventCountBadge"
        visible: cell.dots > 3
        anchors { top: parent.top; right: parent.right; topMargin: 3; rightMargin: 3 }
        width: Math.max(18, countText.implicitWidth + 8)
        height: 18
        radius: 9
        color: cell.selected ? Style.onAccent : Style.eventMark
        Text {
            id: countText
            anchors.centerIn: parent
            text: cell.dots
            font.pixelSize: 13
            color: cell.selected ? Style.accent : Style.onAccent
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: cell.inRange
        onClicked: cell.clicked()
    }
}
