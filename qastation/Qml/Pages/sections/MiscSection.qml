// The Misc. tab of the QuillonMax page: the Ethernet test (run from a workstation) and,
// on the machine, the cutter cover switch test. The page runs the cover test's timer and
// gives its button the look of the switch's state.
import QtQuick 2.12
import librariesqml.QLComponents 1.0
import "../PageRules.js" as Rules
import "../.."

Item {
    id: section

    // Instances set these: the printer link (its status enables the boxes) and the model
    // named in the Ethernet test's description.
    property QtObject link
    property string modelName: "Quillon Max" // not translated: a model name
    property alias ethernetTest: ethernetTest
    property alias cutterCoverTest: cutterCoverTest

    signal ethernetTestRequested()
    signal cutterCoverTestToggled()

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5

        MiscGroupBox {
            id: ethernetTest
            // The machine has no Ethernet test dialog: there the box says where the test runs.
            readonly property bool canRun: !QLQmlCommonDefines.isEmbedded

            link: section.link
            width: 300
            height: 210
            title: qsTr("Ethernet Test")
            textDescript: Rules.ethernetDescription(section.modelName, canRun)
            testButtonId.text: canRun ? qsTr("Begin Test") : qsTr("Workstation Only")
            testButtonId.enabled: canRun
        }
        MiscGroupBox {
            id: cutterCoverTest
            link: section.link
            // The switch works whatever the printer's state.
            needsReady: false
            visible: QLQmlCommonDefines.isEmbedded
            width: 300
            height: 210
            title: qsTr("Cutter Cover Test")
            textDescript: qsTr("Press to begin checking the cutter cover. The button will turn green or red depending on the state of the switch. Press the button again to end the test.")
        }
    }
    Connections {
        target: ethernetTest.testButtonId
        function onClicked() { section.ethernetTestRequested() }
    }
    Connections {
        target: cutterCoverTest.testButtonId
        function onClicked() { section.cutterCoverTestToggled() }
    }
}
