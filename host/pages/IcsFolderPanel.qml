import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// The left of the transfer dialog: the folders the device offers, how a
// lunar repeat is written, 导出 into the chosen folder, and its .ics
// files, a tap on one imports it.
Item {
    id: panel

    property var folders: []
    property string folder: ""
    property var files: []
    property bool importing: false
    // Its choice 0 writes lunar repeats as their days, 1 as the lunar rule.
    property alias lunarForm: lunarForm

    signal chosen(string folder)
    signal exportRequested()
    signal importRequested(string name)

    // A folder as a person knows it: its last name, the data folder by its purpose.
    function folderName(f) {
        if (f === folders[0])
            return qsTr("本机数据文件夹")
        var parts = f.split("/")
        return qsTr("U 盘 %1").arg(parts[parts.length - 1])
    }

    Column {
        id: left
        width: parent.width
        spacing: 6

        Text {
            text: qsTr("文件夹")
            font.pixelSize: Style.smallSize
            color: Style.secondary
        }
        Repeater {
            model: panel.folders
            delegate: PlainButton {
                objectName: "icsFolder" + index
                width: left.width
                text: (modelData === panel.folder ? "✓ " : "") + panel.folderName(modelData)
                tint: !enabled ? Style.neighbour : modelData === panel.folder ? Style.accent : Style.text
                enabled: !panel.importing
                onClicked: panel.chosen(modelData)
            }
        }
        Text {
            visible: panel.folders.length === 0
            width: left.width
            wrapMode: Text.Wrap
            text: qsTr("没有可用的文件夹：请插入 U 盘")
            font.pixelSize: Style.bodySize
            color: Style.error
        }
        // Lunar repeats as their days by default: the calendar of a phone
        // or a server reads those; only our devices read the lunar rule.
        Text {
            text: qsTr("农历重复写成")
            font.pixelSize: Style.smallSize
            color: Style.secondary
        }
        ChoiceRow {
            id: lunarForm
            objectName: "icsLunarForm"
            namePrefix: "icsLunarForm"
            width: left.width
            choices: [qsTr("日期（给手机等其他日历）"), qsTr("农历规则（给本机）")]
        }
        AccentButton {
            objectName: "icsExportButton"
            width: left.width
            height: Style.touch
            enabled: panel.folder !== "" && !panel.importing
            text: qsTr("导出全部提醒到这里")
            onClicked: panel.exportRequested()
        }
        Text {
            text: panel.files.length > 0 ? qsTr("点一个文件导入：") : qsTr("这里没有 .ics 文件")
            font.pixelSize: Style.smallSize
            color: Style.secondary
        }
    }
    ListView {
        id: fileList
        objectName: "icsFileList"
        anchors { left: left.left; top: left.bottom; topMargin: 6; bottom: parent.bottom }
        width: left.width
        clip: true
        spacing: 6
        model: panel.files
        ScrollBar.vertical: ScrollBar { policy: fileList.contentHeight > fileList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
        delegate: PlainButton {
            objectName: "icsFile" + index
            width: fileList.width - 12
            text: qsTr("导入 %1").arg(modelData)
            enabled: !panel.importing
            tint: enabled ? Style.text : Style.neighbour
            onClicked: panel.importRequested(modelData)
        }
    }
}
