import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// Year and month choice for mCalendar's SetYear and SetMonth, whose indexes
// count from 2015 and from January.
Rectangle {
    id: picker
    objectName: "yearMonthPicker"
    visible: false
    color: Style.shade

    readonly property int firstYear: 2015
    readonly property int lastYear: 2077

    signal picked(int yearIndex, int monthIndex)

    function openAt(shownMonth) {
        yearBox.currentIndex = Math.max(0, Dates.year(shownMonth) - firstYear)
        monthBox.currentIndex = Math.max(0, Dates.month(shownMonth) - 1)
        visible = true
    }

    MouseArea { anchors.fill: parent }   // keeps clicks off the page below

    Rectangle {
        anchors.centerIn: parent
        width: 360
        height: 170
        radius: 8
        color: Style.panel

        Text {
            x: 20
            y: 16
            text: "选择年月"
            font.pixelSize: 17
            color: Style.text
        }
        Row {
            x: 20
            y: 52
            spacing: 12
            ComboBox {
                id: yearBox
                objectName: "yearBox"
                width: 150
                model: {
                    var years = []
                    for (var y = picker.firstYear; y <= picker.lastYear; ++y)
                        years.push(y + "年")
                    return years
                }
            }
            ComboBox {
                id: monthBox
                objectName: "monthBox"
                width: 150
                model: ["1月", "2月", "3月", "4月", "5月", "6月",
                        "7月", "8月", "9月", "10月", "11月", "12月"]
            }
        }
        Row {
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 10
            Button {
                objectName: "pickerCancelButton"
                text: "取消"
                onClicked: picker.visible = false
            }
            Button {
                objectName: "pickerOkButton"
                text: "确定"
                highlighted: true
                onClicked: {
                    picker.visible = false
                    picker.picked(yearBox.currentIndex, monthBox.currentIndex)
                }
            }
        }
    }
}
