import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The month page's top line: the month shown with a step either way, a tap
// on it for the year and month picker, 今天, and the chime's switch.
Item {
    id: bar

    property date shownMonth
    property bool atFirstMonth: false
    property bool atLastMonth: false
    property bool muted: false

    signal pickerRequested()
    signal muteToggled(bool muted)

    height: header.y + header.height

    Row {
        id: header
        x: 8
        y: 6
        height: Style.touch
        spacing: 4

        StepButton {
            objectName: "prevMonthButton"
            glyph: "‹"
            enabled: !bar.atFirstMonth
            onStepped: mCalendar.goToPreMon()
        }
        Button {
            id: monthButton
            objectName: "monthButton"
            width: Math.max(160, implicitContentWidth + leftPadding + rightPadding)
            height: Style.touch
            flat: true
            text: Dates.monthText(bar.shownMonth)
            onClicked: bar.pickerRequested()
            // The ▾ says the month is a choice of its own.
            contentItem: Row {
                spacing: 6
                Text {
                    text: monthButton.text
                    font.pixelSize: 20
                    color: Style.text
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: "▾"
                    font.pixelSize: 16
                    color: Style.accent
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
        StepButton {
            objectName: "nextMonthButton"
            glyph: "›"
            enabled: !bar.atLastMonth
            onStepped: mCalendar.goToNxtMon()
        }
        // A long month name takes the gap, so that 今天 keeps clear of the switch.
        Item { width: Math.max(0, 8 - (monthButton.width - 160)); height: 1 }
        PlainButton {
            objectName: "todayButton"
            height: Style.touch
            width: 64
            text: qsTr("今天")
            onClicked: reminderCtrl.changeCurDate()
        }
    }

    Switch {
        id: soundSwitch
        objectName: "muteSwitch"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: header.verticalCenter }
        height: Style.touch
        text: qsTr("提醒音")
        font.pixelSize: Style.smallSize
        checked: !bar.muted
        onToggled: bar.muteToggled(!checked)
    }
}
