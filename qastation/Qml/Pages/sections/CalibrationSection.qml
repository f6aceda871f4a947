// The Calibration tab of the QuillonMax page: ribbon and supply sensor calibrations and
// the supply sensor reset. A calibration locks all three out for a while (the page's
// lock-out), so one is not started twice.
import QtQuick 2.12
import "../.."

Item {
    id: section

    // Instances set these: the QA backend that calibrates, the printer link (its status
    // enables the boxes) and whether the page's lock-out runs.
    property QtObject machineQA
    property QtObject link
    property bool calibrating: false
    property alias ribbonSensorTest: ribbonSensorTest
    property alias supplySensorTest: supplySensorTest
    property alias resetSupplySensorTest: resetSupplySensorTest

    // A calibration was started.
    signal calibrated()

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5

        MiscGroupBox {
            id: ribbonSensorTest
            link: section.link
            width: 300
            height: 210
            title: qsTr("Ribbon Sensor")
            textDescript: qsTr("Press to calibrate the ribbon sensor. Use if errors 32, 33, 34, or 35 show repeatedly")
            testButtonId.text: qsTr("Calibrate Sensor")
            testButtonId.enabled: !section.calibrating
        }
        MiscGroupBox {
            id: supplySensorTest
            link: section.link
            width: 300
            height: 210
            title: qsTr("Supply Sensor")
            textDescript: qsTr("Press to calibrate the supply sensor. Use if errors 2 or 3 show repeatedly")
            testButtonId.text: qsTr("Calibrate Sensor")
            testButtonId.enabled: !section.calibrating
        }
        MiscGroupBox {
            id: resetSupplySensorTest
            link: section.link
            width: 300
            height: 210
            title: qsTr("Reset Supply Sensor")
            textDescript: qsTr("Press to reset the supply sensor to its default values")
            testButtonId.text: qsTr("Reset Sensor")
            testButtonId.enabled: !section.calibrating
        }
    }
    Connections {
        target: ribbonSensorTest.testButtonId
        function onClicked() {
            section.machineQA.calibrateTach()
            section.calibrated()
        }
    }
    Connections {
        target: supplySensorTest.testButtonId
        function onClicked() {
            section.machineQA.calibrateSupply()
            section.calibrated()
        }
    }
    Connections {
        target: resetSupplySensorTest.testButtonId
        function onClicked() { section.machineQA.resetSupplyCalibration() }
    }
}
