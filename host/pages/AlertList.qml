import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The alerts of the sheet, one row each: title, when (and a lunar
// occurrence), when a late one was due, the note, and its answers.
ListView {
    id: list
    objectName: "alertList"

    // Plain copies of the entries (AlertPage.entryOf).
    property var entries: []

    signal snoozed(int index, int minutes)
    signal acknowledged(int index)

    // "错过 — 应在 09:30 提醒", with the day when it was not today.
    function lateText(row) {
        var due = Dates.momentText(row.dueMoment, Dates.iso(mCalendar.currentDate))
        return qsTr("错过 — 应在 %1 提醒").arg(due !== "" ? due : row.due)
    }

    function whenText(row) {
        if (row.date === "")
            return row.line
        var text = Dates.dayText(row.date) + "  " + row.start + "–" + row.end
        return row.lunar !== "" ? text + "  " + row.lunar : text
    }

    clip: true
    spacing: 8
    model: list.entries
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        objectName: "alertScrollBar"
        policy: list.count > 0 && list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    }

    delegate: Rectangle {
        objectName: "alertEntry" + index
        width: ListView.view.width - 14
        height: Math.max(modelData.late === true && modelData.content !== "" ? 108 : 88,
                         lines.implicitHeight + 20)
        radius: 8
        color: modelData.late ? Style.errorSoft : Style.background
        readonly property string title: modelData.title
        readonly property string whenText: list.whenText(modelData)

        Column {
            id: lines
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
            Text {
                objectName: "alertWhen" + index
                width: parent.width
                elide: Text.ElideRight
                // A long day, time range and lunar date takes a second line.
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                text: list.whenText(modelData)
                font.pixelSize: 15
                color: Style.secondary
            }
            // A late entry says when it was due.
            Text {
                objectName: "alertLate" + index
                width: parent.width
                elide: Text.ElideRight
                visible: modelData.late === true
                text: list.lateText(modelData)
                font.pixelSize: 15
                color: Style.error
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
        AlertAnswers {
            id: buttons
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            entry: index
            onSnoozed: list.snoozed(entry, minutes)
            onAcknowledged: list.acknowledged(entry)
        }
    }
}
