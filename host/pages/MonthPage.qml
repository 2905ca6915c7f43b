import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The month page: the 42 day cells of mCalendar, month and year navigation,
// and the selected day's lunar description and events.
Rectangle {
    id: page
    objectName: "monthPage"
    color: Style.background

    // While the event page edits an event of the day list, the list must not
    // be read again: that would delete the event object being edited.
    property bool frozen: false
    // The cells are fixed for the calendar's life; only their contents change.
    readonly property var cells: mCalendar.getDateItemList()
    // Plain copies of the day list, so no delegate outlives the event objects.
    property var dayEvents: []

    signal newEventRequested(string isoDate)
    signal editRequested(QtObject evt)

    function refreshMarks() {
        mCalendar.toRefreshEvtMonthView()
    }

    function refreshDay() {
        if (frozen)
            return
        var list = mEvtManage.GetEvtListOfSelectedDateFromDB(Dates.iso(mCalendar.selectedDate))
        var rows = []
        for (var i = 0; i < list.length; ++i) {
            var e = list[i]
            if (!e)
                continue
            rows.push({
                title: e.evtTitle,
                start: Dates.timeOfMoment(e.startDateTime),
                end: Dates.timeOfMoment(e.endDateTime),
                index: i
            })
        }
        dayEvents = rows
    }

    function refresh() {
        refreshMarks()
        refreshDay()
    }

    // Shows the month of `isoDate` and selects that day.
    function showDate(isoDate) {
        var d = Dates.parseIso(isoDate)
        if (!d)
            return
        var shown = mCalendar.showingMonFriDay
        if (d.year !== Dates.year(shown) || d.month !== Dates.month(shown)) {
            mCalendar.SetYear(d.year - 2015)
            mCalendar.SetMonth(d.month - 1)
        }
        mCalendar.setSelDate(isoDate)
    }

    function selectCell(cell) {
        var iso = cell.isoDate
        if (!cell.inMonth) {
            if (iso < Dates.iso(mCalendar.showingMonFriDay))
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

    Connections {
        target: mCalendar
        function onSelDateChanged() { Qt.callLater(page.refreshDay) }
        function onShowingMonChanged() { Qt.callLater(page.refreshMarks) }
    }
    Connections {
        target: mEvtManage
        function onEvtDBChanged() { Qt.callLater(page.refresh) }
    }

    Component.onCompleted: refresh()

    Item {
        id: monthArea
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 540

        Row {
            id: header
            x: 8
            y: 4
            height: 44
            spacing: 6

            Button {
                objectName: "prevMonthButton"
                text: "‹"
                width: 44
                onClicked: mCalendar.goToPreMon()
            }
            Button {
                objectName: "monthButton"
                width: 180
                text: Dates.monthText(mCalendar.showingMonFriDay)
                font.pixelSize: 18
                onClicked: picker.openAt(mCalendar.showingMonFriDay)
            }
            Button {
                objectName: "nextMonthButton"
                text: "›"
                width: 44
                onClicked: mCalendar.goToNxtMon()
            }
            Button {
                objectName: "todayButton"
                text: "今天"
                onClicked: reminderCtrl.changeCurDate()
            }
        }

        Row {
            id: weekdays
            x: 8
            anchors.top: header.bottom
            anchors.topMargin: 4
            Repeater {
                model: Dates.weekdayNames
                Text {
                    width: grid.cellWidth
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.pixelSize: 13
                    color: index === 0 || index === 6 ? Style.festival : Style.lunar
                }
            }
        }

        Grid {
            id: grid
            objectName: "monthGrid"
            readonly property real cellWidth: (monthArea.width - 16) / 7
            readonly property real cellHeight: (monthArea.height - weekdays.y - weekdays.height - 12) / 6
            x: 8
            anchors.top: weekdays.bottom
            anchors.topMargin: 4
            columns: 7

            Repeater {
                model: page.cells
                DayCell {
                    objectName: "dayCell" + index
                    item: modelData
                    width: grid.cellWidth
                    height: grid.cellHeight
                    onClicked: page.selectCell(this)
                }
            }
        }
    }

    Rectangle {
        id: dayPanel
        anchors { left: monthArea.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        color: Style.panel
        border.color: Style.line

        Column {
            id: dayHead
            x: 14
            y: 12
            width: parent.width - 28
            spacing: 4

            Text {
                objectName: "selectedDateText"
                text: Dates.longText(mCalendar.selectedDate)
                font.pixelSize: 17
                color: Style.text
            }
            Text {
                objectName: "lunarDescription"
                text: mCalendar.GetSelectedDateLunar(Dates.iso(mCalendar.selectedDate))
                font.pixelSize: 14
                color: Style.festival
            }
        }

        ListView {
            id: dayList
            objectName: "dayEventList"
            anchors { left: parent.left; right: parent.right; top: dayHead.bottom; bottom: newButton.top }
            anchors.margins: 10
            clip: true
            spacing: 6
            model: page.dayEvents

            delegate: Rectangle {
                objectName: "dayEvent" + index
                width: ListView.view.width
                height: 52
                radius: 6
                color: Style.background
                readonly property string title: modelData.title
                readonly property string timeText: modelData.start

                Text {
                    x: 10
                    y: 6
                    width: parent.width - 20
                    elide: Text.ElideRight
                    text: modelData.title
                    font.pixelSize: 15
                    color: Style.text
                }
                Text {
                    x: 10
                    y: 28
                    text: modelData.start + " – " + modelData.end
                    font.pixelSize: 13
                    color: Style.lunar
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.openEvent(modelData.index)
                }
            }
        }

        Text {
            objectName: "noEventsText"
            anchors.centerIn: dayList
            visible: page.dayEvents.length === 0
            text: "这一天没有事件"
            font.pixelSize: 14
            color: Style.dim
        }

        Button {
            id: newButton
            objectName: "newEventButton"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
            text: "新建事件"
            onClicked: page.newEventRequested(Dates.iso(mCalendar.selectedDate))
        }
    }

    YearMonthPicker {
        id: picker
        anchors.fill: parent
        onPicked: {
            mCalendar.SetYear(yearIndex)
            mCalendar.SetMonth(monthIndex)
        }
    }
}
