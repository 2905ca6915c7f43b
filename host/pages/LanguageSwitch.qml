import QtQuick 2.15
import "Style.js" as Style

// The pages' language, Chinese or English, chosen on the month page; the
// host remembers it (pageLanguage). Absent where the host offers no choice.
PlainButton {
    id: button
    objectName: "languageSwitch"
    readonly property QtObject language: typeof pageLanguage !== "undefined" && pageLanguage ? pageLanguage : null
    readonly property bool english: language !== null && language.language === "en"

    visible: language !== null
    width: 64
    height: Style.touch
    // Each language is named in itself, so that either can be found.
    text: english ? "中文" : "EN" // untranslated: each language by its own name
    onClicked: language.choose(english ? "zh_CN" : "en")
}
