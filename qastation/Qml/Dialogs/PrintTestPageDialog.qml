// Test-page dialog: choose a test page and a number of copies, print it, calibrate the
// supply sensor; on a QuillonMax controller also the overprint and "Use Heat 3" options.
// On the printer premade jobs are printed; a desktop station renders the ZepraMax and
// MardelMax labels from the templates it holds.
import QtQuick 2.15
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import qml.machineqa 1.0
import librariesqml.QLComponents 1.0
import ".."
import "DialogRules.js" as DialogRules

Dialog {
    id: testPageDialog

    // Instances set these: the printer link whose serial number picks the pages and whose
    // heat offsets "Use Heat 3" switches, and the QA backend that prints.
    property QtObject link
    property QtObject machineQA
    // The page on show, whose list of test pages the chooser offers.
    property bool mainPageShown: false
    property bool zepraMardelPageShown: false
    // The chooser, once the controls are made (on the controller at the first opening).
    readonly property var comboBox: controls.item ? controls.item.testPageChooser : null
    // The continuous label once the labels are made (desktop only, on first need).
    property var selectedTemplate: labels.item ? labels.item.continuous : null
    property int supplyType: MachineQAEnums.SIT_CONTINUOUS
    property string selectedFile: ""
    property bool overprint: true
    // The darkness the printer held when "Use Heat 3" was switched on.
    property var lastHeat1
    property var lastHeat2
    // "Use Heat 3" is on: the heads print at 3 until it is switched off.
    property bool useHeat3: false
    // Something else sent darkness (a step, LOAD DEFAULTS) or the printer reported another
    // while the switch was on: switching it off then leaves the printer's values.
    property bool darknessChangedSince: false
    // Darkness requests of the switch itself went out in this call.
    property bool heat3Sending: false
    property int heat3Sent: 0
    // The switch left on, for the ship confirmation: the darkness it left and the saved one.
    readonly property var heat3Left: DialogRules.heat3Left(useHeat3, [link.heatOffset, link.heatOffset2],
                                                           [lastHeat1, lastHeat2])
    // From a press of Print until the next opening: a second tap prints nothing more.
    property bool printing: false

    readonly property bool embedded: QLQmlCommonDefines.isEmbedded
    readonly property int printerType: getPrinterTypeFromSerialNumber()
    readonly property bool zepraMardelType: printerType === QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX
                                            || printerType === QLPrinterTypes.PRINTER_TYPE_MARDELMAX
    readonly property var zepraMardelEntries: [qsTr("Continuous Test Print"), qsTr("Darkness Test Print"),
                                               qsTr("Black Mark Test Print"), qsTr("Notched Test Print")]
    readonly property var headEntries: [qsTr("Head 2 Head Test Print"), qsTr("Head Alignment Test Print"),
                                        qsTr("Head 1 to Cut Test Print"), qsTr("Head 1 2in Print"), qsTr("Head 2 2in Print")]

    // Sends both heads' darkness for the switch; true when both went out.
    function sendHeat3Darkness(heat1, heat2) {
        heat3Sending = true
        heat3Sent = 0
        link.setDeviceValue(SerialCommunicationEnums.HEATOFFSET, heat1)
        link.setDeviceValue(SerialCommunicationEnums.HEATOFFSET2, heat2)
        heat3Sending = false
        return heat3Sent === 2
    }

    // On: the printer's darkness is kept and 3/3 sent. Off: the kept darkness goes back,
    // unless darkness changed since. A refused request (no printer) leaves the switch as it was.
    function switchHeat3(on) {
        if (on) {
            var before = [link.heatOffset, link.heatOffset2]
            if (sendHeat3Darkness("3", "3")) {
                lastHeat1 = before[0]
                lastHeat2 = before[1]
                darknessChangedSince = false
                useHeat3 = true
            }
        } else if (darknessChangedSince || sendHeat3Darkness(String(lastHeat1), String(lastHeat2))) {
            useHeat3 = false
        }
    }

    // The printer reports a darkness other than the switch's while it is on.
    function noteReportedDarkness(value) {
        if (useHeat3 && !heat3Sending && String(value) !== "3")
            darknessChangedSince = true
    }

    // A label to render by name; the labels are made on the first call.
    function printLabel(name) {
        if (!labels.item)
            labels.setSource("../PrintTemplates/TestPageTemplates.qml", { link: link })
        return labels.item[name]
    }

    function getPrinterTypeFromSerialNumber() {
        switch (String(testPageDialog.link.serialNumber).toLowerCase().substring(0, 4)) {
        case "vkzm":
            return QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX
        case "vkmm":
            return QLPrinterTypes.PRINTER_TYPE_MARDELMAX
        case "vkqm":
            return QLPrinterTypes.PRINTER_TYPE_QUILLONMAX
        default:
            return 0
        }
    }

    function selectEmbeddedFile() {
        var type = getPrinterTypeFromSerialNumber()
        var zepraMardel = type === QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX
                || type === QLPrinterTypes.PRINTER_TYPE_MARDELMAX
        selectedFile = DialogRules.embeddedFile(zepraMardel, comboBox.currentIndex, overprint)
    }

    function selectDesktopFile() {
        var type = getPrinterTypeFromSerialNumber()
        if (type === QLPrinterTypes.PRINTER_TYPE_QUILLONMAX) {
            selectedFile = DialogRules.desktopHeadFile(comboBox.currentIndex)
        } else if (type === QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX || type === QLPrinterTypes.PRINTER_TYPE_MARDELMAX) {
            switch (DialogRules.desktopLabel(comboBox.currentIndex)) {
            case "trim":
                selectedFile = "trim.prn"
                return
            case "darkness":
                selectedTemplate = printLabel("darkness")
                supplyType = MachineQAEnums.SIT_CONTINUOUS
                return
            case "blackMark":
                selectedTemplate = printLabel("blackMark")
                supplyType = MachineQAEnums.SIT_BLACK_MARK
                return
            case "notched":
                selectedTemplate = printLabel("notched")
                supplyType = MachineQAEnums.SIT_NOTCHED
                return
            default:
                selectedTemplate = printLabel("continuous")
                supplyType = MachineQAEnums.SIT_CONTINUOUS
            }
        }
    }

    // The list follows the page on show, at every opening and closing, and the chooser
    // shows the first entry, whose file is the one selected below (a list equal to the
    // one shown before would keep the old entry on show).
    function setupModels() {
        controls.active = true
        printing = false
        if (zepraMardelPageShown) {
            if (embedded) {
                comboBox.model = zepraMardelEntries
                selectedFile = "PrintTemplateContinuous.elly"
            } else {
                //: A test page to print: the trim label, cut off by the cutter.
                comboBox.model = zepraMardelEntries.concat([qsTr("Trim")])
                selectedTemplate = printLabel("continuous")
                supplyType = MachineQAEnums.SIT_CONTINUOUS
            }
        } else if (mainPageShown) {
            comboBox.model = headEntries
            // With overprint switched off, the first entry prints without overprint.
            selectedFile = embedded ? DialogRules.overprintVariant("PrintTemplatehead2head.elly", overprint)
                                    : "PrintTemplatehead2head.prn"
        }
        if (comboBox.count > 0)
            comboBox.currentIndex = 0
    }

    function stepCopies(up) {
        var copiesField = controls.item.copiesField
        var step = up ? DialogRules.stepUp(copiesField.textValue) : DialogRules.stepDown(copiesField.textValue)
        copiesField.textValue = step.text
        if (step.minusEnabled !== undefined)
            controls.item.minusButton.enabled = step.minusEnabled
    }

    function printTestPage() {
        var copies = DialogRules.copiesCount(controls.item.copiesField.textValue)
        if (printing || copies === 0)
            return
        printing = true
        var type = getPrinterTypeFromSerialNumber()
        if (embedded) {
            testPageDialog.machineQA.printElly(selectedFile, copies)
        } else if (type === QLPrinterTypes.PRINTER_TYPE_ZEPRAMAX || type === QLPrinterTypes.PRINTER_TYPE_MARDELMAX) {
            if (selectedFile === "trim.prn" && DialogRules.desktopLabel(comboBox.currentIndex) === "trim") {
                testPageDialog.machineQA.printPRN(selectedFile, copies)
            } else {
                var label = selectedTemplate ? selectedTemplate : printLabel("continuous")
                var pageHeight = label.height / 600
                var pageWidth = label.width / 600
                var labelSupplyType = supplyType
                label.grabToImage(function(result) {
                    testPageDialog.machineQA.printTemplate(result.image, copies, pageHeight, pageWidth, labelSupplyType)
                })
            }
        } else if (type === QLPrinterTypes.PRINTER_TYPE_QUILLONMAX) {
            testPageDialog.machineQA.printPRN(selectedFile, copies)
        }
        closeTimer.start()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 400
    height: embedded ? 350 : 425
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    topPadding: 0
    bottomPadding: 0
    standardButtons: Dialog.Close

    onVisibleChanged: setupModels()
    onOverprintChanged: selectedFile = DialogRules.overprintVariant(selectedFile, overprint)

    // A slim button row leaves the controls the room they are laid out in.
    footer: DialogButtonBox {
        topPadding: 0
        bottomPadding: 0
        // Transparent, so the Print button's lower edge is never covered.
        background: Item {}
    }

    header: Label {
        height: 45
        topPadding: 5
        text: qsTr("Print Test Pages:")
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
    }

    // The controller's window makes the controls at the first opening; the desktop window
    // sets the list before that.
    Loader {
        id: controls
        anchors.fill: parent
        active: !testPageDialog.embedded
        sourceComponent: Item {
            readonly property Item testPageChooser: testPageChooser
            readonly property Item copiesField: copiesField
            readonly property Item minusButton: minusButton
            readonly property bool copiesValid: DialogRules.copiesCount(copiesField.textValue) > 0

            QLGeneralComboBox {
                id: printerChooser
                objectName: "printerChooser"
                anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                width: 250
                visible: !testPageDialog.embedded
                label: qsTr("Printer")
                model: testPageDialog.embedded ? [] : testPageDialog.machineQA.getPrinterList()
                onActivated: testPageDialog.machineQA.setCurrentPrinter(currentText)
                Component.onCompleted: {
                    if (!testPageDialog.embedded)
                        currentIndex = find(testPageDialog.machineQA.getCurrentPrinter())
                }
            }

            QLGeneralComboBox {
                id: testPageChooser
                objectName: "testPageChooser"
                anchors {
                    top: testPageDialog.embedded ? parent.top : printerChooser.bottom
                    topMargin: testPageDialog.embedded ? 0 : 15
                    horizontalCenter: parent.horizontalCenter
                }
                width: 250
                onActivated: {
                    if (testPageDialog.embedded)
                        testPageDialog.selectEmbeddedFile()
                    else
                        testPageDialog.selectDesktopFile()
                }
            }

            MainTextField {
                id: copiesField
                objectName: "copiesField"
                anchors { top: testPageChooser.bottom; topMargin: 15; horizontalCenter: parent.horizontalCenter }
                width: 150
                fontSize: 14
                label: qsTr("# Of Copies")
                textValue: "2"
                // 1 to 99 by typing; the step buttons may go past 99 (three characters, so
                // "100" shows whole), and then Print waits.
                textField.validator: RegularExpressionValidator { regularExpression: /[1-9][0-9]?/ }
                textField.maximumLength: 3
                textField.inputMethodHints: Qt.ImhDigitsOnly
                error: !parent.copiesValid
            }

            QLGeneralButton {
                id: plusButton
                objectName: "plusButton"
                anchors { left: copiesField.right; leftMargin: 30; verticalCenter: copiesField.verticalCenter }
                width: 62
                height: 50
                text: "+1"
                buttonColor: QLColorPalette.blue.base
                onClicked: testPageDialog.stepCopies(true)
            }

            QLGeneralButton {
                id: minusButton
                objectName: "minusButton"
                anchors { right: copiesField.left; rightMargin: 30; verticalCenter: copiesField.verticalCenter }
                width: 62
                height: 50
                text: "-1"
                buttonColor: QLColorPalette.red.darken2
                onClicked: testPageDialog.stepCopies(false)
            }

            QLGeneralButton {
                id: calibrateButton
                objectName: "calibrateButton"
                anchors { top: copiesField.bottom; topMargin: 30; horizontalCenter: parent.horizontalCenter }
                width: 225
                height: 50
                visible: testPageDialog.printerType !== QLPrinterTypes.PRINTER_TYPE_QUILLONMAX
                text: qsTr("Calibrate")
                font.pixelSize: 16
                onClicked: testPageDialog.link.setDeviceValue(SerialCommunicationEnums.CALIBRATE, "1")
            }

            // The two head options, side by side where Calibrate would be.
            Row {
                id: headOptions
                anchors { verticalCenter: calibrateButton.verticalCenter; horizontalCenter: parent.horizontalCenter }
                spacing: 12
                visible: testPageDialog.embedded && testPageDialog.printerType === QLPrinterTypes.PRINTER_TYPE_QUILLONMAX

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Overprint: ")
                    font.pixelSize: 16
                    color: "black"
                }

                QLGeneralPillSwitch {
                    id: overprintSwitch
                    objectName: "overprintSwitch"
                    anchors.verticalCenter: parent.verticalCenter
                    active: testPageDialog.overprint
                    color: active ? QLColorPalette.blue.base : QLColorPalette.grey.base
                    onSwitchPressed: testPageDialog.overprint = active
                }

                Item { width: 24; height: 1 }

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Use Heat 3: ")
                    font.pixelSize: 16
                    color: "black"
                }

                QLGeneralPillSwitch {
                    id: heatSwitch
                    objectName: "heatSwitch"
                    anchors.verticalCenter: parent.verticalCenter
                    active: testPageDialog.useHeat3
                    color: active ? QLColorPalette.blue.base : QLColorPalette.grey.base
                    onSwitchPressed: {
                        testPageDialog.switchHeat3(active)
                        // The switch shows what the printer was sent, refused or not.
                        active = Qt.binding(function() { return testPageDialog.useHeat3 })
                    }
                }
            }

            QLGeneralButton {
                id: printButton
                objectName: "printButton"
                anchors { top: calibrateButton.bottom; topMargin: 10; horizontalCenter: parent.horizontalCenter }
                width: 325
                height: 50
                text: qsTr("Print")
                font.pixelSize: 16
                highlighted: true
                enabled: parent.copiesValid && !testPageDialog.printing
                onClicked: testPageDialog.printTestPage()
            }
        }
    }

    Connections {
        target: testPageDialog.link
        function onRequestSent(setting, value, sent) {
            if (!sent || (setting !== "HEATOFFSET" && setting !== "HEATOFFSET2"))
                return
            if (testPageDialog.heat3Sending)
                ++testPageDialog.heat3Sent
            else if (testPageDialog.useHeat3)
                testPageDialog.darknessChangedSince = true
        }
        function onHeatOffsetChanged() { testPageDialog.noteReportedDarkness(testPageDialog.link.heatOffset) }
        function onHeatOffset2Changed() { testPageDialog.noteReportedDarkness(testPageDialog.link.heatOffset2) }
    }

    // Desktop printing renders these; the controller prints premade jobs and never
    // makes them.
    Loader {
        id: labels
        visible: false
    }

    Timer {
        id: closeTimer
        interval: 350
        onTriggered: testPageDialog.close()
    }
}
