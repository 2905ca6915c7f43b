import QtQuick 2.15
import "Style.js" as Style

// The answers to an alert: snooze 5 or 10 minutes, or 知道了; for one entry
// of the list, or (all) for every entry at once.
Row {
    id: answers

    // The entry's index in the alert list; -1 with `all`.
    property int entry: -1
    property bool all: false

    signal snoozed(int minutes)
    signal acknowledged()

    spacing: 8
    PlainButton {
        objectName: answers.all ? "snoozeAll5Button" : "snooze5Button" + answers.entry
        height: Style.touch
        text: answers.all ? qsTr("全部稍后 %n 分钟", "", 5) : qsTr("稍后提醒 %n 分钟", "", 5)
        onClicked: answers.snoozed(5)
    }
    PlainButton {
        objectName: answers.all ? "snoozeAll10Button" : "snooze10Button" + answers.entry
        height: Style.touch
        text: answers.all ? qsTr("全部稍后 %n 分钟", "", 10) : qsTr("稍后提醒 %n 分钟", "", 10)
        onClicked: answers.snoozed(10)
    }
    AccentButton {
        objectName: answers.all ? "ackAllButton" : "ackButton" + answers.entry
        height: Style.touch
        text: answers.all ? qsTr("全部知道了") : qsTr("知道了")
        onClicked: answers.acknowledged()
    }
}
