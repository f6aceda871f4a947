// Confirms a software update of the connected printer: the archive chosen in the
// settings is installed, otherwise the latest version for its type is downloaded.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

MaintenanceDialog {
    id: updateDialog

    property string updateSourcePath: ""

    function findUpdateSource() {
        var type = getPrinterTypeFromSerialNumber()
        if (printerMaintenanceClass.absoluteUpdatePath === "")
            updateSourcePath = printerMaintenanceClass.getFullUpdatePath(
                        type, printerMaintenanceClass.getAvailableVersionForPrinterType(type, true))
        else
            updateSourcePath = printerMaintenanceClass.absoluteUpdatePath
    }

    function startUpdate() {
        var j = modelPrinters.activePrinterIndex
        var type = getPrinterTypeFromSerialNumber()
        var printerName = modelPrinters.get(j)._printerName || ""
        if (printerMaintenanceClass.absoluteUpdatePath !== "")
            printerMaintenanceClass.installUpdate(updateSourcePath, printerName)
        else
            printerMaintenanceClass.downloadUpdate(type, printerName,
                                                   printerMaintenanceClass.getAvailableVersionForPrinterType(type, true),
                                                   true)
        progressBarDialog.open()
        close()
    }

    width: 875
    height: Math.max(200, implicitHeight)
    title: "Send Update To Printer ?"
    bodyHeight: body.y + body.height + 5
    actionButton.text: "START"

    onActionClicked: startUpdate()
    onVisibleChanged: findUpdateSource()

    Column {
        id: body
        y: 10
        width: parent.width
        spacing: 10

        Text {
            width: parent.width - 40
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Selecting START will download and/or install the following update."
            color: updateDialog.Material.foreground
            font.pixelSize: 21
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            width: parent.width - 40
            anchors.horizontalCenter: parent.horizontalCenter
            text: updateDialog.updateSourcePath
            color: updateDialog.Material.foreground
            font.family: "Montserrat"
            font.pixelSize: 14
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
