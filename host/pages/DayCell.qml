import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// One day of the month grid, drawn from a CDateItem of mCalendar.
Rectangle {
    id: cell

    property QtObject item: null
    // Re-read whenever the cell is given another day (showingDateChanged).
    readonly property string isoDate: item ? (item.solarText, Dates.iso(item.getShowingDate())) : ""
    readonly property bool inMonth: item ? item.isDateInShowingMon : false
    readonly property bool selected: item ? item.isSelected : false
    readonly property bool today: item ? item.isToday : false
    // Neighbouring-month days keep stale marks in the model; show only this month's.
    readonly property bool marked: item ? item.isDateHasEvt && inMonth : false

    signal clicked()

    color: selected ? Style.accent : "transparent"
    radius: 6
    border.width: today ? 2 : 0
    border.color: Style.today

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -3
        spacing: 1

        Text {
            objectName: "solarText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: cell.item ? cell.item.solarText : ""
            font.pixelSize: 20
            color: cell.selected ? Style.onAccent : cell.inMonth ? Style.text : Style.dim
        }
        Text {
            objectName: "lunarText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: cell.item ? cell.item.lunarText : ""
            font.pixelSize: 11
            color: cell.selected ? Style.onAccent
                                 : cell.item && cell.item.isFestival ? Style.festival : Style.lunar
            opacity: cell.inMonth ? 1 : 0.6
        }
        Text {
            objectName: "lunarText2"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: cell.item ? cell.item.lunarTextCount === 2 : false
            text: cell.item ? cell.item.lunarText2 : ""
            font.pixelSize: 11
            color: cell.selected ? Style.onAccent : Style.festival
            opacity: cell.inMonth ? 1 : 0.6
        }
    }

    Rectangle {
        objectName: "eventMark"
        visible: cell.marked
        width: 6
        height: 6
        radius: 3
        color: cell.selected ? Style.onAccent : Style.eventMark
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 3
    }

    MouseArea {
        anchors.fill: parent
        onClicked: cell.clicked()
    }
}
