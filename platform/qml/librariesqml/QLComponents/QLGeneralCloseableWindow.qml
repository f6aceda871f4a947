// Window controls of a full-screen window on the printer's controller: the control that
// closes the program (there is no window manager to do it). The strip lies over the top
// of the screen, where the programs keep their own header and panels, so it draws nothing
// but a small see-through close disc in the corner; the disc's touch area is larger.
import QtQuick 2.12
import QtQuick.Controls 2.12

Item {
    id: control

    property string title: ""

    signal windowClosed()

    implicitWidth: 640
    implicitHeight: 48
    Accessible.name: title

    AbstractButton {
        id: closeButton
        objectName: "closeButton"

        anchors.right: parent.right
        anchors.top: parent.top
        width: 56
        height: Math.max(48, control.height)
        padding: 0
        Accessible.name: "Close"

        // The disc covers only the top-right 38 x 36 pixels of the window.
        background: Rectangle {
            x: parent.width - width - 4
            y: 2
            width: 34
            height: 34
            radius: 17
            color: closeButton.down ? QLColorPalette.red.darken2
                 : closeButton.hovered ? Qt.rgba(0.96, 0.26, 0.21, 0.85)
                 : Qt.rgba(0.15, 0.2, 0.22, 0.55)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.6)
        }

        contentItem: Item {
            Text {
                x: closeButton.background.x
                y: closeButton.background.y
                width: closeButton.background.width
                height: closeButton.background.height
                text: QLIconPalette.closeIcon
                font.family: QLIconPalette.fontName
                font.pixelSize: 22
                color: QLColorPalette.white.base
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        onClicked: control.windowClosed()
    }
}
