// The QA Checklist tab of the QuillonMax page: the operator's seven verdicts in a grid.
import QtQuick 2.12
import QtQuick.Layouts 1.12
import ".."
import "../.."

Item {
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

        ChecklistCell { TestCompleteCheckbox { id: headOffsetsBox; anchors.centerIn: parent; buttonText: qsTr("Head Offsets") } }
        ChecklistCell { TestCompleteCheckbox { id: horizOffsetsBox; anchors.centerIn: parent; buttonText: qsTr("Horiz. Offsets") } }
        ChecklistCell { TestCompleteCheckbox { id: cutterOffsetsBox; anchors.centerIn: parent; buttonText: qsTr("Cutter Offsets") } }
        ChecklistCell { TestCompleteCheckbox { id: darknessBox; anchors.centerIn: parent; buttonText: qsTr("Head Darkness") } }
        ChecklistCell { TestCompleteCheckbox { id: usbDriveBox; anchors.centerIn: parent; buttonText: qsTr("USB Drive Test") } }
        ChecklistCell { TestCompleteCheckbox { id: serialNumberBox; anchors.centerIn: parent; buttonText: qsTr("Serial Number") } }
        ChecklistCell { TestCompleteCheckbox { id: ethernetBox; anchors.centerIn: parent; buttonText: qsTr("Ethernet Test") } }
    }
}
