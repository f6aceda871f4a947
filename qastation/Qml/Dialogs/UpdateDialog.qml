// Confirms a software update of the connected printer: the archive chosen in the
// settings is installed, otherwise the latest version for its type is downloaded.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

MaintenanceDialog {
    id: updateDialog

    // The window's objects: the maintenance module and its printers, the progress dialog
    // the update shows in, and the connected printer's type.
    property QtObject maintenance
    property QtObject printers
    property QtObject progressDialog
    property int printerType: 0
    property string updateSourcePath: ""

    function findUpdateSource() {
        var type = updateDialog.printerType
        if (updateDialog.maintenance.absoluteUpdatePath === "")
            updateSourcePath = updateDialog.maintenance.getFullUpdatePath(
                        type, updateDialog.maintenance.getAvailableVersionForPrinterType(type, true))
        else
            updateSourcePath = updateDialog.maintenance.absoluteUpdatePath
    }

    function startUpdate() {
        var j = updateDialog.printers.activePrinterIndex
        var type = updateDialog.printerType
        var printerName = updateDialog.printers.get(j)._printerName || ""
        if (updateDialog.maintenance.absoluteUpdatePath !== "")
            updateDialog.maintenance.installUpdate(updateSourcePath, printerName)
        else
            updateDialog.maintenance.downloadUpdate(type, printerName,
                                                    updateDialog.maintenance.getAvailableVersionForPrinterType(type, true),
                                                    true)
        updateDialog.progressDialog.open()
        close()
    }

    width: 875
    height: Math.max(200, implicitHeight)
    title: qsTr("Send Update To Printer ?")
    bodyHeight: body.y + body.height + 5
    actionButton.text: qsTr("START")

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
            text: qsTr("Selecting START will download and/or install the following update.")
            color: updateDialog.Material.foreground
            font.pixelSize: 21
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            width: parent.width - 40
            anchors.horizontalCenter: parent.horizontalCenter
            text: updateDialog.updateSourcePath
            textFormat: Text.PlainText
            color: updateDialog.Material.foreground
            font.family: "Montserrat"
            font.pixelSize: 14
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
