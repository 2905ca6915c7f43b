import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The selected day at the top of the day panel: its date, its lunar line
// and, beside it, the day's solar term.
Column {
    id: dayHead
    spacing: 4

    Text {
        objectName: "selectedDateText"
        text: Dates.longText(mCalendar.selectedDate)
        font.pixelSize: 18
        color: Style.text
    }
    Flow {
        width: parent.width
        spacing: 8
        // "农历正月初二 · 甲辰年 龙年", on a festival "中秋节 · 八月十五".
        Text {
            id: lunarDescription
            objectName: "lunarDescription"
            width: Math.min(implicitWidth, parent.width)
            elide: Text.ElideRight
            text: mCalendar.GetSelectedDateLunarLine(Dates.iso(mCalendar.selectedDate))
            font.pixelSize: 15
            color: Style.festival
        }
        // The day's solar term beside the lunar line, which never names it.
        Rectangle {
            id: termChip
            objectName: "solarTerm"
            readonly property string text: mCalendar.GetSolarTermText(Dates.iso(mCalendar.selectedDate))
            visible: text !== "" && lunarDescription.text.indexOf(text) < 0
            width: termText.implicitWidth + 16
            height: termText.implicitHeight + 4
            radius: height / 2
            color: Style.accentSoft
            Text {
                id: termText
                objectName: "solarTermText"
                anchors.centerIn: parent
                text: parent.text
                font.pixelSize: Style.smallSize
                color: Style.accent
            }
        }
    }
}
