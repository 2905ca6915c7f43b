import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style

// 同步: the family's CalDAV calendar. The address, user and password are
// typed on the keyboard, the calendar chosen from what the server offers;
// the password is never shown again. The host (hostSync) does the network
// work; this page shows where it stands and what a person can do about a
// failure.
Rectangle {
    id: page
    objectName: "syncPage"
    visible: false
    color: Style.background

    readonly property QtObject sync: typeof hostSync !== "undefined" && hostSync ? hostSync : null
    // Copies of the host's, so that a screenshot can show any of them.
    property var status: sync ? sync.status : ({ kind: "never" })
    property var calendars: sync ? sync.calendars : []
    property string chosen: sync ? sync.calendar : ""
    property bool busy: sync ? sync.busy : false
    property bool savedPassword: sync ? sync.hasPassword : false
    readonly property string failure: status && status.kind === "failed" ? status.failure : ""

    property alias serverText: serverField.text
    property alias userText: userField.text
    property alias passwordText: passwordField.text

    function openPage() {
        serverField.text = sync ? sync.server : ""
        userField.text = sync ? sync.user : ""
        passwordField.text = ""
        visible = true
    }
    function closePage() {
        passwordField.text = ""
        Qt.inputMethod.hide()
        visible = false
    }
    function findCalendars() {
        if (!sync)
            return
        sync.discover(serverField.text, userField.text, passwordField.text)
        // Stored (0600, beside the database): never shown again.
        passwordField.text = ""
        Qt.inputMethod.hide()
    }

    // The status line: the last sync, or what is going on.
    function statusText() {
        if (busy)
            return qsTr("正在连接服务器…")
        var s = status || {}
        if (s.kind === "synced") {
            if (s.added === 0)
                return qsTr("上次同步 %1 · 没有新提醒").arg(s.when)
            if (s.added === 1)
                return qsTr("上次同步 %1 · 1 条新提醒").arg(s.when)
            return qsTr("上次同步 %1 · %2 条新提醒").arg(s.when).arg(s.added)
        }
        if (s.kind === "found")
            return calendars.length === 1 ? qsTr("找到 1 个日历，点它开始同步")
                                          : qsTr("找到 %1 个日历，点一个开始同步").arg(calendars.length)
        if (s.kind === "failed")
            return s.lastSynced ? qsTr("%1 同步没有成功 · 上次同步 %2").arg(s.when).arg(s.lastSynced)
                                : qsTr("%1 同步没有成功").arg(s.when)
        return qsTr("还没有同步")
    }
    // What went wrong, as a person can act on it.
    function failureText() {
        switch (failure) {
        case "auth": return qsTr("用户名或密码不对。请重新输入密码，再点“查找日历”。")
        case "unreachable": return qsTr("连不上服务器。请检查地址和网络；稍后会自动再试。")
        case "untrusted": return qsTr("这台设备不认识服务器的证书。请和服务器的管理员核对指纹，一致才信任它：")
        case "plain-http": return qsTr("这个地址用不加密的 http：密码和提醒会以明文传过网络。")
        case "calendar-gone": return qsTr("选用的日历已不在服务器上。请点“查找日历”，重新选一个。")
        case "no-calendar": return qsTr("服务器上这个用户没有能放提醒的日历。")
        case "redirect": return qsTr("服务器把设备转到了另一个地址：%1").arg(status.redirectTo || "")
        case "address": return qsTr("服务器地址不对，应该像 https://example.com/ 这样。")
        case "": return ""
        default: return qsTr("服务器出了问题。稍后会自动再试。")
        }
    }

    MouseArea { anchors.fill: parent } // nothing below takes a tap

    Text {
        x: 20
        y: 12
        text: qsTr("同步")
        font.pixelSize: 20
        color: Style.text
    }
    PlainButton {
        objectName: "syncCloseButton"
        anchors { right: parent.right; rightMargin: 12; top: parent.top; topMargin: 8 }
        width: 88
        text: qsTr("关闭")
        onClicked: page.closePage()
    }

    // The account, at the top: the keyboard covers from y 200 down, and the
    // field typed in stays in sight.
    Column {
        id: account
        x: 20
        y: 54
        width: 420
        spacing: 4

        Row {
            spacing: 8
            Text {
                width: 104
                height: 44
                text: qsTr("服务器地址")
                font.pixelSize: Style.bodySize
                color: Style.text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            TextField {
                id: serverField
                objectName: "syncServerField"
                width: 308
                height: 44
                placeholderText: "https://"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                                  | Qt.ImhLatinOnly
                selectByMouse: true
            }
        }
        Row {
            spacing: 8
            Text {
                width: 104
                height: 44
                text: qsTr("用户名")
                font.pixelSize: Style.bodySize
                color: Style.text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            TextField {
                id: userField
                objectName: "syncUserField"
                width: 308
                height: 44
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhLatinOnly
                selectByMouse: true
            }
        }
        Row {
            spacing: 8
            Text {
                width: 104
                height: 44
                text: qsTr("密码")
                font.pixelSize: Style.bodySize
                color: Style.text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            TextField {
                id: passwordField
                objectName: "syncPasswordField"
                width: 308
                height: 44
                echoMode: TextInput.Password
                placeholderText: page.savedPassword ? qsTr("已保存（输入新密码可替换）") : ""
                inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
                                  | Qt.ImhNoPredictiveText | Qt.ImhLatinOnly
            }
        }
    }

    Row {
        anchors { left: account.left; top: account.bottom; topMargin: 12 }
        spacing: 8
        AccentButton {
            objectName: "syncFindButton"
            width: 200
            enabled: !page.busy && page.serverText.trim() !== "" && page.userText.trim() !== ""
                     && (page.passwordText !== "" || page.savedPassword)
            text: qsTr("查找日历")
            onClicked: page.findCalendars()
        }
        PlainButton {
            objectName: "syncRemovePasswordButton"
            width: 204
            enabled: page.savedPassword && !page.busy
            text: qsTr("删除保存的密码")
            onClicked: if (page.sync) page.sync.removePassword()
        }
    }

    // The calendar, where it stands, and what to do.
    Column {
        x: 460
        y: 60
        width: 320
        spacing: 8

        Text {
            text: qsTr("日历")
            font.pixelSize: Style.bodySize
            color: Style.secondary
        }
        Text {
            objectName: "syncNoCalendars"
            visible: page.calendars.length === 0
            width: parent.width
            text: page.chosen !== "" ? (page.sync ? page.sync.calendarName(page.chosen) : page.chosen)
                                     : qsTr("填好账户后点“查找日历”")
            font.pixelSize: Style.bodySize
            color: page.chosen !== "" ? Style.text : Style.secondary
            wrapMode: Text.Wrap
        }
        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: page.calendars
                delegate: PlainButton {
                    objectName: "syncCalendar" + index
                    readonly property bool isChosen: modelData === page.chosen
                    width: Math.min(implicitWidth, 320)
                    enabled: !page.busy
                    text: (isChosen ? "✓ " : "") + (page.sync ? page.sync.calendarName(modelData) : modelData)
                    tint: isChosen ? Style.accent : Style.text
                    onClicked: if (page.sync) page.sync.chooseCalendar(modelData)
                }
            }
        }
        Text {
            objectName: "syncStatusText"
            width: parent.width
            text: page.statusText()
            font.pixelSize: Style.bodySize
            color: Style.text
            wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "syncFailure"
            visible: page.failure !== ""
            width: parent.width
            height: failureColumn.implicitHeight + 16
            radius: 8
            color: Style.errorSoft
            Column {
                id: failureColumn
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 6
                Text {
                    objectName: "syncFailureText"
                    width: parent.width
                    text: page.failureText()
                    font.pixelSize: Style.smallSize
                    color: Style.error
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "syncFingerprint"
                    visible: page.failure === "untrusted"
                    width: parent.width
                    text: page.status && page.status.fingerprint ? page.status.fingerprint : ""
                    font.pixelSize: 12
                    font.family: "monospace"
                    color: Style.text
                    wrapMode: Text.WrapAnywhere
                }
                PlainButton {
                    objectName: "syncTrustButton"
                    visible: page.failure === "untrusted"
                    enabled: !page.busy
                    text: qsTr("指纹一致，信任这个证书")
                    onClicked: if (page.sync) page.sync.trustCertificate()
                }
                PlainButton {
                    objectName: "syncPlainHttpButton"
                    visible: page.failure === "plain-http"
                    enabled: !page.busy
                    text: qsTr("仍然使用 http")
                    onClicked: if (page.sync) page.sync.allowPlainHttp()
                }
            }
        }
    }
    AccentButton {
        objectName: "syncNowButton"
        anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
        width: 200
        enabled: !page.busy && page.chosen !== ""
        text: qsTr("立即同步")
        onClicked: if (page.sync) page.sync.syncNow()
    }
}
