// The Head Offsets tab of the QuillonMax page: start-to-head and head-to-head offsets
// beside the horizontal offsets of both heads, and the print action.
import QtQuick 2.12
import librariesqml.QLComponents 1.0
import qml.machineqa 1.0
import "../.."

Item {
    id: section

    // Instances set these: the printer link the offsets are written to, the space above
    // the boxes (clear of the band's buttons) and the boxes' width and spacing, which the
    // page also places its completion boxes by.
    property QtObject link
    property int topClearance: 10
    property int groupWidth: 350
    property int groupsSpacing: 155
    property alias headGroup: headGroup
    property alias horizontalGroup: horizontalGroup
    // Every offset box of the section, in order: the page's unsent-offset warning and the
    // placement of its completion boxes follow this list.
    readonly property var offsetBoxes: [headGroup, horizontalGroup]

    signal printTestPage()

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: section.topClearance
        spacing: section.groupsSpacing

        PrintGroupBox {
            id: headGroup
            link: section.link
            width: section.groupWidth
            height: 210
            title: qsTr("Head Offsets")
            displaySecondSetter: true
            offsetVariableEnum: SerialCommunicationEnums.BACKSTOP
            offsetVariableEnum2: SerialCommunicationEnums.BACKSTOP2
            offsetFieldTitle: qsTr("Start to Head 1")
            offset2FieldTitle: qsTr("Head 1 to Head 2")
            offsetValue: section.link.backstop
            offsetBottom: section.link.backstop2
            intervalVal1: "10"; intervalVal2: "1"; intervalVal3: "10"; intervalVal4: "1"
        }
        PrintGroupBox {
            id: horizontalGroup
            link: section.link
            width: section.groupWidth
            height: 210
            title: qsTr("Horizontal Offsets")
            displaySecondSetter: true
            offsetVariableEnum: SerialCommunicationEnums.HORIZONTALOFFSET
            offsetVariableEnum2: SerialCommunicationEnums.HORIZONTALOFFSET2
            offsetFieldTitle: qsTr("Head 1", "print head")
            offset2FieldTitle: qsTr("Head 2", "print head")
            offsetValue: section.link.horizontalOffset
            offsetBottom: section.link.horizontalOffset2
            intervalVal1: "3"; intervalVal2: "1"; intervalVal3: "3"; intervalVal4: "1"
        }
    }

    QLGeneralButton {
        width: 175
        height: 50
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -5
        text: qsTr("Print Test Page")
        font.pixelSize: 16
        font.bold: true
        buttonColor: QLColorPalette.blue.base
        onClicked: section.printTestPage()
    }
}
