// The QuillonMax QA page: the printer's supplies and status over eight tabs of head and
// cutter offsets, darkness, USB, diagnostics, misc. and calibration tests, and the
// final checklist with the ship buttons.
import QtQuick 2.15
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import librariesqml.QLComponents 1.0
import qml.machineqa 1.0
import "PageRules.js" as Rules
import "../Operators/OperatorRules.js" as OperatorRules
import "sections"
import ".."

Item {
    id: page

    property string printerStatusTitle
    property string printerStatusDescription
    property string mileageText
    property Item activeTab: headOffsetsTab
    property bool isSolenoid1Engaged: false
    property bool isSolenoid2Engaged: false
    property bool calibrating: false
    // The sections that overlap the band start their boxes this much lower, so the box
    // titles stay clear of the band's buttons.
    readonly property int offsetTitleClearance: 10
    readonly property int headGroupWidth: 350
    // 75 between the boxes plus the first box's 80-pixel right margin.
    readonly property int headGroupsSpacing: 155
    // The operator's verdicts, in the order of the checklist: the grid's seven boxes, then
    // the completion boxes of the offset and darkness tabs.
    // The grid is made when its tab is first shown; until then only the completion boxes exist.
    readonly property var checklistBoxes: (checklistContent.item ? checklistContent.item.boxes : [])
        .concat([headCompleteBox, horizCompleteBox, cutterCompleteBox, darknessCompleteBox])

    // An unship went to the printer (the window records it).
    signal unshipped()

    function tabSwitch(newTab) {
        activeTab.testsShowing = false
        activeTab.y = 6
        activeTab.border.width = 0
        activeTab.color = "#D9D9D9"
        activeTab = newTab
        newTab.border.width = 1
        newTab.border.color = "#666666"
        newTab.y = 1
        newTab.color = QLColorPalette.white.base
        newTab.testsShowing = true
    }

    // A field holds a value the printer does not have; darkness does not count here. A
    // section not made yet has no edits.
    function isUnset() {
        var boxes = [sectionPart(headOffsetsContent, "headGroup"), sectionPart(headOffsetsContent, "horizontalGroup"),
                     sectionPart(cutterOffsetsContent, "continuousGroup"),
                     sectionPart(cutterOffsetsContent, "blackMarkGroup"), sectionPart(cutterOffsetsContent, "notchedGroup")]
        var pairs = []
        for (var i = 0; i < boxes.length; ++i) {
            if (!boxes[i])
                continue
            pairs.push([boxes[i].textField1.textValue, boxes[i].offsetValue])
            pairs.push([boxes[i].textField2.textValue, boxes[i].offsetBottom])
        }
        return Rules.isUnset(pairs)
    }

    // A box of a section's content, or null while the section is not made.
    function sectionPart(content, name) {
        return content.item ? content.item[name] : null
    }

    function printTestPage() {
        if (isUnset())
            unsetWarningDialog.open()
        else
            testPageDialog.open()
    }

    function changeCutterCoverButton(cutterCoverState) {
        var box = sectionPart(miscContent, "cutterCoverTest")
        if (!box)
            return
        var look = Rules.cutterCoverButton(cutterCoverTimer.running, cutterCoverState)
        box.testButtonId.text = look.text
        box.testButtonId.buttonColor = Rules.paletteColor(QLColorPalette, look.color)
    }

    function toggleSolenoid(n) {
        if (n === 1) {
            isSolenoid1Engaged = !isSolenoid1Engaged
            machineQAClass.engageSolenoid(1, isSolenoid1Engaged)
        } else {
            isSolenoid2Engaged = !isSolenoid2Engaged
            machineQAClass.engageSolenoid(2, isSolenoid2Engaged)
        }
    }

    function startCalibrationLockout() {
        calibrating = true
        timerCalibration.restart()
    }

    // The checklist boxes by id, for the unit's QA record; a grid box not made yet was
    // never touched.
    function checklistVerdicts() {
        return { headOffsetsBox: gridBox("headOffsetsBox"), horizOffsetsBox: gridBox("horizOffsetsBox"),
                 cutterOffsetsBox: gridBox("cutterOffsetsBox"), darknessBox: gridBox("darknessBox"),
                 usbDriveBox: gridBox("usbDriveBox"), serialNumberBox: gridBox("serialNumberBox"),
                 ethernetBox: gridBox("ethernetBox"), headCompleteBox: headCompleteBox,
                 horizCompleteBox: horizCompleteBox, cutterCompleteBox: cutterCompleteBox,
                 darknessCompleteBox: darknessCompleteBox }
    }

    function gridBox(name) {
        return checklistContent.item ? checklistContent.item[name] : "untouched"
    }

    function shipPressed(military) {
        var shippedThatWay = military ? serialCommunicationClass.isMilitaryShipped
                                      : serialCommunicationClass.isShipped
        // Where the station requires it, the operator's badge comes first.
        if (!operatorScans.whenSignedIn(OperatorRules.shipActionName(military, shippedThatWay),
                                        function() { page.shipPressed(military) }))
            return
        if (Rules.shipAction(shippedThatWay) === "unship") {
            serialCommunicationClass.setDeviceValue(SerialCommunicationEnums.SHIP, QLShipEnums.UNSHIPPED)
            machineQAClass.sync()
            unshipped()
            return
        }
        shipDialog.militaryShip = military
        shipDialog.dialogDescription = Rules.shipNotice
        shipDialog.open()
    }

    function resetList() {
        for (var i = 0; i < checklistBoxes.length; ++i)
            checklistBoxes[i].buttonReset()
    }

    Component.onCompleted: mileageText = Rules.mileageText(serialCommunicationClass.printerMileage)

    Timer {
        id: timerCalibration
        interval: 3000
        onRunningChanged: {
            if (!running)
                page.calibrating = false
        }
    }

    Timer {
        id: cutterCoverTimer
        interval: 750
        repeat: true
        running: false
        onTriggered: machineQAClass.cutterQuery()
        onRunningChanged: page.changeCutterCoverButton(machineQAClass.cutterCover)
    }

    Connections {
        target: machineQAClass
        function onCutterCoverChanged() { page.changeCutterCoverButton(machineQAClass.cutterCover) }
    }

    // Tab strip: only the upper 40 pixels of each tab show above the page background.
    Row {
        id: tabStrip
        x: 0
        height: 40

        PageTab { id: headOffsetsTab; text: "Head Offsets"; testsShowing: true; y: 3
                  color: QLColorPalette.white.base; border.width: 1; onClicked: page.tabSwitch(headOffsetsTab) }
        PageTab { id: cutterOffsetsTab; text: "Cutter Offsets"; onClicked: page.tabSwitch(cutterOffsetsTab) }
        PageTab { id: darknessTab; text: "Darkness"; onClicked: page.tabSwitch(darknessTab) }
        PageTab { id: usbTestsTab; text: "USB Tests"; onClicked: page.tabSwitch(usbTestsTab) }
        PageTab { id: diagnosticsTab; text: "Diagnostics"; onClicked: page.tabSwitch(diagnosticsTab) }
        PageTab { id: miscTab; text: "Misc."; onClicked: page.tabSwitch(miscTab) }
        PageTab { id: calibrationTab; text: "Calibration"; onClicked: page.tabSwitch(calibrationTab) }
        PageTab { id: checklistTab; text: "QA Checklist"; onClicked: page.tabSwitch(checklistTab) }
    }

    Rectangle {
        id: pageBackground
        anchors.fill: parent
        anchors.topMargin: 40
        color: QLColorPalette.white.base
    }

    // The band and the sections are made when the page is shown (a section when its tab
    // is first shown) and kept from then on; the completion boxes always exist.
    Loader {
        id: band
        anchors.top: pageBackground.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: item ? item.height : 125
        active: page.visible || item !== null
        sourceComponent: InformationBand {
            link: serialCommunicationClass
            twoRibbons: true
            statusTitle: page.printerStatusTitle
            statusDescription: page.printerStatusDescription
            mileage: page.mileageText
            onTrimLabel: {
                if (QLQmlCommonDefines.isEmbedded)
                    machineQAClass.trim(1)
                else
                    machineQAClass.trimPRN()
            }
            onLoadDefaults: serialCommunicationClass.setQMQADefaults()
        }
    }

    // Head Offsets
    Item {
        id: headOffsetsSection
        visible: headOffsetsTab.testsShowing
        anchors { top: band.bottom; topMargin: -20; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: headOffsetsContent
            anchors.fill: parent
            active: page.visible && headOffsetsTab.everShown || item !== null
            sourceComponent: Item {
                property alias headGroup: headGroup
                property alias horizontalGroup: horizontalGroup

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: page.offsetTitleClearance
                    spacing: page.headGroupsSpacing

                    PrintGroupBox {
                        id: headGroup
                        link: serialCommunicationClass
                        width: page.headGroupWidth
                        height: 210
                        title: "Head Offsets"
                        displaySecondSetter: true
                        offsetVariableEnum: SerialCommunicationEnums.BACKSTOP
                        offsetVariableEnum2: SerialCommunicationEnums.BACKSTOP2
                        offsetFieldTitle: "Start to Head 1"
                        offset2FieldTitle: "Head 1 to Head 2"
                        offsetValue: serialCommunicationClass.backstop
                        offsetBottom: serialCommunicationClass.backstop2
                        intervalVal1: "10"; intervalVal2: "1"; intervalVal3: "10"; intervalVal4: "1"
                    }
                    PrintGroupBox {
                        id: horizontalGroup
                        link: serialCommunicationClass
                        width: page.headGroupWidth
                        height: 210
                        title: "Horizontal Offsets"
                        displaySecondSetter: true
                        offsetVariableEnum: SerialCommunicationEnums.HORIZONTALOFFSET
                        offsetVariableEnum2: SerialCommunicationEnums.HORIZONTALOFFSET2
                        offsetFieldTitle: "Head 1"
                        offset2FieldTitle: "Head 2"
                        offsetValue: serialCommunicationClass.horizontalOffset
                        offsetBottom: serialCommunicationClass.horizontalOffset2
                        intervalVal1: "3"; intervalVal2: "1"; intervalVal3: "3"; intervalVal4: "1"
                    }
                }

                QLGeneralButton {
                    width: 175
                    height: 50
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: -5
                    text: "Print Test Page"
                    font.pixelSize: 16
                    font.bold: true
                    buttonColor: QLColorPalette.blue.base
                    onClicked: page.printTestPage()
                }
            }
        }

        // Each centred 5 pixels under its group box.
        TestCompleteCheckbox {
            id: headCompleteBox
            width: 200
            height: 35
            x: (parent.width - 2 * page.headGroupWidth - page.headGroupsSpacing) / 2 + (page.headGroupWidth - width) / 2
            y: page.offsetTitleClearance + 210 + 5
            buttonText: "Alignment Complete"
            checkBox.font.pixelSize: 14
        }
        TestCompleteCheckbox {
            id: horizCompleteBox
            width: 175
            height: 35
            x: (parent.width + page.headGroupsSpacing) / 2 + (page.headGroupWidth - width) / 2
            y: page.offsetTitleClearance + 210 + 5
            buttonText: "Offset Complete"
            checkBox.font.pixelSize: 14
        }
    }

    // Cutter Offsets
    Item {
        id: cutterOffsetsSection
        visible: cutterOffsetsTab.testsShowing
        anchors { top: band.bottom; topMargin: -20; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: cutterOffsetsContent
            anchors.fill: parent
            active: page.visible && cutterOffsetsTab.everShown || item !== null
            sourceComponent: Item {
                property alias continuousGroup: continuousGroup
                property alias blackMarkGroup: blackMarkGroup
                property alias notchedGroup: notchedGroup

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: page.offsetTitleClearance
                    spacing: 15

                    PrintGroupBox {
                        id: continuousGroup
                        link: serialCommunicationClass
                        width: 325
                        height: 210
                        title: "Continuous Offset"
                        displaySecondSetter: true
                        offsetVariableEnum: SerialCommunicationEnums.GAPOFFSET
                        offsetVariableEnum2: SerialCommunicationEnums.GAPOFFSET2
                        offsetFieldTitle: "Head 1"
                        offset2FieldTitle: "Head 2"
                        offsetValue: serialCommunicationClass.gapOffset
                        offsetBottom: serialCommunicationClass.gapOffset2
                        intervalVal1: "20"; intervalVal2: "2"; intervalVal3: "20"; intervalVal4: "2"
                    }
                    PrintGroupBox {
                        id: blackMarkGroup
                        link: serialCommunicationClass
                        width: 325
                        height: 210
                        title: "Black Mark Offset"
                        displaySecondSetter: true
                        offsetVariableEnum: SerialCommunicationEnums.BLACKMARKOFFSET
                        offsetVariableEnum2: SerialCommunicationEnums.BLACKMARKOFFSET2
                        offsetFieldTitle: "Head 1"
                        offset2FieldTitle: "Head 2"
                        offsetValue: serialCommunicationClass.blackmarkOffset
                        offsetBottom: serialCommunicationClass.blackmarkOffset2
                        intervalVal1: "20"; intervalVal2: "2"; intervalVal3: "20"; intervalVal4: "2"
                    }
                    PrintGroupBox {
                        id: notchedGroup
                        link: serialCommunicationClass
                        width: 325
                        height: 210
                        title: "Notched Offset"
                        displaySecondSetter: true
                        offsetVariableEnum: SerialCommunicationEnums.NOTCHEDOFFSET
                        offsetVariableEnum2: SerialCommunicationEnums.NOTCHEDOFFSET2
                        offsetFieldTitle: "Head 1"
                        offset2FieldTitle: "Head 2"
                        offsetValue: serialCommunicationClass.notchedOffset
                        offsetBottom: serialCommunicationClass.notchedOffset2
                        intervalVal1: "20"; intervalVal2: "2"; intervalVal3: "20"; intervalVal4: "2"
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            spacing: 15

            QLGeneralButton {
                width: 175
                height: 60
                text: "Print Test Page"
                font.pixelSize: 16
                font.bold: true
                buttonColor: QLColorPalette.blue.base
                onClicked: page.printTestPage()
            }
            TestCompleteCheckbox {
                id: cutterCompleteBox
                width: 225
                height: 45
                anchors.verticalCenter: parent.verticalCenter
                buttonText: "Cutter Tests Complete"
            }
        }
    }

    // Darkness
    Item {
        id: darknessSection
        visible: darknessTab.testsShowing
        anchors { top: band.bottom; topMargin: -20; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: darknessContent
            anchors.fill: parent
            active: page.visible && darknessTab.everShown || item !== null
            sourceComponent: Item {
                property alias darknessGroup: darknessGroup

                PrintGroupBox {
                    id: darknessGroup
                    link: serialCommunicationClass
                    width: 500
                    height: 210
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: page.offsetTitleClearance
                    title: "Head Darkness (Values from -3 to 3 Only)"
                    displaySecondSetter: true
                    offsetVariableEnum: SerialCommunicationEnums.HEATOFFSET
                    offsetVariableEnum2: SerialCommunicationEnums.HEATOFFSET2
                    offsetFieldTitle: "Head 1"
                    offset2FieldTitle: "Head 2"
                    offsetValue: serialCommunicationClass.heatOffset
                    offsetBottom: serialCommunicationClass.heatOffset2
                    intervalVal1: "3"; intervalVal2: "1"; intervalVal3: "3"; intervalVal4: "1"
                    // Restricts typing only; the step buttons go past it.
                    textField1.textField.validator: RegularExpressionValidator { regularExpression: Rules.darknessInput }
                    textField2.textField.validator: RegularExpressionValidator { regularExpression: Rules.darknessInput }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            spacing: 15

            QLGeneralButton {
                width: 160
                height: 37
                anchors.verticalCenter: parent.verticalCenter
                text: "Print Test Page"
                font.pixelSize: 16
                font.bold: true
                buttonColor: QLColorPalette.blue.base
                onClicked: page.printTestPage()
            }
            TestCompleteCheckbox {
                id: darknessCompleteBox
                width: 225
                height: 45
                buttonText: "Darkness Test Complete"
            }
        }
    }

    // USB Tests
    Item {
        id: usbTestsSection
        visible: usbTestsTab.testsShowing
        anchors { top: band.bottom; topMargin: -20; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: usbTestsContent
            anchors.fill: parent
            active: page.visible && usbTestsTab.everShown || item !== null
            sourceComponent: UsbTestsSection {
                machineQA: machineQAClass
                topClearance: page.offsetTitleClearance
            }
        }
    }

    // Diagnostics
    Item {
        id: diagnosticsSection
        visible: diagnosticsTab.testsShowing
        anchors { top: band.bottom; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: diagnosticsContent
            anchors.fill: parent
            active: page.visible && diagnosticsTab.everShown || item !== null
            sourceComponent: Item {
                property alias solenoid1Test: solenoid1Test
                property alias solenoid2Test: solenoid2Test
                property alias cycleCutterTest: cycleCutterTest

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 5

                    MiscGroupBox {
                        id: solenoid1Test
                        width: 300
                        height: 210
                        // An engaged solenoid can always be released, also after the printer
                        // has stopped being ready.
                        enabled: Rules.isReady(serialCommunicationClass.status) || page.isSolenoid1Engaged
                        title: "Engage Solenoid 1"
                        textDescript: QLQmlCommonDefines.isEmbedded
                            ? Rules.solenoidDescription(1, page.isSolenoid1Engaged)
                            : "Use the application on machine to perform diagnostics"
                        testButtonId.text: Rules.solenoidButton(page.isSolenoid1Engaged)
                        testButtonId.enabled: QLQmlCommonDefines.isEmbedded && !page.isSolenoid2Engaged
                    }
                    MiscGroupBox {
                        id: solenoid2Test
                        width: 300
                        height: 210
                        // An engaged solenoid can always be released, also after the printer
                        // has stopped being ready.
                        enabled: Rules.isReady(serialCommunicationClass.status) || page.isSolenoid2Engaged
                        title: "Engage Solenoid 2"
                        textDescript: QLQmlCommonDefines.isEmbedded
                            ? Rules.solenoidDescription(2, page.isSolenoid2Engaged)
                            : "Use the application on machine to perform diagnostics"
                        testButtonId.text: Rules.solenoidButton(page.isSolenoid2Engaged)
                        testButtonId.enabled: QLQmlCommonDefines.isEmbedded && !page.isSolenoid1Engaged
                    }
                    MiscGroupBox {
                        id: cycleCutterTest
                        width: 300
                        height: 210
                        title: "Cycle Cutter Test"
                        textDescript: QLQmlCommonDefines.isEmbedded
                            ? "Press to open dialog for cutter test. Printer lid needs to be closed for cutter to cycle"
                            : "Use the application on machine to perform diagnostics"
                        testButtonId.text: "Cycle Cutter Test"
                        testButtonId.enabled: QLQmlCommonDefines.isEmbedded
                    }
                }
                Connections {
                    target: solenoid1Test.testButtonId
                    function onClicked() { page.toggleSolenoid(1) }
                }
                Connections {
                    target: solenoid2Test.testButtonId
                    function onClicked() { page.toggleSolenoid(2) }
                }
                Connections {
                    target: cycleCutterTest.testButtonId
                    function onClicked() { cycleCutterDialog.open() }
                }
            }
        }
    }

    // Misc.
    Item {
        id: miscSection
        visible: miscTab.testsShowing
        anchors { top: band.bottom; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: miscContent
            anchors.fill: parent
            active: page.visible && miscTab.everShown || item !== null
            onLoaded: page.changeCutterCoverButton(machineQAClass.cutterCover)
            sourceComponent: Item {
                property alias ethernetTest: ethernetTest
                property alias cutterCoverTest: cutterCoverTest

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 5

                    MiscGroupBox {
                        id: ethernetTest
                        // The machine has no Ethernet test dialog: there the box says where the test runs.
                        readonly property bool canRun: !QLQmlCommonDefines.isEmbedded

                        width: 300
                        height: 210
                        title: "Ethernet Test"
                        textDescript: Rules.ethernetDescription("Quillon Max", canRun)
                        testButtonId.text: canRun ? "Begin Test" : "Workstation Only"
                        testButtonId.enabled: canRun
                    }
                    MiscGroupBox {
                        id: cutterCoverTest
                        visible: QLQmlCommonDefines.isEmbedded
                        width: 300
                        height: 210
                        title: "Cutter Cover Test"
                        textDescript: "Press to begin checking the cutter cover. The button will turn green or red depending on the state of the switch. Press the button again to end the test."
                    }
                }
                Connections {
                    target: ethernetTest.testButtonId
                    function onClicked() { ethernetTestDialog.open() }
                }
                Connections {
                    target: cutterCoverTest.testButtonId
                    function onClicked() { cutterCoverTimer.running = !cutterCoverTimer.running }
                }
            }
        }
    }

    // Calibration
    Item {
        id: calibrationSection
        visible: calibrationTab.testsShowing
        anchors { top: band.bottom; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: calibrationContent
            anchors.fill: parent
            active: page.visible && calibrationTab.everShown || item !== null
            sourceComponent: Item {
                property alias ribbonSensorTest: ribbonSensorTest
                property alias supplySensorTest: supplySensorTest
                property alias resetSupplySensorTest: resetSupplySensorTest

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 5

                    MiscGroupBox {
                        id: ribbonSensorTest
                        width: 300
                        height: 210
                        title: "Ribbon Sensor"
                        textDescript: "Press to calibrate the ribbon sensor. Use if errors 32, 33, 34, or 35 show repeatedly"
                        testButtonId.text: "Calibrate Sensor"
                        testButtonId.enabled: !page.calibrating
                    }
                    MiscGroupBox {
                        id: supplySensorTest
                        width: 300
                        height: 210
                        title: "Supply Sensor"
                        textDescript: "Press to calibrate the supply sensor. Use if errors 2 or 3 show repeatedly"
                        testButtonId.text: "Calibrate Sensor"
                        testButtonId.enabled: !page.calibrating
                    }
                    MiscGroupBox {
                        id: resetSupplySensorTest
                        width: 300
                        height: 210
                        title: "Reset Supply Sensor"
                        textDescript: "Press to reset the supply sensor to its default values"
                        testButtonId.text: "Reset Sensor"
                        testButtonId.enabled: !page.calibrating
                    }
                }
                Connections {
                    target: ribbonSensorTest.testButtonId
                    function onClicked() {
                        machineQAClass.calibrateTach()
                        page.startCalibrationLockout()
                    }
                }
                Connections {
                    target: supplySensorTest.testButtonId
                    function onClicked() {
                        machineQAClass.calibrateSupply()
                        page.startCalibrationLockout()
                    }
                }
                Connections {
                    target: resetSupplySensorTest.testButtonId
                    function onClicked() { machineQAClass.resetSupplyCalibration() }
                }
            }
        }
    }

    // QA Checklist
    Item {
        id: checklistSection
        visible: checklistTab.testsShowing
        anchors { top: band.bottom; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: checklistContent
            anchors.fill: parent
            active: page.visible && checklistTab.everShown || item !== null
            sourceComponent: Item {
                property alias headOffsetsBox: headOffsetsBox
                property alias horizOffsetsBox: horizOffsetsBox
                property alias cutterOffsetsBox: cutterOffsetsBox
                property alias darknessBox: darknessBox
                property alias usbDriveBox: usbDriveBox
                property alias serialNumberBox: serialNumberBox
                property alias ethernetBox: ethernetBox
                readonly property var boxes: [headOffsetsBox, horizOffsetsBox, cutterOffsetsBox, darknessBox,
                    usbDriveBox, serialNumberBox, ethernetBox]

                GridLayout {
                    anchors { top: parent.top; left: parent.left; right: parent.right; leftMargin: 15; rightMargin: 15 }
                    height: parent.height - 100
                    columns: 4
                    columnSpacing: 25
                    rowSpacing: 20

                    ChecklistCell { TestCompleteCheckbox { id: headOffsetsBox; anchors.centerIn: parent; buttonText: "Head Offsets" } }
                    ChecklistCell { TestCompleteCheckbox { id: horizOffsetsBox; anchors.centerIn: parent; buttonText: "Horiz. Offsets" } }
                    ChecklistCell { TestCompleteCheckbox { id: cutterOffsetsBox; anchors.centerIn: parent; buttonText: "Cutter Offsets" } }
                    ChecklistCell { TestCompleteCheckbox { id: darknessBox; anchors.centerIn: parent; buttonText: "Head Darkness" } }
                    ChecklistCell { TestCompleteCheckbox { id: usbDriveBox; anchors.centerIn: parent; buttonText: "USB Drive Test" } }
                    ChecklistCell { TestCompleteCheckbox { id: serialNumberBox; anchors.centerIn: parent; buttonText: "Serial Number" } }
                    ChecklistCell { TestCompleteCheckbox { id: ethernetBox; anchors.centerIn: parent; buttonText: "Ethernet Test" } }
                }
            }
        }
    }

    Loader {
        id: shipBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 50
        visible: checklistTab.testsShowing
        active: page.visible && checklistTab.everShown || item !== null
        sourceComponent: ShipBar {
            waitNoticeShown: testPageDialog.getPrinterTypeFromSerialNumber() === QLPrinterTypes.PRINTER_TYPE_QUILLONMAX
            onPrintTestPage: page.printTestPage()
            onShip: page.shipPressed(false)
            onMilitaryShip: page.shipPressed(true)
            onResetList: page.resetList()
        }
    }

    // Until a printer is connected the page is dimmed and takes no input.
    Rectangle {
        id: inputBlocker
        anchors.fill: parent
        z: 9
        color: QLColorPalette.white.base
        opacity: isConnected ? 0 : 0.9

        MouseArea {
            anchors.fill: parent
            enabled: !isConnected
            hoverEnabled: enabled
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }
    }
}
