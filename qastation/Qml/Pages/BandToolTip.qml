// Tooltip of the information band, over its parent: text on a raised, nearly opaque
// pane. The pointer resting on the parent opens it after `delay`; on the touch screen a
// tap or a press-and-hold opens it at once and the next tap, anywhere, closes it and does
// nothing else (it lands on a button or a checklist box as often as not). It is made only
// while wanted, so the band starts light.
import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12

Item {
    id: tip

    property string text
    // Plain unless the band built the text itself with its outside parts escaped (the
    // status): printer values are shown as their characters.
    property bool richText: false
    property int delay: 750
    // Whether the tooltip may show at all (the status one shows only while not ready); an
    // empty text shows none.
    property bool allowed: true
    // Opened by a tap or a press-and-hold, until the next tap.
    property bool pinned: false
    readonly property bool available: allowed && text !== ""

    anchors.fill: parent

    onAvailableChanged: {
        if (!available)
            pinned = false
    }
    // A tap while the pointer's delay still runs opens it at once.
    onPinnedChanged: {
        if (pinned && loader.item)
            Qt.callLater(function() { if (loader.item && tip.pinned) loader.item.toolTip.open() })
    }

    HoverHandler {
        id: hover
    }

    TapHandler {
        property bool heldLong: false

        onPressedChanged: {
            if (pressed)
                heldLong = false
        }
        onLongPressed: {
            heldLong = true
            tip.pinned = tip.available
        }
        // The lift that ends a press-and-hold may still report a tap: it is not a second one.
        onTapped: {
            if (!heldLong)
                tip.pinned = !tip.pinned && tip.available
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: tip.available && (hover.hovered || tip.pinned)
        sourceComponent: Item {
            property alias toolTip: toolTip

            ToolTip {
                id: toolTip

                width: Math.min(implicitWidth, 440)
                delay: tip.pinned ? 0 : tip.delay
                text: tip.text
                // Opened by a tap, it takes the next press wherever it lands: modal, without
                // dimming, so the press closes it and reaches nothing under it. Opened by the
                // pointer, a press on the parent is the parent's tap, which pins it.
                modal: tip.pinned
                dim: false
                closePolicy: tip.pinned ? Popup.CloseOnEscape | Popup.CloseOnPressOutside
                                        : Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                // Opened once made, so the delay counts from the pointer's arrival.
                Component.onCompleted: open()
                onClosed: tip.pinned = false

                contentItem: Text {
                    text: toolTip.text
                    textFormat: tip.richText ? Text.RichText : Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: toolTip.Material.foreground

                    // A tap on the tooltip itself is the next tap too.
                    TapHandler {
                        onTapped: toolTip.close()
                    }
                }

                background: Pane {
                    Material.elevation: 14
                    opacity: 0.94
                }
            }
        }
    }
}
