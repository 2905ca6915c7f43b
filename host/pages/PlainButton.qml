import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// A secondary action: outlined, text in `tint`.
Button {
    id: button
    property color tint: Style.text
    implicitHeight: Style.touch
    implicitWidth: Math.max(100, label.implicitWidth + 32)
    contentItem: Text {
        id: label
        text: button.text
        // Names from elsewhere (a server's calendar) are never markup.
        textFormat: Text.PlainText
        font.pixelSize: button.font.pixelSize
        color: button.tint
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 8
        color: button.down ? Style.accentSoft : Style.panel
        border.color: Style.line
        opacity: button.enabled ? 1 : 0.4
    }
}
