import QtQuick 2.15
import QtMultimedia 5.15

// The alert chime: rings when an alert comes, again every few seconds,
// until the alert is answered or a minute has passed. `playing` is the
// ringing as the pages see it, with or without a sound device.
Item {
    id: chime

    property bool muted: false
    // Another sound of the alert is playing: the next ring waits for a later turn.
    property bool held: false
    property int repeatMs: 6000
    property int giveUpMs: 60000
    property bool ringing: false
    readonly property bool playing: ringing && !muted
    // Said once: a device without sound shows its alerts all the same.
    property bool silenceNoted: false
    // Whether a sound device takes the chime: not once it has refused it.
    readonly property bool audible: !silenceNoted && sound.status !== SoundEffect.Error
                                    && (typeof hostSound === "undefined" || !hostSound || hostSound.available)

    function start() {
        ringing = true
        giveUp.restart()
        again.restart()
        ring()
    }

    function stop() {
        ringing = false
        again.stop()
        giveUp.stop()
        sound.stop()
    }

    function noteSilence(why) {
        if (silenceNoted)
            return
        silenceNoted = true
        console.info("reminder pages: no sound for the chime (" + why + "); alerts are shown without it")
    }

    function ring() {
        if (!playing || held)
            return
        if (sound.status === SoundEffect.Error) {
            noteSilence("the sound device refused it")
            return
        }
        sound.play()
    }

    onMutedChanged: if (muted) sound.stop()

    SoundEffect {
        id: sound
        source: "qrc:/pages/sounds/chime.wav"
        volume: 0.8
        onStatusChanged: if (status === SoundEffect.Error) chime.noteSilence("the sound device refused it")
    }
    Timer {
        id: again
        interval: chime.repeatMs
        repeat: true
        onTriggered: chime.ring()
    }
    Timer {
        id: giveUp
        interval: chime.giveUpMs
        onTriggered: chime.stop()
    }
}
