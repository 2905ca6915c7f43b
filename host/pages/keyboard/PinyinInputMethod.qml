import QtQuick 2.15
import QtQuick.VirtualKeyboard 2.15
import Reminder.Input 1.0

// The keyboard's pinyin method: letters gather in the field as preedit, the
// candidate bar offers libpinyin's readings (PinyinEngine), a tap on one
// takes it, and the words chosen for the whole input are committed.
InputMethod {
    id: method

    readonly property PinyinEngine engine: PinyinEngine {}

    function inputModes(locale) {
        return [InputEngine.InputMode.Pinyin]
    }

    function setInputMode(locale, inputMode) {
        return true
    }

    function setTextCase(textCase) {
        return true
    }

    function refresh() {
        inputContext.preeditText = engine.composition
        selectionListChanged(SelectionListModel.Type.WordCandidateList)
        selectionListActiveItemChanged(SelectionListModel.Type.WordCandidateList,
                                       engine.candidates.length > 0 ? 0 : -1)
    }

    // The bar is emptied before the text goes in, so that nothing it still
    // shows is read from the emptied engine.
    function commit(text) {
        engine.reset()
        selectionListChanged(SelectionListModel.Type.WordCandidateList)
        inputContext.commit(text)
    }

    function reset() {
        engine.reset()
        selectionListChanged(SelectionListModel.Type.WordCandidateList)
    }

    // Leaving the field, moving its cursor or hiding the keyboard keeps what
    // was typed as its best reading; letters without one are dropped, never
    // put in the field as they are.
    function update() {
        if (engine.input === "")
            return
        var text = engine.best()
        commit(/[A-Za-z']/.test(text) ? engine.chosen() : text)
    }

    // A tap on the letters in the field settles them, as leaving it does.
    function clickPreeditText(cursorPosition) {
        update()
        return true
    }

    function keyEvent(key, text, modifiers) {
        var composing = engine.input !== ""
        // Addresses, user names and passwords take the letters as typed.
        if (!composing && (inputContext.inputMethodHints
                           & (Qt.ImhLatinOnly | Qt.ImhHiddenText | Qt.ImhUrlCharactersOnly)))
            return false
        if ((key >= Qt.Key_A && key <= Qt.Key_Z) || (key === Qt.Key_Apostrophe && composing)) {
            engine.setInput(engine.input + (key === Qt.Key_Apostrophe ? "'" : text.toLowerCase()))
            refresh()
            return true
        }
        if (!composing)
            return false
        switch (key) {
        case Qt.Key_Backspace:
            engine.setInput(engine.input.slice(0, -1))
            if (engine.input === "")
                commit("")
            else
                refresh()
            return true
        case Qt.Key_Space:
            commit(engine.best())
            return true
        case Qt.Key_Enter:
        case Qt.Key_Return:
            commit(engine.input)
            return true
        default:
            // A sign after the letters: the best reading first, then the sign.
            commit(engine.best())
            return false
        }
    }

    function selectionLists() {
        return [SelectionListModel.Type.WordCandidateList]
    }

    function selectionListItemCount(type) {
        return engine.candidates.length
    }

    // A row the bar still shows after the candidates went (the keyboard was
    // hidden mid-way) reads as empty, not undefined.
    function selectionListData(type, index, role) {
        if (role !== SelectionListModel.Role.Display)
            return null
        var text = engine.candidates[index]
        return text !== undefined ? text : ""
    }




    function selectionListItemSelected(type, index) {
        if (engine.choose(index))
            commit(engine.chosen())
        else
            refresh()
    }
}
