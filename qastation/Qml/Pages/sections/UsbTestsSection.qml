// The USB Tests tab of the QuillonMax page: the thumb-drive and wrap-back checks. Each
// result stays on its box (texts and colour) until the next run.
import QtQuick 2.12
import librariesqml.QLComponents 1.0
import "../PageRules.js" as Rules
import "../.."

Item {
    id: section

    // The QA backend that runs the checks.
    property QtObject machineQA
    // The printer link, whose status enables the boxes.
    property QtObject link
    // Space above the boxes, clear of the band's buttons.
    property int topClearance: 10
    property alias usbDriveTest: usbDriveTest
    property alias wrapBackTest: wrapBackTest

    function runUsbDriveTest() {
        var drives = machineQA.doUsbDriveTests()
        usbDriveTest.testStatus = drives
        var result = Rules.usbDriveResult(drives)
        usbDriveTest.testButtonId.text = result.button
        usbDriveTest.textDescript = result.description
    }

    function runWrapBackTest() {
        var passed = machineQA.doUSBWrapBackCheck()
        wrapBackTest.testStatus = passed
        var result = Rules.wrapBackResult(passed)
        wrapBackTest.testButtonId.text = result.button
        wrapBackTest.textDescript = result.description
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: section.topClearance
        spacing: 5

        MiscGroupBox {
            id: usbDriveTest
            link: section.link
            width: 350
            height: 210
            title: qsTr("USB Drive Test")
            textDescript: QLQmlCommonDefines.isEmbedded
                ? qsTr("You will need 3 USB Drives, one in the back port not used for WiFi and the other two drives in the front ports. The drives must be named “VEVE” and have the QA folder on them.")
                : qsTr("Use application on machine to complete this test")
            testButtonId.enabled: QLQmlCommonDefines.isEmbedded
        }
        MiscGroupBox {
            id: wrapBackTest
            link: section.link
            width: 350
            height: 210
            title: qsTr("USB Wrapback Test")
            // A little narrower, so no line ends in the middle of "USB-B".
            descriptionItem.anchors.leftMargin: 14
            descriptionItem.anchors.rightMargin: 14
            textDescript: QLQmlCommonDefines.isEmbedded
                ? qsTr("Plug an USB-A to USB-B Cable into the USB-B Port on the printer and a USB-A Port that you wish to test. Press the button to begin the wrapback test")
                : qsTr("Use application on machine to complete this test")
            testButtonId.enabled: QLQmlCommonDefines.isEmbedded
        }
    }
    Connections {
        target: usbDriveTest.testButtonId
        function onClicked() { section.runUsbDriveTest() }
    }
    Connections {
        target: wrapBackTest.testButtonId
        function onClicked() { section.runWrapBackTest() }
    }
}
