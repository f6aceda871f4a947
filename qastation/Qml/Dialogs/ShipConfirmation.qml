// Body of the ship and military-ship confirmation: the notice, then what the operator may
// not have meant: the checklist boxes that are not passed (failed ones in red, untouched
// ones plain), offsets edited on screen but never sent, and "Use Heat 3" still on. OK
// ships all the same; the list only makes sure it is seen.
import QtQuick 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0
import "../Pages/PageRules.js" as PageRules

Column {
    id: confirmation

    property string description
    // The checklist boxes of the page on show.
    property var checklistBoxes: []
    readonly property var openChecklist: PageRules.openChecklist(checklistBoxes)
    // Fields of { name, field, printer } whose value the printer does not have.
    property var unsentOffsets: []
    // "Use Heat 3" left on: { heat, saved } darkness texts, or null.
    property var heat3Left: null
    // A scanned label that does not match the printer, in words; empty for none.
    property string labelWarning: ""

    spacing: 10

    Text {
        objectName: "descriptionText"
        width: parent.width
        text: confirmation.description
        textFormat: Text.PlainText
        font.pixelSize: 18
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: confirmation.Material.foreground
    }

    Text {
        objectName: "labelWarningText"
        width: parent.width
        visible: confirmation.labelWarning !== ""
        text: confirmation.labelWarning
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.bold: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: QLColorPalette.red.darken2
    }

    Text {
        objectName: "openChecklistTitle"
        width: parent.width
        visible: confirmation.openChecklist.length > 0
        text: qsTr("Not passed on the QA checklist:")
        font.pixelSize: 16
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        color: confirmation.Material.foreground
    }

    Flow {
        objectName: "openChecklist"
        width: parent.width
        visible: confirmation.openChecklist.length > 0
        spacing: 8

        Repeater {
            model: confirmation.openChecklist

            Rectangle {
                width: 180
                height: 30
                radius: 5
                color: modelData.failed ? QLColorPalette.red.darken2 : QLColorPalette.grey.lighten2

                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    text: modelData.failed ? qsTr("%1 (failed)").arg(modelData.text) : modelData.text
                    textFormat: Text.PlainText
                    // A longer name shrinks, then takes two lines, rather than lose its end.
                    font.pixelSize: 15
                    fontSizeMode: Text.Fit
                    minimumPixelSize: 9
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: modelData.failed ? QLColorPalette.white.base : QLColorPalette.grey.darken4
                }
            }
        }
    }

    Text {
        objectName: "unsentOffsetsTitle"
        width: parent.width
        visible: confirmation.unsentOffsets.length > 0
        text: qsTr("Edited but not sent to the printer:")
        font.pixelSize: 16
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        color: confirmation.Material.foreground
    }

    Repeater {
        objectName: "unsentOffsets"
        model: confirmation.unsentOffsets

        Text {
            width: confirmation.width
            text: qsTr("%1: %2 on screen, the printer has %3").arg(modelData.name).arg(modelData.field).arg(modelData.printer)
            textFormat: Text.PlainText
            font.pixelSize: 15
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: QLColorPalette.red.darken2
        }
    }

    Text {
        objectName: "heat3Left"
        width: parent.width
        visible: confirmation.heat3Left !== null
        text: confirmation.heat3Left
              ? qsTr("\u201cUse Heat 3\u201d is still on: darkness %1 instead of the saved %2")
                    .arg(confirmation.heat3Left.heat).arg(confirmation.heat3Left.saved)
              : ""
        font.pixelSize: 15
        font.bold: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: QLColorPalette.red.darken2
    }
}
