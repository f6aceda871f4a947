// The Diagnostics tab of the QuillonMax page: the two solenoids (one engaged at a time)
// and the way into the cutter test.
import QtQuick 2.12
import librariesqml.QLComponents 1.0
import "../PageRules.js" as Rules
import "../.."

Item {
    id: section

    // Instances set these: the printer link (its status enables the boxes) and the page's
    // solenoid states, which this section shows and asks to change.
    property QtObject link
    property bool solenoid1Engaged: false
    property bool solenoid2Engaged: false
    property alias solenoid1Test: solenoid1Test
    property alias solenoid2Test: solenoid2Test
    property alias cycleCutterTest: cycleCutterTest

    signal solenoidToggled(int solenoid)
    signal cutterTestRequested()

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5

        MiscGroupBox {
            id: solenoid1Test
            link: section.link
            width: 300
            height: 210
            // An engaged solenoid can always be released, also after the printer has
            // stopped being ready.
            enabled: Rules.isReady(section.link.status) || section.solenoid1Engaged
            title: qsTr("Engage Solenoid 1")
            textDescript: QLQmlCommonDefines.isEmbedded
                ? Rules.solenoidDescription(1, section.solenoid1Engaged)
                : qsTr("Use the application on machine to perform diagnostics")
            testButtonId.text: Rules.solenoidButton(section.solenoid1Engaged)
            testButtonId.enabled: QLQmlCommonDefines.isEmbedded && !section.solenoid2Engaged
        }
        MiscGroupBox {
            id: solenoid2Test
            link: section.link
            width: 300
            height: 210
            enabled: Rules.isReady(section.link.status) || section.solenoid2Engaged
            title: qsTr("Engage Solenoid 2")
            textDescript: QLQmlCommonDefines.isEmbedded
                ? Rules.solenoidDescription(2, section.solenoid2Engaged)
                : qsTr("Use the application on machine to perform diagnostics")
            testButtonId.text: Rules.solenoidButton(section.solenoid2Engaged)
            testButtonId.enabled: QLQmlCommonDefines.isEmbedded && !section.solenoid1Engaged
        }
        MiscGroupBox {
            id: cycleCutterTest
            link: section.link
            width: 300
            height: 210
            title: qsTr("Cycle Cutter Test")
            textDescript: QLQmlCommonDefines.isEmbedded
                ? qsTr("Press to open dialog for cutter test. Printer lid needs to be closed for cutter to cycle")
                : qsTr("Use the application on machine to perform diagnostics")
            testButtonId.text: qsTr("Cycle Cutter Test")
            testButtonId.enabled: QLQmlCommonDefines.isEmbedded
        }
    }
    Connections {
        target: solenoid1Test.testButtonId
        function onClicked() { section.solenoidToggled(1) }
    }
    Connections {
        target: solenoid2Test.testButtonId
        function onClicked() { section.solenoidToggled(2) }
    }
    Connections {
        target: cycleCutterTest.testButtonId
        function onClicked() { section.cutterTestRequested() }
    }
}
