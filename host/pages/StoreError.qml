import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// What the host shows instead of the pages when the event database does
// not open: an empty month would say that every event is gone. The host
// exits once it is closed.
ApplicationWindow {
    id: window
    objectName: "storeErrorWindow"
    width: 800
    height: 480
    visible: true
    title: qsTr("日历提醒")
    color: Style.background
    font.pixelSize: 15

    property string path: ""

    Column {
        x: 40
        y: 48
        width: parent.width - 80
        spacing: 16

        Text {
            objectName: "storeErrorTitle"
            width: parent.width
            text: qsTr("打不开提醒的数据库")
            font.pixelSize: 24
            color: Style.error
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "storeErrorReason"
            width: parent.width
            text: qsTr("可能是另一个程序正占用它，它不是数据库文件，或者它所在的文件夹不能写入。在这之前，提醒不会响起。")
            font.pixelSize: Style.bodySize
            color: Style.text
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            text: qsTr("数据库文件：")
            font.pixelSize: Style.smallSize
            color: Style.secondary
        }
        Text {
            objectName: "storeErrorPath"
            width: parent.width
            text: window.path
            textFormat: Text.PlainText
            font.pixelSize: Style.bodySize
            font.family: "monospace"
            color: Style.text
            wrapMode: Text.WrapAnywhere
        }
    }
    AccentButton {
        objectName: "storeErrorClose"
        anchors { right: parent.right; bottom: parent.bottom; margins: 24 }
        width: 200
        text: qsTr("关闭")
        onClicked: window.close()
    }
}
