import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates
import "Spoken.js" as Spoken

// The alert list of mEvtManage: its entries, and acknowledge or snooze by 5
// or 10 minutes for one entry or (index -1) for all. A new alert rings the
// chime until it is answered. The page is drawn by a modal popup above every
// other, so that an alert that comes while a picker or a dialog is open is
// seen first, and the popup below keeps its values.
Item {
    id: page
    objectName: "alertPage"
    visible: entries.length > 0

    property bool muted: false
    // The month page's 朗读提醒 switch.
    property bool speechWanted: true
    readonly property alias chime: chime
    readonly property alias speech: speech
    // Plain copies of the entries; the list's event objects stay inside.
    property var entries: []
    // The library clock's now, read again every half minute while shown,
    // for "N 分钟后开始".
    property date now: new Date()

    // The banner of the reminders missed while the device was off was tapped.
    signal missedListRequested()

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
            dueMoment: mEvtManage.getAlertDueDateTimeBy(i),
            lunar: "",
            lunarDate: "",
            allDay: false
        }
    }

    // "错过 — 应在 09:30 提醒", with the day when it was not today.
    function lateText(row) {
        var due = Dates.momentText(row.dueMoment, Dates.iso(mCalendar.currentDate))
        return qsTr("错过 — 应在 %1 提醒").arg(due !== "" ? due : row.due)
    }

    // "N 分钟后开始" / "已开始 N 分钟" of an entry's start, from `now`.
    function startsText(row) {
        var start = Dates.parseIso(row.date), time = Dates.parseTime(row.start)
        if (!start || !time)
            return ""
        var at = new Date(start.year, start.month - 1, start.day, time.hour, time.minute)
        var mins = Math.round((at.getTime() - page.now.getTime()) / 60000)
        var ahead = Math.abs(mins)
        var span = ahead >= 2880 ? qsTr("%n 天", "", Math.floor(ahead / 1440))
                 : ahead >= 120 ? qsTr("%n 小时", "", Math.floor(ahead / 60))
                 : qsTr("%n 分钟", "", ahead)
        if (mins > 0)
            return qsTr("%1后开始").arg(span)
        if (mins < 0)
            return qsTr("已开始 %1").arg(span)
        return qsTr("现在开始")
    }

    function readNow() {
        var t = mCalendar.getCurDateTime()
        now = Dates.isDate(t) ? t : new Date()
        speech.check(now)
    }

    function whenText(row) {
        if (row.date === "")
            return row.line
        var text = Dates.dayText(row.date) + "  " + row.start + "–" + row.end
        return row.lunar !== "" ? text + "  " + row.lunar : text
    }

    // The entries' lunar occurrences ("农历每年 · 八月十五") and whole days.
    // The entry accessors tell neither, so they come from today's due list,
    // whose events carry the same title, start and occurrence.
    function fillKinds(rows) {
        if (rows.length === 0)
            return
        var due = mEvtManage.getNeedRemindEvtListFromDBOfCurDate(Dates.iso(mCalendar.currentDate))
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i]
            for (var j = 0; j < due.length; ++j) {
                var e = due[j]
                if (e && e.evtTitle === row.title && Dates.iso(e.getStartDateOfRepeatEvt()) === row.date
                        && Dates.timeOfMoment(e.startDateTime) === row.start) {
                    row.allDay = e.getIsAllDay()
                    if (Dates.isLunarKind(e.repeatSet)) {
                        row.lunarDate = mCalendar.GetLunarDateText(row.date)
                        row.lunar = Dates.lunarRepeatText(e.repeatSet, row.lunarDate)
                    }
                    break
                }
            }
        }
    }

    function reload() {
        readNow()
        var rows = []
        var n = mEvtManage.getCntOfEvtListShowingInListAlert()
        for (var i = 0; i < n; ++i)
            rows.push(entryOf(i))
        fillKinds(rows)
        entries = rows
        if (rows.length === 0) {
            chime.stop()
            speech.stop()
        }
    }

    // What the device says for the alerts shown.
    function spokenText() {
        return Spoken.sentences(entries, Dates.iso(mCalendar.currentDate), speech.language)
    }

    // A new alert: show it, ring, then say it.
    function alert() {
        reload()
        if (entries.length > 0) {
            chime.start()
            speech.start(entries, Dates.iso(mCalendar.currentDate), now)
        }
    }

    function acknowledge(index) {
        chime.stop()
        speech.stop()
        mEvtManage.setIndexOfRemindAgainOperInListAlert(index)
        mEvtManage.setEvtTriggeredInDBByOper(Dates.iso(mCalendar.currentDate))
    }

    function snooze(index, minutes) {
        chime.stop()
        speech.stop()
        mEvtManage.setIndexOfRemindAgainOperInListAlert(index)
        mEvtManage.setEvtRemindAgainInDBByOper(minutes)
    }

    Connections {
        target: mEvtManage
        function onToRefreshAlertShowing() { Qt.callLater(page.reload) }
    }
    Timer {
        interval: 30000
        repeat: true
        running: page.visible
        onTriggered: page.readNow()
    }

    Chime {
        id: chime
        objectName: "chime"
        muted: page.muted
        // One sound at a time: the chime waits while the alert is read.
        held: speech.speaking
    }
    AlertSpeech {
        id: speech
        objectName: "alertSpeech"
        wanted: page.speechWanted
        muted: page.muted
        language: typeof pageLanguage !== "undefined" && pageLanguage && pageLanguage.language === "en" ? "en" : "zh_CN"
    }

    Popup {
        id: sheet
        objectName: "alertSheet"
        parent: Overlay.overlay
        // Above the pickers and dialogs of the pages, which stay open beneath.
        z: 1000
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: page.visible && parent !== null
        x: 0
        y: 0
        width: parent ? parent.width : 800
        height: parent ? parent.height : 480
        padding: 0
        background: Rectangle { color: Style.shade }
        Overlay.modal: Item {}

        contentItem: Item {
            Rectangle {
                id: panel
                anchors.centerIn: parent
                width: 776
                height: 460
                radius: 10
                color: Style.panel

                Text {
                    id: heading
                    x: 20
                    y: 14
                    text: qsTr("提醒（%1）").arg(page.entries.length)
                    font.pixelSize: 22
                    color: Style.text
                }
                Text {
                    objectName: "chimeNote"
                    anchors { right: parent.right; rightMargin: 20; verticalCenter: heading.verticalCenter }
                    visible: chime.playing && chime.audible
                    text: qsTr("♪ 提醒音")
                    font.pixelSize: 15
                    color: Style.accent
                }

                // In the panel's layout, between the heading and the list.
                MissedBanner {
                    id: missedBanner
                    objectName: "alertMissedBanner"
                    anchors { left: parent.left; right: parent.right; top: heading.bottom; leftMargin: 14; rightMargin: 14
                              topMargin: visible ? 8 : 0 }
                    height: implicitHeight
                    onListRequested: page.missedListRequested()
                }

                // One alert: its start large, and how far off it is.
                Column {
                    id: single
                    objectName: "singleAlert"
                    visible: page.entries.length === 1
                    anchors { left: parent.left; right: parent.right; top: missedBanner.bottom; topMargin: 18
                              leftMargin: 28; rightMargin: 28 }
                    spacing: 6
                    readonly property var row: page.entries.length === 1 ? page.entries[0] : null
                    Text {
                        objectName: "singleStartTime"
                        text: single.row ? single.row.start : ""
                        font.pixelSize: 64
                        color: single.row && single.row.late ? Style.error : Style.accent
                    }
                    Text {
                        objectName: "singleStartsText"
                        text: single.row ? page.startsText(single.row) : ""
                        font.pixelSize: 22
                        color: Style.text
                    }
                }

                ListView {
                    id: list
                    objectName: "alertList"
                    anchors { left: parent.left; right: parent.right; top: single.visible ? single.bottom : missedBanner.bottom
                              bottom: allRow.top; leftMargin: 14; rightMargin: 14; topMargin: 10; bottomMargin: 10 }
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
                        height: Math.max(modelData.late === true && modelData.content !== "" ? 108 : 88,
                                         lines.implicitHeight + 20)
                        radius: 8
                        color: modelData.late ? Style.errorSoft : Style.background
                        readonly property string title: modelData.title
                        readonly property string whenText: page.whenText(modelData)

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
                                text: page.whenText(modelData)
                                font.pixelSize: 15
                                color: Style.secondary
                            }
                            // A late entry says when it was due.
                            Text {
                                objectName: "alertLate" + index
                                width: parent.width
                                elide: Text.ElideRight
                                visible: modelData.late === true
                                text: page.lateText(modelData)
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
                        Row {
                            id: buttons
                            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                            spacing: 8
                            PlainButton {
                                objectName: "snooze5Button" + index
                                height: Style.touch
                                text: qsTr("稍后提醒 %n 分钟", "", 5)
                                onClicked: page.snooze(index, 5)
                            }
                            PlainButton {
                                objectName: "snooze10Button" + index
                                height: Style.touch
                                text: qsTr("稍后提醒 %n 分钟", "", 10)
                                onClicked: page.snooze(index, 10)
                            }
                            AccentButton {
                                objectName: "ackButton" + index
                                height: Style.touch
                                text: qsTr("知道了")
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
                    PlainButton { objectName: "snoozeAll5Button"; height: Style.touch; text: qsTr("全部稍后 %n 分钟", "", 5); onClicked: page.snooze(-1, 5) }
                    PlainButton { objectName: "snoozeAll10Button"; height: Style.touch; text: qsTr("全部稍后 %n 分钟", "", 10); onClicked: page.snooze(-1, 10) }
                    AccentButton {
                        objectName: "ackAllButton"
                        height: Style.touch
                        text: qsTr("全部知道了")
                        onClicked: page.acknowledge(-1)
                    }
                }
            }
        }
    }
}
