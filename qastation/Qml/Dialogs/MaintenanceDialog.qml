// Frame of the desktop maintenance dialogs: a 40-pixel title bar with the warning
// glyph, the body in between, and a footer of CLOSE on the left and the dialog's
// action on the right. Escape and a press outside close it.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

Dialog {
    id: maintenanceDialog

    property string windowTitleBackgroundColor: QLColorPalette.blueGrey.darken3
    property alias actionButton: actionButton
    property alias closeButton: closeButton
    property int footerButtonHeight: 50
    // Room the body needs; the dialog grows beyond its stated height rather than
    // letting the body run under the footer.
    property real bodyHeight: 0

    signal actionClicked()

    parent: Overlay.overlay
    x: Math.round((parent.width - width) / 2)
    y: Math.round((parent.height - height) / 2)
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    topPadding: 0
    spacing: 0
    implicitHeight: header.height + bodyHeight + footer.height

    header: MaintenanceTitleBar {
        title: maintenanceDialog.title
        color: maintenanceDialog.windowTitleBackgroundColor
        textColor: maintenanceDialog.Material.background
    }

    footer: Item {
        height: maintenanceDialog.footerButtonHeight + 20 + 10

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            spacing: 20

            QLGeneralButton {
                id: closeButton
                width: 150
                height: maintenanceDialog.footerButtonHeight
                text: qsTr("CLOSE")
                font.pixelSize: 16
                buttonColor: QLColorPalette.grey.lighten1
                buttonTextColor: QLColorPalette.grey.darken3
                onClicked: maintenanceDialog.close()
            }

            QLGeneralButton {
                id: actionButton
                width: 150
                height: maintenanceDialog.footerButtonHeight
                font.pixelSize: 16
                buttonColor: QLColorPalette.blue.base
                onClicked: maintenanceDialog.actionClicked()
            }
        }
    }
}
