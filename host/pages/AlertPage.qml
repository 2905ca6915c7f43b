import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates
import "Spoken.js" as Spoken

// The alert list of mEvtManage: its entries, and acknowledge or snooze by 5
// or 10 minutes for one entry or (index -1) for all. A new alert rings the
// chime until it is answered. The page is drawn by a modal popup above every
// other, so that an alert that comes while a picker or a dialog is open is
// seen first, and the popup below keeps its values. Its parts: one alert
// alone (SingleAlert), the list (AlertList) and the answers of an entry or
// of all (AlertAnswers).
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
    function lateText(row) { return list.lateText(row) }

    // "N 分钟后开始" / "已开始 N 分钟" of an entry's start, from `now`.
    function startsText(row) { return single.startsText(row) }

    function readNow() {
        var t = mCalendar.getCurDateTime()
        now = Dates.isDate(t) ? t : new Date()
        speech.check(now)
    }

    function whenText(row) { return list.whenText(row) }

    // The entries' lunar occurrences ("农历每年 · 八月十五") and whole days,
    // from the alert list's model, whose row i is entry i: also for an
    // entry owed from an earlier day.
    function fillKinds(rows) {
        var model = mEvtManage.alertListModel
        for (var i = 0; i < rows.length && i < model.count; ++i) {
            var row = rows[i]
            var listed = model.get(i)
            var e = listed.event
            row.allDay = e ? e.getIsAllDay() : false
            if (Dates.isLunarKind(listed.repeatSet)) {
                row.lunarDate = mCalendar.GetLunarDateText(row.date)
                row.lunar = Dates.lunarRepeatText(listed.repeatSet, row.lunarDate)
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
                SingleAlert {
                    id: single
                    visible: page.entries.length === 1
                    anchors { left: parent.left; right: parent.right; top: missedBanner.bottom; topMargin: 18
                              leftMargin: 28; rightMargin: 28 }
                    row: page.entries.length === 1 ? page.entries[0] : null
                    now: page.now
                }

                AlertList {
                    id: list
                    anchors { left: parent.left; right: parent.right; top: single.visible ? single.bottom : missedBanner.bottom
                              bottom: allRow.top; leftMargin: 14; rightMargin: 14; topMargin: 10; bottomMargin: 10 }
                    entries: page.entries
                    onSnoozed: page.snooze(index, minutes)
                    onAcknowledged: page.acknowledge(index)
                }

                AlertAnswers {
                    id: allRow
                    anchors { right: parent.right; bottom: parent.bottom; margins: 14 }
                    visible: page.entries.length > 1
                    all: true
                    onSnoozed: page.snooze(-1, minutes)
                    onAcknowledged: page.acknowledge(-1)
                }
            }
        }
    }
}
