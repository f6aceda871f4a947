// Title bar of the desktop maintenance dialogs: the warning glyph at the left and the
// title, both bold, on a 40-pixel bar.
import QtQuick 2.12
import librariesqml.QLComponents 1.0

Rectangle {
    id: titleBar

    property string title
    property color textColor

    objectName: "titleBar"
    height: 40

    Text {
        id: titleGlyph
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: QLIconPalette.warningIcon
        font.family: QLIconPalette.fontName
        font.bold: true
        font.pixelSize: 40 / 1.6
        color: titleBar.textColor
    }

    Text {
        objectName: "titleText"
        anchors.left: titleGlyph.right
        anchors.leftMargin: -10
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: titleBar.title
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.bold: true
        font.pixelSize: 40 / 1.6
        color: titleBar.textColor
    }
}
