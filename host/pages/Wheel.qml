import QtQuick 2.15
import QtQuick.Controls 2.15
import "Style.js" as Style
import "Dates.js" as Dates

// One wheel of DateTimePicker.
Tumbler {
    id: wheel
    // Rows read base + index * step + suffix; without a suffix, two digits.
    property int base: 0
    property int step: 1
    property string suffix: ""
    // Rows read these texts instead, when given.
    property var labels: null
    width: 84
    // Five rows of 48 px: each row is a touch target.
    height: 5 * Style.touch
    visibleItemCount: 5

    // A tap on a row or a flick comes to rest at once, not over most of a second.
    Component.onCompleted: {
        if (contentItem && contentItem.highlightMoveDuration !== undefined)
            contentItem.highlightMoveDuration = 120
        // A flick stops after a few rows rather than spinning on.
        if (contentItem && contentItem.flickDeceleration !== undefined && contentItem.flickDeceleration < 1500)
            contentItem.flickDeceleration = 1500
    }

    // Straight to a row, without the turning a changed index animates.
    function turnTo(i) {
        currentIndex = i
        wheel.positionViewAtIndex(i, Tumbler.Center)
    }
    delegate: Text {
        text: wheel.labels ? (wheel.labels[index] || "")
              : wheel.suffix === "" ? Dates.pad(wheel.base + index * wheel.step)
                                    : (wheel.base + index * wheel.step) + wheel.suffix
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: index === wheel.currentIndex ? 22 : 18
        color: index === wheel.currentIndex ? Style.accent : Style.secondary
        // A row made for a new model has no parent for a moment, and the
        // attached displacement must not be read before it has one.
        opacity: parent ? 1.0 - Math.abs(Tumbler.displacement) / (wheel.visibleItemCount / 2) * 0.6 : 1.0
        // A tap on a neighbouring row turns the wheel to it.
        TapHandler {
            onTapped: wheel.currentIndex = index
        }
    }
}
