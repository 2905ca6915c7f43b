import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The alert list of mEvtManage: its texts, and acknowledge or snooze by 5
// or 10 minutes for one entry or (index -1) for all.
Rectangle {
    id: page
    objectName: "alertPage"
    color: Style.shade
    visible: entries.length > 0

    // Plain copies of the alert texts; the list's event objects stay inside.
    property var entries: []

    function reload() {
        var rows = []
        var n = mEvtManage.getCntOfEvtListShowingInListAlert()
        for (var i = 0; i < n; ++i) {
            mEvtManage.setIndexOfRemindAgainOperInListAlert(i)
            rows.push({
                title: mEvtManage.getAlertTitleFromEvtListShowingInListAlert(),
                content: mEvtManage.getAlertContentFromEvtListShowingInListAlert(),
                when: mEvtManage.getAlertStartDateTimeFromEvtListShowingInListAlert(),
                late: mEvtManage.isAlertLateBy(i),
                due: Qt.formatTime(mEvtManage.getAlertDueDateTimeBy(i), "hh:mm")
            })
        }
        entries = rows
    }

    function acknowledge(index) {
        mEvtManage.setIndexOfRemindAgainOperInListAlert(index)
        mEvtManage.setEvtTriggeredInDBByOper(Dates.iso(mCalendar.currentDate))
    }

    function snooze(index, minutes) {
        mEvtManage.setIndexOfRemindAgainOperInListAlert(index)
        mEvtManage.setEvtRemindAgainInDBByOper(minutes)
    }

    Connections {
        target: mEvtManage
        function onToRefreshAlertShowing() { Qt.callLater(page.reload) }
    }

    MouseArea { anchors.fill: parent }   // the alert is answered before anything else

    Rectangle {
        anchors.centerIn: parent
        width: 620
        height: 400
        radius: 8
        color: Style.panel

        Text {
            id: heading
            x: 20
            y: 14
            text: "提醒（" + page.entries.length + "）"
            font.pixelSize: 20
            color: Style.text
        }

        ListView {
            id: list
            objectName: "alertList"
            anchors { left: parent.left; right: parent.right; top: heading.bottom; bottom: allRow.top; margins: 14 }
            clip: true
            spacing: 8
            model: page.entries

            delegate: Rectangle {
                objectName: "alertEntry" + index
                width: ListView.view.width
                height: 76
                radius: 6
                color: Style.background
                readonly property string title: modelData.title

                Column {
                    x: 12
                    y: 8
                    width: parent.width - buttons.width - 30
                    spacing: 3
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: modelData.title
                        font.pixelSize: 16
                        color: Style.text
                    }
                    Text {
                        objectName: "alertWhen" + index
                        text: modelData.late ? modelData.when + "   missed — due " + modelData.due : modelData.when
                        font.pixelSize: 13
                        color: Style.lunar
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: modelData.content
                        font.pixelSize: 13
                        color: Style.lunar
                    }
                }
                Row {
                    id: buttons
                    anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    Button { objectName: "snooze5Button" + index; text: "5分钟后"; onClicked: page.snooze(index, 5) }
                    Button { objectName: "snooze10Button" + index; text: "10分钟后"; onClicked: page.snooze(index, 10) }
                    Button { objectName: "ackButton" + index; text: "知道了"; highlighted: true; onClicked: page.acknowledge(index) }
                }
            }
        }

        Row {
            id: allRow
            anchors { right: parent.right; bottom: parent.bottom; margins: 14 }
            spacing: 8
            Button { objectName: "snoozeAll5Button"; text: "全部5分钟后"; onClicked: page.snooze(-1, 5) }
            Button { objectName: "snoozeAll10Button"; text: "全部10分钟后"; onClicked: page.snooze(-1, 10) }
            Button { objectName: "ackAllButton"; text: "全部知道了"; highlighted: true; onClicked: page.acknowledge(-1) }
        }
    }
}
