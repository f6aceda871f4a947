// Touch-sized flat Material button in a colour of the caller's choice; the text
// item is exposed (textItem) for bold or shrink-to-fit labels, and child items
// (a glyph, say) may be placed inside it.
import QtQuick 2.12
import QtQuick.Controls 2.12

Button {
    id: control

    // Highlighted buttons take the accent blue, plain ones a light grey, unless
    // the caller names a colour.
    property color buttonColor: highlighted ? QLColorPalette.blue.base : QLColorPalette.grey.lighten2
    property color buttonTextColor: buttonColor.hslLightness > 0.65 ? QLColorPalette.grey.darken4 : QLColorPalette.white.base
    property alias textItem: label

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    padding: 8
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: 16

    contentItem: Text {
        id: label
        text: control.text
        // Bound part by part, so a caller's `textItem.font.bold` replaces only that part.
        font.family: control.font.family
        font.pixelSize: control.font.pixelSize > 0 ? control.font.pixelSize : Math.round(control.font.pointSize * 4 / 3)
        font.bold: control.font.bold
        font.italic: control.font.italic
        font.capitalization: control.font.capitalization
        font.letterSpacing: control.font.letterSpacing
        color: control.buttonTextColor
        opacity: control.enabled ? 1 : 0.6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // Long labels shrink to fit; a short label on a narrow button may use the padding.
        fontSizeMode: Text.Fit
        minimumPixelSize: 8
    }

    background: Rectangle {
        implicitWidth: 88
        implicitHeight: 48
        radius: 4
        color: control.down ? Qt.darker(control.buttonColor, 1.2)
                            : control.hovered ? Qt.darker(control.buttonColor, 1.07) : control.buttonColor
        opacity: control.enabled ? 1 : 0.45
        // Marks the highlighted state also when the caller chose the colour.
        border.width: control.highlighted ? 2 : 0
        border.color: Qt.darker(control.buttonColor, 1.4)
    }
}
