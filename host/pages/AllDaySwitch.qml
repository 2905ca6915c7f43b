import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// 全天: an event of whole days, without times; its alert is at 09:00 on
// the day or the day before.
Switch {
    id: control
    objectName: "allDaySwitch"
    implicitHeight: Style.touch
    text: qsTr("全天")
    font.pixelSize: 16
}
