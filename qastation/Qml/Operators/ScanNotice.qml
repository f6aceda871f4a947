// A short message about a scan (signed in, label matches, scan ignored) that goes
// away by itself and takes no focus, so it never stands between the operator and
// the field or button in use.
import QtQuick 2.12
import QtQuick.Controls 2.12
import librariesqml.QLComponents 1.0

Popup {
    id: notice

    property string text: ""
    property bool warning: false

    function show(message, isWarning) {
        text = message
        warning = isWarning
        open()
        hideTimer.restart()
    }

    modal: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 12
    width: Math.min(noticeText.implicitWidth + 2 * padding, parent ? parent.width - 40 : 600)
    x: parent ? (parent.width - width) / 2 : 0

    background: Rectangle {
        radius: 8
        color: notice.warning ? QLColorPalette.red.darken2 : QLColorPalette.blueGrey.darken3
        opacity: 0.95
    }

    contentItem: Text {
        id: noticeText
        objectName: "noticeText"
        text: notice.text
        font.pixelSize: 18
        font.bold: true
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: QLColorPalette.white.base
    }

    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: notice.close()
    }
}
