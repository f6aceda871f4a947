// Progress of a running printer update; the window feeds the bar from the printers
// model and clears it when the connection changes.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

Dialog {
    id: progressBarDialog

    property alias progressBar: progressBar

    parent: Overlay.overlay
    x: Math.round((parent.width - width) / 2)
    y: Math.round((parent.height - height) / 2)
    width: 750
    height: 200
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: qsTr("Update Progress")
    standardButtons: Dialog.Close

    header: MaintenanceTitleBar {
        title: progressBarDialog.title
        color: QLColorPalette.blueGrey.darken3
        textColor: progressBarDialog.Material.background
    }

    QLGeneralProgressBar {
        id: progressBar
        anchors.centerIn: parent
        width: 600
        progressBarColor: QLColorPalette.blue.base
        currentProgressBarValue: 0
        maxProgressBarValue: 1
    }
}
