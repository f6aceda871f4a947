// One log entry: its time stamp, the colon, and the firmware's message as written,
// coloured by what it reports.
import QtQuick 2.12
import QtQuick.Layouts 1.0
import librariesqml.QLComponents 1.0

RowLayout {
    // Instances set these.
    property string stamp
    property string message

    Text {
        objectName: "stampText"
        Layout.alignment: Qt.AlignVCenter
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        color: QLColorPalette.grey.darken1
        font.pixelSize: 14
        text: stamp
    }
    Text {
        objectName: "colonText"
        Layout.alignment: Qt.AlignVCenter
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        color: "black"
        font.bold: true
        font.pixelSize: 16
        text: ":"
    }
    Text {
        objectName: "messageText"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: 16
        // As written: firmware text that looks like markup is not markup.
        textFormat: Text.PlainText
        color: message.indexOf("Pass") >= 0 || message.indexOf("Found") >= 0 ? QLColorPalette.green.base
             : message.indexOf("Fail") >= 0 ? QLColorPalette.red.base
             : QLColorPalette.grey.darken4
        text: message
    }
}
