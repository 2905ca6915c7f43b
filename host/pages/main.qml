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
    title: qsTr("日历提醒")
    color: Style.background
    font.pixelSize: 15

    // In the layout, above the month page: it covers nothing.
    MissedBanner {
        id: missedBanner
        objectName: "missedBanner"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: implicitHeight
        radius: 0
        onListRequested: window.loadPage("missedList").show()
    }

    MonthPage {
        id: monthPage
        anchors { left: parent.left; right: parent.right; top: missedBanner.bottom; bottom: parent.bottom }
        frozen: eventLoader.item !== null && eventLoader.item.visible
        onNewEventRequested: window.loadPage("eventPage").openForNew(isoDate)
        onEditRequested: window.loadPage("eventPage").openForEdit(evt)
        onSyncRequested: window.loadPage("syncPage").openPage()
    }

    // The pages that are not on screen at the start are made when first
    // wanted (loadPage), so that the first frame waits only for what it
    // shows; each is kept from then on.
    Loader {
        id: eventLoader
        objectName: "eventPageLoader"
        anchors.fill: parent
        active: false
        source: "EventPage.qml"
    }
    Connections {
        target: eventLoader.item
        function onFinished(isoDate) {
            monthPage.showDate(isoDate)
            // Deferred so that `frozen` has followed `visible` first.
            Qt.callLater(monthPage.refresh)
        }
    }

    Loader {
        id: syncLoader
        objectName: "syncPageLoader"
        anchors.fill: parent
        active: false
        source: "SyncPage.qml"
    }

    AlertPage {
        id: alertPage
        anchors.fill: parent
        muted: monthPage.muted
        speechWanted: monthPage.speechWanted
        onMissedListRequested: window.loadPage("missedList").show()
    }

    // A popup, held by an item: the loader makes items.
    Loader {
        id: missedLoader
        objectName: "missedListLoader"
        active: false
        sourceComponent: Component {
            Item {
                readonly property alias list: list
                MissedList { id: list }
            }
        }
    }

    // The page of that objectName, made first if it is not yet; null for a
    // name no loader holds (the pages always there are found as they are).
    function loadPage(name) {
        if (name === "eventPage") {
            eventLoader.active = true
            return eventLoader.item
        }
        if (name === "syncPage") {
            syncLoader.active = true
            return syncLoader.item
        }
        if (name === "missedList") {
            missedLoader.active = true
            return missedLoader.item ? missedLoader.item.list : null
        }
        if (name === "icsTransfer")
            return monthPage.loadTransfer()
        return null
    }

    AlertCycle {
        id: alertCycle
        onAlertsTaken: alertPage.alert()
    }

    // Qt's keyboard when the host brings it (hostKeyboard); a shell's own
    // input panel otherwise. The pages only follow Qt.inputMethod.
    Loader {
        id: keyboard
        objectName: "keyboardLoader"
        anchors.fill: parent
        z: 2000
        // Loaded when a text field first takes the focus, so that the
        // first frame does not wait for it; kept from then on.
        property bool wanted: false
        active: wanted && typeof hostKeyboard !== "undefined" && hostKeyboard === true
        // By name, so that the keyboard's types are needed only where it is.
        source: "KeyboardPanel.qml"
        // The keyboard starts in the pages' language, and follows the switch.
        function follow() {
            if (item)
                item.startLocale = typeof pageLanguage !== "undefined" && pageLanguage
                                   && pageLanguage.language === "en" ? "en_US" : "zh_CN"
        }
        onLoaded: follow()
    }
    onActiveFocusItemChanged: {
        var item = activeFocusItem
        if (item && item.hasOwnProperty("cursorPosition"))
            keyboard.wanted = true
    }
    Connections {
        target: typeof pageLanguage !== "undefined" ? pageLanguage : null
        function onLanguageChanged() { keyboard.follow() }
    }

    // The mute switch is remembered from one start to the next, written at
    // once rather than on the settings' own delayed save.
    Settings {
        id: chimeSettings
        category: "chime"
    }
    // So is the switch that reads alerts aloud.
    Settings {
        id: speechSettings
        category: "speech"
    }
    Connections {
        target: monthPage
        function onMutedChanged() { chimeSettings.setValue("muted", monthPage.muted) }
        function onSpeechWantedChanged() { speechSettings.setValue("readAloud", monthPage.speechWanted) }
    }
    Component.onCompleted: {
        var muted = chimeSettings.value("muted", false)
        monthPage.muted = muted === true || muted === "true"
        var aloud = speechSettings.value("readAloud", true)
        monthPage.speechWanted = aloud === true || aloud === "true"
    }
}
