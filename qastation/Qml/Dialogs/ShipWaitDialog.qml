// Shown while a ship, military ship or unship waits for the printer's confirmation,
// and when none came: the QA record follows the printer's word, not the button.
import QtQuick 2.12
import QtQuick.Controls 2.12
import librariesqml.QLComponents 1.0
import "ShipWaitRules.js" as ShipWaitRules

MainDialog {
    id: shipWaitDialog

    // The QARecorder that follows the ship.
    property QtObject recorder

    function showState() {
        if (recorder.shipWait === "")
            close()
        else
            open()
    }

    title: ShipWaitRules.title(recorder ? recorder.shipWait : "")
    windowTitleBackgroundColor: recorder && recorder.shipWait === "notConfirmed"
                                ? Qt.darker(QLColorPalette.red.darken2, 1.2) : QLColorPalette.blueGrey.darken3
    dialogDescription: recorder ? ShipWaitRules.text(recorder.shipWait, recorder.shipKind) : ""
    // Gone at once when the printer confirms: the page under it is the operator's again.
    exit: Transition {}
    // Above every other dialog and the scan notices: what came of a ship is never hidden
    // by a label warning or a notice that opens while the station waits.
    z: 1001

    Connections {
        target: shipWaitDialog.recorder
        function onShipWaitChanged() { shipWaitDialog.showState() }
    }
}
