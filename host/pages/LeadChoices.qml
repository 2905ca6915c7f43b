import QtQuick 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// 提醒: how long before the start the alert comes, one chip each.
Grid {
    id: lead

    // Shared with the repeat rows below, so that the columns line up.
    property real labelWidth: 0
    readonly property real ownLabelWidth: label.implicitWidth
    property real rowWidth: 0
    property bool allDay: false
    property alias alertIndex: alertRow.currentIndex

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

    columns: 2
    columnSpacing: 14
    rowSpacing: 4
    verticalItemAlignment: Grid.AlignVCenter

    Text { id: label; width: lead.labelWidth; text: qsTr("提醒"); font.pixelSize: 16; color: Style.secondary }
    ChoiceRow {
        id: alertRow
        width: lead.rowWidth
        objectName: "alertChoices"
        namePrefix: "alertChoice"
        choices: lead.alertTexts()
    }
}
