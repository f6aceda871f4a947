// A button that prints, ships or sends: a second tap while the first is carried out, and
// for `holdOff` ms after it, is ignored, so a quick double tap acts once.
import QtQuick 2.12
import librariesqml.QLComponents 1.0

QLGeneralButton {
    id: button

    property int holdOff: 1500

    // Use instead of clicked: once per tap that is not held off.
    signal triggered()

    onClicked: {
        if (holdOffTimer.running)
            return
        // Held from the tap; restarted once the work is done, since taps that arrive while
        // the work blocks the window are delivered after it.
        holdOffTimer.start()
        triggered()
        holdOffTimer.restart()
    }

    Timer {
        id: holdOffTimer
        interval: button.holdOff
    }
}
