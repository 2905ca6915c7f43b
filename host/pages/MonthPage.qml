import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The month page: the 42 day cells of mCalendar, month and year navigation,
// and the selected day's lunar description and events. Its parts: the top
// line (MonthHeader), the weeks (MonthGrid), the selected day's heading
// (DayHeading) and events (DayEventList).
Rectangle {
    id: page
    objectName: "monthPage"
    color: Style.background

    // While the event page edits an event of the day list, the list must not
    // be read again: that would delete the event object being edited.
    property bool frozen: false
    // The chime's mute switch; kept by the window's settings.
    property bool muted: false
    // Alerts read aloud after the chime; kept by the window's settings too.
    property bool speechWanted: true
    // The cells are fixed for the calendar's life; only their contents change.
    readonly property var cells: mCalendar.getDateItemList()
    // Plain copies of the day list, so no delegate outlives the event objects.
    property var dayEvents: []
    // Events per marked day, "yyyy-MM-dd" -> count.
    property var dayCounts: ({})
    // Re-read on each day report: the calendar does not notify a new host
    // date, the timer does.
    property string todayIso: Dates.iso(mCalendar.currentDate)
    readonly property date shownMonth: mCalendar.showingMonFriDay
    readonly property bool atFirstMonth: Dates.year(shownMonth) <= mCalendar.firstYear && Dates.month(shownMonth) === 1
    readonly property bool atLastMonth: Dates.year(shownMonth) >= mCalendar.lastYear && Dates.month(shownMonth) === 12

    signal newEventRequested(string isoDate)
    signal editRequested(QtObject evt)
    signal syncRequested()

    function refreshMarks() {
        mCalendar.toRefreshEvtMonthView()
        if (frozen)
            return
        // The counts come with the marks, from their one read.
        var counts = {}
        for (var i = 0; i < cells.length; ++i) {
            var c = cells[i]
            if (c.isDateHasEvt)
                counts[Dates.iso(c.getShowingDate())] = c.evtCount
        }
        dayCounts = counts
        // A change that moved the marks may have changed the selected day.
        refreshDay()
    }

    function refreshDay() {
        if (frozen)
            return
        var day = Dates.iso(mCalendar.selectedDate)
        dayEvents = dayEventList.rowsOf(mEvtManage.GetEvtListOfSelectedDateFromDB(day), day)
    }

    function refresh() {
        refreshMarks()
    }

    function indexOfTitle(title) {
        for (var i = 0; i < dayEvents.length; ++i)
            if (dayEvents[i].title === title)
                return dayEvents[i].index
        return -1
    }

    // Shows the month of `isoDate` and selects that day; a day outside the
    // navigable years changes nothing, so grid and panel stay together.
    function showDate(isoDate) {
        var d = Dates.parseIso(isoDate)
        if (!d || d.year < mCalendar.firstYear || d.year > mCalendar.lastYear)
            return
        if (d.year !== Dates.year(shownMonth) || d.month !== Dates.month(shownMonth)) {
            mCalendar.SetYear(d.year - mCalendar.firstYear)
            mCalendar.SetMonth(d.month - 1)
        }
        mCalendar.setSelDate(isoDate)
    }

    function selectCell(cell) {
        if (!cell.inRange)
            return
        var iso = cell.isoDate
        if (!cell.inMonth) {
            if (iso < Dates.iso(shownMonth))
                mCalendar.goToPreMon()
            else
                mCalendar.goToNxtMon()
        }
        mCalendar.setSelDate(iso)
    }

    function openEvent(index) {
        mEvtManage.indexInEvtListOfShowing = index
        mEvtManage.isEvtListOfShowingClicked = true
        var evt = mEvtManage.getSelEvtInEvtListOfShowingMonth()
        if (evt)
            editRequested(evt)
    }

    function openPicker() {
        picker.openAt(shownMonth)
    }

    Connections {
        target: mCalendar
        function onSelDateChanged() { Qt.callLater(page.refreshDay) }
        function onShowingMonChanged() { Qt.callLater(page.refreshMarks) }
        function onCurDateIsChanged() { page.readToday() }
    }
    Connections {
        target: mEvtManage
        function onEvtDBChanged() { Qt.callLater(page.refresh) }
    }
    Connections {
        target: mEvtAlertTimer
        function onCurDateChanged(curDate) { Qt.callLater(page.readToday) }
    }

    function readToday() {
        todayIso = Dates.iso(mCalendar.currentDate)
    }

    Component.onCompleted: refresh()

    Item {
        id: monthArea
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 520

        MonthHeader {
            id: header
            width: parent.width
            shownMonth: page.shownMonth
            atFirstMonth: page.atFirstMonth
            atLastMonth: page.atLastMonth
            muted: page.muted
            onMuteToggled: page.muted = muted
            onPickerRequested: page.openPicker()
        }

        MonthGrid {
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
            cells: page.cells
            todayIso: page.todayIso
            dayCounts: page.dayCounts
            onCellClicked: page.selectCell(cell)
        }
    }

    Rectangle {
        id: dayPanel
        anchors { left: monthArea.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        color: Style.panel
        border.color: Style.line

        DayHeading {
            id: dayHead
            x: 14
            y: 12
            width: parent.width - 28
        }

        DayEventList {
            id: dayEventList
            anchors { left: parent.left; right: parent.right; top: dayHead.bottom; bottom: speechSwitch.top }
            anchors.margins: 10
            rows: page.dayEvents
            onOpened: page.openEvent(index)
        }

        // Beside the chime's switch there is no room in the month's header.
        // Without a sound device (or the voices) it says why it does nothing.
        Switch {
            id: speechSwitch
            objectName: "speechSwitch"
            readonly property string reason: typeof hostSpeech !== "undefined" && hostSpeech ? hostSpeech.unavailableReason : "no-voice"
            anchors { right: parent.right; bottom: icsButton.top; rightMargin: 4; bottomMargin: 2 }
            width: Math.min(implicitWidth, parent.width - 8)
            height: Style.touch
            enabled: reason === ""
            text: reason === "no-sound" ? qsTr("朗读提醒（没有声音设备）")
                : reason !== "" ? qsTr("朗读提醒（没有语音）") : qsTr("朗读提醒")
            font.pixelSize: Style.smallSize
            checked: page.speechWanted && reason === ""
            onToggled: page.speechWanted = checked
        }

        // The rarer choices sit in a row of their own above 新建事件, so
        // that its text is never cut short, in either language.
        LanguageSwitch {
            id: languageSwitch
            anchors { left: parent.left; bottom: newButton.top; leftMargin: 10; bottomMargin: 8 }
        }
        PlainButton {
            id: icsButton
            objectName: "icsButton"
            anchors { right: parent.right; bottom: newButton.top; rightMargin: 10; bottomMargin: 8 }
            height: Style.touch
            width: 100
            text: qsTr("导出/导入")
            onClicked: page.loadTransfer().openTransfer()
        }
        // Only where the host can sync.
        PlainButton {
            id: syncButton
            objectName: "syncButton"
            visible: typeof hostSync !== "undefined" && hostSync !== null
            anchors { left: languageSwitch.right; bottom: newButton.top; leftMargin: 6; bottomMargin: 8 }
            height: Style.touch
            width: 64
            text: qsTr("同步")
            onClicked: page.syncRequested()
        }

        AccentButton {
            id: newButton
            objectName: "newEventButton"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
            height: Style.touch
            text: qsTr("＋ 新建事件")
            onClicked: page.newEventRequested(Dates.iso(mCalendar.selectedDate))
        }
    }

    // Over the whole window, also the missed-reminders strip above the page,
    // so that the dialog is never cut at the bottom.
    YearMonthPicker {
        id: picker
        x: -page.x
        y: -page.y
        width: page.parent ? page.parent.width : page.width
        height: page.parent ? page.parent.height : page.height
        onPicked: {
            mCalendar.SetYear(yearIndex)
            mCalendar.SetMonth(monthIndex)
        }
    }

    // Made when first opened; a popup, held by an item.
    Loader {
        id: transferLoader
        active: false
        sourceComponent: Component {
            Item {
                readonly property alias transfer: transfer
                IcsTransfer {
                    id: transfer
                    parent: Overlay.overlay
                }
            }
        }
    }
    function loadTransfer() {
        transferLoader.active = true
        return transferLoader.item.transfer
    }
}
