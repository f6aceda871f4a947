// Check box in the station's look: touch-sized, 16-pixel text that follows the
// enabled state.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import librariesqml.QLComponents 1.0

CheckBox {
    id: control

    property color textColor: enabled ? QLColorPalette.grey.darken4 : QLColorPalette.grey.lighten1

    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    font.pixelSize: 16

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: control.textColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
