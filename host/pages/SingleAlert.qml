import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// One alert alone: its start large, and how far off it is.
Column {
    id: single
    objectName: "singleAlert"

    // The entry (AlertPage.entryOf), or null.
    property var row: null
    // The library clock's now, for "N 分钟后开始".
    property date now: new Date()

    // "N 分钟后开始" / "已开始 N 分钟" of an entry's start, from `now`.
    function startsText(row) {
        var start = Dates.parseIso(row.date), time = Dates.parseTime(row.start)
        if (!start || !time)
            return ""
        var at = new Date(start.year, start.month - 1, start.day, time.hour, time.minute)
        var mins = Math.round((at.getTime() - single.now.getTime()) / 60000)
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

    spacing: 6
    Text {
        objectName: "singleStartTime"
        text: single.row ? single.row.start : ""
        font.pixelSize: 64
        color: single.row && single.row.late ? Style.error : Style.accent
    }
    Text {
        objectName: "singleStartsText"
        text: single.row ? single.startsText(single.row) : ""
        font.pixelSize: 22
        color: Style.text
    }
}
