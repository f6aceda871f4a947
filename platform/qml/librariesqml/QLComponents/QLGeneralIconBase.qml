// An icon on a background: a glyph of QLIconPalette drawn in iconColor, or an
// image when iconSource is a file or URL.
import QtQuick 2.12

Rectangle {
    id: control

    property string iconSource: ""
    property color iconColor: QLColorPalette.grey.darken4
    property color backgroundColor: "transparent"
    property int horizontalAlignment: Qt.AlignHCenter
    property int verticalAlignment: Qt.AlignVCenter

    // One character (two UTF-16 units beyond the basic plane) is a glyph.
    readonly property bool isGlyph: iconSource.length <= 2

    implicitWidth: 48
    implicitHeight: 48
    color: backgroundColor

    Text {
        anchors.fill: parent
        visible: control.isGlyph
        text: control.isGlyph ? control.iconSource : ""
        font.family: QLIconPalette.fontName
        font.pixelSize: Math.max(1, Math.min(width, height))
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
        color: control.iconColor
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
    }

    Image {
        anchors.fill: parent
        visible: !control.isGlyph
        source: control.isGlyph ? "" : control.iconSource
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: control.horizontalAlignment
        verticalAlignment: control.verticalAlignment
        sourceSize.width: width
        sourceSize.height: height
    }
}
