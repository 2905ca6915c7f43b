import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// Year and month choice for mCalendar's SetYear and SetMonth, whose indexes
// count from the first navigable year and from January. Every year is in
// sight at once: a grid, not a list to scroll.
Rectangle {
    id: picker
    objectName: "yearMonthPicker"
    visible: false
    color: Style.shade

    readonly property int firstYear: mCalendar.firstYear
    readonly property int lastYear: mCalendar.lastYear
    property int year: firstYear
    property int month: 1

    signal picked(int yearIndex, int monthIndex)

    function openAt(shownMonth) {
        year = Math.min(Math.max(Dates.year(shownMonth), firstYear), lastYear)
        month = Math.max(1, Dates.month(shownMonth))
        visible = true
    }

    MouseArea { anchors.fill: parent }   // keeps clicks off the page below

    Rectangle {
        anchors.centerIn: parent
        width: 776
        height: 464
        radius: 10
        color: Style.panel

        Text {
            id: title
            x: 20
            y: 12
            text: qsTr("选择年月")
            font.pixelSize: 18
            color: Style.text
        }
        Text {
            anchors { right: parent.right; rightMargin: 20; verticalCenter: title.verticalCenter }
            text: qsTr("%1年%2", "year, month name").arg(picker.year).arg(Dates.monthName(picker.month))
            font.pixelSize: 18
            color: Style.accent
        }

        Grid {
            id: years
            x: 16
            y: 44
            columns: 9
            spacing: 2
            Repeater {
                model: picker.lastYear - picker.firstYear + 1
                Rectangle {
                    readonly property int value: picker.firstYear + index
                    readonly property bool chosen: value === picker.year
                    objectName: "year" + value
                    width: 58
                    height: Style.touch
                    radius: 6
                    color: chosen ? Style.accent : yearArea.pressed ? Style.accentSoft : "transparent"
                    Text {
                        anchors.centerIn: parent
                        text: parent.value
                        font.pixelSize: 16
                        color: parent.chosen ? Style.onAccent : Style.text
                    }
                    MouseArea {
                        id: yearArea
                        anchors.fill: parent
                        onClicked: picker.year = parent.value
                    }
                }
            }
        }

        Rectangle {
            x: years.x + years.width + 10
            y: years.y
            width: 1
            height: years.height
            color: Style.line
        }

        Grid {
            id: months
            x: years.x + years.width + 21
            y: years.y
            columns: 2
            spacing: 2
            Repeater {
                model: 12
                Rectangle {
                    readonly property int value: index + 1
                    readonly property bool chosen: value === picker.month
                    objectName: "month" + value
                    width: 88
                    height: (years.height - 10) / 6
                    radius: 6
                    color: chosen ? Style.accent : monthArea.pressed ? Style.accentSoft : "transparent"
                    Text {
                        anchors.centerIn: parent
                        text: Dates.monthName(parent.value)
                        font.pixelSize: 16
                        color: parent.chosen ? Style.onAccent : Style.text
                    }
                    MouseArea {
                        id: monthArea
                        anchors.fill: parent
                        onClicked: picker.month = parent.value
                    }
                }
            }
        }

        Row {
            anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
            spacing: 10
            PlainButton {
                objectName: "pickerCancelButton"
                width: 100
                height: Style.touch
                text: qsTr("取消")
                onClicked: picker.visible = false
            }
            AccentButton {
                objectName: "pickerOkButton"
                width: 100
                height: Style.touch
                text: qsTr("确定")
                                onClicked: {
                    picker.visible = false
                    picker.picked(picker.year - picker.firstYear, picker.month - 1)
                }
            }
        }
    }
}
