import QtQuick 2.15
import QtQuick.Controls 2.15
import Event 1.0
import "Style.js" as Style
import "Dates.js" as Dates

// The new-event page: adds through mNewEvt and mEvtManage.addEvtInToDB, and
// edits or deletes an event of the day list in place.
Rectangle {
    id: page
    objectName: "eventPage"
    visible: false
    color: Style.background

    property bool adding: true
    // The day-list event being edited; null once the manager has deleted it.
    property QtObject editEvent: null
    property string originalTitle: ""
    property string originalStart: ""
    property string errorText: ""

    readonly property var alertChoices: [
        { text: "提前5分钟", mins: 5 },
        { text: "提前15分钟", mins: 15 },
        { text: "提前30分钟", mins: 30 },
        { text: "提前1小时", mins: 60 },
        { text: "提前1天", mins: 1440 }
    ]
    readonly property var repeatChoices: ["不重复", "每天", "每周", "每月", "每年"]

    // The day to go back to.
    signal finished(string isoDate)

    function openForNew(isoDate) {
        adding = true
        editEvent = null
        mEvtManage.is_newEvtQMLOperIsAdd_notEdit = true
        titleField.text = ""
        contentField.text = ""
        startDateField.text = isoDate
        startTimeField.text = "09:00"
        endDateField.text = isoDate
        endTimeField.text = "10:00"
        alertBox.currentIndex = 1
        repeatBox.currentIndex = 0
        errorText = ""
        visible = true
    }

    function openForEdit(evt) {
        adding = false
        editEvent = evt
        mEvtManage.is_newEvtQMLOperIsAdd_notEdit = false
        titleField.text = evt.evtTitle
        contentField.text = evt.evtContent
        startDateField.text = Dates.isoOfMoment(evt.startDateTime)
        startTimeField.text = Dates.timeOfMoment(evt.startDateTime)
        endDateField.text = Dates.isoOfMoment(evt.endDateTime)
        endTimeField.text = Dates.timeOfMoment(evt.endDateTime)
        alertBox.currentIndex = Math.max(0, alertIndexOf(evt.alartMinsBeforeEvt))
        repeatBox.currentIndex = Math.min(Math.max(evt.repeatSet, 0), 4)
        originalTitle = titleField.text
        originalStart = startDateField.text + " " + startTimeField.text
        errorText = ""
        visible = true
    }

    function alertIndexOf(mins) {
        for (var i = 0; i < alertChoices.length; ++i)
            if (alertChoices[i].mins === mins)
                return i
        return -1
    }

    function close(isoDate) {
        visible = false
        editEvent = null
        mEvtManage.isEvtListOfShowingClicked = false
        finished(isoDate)
    }

    // The fixed-position text of CEvent.saveEvent:
    // "yyyy-MM-dd hh:mm yyyy-MM-dd hh:mm R T", repeat kind at 34, type last.
    function eventText() {
        return startDateField.text + " " + startTimeField.text + " "
                + endDateField.text + " " + endTimeField.text + " "
                + repeatBox.currentIndex + " 0"
    }

    function validate() {
        if (titleField.text.trim() === "")
            return "请输入标题"
        var sd = Dates.parseIso(startDateField.text), ed = Dates.parseIso(endDateField.text)
        if (!sd || !ed)
            return "日期请写成 2024-03-15 的样子"
        if (sd.year < 2015 || sd.year > 2077 || ed.year < 2015 || ed.year > 2077)
            return "日期须在2015年至2077年之间"
        if (!Dates.parseTime(startTimeField.text) || !Dates.parseTime(endTimeField.text))
            return "时间请写成 09:30 的样子"
        if (endDateField.text + " " + endTimeField.text < startDateField.text + " " + startTimeField.text)
            return "结束时间早于开始时间"
        return ""
    }

    function save() {
        errorText = validate()
        if (errorText !== "")
            return
        var text = eventText()
        var mins = alertChoices[alertBox.currentIndex].mins
        var title = titleField.text.trim()
        var start = startDateField.text + " " + startTimeField.text
        if (adding) {
            mNewEvt.saveEvent(text, mins, title, contentField.text)
            if (mEvtManage.isEvtExistInDB(mNewEvt)) {
                errorText = "已有同一标题、同一开始时间的事件"
                return
            }
            if (!mEvtManage.addEvtInToDB(mNewEvt)) {
                errorText = "保存失败，事件没有存入"
                return
            }
        } else {
            if (!editEvent) {
                errorText = "这个事件已经不在了"
                return
            }
            if (title !== originalTitle || start !== originalStart) {
                probe.saveEvent(text, mins, title, contentField.text)
                if (mEvtManage.isEvtExistInDB(probe)) {
                    errorText = "已有同一标题、同一开始时间的事件"
                    return
                }
            }
            editEvent.saveEvent(text, mins, title, contentField.text)
            if (!mEvtManage.editEvtInDB(editEvent)) {
                errorText = "保存失败，事件没有改动"
                return
            }
        }
        // A repeating event stays on the day it was opened from.
        close(repeatBox.currentIndex === 0 ? startDateField.text : Dates.iso(mCalendar.selectedDate))
    }

    function remove() {
        if (!editEvent) {
            errorText = "这个事件已经不在了"
            return
        }
        if (!mEvtManage.delEvtFromDB(editEvent)) {
            errorText = "删除失败"
            return
        }
        close(Dates.iso(mCalendar.selectedDate))
    }

    // Only for the duplicate test of an edit, so that the edited event
    // itself stays untouched until the edit is sure to go ahead.
    Event { id: probe }

    MouseArea { anchors.fill: parent }   // keeps clicks off the page below

    Text {
        id: heading
        x: 24
        y: 14
        text: page.adding ? "新建事件" : "编辑事件"
        font.pixelSize: 20
        color: Style.text
    }

    Grid {
        id: form
        x: 24
        anchors.top: heading.bottom
        anchors.topMargin: 14
        columns: 2
        columnSpacing: 14
        rowSpacing: 8
        verticalItemAlignment: Grid.AlignVCenter

        Text { text: "标题"; font.pixelSize: 15; color: Style.lunar }
        TextField {
            id: titleField
            objectName: "titleField"
            width: 600
            placeholderText: "事件标题"
            selectByMouse: true
        }

        Text { text: "内容"; font.pixelSize: 15; color: Style.lunar }
        TextField {
            id: contentField
            objectName: "contentField"
            width: 600
            placeholderText: "备注"
            selectByMouse: true
        }

        Text { text: "开始"; font.pixelSize: 15; color: Style.lunar }
        Row {
            spacing: 8
            TextField { id: startDateField; objectName: "startDateField"; width: 140; placeholderText: "yyyy-MM-dd" }
            TextField { id: startTimeField; objectName: "startTimeField"; width: 90; placeholderText: "hh:mm" }
        }

        Text { text: "结束"; font.pixelSize: 15; color: Style.lunar }
        Row {
            spacing: 8
            TextField { id: endDateField; objectName: "endDateField"; width: 140; placeholderText: "yyyy-MM-dd" }
            TextField { id: endTimeField; objectName: "endTimeField"; width: 90; placeholderText: "hh:mm" }
        }

        Text { text: "提醒"; font.pixelSize: 15; color: Style.lunar }
        Row {
            spacing: 20
            ComboBox {
                id: alertBox
                objectName: "alertBox"
                width: 170
                model: page.alertChoices
                textRole: "text"
            }
            Text { text: "重复"; font.pixelSize: 15; color: Style.lunar; anchors.verticalCenter: parent.verticalCenter }
            ComboBox {
                id: repeatBox
                objectName: "repeatBox"
                width: 140
                model: page.repeatChoices
            }
        }
    }

    Text {
        objectName: "formError"
        x: 24
        anchors.top: form.bottom
        anchors.topMargin: 12
        visible: page.errorText !== ""
        text: page.errorText
        font.pixelSize: 15
        color: Style.error
    }

    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: 20 }
        spacing: 12
        Button {
            objectName: "deleteButton"
            visible: !page.adding
            text: "删除"
            onClicked: page.remove()
        }
        Button {
            objectName: "cancelButton"
            text: "取消"
            onClicked: page.close(Dates.iso(mCalendar.selectedDate))
        }
        Button {
            objectName: "saveButton"
            text: "保存"
            highlighted: true
            onClicked: page.save()
        }
    }
}
