import QtQuick 2.15
import QtQuick.VirtualKeyboard 2.15
import "../.."

// Digits and the signs a reminder's text needs, for both languages.
KeyboardLayout {
    inputMethod: LettersInputMethod {}
    inputMode: InputEngine.InputMode.Latin
    keyWeight: 160
    KeyboardRow {
        Key { text: "1" }
        Key { text: "2" }
        Key { text: "3" }
        Key { text: "4" }
        Key { text: "5" }
        Key { text: "6" }
        Key { text: "7" }
        Key { text: "8" }
        Key { text: "9" }
        Key { text: "0" }
        BackspaceKey {}
    }
    KeyboardRow {
        FillerKey { weight: 56 }
        Key { text: "@" }
        Key { text: "#" }
        Key { text: "%" }
        Key { text: "&" }
        Key { text: "*" }
        Key { text: "-" }
        Key { text: "+" }
        Key { text: "(" }
        Key { text: ")" }
        EnterKey { weight: 283 }
    }
    KeyboardRow {
        keyWeight: 156
        FillerKey { weight: 156 }
        Key { text: "!" }
        Key { text: "\"" }
        Key { text: "'" }
        Key { text: ":" }
        Key { text: ";" }
        Key { text: "/" }
        Key { text: "?" }
        Key { text: "," }
        Key { text: "." }
        Key { text: "~" }
        FillerKey { weight: 204 }
    }
    KeyboardRow {
        keyWeight: 154
        SymbolModeKey { weight: 217; displayText: "ABC" }
        ChangeLanguageKey { weight: 154 }
        SpaceKey { weight: 864 }
        Key { text: "、" } // untranslated: the sign the key types
        HideKeyboardKey { weight: 204 }
    }
}
