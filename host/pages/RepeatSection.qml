import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// 重复: the repeat's kind, a lunar repeat's hint, and under a repeat its
// form and 结束重复.
Grid {
    id: section

    // Shared with the lead row above, so that the columns line up.
    property real labelWidth: 0
    readonly property real ownLabelWidth: label.implicitWidth
    property real rowWidth: 0
    property alias repeatIndex: repeatRow.currentIndex
    readonly property bool repeating: repeatIndex > 0
    property string startDate: ""
    // The start's lunar date, "八月十五", which a lunar repeat keeps.
    property string startLunar: ""
    readonly property string lunarHint: Dates.lunarRepeatHint(repeatIndex, startLunar)
    property alias form: repeatForm
    property alias end: repeatEnd

    // 结束重复 asks for its day on the wheels.
    signal pickUntil(string untilIso)

    columns: 2
    columnSpacing: 14
    rowSpacing: 4
    verticalItemAlignment: Grid.AlignVCenter

    Text { id: label; width: section.labelWidth; text: qsTr("重复"); font.pixelSize: 16; color: Style.secondary }
    ChoiceRow {
        id: repeatRow
        width: section.rowWidth
        objectName: "repeatChoices"
        namePrefix: "repeatChoice"
        choices: Dates.repeatNames()
    }

    Item { width: 1; height: 1; visible: lunarHintText.visible }
    Text {
        id: lunarHintText
        objectName: "lunarRepeatHint"
        visible: text !== ""
        text: section.lunarHint
        font.pixelSize: Style.smallSize
        color: Style.accent
    }

    // The repeat's form and 结束重复, under its repeat.
    Item { width: 1; height: 1; visible: section.repeating }
    Row {
        visible: section.repeating
        spacing: 14
        RepeatForm {
            id: repeatForm
            kind: section.repeatIndex
            startIso: section.startDate
            width: section.rowWidth - 2 * parent.spacing - repeatEndLabel.width - repeatEnd.width
        }
        Text {
            id: repeatEndLabel
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("结束重复")
            font.pixelSize: 16
            color: Style.secondary
        }
        RepeatEnd {
            id: repeatEnd
            onPickUntil: section.pickUntil(untilIso)
        }
    }
}
