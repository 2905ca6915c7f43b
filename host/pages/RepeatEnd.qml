import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// 结束重复: never, after a day, or after a number of times (skipped ones
// counted). A button with the choice in short; a tap opens the choices. The
// day comes from the page's picker (pickUntil), never from typing.
PlainButton {
    id: button
    objectName: "repeatEndButton"

    property int mode: 0        // 0 never, 1 on a day, 2 after count times
    property string untilIso: ""
    property int count: 10
    readonly property string untilShown: Dates.parseIso(untilIso) ? qsTr("至%1").arg(Dates.shortDayText(untilIso)) : ""

    signal pickUntil()

    // What the event stores: the day ("" for none) and the count (0 for none).
    readonly property string storedUntil: mode === 1 ? untilIso : ""
    readonly property int storedCount: mode === 2 ? count : 0

    function reset(defaultIso) {
        mode = 0
        untilIso = defaultIso
        count = 10
    }

    function load(until, times, defaultIso) {
        untilIso = Dates.iso(until) !== "" ? Dates.iso(until) : defaultIso
        count = times > 0 ? times : 10
        mode = times > 0 ? 2 : Dates.iso(until) !== "" ? 1 : 0
    }

    function openChoices() { dialog.open() }

    width: 150
    text: mode === 1 ? untilShown : mode === 2 ? qsTr("共%n次", "", count) : qsTr("永不结束")
    font.pixelSize: 15
    onClicked: dialog.open()

    Dialog {
        id: dialog
        objectName: "repeatEndDialog"
        parent: Overlay.overlay
        modal: true
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        width: 560
        padding: 20
        background: Rectangle { radius: 10; color: Style.panel }
        header: Text {
            topPadding: 20
            leftPadding: 20
            text: qsTr("结束重复")
            font.pixelSize: 20
            color: Style.text
        }
        Column {
            width: parent.width
            spacing: 14
            ChoiceRow {
                objectName: "repeatEndChoices"
                namePrefix: "repeatEndChoice"
                choices: [qsTr("永不"), qsTr("到某天为止"), qsTr("重复几次")]
                currentIndex: button.mode
                onCurrentIndexChanged: button.mode = currentIndex
            }
            // One room for the day and the count, so that the dialog keeps its
            // size and place whichever is chosen.
            Item {
                width: parent.width
                height: Style.touch
            PlainButton {
                objectName: "repeatUntilButton"
                visible: button.mode === 1
                width: 260
                text: Dates.fullDayText(button.untilIso)
                onClicked: {
                    dialog.close()
                    button.pickUntil()
                }
            }
            Row {
                visible: button.mode === 2
                spacing: 12
                StepButton {
                    objectName: "countDown"
                    glyph: "−"
                    enabled: button.count > 1
                    onStepped: button.count = Math.max(1, button.count - 1)
                }
                Text {
                    objectName: "countText"
                    width: 120
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("共%n次", "", button.count)
                    font.pixelSize: 18
                    color: Style.text
                }
                StepButton {
                    objectName: "countUp"
                    glyph: "+"
                    enabled: button.count < 999
                    onStepped: button.count = Math.min(999, button.count + 1)
                }
            }
            }
            AccentButton {
                objectName: "repeatEndDone"
                anchors.right: parent.right
                text: qsTr("完成")
                onClicked: dialog.close()
            }
        }
    }
}
