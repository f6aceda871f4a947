// The label printed through the network in the Ethernet test, 1 in x 4 in at 600 dots
// per inch: one word across the label's length.
import QtQuick 2.12

Item {
    id: printTemplate

    property string fontFamily: "DejaVu Sans"
    property color backgroundColor: "white"

    width: 600
    height: 2400
    visible: false

    Rectangle {
        anchors.fill: parent
        color: printTemplate.backgroundColor
    }

    Text {
        objectName: "ethernetText"
        // Turned, the text box runs along the label; the word shrinks where the black
        // face would run past the label's ends.
        anchors.centerIn: parent
        width: parent.height - 80
        height: parent.width
        rotation: 90
        text: "ETHERNET"
        font.family: printTemplate.fontFamily
        font.pointSize: 320
        font.weight: Font.Black
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 100
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
