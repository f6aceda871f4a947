import QtQuick 2.12
import QtTest 1.2
import qml.machineqa 1.0
import "qrc:/Qml"

// Supply and ribbon gauges: the SVG documents they build from the printer link's values.
Item {
    id: root
    width: 400
    height: 200

    SerialCommunicationClass {
        id: serialCommunicationClass
    }

    SupplyItem {
        id: supply
        percentageText: serialCommunicationClass.supplyPercentage
        colorText: serialCommunicationClass.supplyColor
    }

    RibbonItem {
        id: ribbon
        colorText: serialCommunicationClass.ribbonColor
        percentageText: serialCommunicationClass.ribbonPercentage
        x: 110
    }

    RibbonItem {
        id: secondRibbon
        x: 220
        ribbonColor: 16711680
        ribbonPercentage: 30
    }

    TestCase {
        name: "Gauges"
        when: windowShown

        function initTestCase() {
            verify(testSupport.listenAsDaemon())
            serialCommunicationClass.getDeviceValue(SerialCommunicationEnums.CONFIG)
            tryVerify(function() { return testSupport.requests().indexOf("^XGET,CONFIG") >= 0 }, 5000)
        }

        function cleanupTestCase() {
            testSupport.stopDaemon()
        }

        function remainingStyle(gauge) {
            var match = /\.st1\{([^}]*)\}/.exec(gauge.svgDocument)
            verify(match, gauge.svgDocument)
            return match[1]
        }

        function image(gauge) {
            for (var i = 0; i < gauge.children.length; ++i) {
                if (gauge.children[i].sourceSize !== undefined)
                    return gauge.children[i]
            }
            fail("no image")
        }

        function centreText(gauge) {
            var items = [gauge]
            while (items.length > 0) {
                var item = items.shift()
                if (item !== gauge && item.text !== undefined)
                    return String(item.text)
                for (var i = 0; i < item.children.length; ++i)
                    items.push(item.children[i])
            }
            fail("no centre text")
        }

        function test_supplyGauge_data() {
            return [
                { tag: "half", percentage: "0.5", color: "255", dash: "280", number: "50", stroke: "#0000ff" },
                { tag: "empty", percentage: "0", color: "0", dash: "0", number: "0", stroke: "#000000" },
                { tag: "quarter", percentage: "0.25", color: "16711680", dash: "140", number: "25", stroke: "#ff0000" },
                { tag: "full", percentage: "1", color: "16777215", dash: "560", number: "100", stroke: "#ffffff" },
                { tag: "rounded number", percentage: "0.333", color: "65280", dash: "186.48", number: "33", stroke: "#00ff00" },
                { tag: "no number", percentage: "n/a", color: "", dash: "0", number: "0", stroke: "#000000" }
            ]
        }

        function test_supplyGauge(data) {
            verify(testSupport.reply("R,SUPPLYPERCENTAGE," + data.percentage + "\nR,SUPPLYCOLOR," + data.color + "\n"))
            tryCompare(serialCommunicationClass, "supplyColor", data.color, 5000)
            compare(serialCommunicationClass.supplyPercentage, data.percentage)
            compare(remainingStyle(supply), "fill:none;stroke:" + data.stroke
                    + ";stroke-width:49;stroke-miterlimit:500;stroke-dasharray:" + data.dash + " 1000;")
            compare(centreText(supply), data.number)
            verify(supply.svgDocument.indexOf(".st0{fill:none;stroke:#BDBDBD;stroke-width:49;stroke-miterlimit:500;}") > 0)
            verify(supply.svgDocument.indexOf(".st2{fill:#BDBDBD;}") > 0)
            verify(supply.svgDocument.indexOf(".st3{fill:#333333;}") > 0)
            verify(supply.svgDocument.indexOf('viewBox="0 0 250 250"') > 0)
            // A rim wider than the track is drawn under it, so a white roll keeps an outline.
            var rim = supply.svgDocument.indexOf('" fill="none" stroke="#757575" stroke-width="59"/>')
            verify(rim > 0 && rim < supply.svgDocument.indexOf('<path class="st0"'), supply.svgDocument)
            tryCompare(image(supply), "status", Image.Ready, 5000)
            compare(image(supply).sourceSize.width, supply.width + 10)
        }

        function test_ribbonGauge_data() {
            return [
                { tag: "half", percentage: "0.5", color: "255", dash: "282.5", number: "50", stroke: "#0000ff" },
                { tag: "black ribbon", percentage: "0.8", color: "0", dash: "452", number: "80", stroke: "#000000" },
                { tag: "full", percentage: "1", color: "65280", dash: "565", number: "100", stroke: "#00ff00" },
                { tag: "empty", percentage: "0", color: "16711680", dash: "0", number: "0", stroke: "#ff0000" }
            ]
        }

        function test_ribbonGauge(data) {
            verify(testSupport.reply("R,RIBBONPERCENTAGE," + data.percentage + "\nR,RIBBONCOLOR," + data.color + "\n"))
            tryCompare(serialCommunicationClass, "ribbonColor", data.color, 5000)
            compare(ribbon.ribbonPercentage, Number(data.number))
            compare(remainingStyle(ribbon), "fill:none;stroke:" + data.stroke
                    + ";stroke-width:55;stroke-miterlimit:25;stroke-dasharray:" + data.dash + " 1000;")
            compare(centreText(ribbon), data.number)
            verify(ribbon.svgDocument.indexOf("<title>ribbonIcon</title>") > 0)
            verify(ribbon.svgDocument.indexOf('<circle class="st0" cx="124.9" cy="124.9" r="85.3"/>') > 0)
            verify(ribbon.svgDocument.indexOf(".st2{fill:#333333;}") > 0)
            verify(ribbon.svgDocument.indexOf(".st3{fill:#BDBDBD;}") > 0)
            tryCompare(image(ribbon), "status", Image.Ready, 5000)
        }

        // The second ribbon of a two-head printer: values given by the page, not the link.
        function test_ribbonGaugeWithGivenValues() {
            compare(remainingStyle(secondRibbon), "fill:none;stroke:#ff0000;stroke-width:55;stroke-miterlimit:25;"
                    + "stroke-dasharray:169.5 1000;")
            compare(centreText(secondRibbon), "30")
        }
    }
}
