import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// What an edit or a delete of one occurrence of a series reaches: that
// occurrence alone, it and the ones after it, or the whole series.
Dialog {
    id: dialog
    objectName: "seriesScopeDialog"

    // A delete rather than an edit.
    property bool deleting: false
    // The occurrence's day, "2024年3月15日".
    property string dayText: ""

    signal chosen(string scope) // "one", "following", "all"

    parent: Overlay.overlay
    modal: true
    x: Math.round((parent.width - width) / 2)
    y: Math.round((parent.height - height) / 2)
    width: 520
    padding: 20
    background: Rectangle { radius: 10; color: Style.panel }
    header: Text {
        topPadding: 20
        leftPadding: 20
        text: dialog.deleting ? qsTr("删除重复事件") : qsTr("修改重复事件")
        font.pixelSize: 20
        color: Style.text
    }

    function pick(scope) {
        close()
        chosen(scope)
    }

    Column {
        width: parent.width
        spacing: 10
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("打开的是%1这一次。").arg(dialog.dayText)
            font.pixelSize: 16
            color: Style.text
        }
        PlainButton {
            objectName: "scopeOne"
            width: parent.width
            text: qsTr("仅此次")
            onClicked: dialog.pick("one")
        }
        PlainButton {
            objectName: "scopeFollowing"
            width: parent.width
            text: qsTr("此次及以后")
            onClicked: dialog.pick("following")
        }
        PlainButton {
            objectName: "scopeAll"
            width: parent.width
            text: qsTr("整个系列")
            tint: dialog.deleting ? Style.error : Style.text
            onClicked: dialog.pick("all")
        }
        PlainButton {
            objectName: "scopeCancel"
            anchors.right: parent.right
            text: qsTr("取消")
            onClicked: dialog.close()
        }
    }
}
