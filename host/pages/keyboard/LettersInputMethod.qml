import QtQuick 2.15
import QtQuick.VirtualKeyboard 2.15

// English letters as typed: no word prediction, which needs dictionaries
// the device does not carry.
InputMethod {
    function inputModes(locale) {
        return [InputEngine.InputMode.Latin]
    }
    function setInputMode(locale, inputMode) {
        return true
    }
    function setTextCase(textCase) {
        return true
    }
    function reset() {}
    function update() {}
    // Not taken here: the keyboard sends the key to the field as it is.
    function keyEvent(key, text, modifiers) {
        return false
    }
    function selectionLists() {
        return []
    }
    function selectionListItemCount(type) {
        return 0
    }
    function selectionListData(type, index, role) {
        return null
    }
    function selectionListItemSelected(type, index) {}
}
