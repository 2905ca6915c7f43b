import QtQuick 2.15
import "Style.js" as Style

// A ‹ or › of the month page. Every tap steps once: a plain MouseArea,
// since a button would take the second of two quick taps as a double-click.
Rectangle {
    id: button

    property alias glyph: label.text

    signal stepped()

    implicitWidth: Style.touch + 8
    implicitHeight: Style.touch
    radius: 8
    color: area.pressed ? Style.accentSoft : Style.panel
    border.color: Style.line
    opacity: enabled ? 1 : 0.4

    Text {
        id: label
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -3
        font.pixelSize: 42
        color: button.enabled ? Style.accent : Style.secondary
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.stepped()
    }
}
