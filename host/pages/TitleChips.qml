import QtQuick 2.15
import "Style.js" as Style

// The user's recent titles (mSeriesEdits.getRecentTitles) as chips under the
// title field: a tap puts one in, so a repeated reminder needs no typing.
Flow {
    id: chips

    // Refilled by refresh() when the event page opens.
    property var titles: []
    property int max: 6
    signal picked(string title)

    function refresh() {
        titles = typeof mSeriesEdits !== "undefined" ? mSeriesEdits.getRecentTitles(max) : []
    }

    spacing: 6
    visible: titles.length > 0
    height: visible ? implicitHeight : 0
    clip: true

    Repeater {
        model: chips.titles
        Rectangle {
            objectName: "titleChip" + index
            readonly property string title: modelData
            width: Math.min(label.implicitWidth + 24, 200)
            // A finger's tap: 44 px at the least.
            height: 44
            radius: 22
            color: area.pressed ? Style.accentSoft : Style.panel
            border.color: Style.line
            Text {
                id: label
                anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: parent.title
                font.pixelSize: Style.smallSize
                color: Style.accent
            }
            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: chips.picked(parent.title)
            }
        }
    }
}
