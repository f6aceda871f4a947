// Tooltip of the information band, over its parent: rich text on a raised, nearly opaque
// pane. It is made only while the pointer is over the parent, so the band starts light.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12

Item {
    id: tip

    property string text
    property int delay: 750
    // Whether the tooltip may show at all (the status one only explains errors); an empty
    // text shows none.
    property bool allowed: true

    anchors.fill: parent

    HoverHandler {
        id: hover
    }

    Loader {
        anchors.fill: parent
        active: hover.hovered && tip.allowed && tip.text !== ""
        sourceComponent: Item {
            ToolTip {
                id: toolTip

                width: Math.min(implicitWidth, 440)
                delay: tip.delay
                text: tip.text
                // Opened once made, so the delay counts from the pointer's arrival.
                Component.onCompleted: open()

                contentItem: Text {
                    text: toolTip.text
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: toolTip.Material.foreground
                }

                background: Pane {
                    Material.elevation: 14
                    opacity: 0.94
                }
            }
        }
    }
}
