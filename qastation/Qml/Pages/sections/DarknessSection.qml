// The Darkness tab of the QuillonMax page: the heat offsets of both heads, held to -3..3
// by typing and by the step buttons alike.
import QtQuick 2.12
import qml.machineqa 1.0
import "../PageRules.js" as Rules
import "../.."

Item {
    id: section

    // Instances set these: the printer link the offsets are written to and the space
    // above the box, clear of the band's buttons.
    property QtObject link
    property int topClearance: 10
    property alias darknessGroup: darknessGroup
    // Every offset box of the section: the ship confirmation's unsent list follows it.
    readonly property var offsetBoxes: [darknessGroup]

    PrintGroupBox {
        id: darknessGroup
        link: section.link
        width: 500
        height: 210
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: section.topClearance
        title: qsTr("Head Darkness (Values from -3 to 3 Only)")
        displaySecondSetter: true
        offsetVariableEnum: SerialCommunicationEnums.HEATOFFSET
        offsetVariableEnum2: SerialCommunicationEnums.HEATOFFSET2
        offsetFieldTitle: qsTr("Head 1", "print head")
        offset2FieldTitle: qsTr("Head 2", "print head")
        offsetValue: section.link.heatOffset
        offsetBottom: section.link.heatOffset2
        intervalVal1: "3"; intervalVal2: "1"; intervalVal3: "3"; intervalVal4: "1"
        minimum: Rules.darknessMinimum
        maximum: Rules.darknessMaximum
        inputRule: Rules.darknessInput
    }
}
