// The QuillonMax QA page: the printer's supplies and status over eight tabs of head and
// cutter offsets, darkness, USB, diagnostics, misc. and calibration tests, and the
// final checklist with the ship buttons. Each tab's content is a section of its own file;
// the page holds what the tabs share (the band, the completion boxes, the ship bar).
import QtQuick 2.15
import QtQuick.Controls 2.12
import librariesqml.QLComponents 1.0
import qml.machineqa 1.0
import "PageRules.js" as Rules
import "../Operators/OperatorRules.js" as OperatorRules
import "sections"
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
    // The fields whose value was not sent, darkness included, for the ship confirmation.
    readonly property var unsentOffsets: Rules.unsentOffsets(Rules.offsetFields(offsetGroups().concat(
        sectionBoxes(darknessContent))))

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

    // A field holds a value the printer does not have; darkness does not count here. A
    // section not made yet has no edits.
    function isUnset() {
        return Rules.unsentOffsets(Rules.offsetFields(offsetGroups())).length > 0
    }

    // The offset group boxes made so far, darkness aside, as the sections publish them.
    function offsetGroups() {
        return sectionBoxes(headOffsetsContent).concat(sectionBoxes(cutterOffsetsContent))
    }

    // The offset boxes a section publishes, or none while it is not made.
    function sectionBoxes(content) {
        return content.item ? content.item.offsetBoxes : []
    }

    // Where a completion box goes: centred 5 pixels under the section's box of that index.
    function underSectionBox(content, index, width) {
        var box = sectionBoxes(content)[index]
        if (!box)
            return Qt.point(0, 0)
        return Qt.point(box.parent.x + box.x + (box.width - width) / 2, box.parent.y + box.y + box.height + 5)
    }

    // A box of a section's content, or null while the section is not made.
    function sectionPart(content, name) {
        return content.item ? content.item[name] : null
    }

    function printTestPage() {
        if (isUnset())
            page.unsetWarningDialog.open()
        else
            page.testPageDialog.open()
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
            page.machineQA.engageSolenoid(1, isSolenoid1Engaged)
        } else {
            isSolenoid2Engaged = !isSolenoid2Engaged
            page.machineQA.engageSolenoid(2, isSolenoid2Engaged)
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
        page.shipDialog.dialogDescription = Rules.shipNotice()
        page.shipDialog.open()
    }

    function resetList() {
        for (var i = 0; i < checklistBoxes.length; ++i)
            checklistBoxes[i].buttonReset()
    }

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
        onTriggered: page.machineQA.cutterQuery()
        onRunningChanged: page.changeCutterCoverButton(page.machineQA.cutterCover)
    }

    Connections {
        target: page.machineQA
        function onCutterCoverChanged() { page.changeCutterCoverButton(page.machineQA.cutterCover) }
    }

    // Tab strip: only the upper 40 pixels of each tab show above the page background.
    Row {
        id: tabStrip
        x: 0
        height: 40

        PageTab { id: headOffsetsTab; text: qsTr("Head Offsets"); testsShowing: true; y: 3
                  color: QLColorPalette.white.base; border.width: 1; onClicked: page.tabSwitch(headOffsetsTab) }
        PageTab { id: cutterOffsetsTab; text: qsTr("Cutter Offsets"); onClicked: page.tabSwitch(cutterOffsetsTab) }
        PageTab { id: darknessTab; text: qsTr("Darkness"); onClicked: page.tabSwitch(darknessTab) }
        PageTab { id: usbTestsTab; text: qsTr("USB Tests"); onClicked: page.tabSwitch(usbTestsTab) }
        PageTab { id: diagnosticsTab; text: qsTr("Diagnostics"); onClicked: page.tabSwitch(diagnosticsTab) }
        PageTab { id: miscTab; text: qsTr("Misc."); onClicked: page.tabSwitch(miscTab) }
        PageTab { id: calibrationTab; text: qsTr("Calibration"); onClicked: page.tabSwitch(calibrationTab) }
        PageTab { id: checklistTab; text: qsTr("QA Checklist"); onClicked: page.tabSwitch(checklistTab) }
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
            twoRibbons: true
            statusTitle: page.printerStatusTitle
            statusDescription: page.printerStatusDescription
            mileage: page.mileageText
            availableVersion: page.availableVersion
            updateAllowed: page.updateAllowed
            onTrimLabel: {
                if (QLQmlCommonDefines.isEmbedded)
                    page.machineQA.trim(1)
                else
                    page.machineQA.trimPRN()
            }
            onLoadDefaults: page.link.setQMQADefaults()
            onUpdateRequested: page.updateRequested()
            onVersionRequested: page.versionRequested()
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
            sourceComponent: HeadOffsetsSection {
                link: page.link
                topClearance: page.offsetTitleClearance
                groupWidth: page.headGroupWidth
                groupsSpacing: page.headGroupsSpacing
                onPrintTestPage: page.printTestPage()
            }
        }

        // Each centred 5 pixels under its group box.
        TestCompleteCheckbox {
            id: headCompleteBox
            width: 200
            height: 35
            x: page.underSectionBox(headOffsetsContent, 0, width).x
            y: page.underSectionBox(headOffsetsContent, 0, width).y
            buttonText: qsTr("Alignment Complete")
            checkBox.font.pixelSize: 14
        }
        TestCompleteCheckbox {
            id: horizCompleteBox
            width: 175
            height: 35
            x: page.underSectionBox(headOffsetsContent, 1, width).x
            y: page.underSectionBox(headOffsetsContent, 1, width).y
            buttonText: qsTr("Offset Complete")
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
            sourceComponent: CutterOffsetsSection {
                link: page.link
                topClearance: page.offsetTitleClearance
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
                buttonText: qsTr("Cutter Tests Complete")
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
            sourceComponent: DarknessSection {
                link: page.link
                topClearance: page.offsetTitleClearance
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
                machineQA: page.machineQA
                link: page.link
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
            sourceComponent: DiagnosticsSection {
                link: page.link
                solenoid1Engaged: page.isSolenoid1Engaged
                solenoid2Engaged: page.isSolenoid2Engaged
                onSolenoidToggled: page.toggleSolenoid(solenoid)
                onCutterTestRequested: page.cycleCutterDialog.open()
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
            onLoaded: page.changeCutterCoverButton(page.machineQA.cutterCover)
            sourceComponent: MiscSection {
                link: page.link
                onEthernetTestRequested: page.ethernetTestDialog.open()
                onCutterCoverTestToggled: cutterCoverTimer.running = !cutterCoverTimer.running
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
            sourceComponent: CalibrationSection {
                machineQA: page.machineQA
                link: page.link
                calibrating: page.calibrating
                onCalibrated: page.startCalibrationLockout()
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
            sourceComponent: ChecklistSection {}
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
            waitNoticeShown: page.testPageDialog.getPrinterTypeFromSerialNumber() === QLPrinterTypes.PRINTER_TYPE_QUILLONMAX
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
