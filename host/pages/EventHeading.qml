import QtQuick 2.15
import "Style.js" as Style

// The event page's top line: 新建事件 or 编辑事件, what the store said
// about the last save, and 删除, 取消, 保存 beside it, where the keyboard
// never covers them. Laid over the whole page.
Item {
    id: bar

    property bool adding: true
    property string errorText: ""

    signal deleteTapped()
    signal cancelTapped()
    signal saveTapped()

    Text {
        id: heading
        x: 24
        y: 12
        text: bar.adding ? qsTr("新建事件") : qsTr("编辑事件")
        font.pixelSize: 22
        color: Style.text
    }

    Text {
        objectName: "formError"
        anchors { left: heading.right; leftMargin: 16; right: buttons.left; rightMargin: 8
                  verticalCenter: buttons.verticalCenter }
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        visible: bar.errorText !== ""
        text: bar.errorText
        font.pixelSize: 15
        color: Style.error
    }

    Row {
        id: buttons
        y: 4
        anchors { right: parent.right; rightMargin: 16 }
        spacing: 12
        PlainButton {
            objectName: "deleteButton"
            visible: !bar.adding
            width: 100
            height: Style.touch
            text: qsTr("删除")
            tint: Style.error
            onClicked: bar.deleteTapped()
        }
        Item { width: 24; height: 1; visible: !bar.adding }
        PlainButton {
            objectName: "cancelButton"
            width: 100
            height: Style.touch
            text: qsTr("取消")
            onClicked: bar.cancelTapped()
        }
        AccentButton {
            objectName: "saveButton"
            width: 100
            height: Style.touch
            text: qsTr("保存")
            onClicked: bar.saveTapped()
        }
    }
}
