import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// The main action of a page or a dialog, filled with the accent colour.
Button {
    id: button
    property color fill: Style.accent
    implicitHeight: Style.touch
    implicitWidth: Math.max(100, label.implicitWidth + 32)
    contentItem: Text {
        id: label
        text: button.text
        font.pixelSize: 16
        color: Style.onAccent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 8
        color: button.down ? Qt.darker(button.fill, 1.2) : button.fill
        opacity: button.enabled ? 1 : 0.4
    }
}
