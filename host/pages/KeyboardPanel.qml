import QtQuick 2.15
import QtQuick.VirtualKeyboard 2.15
import QtQuick.VirtualKeyboard.Settings 2.15

// Qt's on-screen keyboard at the foot of the window, English and Chinese
// pinyin (the layouts of keyboard/layouts). The pages never read this
// panel: they follow Qt.inputMethod, as with a shell's own input panel.
Item {
    id: host
    objectName: "keyboardPanel"
    // The language the keyboard starts in: "zh_CN" or "en_US".
    property string startLocale: "zh_CN"
    readonly property alias panel: panel

    onStartLocaleChanged: VirtualKeyboardSettings.locale = startLocale

    // Keys as the keyboard's own taps give them, for the page states the
    // host renders; "zh_CN" or "en_US" first picks that layout.
    function typeKeys(locale, letters) {
        VirtualKeyboardSettings.locale = locale
        for (var i = 0; i < letters.length; ++i) {
            var c = letters.charAt(i)
            InputContext.inputEngine.virtualKeyClick(Qt.Key_A + c.charCodeAt(0) - 97, c, 0)
        }
    }

    InputPanel {
        id: panel
        objectName: "inputPanel"
        y: active ? host.height - height : host.height
        anchors { left: parent.left; right: parent.right }
    }

    // Hidden while letters wait for their words (its own key, or the page):
    // the method settles them as when the field is left.
    Connections {
        target: Qt.inputMethod
        function onVisibleChanged() {
            var method = InputContext.inputEngine.inputMethod
            if (!Qt.inputMethod.visible && method && typeof method.update === "function")
                method.update()
        }
    }

    // The candidate bar is tapped: a finger's height, not the style's 28 px
    // at this width.
    readonly property int candidateBarHeight: 48
    readonly property var keyboardStyle: panel.keyboard ? panel.keyboard.style : null
    onKeyboardStyleChanged: {
        if (keyboardStyle && keyboardStyle.selectionListHeight < candidateBarHeight)
            keyboardStyle.selectionListHeight = candidateBarHeight
    }

    Component.onCompleted: {
        VirtualKeyboardSettings.activeLocales = ["zh_CN", "en_US"]
        VirtualKeyboardSettings.locale = startLocale
        VirtualKeyboardSettings.wordCandidateList.alwaysVisible = true
    }
}
