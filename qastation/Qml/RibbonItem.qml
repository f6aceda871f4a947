// Ribbon gauge: a spool whose coloured arc shows how much ribbon is left, with the
// percentage on a white disc at its centre. Drawn from an SVG document built from the values.
import QtQuick 2.12
import QtQuick.Controls 2.12
import librariesqml.QLComponents 1.0
import "WidgetRules.js" as WidgetRules
import "WindowRules.js" as WindowRules

Item {
    id: gauge

    // Instances set these: the ribbon left and its colour as the printer link reports them,
    // or the numbers themselves.
    property string colorText
    property string percentageText
    property int ribbonColor: WidgetRules.integerOrZero(colorText)
    property int ribbonPercentage: Math.round(WidgetRules.fraction(percentageText) * 100)

    // The arc (358 degrees of radius 90.2) is 563.6 units long: with 565 a full ribbon
    // draws all of it.
    readonly property real dashLength: WidgetRules.dashLength(ribbonPercentage / 100, 565)
    readonly property string strokeColor: WindowRules.padHexColor(ribbonColor)
    readonly property string svgDocument:
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 250 250">'
        + '<title>ribbonIcon</title>'
        + '<style type="text/css">'
        + '.st0{fill:none;stroke:#BDBDBD;stroke-width:55;stroke-miterlimit:25;}'
        + '.st1{fill:none;stroke:' + strokeColor + ';stroke-width:55;stroke-miterlimit:25;'
        // Blank-separated: in a style sheet Qt's SVG reader keeps only the first of
        // comma-separated dash numbers.
        + 'stroke-dasharray:' + dashLength + ' 1000;}'
        + '.st2{fill:#333333;}'
        + '.st3{fill:#BDBDBD;}'
        + '</style>'
        + '<path class="st2" fill-rule="evenodd" d="M1.4,124.9 A123.5,123.5 0 1,0 248.4,124.9 A123.5,123.5 0 1,0 1.4,124.9 Z'
        + ' M5.4,124.9 A119.5,119.5 0 1,0 244.4,124.9 A119.5,119.5 0 1,0 5.4,124.9 Z"/>'
        + '<circle class="st0" cx="124.9" cy="124.9" r="85.3"/>'
        + '<path class="st1" d="M124.9,34.7 A90.2,90.2 0 1,1 121.75,34.75"/>'
        + '<circle class="st2" cx="124.9" cy="124.9" r="52"/>'
        + '<circle class="st3" cx="124.9" cy="80.9" r="5"/>'
        + '<circle class="st3" cx="86.8" cy="146.9" r="5"/>'
        + '<circle class="st3" cx="163" cy="146.9" r="5"/>'
        + '</svg>'

    implicitWidth: 100
    implicitHeight: 100

    Image {
        anchors.fill: parent
        sourceSize.width: gauge.width + 10
        sourceSize.height: gauge.height + 10
        cache: false
        // Drawn off the GUI thread: the page shows at once, the rolls a moment later.
        asynchronous: true
        source: "image://svgtext/" + encodeURIComponent(gauge.svgDocument)
    }

    Rectangle {
        anchors.centerIn: parent
        width: 30
        height: 30
        radius: 15
        color: QLColorPalette.white.base

        Text {
            anchors.centerIn: parent
            text: gauge.ribbonPercentage
            font.pixelSize: 14
            font.bold: true
            color: QLColorPalette.grey.darken4
        }
    }
}
