// The QA window on the printer's own touch screen: creates the printer link, the QA
// backend, the dialogs, the header and both QA pages (one shown, by model), turns the
// printer's status into the pages' texts and polls the printer.
import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12
import QtGraphicalEffects 1.12
import qml.machineqa 1.0
import qml.qarecords 1.0
import qml.keypad 1.0
import librariesqml.QLComponents 1.0
import "Dialogs"
import "Operators"
import "Pages"
import "Settings"
import "TopBar"
import "WindowRules.js" as WindowRules

ApplicationWindow {
    id: applicationWindow

    property bool isConnected: serialCommunicationClass.isConnected
    property string softVersionNoCommitHash: WindowRules.shortVersion(serialCommunicationClass.softwareVersion)

    function padHexColor(rgbColor) {
        return WindowRules.padHexColor(rgbColor)
    }

    width: 1024
    height: 540
    title: "Machine QA" // not translated: the program's name, by which scripts find its window
    visible: true
    opacity: 1

    // The page follows the controller's model and is chosen once, before the first status.
    Component.onCompleted: {
        pageMain.visible = QLQmlCommonDefines.isQuillonMax
        pageZepraMardel.visible = !QLQmlCommonDefines.isQuillonMax
        windowCore.handleStatus(serialCommunicationClass.status)
    }

    // No window manager on the controller: the title strip's close control quits.
    QLGeneralCloseableWindow {
        id: windowControls
        visible: QLQmlCommonDefines.isEmbedded
        width: parent.width
        height: 48
        z: 400
        title: applicationWindow.title
        onWindowClosed: Qt.quit()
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
    }

    SettingsMain {
        id: settingsPopup
        width: applicationWindow.width / 1.25
        height: applicationWindow.height / 1.5
        x: (applicationWindow.width - width) / 2
        y: (applicationWindow.height - height) / 2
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
    }

    Timer {
        id: supplyTimer
        interval: 5750
        repeat: false
        running: false
    }

    QLGeneralClassErrorEnumHelper {
        id: qlipcErrorEnumHelper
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
                                                          + "Click OK to confirm shipping of the unit, else click cancel.")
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

    CutterTestDialog {
        id: cycleCutterDialog
        machineQA: machineQAClass
    }

    Rectangle {
        anchors.fill: parent
        color: QLColorPalette.white.base

        ApplicationHeader {
            id: applicationHeader
            link: serialCommunicationClass
            operatorSession: operatorScans.session
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.topMargin: QLQmlCommonDefines.isEmbedded ? 15 : 0
            layer.enabled: !QLQmlCommonDefines.isEmbedded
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
            cycleCutterDialog: cycleCutterDialog
            visible: false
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
            cycleCutterDialog: cycleCutterDialog
            visible: false
            anchors.top: applicationHeader.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 5
        }
    }

    Timer {
        id: mileageTimer
        interval: 7000
        repeat: true
        running: true
    }

    // The touch screen's keypad, where the station uses one (QL_KEYPAD); made after the
    // first frame, so the window shows without waiting for it.
    Loader {
        id: keypadLoader
        active: KeypadPolicy.active
        asynchronous: true
        source: "Keypad.qml"
        onLoaded: item.window = applicationWindow
    }
}
