import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// 删除 asked once more: the event, or a repeating one's whole series, goes
// for good.
Dialog {
    id: dialog
    objectName: "deleteDialog"

    property bool repeating: false
    property string eventTitle: ""

    modal: true
    x: Math.round((parent.width - width) / 2)
    y: Math.round((parent.height - height) / 2)
    width: 480
    padding: 20
    background: Rectangle { radius: 10; color: Style.panel }
    header: Text {
        topPadding: 20
        leftPadding: 20
        text: dialog.repeating ? qsTr("删除整个重复系列？") : qsTr("删除这个事件？")
        font.pixelSize: 20
        color: Style.text
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: (dialog.repeating ? qsTr("“%1”在所有日期上都会删除。删除后不能恢复。")
                                : qsTr("“%1”将被删除。删除后不能恢复。")).arg(dialog.eventTitle)
        font.pixelSize: 16
        color: Style.text
    }
    footer: Item {
        implicitHeight: Style.touch + 20
        Row {
            anchors { right: parent.right; rightMargin: 20; top: parent.top }
            spacing: 12
            PlainButton {
                objectName: "keepButton"
                text: qsTr("取消")
                onClicked: dialog.reject()
            }
            AccentButton {
                objectName: "confirmDeleteButton"
                text: qsTr("删除")
                fill: Style.error
                onClicked: dialog.accept()
            }
        }
    }
}
