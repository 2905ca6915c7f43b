import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The alert list of mEvtManage: its entries, and acknowledge or snooze by 5
// or 10 minutes for one entry or (index -1) for all. A new alert rings the
// chime until it is answered.
Rectangle {
    id: page
    objectName: "alertPage"
    color: Style.shade
    visible: entries.length > 0

    property bool muted: false
    readonly property alias chime: chime
    // Plain copies of the entries; the list's event objects stay inside.
    property var entries: []

    // One entry as the page draws it. The time line is the page's own, from
    // the library's line of the entry; `late`/`due` ("missed — due hh:mm")
    // and `lunar` (the lunar occurrence) are filled where the library tells
    // them.
    function entryOf(i) {
        mEvtManage.setIndexOfRemindAgainOperInListAlert(i)
        var line = mEvtManage.getAlertStartDateTimeFromEvtListShowingInListAlert()
        var when = Dates.parseAlertLine(line)
        return {
            title: mEvtManage.getAlertTitleFromEvtListShowingInListAlert(),
            content: mEvtManage.getAlertContentFromEvtListShowingInListAlert(),
            line: line,
            date: when ? when.date : "",
            start: when ? when.start : "",
            end: when ? when.end : "",
            late: mEvtManage.isAlertLateBy(i),
            due: Qt.formatTime(mEvtManage.getAlertDueDateTimeBy(i), "hh:mm"),
            lunar: ""
        }
    }

    function whenText(row) {
        if (row.date === "")
            return row.line
        var text = Dates.dayText(row.date) + "  " + row.start + "–" + row.end
        return row.lunar !== "" ? text + "  " + row.lunar : text
    }

    // The entries' lunar occurrences ("农历每年 · 八月十五"). The entry
    // accessors tell no repeat kind, so the kind comes from today's due
    // list, whose events carry the same title, start and occurrence.
    function fillLunar(rows) {
        if (rows.length === 0)
            return
        var due = mEvtManage.getNeedRemindEvtListFromDBOfCurDate(Dates.iso(mCalendar.currentDate))
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i]
            for (var j = 0; j < due.length; ++j) {
                var e = due[j]
                if (e && Dates.isLunarKind(e.repeatSet) && e.evtTitle === row.title
                        && Dates.iso(e.getStartDateOfRepeatEvt()) === row.date
                        && Dates.timeOfMoment(e.startDateTime) === row.start) {
                    row.lunar = Dates.lunarRepeatText(e.repeatSet, mCalendar.GetLunarDateText(row.date))
                    break
                }
            }
        }
    }

    function reload() {
        var rows = []
        var n = mEvtManage.getCntOfEvtListShowingInListAlert()
        for (var i = 0; i < n; ++i)
            rows.push(entryOf(i))
        fillLunar(rows)
        entries = rows
        if (rows.length === 0)
            chime.stop()
    }

    // A new alert: show it and ring.
    function alert() {
        reload()
        if (entries.length > 0)
            chime.start()
    }

    function acknowledge(index) {
        chime.stop()
        mEvtManage.setIndexOfRemindAgainOperInListAlert(index)
        mEvtManage.setEvtTriggeredInDBByOper(Dates.iso(mCalendar.currentDate))
    }

    function snooze(index, minutes) {
        chime.stop()
        mEvtManage.setIndexOfRemindAgainOperInListAlert(index)
        mEvtManage.setEvtRemindAgainInDBByOper(minutes)
    }

    Connections {
        target: mEvtManage
        function onToRefreshAlertShowing() { Qt.callLater(page.reload) }
    }

    Chime {
        id: chime
        objectName: "chime"
        muted: page.muted
    }

    MouseArea { anchors.fill: parent }   // the alert is answered before anything else

    Rectangle {
        anchors.centerIn: parent
        width: 776
        height: 460
        radius: 10
        color: Style.panel

        Text {
            id: heading
            x: 20
            y: 14
            text: "提醒（" + page.entries.length + "）"
            font.pixelSize: 22
            color: Style.text
        }
        Text {
            anchors { right: parent.right; rightMargin: 20; verticalCenter: heading.verticalCenter }
            visible: chime.playing
            text: "♪ 提醒音"
            font.pixelSize: 15
            color: Style.accent
        }

        ListView {
            id: list
            objectName: "alertList"
            anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: allRow.top
                      leftMargin: 14; rightMargin: 14; topMargin: 10; bottomMargin: 10 }
            clip: true
            spacing: 8
            model: page.entries
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                objectName: "alertScrollBar"
                policy: list.count > 0 && list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            delegate: Rectangle {
                objectName: "alertEntry" + index
                width: ListView.view.width - 14
                height: 88
                radius: 8
                color: modelData.late ? Style.errorSoft : Style.background
                readonly property string title: modelData.title
                readonly property string whenText: page.whenText(modelData)

                Column {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - buttons.width - 36
                    spacing: 3
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: modelData.title
                        font.pixelSize: 18
                        color: Style.text
                    }
                    Row {
                        spacing: 10
                        Text {
                            objectName: "alertWhen" + index
                            text: page.whenText(modelData)
                            font.pixelSize: 15
                            color: Style.secondary
                        }
                        // A late entry says when it was due.
                        Text {
                            objectName: "alertLate" + index
                            visible: modelData.late === true
                            text: "missed — due " + modelData.due
                            font.pixelSize: 15
                            color: Style.error
                        }
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        elide: Text.ElideRight
                        text: modelData.content
                        font.pixelSize: 15
                        color: Style.secondary
                    }
                }
                Row {
                    id: buttons
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    PlainButton {
                        objectName: "snooze5Button" + index
                        height: Style.touch
                        text: "5分钟后"
                        onClicked: page.snooze(index, 5)
                    }
                    PlainButton {
                        objectName: "snooze10Button" + index
                        height: Style.touch
                        text: "10分钟后"
                        onClicked: page.snooze(index, 10)
                    }
                    AccentButton {
                        objectName: "ackButton" + index
                        height: Style.touch
                        text: "知道了"
                                                onClicked: page.acknowledge(index)
                    }
                }
            }
        }

        Row {
            id: allRow
            anchors { right: parent.right; bottom: parent.bottom; margins: 14 }
            spacing: 8
            visible: page.entries.length > 1
            PlainButton { objectName: "snoozeAll5Button"; height: Style.touch; text: "全部5分钟后"; onClicked: page.snooze(-1, 5) }
            PlainButton { objectName: "snoozeAll10Button"; height: Style.touch; text: "全部10分钟后"; onClicked: page.snooze(-1, 10) }
            AccentButton {
                objectName: "ackAllButton"
                height: Style.touch
                text: "全部知道了"
                                onClicked: page.acknowledge(-1)
            }
        }
    }
}
