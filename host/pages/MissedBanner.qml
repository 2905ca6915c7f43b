import QtQuick 2.15
import "Style.js" as Style

// The reminders missed while the device was off, as a strip in the page's
// own layout: it takes the room it needs and no tap meant for anything
// else. A tap opens the list of them (MissedList).
Rectangle {
    id: banner

    property int count: mEvtManage.missedWhileOffCount
    signal listRequested()

    visible: count > 0
    implicitHeight: visible ? Style.touch : 0
    color: Style.errorSoft
    radius: 6

    Text {
        objectName: "missedBannerText"
        anchors { left: parent.left; leftMargin: 12; right: more.left; rightMargin: 8
                  verticalCenter: parent.verticalCenter }
        elide: Text.ElideRight
        text: qsTr("%n 条提醒在关机期间错过", "", banner.count)
        font.pixelSize: Style.bodySize
        color: Style.error
    }
    Text {
        id: more
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: qsTr("查看 ›")
        font.pixelSize: Style.bodySize
        color: Style.accent
    }
    MouseArea {
        anchors.fill: parent
        enabled: banner.visible
        onClicked: banner.listRequested()
    }
}
