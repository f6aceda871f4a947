// One verdict of the QA checklist: grey while untouched, green when checked, red when
// checked and then cleared (failed). buttonReset() is the only way back to grey.
import QtQuick 2.12
import QtQuick.Controls 2.12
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
        // A plain square and tick in the text's colour: they read on grey, green and red,
        // and cost less to create than the animated Material indicator (pages hold many).
        indicator: Rectangle {
            x: checkBox.leftPadding
            y: (checkBox.height - height) / 2
            implicitWidth: 18
            implicitHeight: 18
            radius: 2
            color: "transparent"
            border.width: 2
            border.color: box.textColor

            // The tick: the short and the long stroke of a rotated corner.
            Item {
                anchors.centerIn: parent
                width: 10
                height: 6
                rotation: -45
                visible: checkBox.checked

                Rectangle { x: 0; y: 0; width: 2.5; height: 6; color: box.textColor }
                Rectangle { x: 0; y: 3.5; width: 11; height: 2.5; color: box.textColor }
            }
        }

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
