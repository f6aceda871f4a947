// Generic message dialog: a coloured title bar with a warning glyph, the message, OK.
// The window uses it for link errors and, with OK and Cancel, for the ship confirmation.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

Dialog {
    id: mainDialog

    property string dialogDescription: ""
    property string windowTitleBackgroundColor: Qt.darker(QLColorPalette.red.darken2, 1.2)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 800
    height: 200
    modal: true
    dim: true
    title: qsTr("Error")
    standardButtons: Dialog.Ok
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: Item {
        implicitHeight: 40

        Rectangle {
            id: titleBar
            objectName: "titleBar"
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: -2 }
            height: 40
            color: mainDialog.windowTitleBackgroundColor

            Text {
                id: titleGlyph
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                text: QLIconPalette.warningIcon
                font.family: QLIconPalette.fontName
                font.bold: true
                font.pixelSize: 26
                color: mainDialog.Material.background
            }

            Text {
                objectName: "titleText"
                anchors {
                    left: titleGlyph.right
                    leftMargin: -10
                    right: parent.right
                    verticalCenter: parent.verticalCenter
                }
                text: mainDialog.title
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: 26
                color: mainDialog.Material.background
            }
        }
    }

    contentItem: Text {
        objectName: "descriptionText"
        text: mainDialog.dialogDescription
        textFormat: Text.PlainText
        font.pixelSize: 18
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: mainDialog.Material.foreground
    }
}
