import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// The event page's title and note: the fields, the recent titles under the
// title while adding, and a message beside each field.
Grid {
    id: fields

    // A save was tried: an empty title is said from then on.
    property bool triedSave: false
    // Shared with the time rows below, so that the columns line up.
    property real labelWidth: 0
    property real fieldWidth: 470
    readonly property real ownLabelWidth: Math.max(titleLabel.implicitWidth, contentLabel.implicitWidth)

    property alias title: titleField.text
    property alias content: contentField.text
    property alias titleField: titleField
    property alias contentField: contentField
    property alias chips: titleChips

    // The longest title and note the store keeps (and a full store's
    // export carries): the fields take no more and say so when full.
    readonly property int maxTitleLength: 200
    readonly property int maxContentLength: 1000

    readonly property string titleError: triedSave && titleField.text.trim() === "" ? qsTr("请输入标题") : ""
    // Said beside a full field; it does not keep the event from being saved.
    readonly property string titleFull: titleField.length >= maxTitleLength
                                        ? qsTr("标题最多 %1 个字").arg(maxTitleLength) : ""

    // The title typed changes; a field takes or gives up the focus.
    signal edited()
    signal focusMoved()

    columns: 3
    columnSpacing: 14
    rowSpacing: 4
    verticalItemAlignment: Grid.AlignVCenter

    Text { id: titleLabel; width: fields.labelWidth; text: qsTr("标题"); font.pixelSize: 16; color: Style.secondary }
    Item {
        width: fields.fieldWidth
        height: titleField.height
        TextField {
            id: titleField
            objectName: "titleField"
            width: 470
            height: Style.touch
            placeholderText: qsTr("事件标题")
            maximumLength: fields.maxTitleLength
            selectByMouse: true
            onTextChanged: fields.edited()
            onActiveFocusChanged: fields.focusMoved()
        }
    }
    Text {
        objectName: "titleError"
        width: 210
        text: fields.titleError !== "" ? fields.titleError : fields.titleFull
        font.pixelSize: 15
        color: Style.error
    }

    // The recent titles, offered while adding.
    Item { width: 1; height: 1; visible: titleChips.visible }
    TitleChips {
        id: titleChips
        objectName: "titleChips"
        width: 470
        onPicked: titleField.text = title
    }
    Item { width: 1; height: 1; visible: titleChips.visible }

    Text { id: contentLabel; width: fields.labelWidth; text: qsTr("内容"); font.pixelSize: 16; color: Style.secondary }
    TextField {
        id: contentField
        objectName: "contentField"
        width: 470
        height: Style.touch
        placeholderText: qsTr("备注（可不填）")
        maximumLength: fields.maxContentLength
        selectByMouse: true
        onActiveFocusChanged: fields.focusMoved()
    }
    Text {
        objectName: "contentError"
        width: 210
        text: contentField.length >= fields.maxContentLength ? qsTr("备注最多 %1 个字").arg(fields.maxContentLength) : ""
        font.pixelSize: 15
        color: Style.error
    }
}
