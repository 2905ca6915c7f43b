import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// Reminders to and from an iCalendar file (.ics) in a folder the device
// offers: the data folder or a USB stick. Each export and import ends with
// its report: what was carried over, what only approximately, what not,
// each with its reason. An import reads the file off the screen's thread:
// the count of events read shows as it goes, and a cancel writes nothing.
// Its parts: the folders and files (IcsFolderPanel) and the import's
// progress (IcsImportProgress).
Popup {
    id: transfer
    objectName: "icsTransfer"
    modal: true
    focus: true
    z: 20
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2
    width: 776
    height: 464
    padding: 0
    closePolicy: importing ? Popup.NoAutoClose : Popup.CloseOnEscape

    property var folders: []
    property string folder: ""
    property var files: []
    // The last report, as the library gives it; null before the first.
    property var report: null
    // What the report's kinds are called: carried into the file or the store.
    property bool reportOfExport: false
    // The report's entries, one list: {kind, title, when, reason}.
    readonly property var reportRows: rowsOf(report)
    // The import running: its file, and events read of the file's total
    // (0 until the file is read).
    property bool importing: false
    property string importName: ""
    property int eventsRead: 0
    property int eventsTotal: 0
    // How lunar repeats are exported (IcsFolderPanel).
    readonly property Item lunarForm: folderPanel.lunarForm

    function openTransfer() {
        folders = mIcsFiles.getIcsFolders()
        if (folders.indexOf(folder) < 0)
            folder = folders.length > 0 ? folders[0] : ""
        files = folder ? mIcsFiles.getIcsFilesIn(folder) : []
        report = null
        open()
    }
    function choose(f) {
        folder = f
        files = mIcsFiles.getIcsFilesIn(f)
    }
    function exportHere() {
        reportOfExport = true
        report = mIcsFiles.exportEvtsToIcsAs(folder, lunarForm.currentIndex === 0 ? "dates" : "rule")
        files = mIcsFiles.getIcsFilesIn(folder)
    }
    function importFile(name) {
        reportOfExport = false
        var refused = mIcsFiles.startIcsImport(folder + "/" + name)
        if (refused.message !== undefined) {
            report = refused
            return
        }
        report = null
        showProgress(name, 0, 0)
    }
    function showProgress(name, read, total) {
        importName = name
        // The total first: the bar holds its value within its range.
        eventsTotal = total
        eventsRead = read
        importing = true
    }
    function cancelImport() {
        mIcsFiles.cancelIcsImport()
    }

    Connections {
        target: mIcsFiles
        function onIcsImportProgress(read, total) {
            transfer.eventsTotal = total
            transfer.eventsRead = read
        }
        function onIcsImportFinished() {
            transfer.importing = false
            transfer.report = mIcsFiles.getIcsImportReport()
            transfer.files = transfer.folder ? mIcsFiles.getIcsFilesIn(transfer.folder) : []
        }
    }
    function rowsOf(r) {
        if (!r)
            return []
        var rows = []
        var kinds = reportOfExport
                ? [["added", qsTr("已导出")], ["approximated", qsTr("有变通")], ["refused", qsTr("没有导出")]]
                : [["added", qsTr("已导入")], ["approximated", qsTr("有变通")], ["refused", qsTr("没有导入")]]
        for (var k = 0; k < kinds.length; ++k) {
            var list = r[kinds[k][0]] || []
            for (var i = 0; i < list.length; ++i)
                rows.push({ kind: kinds[k][0], label: kinds[k][1], title: list[i].title,
                            when: list[i].when, reason: list[i].reason })
        }
        return rows
    }

    background: Rectangle { radius: 10; color: Style.panel }

    Text {
        id: heading
        x: 20
        y: 12
        text: qsTr("导入和导出（iCalendar 文件）")
        font.pixelSize: 20
        color: Style.text
    }
    PlainButton {
        objectName: "icsCloseButton"
        anchors { right: parent.right; rightMargin: 12; top: parent.top; topMargin: 8 }
        width: 88
        enabled: !transfer.importing
        tint: enabled ? Style.text : Style.neighbour
        text: qsTr("关闭")
        onClicked: transfer.close()
    }
    IcsFolderPanel {
        id: folderPanel
        x: 20
        width: 300
        anchors { top: parent.top; topMargin: 64; bottom: parent.bottom; bottomMargin: 12 }
        folders: transfer.folders
        folder: transfer.folder
        files: transfer.files
        importing: transfer.importing
        onChosen: transfer.choose(folder)
        onExportRequested: transfer.exportHere()
        onImportRequested: transfer.importFile(name)
    }

    // Right: the report of the last export or import.
    Rectangle {
        id: reportArea
        objectName: "icsReport"
        anchors { left: folderPanel.right; leftMargin: 16; right: parent.right; rightMargin: 16; top: folderPanel.top; bottom: parent.bottom; bottomMargin: 12 }
        radius: 8
        color: Style.background
        border.color: Style.line

        // The import as it runs, in place of the report.
        IcsImportProgress {
            visible: transfer.importing
            x: 16
            y: 16
            width: parent.width - 32
            importName: transfer.importName
            eventsRead: transfer.eventsRead
            eventsTotal: transfer.eventsTotal
            onCancelRequested: transfer.cancelImport()
        }
        Text {
            id: reportMessage
            objectName: "icsReportMessage"
            visible: !transfer.importing
            x: 12
            y: 10
            width: parent.width - 24
            wrapMode: Text.Wrap
            text: transfer.report ? transfer.report.message : qsTr("导出：写一个新文件，包括全部提醒。导入：只添加文件里本机还没有的提醒。")
            font.pixelSize: Style.bodySize
            color: transfer.report && !transfer.report.ok ? Style.error : Style.text
        }
        ListView {
            id: reportList
            objectName: "icsReportList"
            anchors { left: parent.left; right: parent.right; top: reportMessage.bottom; bottom: parent.bottom; margins: 10 }
            visible: !transfer.importing
            clip: true
            spacing: 4
            model: transfer.reportRows
            ScrollBar.vertical: ScrollBar { policy: reportList.contentHeight > reportList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
            delegate: Column {
                width: reportList.width - 14
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: modelData.label + "  " + modelData.when + "  " + modelData.title
                    font.pixelSize: Style.bodySize
                    color: modelData.kind === "refused" ? Style.error
                                                        : modelData.kind === "approximated" ? Style.today : Style.text
                }
                Text {
                    visible: modelData.reason !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: modelData.reason
                    font.pixelSize: Style.smallSize
                    color: Style.secondary
                }
            }
        }
    }
}
