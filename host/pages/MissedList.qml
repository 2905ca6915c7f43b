import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The list of the reminders missed while the device was off: each title
// with the day and time it was due. Once opened it has been seen, and the
// store may forget it (clearMissedWhileOff); the rows stay here until closed.
Popup {
    id: list
    objectName: "missedList"
    modal: true
    focus: true
    // Above the alert page, whose banner opens it too.
    z: 1001
    closePolicy: Popup.CloseOnEscape
    parent: Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 560
    height: 400
    padding: 16

    // {title, due (Date)} in the order the store keeps them.
    property var rows: []
    // As they were due, the earliest first; a row without a moment last.
    readonly property var rowsInTime: {
        var sorted = rows.slice()
        var at = function(r) {
            var t = r.due instanceof Date ? r.due.getTime() : NaN
            return isNaN(t) ? Infinity : t
        }
        sorted.sort(function(a, b) { return at(a) - at(b) || (a.title < b.title ? -1 : a.title > b.title ? 1 : 0) })
        return sorted
    }

    // From the store's list of missed reminders; from the lines of the
    // older interface ("\"title\" due yyyy-MM-dd hh:mm") where it has none.
    function read() {
        var out = []
        if (typeof mEvtManage.getMissedReminders === "function") {
            var missed = mEvtManage.getMissedReminders()
            for (var i = 0; i < missed.length; ++i)
                out.push({ title: String(missed[i].title), due: missed[i].due })
        } else {
            var lines = mEvtManage.getMissedWhileOffList()
            for (var j = 0; j < lines.length; ++j) {
                var m = /^"(.*)" .*?(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2})$/.exec(lines[j])
                if (m)
                    out.push({ title: m[1], due: new Date(+m[2], +m[3] - 1, +m[4], +m[5], +m[6]) })
            }
        }
        return out
    }

    function show() {
        rows = read()
        open()
        mEvtManage.clearMissedWhileOff()
    }

    background: Rectangle { radius: 10; color: Style.panel }

    contentItem: Item {
        Text {
            id: heading
            text: qsTr("关机期间错过的提醒")
            font.pixelSize: 20
            color: Style.text
        }
        ListView {
            id: view
            objectName: "missedListView"
            anchors { left: parent.left; right: parent.right; top: heading.bottom; topMargin: 12
                      bottom: closeButton.top; bottomMargin: 12 }
            clip: true
            spacing: 6
            model: list.rowsInTime
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: view.contentHeight > view.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
            delegate: Rectangle {
                objectName: "missedRow" + index
                readonly property string title: modelData.title
                readonly property string dueText: Dates.momentText(modelData.due, Dates.iso(mCalendar.currentDate))
                width: ListView.view.width - 12
                height: 56
                radius: 8
                color: Style.background
                Text {
                    anchors { left: parent.left; leftMargin: 12; right: due.left; rightMargin: 8
                              verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    text: parent.title
                    font.pixelSize: Style.bodySize
                    color: Style.text
                }
                Text {
                    id: due
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    text: qsTr("应于 %1 提醒").arg(parent.dueText)
                    font.pixelSize: Style.smallSize
                    color: Style.error
                }
            }
        }
        Text {
            anchors.centerIn: view
            visible: list.rows.length === 0
            text: qsTr("没有错过的提醒")
            font.pixelSize: Style.bodySize
            color: Style.secondary
        }
        AccentButton {
            id: closeButton
            objectName: "missedListCloseButton"
            anchors { right: parent.right; bottom: parent.bottom }
            width: 100
            text: qsTr("关闭")
            onClicked: list.close()
        }
    }
}
