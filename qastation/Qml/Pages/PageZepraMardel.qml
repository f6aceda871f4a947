// The ZepraMax and MardelMax QA page: single-head offsets, darkness, the antenna tuning
// and cutter tests, and the final checklist with the ship buttons.
import QtQuick 2.15
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import librariesqml.QLComponents 1.0
import qml.machineqa 1.0
import "PageRules.js" as Rules
import "../Operators/OperatorRules.js" as OperatorRules
import ".."

Item {
    id: page

    // The window's objects the page works with (the window sets them).
    property QtObject link
    property QtObject machineQA
    property QtObject operatorScans
    property QtObject shipDialog
    property QtObject testPageDialog
    property QtObject unsetWarningDialog
    property QtObject cycleCutterDialog
    // Desktop window only; none on the controller.
    property QtObject ethernetTestDialog: null
    // Desktop window only: the version offered for the printer, and whether exactly one
    // printer is online to take it.
    property string availableVersion: ""
    property bool updateAllowed: false

    property string printerStatusTitle
    property string printerStatusDescription
    readonly property string mileageText: Rules.mileageText(page.link.printerMileage)
    property Item activeTab: headOffsetsTab
    // From the operator's start of antenna tuning until the operator stops it.
    property bool rfidTuneMode: false
    readonly property int offsetTitleClearance: 10
    // The operator's verdicts: the grid's four boxes, then the two completion boxes. The
    // grid is made when its tab is first shown; until then only the completion boxes exist.
    readonly property var checklistBoxes: (checklistContent.item ? checklistContent.item.boxes : [])
        .concat([cutterCompleteBox, darknessCompleteBox])
    // The fields whose value was not sent, for the unset warning and the ship confirmation.
    readonly property var unsentOffsets: Rules.unsentOffsets(Rules.offsetFields(
        sectionBoxes(headOffsetsContent).concat(sectionBoxes(darknessContent))))

    // The operator unships: the window writes the unship down, sends it and records it.
    signal unshipRequested()
    // Desktop window only: the band's Start Update and Get Version.
    signal updateRequested()
    signal versionRequested()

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

    // A field holds a value the printer does not have; here the heat offset counts too. A
    // section not made yet has no edits.
    function isUnset() {
        return unsentOffsets.length > 0
    }

    // The offset boxes a section publishes, or none while it is not made.
    function sectionBoxes(content) {
        return content.item ? content.item.offsetBoxes : []
    }

    function printTestPage() {
        if (isUnset())
            page.unsetWarningDialog.open()
        else
            page.testPageDialog.open()
    }

    // Tuning first clears the printer's error, so it can start while the printer reports one.
    function toggleAntennaTuning() {
        rfidTuneMode = !rfidTuneMode
        if (rfidTuneMode) {
            page.link.setDeviceValue(SerialCommunicationEnums.CLEARERROR, "1")
            page.link.setDeviceValue(SerialCommunicationEnums.RFIDTUNE, "1")
        } else {
            page.link.setDeviceValue(SerialCommunicationEnums.RFIDTUNE, "0")
        }
    }

    // The checklist boxes by id, for the unit's QA record; a grid box not made yet was
    // never touched.
    function checklistVerdicts() {
        return { offsetsBox: gridBox("offsetsBox"), darknessBox: gridBox("darknessBox"),
                 antennaBox: gridBox("antennaBox"), ethernetTestBox: gridBox("ethernetTestBox"),
                 cutterCompleteBox: cutterCompleteBox, darknessCompleteBox: darknessCompleteBox }
    }

    function gridBox(name) {
        return checklistContent.item ? checklistContent.item[name] : "untouched"
    }

    function shipPressed(military) {
        var shippedThatWay = military ? page.link.isMilitaryShipped
                                      : page.link.isShipped
        // Where the station requires it, the operator's badge comes first.
        if (!page.operatorScans.whenSignedIn(OperatorRules.shipActionName(military, shippedThatWay),
                                             function() { page.shipPressed(military) }))
            return
        if (Rules.shipAction(shippedThatWay) === "unship") {
            unshipRequested()
            page.machineQA.sync()
            return
        }
        page.shipDialog.militaryShip = military
        // The desktop window's other page may have left its own notice there.
        page.shipDialog.dialogDescription = page.shipDialog.defaultDescription
        page.shipDialog.open()
    }

    function resetList() {
        for (var i = 0; i < checklistBoxes.length; ++i)
            checklistBoxes[i].buttonReset()
    }

    // Tab strip: only the upper 40 pixels of each tab show above the page background.
    Row {
        id: tabStrip
        height: 40

        PageTab { id: headOffsetsTab; width: 130; text: qsTr("Head Offsets"); testsShowing: true; y: 3
                  color: QLColorPalette.white.base; border.width: 1; onClicked: page.tabSwitch(headOffsetsTab) }
        PageTab { id: darknessTab; width: 130; text: qsTr("Darkness"); onClicked: page.tabSwitch(darknessTab) }
        PageTab { id: miscTab; width: 130; text: qsTr("Misc."); onClicked: page.tabSwitch(miscTab) }
        PageTab { id: checklistTab; width: 130; text: qsTr("QA Checklist"); onClicked: page.tabSwitch(checklistTab) }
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
            link: page.link
            twoRibbons: false
            statusTitle: page.printerStatusTitle
            statusDescription: page.printerStatusDescription
            mileage: page.mileageText
            availableVersion: page.availableVersion
            updateAllowed: page.updateAllowed
            onTrimLabel: {
                if (QLQmlCommonDefines.isEmbedded) {
                    page.machineQA.trim(1)
                    return
                }
                // On a workstation the trim job is printed from the test-page dialog.
                page.testPageDialog.open()
                page.testPageDialog.comboBox.currentIndex = 4
                page.testPageDialog.selectDesktopFile()
            }
            onLoadDefaults: page.link.setQADefaults()
            onUpdateRequested: page.updateRequested()
            onVersionRequested: page.versionRequested()
        }
    }

    // Head Offsets (the cutter offsets of these models)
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
                property alias continuousGroup: continuousGroup
                property alias blackMarkGroup: blackMarkGroup
                property alias notchedGroup: notchedGroup
                // Every offset box here: the unsent-offset warning follows this list.
                readonly property var offsetBoxes: [continuousGroup, blackMarkGroup, notchedGroup]

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: page.offsetTitleClearance
                    spacing: 15

                    PrintGroupBox {
                        id: continuousGroup
                        link: page.link
                        width: 325
                        height: 210
                        title: qsTr("Continuous Offset")
                        displaySecondSetter: true
                        offsetVariableEnum: SerialCommunicationEnums.BACKSTOP
                        offsetVariableEnum2: SerialCommunicationEnums.HORIZONTALOFFSET
                        offsetFieldTitle: qsTr("BackStop")
                        offset2FieldTitle: qsTr("Horizontal Offset")
                        offsetValue: page.link.backstop
                        offsetBottom: page.link.horizontalOffset
                        intervalVal1: "30"; intervalVal2: "3"; intervalVal3: "2"; intervalVal4: "1"
                    }
                    PrintGroupBox {
                        id: blackMarkGroup
                        link: page.link
                        width: 325
                        height: 210
                        title: qsTr("Black Mark Offset")
                        displaySecondSetter: false
                        offsetVariableEnum: SerialCommunicationEnums.BLACKMARKOFFSET
                        offsetFieldTitle: qsTr("Black Mark Offset")
                        offsetValue: page.link.blackmarkOffset
                        intervalVal1: "30"; intervalVal2: "3"
                    }
                    PrintGroupBox {
                        id: notchedGroup
                        link: page.link
                        width: 325
                        height: 210
                        title: qsTr("Notched Offset")
                        displaySecondSetter: false
                        offsetVariableEnum: SerialCommunicationEnums.NOTCHEDOFFSET
                        offsetFieldTitle: qsTr("Notched Offset")
                        offsetValue: page.link.notchedOffset
                        intervalVal1: "20"; intervalVal2: "2"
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
                text: qsTr("Print Test Page")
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
                buttonText: qsTr("Cutter Offsets Complete")
                checkBox.font.pixelSize: 15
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
                property alias heatGroup: heatGroup
                readonly property var offsetBoxes: [heatGroup]

                PrintGroupBox {
                    id: heatGroup
                    link: page.link
                    width: 500
                    height: 210
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: page.offsetTitleClearance
                    title: qsTr("Heat Offset (Values from -3 to 3 Only)")
                    displaySecondSetter: false
                    offsetVariableEnum: SerialCommunicationEnums.HEATOFFSET
                    offsetFieldTitle: qsTr("Heat Offset")
                    offsetValue: page.link.heatOffset
                    intervalVal1: "3"; intervalVal2: "1"
                    minimum: Rules.darknessMinimum
                    maximum: Rules.darknessMaximum
                    inputRule: Rules.darknessInput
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
                text: qsTr("Print Test Page")
                font.pixelSize: 16
                font.bold: true
                buttonColor: QLColorPalette.blue.base
                onClicked: page.printTestPage()
            }
            TestCompleteCheckbox {
                id: darknessCompleteBox
                width: 225
                height: 45
                buttonText: qsTr("Darkness Test Complete")
                checkBox.font.pixelSize: 15
            }
        }
    }

    // Misc.
    Item {
        id: miscSection
        visible: miscTab.testsShowing
        anchors { top: band.bottom; topMargin: -20; bottom: parent.bottom; bottomMargin: 10
                  left: parent.left; right: parent.right }

        Loader {
            id: miscContent
            anchors.fill: parent
            active: page.visible && miscTab.everShown || item !== null
            sourceComponent: Item {
                property alias ethernetTest: ethernetTest
                property alias tuneAntennaTest: tuneAntennaTest
                property alias cycleCutterTest: cycleCutterTest

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: page.offsetTitleClearance
                    spacing: 5

                    MiscGroupBox {
                        id: ethernetTest
                        link: page.link
                        // The machine has no Ethernet test dialog: there the box says where the test runs.
                        readonly property bool canRun: !QLQmlCommonDefines.isEmbedded

                        width: 300
                        height: 210
                        title: qsTr("Ethernet Test")
                        textDescript: Rules.ethernetDescription("ZepraMax", canRun) // not translated: a model name
                        testButtonId.text: canRun ? qsTr("Begin Test") : qsTr("Workstation Only")
                        testButtonId.enabled: canRun
                    }
                    MiscGroupBox {
                        id: tuneAntennaTest
                        link: page.link
                        readonly property var look: Rules.tuneButton(page.rfidTuneMode)

                        width: 300
                        height: 210
                        // Usable whatever the printer reports: tuning starts by clearing the error.
                        enabled: true
                        title: qsTr("Tune Antenna")
                        textDescript: qsTr("Begin test to tune the antenna on the machine.")
                        testButtonId.text: look.text
                        testButtonId.buttonColor: Rules.paletteColor(QLColorPalette, look.color)
                    }
                    MiscGroupBox {
                        id: cycleCutterTest
                        link: page.link
                        width: 300
                        height: 210
                        title: qsTr("Cycle Cutter")
                        textDescript: QLQmlCommonDefines.isEmbedded
                            ? qsTr("BEFORE cycling cutter perform a trim label to prep the cutter. Remove ribbon before cycling to prevent jamming. Press the button to open the dialog.")
                            : qsTr("Use the application on machine to perform diagnostics")
                        testButtonId.text: qsTr("Cycle Cutter")
                        testButtonId.enabled: QLQmlCommonDefines.isEmbedded
                    }
                }
                Connections {
                    target: ethernetTest.testButtonId
                    function onClicked() { page.ethernetTestDialog.open() }
                }
                Connections {
                    target: tuneAntennaTest.testButtonId
                    function onClicked() { page.toggleAntennaTuning() }
                }
                Connections {
                    target: cycleCutterTest.testButtonId
                    function onClicked() { page.cycleCutterDialog.open() }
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
                property alias offsetsBox: offsetsBox
                property alias darknessBox: darknessBox
                property alias antennaBox: antennaBox
                property alias ethernetTestBox: ethernetTestBox
                readonly property var boxes: [offsetsBox, darknessBox, antennaBox, ethernetTestBox]

                GridLayout {
                    anchors { top: parent.top; left: parent.left; right: parent.right; leftMargin: 15; rightMargin: 15 }
                    height: parent.height - 100
                    columns: 4
                    columnSpacing: 25
                    rowSpacing: 20

                    ChecklistCell { TestCompleteCheckbox { id: offsetsBox; anchors.centerIn: parent; buttonText: qsTr("Cutter Offsets") } }
                    ChecklistCell { TestCompleteCheckbox { id: darknessBox; anchors.centerIn: parent; buttonText: qsTr("Darkness Test") } }
                    ChecklistCell { TestCompleteCheckbox { id: antennaBox; anchors.centerIn: parent; buttonText: qsTr("Antenna Tune") } }
                    ChecklistCell { TestCompleteCheckbox { id: ethernetTestBox; anchors.centerIn: parent; buttonText: qsTr("Ethernet Test") } }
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
            link: page.link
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
        opacity: page.link.isConnected ? 0 : 0.9

        MouseArea {
            anchors.fill: parent
            enabled: !page.link.isConnected
            hoverEnabled: enabled
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }
    }
}
