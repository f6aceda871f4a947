// Title strip of a full-screen window on the printer's controller, with the
// control that closes the program (there is no window manager to do it).
import QtQuick 2.12
import QtQuick.Controls 2.12

Rectangle {
    id: control

    property string title: ""

    signal windowClosed()

    implicitWidth: 640
    implicitHeight: 48
    color: QLColorPalette.blueGrey.darken4

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: closeButton.left
        anchors.verticalCenter: parent.verticalCenter
        text: control.title
        elide: Text.ElideRight
        font.pixelSize: 18
        font.bold: true
        color: QLColorPalette.white.base
    }

    AbstractButton {
        id: closeButton
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.max(48, height)

        contentItem: Text {
            text: QLIconPalette.closeIcon
            font.family: QLIconPalette.fontName
            font.pixelSize: 28
            color: QLColorPalette.white.base
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: closeButton.down ? QLColorPalette.red.darken2
                                    : closeButton.hovered ? QLColorPalette.red.base : "transparent"
        }

        onClicked: control.windowClosed()
    }
}
