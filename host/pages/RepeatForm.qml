import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// How a daily, weekly, monthly or yearly repeat goes: every n-th period,
// the weekdays of a week, and a month's day, n-th or last weekday or last
// day. A button with the form's summary; a tap opens the choices. The form
// reaches the store through mRepeatForms.
PlainButton {
    id: button
    objectName: "repeatFormButton"

    // The page's repeat kind (the digit of CEvent.saveEvent) and start day.
    property int kind: 0
    property string startIso: ""

    property int interval: 1
    // ISO weekdays of a weekly repeat, ascending; empty for the start's.
    property var weekdays: []
    // Monthly: 0 the start's day, -1 its weekday's last, 1..5 its weekday's n-th, 2 the last day.
    property int monthChoice: 0

    readonly property bool shown: kind >= 1 && kind <= 4
    // {day, weekday, week, lastWeek, lastDay} of the start.
    readonly property var monthly: startIso !== "" ? mRepeatForms.monthlyChoicesOf(startIso) : ({})
    readonly property int startWeekday: monthly.weekday !== undefined ? monthly.weekday : 0
    // The start is always an occurrence: its weekday is always among the days.
    readonly property var days: {
        if (kind !== 2)
            return []
        var list = weekdays.slice()
        if (startWeekday > 0 && list.indexOf(startWeekday) < 0)
            list.push(startWeekday)
        return list.sort()
    }
    readonly property int monthWeek: kind !== 3 ? 0 : monthChoice === 1 ? monthly.week
                                                   : monthChoice === -1 ? -1 : 0
    readonly property bool lastDay: kind === 3 && monthChoice === 2
    readonly property string summary: Dates.repeatSummary(kind, interval, days, monthWeek,
                                                          lastDay, monthly.day || 0, startWeekday)

    function reset() {
        interval = 1
        weekdays = []
        monthChoice = 0
        showChoice()
    }

    // The month row's chip, which a tap unbinds from monthChoice.
    function showChoice() {
        monthRow.currentIndex = Math.max(0, monthRow.values.indexOf(monthChoice))
    }

    function load(evt) {
        var form = mRepeatForms.formOf(evt)
        interval = form.interval
        weekdays = form.monthWeek !== 0 ? [] : form.weekdays
        monthChoice = form.lastDay ? 2 : form.monthWeek === -1 ? -1 : form.monthWeek > 0 ? 1 : 0
        showChoice()
    }

    // The form onto evt, before it is stored; the plain form for the kinds
    // that take none.
    function apply(evt) {
        if (!shown)
            return mRepeatForms.setForm(evt, 1, [], 0, false)
        var sent = kind === 2 && days.length > 1 ? days : monthWeek !== 0 ? [startWeekday] : []
        return mRepeatForms.setForm(evt, interval, sent, monthWeek, lastDay)
    }

    // A start moved off the chosen week of the month or the month's end.
    onMonthlyChanged: {
        if ((monthChoice === -1 && !monthly.lastWeek) || (monthChoice === 2 && !monthly.lastDay))
            monthChoice = 0
        showChoice()
    }

    function toggle(day) {
        var list = weekdays.slice()
        var at = list.indexOf(day)
        if (at >= 0)
            list.splice(at, 1)
        else
            list.push(day)
        weekdays = list.sort()
    }

    function openChoices() { dialog.open() }

    visible: shown
    text: summary
    font.pixelSize: 15
    onClicked: dialog.open()

    Dialog {
        id: dialog
        objectName: "repeatFormDialog"
        parent: Overlay.overlay
        modal: true
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        width: 720
        padding: 16
        topPadding: 8
        background: Rectangle { radius: 10; color: Style.panel }
        header: Text {
            topPadding: 16
            leftPadding: 16
            text: qsTr("重复方式")
            font.pixelSize: 20
            color: Style.text
        }
        Column {
            width: parent.width
            spacing: 10
            Row {
                spacing: 12
                StepButton {
                    objectName: "intervalDown"
                    glyph: "−"
                    enabled: button.interval > 1
                    onStepped: button.interval = Math.max(1, button.interval - 1)
                }
                Text {
                    objectName: "intervalText"
                    width: 200
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: Dates.repeatEvery(button.kind, button.interval)
                    font.pixelSize: 18
                    color: Style.text
                }
                StepButton {
                    objectName: "intervalUp"
                    glyph: "+"
                    enabled: button.interval < 999
                    onStepped: button.interval = Math.min(999, button.interval + 1)
                }
            }
            // The weekdays of a weekly repeat, Monday first.
            Flow {
                visible: button.kind === 2
                width: parent.width
                spacing: 6
                Repeater {
                    model: 7
                    Rectangle {
                        readonly property int day: index + 1
                        readonly property bool chosen: button.days.indexOf(day) >= 0
                        readonly property bool fixed: day === button.startWeekday
                        objectName: "weekdayChip" + day
                        width: 64
                        height: Style.touch
                        radius: Style.touch / 2
                        color: chosen ? Style.accent : dayArea.pressed ? Style.accentSoft : Style.panel
                        border.color: chosen ? Style.accent : Style.line
                        opacity: fixed ? 0.75 : 1
                        Text {
                            anchors.centerIn: parent
                            text: Dates.weekdayNames()[parent.day % 7]
                            font.pixelSize: 15
                            color: parent.chosen ? Style.onAccent : Style.text
                        }
                        MouseArea {
                            id: dayArea
                            anchors.fill: parent
                            enabled: !parent.fixed
                            onClicked: button.toggle(parent.day)
                        }
                    }
                }
                Rectangle {
                    objectName: "workdaysChip"
                    width: workdaysLabel.implicitWidth + 28
                    height: Style.touch
                    radius: Style.touch / 2
                    color: workdaysArea.pressed ? Style.accentSoft : Style.panel
                    border.color: Style.accent
                    Text {
                        id: workdaysLabel
                        anchors.centerIn: parent
                        text: qsTr("工作日", "chip: Monday to Friday")
                        font.pixelSize: 15
                        color: Style.accent
                    }
                    MouseArea {
                        id: workdaysArea
                        anchors.fill: parent
                        onClicked: button.weekdays = [1, 2, 3, 4, 5]
                    }
                }
            }
            // Why the start's chip takes no tap.
            Text {
                objectName: "startDayNote"
                visible: button.kind === 2 && button.startWeekday > 0
                text: qsTr("开始日（%1）总在其中").arg(Dates.repeatWeekday(Math.max(1, button.startWeekday)))
                font.pixelSize: Style.smallSize
                color: Style.secondary
            }
            ChoiceRow {
                id: monthRow
                objectName: "monthFormChoices"
                namePrefix: "monthForm"
                visible: button.kind === 3
                width: parent.width
                // Values of monthChoice, in the order shown.
                readonly property var values: [0, 1].concat(button.monthly.lastWeek ? [-1] : [])
                                                  .concat(button.monthly.lastDay ? [2] : [])
                choices: {
                    var m = button.monthly
                    var texts = [Dates.monthDayText(m.day || 0), Dates.monthWeekText(m.week || 1, m.weekday || 1)]
                    if (m.lastWeek)
                        texts.push(Dates.monthWeekText(-1, m.weekday))
                    if (m.lastDay)
                        texts.push(qsTr("最后一天"))
                    return texts
                }
                currentIndex: Math.max(0, values.indexOf(button.monthChoice))
                onCurrentIndexChanged: button.monthChoice = values[currentIndex]
            }
            Text {
                objectName: "repeatFormSummary"
                width: parent.width
                wrapMode: Text.Wrap
                text: button.summary
                font.pixelSize: 17
                color: Style.accent
            }
            AccentButton {
                objectName: "repeatFormDone"
                anchors.right: parent.right
                text: qsTr("完成")
                onClicked: dialog.close()
            }
        }
    }
}
