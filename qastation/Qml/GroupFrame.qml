// Frame of the station's group boxes: a rounded outline whose title interrupts its top edge.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

Rectangle {
    id: frame

    property string title

    color: QLColorPalette.white.base
    radius: 6
    border.width: 3
    border.color: QLColorPalette.grey.lighten2

    Rectangle {
        anchors.fill: titleText
        anchors.margins: -10
        anchors.topMargin: 0
        anchors.bottomMargin: 0
        color: QLColorPalette.white.base
    }
    Text {
        id: titleText
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: -9
        text: frame.title
        font.pixelSize: 16
        color: frame.Material.foreground
    }
}
