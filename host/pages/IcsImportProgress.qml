import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// An import as it runs: the file, a bar of the events read of the file's
// total (full and pale until the file is read), the count, and a cancel
// that writes nothing.
Column {
    id: progressPanel
    objectName: "icsProgress"

    property string importName: ""
    property int eventsRead: 0
    property int eventsTotal: 0

    signal cancelRequested()

    spacing: 14

    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTr("正在读取 %1 …").arg(progressPanel.importName)
        font.pixelSize: Style.bodySize
        color: Style.text
    }
    ProgressBar {
        id: progressBar
        objectName: "icsProgressBar"
        width: parent.width
        from: 0
        to: Math.max(1, progressPanel.eventsTotal)
        value: progressPanel.eventsRead
        indeterminate: progressPanel.eventsTotal === 0
        background: Rectangle {
            implicitHeight: 12
            radius: 6
            color: Style.line
        }
        contentItem: Item {
            implicitHeight: 12
            Rectangle {
                width: progressBar.indeterminate ? parent.width : progressBar.visualPosition * parent.width
                height: parent.height
                radius: 6
                color: Style.accent
                opacity: progressBar.indeterminate ? 0.35 : 1
            }
        }
    }
    Text {
        objectName: "icsProgressCount"
        width: parent.width
        wrapMode: Text.Wrap
        text: progressPanel.eventsTotal > 0 ? qsTr("已读 %1 / %2 个事件").arg(progressPanel.eventsRead).arg(progressPanel.eventsTotal)
                                       : qsTr("正在打开文件…")
        font.pixelSize: Style.bodySize
        color: Style.secondary
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTr("读完后一次写入；取消则什么都不写入。")
        font.pixelSize: Style.smallSize
        color: Style.secondary
    }
    PlainButton {
        objectName: "icsCancelButton"
        width: 160
        text: qsTr("取消导入")
        tint: Style.error
        onClicked: progressPanel.cancelRequested()
    }
}
