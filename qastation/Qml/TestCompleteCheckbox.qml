// One verdict of the QA checklist: grey while untouched, green when checked, red when
// checked and then cleared (failed). buttonReset() is the only way back to grey.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

Rectangle {
    id: box

    property string buttonText
    property alias checked: checkBox.checked
    property bool checkedOnce: false
    property alias checkBox: checkBox
    property color textColor: QLColorPalette.grey.darken4

    function buttonReset() {
        color = QLColorPalette.grey.lighten2
        checkBox.checked = false
        textColor = QLColorPalette.grey.darken4
        checkedOnce = false
    }

    implicitWidth: 175
    implicitHeight: 42
    radius: 5
    color: QLColorPalette.grey.lighten2

    CheckBox {
        id: checkBox

        anchors.fill: parent
        topPadding: 0
        bottomPadding: 0
        text: box.buttonText
        font.pixelSize: 16
        // On green or red the box and its mark are drawn light.
        Material.theme: box.checkedOnce ? Material.Dark : Material.Light
        Material.accent: box.checkedOnce ? QLColorPalette.grey.darken4 : QLColorPalette.blue.base

        contentItem: Text {
            leftPadding: checkBox.indicator.width + checkBox.spacing
            text: checkBox.text
            font: checkBox.font
            color: box.textColor
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            verticalAlignment: Text.AlignVCenter
        }

        onToggled: {
            box.checkedOnce = true
            box.color = checked ? QLColorPalette.green.darken2 : QLColorPalette.red.darken2
            box.textColor = QLColorPalette.white.base
        }
    }
}
