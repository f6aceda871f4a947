// The QA window of a workstation: reaches a printer through a USB serial port and the
// operating system's print drivers, chooses its page from the printer's serial number,
// and adds the maintenance dialogs (Ethernet test, unship, software update).
import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtGraphicalEffects 1.12
import qml.machineqa 1.0
import qml.qarecords 1.0
import librariesqml.QLComponents 1.0
import librariesqml.QLPrinterMaintenance 1.0
import "Dialogs"
import "Operators"
import "MenuBar"
import "Pages"
import "Settings"
import "TopBar"
import "WindowRules.js" as WindowRules

ApplicationWindow {
    id: applicationWindow

    property bool isConnected: serialCommunicationClass.isConnected
    property string softVersionNoCommitHash: WindowRules.shortVersion(serialCommunicationClass.softwareVersion)
    // Latest version offered for the connected printer's type.
    property string availableVersionFull: ""
    readonly property string availableVersionNoCommitHash: WindowRules.shortVersion(availableVersionFull)
    property bool contentReady: false

    function padHexColor(rgbColor) {
        return WindowRules.padHexColor(rgbColor)
    }

    // The test-page dialog holds the rule; both use the same one.
    function getPrinterTypeFromSerialNumber() {
        return testPageDialog.getPrinterTypeFromSerialNumber()
    }

    // The page and the test-page list follow the connected printer's type.
    function setupUi() {
        var type = getPrinterTypeFromSerialNumber()
        var zepraMardel = type === QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX || type === QLPrinterTypes.PRINTER_TYPE_MARDELMAX
        pageZepraMardel.visible = zepraMardel
        pageMain.visible = !zepraMardel
        testPageDialog.comboBox.model = zepraMardel ? testPageDialog.zepraMardelEntries : testPageDialog.headEntries
    }

    function getPrinternameFromSerial(serialNumber) {
        for (var i = 0; i < modelPrinters.count; ++i) {
            var entry = modelPrinters.get(i)
            if (entry._serialNumber === serialNumber)
                return entry._printerName
        }
        return ""
    }

    // The latest version offered for the connected printer's type.
    function takeAvailableVersion() {
        availableVersionFull = printerMaintenanceClass.getAvailableVersionForPrinterType(getPrinterTypeFromSerialNumber(), false)
    }

    function checkForUpdates() {
        printerMaintenanceClass.checkForUpdates()
        takeAvailableVersion()
    }

    // Online printers: their count, the last one's progress, and their serial numbers
    // for the unship dialog (an empty list when none is online).
    function takePrintersReport() {
        modelPrinters.onlinePrinterCount = 0
        takeAvailableVersion()
        var serialNumbers = []
        for (var i = 0; i < modelPrinters.count; ++i) {
            var entry = modelPrinters.get(i)
            if (entry._isOffline)
                continue
            modelPrinters.onlinePrinterCount += 1
            modelPrinters.activePrinterIndex = i
            progressBarDialog.progressBar.currentProgressBarValue = entry._progressValue
            progressBarDialog.progressBar.progressBarDescription = entry._progressText
            serialNumbers.push(entry._serialNumber)
        }
        unshipDialog.availablePrinterSerialNumbers = serialNumbers
    }

    width: 1280
    height: 650
    minimumWidth: 1024
    minimumHeight: 540
    title: "Machine QA" // not translated: the program's name, by which scripts find its window
    visible: true
    opacity: 1

    menuBar: MainMenuBar {
        id: mainMenuBar
        settingsPopup: settingsPopup
    }

    Component.onCompleted: {
        setupUi()
        windowCore.handleStatus(serialCommunicationClass.status)
        contentReady = true
        takePrintersReport()
    }

    WindowCore {
        id: windowCore
        link: serialCommunicationClass
        machineQA: machineQAClass
        recorder: qaRecorderClass
        errorHelper: qlipcErrorEnumHelper
        errorDialog: mainErrorDialog
        shipDialog: shipDialog
        supplyTimer: supplyTimer
        mileageTimer: mileageTimer
        pageMain: pageMain
        pageZepraMardel: pageZepraMardel
        operatorScans: operatorScans
        syncAfterShip: true
    }

    MachineQA {
        id: machineQAClass
        printerConnected: WindowRules.hasPrinter(serialCommunicationClass.status)
    }

    QARecorder {
        id: qaRecorderClass
        link: serialCommunicationClass
        operatorOnRecord: operatorScans.session.recordValue
        labelScanOnRecord: operatorScans.labelScan.recordValue
    }

    // Badges and label scans from the bar-code reader.
    OperatorScans {
        id: operatorScans
        link: serialCommunicationClass
        serialField: applicationHeader.serialNumberTextField
    }

    // The run journal notes the calibrations, resets and tuning the link sent.
    RunJournalFeed {
        link: serialCommunicationClass
    }

    SerialCommunicationClass {
        id: serialCommunicationClass

        onIsConnectedChanged: {
            progressBarDialog.close()
            progressBarDialog.progressBar.progressBarDescription = ""
            progressBarDialog.progressBar.currentProgressBarValue = 0
            if (isConnected)
                applicationWindow.setupUi()
        }
    }

    QLPrinterMaintenanceClass {
        id: printerMaintenanceClass
    }

    QLPrinterStatusController {
        id: printerStatusController
    }

    QLPrinterMaintenanceModelPrinters {
        id: modelPrinters

        property int onlinePrinterCount: 0
        property int activePrinterIndex: 0

        debug: false
        printers: printerMaintenanceClass.availablePrintersUpdateInfo
        onPrintersChanged: {
            if (applicationWindow.contentReady)
                applicationWindow.takePrintersReport()
        }
    }

    QLPrinterMaintenanceModelEthernet {
        id: modelPrintersEthernet

        printers: printerMaintenanceClass.availablePrintersEthernetInfo
        onPrintersChanged: {
            if (applicationWindow.contentReady && ethernetTestDialog.testingEthernet)
                ethernetTestDialog.takeNetworkReport(get(0))
        }
    }

    QLGeneralClassErrorEnumHelper {
        id: qlipcErrorEnumHelper
    }

    Timer {
        id: supplyTimer
        interval: 3500
        repeat: false
        running: false
    }

    Timer {
        id: mileageTimer
        interval: 7000
        repeat: true
        running: true
    }

    Item {
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: QLColorPalette.white.base

            ApplicationHeader {
                id: applicationHeader
                link: serialCommunicationClass
                operatorSession: operatorScans.session
                onSerialNumberSent: {
                    applicationWindow.takeAvailableVersion()
                    applicationWindow.setupUi()
                }
                onUnshipRequested: unshipDialog.open()
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                z: 1
                layer.enabled: true
                layer.effect: DropShadow {
                    radius: 6
                    samples: 12
                    color: "#80000000"
                    transparentBorder: true
                    verticalOffset: 2
                    horizontalOffset: 0
                }
            }

            PageMain {
                id: pageMain
                link: serialCommunicationClass
                machineQA: machineQAClass
                operatorScans: operatorScans
                shipDialog: shipDialog
                testPageDialog: testPageDialog
                unsetWarningDialog: unsetWarningDialog
                ethernetTestDialog: ethernetTestDialog
                availableVersion: applicationWindow.availableVersionFull
                updateAllowed: modelPrinters.onlinePrinterCount === 1
                onUpdateRequested: updateDialog.open()
                onVersionRequested: applicationWindow.checkForUpdates()
                anchors.top: applicationHeader.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 5
            }

            PageZepraMardel {
                id: pageZepraMardel
                link: serialCommunicationClass
                machineQA: machineQAClass
                operatorScans: operatorScans
                shipDialog: shipDialog
                testPageDialog: testPageDialog
                unsetWarningDialog: unsetWarningDialog
                ethernetTestDialog: ethernetTestDialog
                availableVersion: applicationWindow.availableVersionFull
                updateAllowed: modelPrinters.onlinePrinterCount === 1
                onUpdateRequested: updateDialog.open()
                onVersionRequested: applicationWindow.checkForUpdates()
                anchors.top: applicationHeader.bottom
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 5
                visible: false
            }
        }
    }

    SettingsMain {
        id: settingsPopup
        maintenance: printerMaintenanceClass
        parent: Overlay.overlay
        width: applicationWindow.width / 1.25
        // Never shorter than its content (the smallest window would cut off SAVE).
        height: Math.max(applicationWindow.height / 1.5, implicitHeight)
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
    }

    MainDialog {
        id: mainErrorDialog
    }

    ShipWaitDialog {
        id: shipWaitDialog
        recorder: qaRecorderClass
    }

    MainDialog {
        id: shipDialog

        property bool militaryShip: false
        // The window's own text; a page that showed another puts this one back.
        readonly property string defaultDescription: qsTr("Shipping the unit will prevent further QA and communication upon restart\n"
                                                          + "Click OK to confirm shipping of the unit.")
        // What is not passed on the checklist of the page on show.
        readonly property alias openChecklist: shipConfirmation.openChecklist

        title: militaryShip ? qsTr("Are you ready to Military Ship ?") : qsTr("Are you ready to Ship ?")
        windowTitleBackgroundColor: QLColorPalette.blueGrey.darken3
        dialogDescription: defaultDescription
        standardButtons: Dialog.Ok | Dialog.Cancel
        height: Math.min(Math.max(200, implicitHeight), applicationWindow.height - 10)

        contentItem: ShipConfirmation {
            id: shipConfirmation
            description: shipDialog.dialogDescription
            checklistBoxes: windowCore.shownPage.checklistBoxes
            unsentOffsets: applicationHeader.unsentSerialNumber.concat(windowCore.shownPage.unsentOffsets)
            heat3Left: testPageDialog.heat3Left
            labelWarning: operatorScans.labelScan.warning
        }
    }

    PrintTestPageDialog {
        id: testPageDialog
        link: serialCommunicationClass
        machineQA: machineQAClass
        mainPageShown: pageMain.visible
        zepraMardelPageShown: pageZepraMardel.visible
    }

    UnsetWarningDialog {
        id: unsetWarningDialog
        testPageDialog: testPageDialog
    }

    EthernetDialog {
        id: ethernetTestDialog
        maintenance: printerMaintenanceClass
        printers: modelPrinters
        ethernetPrinters: modelPrintersEthernet
        machineQA: machineQAClass
        width: 800
    }

    UnshipDialog {
        id: unshipDialog
        stationWindow: applicationWindow
        statusController: printerStatusController
    }

    UpdateDialog {
        id: updateDialog
        maintenance: printerMaintenanceClass
        printers: modelPrinters
        progressDialog: progressBarDialog
        printerType: testPageDialog.printerType
    }

    ProgressBarDialog {
        id: progressBarDialog
    }
}
