import QtQuick 2.15
import "Style.js" as Style

// One choice out of a few, all in sight: the chosen one is filled and
// checked, since the CJK font shows no bold. Choices that do not fit the
// width go on to a next line.
Flow {
    id: row

    property var choices: []
    property int currentIndex: 0
    // Children are named prefix + index, for the tests and the host.
    property string namePrefix: "choice"

    spacing: 6

    Repeater {
        model: row.choices
        Rectangle {
            readonly property bool chosen: index === row.currentIndex
            objectName: row.namePrefix + index
            // As wide with the check as without, so nothing moves on a tap.
            width: widest.width + 18
            TextMetrics {
                id: widest
                text: "✓ " + modelData
                font.pixelSize: 14
            }
            height: Style.touch
            radius: Style.touch / 2
            color: chosen ? Style.accent : area.pressed ? Style.accentSoft : Style.panel
            border.color: chosen ? Style.accent : Style.line
            Text {
                id: label
                anchors.centerIn: parent
                text: (parent.chosen ? "✓ " : "") + modelData
                font.pixelSize: 14
                color: parent.chosen ? Style.onAccent : Style.text
            }
            MouseArea {
                id: area
                anchors.fill: parent
                onClicked: row.currentIndex = index
            }
        }
    }
}
