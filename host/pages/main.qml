import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import Qt.labs.settings 1.1
import "Style.js" as Style

// The reminder application as the device shows it: the month page, the
// event page over it, and the alert list over everything.
ApplicationWindow {
    id: window
    objectName: "reminderWindow"
    width: 800
    height: 480
    minimumWidth: 800
    minimumHeight: 480
    visible: true
    title: "日历提醒"
    color: Style.background
    font.pixelSize: 15

    MonthPage {
        id: monthPage
        anchors.fill: parent
        frozen: eventPage.visible
        onNewEventRequested: eventPage.openForNew(isoDate)
        onEditRequested: eventPage.openForEdit(evt)
    }

    EventPage {
        id: eventPage
        anchors.fill: parent
        onFinished: {
            monthPage.showDate(isoDate)
            // Deferred so that `frozen` has followed `visible` first.
            Qt.callLater(monthPage.refresh)
        }
    }

    AlertPage {
        id: alertPage
        anchors.fill: parent
        muted: monthPage.muted
    }

    // Said once: a tap takes the count away.
    Label {
        id: missedNote
        objectName: "missedWhileOffNote"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        visible: mEvtManage.missedWhileOffCount > 0
        text: mEvtManage.missedWhileOffCount + " reminders were missed while the device was off"
        padding: 8
        background: Rectangle { color: Style.panel; radius: 6 }
        MouseArea { anchors.fill: parent; onClicked: mEvtManage.clearMissedWhileOff() }
    }

    AlertCycle {
        id: alertCycle
        onAlertsTaken: alertPage.alert()
    }

    // The mute switch is remembered from one start to the next, written at
    // once rather than on the settings' own delayed save.
    Settings {
        id: chimeSettings
        category: "chime"
    }
    Connections {
        target: monthPage
        function onMutedChanged() { chimeSettings.setValue("muted", monthPage.muted) }
    }
    Component.onCompleted: {
        var muted = chimeSettings.value("muted", false)
        monthPage.muted = muted === true || muted === "true"
    }
}
