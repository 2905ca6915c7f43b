import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// The new-event page: adds through mNewEvt and mEvtManage.addEvtInToDB, and
// edits or deletes an event of the day list in place. Days and times come
// from the wheels of DateTimePicker, never from typing. Its parts: the top
// line (EventHeading), a series' note (SeriesNote), title and note
// (EventTextFields), start and end (EventTimeFields), 提醒 (LeadChoices),
// 重复 (RepeatSection), and what 保存 and 删除 do (EventActions).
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
    property alias allDay: timeFields.allDay

    property alias titleText: textFields.title
    property alias startDate: timeFields.startDate
    property alias startTime: timeFields.startTime
    property alias endDate: timeFields.endDate
    property alias endTime: timeFields.endTime
    property alias ownLead: leadChoices.ownLead
    readonly property var leads: leadChoices.leads
    readonly property var alertMinutes: leadChoices.alertMinutes
    property alias alertIndex: leadChoices.alertIndex
    property alias repeatIndex: repeatSection.repeatIndex
    readonly property bool repeating: repeatIndex > 0
    readonly property string startLunar: timeFields.startLunar

    // One message per field, each gone once its field is right.
    property bool triedSave: false
    readonly property string titleError: textFields.titleError
    readonly property string timeError: timeFields.timeError
    // What the store said about the last save; cleared by any change.
    property string errorText: ""

    // The day to go back to.
    signal finished(string isoDate)

    function alertIndexOf(mins) { return leadChoices.alertIndexOf(mins) }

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
        textFields.title = ""
        textFields.content = ""
        textFields.chips.refresh()
        timeFields.reset(isoDate)
        ownLead = 0
        allDay = false
        alertIndex = Math.max(0, alertIndexOf(15))
        repeatIndex = 0
        repeatSection.form.reset()
        repeatSection.end.reset(Dates.addDays(isoDate, 30))
        reset()
        visible = true
    }

    function openForEdit(evt) {
        adding = false
        editEvent = evt
        mEvtManage.is_newEvtQMLOperIsAdd_notEdit = false
        textFields.title = evt.evtTitle
        textFields.content = evt.evtContent
        textFields.chips.titles = []
        var day = evt.repeatSet > 0 ? Dates.iso(evt.getStartDateOfRepeatEvt()) : ""
        series = timeFields.load(evt, day)
        ownLead = 0
        if (evt.alartMinsBeforeEvt > 0 && alertIndexOf(evt.alartMinsBeforeEvt) < 0)
            ownLead = evt.alartMinsBeforeEvt
        allDay = evt.getIsAllDay()
        alertIndex = allDay ? (evt.alartMinsBeforeEvt === -1 ? 2 : evt.alartMinsBeforeEvt > 0 ? 1 : 0)
                            : Math.max(0, alertIndexOf(evt.alartMinsBeforeEvt))
        repeatIndex = Math.min(Math.max(evt.repeatSet, 0), Dates.repeatKinds - 1)
        repeatSection.form.load(evt)
        repeatSection.end.load(evt.getRepeatUntil(), evt.getRepeatCount(), Dates.addDays(startDate, 30))
        reset()
        openedOn = day
        openedOriginal = evt.repeatSet > 0 ? Dates.iso(evt.getOriginalOccurrence()) : ""
        opened = { startDate: startDate, startTime: startTime, endDate: endDate, endTime: endTime,
                   allDay: allDay }
        editSeries = evt.repeatSet > 0 && openedOriginal !== ""
        visible = true
    }

    function pickStart() { pick("start", startDate, startTime, qsTr("开始时间")) }
    function pickEnd() { pick("end", endDate, endTime, qsTr("结束时间")) }
    function pick(target, isoDate, time, title) {
        dateTimePicker.target = target
        dateTimePicker.withTime = !allDay
        dateTimePicker.lunar = Dates.isLunarKind(repeatIndex)
        dateTimePicker.openAt(isoDate, time, title)
    }

    function setStart(isoDate, time) { timeFields.setStart(isoDate, time) }
    function setEnd(isoDate, time) { timeFields.setEnd(isoDate, time) }

    function close(isoDate) {
        Qt.inputMethod.hide()
        textFields.titleField.focus = false
        textFields.contentField.focus = false
        visible = false
        actions.close()
        dateTimePicker.close()
        editEvent = null
        mEvtManage.isEvtListOfShowingClicked = false
        finished(isoDate)
    }

    // The choices of 结束重复, opened as a tap on its button opens them.
    function openRepeatEnd(mode, count) {
        repeatSection.end.mode = mode
        repeatSection.end.count = count
        repeatSection.end.openChoices()
    }

    // The repeat's form, opened as a tap on its button opens it.
    function openRepeatForm(interval, weekdays, monthChoice) {
        repeatSection.form.interval = interval
        repeatSection.form.weekdays = weekdays
        repeatSection.form.monthChoice = monthChoice || 0
        repeatSection.form.showChoice()
        repeatSection.form.openChoices()
    }

    function save() { actions.save() }
    function askRemove() { actions.askRemove() }

    // The on-screen keyboard, whichever brings it (Qt.inputMethod): the
    // form scrolls so that the focused field stays above it, and 保存/取消
    // move up beside the heading while it is open.
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property bool keyboardOpen: visible && keyboardHeight > 0

    function showFocused() {
        var titleField = textFields.titleField
        var field = titleField.activeFocus ? titleField : textFields.contentField.activeFocus ? textFields.contentField : null
        if (!field || !keyboardOpen)
            return
        var y = field.mapToItem(body.contentItem, 0, 0).y
        var below = field === titleField && textFields.chips.visible ? textFields.chips.height + textFields.rowSpacing : 0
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

    MouseArea { anchors.fill: parent }   // keeps clicks off the page below

    SeriesNote {
        id: seriesNote
        visible: !page.adding && page.openedOn !== ""
        parent: body.contentItem
        anchors { left: parent.left; leftMargin: 24; right: parent.right; rightMargin: 24; top: parent.top
                  topMargin: 4 }
        height: visible ? 34 : 0
        openedOn: page.openedOn
        seriesStart: page.series.startDate
    }

    Flickable {
        id: body
        objectName: "eventForm"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 56
                  bottom: parent.bottom; bottomMargin: page.keyboardOpen ? page.keyboardHeight + 4 : 8 }
        contentWidth: width
        contentHeight: repeatSection.y + repeatSection.height + 8
        clip: true
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        // Title, note, start and end in columns of their own; 提醒 and 重复
        // in theirs.
        readonly property real formLabels: Math.max(textFields.ownLabelWidth, timeFields.ownLabelWidth)
        readonly property real choiceLabels: Math.max(leadChoices.ownLabelWidth, repeatSection.ownLabelWidth)

        EventTextFields {
            id: textFields
            x: 24
            y: seriesNote.visible ? seriesNote.height + 8 : 6
            labelWidth: body.formLabels
            fieldWidth: Math.max(470, timeFields.ownFieldWidth)
            triedSave: page.triedSave
            onEdited: page.errorText = ""
            onFocusMoved: Qt.callLater(page.showFocused)
        }
        EventTimeFields {
            id: timeFields
            x: 24
            anchors.top: textFields.bottom
            anchors.topMargin: textFields.rowSpacing
            labelWidth: body.formLabels
            fieldWidth: textFields.fieldWidth
            repeatKind: page.repeatIndex
            onStartTapped: page.pickStart()
            onEndTapped: page.pickEnd()
        }
        LeadChoices {
            id: leadChoices
            x: 24
            anchors.top: timeFields.bottom
            anchors.topMargin: 4
            labelWidth: body.choiceLabels
            rowWidth: page.width - 24 - 14 - 24 - 40
            allDay: page.allDay
        }
        RepeatSection {
            id: repeatSection
            x: 24
            anchors.top: leadChoices.bottom
            anchors.topMargin: leadChoices.rowSpacing
            labelWidth: body.choiceLabels
            rowWidth: leadChoices.rowWidth
            startDate: page.startDate
            startLunar: page.startLunar
            onPickUntil: {
                dateTimePicker.target = "until"
                dateTimePicker.withTime = false
                dateTimePicker.lunar = false
                dateTimePicker.openAt(untilIso, "00:00", qsTr("结束日期"))
            }
        }
    }

    EventHeading {
        anchors.fill: parent
        adding: page.adding
        errorText: page.errorText
        onDeleteTapped: page.askRemove()
        onCancelTapped: page.close(Dates.iso(mCalendar.selectedDate))
        onSaveTapped: page.save()
    }

    DateTimePicker {
        id: dateTimePicker
        property string target: "start"
        onPicked: {
            if (target === "until") {
                repeatSection.end.untilIso = isoDate
                repeatSection.end.openChoices()
            } else if (target === "start") {
                page.setStart(isoDate, time)
            } else {
                page.setEnd(isoDate, time)
            }
        }
    }

    EventActions {
        id: actions
        anchors.fill: parent
        page: page
        titleField: textFields.titleField
        contentField: textFields.contentField
        repeatSection: repeatSection
    }
}
