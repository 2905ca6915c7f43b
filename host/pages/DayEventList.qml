import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The selected day's events, one row each: title, times, repeat and lead,
// a lunar repeat's date, and 已错过 where the alert was missed; a tap
// opens the event (its index in the day list).
Item {
    id: list

    // Plain copies of the day list (rowsOf).
    property var rows: []

    signal opened(int index)

    // The rows of events, those of day (their occurrence), as plain
    // copies: each field read once, the day list can hold dozens of events.
    function rowsOf(events, day) {
        var lunarDay = mCalendar.GetLunarDateText(day)
        var model = mEvtManage.dayListModel
        var rows = []
        for (var i = 0; i < events.length; ++i) {
            var e = events[i]
            if (!e)
                continue
            var repeat = e.repeatSet
            var from = Dates.partsOfMoment(e.startDateTime), to = Dates.partsOfMoment(e.endDateTime)
            rows.push({
                title: e.evtTitle,
                start: from.time,
                end: to.time,
                repeat: repeat,
                // Shown for a repeat that is not lunar only (detailOf).
                repeatLine: repeat > 0 && !Dates.isLunarKind(repeat) ? Dates.formSummary(repeat, mRepeatForms.formOf(e), day) : "",
                lunar: Dates.lunarRepeatText(repeat, lunarDay),
                lead: e.alartMinsBeforeEvt,
                allDay: e.getIsAllDay(),
                span: spanText(e, day, from.iso, to.iso),
                missed: isMissed(model, i),
                index: i
            })
        }
        return rows
    }

    // An occurrence over several days: "至3月17日" on its first day,
    // "持续 · 至3月17日" on the days after.
    function spanText(e, day, startIso, endIso) {
        var days = Dates.daysBetween(startIso, endIso)
        if (!(days > 0))
            return ""
        var occurrence = Dates.iso(e.getStartDateOfRepeatEvt())
        if (occurrence === "")
            return ""
        var until = Dates.shortDayText(Dates.addDays(occurrence, days))
        return occurrence < day ? qsTr("持续 · 至%1").arg(until) : qsTr("至%1").arg(until)
    }

    // Row i of the day list was marked served because its alert was missed;
    // false where the store does not tell.
    function isMissed(model, i) {
        var row = model && typeof model.get === "function" ? model.get(i) : null
        return row !== null && row !== undefined && row.missed === true
    }

    // The second line of a day-list row: times, repeat (its form), alert lead. A
    // lunar kind goes on a line of its own with the occurrence's lunar date.
    function detailOf(row) {
        var parts = [row.allDay ? qsTr("全天") : row.start + "–" + row.end]
        if (row.span !== "")
            parts.push(row.span)
        if (row.repeat > 0 && row.lunar === "")
            parts.push(row.repeatLine)
        if (row.allDay)
            parts.push(row.lead === -1 ? Dates.leadText(-1) : row.lead > 0 ? qsTr("前一天 09:00") : qsTr("当天 09:00"))
        else
            parts.push(Dates.leadText(row.lead))
        return parts.join(" · ")
    }

    ListView {
        id: dayList
        objectName: "dayEventList"
        anchors.fill: parent
        clip: true
        spacing: 6
        model: list.rows
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            objectName: "dayListScrollBar"
            policy: dayList.count > 0 && dayList.contentHeight > dayList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
        }

        delegate: Rectangle {
            objectName: "dayEvent" + index
            width: ListView.view.width - 10
            height: detailLine.y + detailLine.height + (lunarText === "" ? 7 : 29)
            radius: 8
            color: rowArea.pressed ? Style.accentSoft : Style.background
            readonly property string title: modelData.title
            readonly property string timeText: modelData.start
            readonly property string detailText: list.detailOf(modelData)
            // "农历每年 · 八月十五" for a lunar kind, else empty.
            readonly property string lunarText: modelData.lunar

            Rectangle {
                width: 4
                height: parent.height - 16
                anchors.verticalCenter: parent.verticalCenter
                x: 6
                radius: 2
                color: Style.eventMark
            }
            readonly property bool missed: modelData.missed === true
            Text {
                x: 18
                y: 8
                width: parent.width - 26 - (missedTag.visible ? missedTag.width + 6 : 0)
                elide: Text.ElideRight
                text: modelData.title
                font.pixelSize: Style.bodySize
                color: Style.text
            }
            // A long line goes on to a second one, at the size of the first.
            Text {
                id: detailLine
                x: 18
                y: 33
                width: parent.width - 26
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: parent.detailText
                font.pixelSize: Style.smallSize
                color: Style.secondary
            }
            Text {
                x: 18
                y: detailLine.y + detailLine.height + 2
                width: parent.width - 26
                visible: text !== ""
                elide: Text.ElideRight
                text: parent.lunarText
                font.pixelSize: Style.smallSize
                color: Style.festival
            }
            // A one-time event whose alert was missed while the device was off.
            Rectangle {
                id: missedTag
                objectName: "missedTag" + index
                visible: parent.missed
                anchors { right: parent.right; rightMargin: 8; top: parent.top; topMargin: 8 }
                width: missedText.implicitWidth + 12
                height: missedText.implicitHeight + 4
                radius: 4
                color: Style.errorSoft
                Text {
                    id: missedText
                    anchors.centerIn: parent
                    text: qsTr("已错过")
                    font.pixelSize: Style.smallSize
                    color: Style.error
                }
            }
            MouseArea {
                id: rowArea
                anchors.fill: parent
                onClicked: list.opened(modelData.index)
            }
        }
    }

    Text {
        objectName: "noEventsText"
        anchors.centerIn: dayList
        visible: list.rows.length === 0
        text: qsTr("这一天没有事件")
        font.pixelSize: 15
        color: Style.secondary
    }
}
