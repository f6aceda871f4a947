// Ethernet test of the desktop window: makes sure the printer is on the test
// network at a fixed address (setting it up through the maintenance module if not)
// and prints a test label through the operating system's driver for that address.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0
import qml.machineqa 1.0
import "../PrintTemplates"

MaintenanceDialog {
    id: ethernetDialog

    // The window's objects: the maintenance module, its printers on USB and on the
    // network, and the QA backend that prints the label.
    property QtObject maintenance
    property QtObject printers
    property QtObject ethernetPrinters
    property QtObject machineQA
    // The test network: the printer's fixed address, its gateway and mask.
    readonly property string ethernetPrinterAddress: "192.168.10.20"
    readonly property string ethernetGatewayAddress: "192.168.10.1"
    readonly property string ethernetNetmask: "255.255.255.0"
    readonly property string printServiceAddress: "http://" + ethernetPrinterAddress + ":631"
    // A printer that has not come up at the test address by then never will
    // without help (the set-up takes up to 30 seconds).
    property int ethernetTimeout: 90000
    property bool testingEthernet: false
    property string dialogStatusMessage: ""

    // True when a report of the Ethernet model (an entry with `_status` and
    // `_ipAddress`) shows the printer connected at the test address.
    function isTestPrinterConnected(entry) {
        if (!entry || entry._ipAddress === undefined || entry._status === undefined)
            return false
        return String(entry._ipAddress) === ethernetPrinterAddress
                && String(entry._status).toLowerCase() === "connected"
    }

    // Prints as soon as the printer reports its network up; the window calls this
    // for every report while a test waits. Returns whether it printed.
    function takeNetworkReport(entry) {
        if (!isTestPrinterConnected(entry))
            return false
        dialogStatusMessage = qsTr("Sending print through ethernet. Please Wait.")
        printEthernetTemplate()
        testingEthernet = false
        return true
    }

    function startTest() {
        testingEthernet = true
        if (takeNetworkReport(ethernetDialog.ethernetPrinters.get(0)))
            return
        dialogStatusMessage = qsTr("Setting up network settings on printer please wait... \n(Can take up to 30 seconds)")
        ethernetDialog.maintenance.setEthernetConfig(ethernetDialog.printers.get(0)._printerName || "", false,
                                                     ethernetPrinterAddress, ethernetGatewayAddress, ethernetNetmask)
        ethernetTimeoutTimer.restart()
    }

    function printEthernetTemplate() {
        var copies = 1
        var pageHeight = ethernetTemplate.height / 600
        var pageWidth = ethernetTemplate.width / 600
        var started = ethernetTemplate.grabToImage(function(result) {
            ethernetDialog.machineQA.printTemplate(result.image, copies, pageHeight, pageWidth, MachineQAEnums.SIT_CONTINUOUS)
        })
        if (!started) {
            console.log("Ethernet test label could not be drawn")
            dialogStatusMessage = qsTr("The Ethernet test label could not be drawn; nothing was printed.")
        }
    }

    width: 800
    height: Math.max(265, implicitHeight)
    title: qsTr("Test Ethernet Printing")
    bodyHeight: body.y + body.height + 10
    actionButton.text: qsTr("START")
    actionButton.enabled: !testingEthernet
    closeButton.enabled: !testingEthernet

    onActionClicked: startTest()
    onTestingEthernetChanged: {
        if (!testingEthernet)
            ethernetTimeoutTimer.stop()
    }
    onVisibleChanged: {
        if (!visible) {
            testingEthernet = false
            dialogStatusMessage = ""
        }
    }

    Timer {
        id: ethernetTimeoutTimer
        interval: ethernetDialog.ethernetTimeout
        onTriggered: {
            ethernetDialog.testingEthernet = false
            ethernetDialog.dialogStatusMessage = qsTr("The printer did not come up at %1. Check its network cable, "
                                                      + "then press START to try again.").arg(ethernetDialog.ethernetPrinterAddress)
        }
    }

    Column {
        id: body
        y: 20
        width: parent.width
        spacing: 10

        Text {
            width: parent.width - 40
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Make sure you have one of the following print drivers installed under Printers and Scanners")
                  + "\n• MardelMax on " + ethernetDialog.printServiceAddress
                  + "\n• ZepraMax on " + ethernetDialog.printServiceAddress
                  + "\n• QuillonMax on " + ethernetDialog.printServiceAddress
            enabled: !ethernetDialog.testingEthernet
            opacity: enabled ? 1 : 0.5
            color: ethernetDialog.Material.foreground
            font.pixelSize: 21
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            width: parent.width - 40
            anchors.horizontalCenter: parent.horizontalCenter
            text: ethernetDialog.dialogStatusMessage
            textFormat: Text.PlainText
            visible: text.length > 0
            color: ethernetDialog.Material.foreground
            font.pixelSize: 21
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
    }

    // Drawn only into the image that is printed.
    PrintTemplateEthernet {
        id: ethernetTemplate
        visible: false
    }
}
