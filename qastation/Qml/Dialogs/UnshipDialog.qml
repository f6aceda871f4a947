// Un-ships a printer chosen by serial number among those online: the command goes
// through the printer's driver, once per run of the program.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

MaintenanceDialog {
    id: unshipDialog

    // The window, which names a printer by its serial number, and the maintenance
    // module's controller that sends the command.
    property QtObject stationWindow
    property QtObject statusController
    // Written by the window from the printers online.
    property var availablePrinterSerialNumbers: []
    property bool unshipSent: false
    property alias serialNumberComboBox: serialNumberComboBox

    function unshipChosenPrinter() {
        // One un-ship per run: the printer must be power-cycled before anything else.
        unshipSent = true
        statusController.sendCommandToPrinter("^SETQLSHIP,0",
                                              stationWindow.getPrinternameFromSerial(serialNumberComboBox.currentText))
    }

    width: 875
    height: Math.max(315, implicitHeight)
    title: qsTr("Unship Printer")
    footerButtonHeight: 45
    bodyHeight: body.y + body.height + 5
    actionButton.text: qsTr("UNSHIP")
    actionButton.enabled: !unshipSent && availablePrinterSerialNumbers.length > 0

    onActionClicked: unshipChosenPrinter()

    Column {
        id: body
        y: 10
        width: parent.width

        Text {
            width: parent.width - 40
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Select a printer by serial number in the drop down below.\nOnce you unship, do the following\n")
            color: unshipDialog.Material.foreground
            font.pixelSize: 21
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            id: steps
            width: parent.width / 1.5
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: -20
            text: qsTr("\t▪ Power off the printer\n\t▪ Remove any MAX printer from Printers & Scanners\n\t▪ Power on the printer\n")
            color: unshipDialog.Material.foreground
            font.pixelSize: 16
            horizontalAlignment: Text.AlignLeft
        }

        Item {
            width: 1
            height: 5
        }

        QLGeneralComboBox {
            id: serialNumberComboBox
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250
            height: 50
            label: qsTr("SerialNumber")
            model: unshipDialog.availablePrinterSerialNumbers
        }
    }
}
