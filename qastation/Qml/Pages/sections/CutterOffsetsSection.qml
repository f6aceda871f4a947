// The Cutter Offsets tab of the QuillonMax page: the cut offsets of both heads for
// continuous, black-mark and notched supplies.
import QtQuick 2.12
import qml.machineqa 1.0
import "../.."

Item {
    id: section

    // Instances set these: the printer link the offsets are written to and the space
    // above the boxes, clear of the band's buttons.
    property QtObject link
    property int topClearance: 10
    property alias continuousGroup: continuousGroup
    property alias blackMarkGroup: blackMarkGroup
    property alias notchedGroup: notchedGroup
    // Every offset box of the section, in order: the page's unsent-offset warning follows it.
    readonly property var offsetBoxes: [continuousGroup, blackMarkGroup, notchedGroup]

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: section.topClearance
        spacing: 15

        PrintGroupBox {
            id: continuousGroup
            link: section.link
            width: 325
            height: 210
            title: qsTr("Continuous Offset")
            displaySecondSetter: true
            offsetVariableEnum: SerialCommunicationEnums.GAPOFFSET
            offsetVariableEnum2: SerialCommunicationEnums.GAPOFFSET2
            offsetFieldTitle: qsTr("Head 1", "print head")
            offset2FieldTitle: qsTr("Head 2", "print head")
            offsetValue: section.link.gapOffset
            offsetBottom: section.link.gapOffset2
            intervalVal1: "20"; intervalVal2: "2"; intervalVal3: "20"; intervalVal4: "2"
        }
        PrintGroupBox {
            id: blackMarkGroup
            link: section.link
            width: 325
            height: 210
            title: qsTr("Black Mark Offset")
            displaySecondSetter: true
            offsetVariableEnum: SerialCommunicationEnums.BLACKMARKOFFSET
            offsetVariableEnum2: SerialCommunicationEnums.BLACKMARKOFFSET2
            offsetFieldTitle: qsTr("Head 1", "print head")
            offset2FieldTitle: qsTr("Head 2", "print head")
            offsetValue: section.link.blackmarkOffset
            offsetBottom: section.link.blackmarkOffset2
            intervalVal1: "20"; intervalVal2: "2"; intervalVal3: "20"; intervalVal4: "2"
        }
        PrintGroupBox {
            id: notchedGroup
            link: section.link
            width: 325
            height: 210
            title: qsTr("Notched Offset")
            displaySecondSetter: true
            offsetVariableEnum: SerialCommunicationEnums.NOTCHEDOFFSET
            offsetVariableEnum2: SerialCommunicationEnums.NOTCHEDOFFSET2
            offsetFieldTitle: qsTr("Head 1", "print head")
            offset2FieldTitle: qsTr("Head 2", "print head")
            offsetValue: section.link.notchedOffset
            offsetBottom: section.link.notchedOffset2
            intervalVal1: "20"; intervalVal2: "2"; intervalVal3: "20"; intervalVal4: "2"
        }
    }
}
