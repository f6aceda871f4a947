// The ship and military-ship confirmation: the notice, then the checklist boxes that are
// not passed (failed ones in red, untouched ones plain), so a failed check is seen before
// the unit ships. OK ships once per opening, however often it is tapped.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0
import "../Pages/PageRules.js" as PageRules

MainDialog {
    id: shipDialog

    property bool militaryShip: false
    // The checklist boxes of the page on show.
    property var checklistBoxes: []
    readonly property var openChecklist: PageRules.openChecklist(checklistBoxes)
    // Set by the first OK of an opening.
    property bool confirmedOnce: false

    // The operator confirmed the ship: sent once per opening.
    signal confirmed()

    title: militaryShip ? "Are you ready to Military Ship ?" : "Are you ready to Ship ?"
    windowTitleBackgroundColor: QLColorPalette.blueGrey.darken3
    standardButtons: Dialog.Ok | Dialog.Cancel
    height: Math.min(Math.max(200, implicitHeight), parent ? parent.height - 10 : 540)

    onAboutToShow: confirmedOnce = false
    onAccepted: {
        if (confirmedOnce)
            return
        confirmedOnce = true
        confirmed()
    }

    contentItem: Column {
        spacing: 10

        Text {
            objectName: "descriptionText"
            width: parent.width
            text: shipDialog.dialogDescription
            font.pixelSize: 18
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: shipDialog.Material.foreground
        }

        Text {
            objectName: "openChecklistTitle"
            width: parent.width
            visible: shipDialog.openChecklist.length > 0
            text: "Not passed on the QA checklist:"
            font.pixelSize: 16
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            color: shipDialog.Material.foreground
        }

        Flow {
            objectName: "openChecklist"
            width: parent.width
            visible: shipDialog.openChecklist.length > 0
            spacing: 8

            Repeater {
                model: shipDialog.openChecklist

                Rectangle {
                    width: 180
                    height: 30
                    radius: 5
                    color: modelData.failed ? QLColorPalette.red.darken2 : QLColorPalette.grey.lighten2

                    Text {
                        anchors.fill: parent
                        anchors.leftMargin: 6
                        anchors.rightMargin: 6
                        text: modelData.text + (modelData.failed ? " (failed)" : "")
                        font.pixelSize: 15
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: modelData.failed ? QLColorPalette.white.base : QLColorPalette.grey.darken4
                    }
                }
            }
        }
    }
}
