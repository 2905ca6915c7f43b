import QtQuick 2.15
import QtQuick.Controls 2.15
import Event 1.0
import "Style.js" as Style
import "Dates.js" as Dates

// The new-event page: adds through mNewEvt and mEvtManage.addEvtInToDB, and
// edits or deletes an event of the day list in place. Days and times come
// from the wheels of DateTimePicker, never from typing.
Rectangle {
    id: page
    objectName: "eventPage"
    visible: false
    color: Style.background

    property bool adding: true
    // The day-list event being edited; null once the manager has deleted it.
    property QtObject editEvent: null
    // The day of the series the event was opened from, for a repeating event.
    property string openedOn: ""
    // The day the series' rule gives that occurrence (differs for a moved
    // one).
    property string openedOriginal: ""
    // The form shows the opened occurrence; the series' own start and end
    // are kept here, and a change of the whole series applies to them what
    // the person changed in the form, nothing else.
    property var opened: ({})
    property var series: ({})
    // The stored event repeats: edits and deletes ask what they reach.
    property bool editSeries: false
    property alias allDay: allDaySwitch.checked

    property alias titleText: titleField.text
    property string startDate: ""
    property string startTime: "09:00"
    property string endDate: ""
    property string endTime: "10:00"
    // 准时 (0), the library's leads, 不提醒 (-1), and an edited event's own
    // lead when it is none of them, so that saving does not change it unasked.
    property int ownLead: 0
    readonly property var leads: {
        var list = [0]
        for (var i = 0; i < mCalendar.alertMinutes.length; ++i)
            if (mCalendar.alertMinutes[i] > 0)
                list.push(mCalendar.alertMinutes[i])
        return list.concat([-1])
    }
    // All day: 09:00 on the day (stored as 540 minutes after its 00:00), 09:00
    // the day before (900 minutes before it), or none.
    readonly property var alertMinutes: allDay ? [-540, 900, -1] : ownLead > 0 ? leads.concat([ownLead]) : leads
    property alias alertIndex: alertRow.currentIndex
    property alias repeatIndex: repeatRow.currentIndex
    readonly property bool repeating: repeatIndex > 0
    // The start's lunar date, which a lunar repeat keeps: "八月十五", "闰二月初一".
    readonly property string startLunar: startDate !== "" ? mCalendar.GetLunarDateText(startDate) : ""
    readonly property string lunarHint: Dates.lunarRepeatHint(repeatIndex, startLunar)

    // The longest title and note the store keeps (and a full store's
    // export carries): the fields take no more and say so when full.
    readonly property int maxTitleLength: 200
    readonly property int maxContentLength: 1000

    // One message per field, each gone once its field is right.
    property bool triedSave: false
    readonly property string titleError: triedSave && titleField.text.trim() === "" ? qsTr("请输入标题") : ""
    // Said beside a full field; it does not keep the event from being saved.
    readonly property string titleFull: titleField.length >= maxTitleLength
                                        ? qsTr("标题最多 %1 个字").arg(maxTitleLength) : ""
    readonly property string timeError: Dates.stamp(endDate, allDay ? "23:59" : endTime)
                                        < Dates.stamp(startDate, allDay ? "00:00" : startTime)
                                        ? qsTr("结束时间早于开始时间") : ""
    // What the store said about the last save; cleared by any change.
    property string errorText: ""

    // The day to go back to.
    signal finished(string isoDate)

    function alertTexts() {
        if (allDay)
            return [qsTr("当天 09:00"), qsTr("前一天 09:00"), Dates.leadChoiceText(-1)]
        var texts = []
        for (var i = 0; i < alertMinutes.length; ++i)
            texts.push(Dates.leadChoiceText(alertMinutes[i]))
        return texts
    }

    function alertIndexOf(mins) {
        for (var i = 0; i < alertMinutes.length; ++i)
            if (alertMinutes[i] === mins)
                return i
        return -1
    }

    function reset() {
        triedSave = false
        errorText = ""
        openedOn = ""
        openedOriginal = ""
        editSeries = false
    }

    function openForNew(isoDate) {
        adding = true
        editEvent = null
        mEvtManage.is_newEvtQMLOperIsAdd_notEdit = true
        titleField.text = ""
        contentField.text = ""
        titleChips.refresh()
        startDate = isoDate
        startTime = "09:00"
        endDate = isoDate
        endTime = "10:00"
        ownLead = 0
        allDay = false
        alertIndex = Math.max(0, alertIndexOf(15))
        repeatIndex = 0
        repeatForm.reset()
        repeatEnd.reset(Dates.addDays(isoDate, 30))
        reset()
        visible = true
    }

    function openForEdit(evt) {
        adding = false
        editEvent = evt
        mEvtManage.is_newEvtQMLOperIsAdd_notEdit = false
        titleField.text = evt.evtTitle
        contentField.text = evt.evtContent
        titleChips.titles = []
        var day = evt.repeatSet > 0 ? Dates.iso(evt.getStartDateOfRepeatEvt()) : ""
        var start = evt.startDateTime
        var end = evt.endDateTime
        // A moved occurrence carries its own start and end; the series' start
        // is still where its stored alert moment says (the alert's lead
        // before it), its length taken as the occurrence's.
        var seriesStart = start
        if (day !== "") {
            var lead = evt.alartMinsBeforeEvt
            var fromRemind = new Date(evt.remindDateTime.getTime() + (lead === -1 ? 0 : lead) * 60000)
            if (!isNaN(fromRemind.getTime()) && fromRemind.getTime() !== start.getTime())
                seriesStart = fromRemind
        }
        var moved = seriesStart !== start
        var seriesEnd = moved ? new Date(seriesStart.getTime() + (end.getTime() - start.getTime())) : end
        series = { startDate: Dates.isoOfMoment(seriesStart), startTime: Dates.timeOfMoment(seriesStart),
                   endDate: Dates.isoOfMoment(seriesEnd), endTime: Dates.timeOfMoment(seriesEnd) }
        var shift = day !== "" && !moved ? Dates.daysBetween(series.startDate, day) : 0
        startDate = Dates.addDays(Dates.isoOfMoment(start), shift)
        startTime = Dates.timeOfMoment(start)
        endDate = Dates.addDays(Dates.isoOfMoment(end), shift)
        endTime = Dates.timeOfMoment(end)
        ownLead = 0
        if (evt.alartMinsBeforeEvt > 0 && alertIndexOf(evt.alartMinsBeforeEvt) < 0)
            ownLead = evt.alartMinsBeforeEvt
        allDay = evt.getIsAllDay()
        alertIndex = allDay ? (evt.alartMinsBeforeEvt === -1 ? 2 : evt.alartMinsBeforeEvt > 0 ? 1 : 0)
                            : Math.max(0, alertIndexOf(evt.alartMinsBeforeEvt))
        repeatIndex = Math.min(Math.max(evt.repeatSet, 0), Dates.repeatKinds - 1)
        repeatForm.load(evt)
        repeatEnd.load(evt.getRepeatUntil(), evt.getRepeatCount(), Dates.addDays(startDate, 30))
        reset()
        openedOn = day
        openedOriginal = evt.repeatSet > 0 ? Dates.iso(evt.getOriginalOccurrence()) : ""
        opened = { startDate: startDate, startTime: startTime, endDate: endDate, endTime: endTime,
                   allDay: allDay }
        editSeries = evt.repeatSet > 0 && openedOriginal !== ""
        visible = true
    }

    function pickStart() {
        dateTimePicker.target = "start"
        dateTimePicker.withTime = !allDay
        dateTimePicker.lunar = Dates.isLunarKind(repeatIndex)
        dateTimePicker.openAt(startDate, startTime, qsTr("开始时间"))
    }

    function pickEnd() {
        dateTimePicker.target = "end"
        dateTimePicker.withTime = !allDay
        dateTimePicker.lunar = Dates.isLunarKind(repeatIndex)
        dateTimePicker.openAt(endDate, endTime, qsTr("结束时间"))
    }

    // A new start moves the end along, keeping the event's length.
    function setStart(isoDate, time) {
        var length = Dates.stamp(endDate, endTime) - Dates.stamp(startDate, startTime)
        startDate = isoDate
        startTime = time
        if (length >= 0) {
            var end = Dates.stamp(isoDate, time) + length
            endDate = Dates.isoOfStamp(end)
            endTime = Dates.timeOfStamp(end)
        }
    }

    function setEnd(isoDate, time) {
        endDate = isoDate
        endTime = time
    }

    function close(isoDate) {
        Qt.inputMethod.hide()
        titleField.focus = false
        contentField.focus = false
        visible = false
        deleteDialog.close()
        scopeDialog.close()
        dateTimePicker.close()
        editEvent = null
        mEvtManage.isEvtListOfShowingClicked = false
        finished(isoDate)
    }

    // The fixed-position text of CEvent.saveEvent:
    // "yyyy-MM-dd hh:mm yyyy-MM-dd hh:mm R T", repeat kind at 34, type last.
    function eventText() {
        return textOf(startDate, startTime, endDate, endTime)
    }

    function textOf(sDate, sTime, eDate, eTime) {
        if (allDay) {
            sTime = "00:00"
            eTime = "23:59"
        }
        return sDate + " " + sTime + " " + eDate + " " + eTime + " " + repeatIndex + " 0"
    }

    // The choices of 结束重复, opened as a tap on its button opens them.
    function openRepeatEnd(mode, count) {
        repeatEnd.mode = mode
        repeatEnd.count = count
        repeatEnd.openChoices()
    }

    // The repeat's form, opened as a tap on its button opens it.
    function openRepeatForm(interval, weekdays, monthChoice) {
        repeatForm.interval = interval
        repeatForm.weekdays = weekdays
        repeatForm.monthChoice = monthChoice || 0
        repeatForm.showChoice()
        repeatForm.openChoices()
    }

    // The end, the form and the all-day mark go with the event into the store.
    function markSeries(evt) {
        evt.setAllDay(allDay)
        repeatForm.apply(evt)
        evt.setRepeatEnd(repeatIndex > 0 ? repeatEnd.storedUntil : "", repeatIndex > 0 ? repeatEnd.storedCount : 0)
    }

    // The whole series' text: its own start moved by the days the form's
    // start was moved, its time and length where the form changed them.
    function seriesText() {
        if (!editSeries)
            return eventText()
        var sDate = Dates.addDays(series.startDate, Dates.daysBetween(opened.startDate, startDate))
        var sTime = startTime !== opened.startTime || allDay !== opened.allDay ? startTime : series.startTime
        var length = Dates.stamp(endDate, endTime) - Dates.stamp(startDate, startTime)
        var openedLength = Dates.stamp(opened.endDate, opened.endTime) - Dates.stamp(opened.startDate, opened.startTime)
        if (length === openedLength && allDay === opened.allDay)
            length = Dates.stamp(series.endDate, series.endTime) - Dates.stamp(series.startDate, series.startTime)
        var end = Dates.stamp(sDate, sTime) + length
        return textOf(sDate, sTime, Dates.isoOfStamp(end), Dates.timeOfStamp(end))
    }

    function save() {
        triedSave = true
        errorText = ""
        if (titleError !== "" || timeError !== "")
            return
        if (!adding && editSeries && editEvent) {
            scopeDialog.deleting = false
            scopeDialog.open()
            return
        }
        saveWhole()
    }

    function saveScope(scope) {
        if (scope === "all") {
            saveWhole()
            return
        }
        if (!editEvent) {
            errorText = qsTr("这个事件已经不在了")
            return
        }
        var mins = alertMinutes[alertIndex]
        probe.saveEvent(eventText(), mins, titleField.text.trim(), contentField.text)
        markSeries(probe)
        var ok = scope === "one" ? mSeriesEdits.changeOccurrence(editEvent, openedOriginal, probe)
                                 : mSeriesEdits.changeFollowing(editEvent, openedOriginal, probe)
        if (!ok) {
            errorText = qsTr("保存失败，事件没有改动")
            return
        }
        close(startDate)
    }

    function saveWhole() {
        var text = seriesText()
        var mins = alertMinutes[alertIndex]
        var title = titleField.text.trim()
        if (adding) {
            mNewEvt.saveEvent(text, mins, title, contentField.text)
            markSeries(mNewEvt)
            if (mEvtManage.isEvtExistInDB(mNewEvt)) {
                errorText = qsTr("已有同一标题、同一开始时间的事件")
                return
            }
            if (!mEvtManage.addEvtInToDB(mNewEvt)) {
                errorText = qsTr("保存失败，事件没有存入")
                return
            }
        } else {
            if (!editEvent) {
                errorText = qsTr("这个事件已经不在了")
                return
            }
            probe.saveEvent(text, mins, title, contentField.text)
            if (mSeriesEdits.isOtherEvtExistInDB(probe, editEvent)) {
                errorText = qsTr("已有同一标题、同一开始时间的事件")
                return
            }
            editEvent.saveEvent(text, mins, title, contentField.text)
            markSeries(editEvent)
            if (!mEvtManage.editEvtInDB(editEvent)) {
                errorText = qsTr("保存失败，事件没有改动")
                return
            }
        }
        // Where the opened occurrence now is.
        close(startDate)
    }

    function askRemove() {
        if (!editEvent) {
            errorText = qsTr("这个事件已经不在了")
            return
        }
        if (editSeries) {
            scopeDialog.deleting = true
            scopeDialog.open()
            return
        }
        deleteDialog.open()
    }

    function removeScope(scope) {
        if (scope === "all") {
            remove()
            return
        }
        if (!editEvent) {
            errorText = qsTr("这个事件已经不在了")
            return
        }
        var ok = scope === "one" ? mSeriesEdits.skipOccurrence(editEvent, openedOriginal)
                                 : mSeriesEdits.deleteFollowing(editEvent, openedOriginal)
        if (!ok) {
            errorText = qsTr("删除失败")
            return
        }
        close(Dates.iso(mCalendar.selectedDate))
    }

    function remove() {
        if (!editEvent) {
            errorText = qsTr("这个事件已经不在了")
            return
        }
        if (!mEvtManage.delEvtFromDB(editEvent)) {
            errorText = qsTr("删除失败")
            return
        }
        close(Dates.iso(mCalendar.selectedDate))
    }

    // The on-screen keyboard, whichever brings it (Qt.inputMethod): the
    // form scrolls so that the focused field stays above it, and 保存/取消
    // move up beside the heading while it is open.
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property bool keyboardOpen: visible && keyboardHeight > 0

    function showFocused() {
        var field = titleField.activeFocus ? titleField : contentField.activeFocus ? contentField : null
        if (!field || !keyboardOpen)
            return
        var y = field.mapToItem(body.contentItem, 0, 0).y
        var below = field === titleField && titleChips.visible ? titleChips.height + form.rowSpacing : 0
        var want = Math.max(0, Math.min(y - 6, body.contentHeight - body.height))
        if (y - body.contentY < 0 || y + field.height + below - body.contentY > body.height)
            body.contentY = want
    }

    onKeyboardOpenChanged: {
        if (!keyboardOpen)
            body.contentY = 0
        Qt.callLater(showFocused)
    }
    onKeyboardHeightChanged: Qt.callLater(showFocused)

    onStartDateChanged: errorText = ""
    // The other list of leads: its default chosen, so that what is saved is
    // what the chips show.
    // From the leads themselves: alertMinutes may not have followed yet.
    onAllDayChanged: alertIndex = allDay ? 0 : Math.max(0, leads.indexOf(15))
    onStartTimeChanged: errorText = ""

    // Only for the duplicate test of an edit, so that the edited event
    // itself stays untouched until the edit is sure to go ahead.
    Event { id: probe }

    MouseArea { anchors.fill: parent }   // keeps clicks off the page below

    Text {
        id: heading
        x: 24
        y: 12
        text: page.adding ? qsTr("新建事件") : qsTr("编辑事件")
        font.pixelSize: 22
        color: Style.text
    }

    // Editing reaches the whole series, whichever day it was opened from.
    Rectangle {
        id: seriesNote
        objectName: "seriesNote"
        visible: !page.adding && page.openedOn !== ""
        parent: body.contentItem
        anchors { left: parent.left; leftMargin: 24; right: parent.right; rightMargin: 24; top: parent.top
                  topMargin: 4 }
        height: visible ? 34 : 0
        radius: 6
        color: Style.accentSoft
        readonly property string text: qsTr("重复系列 · 打开的是%1这一次，系列始于%2")
                                       .arg(Dates.fullDayText(page.openedOn)).arg(Dates.fullDayText(page.series.startDate))
        Text {
            objectName: "seriesNoteText"
            anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: parent.text
            font.pixelSize: 14
            color: Style.accent
        }
    }

    Flickable {
        id: body
        objectName: "eventForm"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 56
                  bottom: parent.bottom; bottomMargin: page.keyboardOpen ? page.keyboardHeight + 4 : 8 }
        contentWidth: width
        contentHeight: choices.y + choices.height + 8
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

    Grid {
        id: form
        x: 24
        y: seriesNote.visible ? seriesNote.height + 8 : 6
        columns: 3
        columnSpacing: 14
        rowSpacing: 4
        verticalItemAlignment: Grid.AlignVCenter

        Text { text: qsTr("标题"); font.pixelSize: 16; color: Style.secondary }
        TextField {
            id: titleField
            objectName: "titleField"
            width: 470
            height: Style.touch
            placeholderText: qsTr("事件标题")
            maximumLength: page.maxTitleLength
            selectByMouse: true
            onTextChanged: page.errorText = ""
            onActiveFocusChanged: Qt.callLater(page.showFocused)
        }
        Text {
            objectName: "titleError"
            width: 210
            text: page.titleError !== "" ? page.titleError : page.titleFull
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

        Text { text: qsTr("内容"); font.pixelSize: 16; color: Style.secondary }
        TextField {
            id: contentField
            objectName: "contentField"
            width: 470
            height: Style.touch
            placeholderText: qsTr("备注（可不填）")
            maximumLength: page.maxContentLength
            selectByMouse: true
            onActiveFocusChanged: Qt.callLater(page.showFocused)
        }
        Text {
            objectName: "contentError"
            width: 210
            text: contentField.length >= page.maxContentLength ? qsTr("备注最多 %1 个字").arg(page.maxContentLength) : ""
            font.pixelSize: 15
            color: Style.error
        }

        Text { text: qsTr("开始"); font.pixelSize: 16; color: Style.secondary }
        Row {
            spacing: 8
            PlainButton {
                objectName: "startDateButton"
                width: 270
                height: Style.touch
                text: Dates.fullDayWeekdayText(page.startDate)
                onClicked: page.pickStart()
            }
            PlainButton {
                objectName: "startTimeButton"
                visible: !page.allDay
                width: 90
                height: Style.touch
                text: page.startTime
                font.pixelSize: 18
                onClicked: page.pickStart()
            }
            // The time's room kept, so that nothing beside it moves.
            Item { width: 90; height: Style.touch; visible: page.allDay }
            // The start's lunar date, what a lunar repeat keeps; kept within
            // the fields' width so that the messages beside stay in place.
            Text {
                objectName: "startLunarText"
                anchors.verticalCenter: parent.verticalCenter
                width: 470 - 326 - 8
                leftPadding: 4
                visible: page.startLunar !== ""
                elide: Text.ElideRight
                text: qsTr("农历%1").arg(page.startLunar)
                font.pixelSize: 15
                color: Dates.isLunarKind(page.repeatIndex) ? Style.accent : Style.secondary
            }
        }
        Item { width: 1; height: 1 }

        Text { text: qsTr("结束"); font.pixelSize: 16; color: Style.secondary }
        Row {
            spacing: 8
            PlainButton {
                objectName: "endDateButton"
                width: 270
                height: Style.touch
                text: Dates.fullDayWeekdayText(page.endDate)
                onClicked: page.pickEnd()
            }
            PlainButton {
                objectName: "endTimeButton"
                visible: !page.allDay
                width: 90
                height: Style.touch
                text: page.endTime
                font.pixelSize: 18
                onClicked: page.pickEnd()
            }
            // Held in place, where a second tap undoes the first.
            Item { width: 90; height: Style.touch; visible: page.allDay }
            AllDaySwitch { id: allDaySwitch }
        }
        Text {
            objectName: "timeError"
            width: 210
            text: page.timeError
            font.pixelSize: 15
            color: Style.error
        }

    }

    Grid {
        id: choices
        x: 24
        anchors.top: form.bottom
        anchors.topMargin: 4
        columns: 2
        columnSpacing: 14
        rowSpacing: 4
        verticalItemAlignment: Grid.AlignVCenter

        Text { text: qsTr("提醒"); font.pixelSize: 16; color: Style.secondary }
        ChoiceRow {
            id: alertRow
            width: page.width - 24 - 14 - 24 - 40
            objectName: "alertChoices"
            namePrefix: "alertChoice"
            choices: page.alertTexts()
        }

        Text { text: qsTr("重复"); font.pixelSize: 16; color: Style.secondary }
        ChoiceRow {
            id: repeatRow
            width: alertRow.width
            objectName: "repeatChoices"
            namePrefix: "repeatChoice"
            choices: Dates.repeatNames()
        }

        Item { width: 1; height: 1; visible: lunarHintText.visible }
        Text {
            id: lunarHintText
            objectName: "lunarRepeatHint"
            visible: text !== ""
            text: page.lunarHint
            font.pixelSize: Style.smallSize
            color: Style.accent
        }

        // The repeat's form and 结束重复, under its repeat.
        Item { width: 1; height: 1; visible: page.repeating }
        Row {
            visible: page.repeating
            spacing: 14
            RepeatForm {
                id: repeatForm
                kind: page.repeatIndex
                startIso: page.startDate
                width: alertRow.width - 2 * parent.spacing - repeatEndLabel.width - repeatEnd.width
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
                onPickUntil: {
                    dateTimePicker.target = "until"
                    dateTimePicker.withTime = false
                    dateTimePicker.lunar = false
                    dateTimePicker.openAt(untilIso, "00:00", qsTr("结束日期"))
                }
            }
        }
    }
    }


    Text {
        objectName: "formError"
        anchors { left: heading.right; leftMargin: 16; right: buttons.left; rightMargin: 8
                  verticalCenter: buttons.verticalCenter }
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        visible: page.errorText !== ""
        text: page.errorText
        font.pixelSize: 15
        color: Style.error
    }

    Row {
        id: buttons
        // Beside the heading, where the keyboard never covers them.
        y: 4
        anchors { right: parent.right; rightMargin: 16 }
        spacing: 12
        PlainButton {
            objectName: "deleteButton"
            visible: !page.adding
            width: 100
            height: Style.touch
            text: qsTr("删除")
            tint: Style.error
            onClicked: page.askRemove()
        }
        Item { width: 24; height: 1; visible: !page.adding }
        PlainButton {
            objectName: "cancelButton"
            width: 100
            height: Style.touch
            text: qsTr("取消")
            onClicked: page.close(Dates.iso(mCalendar.selectedDate))
        }
        AccentButton {
            objectName: "saveButton"
            width: 100
            height: Style.touch
            text: qsTr("保存")
                        onClicked: page.save()
        }
    }

    DateTimePicker {
        id: dateTimePicker
        property string target: "start"
        onPicked: {
            if (target === "until") {
                repeatEnd.untilIso = isoDate
                repeatEnd.openChoices()
            } else if (target === "start") {
                page.setStart(isoDate, time)
            } else {
                page.setEnd(isoDate, time)
            }
        }
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteDialog"
        modal: true
        x: Math.round((page.width - width) / 2)
        y: Math.round((page.height - height) / 2)
        width: 480
        padding: 20
        background: Rectangle { radius: 10; color: Style.panel }
        header: Text {
            topPadding: 20
            leftPadding: 20
            text: page.repeating ? qsTr("删除整个重复系列？") : qsTr("删除这个事件？")
            font.pixelSize: 20
            color: Style.text
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: (page.repeating ? qsTr("“%1”在所有日期上都会删除。删除后不能恢复。")
                                  : qsTr("“%1”将被删除。删除后不能恢复。")).arg(titleField.text)
            font.pixelSize: 16
            color: Style.text
        }
        footer: Item {
            implicitHeight: Style.touch + 20
            Row {
                anchors { right: parent.right; rightMargin: 20; top: parent.top }
                spacing: 12
                PlainButton {
                    objectName: "keepButton"
                    text: qsTr("取消")
                    onClicked: deleteDialog.reject()
                }
                AccentButton {
                    objectName: "confirmDeleteButton"
                    text: qsTr("删除")
                    fill: Style.error
                    onClicked: deleteDialog.accept()
                }
            }
        }
        onAccepted: page.remove()
    }

    SeriesScopeDialog {
        id: scopeDialog
        dayText: Dates.fullDayText(page.openedOn)
        onChosen: deleting ? page.removeScope(scope) : page.saveScope(scope)
    }
}
