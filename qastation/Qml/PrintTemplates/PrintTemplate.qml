// The darkness test label, 20 in x 4 in at 600 dots per inch: the pass notice with the
// printer's identity, solid bars, a giant word, fine text and a Code 39 bar code.
import QtQuick 2.12

Item {
    id: printTemplate

    // The printer link whose values the label prints; the creator passes it.
    property QtObject link
    property string fontFamily: "Arial"
    property color backgroundColor: "white"
    property color foregroundColor: "black"
    property string offsetText: "HeatOffset: " + printTemplate.link.heatOffset
    property string smallText: "SMALL TEXT "
    property string ribbonSKU: printTemplate.link.ribbonSKU
    property string ribbonName: "Premium Black"
    // The bar code carries Code 39's start/stop character "*" around the value; the
    // legend shows the value alone.
    property string barcodeValue: "12345"
    readonly property string barcodeText: "*" + barcodeValue + "*"

    function constructSmallText(sectionCount) {
        var text = ""
        for (var i = 0; i < sectionCount; ++i)
            text += smallText
        return text
    }

    function getRibbonDescription(ribbonSKU) {
        switch (ribbonSKU) {
        case "R270351":
            return " (White)"
        case "R270360":
            return " (Petro Black)"
        default:
            return " (Premium Black)"
        }
    }

    // Printer values go into rich text; markup in them must print as typed.
    function escapeMarkup(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    width: 12000
    height: 2400

    onRibbonSKUChanged: ribbonName = getRibbonDescription(ribbonSKU)

    Rectangle {
        anchors.fill: parent
        color: printTemplate.backgroundColor
    }

    Text {
        id: passedText
        objectName: "passedText"
        anchors { top: parent.top; topMargin: 240; left: parent.left; leftMargin: 40 }
        text: "This printer has passed testing for \nfunctionality and print quality."
        font.family: printTemplate.fontFamily
        font.pointSize: 110
        horizontalAlignment: Text.AlignLeft
    }

    Text {
        id: serialText
        objectName: "serialText"
        anchors { top: passedText.bottom; topMargin: 100; left: parent.left; leftMargin: 40 }
        textFormat: Text.StyledText
        text: "<strong>Serial Number: </strong>" + printTemplate.escapeMarkup(printTemplate.link.serialNumber)
        font.family: printTemplate.fontFamily
        font.pointSize: 120
    }

    Text {
        id: ribbonText
        objectName: "ribbonText"
        anchors { top: serialText.bottom; topMargin: 60; left: parent.left; leftMargin: 40 }
        textFormat: Text.StyledText
        text: "<strong>Ribbon SKU: </strong>" + printTemplate.escapeMarkup(printTemplate.link.ribbonSKU
                                                                         + printTemplate.ribbonName)
        font.family: printTemplate.fontFamily
        font.pointSize: 120
    }

    Text {
        id: noticeText
        objectName: "noticeText"
        anchors { top: ribbonText.bottom; topMargin: 100; left: parent.left; leftMargin: 40 }
        text: "This label was printed at the default speed and darkness.\n"
              + "Other speed and darkness combinations will also\n"
              + "provide acceptable results. In general, the darkness\n"
              + "should be increased as print speed is increased and\n"
              + "lowered as print speed is lowered."
        font.family: printTemplate.fontFamily
        font.pointSize: 100
        horizontalAlignment: Text.AlignLeft
    }

    Rectangle {
        id: leftBar
        objectName: "leftBar"
        anchors {
            top: parent.top; topMargin: 120
            bottom: parent.bottom; bottomMargin: 120
            left: noticeText.right; leftMargin: 40
        }
        width: 300
        color: printTemplate.foregroundColor
    }

    Text {
        id: giantText
        objectName: "giantText"
        anchors { top: parent.top; topMargin: -300; left: leftBar.right; leftMargin: 600 }
        height: 2000
        text: "TEST"
        font.pointSize: 1450
        font.weight: Font.ExtraBold
        font.letterSpacing: 120
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
    }

    Column {
        id: smallTextBlock
        objectName: "smallTextBlock"
        anchors {
            top: giantText.bottom; topMargin: 40
            bottom: parent.bottom; bottomMargin: 120
            left: leftBar.right; leftMargin: 260
            right: rightBar.left; rightMargin: 120
        }

        Repeater {
            model: 6

            Text {
                text: printTemplate.constructSmallText(10)
                font.family: printTemplate.fontFamily
                font.pointSize: 70
            }
        }
    }

    Rectangle {
        id: rightBar
        objectName: "rightBar"
        anchors {
            top: parent.top; topMargin: 120
            bottom: parent.bottom; bottomMargin: 120
            left: giantText.right; leftMargin: 600
        }
        width: 300
        color: printTemplate.foregroundColor
    }

    // The bar code reads along the label's height, in the strip between the right bar
    // and its legend. It is set at 450 points and shrunk only as far as it must be to
    // fit that strip and to keep a quiet zone of ten narrow bars (0.4 em) above and
    // below the symbol, start and stop characters included.
    TextMetrics {
        id: barcodeMetrics
        font.family: "Bar-Code 39"
        font.pointSize: 450
        text: printTemplate.barcodeText
    }
    FontMetrics {
        id: barcodeFontMetrics
        font.family: "Bar-Code 39"
        font.pointSize: 450
    }

    Item {
        id: barcodeStrip
        objectName: "barcodeStrip"
        anchors {
            top: parent.top
            bottom: parent.bottom
            left: rightBar.right
            leftMargin: 40
            right: parent.right
            // The legend is turned, so its drawn left edge is its box's centre less half its height.
            rightMargin: parent.width - (barcodeLegend.x + (barcodeLegend.width - barcodeLegend.height) / 2) + 40
        }

        Text {
            id: barcode
            objectName: "barcode"

            // The face's bars span 0.95 em (its ascent and descent); a quiet zone is 0.4 em.
            readonly property real emAt450: barcodeFontMetrics.height / 0.95
            readonly property real fitScale: Math.min(1,
                barcodeStrip.height / Math.max(1, barcodeMetrics.advanceWidth + 0.8 * emAt450),
                barcodeStrip.width / Math.max(1, barcodeFontMetrics.height))

            anchors.centerIn: parent
            rotation: 90
            text: printTemplate.barcodeText
            font.family: "Bar-Code 39"
            font.pointSize: Math.max(1, 450 * fitScale)
        }
    }

    Text {
        id: barcodeLegend
        objectName: "barcodeLegend"
        anchors { verticalCenter: parent.verticalCenter; right: parent.right; rightMargin: 180 }
        rotation: -90
        text: printTemplate.barcodeValue
        font.family: printTemplate.fontFamily
        font.pointSize: 120
    }
}
