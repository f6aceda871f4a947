// Supply gauge: a label roll whose coloured part shows how much supply is left, with the
// percentage at its core. Drawn from an SVG document built from the printer link's values.
import QtQuick 2.12
import QtQuick.Controls 2.12
import librariesqml.QLComponents 1.0
import "WidgetRules.js" as WidgetRules
import "WindowRules.js" as WindowRules

Item {
    id: gauge

    // Instances set these: the supply left and its colour, as the printer link reports them.
    property string percentageText
    property string colorText

    // The roll's path (a 300-degree arc of radius 78 and the web leaving it) is 540 units
    // long, so with 560 the stroke covers it from a fraction of about 0.96 on.
    readonly property real fraction: WidgetRules.fraction(percentageText)
    readonly property real dashLength: WidgetRules.dashLength(fraction, 560)
    readonly property string strokeColor: WindowRules.padHexColor(parseInt(colorText, 10))
    readonly property string svgDocument:
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 250 250">'
        + '<title>supplyIcon</title>'
        + '<style type="text/css">'
        + '.st0{fill:none;stroke:#BDBDBD;stroke-width:49;stroke-miterlimit:500;}'
        + '.st1{fill:none;stroke:' + strokeColor + ';stroke-width:49;stroke-miterlimit:500;'
        // Blank-separated: in a style sheet Qt's SVG reader keeps only the first of
        // comma-separated dash numbers.
        + 'stroke-dasharray:' + dashLength + ' 1000;}'
        + '.st2{fill:#BDBDBD;}'
        + '.st3{fill:#333333;}'
        + '</style>'
        // A darker rim under the track, so a white roll still shows on the white page.
        + '<path d="' + rollPath + '" fill="none" stroke="' + rimColor + '" stroke-width="59"/>'
        + '<path class="st0" d="' + rollPath + '"/>'
        + '<path class="st1" d="' + rollPath + '"/>'
        + '<circle class="st3" cx="110" cy="110" r="46"/>'
        + '<circle class="st2" cx="110" cy="110" r="42"/>'
        + '</svg>'
    readonly property string rimColor: "#757575"
    readonly property string rollPath: "M177.55,149 A78,78 0 1,0 110,188 L241.6,188"

    implicitWidth: 100
    implicitHeight: 100

    Image {
        id: icon
        anchors.fill: parent
        sourceSize.width: gauge.width + 10
        sourceSize.height: gauge.height + 10
        cache: false
        // Drawn off the GUI thread: the page shows at once, the rolls a moment later.
        asynchronous: true
        source: "image://svgtext/" + encodeURIComponent(gauge.svgDocument)
    }

    // On the roll's core, which sits left of and above the icon's centre.
    Text {
        x: gauge.width * 110 / 250 - width / 2
        y: gauge.height * 110 / 250 - height / 2
        text: Math.round(gauge.fraction * 100)
        font.pixelSize: 14
        font.bold: true
        color: QLColorPalette.grey.darken4
    }
}
