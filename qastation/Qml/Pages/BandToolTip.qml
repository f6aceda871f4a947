// Tooltip of the information band: rich text on a raised, nearly opaque pane.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12

ToolTip {
    id: tip

    width: Math.min(implicitWidth, 440)

    contentItem: Text {
        text: tip.text
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: tip.Material.foreground
    }

    background: Pane {
        Material.elevation: 14
        opacity: 0.94
    }
}
