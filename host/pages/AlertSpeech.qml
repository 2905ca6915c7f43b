import QtQuick 2.15
import QtMultimedia 5.15
import "Spoken.js" as Spoken

// The alert read aloud after the chime, in the pages' language (hostSpeech
// makes the sound, this plays it through the chime's sound path). Answering
// stops it at once; an unanswered alert is said again every two minutes of
// the library clock, three times in all.
Item {
    id: speech

    // The month page's switch, and the mute switch, which silences speech too.
    property bool wanted: true
    property bool muted: false
    property string language: "zh_CN"
    // After the chime's first ring.
    property int afterChimeMs: 1800
    property int againSeconds: 120
    property int rounds: 3

    // The sentence of the alerts shown, "" when there is none.
    property string text: ""
    // How many times it has been said for these alerts.
    property int said: 0
    // Library-clock moment it was last said (or the page opened).
    property var saidAt: null
    property bool waiting: false
    readonly property bool speaking: waiting || voice.playing
    readonly property bool possible: wanted && !muted && typeof hostSpeech !== "undefined" && hostSpeech !== null
                                     && hostSpeech.available

    function start(rows, todayIso, now) {
        stop()
        text = Spoken.sentences(rows, todayIso, language)
        said = 0
        saidAt = now
        if (text !== "" && possible)
            afterChime.restart()
    }

    function stop() {
        afterChime.stop()
        waiting = false
        text = ""
        if (typeof hostSpeech !== "undefined" && hostSpeech)
            hostSpeech.stop()
        voice.stop()
    }

    // The library clock moved on (the alert page reads it every half minute).
    function check(now) {
        if (text === "" || said === 0 || said >= rounds || !saidAt)
            return
        if (now.getTime() - saidAt.getTime() >= againSeconds * 1000) {
            saidAt = now
            say()
        }
    }

    function say() {
        if (text === "" || !possible || said >= rounds)
            return
        ++said
        waiting = true
        hostSpeech.say(text, language)
    }

    onPossibleChanged: if (!possible) { afterChime.stop(); waiting = false; voice.stop(); if (typeof hostSpeech !== "undefined" && hostSpeech) hostSpeech.stop() }

    Connections {
        target: typeof hostSpeech !== "undefined" ? hostSpeech : null
        function onReady(sound) {
            if (!speech.waiting)
                return
            speech.waiting = false
            voice.source = sound
            voice.play()
        }
        function onFailed(why) {
            speech.waiting = false
            console.info("reminder pages: the alert is not read aloud (" + why + ")")
        }
    }

    SoundEffect {
        id: voice
        volume: 1.0
    }
    Timer {
        id: afterChime
        interval: speech.afterChimeMs
        onTriggered: speech.say()
    }
}
