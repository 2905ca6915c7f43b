import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// Over the form of a repeating event: editing reaches the whole series,
// whichever day it was opened from.
Rectangle {
    id: note
    objectName: "seriesNote"

    // The opened occurrence's day and the series' first, ISO.
    property string openedOn: ""
    property var seriesStart

    radius: 6
    color: Style.accentSoft
    readonly property string text: qsTr("重复系列 · 打开的是%1这一次，系列始于%2")
                                   .arg(Dates.fullDayText(openedOn)).arg(Dates.fullDayText(seriesStart))
    Text {
        objectName: "seriesNoteText"
        anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: parent.text
        font.pixelSize: 14
        color: Style.accent
    }
}
