// A short message about a scan (signed in, label matches, scan ignored) that goes
// away by itself. It takes no taps and no focus, so it never stands between the
// operator and the field or button in use.
import QtQuick 2.12
import librariesqml.QLComponents 1.0

Rectangle {
    id: notice

    property string text: ""
    property bool warning: false
    readonly property int maximumWidth: parent ? parent.width - 40 : 600

    function show(message, isWarning) {
        text = message
        warning = isWarning
        visible = true
        hideTimer.restart()
    }

    visible: false
    width: noticeText.width + 24
    height: noticeText.height + 24
    x: parent ? (parent.width - width) / 2 : 0
    radius: 8
    color: warning ? QLColorPalette.red.darken2 : QLColorPalette.blueGrey.darken3
    opacity: 0.95

    Text {
        id: noticeText
        objectName: "noticeText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, notice.maximumWidth - 24)
        text: notice.text
        textFormat: Text.PlainText
        font.pixelSize: 18
        font.bold: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: QLColorPalette.white.base
    }

    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: notice.visible = false
    }
}
